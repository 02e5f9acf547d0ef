#include "social/RankingAmis.h"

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
#include "ui/Timer.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;
using OnClick = RankingAmisListeItem::OnClick;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
std::string nombre(int n) { return Texte::ToSpacedString(n, 0); }
}  // namespace

void RankingAmis::UpdateContent() {
    Logger::Log("[RankingAmis] UpdateContent");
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

void RankingAmis::ajouterLigne(const std::optional<ModelRankingAmis>& ami, OnClick cb) {
    auto* c = contentListe.get();
    if (!c) return;
    auto* item = RankingAmisListeItem::GetItem(ami, static_cast<int>(liste_items.size()), modeleLigne, c->gameObject(),
                                               std::move(cb));
    if (item) liste_items.emplace_back(item);
}

void RankingAmis::UpdateList() {
    _posJoueur = -1;
    amisAactiver.clear();
    disposeRows();
    bool reactivation = false;
    const auto& amis = ModelRanking::amis;
    for (std::size_t k = 0; k < amis.size(); ++k) {
        const ModelRankingAmis& a = amis[k];
        if (a.idj == ModelJoueur::IDJoueur) _posJoueur = static_cast<int>(k) + (reactivation ? 1 : 0);
        if (a.IsInactif()) {
            // Only ids the graph takes: they end up in an app request.
            if (a.inactif_ok && FacebookController::IdUtilisateurValide(a.idfb)) amisAactiver.push_back(a.idfb);
            if (!reactivation) {
                reactivation = true;
                ajouterLigne(ModelRankingAmis(nullptr), OnClick::bind<&RankingAmis::ReactiverAmis>(this));
            }
        }
        ajouterLigne(a, {});
    }
    ajouterLigne(std::nullopt, OnClick::bind<&RankingAmis::InviterAmis>(this));
    if (auto* c = contentListe.get())
        c->setSizeDelta({c->sizeDelta().x, RankingRows::HauteurContenu(static_cast<int>(liste_items.size()))});
}

void RankingAmis::ScrollToUser() {
    auto* c = contentListe.get();
    if (!c) return;
    const float x = c->anchoredPosition().x;
    if (_posJoueur < 0) {
        c->setAnchoredPosition({x, 0});
    } else {
        c->setAnchoredPosition({x, static_cast<float>(_posJoueur) * RankingRows::SPACING - 75});
    }
    const int depart = _posJoueur < 0 ? 0 : _posJoueur;
    for (std::size_t i = 0; i < liste_items.size(); ++i)
        if (auto* r = liste_items[i].get()) r->ShowItem(static_cast<int>(i), static_cast<int>(i) - depart);
}

void RankingAmis::ShowFromPosition() {
    auto* c = contentListe.get();
    if (!c) return;
    const int a = std::abs(static_cast<int>(c->anchoredPosition().y)) / static_cast<int>(RankingRows::SPACING);
    for (std::size_t i = 0; i < liste_items.size(); ++i)
        if (auto* r = liste_items[i].get()) r->ShowItem(static_cast<int>(i), static_cast<int>(i) - a);
}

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
    SetTimeout::Remove(Callback::bind<&RankingAmis::DesactiveBouton>(this));
    if (auto* b = bouton_collecte.get()) {
        b->RemoveClickListeners();
        b->gameObject().SetActive(false);
    }
}

void RankingAmis::ModeLess16() {
    header2(texte(ModelTexte::POPUP_RANKING_AMIS_DISPO_LESS_16), 20.0f);
    if (auto* t = timer_header.get()) {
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
}

void RankingAmis::Clear() {
    isInit = false;
    RankingPage::Clear();
    _invitesAmisEnAttente.reset();
    SetTimeout::Remove(Callback::bind<&RankingAmis::DesactiveBouton>(this));
    SetTimeout::Remove(Callback::bind<&RankingAmis::DOReactiverAmis>(this));
    if (auto* t = timer_header.get()) t->OnTimerComplete = {};
    if (auto* b = bouton_collecte.get()) b->RemoveClickListeners();
    disposeRows();
}

void RankingAmis::OnDestroy() {
    _invitesAmisEnAttente.reset();
    RankingPage::Clear();
    liste_items.clear();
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
    p->modeleLigne = [](GameObject& conteneur) { return RankingPagesArt::ligneAmi(conteneur); };
    return p;
}
