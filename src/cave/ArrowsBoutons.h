#pragma once
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"

// A page arrow of the winners list: one page or ten, back or on; greyed and
// out of reach on the first page (back) or the last (on).
class ArrowsBoutons : public platform::Component,
                      public platform::ui::IPointerEnterHandler,
                      public platform::ui::IPointerExitHandler,
                      public platform::ui::IPointerDownHandler {
public:
    enum class QuelBouton { L1 = 0, L10 = 1, R1 = 2, R10 = 3 };
    static constexpr float ValeurAlphaSelection = 50;

    QuelBouton Type = QuelBouton::L1;
    platform::Callback ActionBouton;
    platform::Ref<platform::ui::Image> Selection;
    // The active and the greyed looks.
    platform::Ref<platform::GameObject> Arrows, ArrowsDark;
    platform::Ref<platform::ui::CanvasGroup> AlphaDuGroupe;

    bool Actif() const { return actif_; }
    void UpdateMe();
    void GestionGroupeCanvas(bool on);

    void Start() override;
    void OnPointerEnter(platform::ui::PointerEventData& e) override;
    void OnPointerExit(platform::ui::PointerEventData& e) override;
    void OnPointerDown(platform::ui::PointerEventData& e) override;

private:
    bool actif_ = true;
};
