// The cup contest's pop-up from the level through the real exchange against
// the local game server and the social SDK stand-in: the friends fetched with
// "user_friends" refused, retried and granted, "affiche" with their ids, then
// a milestone collect and the friends' bonus, each with its gain and the
// level button's flag recomputed. The pop-up is opened through the pop-up
// manager, as the level's cup button will once the contest flow installs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AnimeGainBonus.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "boot/AppBoot.h"
#include "foundation/Texte.h"
#include "GameServer.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/HeadlessLevel.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Match3_Init.h"
#include "net/PHP_Ranking.h"
#include "platform/DeviceServices.h"
#include "platform/SocialSdkStandIn.h"
#include "platform/StandInDeviceServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/AmiFB.h"
#include "social/DataPopup_Ranking.h"
#include "social/FacebookController.h"
#include "social/ModelRanking.h"
#include "social/ModelRankingSolo.h"
#include "social/PopupRanking.h"
#include "social/RankingAmis.h"
#include "social/RankingAmisListeItem.h"
#include "social/RankingHistoriqueListeItem.h"
#include "social/RankingHistory.h"
#include "social/RankingMondial.h"
#include "social/RankingMondialListeItem.h"
#include "social/RankingPages.h"
#include "social/RankingSolo.h"
#include "social/SoloColecteOK.h"
#include "support/DialogTaps.h"
#include "support/road/LabelInsideRow.h"
#include "support/road/RoadFixture.h"
#include "ui/BoutonBase.h"

namespace localserver::testing {
namespace {

using FC = FacebookController;

class RankingRoadTest : public RoadFixture {
protected:
    RankingRoadTest() : RoadFixture("device-ranking") {
        ServerOptions options;
        options.quiet = true;
        options.dataDir = scratch("ranking-road");
        startServer(options);
        connectClient();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        PopupRanking::Register();
        ShellTemplates::BuildLoadingScene(engine());
        GameController::InitCanceled = false;
        ModelPartieMatch3::ResetToDefaults();
        ActionsServeurM3::ResetToDefaults();
        ControllerM3::ResetForTesting();
        AnimeGainBonus::ResetForTesting();
        FC::ResetForTesting();
        platform::DeviceProfile p;
        p.socialFixture = std::string(ZF_LOCALSERVER_FIXTURES) + "/social.json";
        platform::StandInDeviceServices::Install(p);
        platform::SocialSdkStandIn::SetGraphServer(http, server->baseUrl() + "graph/");
    }
    ~RankingRoadTest() override {
        level.reset();
        PopUpsManager::ResetForTesting();
        AnimeGainBonus::ResetForTesting();
        FC::ResetForTesting();
        platform::SocialSdkStandIn::SetGraphServer(nullptr, "");
        platform::SocialSdkStandIn::ResetForTesting();
        platform::DeviceServices::Reset();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::ResetToDefaults();
        ModelJoueur::IsFBuser = false;
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        ShellServices::Reset();
    }
    bool until(const std::function<bool()>& done, double seconds = 10) {
        return pumpUntil(done, HeadlessLevel::Frame, static_cast<int>(seconds / HeadlessLevel::Frame));
    }
    void waitFrames(int n) {
        for (int i = 0; i < n; ++i) frame(HeadlessLevel::Frame);
    }
    void enterLevel() {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>(), HeadlessLevel::Frame));
        level = std::make_unique<HeadlessLevel>(engine(), 11);
        level->PrepareForController();
        ControllerM3::Init();
        ControllerM3::start();
        // The level screen's full-screen gain.
        platform::GameObject* ecran = engine().createObject("EcranGain");
        ecran->addComponent<platform::ui::Canvas>();
        AnimeGainBonus::Instancier(ecran);
    }
    std::vector<const RequestRecord*> of(const std::string& action) {
        records = server->requests();
        std::vector<const RequestRecord*> out;
        for (const auto& r : records)
            if (r.action == action) out.push_back(&r);
        return out;
    }
    static PopupRanking* ranking() {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p && p->PopupReady() ? p->gameObject().getComponent<PopupRanking>() : nullptr;
    }
    static std::string texteGain() {
        auto* a = AnimeGainBonus::Instance.get();
        return a && a->texteGain ? a->texteGain->text() : "";
    }

