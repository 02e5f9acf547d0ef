/*
 * Wires the home menu's buttons, refreshes their labels and locks, and opens or closes the menu
 * through ScreenGoingSide. UpdateMenu takes effect only after Init; an earlier call is remembered
 * and replayed. ModelJoueur::NewMail steers the rest: above zero, UpdateMenu disables the six
 * buttons other than messages, ShowMenu hides the close button and HideMenu does nothing. ShowMenu
 * does not refresh labels or locks, so those follow a changed count only after UpdateMenu.
 */
#include "home/MenuHome.h"

#include "app/GameController.h"
#include "app/ViewManager.h"
#include "home/HomeView.h"
#include "home/ScreenGoingSide.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Transform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/BoutonBase.h"

using platform::Callback;
namespace tw = platform::tween;

namespace {
void libelle(BoutonBase* b, int id) {
    if (b && b->Texte()) b->Texte()->setText(ModelTexte::GetTexte(id).value_or(""));
}
void boutonSimple(const platform::Ref<platform::GameObject>& o, MenuHome* menu) {
    if (!o) return;
    if (auto* b = o->getComponent<platform::ui::Button>())
        b->onClick().addListener(Callback::bind<&MenuHome::HideMenu>(menu));
}
}  // namespace

BoutonBase* MenuHome::bouton(const platform::Ref<platform::GameObject>& o) const {
    return o ? o->getComponent<BoutonBase>() : nullptr;
}

// The early return keeps a second call from adding the listeners twice.
void MenuHome::Init() {
    if (isAwake) return;
    boutonBoutique = bouton(GO_boutonBoutique);
    boutonProfil = bouton(GO_boutonProfil);
    boutonReglages = bouton(GO_boutonReglages);
    boutonMessages = bouton(GO_boutonMessages);
    boutonCadeaux = bouton(GO_boutonCadeaux);
    boutonVIP = bouton(GO_boutonVIP);
    boutonDeco = bouton(GO_boutonDeco);
    // An empty fermer leaves the menu open after the action, as for the gifts and VIP buttons.
    auto relier = [](const platform::Ref<BoutonBase>& b, Callback action, Callback fermer) {
        if (!b) return;
        b->AddClickListener(action);
        if (fermer) b->AddClickListener(fermer);
    };
    const Callback cacher = Callback::bind<&MenuHome::HideMenu>(this);
    relier(boutonBoutique, Callback::lambda([] { ViewManager::AfficherBoutique(); }), cacher);
    relier(boutonProfil, Callback::bindStatic<&ViewManager::AfficherProfil>(), cacher);
    relier(boutonReglages, Callback::bindStatic<&ViewManager::AfficherReglages>(), cacher);
    // HideMenu refuses while mail is unread, and this button must still work then, so it closes
    // through ActionHideMenu.
    relier(boutonMessages, Callback::lambda([] { ViewManager::AfficherMessages(); }),
           Callback::bind<&MenuHome::ActionHideMenu>(this));
    relier(boutonCadeaux, Callback::lambda([] { ViewManager::AffichePagePreCaverne(); }), {});
    relier(boutonVIP, Callback::bindStatic<&ViewManager::AfficheVIP>(), {});
    relier(boutonDeco, Callback::bindStatic<&GameController::Deco>(), cacher);
    boutonSimple(GO_boutonClose, this);
    boutonSimple(GO_overlay, this);
    isAwake = true;
    if (updateWaiting) {
        updateWaiting = false;
        UpdateMenu();
    }
}

void MenuHome::UpdateMenu() {
    if (!isAwake) {
        updateWaiting = true;
        return;
    }
    libelle(boutonBoutique.get(), ModelTexte::HOME_MENU_BOUTIQUE);
    libelle(boutonProfil.get(), ModelTexte::HOME_MENU_PROFIL);
    libelle(boutonReglages.get(), ModelTexte::HOME_MENU_REGLAGES);
    libelle(boutonMessages.get(), ModelTexte::HOME_MENU_MESSAGES);
    libelle(boutonCadeaux.get(), ModelTexte::HOME_MENU_CADEAUX);
    libelle(boutonDeco.get(), ModelTexte::HOME_MENU_DECO);
    libelle(boutonVIP.get(), ModelTexte::BOUTON_VIP);
    const bool courrier = ModelJoueur::NewMail > 0;
    if (boutonMessages) boutonMessages->SetClignote(courrier);
    // The locks are set both ways, so the first call after NewMail returns to 0 enables these
    // buttons again.
    for (auto* b : {boutonBoutique.get(), boutonProfil.get(), boutonReglages.get(), boutonCadeaux.get(),
                    boutonVIP.get(), boutonDeco.get()})
        if (b) b->setEnabled(!courrier);
    if (GO_boutonDeco) GO_boutonDeco->SetActive(true);
    // VIP stays hidden here, though it is wired and labelled like the others.
    if (GO_boutonVIP) GO_boutonVIP->SetActive(false);
}

void MenuHome::ShowButton(platform::GameObject* objet, float delay) {
    if (!objet) return;
    auto& t = platform::ui::Transform::of(*objet);
    // Killing the running tween first keeps an earlier animation from working against the reset to
    // scale 0.
    tw::kill(&t);
    t.setLocalScale({0, 0, 0});
    tw::scale(t, 1, 0.1f).setEase(platform::tween::Ease::OutBack).setDelay(delay);
}

void MenuHome::ShowMenu() {
    HomeView::HideMessage();
    // Forcing the flag before the toggle makes the outcome independent of the state the screen was
    // in; ActionHideMenu does the same with the opposite value.
    ScreenGoingSide::bDeplie = false;
    ScreenGoingSide::ToggleMenu();
    float delai = 0.2f;
    // Starts run from 0.2 s to 0.5 s in steps of 0.05. A missing or hidden button still uses its
    // slot, and the close button follows at 0.55.
    for (auto* o : {GO_boutonBoutique.get(), GO_boutonProfil.get(), GO_boutonReglages.get(), GO_boutonMessages.get(),
                    GO_boutonCadeaux.get(), GO_boutonVIP.get(), GO_boutonDeco.get()}) {
        ShowButton(o, delai);
        delai += 0.05f;
    }
    const bool fermable = ModelJoueur::NewMail <= 0;
    if (GO_boutonClose) {
        GO_boutonClose->SetActive(fermable);
        if (fermable) ShowButton(GO_boutonClose.get(), 0.55f);
    }
}

void MenuHome::HideMenu() {
    if (ModelJoueur::NewMail <= 0) ActionHideMenu();
}

void MenuHome::ActionHideMenu() {
    ScreenGoingSide::bDeplie = true;
    ScreenGoingSide::ToggleMenu();
}

// An orientation of 1 is landscape and any other value portrait: landscape expands the children's
// height with no spacing, portrait puts 50 between them.
void MenuHome::ChangeOrientation(int orientation) {
    if (!layoutGroup) return;
    auto& l = *layoutGroup;
    l.setChildAlignment(platform::ui::TextAnchor::MiddleCenter);
    const bool paysage = orientation == 1;
    l.setChildForceExpandHeight(paysage);
    l.setPadding({0, 0, paysage ? 0 : 50, 0});
    l.setSpacing(paysage ? 0 : 50);
}
