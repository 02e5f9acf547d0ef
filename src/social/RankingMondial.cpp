/*
 * Runs the world ranking page and builds its widgets. UpdateContent reads the contest from
 * ModelRanking, refills or remakes the rows, settles the scroll, switches off the rows out of view
 * and then fills the header. The isInit flag separates a first showing, which scrolls to the
 * player, from later refreshes, which keep the scroll; onTimerEnd and Clear reset it. Build lays
 * out the header and the list and hands their widgets to the component, and Register gives that
 * builder to RankingPages.
 */
#include "social/RankingMondial.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/ModelRanking.h"
#include "social/RankingPages.h"
#include "social/RankingRows.h"
#include "social/RankingPagesArt.h"
#include "social/SocialPopUpsArt.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"
#include "ui/BoutonBase.h"
#include "ui/FixScrollRect.h"
#include "ui/Timer.h"
#include "ui/Tirelire.h"

using platform::Callback;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

void RankingMondial::UpdateContent() {
    if (auto* s = scrollRect.get()) {
        const auto ecoute = platform::Delegate<platform::ui::Vec2>::bind<&RankingMondial::onScrollList>(this);
        // Taken off before it is added, so that a refresh does not stack a second listener on the
        // first.
        s->onValueChanged().removeListener(ecoute);
        s->onValueChanged().addListener(ecoute);
    }
    UpdateList();
    if (isInit) {
        ShowFromPosition();
    } else {
        // Later refreshes take the other branch and leave the list where the player scrolled it.
        isInit = true;
        ScrollToUser();
    }
    // Comes after the scroll is settled, because the rows to switch on are worked out from the
    // content's y.
    majLignesActives();
    const int fin = ModelRanking::fin_concours();
    if (auto* t = texte_header.get()) t->setText(texte(ModelTexte::POPUP_RANKING_MONDIAL_TITRE));
    // The caption is blank only when the end is 0 or below; an end already past still shows it.
    if (auto* t = texte_header2.get()) t->setText(fin <= 0 ? std::string() : texte(ModelTexte::POPUP_RANKING_MONDIAL_FIN));
    if (auto* t = timer_header.get()) {
        // Armed only for an end still to come: a past end would fire at once and
        // each refresh would ask again behind the overlay. The level's own check
        // closes a contest that is over.
        if (ModelPrincipal::GetTempsRestantTo(fin) > 0) {
            t->OnTimerComplete = Callback::bind<&RankingMondial::onTimerEnd>(this);
            t->SetTimeEnd(fin);
        } else {
            // An earlier refresh may have armed the timer, so its callback is dropped before the
            // time is set to 0.
            t->OnTimerComplete = {};
            t->SetTimeEnd(0);
        }
    }
    if (auto* p = tirelire_header.get()) p->SetTirelire(ModelRanking::cagnotte);
    if (auto* p = tirelire_header2.get()) p->SetTirelire(ModelRanking::cagnotte2);
    if (auto* p = tirelire_header3.get()) p->SetTirelire(ModelRanking::cagnotte3);
    if (auto* b = bouton_historique.get()) {
        // Held once per (target, method): a second refresh adds nothing.
        b->AddClickListener(Callback::bind<&RankingMondial::onClickHistorique>(this));
    }
}

// Refills the rows in place when their number matches the ranking, which keeps their objects;
// otherwise all are disposed of and made again. Without a content rect the old rows still go and
// no new ones are made. _posJoueur stays -1 when the player is not in the ranking.
void RankingMondial::UpdateList() {
    _posJoueur = -1;
    const auto& liste = ModelRanking::concours;
    const std::size_t n = liste.size();
    auto* c = contentListe.get();
    if (!liste_items.empty() && liste_items.size() == n) {
        for (std::size_t k = 0; k < n; ++k)
            if (auto* r = liste_items[k].get()) r->Init(liste[k]);
    } else {
        disposeRows();
        if (c)
            for (std::size_t k = 0; k < n; ++k)
                liste_items.emplace_back(
                    RankingMondialListeItem::GetItem(liste[k], static_cast<int>(k), modeleLigne, c->gameObject()));
    }
    for (std::size_t k = 0; k < n; ++k)
        if (liste[k].idj == ModelJoueur::IDJoueur) _posJoueur = static_cast<int>(k);
    // The width is kept; only the height follows the number of entries, so the scroll range
    // matches the list.
    if (c) c->setSizeDelta({c->sizeDelta().x, RankingRows::HauteurContenu(static_cast<int>(n))});
}

