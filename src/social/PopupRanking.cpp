/*
 * Builds the ranking pop-up's widget tree, runs its five pages, and talks to the server about
 * refreshing and collecting. A page is shown through a Mode method, which hands its page and tab
 * to Montrer; Montrer records the page, redraws it and hides the others. UpdateView re-enters the
 * page held in PageActu, so a refresh leaves the player where they were. Requests go through
 * Envoyer, which covers the screen until the reply and then runs the given method, which reads the
 * updated static ranking models. Listeners are added once per opening, guarded by isInit, and
 * DisposePopup2 takes them off again.
 */
#include "social/PopupRanking.h"

#include <string>
#include <utility>

#include "app/AnimeGainBonus.h"
#include "app/GameController.h"
#include "app/PopUpTemplates.h"
#include "app/ScreenLoader.h"
#include "foundation/Texte.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ControllerExternalData.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Ranking.h"
#include "platform/ArtSprites.h"
#include "platform/GameObject.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/AvatarsCharges.h"
#include "social/FacebookController.h"
#include "social/ModelRanking.h"
#include "social/ModelRankingSolo.h"
#include "social/RankingPages.h"
#include "social/RankingSolo.h"
#include "social/RankingSoloArt.h"
#include "social/TabRanking.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::Vec2;
using SceneBuilding::addImage;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

namespace {

// An id that has no text gives an empty string, so callers can pass the result straight to a
// label.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// Joins the friends' ids with commas for the server: three ids a, b and c give "a,b,c". The comma
// depends on what has been gathered so far, so none leads or trails. With no friends list the
// result is empty.
std::string amisJoints() {
    std::string ids;
    if (const auto& l = FacebookController::FriendsIDs)
        for (const auto& id : *l) ids += (ids.empty() ? "" : ",") + id;
    return ids;
}

// Makes one tab and fills its TabRanking. The image starts with the same sprite that is stored as
// fond_normal, so a new tab looks inactive until Onglets picks the active one.
TabRanking* onglet(GameObject& parent, const std::string& nom, Vec2 pos, int id) {
    GameObject* o = rect(&parent, nom, {205, 74}, pos);
    auto* fond = addImage(o, platform::ArtCatalog::buttonSprite(BoutonColors::BLEU, BoutonColors::MEDIUM, "disabled"));
    GameObject* l = stretched(o, "Texte");
    SceneBuilding::inset(l, 12, 8);
    auto* label = SceneBuilding::fitSizes(SceneBuilding::addLabel(l, "", 30, Color::white(), false), 16, 30, false);
    // The label lies over the tab's whole face, so it must not take the pointer hits meant for the
    // tab.
    label->setRaycastTarget(false);
    auto* t = o->addComponent<TabRanking>();
    t->fond = fond;
    t->texte = label;
    t->ID = id;
    t->fond_normal = platform::ArtSprites::get(
        platform::ArtCatalog::buttonSprite(BoutonColors::BLEU, BoutonColors::MEDIUM, "disabled"));
    t->fond_over = platform::ArtSprites::get(platform::ArtCatalog::buttonSprite(BoutonColors::BLEU, BoutonColors::MEDIUM, "up"));
    return t;
}

}  // namespace

