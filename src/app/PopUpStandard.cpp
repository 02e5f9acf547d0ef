/*
 * Keeps a pop-up's close button in step with its request: UpdateView shows or hides it, and
 * EcouterBoutonClose adds or removes the OnClose listener on whichever button component it
 * carries.
 */
#include "app/PopUpStandard.h"

#include "platform/ui/Button.h"
#include "ui/BoutonBase.h"

namespace PopUps {

void EcouterBoutonClose(platform::GameObject& bouton, const platform::Callback& onClick, bool listen) {
    if (auto* b = bouton.getComponent<BoutonBase>()) {
        if (listen)
            b->AddClickListener(onClick);
        else
            b->RemoveClickListeners();
    } else if (auto* plain = bouton.getComponent<platform::ui::Button>()) {
        if (listen) {
            // Removing first keeps a single listener when UpdateView runs several times on the
            // same pop-up.
            plain->onClick().removeListener(onClick);
            plain->onClick().addListener(onClick);
        } else {
            plain->onClick().removeAllListeners();
        }
    }
}

void PopUpStandard::UpdateView() {
    if (datapopup && boutonClose) {
        const bool show = datapopup->showClose;
        EcouterBoutonClose(*boutonClose, platform::Callback::bind<&AbsPopUp2::OnClose>(static_cast<AbsPopUp2*>(this)),
                           show);
        boutonClose->SetActive(show);
    }
    AbsPopUp2::UpdateView();
}

}  // namespace PopUps
