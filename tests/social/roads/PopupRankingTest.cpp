// The ranking pop-up on a manual clock: the page it opens on, the tabs, the
// milestones and their gauge, both collects with their gains, the blinking
// flag of the level's button, and what its close leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AnimeGainBonus.h"
#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/TextesHorsLigne.h"
#include "foundation/Texte.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Ranking.h"
#include "platform/ArtSprites.h"
#include "platform/Clock.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Sprite.h"
#include "social/FacebookController.h"
#include "social/ModelRanking.h"
#include "social/ModelRankingSolo.h"
#include "social/PopupRanking.h"
#include "social/RankingPage.h"
#include "social/RankingPages.h"
#include "social/RankingRows.h"
#include "social/RankingSolo.h"
#include "social/SoloColecteOK.h"
#include "social/TabRanking.h"
#include "support/DialogTaps.h"
#include "ui/BoutonBase.h"

namespace {

using platform::ui::Input;
// The second at which the manual clock stands. Ends of bonuses are written relative to it, and it
// still fits the 32-bit fin_amis, whose limit is 2,147,483,647.
constexpr std::int64_t kMaintenant = 1'800'000'000;

// Builds one milestone: the cups it stands at, the amount it gives and the name of the reward
// type.
ModelRankingSoloGain palier(int coupes, int gain, const char* type) {
    ModelRankingSoloGain g;
    g.coupes = coupes;
    g.gain = gain;
    g.typeGain = type;
    return g;
}

// Runs the ranking pop-up on a fixed clock with three milestones, 200 cups and no friends bonus.
// Requests are not answered by themselves: a test takes them from envois(), changes the models as
// a reply would, then calls callback_empty() to play the reply's arrival. The models and the gain
// animation are static, so they are reset at both ends.
class PopupRankingTest : public NavigationFixture {
protected:
    PopupRankingTest() : horloge(kMaintenant) {
        ModelPrincipal::Init();
        ModelPrincipal::_deltaTime = 0;
        FacebookController::ResetForTesting();
        // These two ids are what the requests must carry as liste_amis, joined with a comma.
        FacebookController::FriendsIDs = std::vector<std::string>{"300001", "300002"};
        AnimeGainBonus::ResetForTesting();
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        PopupRanking::Register();
        ScreenLoader::HideLoader(false);
        // The gain animation needs a canvas of its own here, since it is shown outside the pop-up
        // and must exist before a collect is answered.
        platform::GameObject* ecran = engine().createObject("Ecran");
        ecran->addComponent<platform::ui::Canvas>();
        AnimeGainBonus::Instancier(ecran);
        ModelRankingSolo::gains = {palier(100, 5, "gem"), palier(300, 2, "champi"), palier(600, 10, "tirelire_montant_eur")};
        // One state for each milestone, by index: 0 is collected, 1 is locked, 2 can be collected.
        // The states decide what shows, not the cups: the milestone at 300 is collectible here
        // although the player has 200.
        ModelRankingSolo::boutons = {0, 2, 1};
        ModelRanking::coupes = 200;
        // -1 stands for no friends bonus at all, so only the milestones can set the blinking flag
        // unless a test changes it.
        ModelRanking::fin_amis = -1;
        frames(1);
    }
    ~PopupRankingTest() override {
        // The pop-up is closed and given a frame before the statics are reset, so that its closing
        // still finds the models and the animation in place.
        PopUpsManager::CloseAllPopUp();
        frames(1);
        AnimeGainBonus::ResetForTesting();
        FacebookController::ResetForTesting();
        ModelPrincipal::Init();
        LocaleParser::SetLocale({}, "");
    }
    // Returns the pop-up, or null when another one or none is shown, so callers assert it. The
    // request is kept in requete because the pop-up writes the current page back into its
    // pageOpen.
    PopupRanking* Ouvrir(PagesRanking page = PagesRanking::SOLO, PagesRanking pageOpen = PagesRanking::NONE) {
        requete = std::make_shared<DataPopup_Ranking>();
        requete->page = page;
        requete->pageOpen = pageOpen;
        PopUpsManager::InstancierPopUp(requete);
        run(0.8);
        return dynamic_cast<PopupRanking*>(PopUpsManager::ActifPopUpPortrait.get());
    }
    void taper(platform::GameObject& o) {
        Input::tap(Input::screenPointOf(o));
        frames(2);
    }
    // Picks the ranking requests out of everything handed over since the test began, in the same
    // order. The list grows, so after a second request the new one is at index 1.
    std::vector<std::shared_ptr<PHP_Ranking>> envois() const {
        std::vector<std::shared_ptr<PHP_Ranking>> out;
        for (const auto& r : remis)
            if (auto e = std::dynamic_pointer_cast<PHP_Ranking>(r)) out.push_back(e);
        return out;
    }
    // Gives "" both when the label is missing and when it is empty, which lets a test state "no
    // gain was shown" as one comparison.
    static std::string texteGain() {
        auto* a = AnimeGainBonus::Instance.get();
        return a && a->texteGain ? a->texteGain->text() : "";
    }