void PopupRanking::Build(GameObject& root) {
    // The header, the close button and the tab strip are placed from this size: the close button
    // lands at 700 / 2 - 20 = 330 and 960 / 2 - 20 = 460.
    constexpr Vec2 kTaille{700, 960};
    RectTransform::of(root).setSizeDelta(kTaille);
    root.addComponent<platform::ui::CanvasGroup>();
    addImage(stretched(&root, "Fond"), "panel/popup");

    // The tabs sit on the content's top edge, behind the header.
    GameObject* ongletsObj = rect(&root, "Onglets", {kTaille.x, 90}, {0, 282});
    // Tabs are 205 wide and placed 215 apart, which leaves a gap of 10 between neighbours.
    TabRanking* solo = onglet(*ongletsObj, "TabSolo", {-215, 0}, 0);
    TabRanking* amis = onglet(*ongletsObj, "TabAmis", {0, 0}, 1);
    TabRanking* mondial = onglet(*ongletsObj, "TabMondial", {215, 0}, 2);

    GameObject* groupe = rect(&root, "GroupeTitre", {kTaille.x - 140, 90}, {0, kTaille.y / 2 - 20});
    addImage(groupe, "panel/header");
    GameObject* titreObj = stretched(groupe, "Titre");
    SceneBuilding::inset(titreObj, 30, 10);
    auto* titre = SceneBuilding::fitSizes(SceneBuilding::addLabel(titreObj, "", 38, Color::white(), false), 18, 38, false);

    // The player's cups, under the header.
    GameObject* cups = rect(&root, "Coupes", {260, 64}, {150, 370});
    addImage(cups, "ui/white", rgb(120, 70, 40, 0.18f))->setRaycastTarget(false);
    addImage(rect(cups, "Icone", {52, 52}, {-95, 0}), platform::ArtCatalog::iconSprite(BoutonIcones::COUPE))
        ->setRaycastTarget(false);
    GameObject* cupsTexte = rect(cups, "Texte", {170, 56}, {25, 0});
    auto* cupsLabel =
        SceneBuilding::fitSizes(SceneBuilding::addLabel(cupsTexte, "", 34, rgb(90, 50, 25), false, ""), 18, 34, false);

    BoutonBase* infos = SceneBuilding::colouredButton(&root, "BoutonInfos", {72, 72}, {-290, 370}, BoutonColors::BLEU);
    infos->SetNoText(true);
    infos->SetIcone(BoutonIcones::INFO);
    GameObject* close = SceneBuilding::dialogButton(&root, "BoutonClose", {72, 72},
                                                    {kTaille.x / 2 - 20, kTaille.y / 2 - 20}, false);
    auto* bc = close->getComponent<BoutonBase>();
    bc->SetColor(BoutonColors::CLOSE, BoutonColors::SMALL);
    bc->SetText("X");

    // The pages share one content area; one shows at a time.
    GameObject* contenu = rect(&root, "Contenu", {640, 700}, {0, -105});
    addImage(contenu, "ui/white", rgb(247, 229, 200));
    auto page = [contenu](const char* nom) {
        GameObject* o = stretched(contenu, nom);
        return o;
    };
    // All five pages are built up front and stacked in the same area; MajContentActif later
    // decides which one is active.
    RankingSolo* contentSolo = RankingSoloArt::Build(*page("ContentSolo"));
    RankingPage* contentAmis = RankingPages::Build(PagesRanking::AMIS, *page("ContentAmis"));
    RankingPage* contentMondial = RankingPages::Build(PagesRanking::MONDIAL, *page("ContentMondial"));
    RankingPage* contentHistorique = RankingPages::Build(PagesRanking::HISTORIQUE, *page("ContentHistorique"));
    RankingPage* contentInfos = RankingPages::Build(PagesRanking::INFOS, *page("ContentInfos"));

    // Build is static and works on a bare root, so the component is added once its parts exist and
    // is then given references to them. The methods test these references before use.
    auto* p = root.addComponent<PopupRanking>();
    p->tabSolo = solo;
    p->contentSolo = contentSolo;
    p->tabAmis = amis;
    p->contentAmis = contentAmis;
    p->tabMondial = mondial;
    p->contentMondial = contentMondial;
    p->contentHistorique = contentHistorique;
    p->contentInfos = contentInfos;
    p->titre = titre;
    p->boutonClose = bc;
    p->boutonInfos = infos;
    p->coupes = cupsLabel;
}

void PopupRanking::Register() {
    PopUpTemplates::Register<DataPopup_Ranking>(KindOfPopup::Ranking, TEMPLATE, [](GameObject& r) { Build(r); });
}

// A request that is null or of another type makes the cast give null. A fresh one then replaces
// it, and the base class receives the same object that params_popup holds.
void PopupRanking::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    params_popup = std::dynamic_pointer_cast<DataPopup_Ranking>(request);
    if (!params_popup) {
        params_popup = std::make_shared<DataPopup_Ranking>();
        request = params_popup;
    }
    // Montrer writes each page shown into pageOpen, so a request that is shown again reopens where
    // the player left it. For example, a request for AMIS that was last on MONDIAL reopens on
    // MONDIAL.
    PageActu = params_popup->pageOpen != PagesRanking::NONE ? params_popup->pageOpen : params_popup->page;
    // params_popup and PageActu must be set before this call: UpdateView chooses the page from
    // PageActu, and ModeAmis does nothing without a request.
    DatasReady();
    AbsPopUp2::InitialisationAffichage(std::move(request));
}

