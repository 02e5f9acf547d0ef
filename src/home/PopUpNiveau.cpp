#include "home/PopUpNiveau.h"

#include "platform/Callback.h"

namespace PopUps {

void PopUpNiveau::Fermer() {
    platform::Callback rien;
    Repondre(rien, true);
}

void PopUpNiveau::UpdateView() {
    PopUpStandard::UpdateView();
    if (datapopup && boutonClose && datapopup->showClose) {
        // The standard close goes straight to OnClose; these go through the one answer.
        EcouterBoutonClose(*boutonClose, {}, false);
        EcouterBoutonClose(*boutonClose, platform::Callback::bind<&PopUpNiveau::Fermer>(this), true);
    }
}

}  // namespace PopUps