    std::vector<RequestRecord> records;
    std::unique_ptr<HeadlessLevel> level;
};

TEST_F(RankingRoadTest, FromTheLevelTheFriendsTheDisplayAndBothCollects) {
    StartUp();
    enterLevel();
    server->ranking().setExtraCups(20);
    // The social session: "user_friends" refused at first, granted after the retry.
    platform::SocialSdkStandIn::ScriptAnswers({"accept", "partial", "accept"});
    bool connecte = false;
    FC::Init(platform::Callback::lambda([&connecte] { connecte = true; }), true);
    ASSERT_TRUE(until([&] { return connecte; }));
    ASSERT_TRUE(FC::IsConnected);
    ModelJoueur::IsFBuser = true;
    std::vector<bool> amis;
    FC::GetFriends(platform::Delegate<bool>::lambda([&](bool ok) { amis.push_back(ok); }), true,
                   std::string("Your friends, please"));
    auto dialogue = [] {
        auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
        if (!d && !PopUpsManager::MyQueue.empty())
            d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::MyQueue.back());
        return d;
    };
    ASSERT_TRUE(until([&] { return dialogue() != nullptr; }));
    auto d = dialogue();
    ASSERT_TRUE(d->boutons && d->boutons->size() == 2u);
    ASSERT_TRUE(testing_support::tapDialogButton(0, [this] { frame(HeadlessLevel::Frame); }));  // RETRY
    ASSERT_TRUE(until([&] { return !amis.empty(); }));
    ASSERT_EQ(amis, (std::vector<bool>{true}));
    ASSERT_TRUE(FC::FriendsIDs && !FC::FriendsIDs->empty());
    PopUpsManager::CloseAllPopUp();
    waitFrames(5);

    // The display the level sends before it opens the pop-up.
    auto affiche = std::make_shared<PHP_Ranking>();
    affiche->action = std::string(PHP_Ranking::ACTION_AFFICHE);
    std::string ids;
    for (const auto& id : *FC::FriendsIDs) ids += (ids.empty() ? "" : ",") + id;
    affiche->liste_amis = ids;
    ASSERT_TRUE(exchange(affiche, HeadlessLevel::Frame)) << JournalServeur();
    ASSERT_FALSE(of("RANKING").empty());
    ASSERT_NE(of("RANKING").back()->form.Valeur("liste_ami"), nullptr);
    EXPECT_EQ(*of("RANKING").back()->form.Valeur("liste_ami"), ids);
    EXPECT_EQ(ModelRanking::coupes, 20);
    ASSERT_EQ(ModelRankingSolo::boutons.size(), 5u);
    EXPECT_EQ(ModelRankingSolo::boutons[0], 2);
    EXPECT_EQ(ModelRanking::amis.size(), FC::FriendsIDs->size() + 1);
    PopupRanking::UpdatePopupRanking();
    EXPECT_EQ(ModelPartieMatch3::popupRanking, 2) << "the friends' bonus is due at the first visit";

    auto requete = std::make_shared<DataPopup_Ranking>();
    requete->page = ModelPartieMatch3::popupRanking == 2 ? PagesRanking::AMIS : PagesRanking::SOLO;
    PopUpsManager::InstancierPopUp(requete);
    ASSERT_TRUE(until([] { return ranking() != nullptr; }));
    PopupRanking* p = ranking();
    EXPECT_EQ(p->PageActu, PagesRanking::AMIS);

    // A milestone: 5 gems, the rest from the server's balance.
    p->ModeSolo();
    const int gemsAvant = ModelJoueur::NbGems;
    p->contentSolo->onClickCollect(0);
    ASSERT_TRUE(until([] { return !texteGain().empty(); })) << JournalServeur();
    EXPECT_EQ(texteGain(), "+ 5");
    EXPECT_EQ(ModelJoueur::NbGems, gemsAvant + 5);
    EXPECT_EQ(ModelRankingSolo::boutons[0], 0);
    EXPECT_EQ(ModelPartieMatch3::popupRanking, 2) << "recomputed: the friends' bonus still due";
    const RequestRecord* solo = of("RANKING").back();
    ASSERT_NE(solo->form.Valeur("bouton_demande"), nullptr);
    EXPECT_EQ(*solo->form.Valeur("bouton_demande"), "0");
    waitFrames(200);
    EXPECT_TRUE(p->contentSolo->collecte_ok_paliers[0]->gameObject().activeSelf());

    // The friends' bonus.
    const int bonus = ModelRanking::gain_amis;
    ASSERT_GT(bonus, 0);
    p->ModeAmis();
    p->CollecterBonusAmis();
    ASSERT_TRUE(until([&] { return texteGain() == "+ " + std::to_string(bonus); })) << JournalServeur();
    EXPECT_EQ(ModelRanking::gain_amis, 0);
    EXPECT_GT(ModelRanking::fin_amis, 0);
    EXPECT_EQ(ModelPartieMatch3::popupRanking, 1) << "the second milestone is left to collect";
    EXPECT_EQ(*of("RANKING").back()->form.Valeur("liste_ami"), ids);
    EXPECT_TRUE(resets.empty());
}