// Serves both the opening and the reply to UpdateDatas. On a refresh InitPopup returns at once,
// and only the view is redrawn.
void PopupRanking::DatasReady() {
    InitPopup();
    UpdateView();
    ScreenLoader::HideOverlay();
}

void PopupRanking::InitPopup() {
    // Without this guard each refresh would add the click listeners again, and one click would run
    // its action several times.
    if (isInit) return;
    isInit = true;
    if (auto* b = boutonClose.get()) b->AddClickListener(Callback::bind<&PopupRanking::FermerClic>(this));
    if (auto* b = boutonInfos.get()) b->AddClickListener(Callback::bind<&PopupRanking::ModeInfos>(this));
    if (auto* t = tabAmis.get()) t->AddClickListener(Callback::bind<&PopupRanking::ModeAmis>(this));
    if (auto* t = tabMondial.get()) t->AddClickListener(Callback::bind<&PopupRanking::ModeMondial>(this));
    if (auto* t = tabSolo.get()) t->AddClickListener(Callback::bind<&PopupRanking::ModeSolo>(this));
    // Pages do not know the pop-up: they call these delegates to change page, ask for fresh data
    // or collect. The history's way back leads to the world page, which is also where it is opened
    // from.
    if (auto* c = contentHistorique.get()) c->RetourAction = Callback::bind<&PopupRanking::ModeMondial>(this);
    if (auto* c = contentMondial.get()) {
        c->HistoriqueAction = Callback::bind<&PopupRanking::ModeHistorique>(this);
        c->UpdateDataAction = Callback::bind<&PopupRanking::UpdateDatas>(this);
    }
    if (auto* c = contentAmis.get()) {
        c->UpdateDataAction = Callback::bind<&PopupRanking::UpdateDatas>(this);
        c->CollectAction = Callback::bind<&PopupRanking::CollecterBonusAmis>(this);
    }
    if (auto* c = contentSolo.get())
        c->CollectBonusAction = platform::Delegate<int>::bind<&PopupRanking::CollecterBonusSolo>(this);
}

void PopupRanking::FermerClic() { OnClose(); }

// Sends a request under the overlay and runs suite, a method of this pop-up, once the reply is in.
// The callback must be set before the request is moved into SendAction.
void PopupRanking::Envoyer(std::shared_ptr<PHP_Ranking> r, void (PopupRanking::*suite)()) {
    ScreenLoader::ShowOverlay();
    // The overlay goes with the reply even when the pop-up has gone meanwhile
    // (closed by force), so no dead overlay is left over the game.
    const platform::Ref<PopupRanking> moi = this;
    r->callback_empty = Callback::lambda([moi, suite] {
        ScreenLoader::HideOverlay();
        // The pop-up can outlive its closing, so its existence is not enough: DisposePopup2 resets
        // params_popup, and a reply arriving after that skips suite. A forced close without clear
        // keeps the request, so suite still runs.
        if (auto* p = moi.get(); p && p->params_popup) (p->*suite)();
    });
    ControllerExternalData::SendAction(std::move(r), false);
}

void PopupRanking::UpdateDatas() {
    auto r = std::make_shared<PHP_Ranking>();
    r->action = std::string(PHP_Ranking::ACTION_AFFICHE);
    r->liste_amis = amisJoints();
    Envoyer(std::move(r), &PopupRanking::DatasReady);
}

void PopupRanking::UpdateView() {
    if (auto* t = titre.get()) t->setText(texte(ModelTexte::POPUP_RANKING_TITRE_1));
    if (auto* c = coupes.get()) c->setText(Texte::ToSpacedString(ModelRanking::coupes, 0));
    if (auto* t = tabAmis.get()) t->SetText(texte(ModelTexte::POPUP_RANKING_TAB_AMIS));
    if (auto* t = tabSolo.get()) t->SetText(texte(ModelTexte::POPUP_RANKING_TAB_SOLO));
    if (auto* t = tabMondial.get()) t->SetText(texte(ModelTexte::POPUP_RANKING_TAB_MONDIAL));
    // Going through the Mode methods redraws the page as well as selecting its tab. NONE falls
    // back to the solo page, and Montrer then records SOLO in PageActu.
    switch (PageActu) {
        case PagesRanking::AMIS: ModeAmis(); break;
        case PagesRanking::MONDIAL: ModeMondial(); break;
        case PagesRanking::HISTORIQUE: ModeHistorique(); break;
        case PagesRanking::INFOS: ModeInfos(); break;
        case PagesRanking::SOLO:
        case PagesRanking::NONE: ModeSolo(); break;
    }
}