    // The picture a button's icon shows ("" when none shows).
    static std::string image(const BoutonBase& b) {
        auto* icone = b.icon.get();
        if (!icone || !icone->activeInHierarchy()) return "";
        auto* im = icone->getComponent<platform::ui::Image>();
        return im && im->sprite() ? im->sprite()->name() : "";
    }

    platform::ScopedClock horloge;
    std::shared_ptr<DataPopup_Ranking> requete;
};

TEST_F(PopupRankingTest, ItOpensOnThePageShownLastElseOnTheOneAskedFor) {
    struct Cas {
        PagesRanking page, pageOpen, attendue;
    };
    // pageOpen wins whenever it is set: SOLO asked for with MONDIAL shown last opens MONDIAL. With
    // NONE the page asked for is used.
    for (const Cas& c : std::vector<Cas>{{PagesRanking::SOLO, PagesRanking::MONDIAL, PagesRanking::MONDIAL},
                                         {PagesRanking::AMIS, PagesRanking::NONE, PagesRanking::AMIS},
                                         {PagesRanking::SOLO, PagesRanking::NONE, PagesRanking::SOLO}}) {
        SCOPED_TRACE(static_cast<int>(c.attendue));
        auto* p = Ouvrir(c.page, c.pageOpen);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->PageActu, c.attendue);
        EXPECT_EQ(requete->pageOpen, c.attendue) << "written back for the next show";
        for (auto page : {PagesRanking::SOLO, PagesRanking::AMIS, PagesRanking::MONDIAL, PagesRanking::HISTORIQUE,
                          PagesRanking::INFOS})
            EXPECT_EQ(p->Page(page)->gameObject().activeSelf(), page == c.attendue);
        // Each case needs a fresh opening, so the pop-up is closed before the next request goes to
        // the manager.
        PopUpsManager::CloseAllPopUp();
        frames(1);
    }
}

TEST_F(PopupRankingTest, TabsFollowThePageAndTheActiveTabIgnoresClicks) {
    auto* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    // Measured on a tab that is not active, this is the height at rest, against which the active
    // tab's shift can be checked without knowing the template's layout.
    const float repos = p->tabAmis->rectTrans->anchoredPosition().y;
    EXPECT_FLOAT_EQ(p->tabSolo->rectTrans->anchoredPosition().y, repos + TabRanking::DECALAGE_ACTIF);
    EXPECT_EQ(p->titre->text(), ModelTexte::GetTexte(ModelTexte::POPUP_RANKING_TITRE_1).value_or("?"));
    EXPECT_EQ(p->coupes->text(), "200");

    // Each state: the page shown and the tabs active (solo, friends, world).
    struct Etape {
        std::function<void()> faire;
        PagesRanking page;
        bool solo, amis, mondial;
    };
    // The steps run in this order on one pop-up. History comes straight after the world page and
    // keeps the world tab active, as it has no tab of its own; the infos page leaves all three
    // tabs inactive.
    const std::vector<Etape> etapes = {
        {[&] { taper(p->tabMondial->gameObject()); }, PagesRanking::MONDIAL, false, false, true},
        {[&] { p->ModeHistorique(); }, PagesRanking::HISTORIQUE, false, false, true},
        {[&] { taper(p->boutonInfos->gameObject()); }, PagesRanking::INFOS, false, false, false},
        {[&] { taper(p->tabAmis->gameObject()); }, PagesRanking::AMIS, false, true, false},
        {[&] { taper(p->tabSolo->gameObject()); }, PagesRanking::SOLO, true, false, false},
    };
    for (std::size_t i = 0; i < etapes.size(); ++i) {
        SCOPED_TRACE(i);
        etapes[i].faire();
        EXPECT_EQ(p->PageActu, etapes[i].page);
        // The request follows every change of page, history and infos included, so opening again
        // with the same request returns to the page left.
        EXPECT_EQ(requete->pageOpen, etapes[i].page);
        EXPECT_EQ(p->tabSolo->actif, etapes[i].solo);
        EXPECT_EQ(p->tabAmis->actif, etapes[i].amis);
        EXPECT_EQ(p->tabMondial->actif, etapes[i].mondial);
    }

    // On the solo page, a click on its tab runs nothing: the milestones are not redrawn.
    ModelRankingSolo::boutons = {0, 0, 0};
    // With every state at 0, any redraw would hide button 1. The button still being there proves
    // that the click did nothing, and leaving for the friends page and coming back gives the
    // redraw that hides it.
    taper(p->tabSolo->gameObject());
    EXPECT_TRUE(p->contentSolo->boutons_paliers[1]->gameObject().activeSelf()) << "not redrawn";
    taper(p->tabAmis->gameObject());
    taper(p->tabSolo->gameObject());
    EXPECT_FALSE(p->contentSolo->boutons_paliers[1]->gameObject().activeSelf()) << "redrawn from an other tab";
}