void RankingMondial::ScrollToUser() {
    auto* c = contentListe.get();
    if (!c) return;
    const float x = c->anchoredPosition().x;
    // Leaves 75 of the list visible above the player's row: at index 10 with rows 88 apart, y
    // becomes 880 - 75 = 805. A player who is not ranked gets the top of the list.
    c->setAnchoredPosition({x, _posJoueur < 0 ? 0.0f : static_cast<float>(_posJoueur) * RankingRows::SPACING - 75});
    // Entrance ranks count from the player's row. With the player at 10, row 10 has rank 0 and row
    // 12 rank 2, while row 9 has rank -1 and so stands at its place without cascading.
    const int depart = _posJoueur < 0 ? 0 : _posJoueur;
    for (std::size_t i = 0; i < liste_items.size(); ++i)
        if (auto* r = liste_items[i].get()) r->ShowItem(static_cast<int>(i), static_cast<int>(i) - depart);
}

void RankingMondial::ShowFromPosition() {
    auto* c = contentListe.get();
    if (!c) return;
    // Whole rows scrolled past: a y of 805 gives 805 / 88 = 9, so row 9 enters with rank 0 and the
    // cascade starts at the top of what is in view.
    const int a = std::abs(static_cast<int>(c->anchoredPosition().y)) / static_cast<int>(RankingRows::SPACING);
    for (std::size_t i = 0; i < liste_items.size(); ++i)
        if (auto* r = liste_items[i].get()) r->ShowItem(static_cast<int>(i), static_cast<int>(i) - a);
}

void RankingMondial::onScrollList(platform::ui::Vec2) { majLignesActives(); }

void RankingMondial::majLignesActives() {
    auto* s = scrollRect.get();
    auto* c = contentListe.get();
    const int n = static_cast<int>(liste_items.size());
    if (!s || !c || n == 0) return;
    // The content's y is how far it is scrolled down; a row i covers
    // [88 i, 88 i + 70] below the content's top.
    const float haut = c->anchoredPosition().y;
    const float bas = haut + s->viewport().rect().height;
    // Scrolled to 805 in a view 500 high, the bottom is at 1305; the floors are 9 and 14, so with
    // the margin rows 8 to 15 stay on. The bounds may fall outside the list, since they are only
    // compared with i and never used as an index.
    const int premier = static_cast<int>(std::floor(haut / RankingRows::SPACING)) - LIGNES_MARGE;
    const int dernier = static_cast<int>(std::floor(bas / RankingRows::SPACING)) + LIGNES_MARGE;
    for (int i = 0; i < n; ++i)
        if (auto* r = liste_items[static_cast<std::size_t>(i)].get()) r->gameObject().SetActive(i >= premier && i <= dernier);
}

void RankingMondial::onClickHistorique() {
    if (HistoriqueAction) HistoriqueAction();
}

void RankingMondial::onTimerEnd() {
    // Reset before the action runs, so that the refresh scrolls to the player again even if the
    // data is shown during that call.
    isInit = false;
    if (UpdateDataAction) UpdateDataAction();
}

// Asks each row to destroy its own object, skipping null entries, and only then forgets the
// references.
void RankingMondial::disposeRows() {
    for (auto& r : liste_items)
        if (auto* item = r.get()) item->Dispose();
    liste_items.clear();
}

// Undoes what UpdateContent bound, so the scroll view, the timer and the button no longer call
// this page, and disposes of the rows. The next UpdateContent then behaves as a first showing.
void RankingMondial::Clear() {
    isInit = false;
    RankingPage::Clear();
    if (auto* s = scrollRect.get())
        s->onValueChanged().removeListener(platform::Delegate<platform::ui::Vec2>::bind<&RankingMondial::onScrollList>(this));
    if (auto* t = timer_header.get()) t->OnTimerComplete = {};
    if (auto* b = bouton_historique.get()) b->RemoveClickListeners();
    disposeRows();
}

// Unlike Clear, it forgets the rows without calling Dispose on them and leaves the timer and the
// button as they are.
void RankingMondial::OnDestroy() {
    RankingPage::Clear();
    if (auto* s = scrollRect.get())
        s->onValueChanged().removeListener(platform::Delegate<platform::ui::Vec2>::bind<&RankingMondial::onScrollList>(this));
    liste_items.clear();
}