// Activates the given tab and deactivates the others. Passing null deactivates all three, as the
// information page does.
void PopupRanking::Onglets(TabRanking* actif) {
    for (TabRanking* t : {tabSolo.get(), tabAmis.get(), tabMondial.get()})
        if (t) t->SetActif(t == actif);
}

// PageActu has to change before MajContentActif, which reads it to choose the visible page. The
// content is updated first, so the page is filled before it is activated. A null contenu skips
// only the filling.
void PopupRanking::Montrer(PagesRanking page, TabRanking* onglet, RankingPage* contenu) {
    PageActu = page;
    if (params_popup) params_popup->pageOpen = page;
    Onglets(onglet);
    if (contenu) contenu->UpdateContent();
    MajContentActif();
}

void PopupRanking::ModeSolo() { Montrer(PagesRanking::SOLO, tabSolo.get(), contentSolo.get()); }

// Without a request this leaves the current page and tabs untouched, unlike the other modes.
void PopupRanking::ModeAmis() {
    if (!params_popup) return;
    Montrer(PagesRanking::AMIS, tabAmis.get(), contentAmis.get());
}

void PopupRanking::ModeMondial() { Montrer(PagesRanking::MONDIAL, tabMondial.get(), contentMondial.get()); }

// The history belongs to the world ranking: its tab stays active.
void PopupRanking::ModeHistorique() { Montrer(PagesRanking::HISTORIQUE, tabMondial.get(), contentHistorique.get()); }

// No tab stands for this page, so all of them go inactive while it shows.
void PopupRanking::ModeInfos() { Montrer(PagesRanking::INFOS, nullptr, contentInfos.get()); }

RankingPage* PopupRanking::Page(PagesRanking page) const {
    switch (page) {
        case PagesRanking::SOLO: return contentSolo.get();
        case PagesRanking::AMIS: return contentAmis.get();
        case PagesRanking::MONDIAL: return contentMondial.get();
        case PagesRanking::HISTORIQUE: return contentHistorique.get();
        case PagesRanking::INFOS: return contentInfos.get();
        case PagesRanking::NONE: break;
    }
    return nullptr;
}

// Activates the page equal to PageActu and deactivates the rest, skipping references that are no
// longer set.
void PopupRanking::MajContentActif() {
    for (PagesRanking page : {PagesRanking::SOLO, PagesRanking::AMIS, PagesRanking::MONDIAL, PagesRanking::HISTORIQUE,
                              PagesRanking::INFOS})
        if (RankingPage* c = Page(page)) c->gameObject().SetActive(page == PageActu);
}

void PopupRanking::CollecterBonusAmis() {
    // The amount is kept before sending because the reply updates the model. If 30 gems were due
    // and gain_amis reads 0 afterwards, the player is shown "+ 30"; if it still reads 30, nothing
    // was collected and no gain is shown.
    gem_collecte_amis = ModelRanking::gain_amis;
    auto r = std::make_shared<PHP_Ranking>();
    r->action = std::string(PHP_Ranking::ACTION_COLLECTE_AMI);
    r->liste_amis = amisJoints();
    Envoyer(std::move(r), &PopupRanking::CollectAmisComplete);
}

void PopupRanking::CollectAmisComplete() {
    // A reply that did not take the bonus (no "next" in it: the bonus is
    // still there) shows no gain the player did not get.
    const bool collecte = gem_collecte_amis > 0 && ModelRanking::gain_amis == 0;
    if (collecte) {
        GameObject* depuis = contentAmis ? contentAmis->OrigineGain() : nullptr;
        AnimeGainBonus::StartAnimeGain(depuis, "+ " + std::to_string(gem_collecte_amis), AnimeGainBonus::TypeGain::GEM,
                                       Callback::bind<&PopupRanking::UpdateVueApresGain>(this),
                                       SFXManager::SonsSFX::Complimente);
    } else {
        UpdateVueApresGain();
    }
    // The flag is recomputed at once from the models, while the redraw after a gain is left to the
    // callback given to the animation.
    UpdatePopupRanking();
}

