#pragma once
#include "app/AbsPopUp2.h"
#include "platform/GameObject.h"

namespace platform::ui {
class RichTextLabel;
}

namespace PopUps {

// A pop-up with a title and a close button shown when the request asks for it;
// the base of most pop-ups.
class PopUpStandard : public AbsPopUp2 {
public:
    platform::Ref<platform::ui::RichTextLabel> titre;
    platform::Ref<platform::GameObject> groupeTitre;
    // Carries a skinned BoutonBase or a plain button.
    platform::Ref<platform::GameObject> boutonClose;

    void UpdateView() override;
};

// Listens to a close button (its skinned button, else its plain one) or, with
// listen false, takes every listener off it.
void EcouterBoutonClose(platform::GameObject& bouton, const platform::Callback& onClick, bool listen);

}  // namespace PopUps