// Replies the pop-up must survive: the milestone states one short of the
// milestones, then a reward of a kind the game does not know.
TEST_F(RankingRoadTest, MilestonesOutOfStepAndAnUnknownRewardShowWhatTheyCan) {
    StartUp();
    enterLevel();
    server->ranking().setExtraCups(200);
    server->ranking().setMode("paliers_decales");
    auto affiche = [this] {
        auto r = std::make_shared<PHP_Ranking>();
        r->action = std::string(PHP_Ranking::ACTION_AFFICHE);
        return exchange(r, HeadlessLevel::Frame);
    };
    ASSERT_TRUE(affiche()) << JournalServeur();
    ASSERT_EQ(ModelRankingSolo::gains.size(), ModelRankingSolo::boutons.size() + 1);
    PopUpsManager::InstancierPopUp(std::make_shared<DataPopup_Ranking>());
    ASSERT_TRUE(until([] { return ranking() != nullptr; }));
    PopupRanking* p = ranking();
    RankingSolo& s = *p->contentSolo;
    for (std::size_t k = 0; k < 4; ++k) EXPECT_TRUE(s.boutons_paliers[k]->gameObject().activeSelf()) << k;
    EXPECT_FALSE(s.boutons_paliers[4]->gameObject().activeSelf()) << "no state: not shown";
    EXPECT_FALSE(s.textes_paliers[4]->gameObject().activeSelf());
    EXPECT_GT(s.jauge->fillAmount(), s.paliers_jauge[4]) << "200 cups: past the last milestone";
    EXPECT_LT(s.jauge->fillAmount(), 1.0f);

    server->ranking().setMode("type_inconnu");
    p->UpdateDatas();
    ASSERT_TRUE(until([] { return !ScreenLoader::OverlayShown(); })) << JournalServeur();
    EXPECT_TRUE(s.boutons_paliers[4]->gameObject().activeSelf());
    EXPECT_EQ(s.boutons_paliers[4]->icone, BoutonIcones::NONE);
    const int gemsAvant = ModelJoueur::NbGems;
    s.onClickCollect(4);
    ASSERT_TRUE(until([] { return !texteGain().empty(); })) << JournalServeur();
    EXPECT_EQ(texteGain(), "+ 25");
    EXPECT_EQ(AnimeGainBonus::Instance->ico_anime, AnimeGainBonus::TypeGain::GEM) << "an unknown kind flies as gems";
    EXPECT_EQ(ModelJoueur::NbGems, gemsAvant) << "a kind the game does not know changes no balance";
    EXPECT_TRUE(resets.empty());
}