TEST_F(PopupRankingTest, MilestonesShowTheirState) {
    // There are now five gains for four states: index 3 has a reward type the page does not know,
    // and index 4 has neither a gain nor a state. Both must be drawn without reading past the
    // shorter list.
    ModelRankingSolo::gains.push_back(palier(900, 1, "jeton"));
    ModelRankingSolo::gains.push_back(std::nullopt);
    ModelRankingSolo::boutons = {0, 2, 1, 1};  // one state fewer than the gains
    // Counted before the opening, so lines logged earlier do not make the later comparison pass.
    const std::size_t lignesAvant = lignes("type gain non reconu");
    auto* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    RankingSolo& s = *p->contentSolo;
    // Collected: the badge with the amount and the reward's sprite, no button.
    EXPECT_FALSE(s.boutons_paliers[0]->gameObject().activeSelf());
    ASSERT_TRUE(s.collecte_ok_paliers[0]->gameObject().activeSelf());
    EXPECT_EQ(s.collecte_ok_paliers[0]->texte->text(), "5<sprite=2>");
    EXPECT_EQ(s.textes_paliers[0]->text(), "100");
    // Collectible: enabled, blinking, its label the amount, its icon the reward's.
    EXPECT_TRUE(s.boutons_paliers[1]->gameObject().activeSelf());
    EXPECT_TRUE(s.boutons_paliers[1]->enabled());
    EXPECT_TRUE(s.boutons_paliers[1]->_mustClignote);
    EXPECT_EQ(s.boutons_paliers[1]->Texte()->text(), "2");
    EXPECT_EQ(s.boutons_paliers[1]->icone, BoutonIcones::CHAMPIGNON);
    EXPECT_EQ(image(*s.boutons_paliers[1]), "icon/champignon");
    EXPECT_FALSE(s.collecte_ok_paliers[1]->gameObject().activeSelf());
    // Locked: shown, disabled, not blinking, its icon the reward's.
    EXPECT_TRUE(s.boutons_paliers[2]->gameObject().activeSelf());
    // A locked button differs from a collectible one by being disabled and still, not by being
    // hidden, so the player can see the reward to come.
    EXPECT_FALSE(s.boutons_paliers[2]->enabled());
    EXPECT_FALSE(s.boutons_paliers[2]->_mustClignote);
    EXPECT_EQ(image(*s.boutons_paliers[2]), "icon/tirelire");
    // An unknown reward: its amount without an icon, one log line per drawing.
    EXPECT_TRUE(s.boutons_paliers[3]->gameObject().activeSelf());
    EXPECT_EQ(s.boutons_paliers[3]->icone, BoutonIcones::NONE);
    EXPECT_EQ(image(*s.boutons_paliers[3]), "") << "no icon shows";
    // Only a growth is required, because the page may be drawn more than once during the opening
    // and each drawing logs again.
    EXPECT_GT(lignes("type gain non reconu"), lignesAvant);
    // The fifth gain has no state (and is an empty slot): nothing of it shows.
    EXPECT_FALSE(s.boutons_paliers[4]->gameObject().activeSelf());
    EXPECT_FALSE(s.textes_paliers[4]->gameObject().activeSelf());
    EXPECT_FALSE(s.collecte_ok_paliers[4]->gameObject().activeSelf());
}

