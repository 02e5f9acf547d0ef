#include "app/PopUpAide.h"

#include <string>

#include "app/DataPopUp_Aide1.h"
#include "app/DataPopUp_Aide2.h"
#include "app/PopUpDialogue.h"
#include "app/PopUpTemplates.h"
#include "app/ShellTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RichTextLabel.h"

namespace PopUps {

namespace {
void construire(platform::GameObject& root) {
    ShellTemplates::BuildDialogue(root, false);
    auto* d = root.getComponent<PopUpDialogue>();
    auto* a = root.addComponent<PopUpAide>();
    if (d) {
        a->titre = d->titre;
        a->texte = d->texte;
        a->groupeTitre = d->groupeTitre;
        a->boutonClose = d->boutonClose;
        if (auto* t2 = d->texte2.get()) t2->gameObject().SetActive(false);
        root.engine().destroyImmediate(d);
    }
    // The dialog's empty button row stays hidden: the close button answers.
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (auto* c = root.child(i); c && c->name() == "Boutons") c->SetActive(false);
}

template <class R>
void montrer(PopUpAide& p, const R& r) {
    if (auto* t = p.titre.get()) t->setText(r.titre);
    if (auto* t = p.texte.get()) t->setText(r.texte);
}
}  // namespace

void PopUpAide::UpdateView() {
    if (auto* a1 = dynamic_cast<DataPopUp_Aide1*>(datapopup.get()))
        montrer(*this, *a1);
    else if (auto* a2 = dynamic_cast<DataPopUp_Aide2*>(datapopup.get()))
        montrer(*this, *a2);
    PopUpStandard::UpdateView();
}

void PopUpAide::Register() {
    PopUpTemplates::Register<DataPopUp_Aide1>(KindOfPopup::Aide1, "PopUpAide1", &construire);
    PopUpTemplates::Register<DataPopUp_Aide2>(KindOfPopup::Aide2, "PopUpAide2", &construire);
}

}  // namespace PopUps