// A reply with one value of each field kind the game cannot read (a winner's
// time past 32 bits, a friend's flag "yes", a world row's id an object and its
// cups a word, a milestone's state and reward, a jackpot, the friends' bonus
// time, a level's cups, the player's cups) still shows the ranking: each such
// value is passed over and the others are in place.
TEST_F(RankingRoadTest, AnOddValueOfEachKindIsPassedOverAndTheRankingShows) {
    StartUp();
    enterLevel();
    server->ranking().setExtraCups(20);
    auto affiche = [this] {
        auto r = std::make_shared<PHP_Ranking>();
        r->action = std::string(PHP_Ranking::ACTION_AFFICHE);
        return exchange(r, HeadlessLevel::Frame);
    };
    ASSERT_TRUE(affiche()) << JournalServeur();
    const int coupes = ModelRanking::coupes;
    const int cagnotte2 = ModelRanking::cagnotte2;
    const int finAmis = ModelRanking::fin_amis;
    ASSERT_GE(coupes, 20);
    ASSERT_GT(cagnotte2, 0);

    server->ranking().setMode("valeurs_bizarres");
    ASSERT_TRUE(affiche()) << JournalServeur();
    EXPECT_TRUE(resets.empty()) << "no server-error dialog, no restart";
    // Passed over: the model keeps what it had, a new record its field's default.
    EXPECT_EQ(ModelRanking::coupes, coupes);
    EXPECT_EQ(ModelRanking::cagnotte2, cagnotte2);
    EXPECT_EQ(ModelRanking::fin_amis, finAmis);
    ASSERT_EQ(ModelRanking::concours.size(), 100u);
    EXPECT_EQ(ModelRanking::concours[1].idfb, "");
    EXPECT_EQ(ModelRanking::concours[2].record, 0);
    ASSERT_FALSE(ModelRanking::gagnants.empty());
    EXPECT_EQ(ModelRanking::gagnants[0].heure, 0);
    ASSERT_FALSE(ModelRanking::amis.empty());
    EXPECT_FALSE(ModelRanking::amis[0].inactif_ok);
    ASSERT_EQ(ModelRankingSolo::boutons.size(), 5u);
    EXPECT_EQ(ModelRankingSolo::boutons[0], 1) << "an unreadable state shows locked";
    ASSERT_EQ(ModelRankingSolo::gains.size(), 5u);
    ASSERT_TRUE(ModelRankingSolo::gains[1]);
    EXPECT_EQ(ModelRankingSolo::gains[1]->gain, 0);
    ASSERT_FALSE(ModelRanking::tableauDeGain.empty());
    EXPECT_EQ(ModelRanking::tableauDeGain[0].coupes, 0);
    // In place: the same rows' and records' other values.
    EXPECT_EQ(ModelRanking::cagnotte, 5000);
    EXPECT_EQ(ModelRanking::cagnotte3, 1000);
    EXPECT_GT(ModelRanking::fin_concours(), 0);
    EXPECT_EQ(ModelRanking::concours[1].rank, 2);
    EXPECT_GT(ModelRanking::concours[1].record, 0);
    EXPECT_EQ(ModelRanking::concours[2].rank, 3);
    EXPECT_FALSE(ModelRanking::concours[2].idfb.empty());
    EXPECT_EQ(ModelRanking::gagnants[0].gain, 30000);
    EXPECT_EQ(ModelRanking::gagnants[0].rang, 1);
    EXPECT_EQ(ModelRankingSolo::boutons[1], 2) << "20 extra cups: the second milestone is collectible";
    EXPECT_EQ(ModelRankingSolo::gains[1]->coupes, 15);
    EXPECT_EQ(ModelRankingSolo::gains[1]->typeGain, "tirelire_montant_eur");
    EXPECT_EQ(ModelRanking::tableauDeGain[0].niv, 1);

    // The pop-up shows it: the world page and its hundred rows, on the page
    // AppBoot registers.
    RankingMondial::Register();
    auto requete = std::make_shared<DataPopup_Ranking>();
    requete->page = PagesRanking::MONDIAL;
    PopUpsManager::InstancierPopUp(requete);
    ASSERT_TRUE(until([] { return ranking() != nullptr; }));
    PopupRanking* p = ranking();
    ASSERT_EQ(p->PageActu, PagesRanking::MONDIAL);
    auto* monde = dynamic_cast<RankingMondial*>(p->contentMondial.get());
    ASSERT_TRUE(monde);
    ASSERT_EQ(monde->liste_items.size(), 100u);
    ASSERT_TRUE(monde->liste_items[2] && monde->liste_items[2]->txtCoupes);
    EXPECT_EQ(monde->liste_items[2]->txtCoupes->text(), "0");
    EXPECT_EQ(monde->liste_items[2]->txtClassement->text(), "3");
    EXPECT_EQ(monde->liste_items[1]->txtCoupes->text(),
              Texte::ToSpacedString(ModelRanking::concours[1].record, 0));
    EXPECT_TRUE(resets.empty());
}