TEST_F(PopupRankingTest, TheGaugeMovesLinearlyBetweenTheTemplateFills) {
    auto* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    RankingSolo& s = *p->contentSolo;
    // The template's fills are replaced so the expected values rest on these numbers alone. Three
    // milestones use the first three fills, and the fourth is the end of the gauge, reached some
    // way past the last milestone.
    s.paliers_jauge = {0.2f, 0.5f, 0.8f, 1.0f};
    struct Cas {
        const char* nom;
        int coupes;
        float attendu;
    };
    // Below the first milestone the fill starts from 0: 50 of 100 cups gives half of 0.2, which is
    // 0.1. At 200, halfway from 100 to 300, it is halfway from 0.2 to 0.5, so 0.35. At 1600, 1000
    // past the last milestone, it is halfway from 0.8 to 1.0, so the end takes 2000 more cups.
    // Beyond that it stays at 1, and negative cups give 0.
    for (const Cas& c : std::vector<Cas>{{"below the first", 50, 0.1f},
                                         {"on the first", 100, 0.2f},
                                         {"between two", 200, 0.35f},
                                         {"1000 past the last", 1600, 0.9f},
                                         {"far past the last", 99999, 1.0f},
                                         {"no cups below zero", -40, 0.0f}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_NEAR(s.Remplissage(c.coupes), c.attendu, 1e-5f);
    }
    ModelRanking::coupes = 200;
    // Goes through the model's cups and the image this time, so it checks that the computed fill
    // really reaches the gauge.
    s.MajJauge();
    EXPECT_NEAR(s.jauge->fillAmount(), 0.35f, 1e-5f);
    // Lists out of step with the template: only the milestones with a fill count.
    s.paliers_jauge = {0.5f, 1.0f};
    // Three milestones now face two fills. The first still counts as before: 50 of 100 cups gives
    // half of 0.5, which is 0.25.
    EXPECT_NEAR(s.Remplissage(50), 0.25f, 1e-5f);
    // Either list may be empty, and each is tried alone: no milestones with fills left, then a
    // milestone without any fill. Both must give 0 rather than read a first element that does not
    // exist.
    ModelRankingSolo::gains.clear();
    EXPECT_EQ(s.Remplissage(500), 0.0f) << "no milestone: an empty gauge";
    s.paliers_jauge.clear();
    ModelRankingSolo::gains = {palier(100, 5, "gem")};
    EXPECT_EQ(s.Remplissage(500), 0.0f);
}

TEST_F(PopupRankingTest, TheBlinkingFlagFollowsTheBonusAndTheMilestones) {
    struct Cas {
        const char* nom;
        std::int32_t fin_amis, gain_amis;
        std::vector<std::int32_t> boutons;
        int attendu;
    };
    const auto t = static_cast<std::int32_t>(kMaintenant);
    // The flag is 2 for a friends bonus that is due, 1 for a milestone in state 2 and 0 for
    // neither. Due includes the very second of the end, and the amount plays no part. -1 has to be
    // told apart from a past time: it is smaller than now, yet it must not give 2.
    for (const Cas& c : std::vector<Cas>{{"friends bonus due now", t, 6, {1}, 2},
                                         {"a bonus of 0 still counts", t - 5, 0, {1}, 2},
                                         {"no bonus, a milestone to collect", -1, 6, {0, 2}, 1},
                                         {"bonus later, a milestone", t + 60, 6, {2}, 1},
                                         {"neither", t + 60, 6, {0, 1}, 0},
                                         {"no milestone at all", -1, 0, {}, 0}}) {
        SCOPED_TRACE(c.nom);
        ModelRanking::fin_amis = c.fin_amis;
        ModelRanking::gain_amis = c.gain_amis;
        ModelRankingSolo::boutons = c.boutons;
        // A value that no case expects, so an update that wrote nothing would fail instead of
        // passing on what the previous case left.
        ModelPartieMatch3::popupRanking = -7;
        PopupRanking::UpdatePopupRanking();
        EXPECT_EQ(ModelPartieMatch3::popupRanking, c.attendu);
    }
}

TEST_F(PopupRankingTest, AMilestoneCollectSendsOnceAndShowsTheGainTheReplyLeft) {
    auto* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    BoutonBase& b = *p->contentSolo->boutons_paliers[1];
    taper(b.gameObject());
    // The second tap falls while the request is still unanswered, when another request could
    // collect the same milestone twice.
    taper(b.gameObject());
    auto e = envois();
    ASSERT_EQ(e.size(), 1u) << "the first tap disables the button";
    EXPECT_EQ(e[0]->action, PHP_Ranking::ACTION_COLLECTE_SOLO);
    EXPECT_EQ(e[0]->bouton_demande, 1);
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    // Checks the form as well as the field, since the index of the milestone must go out as text:
    // 1 becomes "1".
    const auto form = e[0]->ToForm(0);
    ASSERT_NE(form.Valeur("bouton_demande"), nullptr);
    EXPECT_EQ(*form.Valeur("bouton_demande"), "1");

    // The reply collected it and changed its reward.
    ModelRankingSolo::gains[1] = palier(300, 4, "gem");
    ModelRankingSolo::boutons = {0, 0, 1};
    e[0]->callback_empty();
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    EXPECT_EQ(texteGain(), "+ 4");
    EXPECT_EQ(AnimeGainBonus::Instance->ico_anime, AnimeGainBonus::TypeGain::GEM);
    // No state 2 is left and there is no friends bonus, so the flag falls to 0 without waiting for
    // the animation.
    EXPECT_EQ(ModelPartieMatch3::popupRanking, 0) << "recomputed at once";
    // Long enough for the gain animation to finish; the milestone changes to its collected badge
    // only after that.
    run(3.5);
    EXPECT_TRUE(p->contentSolo->collecte_ok_paliers[1]->gameObject().activeSelf()) << "redrawn after the gain";
    EXPECT_EQ(p->contentSolo->collecte_ok_paliers[1]->texte->text(), "4<sprite=2>");
}

TEST_F(PopupRankingTest, ACollectTheServerRefusedShowsNoGain) {
    auto* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    taper(p->contentSolo->boutons_paliers[1]->gameObject());
    auto e = envois();
    ASSERT_EQ(e.size(), 1u);
    // The states were left as they were, and that is how a refusal is known: milestone 1 is still
    // 2 after the reply, so nothing was gained. The flag stays at 1 for the same reason.
    e[0]->callback_empty();  // the milestone is still collectible
    EXPECT_EQ(texteGain(), "");
    EXPECT_FALSE(AnimeGainBonus::Instance->EnCours());
    EXPECT_TRUE(p->contentSolo->boutons_paliers[1]->enabled()) << "it can be tried again";
    EXPECT_EQ(ModelPartieMatch3::popupRanking, 1);
}

TEST_F(PopupRankingTest, TheFriendsCollectSendsTheFriendsAndShowsTheKeptAmount) {
    ModelRanking::gain_amis = 6;
    // One second before now, so the bonus is already due when the page opens.
    ModelRanking::fin_amis = static_cast<std::int32_t>(kMaintenant) - 1;
    auto* p = Ouvrir(PagesRanking::AMIS);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(static_cast<bool>(p->contentAmis->CollectAction));
    // Runs the action the pop-up bound to the page, which tests the binding and the request
    // without depending on the page's own button.
    p->contentAmis->CollectAction();
    auto e = envois();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->action, PHP_Ranking::ACTION_COLLECTE_AMI);
    EXPECT_EQ(e[0]->liste_amis, "300001,300002");
    // The reply took the bonus and set the next one.
    ModelRanking::gain_amis = 0;
    ModelRanking::fin_amis = static_cast<std::int32_t>(kMaintenant) + 3600;
    e[0]->callback_empty();
    EXPECT_EQ(texteGain(), "+ 6");
    EXPECT_EQ(ModelPartieMatch3::popupRanking, 1) << "the milestone of state 2 is left";
}

