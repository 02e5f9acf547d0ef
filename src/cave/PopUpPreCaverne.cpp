/*
 * Fills the pop-up's texts and wires its link and close button in UpdateView, then unhooks them in
 * Hide. The link handler opens the PP exchange and closes the pop-up through that same Hide. Each
 * widget is tested first, so a template may lack some of them.
 */
#include "cave/PopUpPreCaverne.h"

#include "app/ViewManager.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/BoutonBase.h"
#include "ui/TexteLinks.h"

using platform::Callback;

// The base's close, as the close button's listener (one key for add and remove).
Callback PopUpPreCaverne::fermer() { return Callback::bind<&PopUps::AbsPopUp2::OnClose>(static_cast<PopUps::AbsPopUp2*>(this)); }

void PopUpPreCaverne::UpdateView() {
    if (!datapopup) return;
    if (auto* t = titre.get()) t->setText(ModelTexte::GetTexte(TEXTE_TITRE).value_or(""));
    if (auto* t = texte.get()) t->setText(ModelTexte::GetTexte(ModelTexte::PREPOPUP_CAVERNE_TEXTE()).value_or(""));
    if (auto* l = texte_link.get())
        l->AddOnLinkClicked(TexteLinks::OnLinkClicked::bind<&PopUpPreCaverne::OnLinkClicked>(this));
    if (auto* b = boutonClose.get()) {
        b->SetActive(datapopup->showClose);
        // The skinned button takes precedence; Hide repeats this same choice, so the listener is
        // removed from the component that received it.
        if (auto* base = b->getComponent<BoutonBase>())
            base->AddClickListener(fermer());
        else if (auto* simple = b->getComponent<platform::ui::Button>())
            simple->onClick().addListener(fermer());
    }
}

void PopUpPreCaverne::OnLinkClicked(const std::string& id, const std::string&) {
    // The link id is accepted with or without its "event:" prefix; other links leave the pop-up
    // open.
    if (id != "achatPP" && id != "event:achatPP") return;
    ViewManager::AfficheEchangePP();
    Hide();
}

void PopUpPreCaverne::Hide() {
    if (auto* b = boutonClose.get()) {
        if (auto* base = b->getComponent<BoutonBase>())
            base->RemoveClickListener(fermer());
        else if (auto* simple = b->getComponent<platform::ui::Button>())
            simple->onClick().removeListener(fermer());
    }
    if (auto* l = texte_link.get()) l->RemoveAllOnLinkClicked();
    // The base's Hide comes last, once this pop-up's own listeners are gone.
    AbsPopUp2::Hide();
}