// palier is an index into both ModelRankingSolo::gains and ModelRankingSolo::boutons, and it is
// also what the server receives. It is kept so that the reply can be checked against the same
// milestone.
void PopupRanking::CollecterBonusSolo(int palier) {
    gain_solo_id = palier;
    auto r = std::make_shared<PHP_Ranking>();
    r->action = std::string(PHP_Ranking::ACTION_COLLECTE_SOLO);
    r->bouton_demande = palier;
    Envoyer(std::move(r), &PopupRanking::CollectSoloComplete);
}

void PopupRanking::CollectSoloComplete() {
    const auto& gains = ModelRankingSolo::gains;
    const auto& etats = ModelRankingSolo::boutons;
    // The index was chosen before the reply, and the two lists may now differ in length, so it is
    // tested against both before either is read. With index 2, five gains and two states, the
    // second size test fails and no gain is shown.
    const auto k = static_cast<std::size_t>(gain_solo_id);
    // The milestone as the reply left it; a collect the server refused (the
    // milestone not collected) or a milestone the reply no longer has shows
    // no gain, and the page is drawn again from the model.
    const bool collecte = gain_solo_id >= 0 && k < gains.size() && gains[k] && k < etats.size() &&
                          etats[k] == ModelRankingSolo::COLLECTE;
    if (collecte) {
        const ModelRankingSoloGain& g = *gains[k];
        GameObject* depuis = contentSolo ? contentSolo->GetBoutonAtIndex(gain_solo_id) : nullptr;
        // A gain whose type has no animation counterpart is shown as gems.
        AnimeGainBonus::StartAnimeGain(depuis, "+ " + std::to_string(g.gain),
                                       g.ToTypeGain().value_or(AnimeGainBonus::TypeGain::GEM),
                                       Callback::bind<&PopupRanking::UpdateVueApresGain>(this),
                                       SFXManager::SonsSFX::Complimente);
    } else {
        UpdateVueApresGain();
    }
    UpdatePopupRanking();
}

// Redraws the current page first, then the game's own view behind the pop-up.
void PopupRanking::UpdateVueApresGain() {
    UpdateView();
    GameController::UpdateView();
}

void PopupRanking::UpdatePopupRanking() {
    // A due bonus counts even when it is 0 gems: the friends page then
    // disables its button itself.
    if (ModelRanking::fin_amis >= 0 && ModelPrincipal::GetTempsRestantTo(ModelRanking::fin_amis) <= 0) {
        // Returning here gives the friends' bonus priority over milestones. With fin_amis at -1
        // the test fails and the milestones decide; with an end date reached, the flag is 2 even
        // if a milestone is also collectable.
        ModelPartieMatch3::popupRanking = 2;
        return;
    }
    bool collectable = false;
    for (std::int32_t s : ModelRankingSolo::boutons) collectable = collectable || s == ModelRankingSolo::COLLECTABLE;
    ModelPartieMatch3::popupRanking = collectable ? 1 : 0;
}

// Only a forced close without clear skips the teardown; a normal close, or a call with clear set,
// goes through all of it.
void PopupRanking::DisposePopup2(bool fromForceClose, bool clear) {
    // Closed by force to come back: kept as it is for the next show.
    if (fromForceClose && !clear) return;
    // Reset together with the listeners removed below, so that the next opening wires the buttons
    // and tabs exactly once.
    isInit = false;
    params_popup.reset();
    if (auto* b = boutonClose.get()) b->RemoveClickListeners();
    if (auto* b = boutonInfos.get()) b->RemoveClickListeners();
    for (TabRanking* t : {tabSolo.get(), tabAmis.get(), tabMondial.get()})
        if (t) t->RemoveClickListeners();
    // The pages are cleared before the avatars are released further down, because their rows still
    // hold pictures until then.
    for (RankingPage* c : {contentAmis.get(), contentMondial.get(), contentHistorique.get(), contentInfos.get()})
        if (c) c->Clear();
    if (auto* c = contentSolo.get()) c->Clear();
    // The rows destroyed the pictures they showed; the ones that arrived for
    // rows already gone go too. Shown again, the ranking downloads them anew.
    AvatarsCharges::ToutLacher();
    DisposePopup();
}