TEST_F(PopupRankingTest, ARefreshRedrawsThePageAndAReplyAfterTheCloseOnlyLiftsTheOverlay) {
    auto* p = Ouvrir(PagesRanking::MONDIAL);
    ASSERT_NE(p, nullptr);
    p->contentMondial->UpdateDataAction();
    auto e = envois();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->action, PHP_Ranking::ACTION_AFFICHE);
    EXPECT_EQ(e[0]->liste_amis, "300001,300002");
    // Changed while the request is pending; the cups text must take the new value when the reply
    // arrives, and the page must stay the one shown.
    ModelRanking::coupes = 1234;
    e[0]->callback_empty();
    EXPECT_EQ(p->coupes->text(), Texte::ToSpacedString(1234, 0));
    EXPECT_EQ(p->PageActu, PagesRanking::MONDIAL);

    // A second request is left unanswered while the pop-up closes. The overlay must outlive the
    // pop-up, since the request is still out, and the late callback must lift it without needing
    // the pop-up's parts.
    p->contentMondial->UpdateDataAction();
    ASSERT_EQ(envois().size(), 2u);
    PopUpsManager::CloseAllPopUp();
    frames(2);
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    envois()[1]->callback_empty();
    EXPECT_FALSE(ScreenLoader::OverlayShown());
}

