/*
 * Shows the friends' ranking as a list whose row objects exist only near the visible part, under a
 * header set to one of three modes by the contest's end time. UpdateContent drives it: UpdateList
 * turns the model into plain row descriptions, then the scroll position decides which of them get
 * an object. lignes and liste_items run in parallel, one slot per row, so they must change
 * together. Inactive friends are asked back in successive batches, and _invitesAmisEnAttente
 * doubles as the switch for this: it holds a value from the first UpdateContent until the page is
 * cleared or destroyed. Collecting and refreshing are left to CollectAction and UpdateDataAction.
 */
#include "social/RankingAmis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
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

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;
using OnClick = RankingAmisListeItem::OnClick;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
std::string nombre(int n) { return Texte::ToSpacedString(n, 0); }
// A row's height, 18 less than the rows' spacing.
constexpr float kHauteurLigne = 70;
}  // namespace

// The first call after Clear or onTimerEnd opens a new batch list and scrolls to the player; later
// ones keep the scroll position, so a refresh does not move the list under the user. UpdateList
// has to run before either, as both build their rows from lignes.
void RankingAmis::UpdateContent() {
    Logger::Log("[RankingAmis] UpdateContent");
    ecouterScroll(true);
    UpdateList();
    if (isInit) {
        ShowFromPosition();
    } else {
        isInit = true;
        _invitesAmisEnAttente.emplace();
        ScrollToUser();
    }
    if (auto* t = texte_header.get())
        t->setText(Texte::Replace(texte(ModelTexte::POPUP_RANKING_AMIS_TITRE), {"{gem}", "{amis}"},
                                  {nombre(ModelRanking::gem_par_amis), nombre(ModelRanking::max_amis)}));
    SetConcoursDispo(ModelRanking::fin_amis);
}

// Lays out one row per friend, an extra row before the first inactive one, and a last row for
// inviting: 20 friends with some inactive make 22 rows, 20 active ones make 21. No row object is
// created here.
void RankingAmis::UpdateList() {
    _posJoueur = -1;
    amisAactiver.clear();
    disposeRows();
    lignes.clear();
    bool reactivation = false;
    const auto& amis = ModelRanking::amis;
    lignes.reserve(amis.size() + 2);
    for (std::size_t k = 0; k < amis.size(); ++k) {
        const ModelRankingAmis& a = amis[k];
        // _posJoueur counts rows, not friends: a player at index 5, after a reactivation row
        // inserted earlier, stands at row 6.
        if (a.idj == ModelJoueur::IDJoueur) _posJoueur = static_cast<int>(k) + (reactivation ? 1 : 0);
        if (a.IsInactif()) {
            // Only ids the graph takes: they end up in an app request.
            if (a.inactif_ok && FacebookController::IdUtilisateurValide(a.idfb)) amisAactiver.push_back(a.idfb);
            if (!reactivation) {
                reactivation = true;
                // Only the ids gathered so far count for its button.
                lignes.push_back({ModelRankingAmis(nullptr), OnClick::bind<&RankingAmis::ReactiverAmis>(this),
                                  hasAmisToActivate()});
            }
        }
        lignes.push_back({a, {}, false});
    }
    lignes.push_back({std::nullopt, OnClick::bind<&RankingAmis::InviterAmis>(this), false});
    liste_items.assign(lignes.size(), {});
    // The content takes its full height at once, as most rows may have no object yet to give the
    // scroll its range.
    if (auto* c = contentListe.get())
        c->setSizeDelta({c->sizeDelta().x, RankingRows::HauteurContenu(static_cast<int>(lignes.size()))});
}

// Does nothing for a row that already has its object, which lets majLignesActives ask for the same
// index twice.
void RankingAmis::construire(int i) {
    auto* c = contentListe.get();
    const auto k = static_cast<std::size_t>(i);
    if (!c || k >= lignes.size() || liste_items[k].get()) return;
    const Ligne& l = lignes[k];
    auto* item = RankingAmisListeItem::GetItem(l.ami, i, modeleLigne, c->gameObject(), l.callback);
    if (!item) return;
    if (l.ami && l.ami->is_fake)
        if (auto* b = item->bouton.get()) b->setEnabled(l.boutonActif);
    // A row that comes into view by a scroll stands at its place at once.
    item->ShowItem(i, -1);
    liste_items[k] = platform::Ref<RankingAmisListeItem>(item);
}

