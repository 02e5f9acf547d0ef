/*
 * Lays out the winners screen for the canvas height and animates page changes by swipe. Widgets
 * are found by name once, in Initialise; the layout then gives the controller its cards per page,
 * and the controller calls back MajPage and UpdateView to fill the screen. Arrows call the
 * controller directly, while swipes go through a chain of timed steps: slide out, change page,
 * slide in, unlock. BloqueSwap is held for the whole chain and sensGauche_ carries its direction.
 */
#include "cave/PreCadeauxView.h"

#include "app/GameController.h"
#include "app/MusicManager.h"
#include "app/ViewManager.h"
#include "cave/ArrowsBoutons.h"
#include "cave/Caverne_VainqueursView.h"
#include "cave/Gagnant.h"
#include "cave/ModelPreCaverne.h"
#include "cave/PreCaverneController.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "foundation/SetTimeout.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "ui/SwipeDetector.h"
#include "ui/BoutonBase.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

namespace {

// Depth-first search below o, which is not itself tested. With duplicate names the first in tree
// order wins; null when there is none.
GameObject* parNom(GameObject* o, std::string_view nom) {
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        GameObject* c = o->child(i);
        if (c->name() == nom) return c;
        if (GameObject* r = parNom(c, nom)) return r;
    }
    return nullptr;
}

void placerY(RectTransform* r, float y) {
    if (r) r->setAnchoredPosition({r->anchoredPosition().x, y});
}

}  // namespace

void PreCadeauxView::Awake() {
    Views::ScreenBehaviour<PreCadeauxView>::Awake();
    // The life token goes along with the pointer, so the controller can tell when this screen has
    // gone.
    PreCaverneController::Init(this, lifeToken());
}

// Binds the widgets by object name, so renaming an object in the template silently leaves its
// reference null; users of these references test for that.
void PreCadeauxView::trouver() {
    GameObject* root = &gameObject();
    auto texte = [root](const char* nom) -> platform::ui::RichTextLabel* {
        GameObject* o = parNom(root, nom);
        return o ? o->getComponent<platform::ui::RichTextLabel>() : nullptr;
    };
    auto rt = [root](const char* nom) -> RectTransform* {
        GameObject* o = parNom(root, nom);
        return o ? &RectTransform::of(*o) : nullptr;
    };
    Titre = texte("Titre");
    Dejaxx = texte("Dejaxx");
    footer = texte("footer");
    Page = texte("Page");
    if (auto* o = parNom(root, "CliquezIci")) CliquezIci = o->getComponent<BoutonBase>();
    if (auto* o = parNom(root, "BoutonRetour")) BoutonRetour = o->getComponent<BoutonBase>();
    BoutonInvisibleGris = parNom(root, "BoutonInvisibleGris");
    // Same object as RectRank2 below: this reference switches the second row on and off, the other
    // one moves it.
    Rank2 = parNom(root, "RectRank2");
    CanvasMaster = root;
    RectRank1 = rt("RectRank1");
    RectRank2 = rt("RectRank2");
    RectDejaxx = rt("RectDejaxx");
    RecFleches = rt("RecFleches");
    RectFooter = rt("RectFooter");
    RectMesBoutons = rt("RectMesBoutons");
    RectLanguetteBas = rt("RectLanguetteBas");
    Fleches.clear();
    for (const char* n : {"L1", "L10", "R1", "R10"})
        if (auto* o = parNom(root, n)) Fleches.emplace_back(o->getComponent<ArrowsBoutons>());
    MesGagnants.clear();
    // Cards are stored in number order, because MajPage gives card i the winner at offset + i.
    for (int i = 0; i < 6; ++i)
        if (auto* o = parNom(root, ("Carte_" + std::to_string(i)).c_str())) MesGagnants.emplace_back(o->getComponent<Gagnant>());
}

platform::Task PreCadeauxView::PrepareView() {
    // Initialise runs once per screen object; a second run would add the swipe listeners again.
    if (!isInit) {
        Initialise();
        isInit = true;
    }
    IsDone = true;
    Progress = 1;
    co_return;
}