// A linked player's own rows carry her social id, so they show her name; her
// id sent among her friends' is not listed twice; and every player the lists
// name is one the social network knows.
TEST_F(RankingRoadTest, HerOwnRowsCarryHerIdAndEveryOtherPlayerIsKnown) {
    ASSERT_NO_FATAL_FAILURE(SocialPlayer("device-ranking", "100001", true));
    auto affiche = std::make_shared<PHP_Ranking>();
    affiche->action = std::string(PHP_Ranking::ACTION_AFFICHE);
    affiche->liste_amis = "100002,100001,100003";
    ASSERT_TRUE(exchange(affiche, HeadlessLevel::Frame)) << JournalServeur();
    ASSERT_EQ(ModelRanking::amis.size(), 3u) << "two friends and herself";
    std::vector<std::string> ids;
    for (const auto& a : ModelRanking::amis) {
        ids.push_back(a.idfb);
        if (a.isMoi) {
            EXPECT_EQ(a.idfb, "100001");
        }
    }
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "100001"), 1);
    std::set<std::string> autres;
    for (const auto& c : ModelRanking::concours) {
        if (c.isMoi) {
            EXPECT_EQ(c.idfb, "100001");
        } else {
            autres.insert(c.idfb);
        }
    }
    for (const auto& g : ModelRanking::gagnants) autres.insert(g.idfb);
    ASSERT_GT(autres.size(), 90u);
    // Each one's profile, as the rows ask it.
    std::size_t nommes = 0;
    for (const auto& id : autres) {
        AmiFBPtr recu;
        FC::GetFBUserDatas(id, platform::Delegate<const AmiFBPtr&>::lambda([&recu](const AmiFBPtr& a) { recu = a; }));
        ASSERT_TRUE(until([&] { return recu != nullptr; })) << id;
        nommes += !recu->isError && !recu->nom.empty();
    }
    EXPECT_EQ(nommes, autres.size());
    EXPECT_TRUE(resets.empty());
}