// Keeps objects only for the rows in view plus LIGNES_MARGE on each side; the others are disposed
// of and their slots emptied, to be built again when they come back. Without a scroll area the
// bounds cover the whole list.
void RankingAmis::majLignesActives() {
    auto* c = contentListe.get();
    const int n = static_cast<int>(liste_items.size());
    if (!c || n == 0) return;
    int vueHaut = 0, vueBas = n - 1, premier = 0, dernier = n - 1;
    if (auto* s = scrollRect.get()) {
        // The content's y is how far it is scrolled down; row i covers
        // [88 i, 88 i + 70] below the content's top.
        const float haut = c->anchoredPosition().y;
        const float bas = haut + s->viewport().rect().height;
        // With haut at 200 and a view 500 high, (200 - 70) / 88 = 1.48 gives row 2, as row 1 ends
        // at 158; 700 / 88 = 7.95 gives row 7, as row 8 starts at 704. A row that only touches an
        // edge is left out.
        vueHaut = std::max(0, static_cast<int>(std::floor((haut - kHauteurLigne) / RankingRows::SPACING)) + 1);
        vueBas = std::min(n - 1, static_cast<int>(std::ceil(bas / RankingRows::SPACING)) - 1);
        premier = std::max(0, vueHaut - LIGNES_MARGE);
        dernier = std::min(n - 1, vueBas + LIGNES_MARGE);
    }
    for (int i = 0; i < n; ++i) {
        auto& slot = liste_items[static_cast<std::size_t>(i)];
        if (i >= premier && i <= dernier) continue;
        if (auto* r = slot.get()) r->Dispose();
        slot = {};
    }
    // The rows in view first: their avatars are asked before the margin's.
    for (int i = vueHaut; i <= vueBas; ++i) construire(i);
    for (int i = premier; i <= dernier; ++i) construire(i);
}

void RankingAmis::onScrollList(platform::ui::Vec2) { majLignesActives(); }

void RankingAmis::ecouterScroll(bool ecouter) {
    auto* s = scrollRect.get();
    if (!s) return;
    const auto ecoute = platform::Delegate<platform::ui::Vec2>::bind<&RankingAmis::onScrollList>(this);
    // Removing first keeps a single listener however often UpdateContent runs.
    s->onValueChanged().removeListener(ecoute);
    if (ecouter) s->onValueChanged().addListener(ecoute);
}

void RankingAmis::ScrollToUser() {
    auto* c = contentListe.get();
    if (!c) return;
    // A fling under way would carry the list past the player.
    if (auto* s = scrollRect.get()) s->stopMovement();
    const float x = c->anchoredPosition().x;
    // The player's row is put 75 below the top of the view: row 10 gives 880 - 75 = 805. A player
    // absent from the list (-1) gives the list's top.
    float y = _posJoueur < 0 ? 0.0f : static_cast<float>(_posJoueur) * RankingRows::SPACING - 75;
    if (auto* s = scrollRect.get()) {
        // Not past the list's end: the scroll would pull it back, and the rows
        // built (and their avatars asked) would be the wrong ones.
        const float fin = c->sizeDelta().y - s->viewport().rect().height;
        // For a content 1200 high in a view of 600, 805 comes down to 600.
        if (fin > 0 && y > fin) y = fin;
    }
    c->setAnchoredPosition({x, y});
    majLignesActives();
    const int depart = _posJoueur < 0 ? 0 : _posJoueur;
    // Ranks are counted from the player's row: with depart at 10, row 12 gets 2 and row 9 gets -1.
    for (std::size_t i = 0; i < liste_items.size(); ++i)
        if (auto* r = liste_items[i].get()) r->ShowItem(static_cast<int>(i), static_cast<int>(i) - depart);
}

void RankingAmis::ShowFromPosition() {
    auto* c = contentListe.get();
    if (!c) return;
    majLignesActives();
    // The row at the top of the view, by whole division: 805 / 88 gives 9, so row 9 gets rank 0
    // and the margin rows above it get negative ranks.
    const int a = std::abs(static_cast<int>(c->anchoredPosition().y)) / static_cast<int>(RankingRows::SPACING);
    for (std::size_t i = 0; i < liste_items.size(); ++i)
        if (auto* r = liste_items[i].get()) r->ShowItem(static_cast<int>(i), static_cast<int>(i) - a);
}

// An end of -1 is a marker and not a time, so it is tested before any time left is computed. A
// time left of exactly 0 already counts as over.
void RankingAmis::SetConcoursDispo(int fin) {
    Logger::Log("[RankingAmis] SetConcoursDispo fin", fin);
    if (fin == -1) {
        ModeLess16();
        return;
    }
    const int reste = ModelPrincipal::GetTempsRestantTo(fin);
    Logger::Log("[RankingAmis] SetConcoursDispo reste", reste);
    if (reste <= 0) ModeRecolte();
    else ModeAttente(fin);
}