TEST_F(PopupRankingTest, ItsCloseDropsEveryBinding) {
    auto* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    // The parts are taken as plain pointers beforehand, so they can be checked without going
    // through the pop-up's references once it has been disposed of.
    RankingSolo* solo = p->contentSolo.get();
    TabRanking* tab = p->tabAmis.get();
    BoutonBase* infos = p->boutonInfos.get();
    RankingPage* amis = p->contentAmis.get();
    // Without this check the later count of 0 would prove nothing, as it would also hold for a tab
    // that was never bound.
    EXPECT_GT(tab->ClickListenerCount(), 0u);
    ASSERT_TRUE(testing_support::tapPopUpClose([this] { frames(1); }));
    ASSERT_TRUE(PopUpsManager::ActifPopUpPortrait.get() == p || PopUpsManager::ActifPopUpPortrait.get() == nullptr);
    // Checked as the hide runs its dispose, before the manager lets the object go.
    p->DisposePopup2(false, false);
    EXPECT_FALSE(p->isInit);
    EXPECT_EQ(p->params_popup, nullptr);
    EXPECT_EQ(tab->ClickListenerCount(), 0u);
    EXPECT_EQ(infos->ClickListenerCount(), 0u);
    EXPECT_FALSE(static_cast<bool>(solo->CollectBonusAction));
    EXPECT_FALSE(static_cast<bool>(amis->CollectAction));
    EXPECT_FALSE(static_cast<bool>(amis->UpdateDataAction));
    // With the request dropped there is nothing to show or write back to, so a change of page must
    // leave PageActu alone.
    p->ModeAmis();
    EXPECT_NE(p->PageActu, PagesRanking::AMIS) << "no request: nothing to show";
}

TEST_F(PopupRankingTest, AForcedCloseToComeBackKeepsItsBindings) {
    auto* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    // The first argument marks the forced close. With true the request and the actions stay bound,
    // so the pop-up can be shown again without being set up anew; with false, as in the test
    // before, they are dropped.
    p->DisposePopup2(true, false);
    EXPECT_TRUE(p->isInit);
    EXPECT_NE(p->params_popup, nullptr);
    EXPECT_TRUE(static_cast<bool>(p->contentSolo->CollectBonusAction));
}