// The hostile-names fixture: names very long, with emoji, right to left and in
// mixed scripts, one player listed twice, six-digit ranks and a win dated
// ahead of the clock. Every row's texts stay on one line inside their boxes,
// and their boxes inside the row, on each page the player opens.
TEST_F(RankingRoadTest, HostileNamesStayInsideEveryRowOfEveryPage) {
    {
        const auto chemin = fixtures() / "hostile_names.json";
        std::ifstream in(chemin);
        platform::Json j = platform::Json::parse(in);
        j["active"] = true;
        std::ofstream(chemin) << j.dump();
    }
    ASSERT_TRUE(startServer());
    platform::SocialSdkStandIn::SetGraphServer(http, server->baseUrl() + "graph/");
    ASSERT_NO_FATAL_FAILURE(SocialPlayer("device-ranking", "100001", true));
    auto affiche = std::make_shared<PHP_Ranking>();
    affiche->action = std::string(PHP_Ranking::ACTION_AFFICHE);
    affiche->liste_amis = "100002,100003,100004,100005,100006,100007";
    ASSERT_TRUE(exchange(affiche, HeadlessLevel::Frame)) << JournalServeur();
    ASSERT_EQ(ModelRanking::concours.size(), 100u);
    EXPECT_EQ(ModelRanking::concours[0].rank, 199990);
    EXPECT_EQ(ModelRanking::concours[7].idfb, ModelRanking::concours[6].idfb) << "one player listed twice";

    RankingAmis::Register();
    RankingMondial::Register();
    RankingHistory::Register();
    // The pop-up opened on a page, as the game's flows open it, once the
    // rows asked for their players' profiles and the names came in.
    auto ouvrir = [this](PagesRanking page) -> PopupRanking* {
        PopUpsManager::CloseAllPopUp();
        waitFrames(30);
        auto requete = std::make_shared<DataPopup_Ranking>();
        requete->page = page;
        PopUpsManager::InstancierPopUp(requete);
        if (!until([] { return ranking() != nullptr; })) return nullptr;
        waitFrames(240);
        return ranking();
    };
    std::vector<std::string> noms;
    // Each shown label of a row: inside its box, its box inside the row.
    auto verifier = [&](platform::GameObject& row) {
        for (platform::ui::RichTextLabel* l : row.getComponentsInChildren<platform::ui::RichTextLabel>()) {
            if (!l->gameObject().activeInHierarchy() || l->text().empty()) continue;
            expectLabelInsideRow(*l, row);
            noms.push_back(l->layout().plainText);
        }
    };
    PopupRanking* p = ouvrir(PagesRanking::MONDIAL);
    ASSERT_TRUE(p);
    auto* monde = dynamic_cast<RankingMondial*>(p->contentMondial.get());
    ASSERT_TRUE(monde);
    ASSERT_EQ(monde->liste_items.size(), 100u);
    EXPECT_EQ(monde->liste_items[0]->txtClassement->layout().plainText, "199990") << "a six-digit rank shows whole";
    for (auto& row : monde->liste_items) verifier(row->gameObject());

    p = ouvrir(PagesRanking::HISTORIQUE);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->PageActu, PagesRanking::HISTORIQUE);
    auto* historique = dynamic_cast<RankingHistory*>(p->contentHistorique.get());
    ASSERT_TRUE(historique);
    ASSERT_FALSE(historique->liste_items.empty());
    // A win dated ahead of the clock reads as just won, with its number.
    const std::string date = historique->liste_items[0]->txtDate->text();
    EXPECT_NE(date.find_first_of("0123456789"), std::string::npos) << date;
    for (auto& row : historique->liste_items) verifier(row->gameObject());

    p = ouvrir(PagesRanking::AMIS);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->PageActu, PagesRanking::AMIS);
    auto* amis = dynamic_cast<RankingAmis*>(p->contentAmis.get());
    ASSERT_TRUE(amis);
    ASSERT_FALSE(amis->liste_items.empty());
    for (auto& row : amis->liste_items)
        if (row) verifier(row->gameObject());
    // The fixture's names were drawn, the right-to-left and emoji ones among them.
    auto montre = [&](const char* morceau) {
        return std::any_of(noms.begin(), noms.end(), [&](const std::string& n) { return n.find(morceau) != std::string::npos; });
    };
    EXPECT_TRUE(montre("\xD7\xA9\xD7\xA8\xD7\x94")) << "Hebrew";
    EXPECT_TRUE(montre("\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF")) << "Arabic";
    EXPECT_TRUE(montre("\xF0\x9F\x98\x80")) << "an emoji";
    PopUpsManager::CloseAllPopUp();
    for (auto page : {PagesRanking::AMIS, PagesRanking::MONDIAL, PagesRanking::HISTORIQUE}) RankingPages::Unregister(page);
    EXPECT_TRUE(resets.empty());
}

}  // namespace
}  // namespace localserver::testing