// droite is the space kept free on the right: 180 sets offsetMax.x to -180. Without a value the
// text keeps the width the previous mode gave it.
void RankingAmis::header2(const std::string& t, std::optional<float> droite) {
    auto* l = texte_header2.get();
    if (!l) return;
    l->setText(t);
    if (droite) {
        auto& rt = platform::ui::RectTransform::of(l->gameObject());
        rt.setOffsetMax({-*droite, rt.offsetMax().y});
    }
}

void RankingAmis::boutonCache() {
    // A DesactiveBouton still pending from ModeRecolte is cancelled along with the button it was
    // meant for.
    SetTimeout::Remove(Callback::bind<&RankingAmis::DesactiveBouton>(this));
    if (auto* b = bouton_collecte.get()) {
        b->RemoveClickListeners();
        b->gameObject().SetActive(false);
    }
}

void RankingAmis::ModeLess16() {
    header2(texte(ModelTexte::POPUP_RANKING_AMIS_DISPO_LESS_16), 20.0f);
    if (auto* t = timer_header.get()) {
        // The callback is dropped before the end time changes, so that setting 0 cannot pass for a
        // finished countdown and ask for a refresh.
        t->OnTimerComplete = {};
        t->SetTimeEnd(0);
    }
    boutonCache();
}

void RankingAmis::ModeAttente(int fin) {
    // Room on the right for the countdown.
    header2(texte(ModelTexte::POPUP_RANKING_AMIS_DISPO), 180.0f);
    if (auto* t = timer_header.get()) {
        t->OnTimerComplete = Callback::bind<&RankingAmis::onTimerEnd>(this);
        t->SetTimeEnd(fin);
    }
    boutonCache();
}

void RankingAmis::ModeRecolte() {
    header2("", std::nullopt);
    if (auto* t = timer_header.get()) {
        t->OnTimerComplete = {};
        t->SetTimeEnd(0);
    }
    if (auto* b = bouton_collecte.get()) {
        b->gameObject().SetActive(true);
        b->setEnabled(true);
        b->SetClignote(true);
        b->SetText(Texte::Replace(texte(ModelTexte::POPUP_RANKING_AMIS_COLLECT), {"{gem}"},
                                  {nombre(ModelRanking::gain_amis)}));
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&RankingAmis::CollecterBonus>(this));
    }
    // With nothing to gain the button still appears, then a tenth of a second later it is
    // disabled, stops blinking and loses its click.
    if (ModelRanking::gain_amis <= 0) SetTimeout::Add(Callback::bind<&RankingAmis::DesactiveBouton>(this), 0.1f);
}

void RankingAmis::DesactiveBouton() {
    if (auto* b = bouton_collecte.get()) {
        b->setEnabled(false);
        b->SetClignote(false);
        b->RemoveClickListeners();
    }
}

void RankingAmis::CollecterBonus() {
    if (CollectAction) CollectAction();
}

void RankingAmis::onTimerEnd() {
    // The refreshed page scrolls to the player again.
    isInit = false;
    if (UpdateDataAction) UpdateDataAction();
}

// Moves up to TAILLE_LOT ids from the back of amisAactiver into the batch and sends it;
// ReactiverAmisComplete then calls here again until no id is left. With a batch size of 2, ids a
// to e would go out as "e,d", "c,b" and "a", and the fourth call would refresh the page. The
// argument is not used.
void RankingAmis::ReactiverAmis(const std::string&) {
    if (!_invitesAmisEnAttente) return;
    if (amisAactiver.empty()) {
        // Everyone was asked: the page refreshes from the server.
        if (UpdateDataAction) UpdateDataAction();
        return;
    }
    while (!amisAactiver.empty() && _invitesAmisEnAttente->size() < TAILLE_LOT) {
        _invitesAmisEnAttente->push_back(std::move(amisAactiver.back()));
        amisAactiver.pop_back();
    }
    DOReactiverAmis();
}

void RankingAmis::DOReactiverAmis() {
    SetTimeout::Remove(Callback::bind<&RankingAmis::DOReactiverAmis>(this));
    if (!_invitesAmisEnAttente) return;
    if (_invitesAmisEnAttente->empty()) {
        ReactiverAmis({});
        return;
    }
    std::string ids;
    for (const auto& id : *_invitesAmisEnAttente) {
        if (!ids.empty()) ids += ',';
        ids += id;
    }
    // Emptied before the send, so that an answer arriving during the call itself would find an
    // empty batch to refill.
    _invitesAmisEnAttente->clear();
    // Bound to the page: an answer after it went calls nothing.
    FacebookController::SendInvites(TypeInvite::TYPE_REACTIVATION, std::nullopt, ids,
                                    platform::Delegate<bool>::bind<&RankingAmis::ReactiverAmisComplete>(this));
}