TEST_F(PopupRankingTest, RegisteredPagesPlugIntoTheirSlots) {
    struct PageEssai : RankingPage {
        int vues = 0;
        void UpdateContent() override { ++vues; }
    };
    PageEssai* faite = nullptr;
    // The factory receives the page's slot and adds its component there. It captures a local
    // variable by reference, so it must not stay registered beyond this test.
    ASSERT_TRUE(RankingPages::Register(PagesRanking::MONDIAL, [&](platform::GameObject& slot) {
        faite = slot.addComponent<PageEssai>();
        return faite;
    }));
    // The solo page cannot be replaced: the registration is refused and the pop-up keeps its own
    // RankingSolo.
    EXPECT_FALSE(RankingPages::Register(PagesRanking::SOLO, [](platform::GameObject&) { return nullptr; }));
    auto* p = Ouvrir(PagesRanking::MONDIAL);
    // Done before the assertions, because a failing ASSERT leaves the test at once and would leave
    // the factory registered for the tests that follow. The page already made is not affected.
    RankingPages::Unregister(PagesRanking::MONDIAL);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(faite, nullptr);
    EXPECT_EQ(p->contentMondial.get(), faite);
    EXPECT_GE(faite->vues, 1);
    // The pop-up binds its actions to the registered page too, so calling this one must really
    // lead to the history page.
    EXPECT_TRUE(static_cast<bool>(faite->HistoriqueAction));
    faite->HistoriqueAction();
    EXPECT_EQ(p->PageActu, PagesRanking::HISTORIQUE);
    EXPECT_FALSE(RankingPages::Has(PagesRanking::MONDIAL));
}

// The list pages' rows: one under the other from the list's top, ten falling
// in one after the other.
class RankingRowsTest : public testing_support::EngineFixture {};

TEST_F(RankingRowsTest, RowsRestOnTheirPitchAndAtMostTenEnter) {
    // A list of twelve rows of the pages' size, its content as tall as the pages make it.
    platform::GameObject* ecran = engine().createObject("Ecran");
    ecran->addComponent<platform::ui::Canvas>();
    platform::GameObject* liste = engine().createObject("Liste", ecran);
    auto& contenu = platform::ui::RectTransform::of(*liste);
    contenu.setAnchors({0.5f, 1}, {0.5f, 1});
    contenu.setPivot({0.5f, 1});
    // The height comes from the same helper the pages use, so the checks at the end compare the
    // rows with the real content size for twelve rows.
    contenu.setSizeDelta({600, RankingRows::HauteurContenu(12)});
    std::vector<platform::ui::RectTransform*> rows;
    std::vector<platform::ui::CanvasGroup*> alphas;
    for (int i = 0; i < 12; ++i) {
        platform::GameObject* o = engine().createObject("Ligne" + std::to_string(i), liste);
        auto& rt = platform::ui::RectTransform::of(*o);
        rt.setAnchors({0.5f, 1}, {0.5f, 1});
        rt.setSizeDelta({560, 70});
        RankingRows::PlacerNouvelleLigne(rt, i);
        EXPECT_GT(rt.anchoredPosition().y, RankingRows::PositionLigne(i)) << "a new row waits above its place";
        EXPECT_EQ(o->siblingIndex(), 0) << "drawn beneath the rows made before it";
        rows.push_back(&rt);
        alphas.push_back(o->addComponent<platform::ui::CanvasGroup>());
    }
    // The animation starts at row 1: row 0 (d -1) and row 11 (d 10) stand at once.
    for (int i = 0; i < 12; ++i) RankingRows::Entree(*rows[i], alphas[i], i, i - 1);
    // Rows are 70 high and placed by their centre from the list's top, so -35 puts the upper edge
    // of row 0 exactly at the top.
    EXPECT_EQ(rows[0]->anchoredPosition().y, -35);
    EXPECT_EQ(alphas[0]->alpha(), 1);
    EXPECT_EQ(rows[11]->anchoredPosition().y, RankingRows::PositionLigne(11));
    EXPECT_EQ(alphas[11]->alpha(), 1);
    // An entering row starts 200 above its place and fully transparent, before any time has run.
    EXPECT_EQ(rows[1]->anchoredPosition().y, RankingRows::PositionLigne(1) + 200);
    EXPECT_EQ(alphas[1]->alpha(), 0);
    engine().runFor(0.3);
    EXPECT_NEAR(rows[1]->anchoredPosition().y, RankingRows::PositionLigne(1), 0.01);
    // Turns start 0.08 s apart, so the ninth waits 9 * 0.08 = 0.72 s. After 0.3 s row 1 has landed
    // while row 10 has not moved yet.
    EXPECT_NEAR(rows[10]->anchoredPosition().y, RankingRows::PositionLigne(10) + 200, 0.01) << "d 9 waits 0.72 s";
    // Brings the total to 1.1 s. The last row starts at 0.72 s and a fall takes at most 0.3 s, so
    // all of them have landed by then.
    engine().runFor(0.8);
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(rows[i]->anchoredPosition().y, RankingRows::PositionLigne(i), 0.01) << i;
        EXPECT_NEAR(alphas[i]->alpha(), 1, 0.01) << i;
    }
    // Settled: the first row at the list's top, each under the one before with
    // a narrow gap, the last one inside the content, so scrolling reaches it.
    engine().step(0);
    const platform::ui::Rect boite = contenu.worldRect();
    EXPECT_NEAR(rows[0]->worldRect().yMax(), boite.yMax(), 1);
    for (int i = 1; i < 12; ++i) {
        // y is the lower edge of a rectangle and yMax the upper one, so this is the space between
        // the bottom of the row above and the top of this row; a negative value means they
        // overlap.
        const float gap = rows[i - 1]->worldRect().y - rows[i]->worldRect().yMax();
        EXPECT_GE(gap, 0) << i << " overlaps the row above";
        EXPECT_LT(gap, 35) << i << " leaves a hole";
    }
    // The last row is held from both sides: its lower edge may not pass the content's, or it could
    // not be scrolled into view, and the space left below it is limited as well.
    EXPECT_GE(rows[11]->worldRect().y, boite.y) << "the last row is out of the content";
    EXPECT_LE(rows[11]->worldRect().y - boite.y, 89) << "the content runs on past its rows";
}