void PreCadeauxView::Initialise() {
    trouver();
    if (auto* t = Titre.get()) t->setText(ModelTexte::GetTexte(Caverne_VainqueursView::TEXTE_TITRE).value_or(""));
    if (auto* b = CliquezIci.get()) b->SetText(ModelTexte::GetTexte(Caverne_VainqueursView::TEXTE_BOUTON).value_or(""));
    if (auto* t = Dejaxx.get()) t->setText(Caverne_VainqueursView::TexteTotal());
    if (auto* t = footer.get()) t->setText(ModelTexte::GetTexte(TEXTE_PIED).value_or(""));
    for (auto& f : Fleches) {
        auto* a = f.get();
        if (!a) continue;
        switch (a->Type) {
            case ArrowsBoutons::QuelBouton::L1: a->ActionBouton = Callback::bindStatic<&PreCaverneController::Precedent>(); break;
            case ArrowsBoutons::QuelBouton::L10: a->ActionBouton = Callback::bindStatic<&PreCaverneController::Precedent10>(); break;
            case ArrowsBoutons::QuelBouton::R1: a->ActionBouton = Callback::bindStatic<&PreCaverneController::Suivant>(); break;
            case ArrowsBoutons::QuelBouton::R10: a->ActionBouton = Callback::bindStatic<&PreCaverneController::Suivant10>(); break;
        }
    }
    if (auto* sw = gameObject().getComponent<Gesture::SwipeDetector>()) {
        sw->AddSwipeLeftListener(Callback::bind<&PreCadeauxView::SwipeGauche>(this));
        sw->AddSwipeRightListener(Callback::bind<&PreCadeauxView::SwipeDroite>(this));
    }
    // Must follow trouver, which supplies the rectangles, and precede the first page request,
    // which depends on the cards per page set here.
    CalculeSpacing();
    // Init has put the page at 1, so stepping back is clamped to 1 and simply fills the first
    // page. This is needed when CalculeSpacing found the cards per page unchanged and filled
    // nothing; if it already started a request, this call is ignored.
    PreCaverneController::Precedent();
}

void PreCadeauxView::StartView() {
    GameController::ChangeBackground(Scenes::PreCaverne, 0);
    MusicManager::PlayMusic(MusicManager::MUSIC_CAVERNE);
    if (auto* b = CliquezIci.get()) b->AddClickListener(Callback::bindStatic<&ViewManager::AfficherCaverne>());
    if (auto* b = BoutonRetour.get()) b->AddClickListener(Callback::bindStatic<&ViewManager::FermerPreCaverne>());
}

void PreCadeauxView::UpdateView() {
    for (auto& f : Fleches)
        if (auto* a = f.get()) a->UpdateMe();
    if (auto* p = Page.get())
        p->setText(ModelTexte::GetTexte(TEXTE_PAGE).value_or("") + " " + std::to_string(PreCaverneController::PageActu()) +
                   "/" + std::to_string(PreCaverneController::PageMax()));
    // The cave button and the grey object that stands in for it are kept in opposite states.
    const bool acces = ModelJoueur::AccesCaverne > 0;
    if (auto* b = CliquezIci.get()) b->setEnabled(acces);
    if (auto* g = BoutonInvisibleGris.get()) g->SetActive(!acces);
}

// Takes the fixed parts (530 in all) from 80% of the height. With h = 1280, 494 is left, more than
// 315, so two rows fit and the spacing is (494 - 257) / 5 = 47.4. With h = 1000, 270 is left: one
// row, with a spacing of 270 / 4 = 67.5.
int PreCadeauxView::CalculeSpacingEtRanks(float h, float& spacing) {
    spacing = 0.8f * h - 25 - TailleTexte - TailleFleches - TailleGagnant - TailleFooter;
    const int rangs = spacing > TailleDispoMiniPourDeuxRangees ? 2 : 1;
    spacing = rangs == 1 ? spacing / 4 : (spacing - TailleGagnant) / 5;
    return rangs;
}

void PreCadeauxView::CalculeSpacing() {
    GameObject* c = CanvasMaster.get() ? CanvasMaster.get() : &gameObject();
    const float h = RectTransform::of(*c).rect().height;
    placerY(RectLanguetteBas.get(), -0.8f * h);
    placerY(RectMesBoutons.get(), -0.9f * h);
    Rangs = CalculeSpacingEtRanks(h, Spacing);
    if (auto* r = Rank2.get()) r->SetActive(Rangs == 2);
    // Reads Spacing and Rangs, so both must be set before this call.
    ReplaceMesObjets();
    if (auto* f = RectFooter.get()) f->setSizeDelta({f->sizeDelta().x, h < 1200 ? 71.5f : 141.0f});
    // Three cards per row. It comes last because the controller may call MajPage and UpdateView at
    // once when the number changes.
    PreCaverneController::SetItem_Par_Page(3 * Rangs);
}