void RankingAmis::ReactiverAmisComplete(bool) {
    // A failed batch does not stop the others; a cleared page stops them all.
    if (!_invitesAmisEnAttente) return;
    ReactiverAmis({});
}

void RankingAmis::InviterAmis(const std::string&) {
    // Friends who do not play only, with no completion.
    FacebookController::InviteAmis(TypeInvite::TYPE_REACTIVATION, std::nullopt, false, true, {});
}

void RankingAmis::MajDatas() {
    if (UpdateDataAction) UpdateDataAction();
}

void RankingAmis::disposeRows() {
    for (auto& r : liste_items)
        if (auto* item = r.get()) item->Dispose();
    liste_items.clear();
    lignes.clear();
}

// Puts the page back to its state before the first UpdateContent. Resetting _invitesAmisEnAttente
// ends the chain of batches, since an answer that comes later finds no value and returns.
void RankingAmis::Clear() {
    isInit = false;
    RankingPage::Clear();
    _invitesAmisEnAttente.reset();
    SetTimeout::Remove(Callback::bind<&RankingAmis::DesactiveBouton>(this));
    SetTimeout::Remove(Callback::bind<&RankingAmis::DOReactiverAmis>(this));
    if (auto* t = timer_header.get()) t->OnTimerComplete = {};
    if (auto* b = bouton_collecte.get()) b->RemoveClickListeners();
    ecouterScroll(false);
    disposeRows();
}

// Unlike Clear, this only forgets the rows and does not call Dispose on them.
void RankingAmis::OnDestroy() {
    _invitesAmisEnAttente.reset();
    RankingPage::Clear();
    ecouterScroll(false);
    liste_items.clear();
    lignes.clear();
}

platform::GameObject* RankingAmis::OrigineGain() {
    auto* b = bouton_collecte.get();
    return b ? &b->gameObject() : nullptr;
}

void RankingAmis::Register() {
    RankingPages::Register(PagesRanking::AMIS, [](GameObject& slot) -> RankingPage* { return Build(slot); });
}

RankingAmis* RankingAmis::Build(platform::GameObject& parent) {
    using namespace SceneBuilding;
    GameObject* h = RankingPagesArt::header(parent, 130);
    GameObject* t1 = stretched(h, "Texte_header");
    inset(t1, 16, 0);
    // In a header 130 high, this text keeps the band from 62 to 124 above the bottom and the
    // second one from 6 to 60, so the two lines do not overlap.
    auto& r1 = platform::ui::RectTransform::of(*t1);
    r1.setOffsetMin({16, 62});
    r1.setOffsetMax({-16, -6});
    auto* titre = SocialPopUpsArt::label(t1, 14, 24, SocialPopUpsArt::BRUN, true);
    GameObject* t2 = stretched(h, "Texte_header2");
    auto& r2 = platform::ui::RectTransform::of(*t2);
    r2.setOffsetMin({16, 6});
    r2.setOffsetMax({-20, -70});
    auto* etat = SocialPopUpsArt::label(t2, 12, 22, SocialPopUpsArt::BRUN, true);
    etat->setAlignment(platform::TextAlign::Left);
    // A point without size at the header's bottom right corner, so negative x runs leftwards from
    // it: the button, 230 wide and centred at -126, spans -241 to -11.
    GameObject* coin = rect(h, "Coin", {0, 0}, {0, 0});
    anchorAt(coin, {1, 0}, {0.5f, 0.5f});
    auto* timer = RankingPagesArt::compteARebours(*coin, {-94, 34});
    // Woken when the bonus is to collect.
    BoutonBase* collecte = RankingPagesArt::bouton(coin, "BoutonCollecte", {230, 58}, {-126, 34}, BoutonColors::VERT, false);
    collecte->icone = BoutonIcones::GEM;
    GameObject* contenu = RankingPagesArt::liste(parent, 140);

    auto* p = parent.addComponent<RankingAmis>();
    p->texte_header = titre;
    p->texte_header2 = etat;
    p->timer_header = timer;
    p->bouton_collecte = collecte;
    p->contentListe = &RectTransform::of(*contenu);
    // If the list's parent has no scroll component, scrollRect stays empty and majLignesActives
    // builds every row at once.
    if (GameObject* vue = contenu->parent()) p->scrollRect = vue->getComponent<Gesture::FixScrollRect>();
    p->modeleLigne = [](GameObject& conteneur) { return RankingPagesArt::ligneAmi(conteneur); };
    return p;
}
