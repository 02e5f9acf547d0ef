#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace platform::ui {
class Image;
class RichTextLabel;
}  // namespace platform::ui
class ModelNotif;

// One news card of the home carousel: its picture, its title and text, and
// for a promotion the time left, refilled each second only when the text
// shows it. A tap opens the shop for a promotion, else the card's link.
class Notification : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    platform::Ref<platform::ui::Image> image;
    platform::Ref<platform::ui::RichTextLabel> texte;
    std::shared_ptr<ModelNotif> notif;
    // The composed text before its placeholders are filled.
    std::string txt;
    // Seconds of promotion left when the text was last filled.
    int last_rest = 0;
    bool isAwake = false;

    void Init(std::shared_ptr<ModelNotif> datas);
    void UpdateDatas();
    void MajTexte();
    void OnPointerClick(platform::ui::PointerEventData& e) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