// Offsets go down from the top as negative y. With h = 1280, two rows and a spacing of 47.4, the
// arrows land at -255.95, the first row at -315.95, the second at -584.8 and the footer at
// -878.65.
void PreCadeauxView::ReplaceMesObjets() {
    const float s = Spacing;
    GameObject* c = CanvasMaster.get() ? CanvasMaster.get() : &gameObject();
    const float h = RectTransform::of(*c).rect().height;
    if (auto* r = RectDejaxx.get()) {
        placerY(r, -25);
        r->setSizeDelta({r->sizeDelta().x, 1.25f * s + 148});
    }
    const float a = 1.75f * s + 233;
    placerY(RecFleches.get(), -(a - 60));
    placerY(RectRank1.get(), -a);
    placerY(RectRank2.get(), -(2 * s + 490));
    // With one row the footer takes the height the second row would have had.
    placerY(RectFooter.get(), (h < 1280 ? 0.0f : -25.0f) + (Rangs == 1 ? -(2 * s + 490) : -(2.25f * s + 747)));
}

// Walks through all the cards, not just the page's, so that leftovers of a fuller page are hidden.
// At offset 0 in a block of two winners, cards 0 and 1 show and the others are switched off.
void PreCadeauxView::MajPage(int, int offset) {
    const int n = std::min<int>(PreCaverneController::Item_Par_Page(), static_cast<int>(MesGagnants.size()));
    for (int i = 0; i < static_cast<int>(MesGagnants.size()); ++i) {
        auto* g = MesGagnants[static_cast<std::size_t>(i)].get();
        if (!g) continue;
        auto w = i < n ? ModelPreCaverne::At(offset + i) : std::nullopt;
        g->gameObject().SetActive(w.has_value());
        g->SetMonGagnant(std::move(w));
    }
}

void PreCadeauxView::DesactiveAllWinners() {
    for (auto& r : MesGagnants)
        if (auto* g = r.get()) g->DesactiveMonGagnant();
}

void PreCadeauxView::glisser(float x, float secondes, platform::tween::Ease ease) {
    for (auto* r : {RectRank1.get(), RectRank2.get()}) {
        if (!r) continue;
        // Stops the previous slide on this row, or two tweens would drive the same x.
        platform::tween::kill(r);
        // The stronger overshoot of 1.85 is for MoveOut alone: AllerRetour also uses InBack, but
        // with a time of 0.18, so it gets the default.
        platform::tween::anchorPosX(*r, x, secondes).setEase(ease, ease == platform::tween::Ease::InBack && secondes == MoveOutTime ? 1.85f : platform::tween::kDefaultOvershoot);
    }
}

// Every later step is bound to the screen, so none runs into a screen that has gone.
void PreCadeauxView::MoveOut(bool left) {
    // A swipe during a slide is dropped, not queued. The flag falls only in finSwap, so every path
    // from here must end there.
    if (BloqueSwap) return;
    BloqueSwap = true;
    // Kept in a member because the timed callbacks take no arguments.
    sensGauche_ = left;
    // There is no page before the first, so the cards only give a short nudge. The last page has
    // no such case: the controller clamps the page and the same cards slide back in.
    if (!left && PreCaverneController::PageActu() == 1) {
        AllerRetour();
        return;
    }
    glisser(left ? PositionGauche : PositionDroite, MoveOutTime, platform::tween::Ease::InBack);
    SetTimeout::Add(Callback::bind<&PreCadeauxView::changerPage>(this), 0.3f);
    // Entry begins 0.75 s after the swipe, once the 0.4 s exit is over and 0.45 s after the page
    // change was asked for. A slower reply fills the cards when it arrives, even after they have
    // slid in.
    SetTimeout::Add(Callback::bind<&PreCadeauxView::entrer>(this), 0.3f + IntervalleApparition);
}

void PreCadeauxView::changerPage() {
    if (sensGauche_)
        PreCaverneController::Suivant();
    else
        PreCaverneController::Precedent();
}

// The rows jump to the side opposite their exit before sliding to the centre, so the new page
// seems to follow the old one.
void PreCadeauxView::MoveIn(bool left) {
    for (auto* r : {RectRank1.get(), RectRank2.get()})
        if (r) r->setAnchoredPosition({left ? PositionDroite : PositionGauche, r->anchoredPosition().y});
    glisser(PositionCentrale, MoveInTime, platform::tween::Ease::OutBack);
    // Unlocks a little after the 0.5 s slide; counted from the swipe, a full change takes about
    // 1.38 s.
    SetTimeout::Add(Callback::bind<&PreCadeauxView::finSwap>(this), 0.63f);
}

// Moves the rows from -11 to 18, a small push to the right, then Retour brings them back; swipes
// are free again after 0.36 s.
void PreCadeauxView::AllerRetour() {
    glisser(PositionAllerRetour, 0.18f, platform::tween::Ease::InBack);
    SetTimeout::Add(Callback::bind<&PreCadeauxView::Retour>(this), 0.18f);
}

void PreCadeauxView::Retour() {
    glisser(PositionCentrale, 0.18f, platform::tween::Ease::OutBack);
    SetTimeout::Add(Callback::bind<&PreCadeauxView::finSwap>(this), 0.18f);
}
