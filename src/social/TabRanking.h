#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Vector.h"
#include "ui/ClickListeners.h"

namespace platform::ui {
class Image;
class RectTransform;
class RichTextLabel;
class Sprite;
}  // namespace platform::ui

// A tab of the ranking pop-up: the hovered or active tab shows its light
// background, the active one stands 10 units higher, and a click on the
// active tab does nothing (the page is already shown).
class TabRanking : public platform::Component,
                   public ClickListenerHost,
                   public platform::ui::IPointerEnterHandler,
                   public platform::ui::IPointerExitHandler,
                   public platform::ui::IPointerClickHandler {
public:
    static constexpr float DECALAGE_ACTIF = 10;

    // --- set by the template
    std::shared_ptr<platform::ui::Sprite> fond_normal, fond_over;
    platform::Ref<platform::ui::Image> fond;
    platform::Ref<platform::ui::RichTextLabel> texte;
    int ID = 0;

    // --- state
    bool isOver = false;
    bool actif = false;
    bool started = false;
    platform::Ref<platform::ui::RectTransform> rectTrans;
    platform::ui::Vec2 positionAtStart{0, 0};
    float txtBottomInactif = 0;  // the label's top offset while inactive

    void SetText(const std::string& value);
    // Before the tab has started only the flag is kept; Start applies it.
    void SetActif(bool b);

    void OnPointerEnter(platform::ui::PointerEventData& e) override;
    void OnPointerExit(platform::ui::PointerEventData& e) override;
    void OnPointerClick(platform::ui::PointerEventData& e) override;

protected:
    void Start() override;

private:
    void appliquerFond();
};