void RankingMondial::Register() {
    RankingPages::Register(PagesRanking::MONDIAL,
                           [](platform::GameObject& slot) -> RankingPage* { return Build(slot); });
}

namespace {

// Anchors the new rect to its parent's top centre, so a y of -26 lies 26 below the top edge
// whatever the header's height.
platform::GameObject* enHaut(platform::GameObject* parent, const std::string& nom, platform::ui::Vec2 taille,
                             platform::ui::Vec2 pos) {
    platform::GameObject* o = SceneBuilding::rect(parent, nom, taille, pos);
    SceneBuilding::anchorAt(o, {0.5f, 1}, {0.5f, 0.5f});
    return o;
}

Tirelire* cagnotte(platform::GameObject* header, int place, float x) {
    using namespace SceneBuilding;
    platform::GameObject* o = enHaut(header, "Cagnotte" + std::to_string(place), {150, 52}, {x, -128});
    auto* f = addImage(o, "ui/white");
    f->setSprite(RankingPagesArt::fond(rgb(255, 250, 240)));
    f->setType(platform::ui::Image::Type::Sliced);
    f->setRaycastTarget(false);
    auto* m = addImage(rect(o, "Medaille", {36, 36}, {-52, 0}), "ui/white");
    m->setSprite(RankingPagesArt::medaille(place));
    m->setRaycastTarget(false);
    auto* t = o->addComponent<Tirelire>();
    // Light on its outline, as the game's money reads.
    t->texte = SocialPopUpsArt::label(rect(o, "Texte", {100, 44}, {18, 0}), 12, 24, platform::ui::Color::white(), false);
    t->forceSansVirgule = true;
    return t;
}

}  // namespace

RankingMondial* RankingMondial::Build(platform::GameObject& parent) {
    using namespace SceneBuilding;
    platform::GameObject* h = RankingPagesArt::header(parent, 170);
    auto* titre = SocialPopUpsArt::label(enHaut(h, "Texte_header", {520, 40}, {0, -26}), 16, 28, SocialPopUpsArt::BRUN,
                                         false);
    auto* fin = SocialPopUpsArt::label(enHaut(h, "Texte_header2", {230, 40}, {-100, -72}), 12, 22,
                                       SocialPopUpsArt::BRUN, false);
    fin->setAlignment(platform::TextAlign::Right);
    // The holder has no size; it carries the top anchoring, and the countdown's {100, 0} is an
    // offset from it.
    auto* timer = RankingPagesArt::compteARebours(*enHaut(h, "Coin", {0, 0}, {0, -72}), {100, 0});
    // The boxes are 150 wide with centres 160 apart, leaving gaps of 10. The third ends at 115 +
    // 75 = 190, just before the history button, which starts at 236 - 42 = 194.
    auto* t1 = cagnotte(h, 1, -205);
    auto* t2 = cagnotte(h, 2, -45);
    auto* t3 = cagnotte(h, 3, 115);
    BoutonBase* histo = RankingPagesArt::bouton(enHaut(h, "Historique", {0, 0}, {0, -128}), "BoutonHistorique",
                                                {84, 54}, {236, 0}, BoutonColors::BLEU, false);
    histo->icone = BoutonIcones::CADEAU;
    histo->no_text = true;
    // The button was made with reveille false, so its icon and no_text are set before it is
    // switched on here.
    histo->gameObject().SetActive(true);
    // Starts the list 10 below the header, which is 170 high.
    platform::GameObject* contenu = RankingPagesArt::liste(parent, 180);

    auto* p = parent.addComponent<RankingMondial>();
    p->texte_header = titre;
    p->texte_header2 = fin;
    p->timer_header = timer;
    p->tirelire_header = t1;
    p->tirelire_header2 = t2;
    p->tirelire_header3 = t3;
    p->bouton_historique = histo;
    p->contentListe = &platform::ui::RectTransform::of(*contenu);
    // The list builder returns the content; the scroll component sits on its parent.
    if (platform::GameObject* vue = contenu->parent()) p->scrollRect = vue->getComponent<Gesture::FixScrollRect>();
    p->modeleLigne = [](platform::GameObject& conteneur) { return RankingPagesArt::ligneMondial(conteneur); };
    return p;
}