TEST_F(RankingRowsTest, ATabLightsWhenHoveredOrActiveAndAnswersOnlyWhenInactive) {
    platform::GameObject* o = engine().createObject("Onglet");
    // 100 is the height at rest. An active tab stands 10 higher, and going inactive must bring it
    // back to exactly 100, not leave it shifted.
    platform::ui::RectTransform::of(*o).setAnchoredPosition({40, 100});
    auto* fond = o->addComponent<platform::ui::Image>();
    auto* t = o->addComponent<TabRanking>();
    t->fond = fond;
    t->fond_normal = platform::ArtSprites::get("ui/white");
    t->fond_over = platform::ArtSprites::get("panel/popup");
    ASSERT_TRUE(t->fond_normal && t->fond_over);
    t->ID = 7;
    // Set before the first frame, when the tab has not started and its resting position is not
    // taken yet. The flag is kept and the shift and background are applied at the start.
    t->SetActif(true);
    EXPECT_EQ(platform::ui::RectTransform::of(*o).anchoredPosition().y, 100) << "before its start only the flag";
    frames(1);
    EXPECT_EQ(platform::ui::RectTransform::of(*o).anchoredPosition().y, 110);
    EXPECT_EQ(fond->sprite(), t->fond_over);
    std::vector<int> ids;
    int simples = 0;
    // The two kinds of listener are kept side by side: one receives the tab's ID, the other
    // nothing. One click must reach both, and RemoveClickListeners must clear both.
    t->AddClickListener(platform::Delegate<int>::lambda([&](int id) { ids.push_back(id); }));
    t->AddClickListener(platform::Callback::lambda([&] { ++simples; }));
    platform::ui::PointerEventData e;
    t->OnPointerClick(e);
    EXPECT_TRUE(ids.empty()) << "the active tab ignores its clicks";
    t->SetActif(false);
    EXPECT_EQ(platform::ui::RectTransform::of(*o).anchoredPosition().y, 100);
    EXPECT_EQ(fond->sprite(), t->fond_normal);
    // The tab is inactive here, so the lit background comes from the pointer alone and has to go
    // when the pointer leaves.
    t->OnPointerEnter(e);
    EXPECT_EQ(fond->sprite(), t->fond_over);
    t->OnPointerExit(e);
    EXPECT_EQ(fond->sprite(), t->fond_normal);
    t->OnPointerClick(e);
    // Exactly one entry: the click made while the tab was active was dropped, not held back until
    // it became inactive.
    EXPECT_EQ(ids, (std::vector<int>{7}));
    EXPECT_EQ(simples, 1);
    t->RemoveClickListeners();
    t->OnPointerClick(e);
    EXPECT_EQ(simples, 1);
}

}  // namespace
