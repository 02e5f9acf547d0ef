#pragma once
#include "app/PopUpStandard.h"
#include "platform/Ref.h"

namespace platform {
class Engine;
namespace ui {
class RichTextLabel;
}
}  // namespace platform

namespace PopUps {

// The level's help pop-ups (kinds Aide1 and Aide2): a title, a text, a
// picture of the move each teaches and the close button, on the generic
// dialog's panel; their onClose brings the board in.
class PopUpAide : public PopUpStandard {
public:
    platform::Ref<platform::ui::RichTextLabel> texte;

    void UpdateView() override;

    // Registers both kinds' templates.
    static void Register();
};

}  // namespace PopUps
