/*
 * Fills the locked-cave screen from the models and wires its buttons. PrepareView finds the
 * widgets by object name, starts the carousel and waits frame by frame until AllImageLoaded sets
 * IsDone. StartView sets background and music and may open a popup, while UpdateView rewrites the
 * amounts and texts. Any widget may be absent, so each use checks its reference first.
 */
#include "cave/CadeauxLockView.h"

#include "app/DataPopUp.h"
#include "app/GameController.h"
#include "app/MusicManager.h"
#include "app/PopUpsManager.h"
#include "app/ViewManager.h"
#include "cave/CaverneLockedCadeaux.h"
#include "cave/CaverneLockedLayout.h"
#include "cave/ModelCaverne.h"
#include "foundation/Texte.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/RemplacerTout.h"
#include "platform/GameObject.h"
#include "ui/BoutonBase.h"
#include "ui/Tirelire.h"

using platform::Callback;
using platform::GameObject;

namespace {

// The first object of that name under o, depth first.
GameObject* parNom(GameObject* o, std::string_view nom) {
    // Only descendants are compared; the name of o itself is not.
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        GameObject* c = o->child(i);
        if (c->name() == nom) return c;
        if (GameObject* r = parNom(c, nom)) return r;
    }
    return nullptr;
}

}  // namespace

// Without a "portrait" child the search starts from the view's own object. isInit is set even when
// some widgets are not found, so the search is not repeated.
void CadeauxLockView::trouverElements() {
    GameObject* page = gameObject().findChild("portrait");
    if (!page) page = &gameObject();
    auto cherche = [page](const char* nom) { return parNom(page, nom); };
    if (auto* o = cherche("Tirelire")) tirelire = o->getComponent<Tirelire>();
    if (auto* o = cherche("Bouton_Home")) boutonHome = o->getComponent<BoutonBase>();
    if (auto* o = cherche("Bouton_PP")) boutonPP = o->getComponent<BoutonBase>();
    if (auto* o = cherche("Bouton_Aide")) boutonAide = o->getComponent<BoutonBase>();
    if (auto* o = cherche("Texte")) texte = o->getComponent<platform::ui::RichTextLabel>();
    if (auto* o = cherche("texte_footer")) texteFooter = o->getComponent<platform::ui::RichTextLabel>();
    if (auto* o = cherche("carousel_cadeaux")) carousel_cadeaux = o->getComponent<CaverneLockedCadeaux>();
    layout = page->getComponent<CaverneLockedLayout>();
    isInit = true;
}

// With no carousel there is nobody to report the end of loading, so AllImageLoaded is called
// directly; otherwise the loop below would wait forever.
platform::Task CadeauxLockView::PrepareView() {
    if (!isInit) trouverElements();
    if (auto* c = carousel_cadeaux.get())
        c->Init(Callback::bind<&CadeauxLockView::AllImageLoaded>(this),
                platform::Delegate<float>::bind<&CadeauxLockView::AllImageProgress>(this));
    else
        AllImageLoaded();
    while (!IsDone) co_await platform::NextFrame{};
}

void CadeauxLockView::AllImageLoaded() {
    IsDone = true;
    Progress = 1;
}

void CadeauxLockView::StartView() {
    GameController::ChangeBackground(Scenes::CadeauxLock, 0);
    MusicManager::PlayMusic(MusicManager::MUSIC_HOME);
    if (auto* c = carousel_cadeaux.get()) c->ResetPosition();
    if (auto* l = layout.get()) l->ForceUpdate();
    // The flag is only read here, so the popup returns at each start while it stays set.
    if (ModelCaverne::affiche_pre_popup) {
        auto d = std::make_shared<DataPopUp>();
        d->ID = KindOfPopup::PreCaverne;
        d->showClose = true;
        d->closeWithOverlay = true;
        PopUpsManager::InstancierPopUp(d);
    }
}

void CadeauxLockView::UpdateView() {
    // Lets the view be updated before PrepareView has run.
    if (!isInit) trouverElements();
    if (auto* t = tirelire.get()) t->SetTirelire(ModelJoueur::Tirelire);
    if (auto* t = texte.get()) {
        // Starts from the raw text each time, so the placeholder is there to be replaced by the
        // current amount. An unknown text gives an empty label.
        std::string s = ModelTexte::GetTexte(TEXTE_MIN_TIRELIRE).value_or("");
        RemplacerTout(s, "{min_tirelire}", ModelPrincipal::FormatCurrency(ModelCaverne::montant_acces_caverne, true));
        t->setText(s);
    }
    if (auto* t = texteFooter.get()) {
        std::string s = ModelTexte::GetTexte(TEXTE_MIN_PP).value_or("");
        RemplacerTout(s, "{min_pp}", Texte::ToSpacedString(ModelCaverne::pp_acces_caverne, 0));
        t->setText(s);
    }
    // The listener lists hold each (target, method) once.
    if (auto* b = boutonHome.get()) b->AddClickListener(Callback::bindStatic<&ViewManager::AfficherHome>());
    if (auto* b = boutonPP.get()) b->AddClickListener(Callback::bindStatic<&ViewManager::AfficheEchangePP>());
    if (auto* b = boutonAide.get()) b->AddClickListener(Callback::bindStatic<&ViewManager::AfficheAideCaverne>());
    if (auto* c = carousel_cadeaux.get()) c->UpdateItems();
    // Comes last, once texts and carousel items have changed.
    if (auto* l = layout.get()) l->ForceUpdate();
}

void CadeauxLockView::ResolutionChanged() {
    if (auto* l = layout.get()) l->ForceUpdate();
}
