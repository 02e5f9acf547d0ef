// A level won through the real exchange against the local game server in
// this process, on the hand-driven clock: the one-swap level of the
// fixtures, the end of the round, the win save and the way to the next level,
// with the server's request log checked request by request.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "boot/AppBoot.h"
#include "app/WWWLoader.h"
#include "foundation/SetTimeout.h"
#include "home/PopUpCollecteInactive.h"
#include "home/PopUpCoupsEpuises.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/HeadlessLevel.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Base.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/PHP_Match3_Init.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "platform/CurlHttpClient.h"
#include "platform/PersistentData.h"
#include "platform/SavedPreferences.h"
#include "platform/tween/TweenEngine.h"
#include "social/ModelRanking.h"
#include "support/DialogTaps.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

using platform::Json;

class WinLossRoadTest : public RoadFixture {
protected:
    WinLossRoadTest() : RoadFixture("device-winloss") {
        // The first level one swap from won: every cell pink but (0, 2), which
        // the swap of (0, 2) with (1, 2) puts into a pink line.
        ecrireNiveau(1);
        demarrer();
    }

    void ecrireNiveau(int rounds) {
        std::ofstream(fixtures() / "levels" / "level_1.json") << R"({"niveau":1,"round_max":)" << rounds << R"(,"ligne":5,)"
            R"("colonne":5,"coup":10,"quant_couleur":4,"pourcif_champi":0,"plan":[)"
            R"(["221","221","131","241","231"],["231","241","221","231","241"],["241","231","241","221","221"],)"
            R"(["221","221","231","241","231"],["231","241","221","231","241"]]})";
    }

    // The server on a fresh data folder and the client's exchange, logged out.
    void demarrer() {
        auto options = serverOptions();
        std::filesystem::remove_all(options.dataDir);
        if (!startServer(options)) return;
        connectClient();
        ModelPartieMatch3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        ModelRanking::Reset();
        ActionsServeurM3::ResetToDefaults();
        ControllerM3::ResetForTesting();
    }

    // Everything demarrer set up, undone (the test's own and the client's state).
    void arreter() {
        level.reset();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        ModelRanking::Reset();
        disconnectClient();
        server->stop();
    }

    ~WinLossRoadTest() override {
        level.reset();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ShellServices::Reset();
        ModelPartieMatch3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        ModelRanking::Reset();
    }

    // The level runs at its own frame rate; a bound in seconds of game time.
    void frame() { RoadFixture::frame(HeadlessLevel::Frame); }
    bool pumpUntil(const std::function<bool()>& done, double maxGameSeconds = 20) {
        return RoadFixture::pumpUntil(done, HeadlessLevel::Frame, static_cast<int>(maxGameSeconds / HeadlessLevel::Frame));
    }
    void startUp() { StartUp(); }
    // The refresh the level screen sends (at the harvest countdown's end, say):
    // whether the server still has a board in play.
    bool plateauEnJeuApresRafraichissement() {
        bool recu = false;
        ActionsServeurM3::MajM3(platform::Callback::lambda([&recu] { recu = true; }));
        EXPECT_TRUE(pumpUntil([&] { return recu; }, 5));
        return ModelPartieMatch3::partie_dispo;
    }
    void enterLevel() {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>()));
        ASSERT_TRUE(ModelPartieMatch3::partie_dispo);
        level = std::make_unique<HeadlessLevel>(engine(), 11);
        level->PrepareForController();
        ControllerM3::Init();
        ControllerM3::start();
        ASSERT_TRUE(pumpUntil([] { return inputOpen(); }, 10));
    }
    static bool inputOpen() {
        return BoardState::bCanAct && ControllerM3::BeginningOver() && !ControllerM3::InPause &&
               BoardState::Actualdelaibeforenextaction <= -0.05f;
    }
    // The level's requests as the server saw them: the action, and its case when it has one.
    std::vector<std::string> levelLog(bool lightSaves = false) const {
        std::vector<std::string> out;
        for (const auto& r : server->requests()) {
            const bool light = r.action.rfind("SERVICE_M3_SAVE", 0) == 0;
            if (r.action.rfind("MATCH3", 0) != 0 && !(lightSaves && light)) continue;
            std::string line = r.action;
            if (r.payload.is_object() && r.payload.contains("cas")) line += " " + r.payload.value("cas", std::string());
            if (r.payload.is_object() && r.payload.contains("partie_client"))
                if (auto j = platform::parseJson(r.payload.value("partie_client", std::string())))
                    line += " " + j->value("etat", std::string());
            out.push_back(line);
        }
        return out;
    }
    // Arms one of the server's level switches through its control address.
    void mode(const std::string& m) {
        httplib::Client c("127.0.0.1", server->port());
        auto r = c.Post("/__control/match3_mode", "mode=" + m, "application/x-www-form-urlencoded");
        ASSERT_TRUE(r) << httplib::to_string(r.error());
        EXPECT_EQ(r->status, 200) << r->body;
    }
    int lives() const {
        const auto p = server->players().findByDevice("device-winloss");
        return p ? p->lives : -1;
    }
    int gemsOnServer() const {
        const auto p = server->players().findByDevice("device-winloss");
        return p ? p->gems : -1;
    }
    // The requests after the first n of the level log.
    std::vector<std::string> since(std::size_t n, bool lightSaves = false) const {
        std::vector<std::string> v = levelLog(lightSaves);
        v.erase(v.begin(), v.begin() + static_cast<long>(std::min(n, v.size())));
        return v;
    }
    // A swap of two neighbours that puts cell (ti, tj) into a line of three
    // of one colour, on the board as it stands; false when there is none.
    static bool swapReaching(int ti, int tj, int& a, int& b, int& c, int& d) {
        BoardGrid* g = BoardState::Cases();
        if (!g) return false;
        const int L = g->lignes(), C = g->colonnes();
        std::vector<int> col(static_cast<std::size_t>(L * C));
        for (int i = 0; i < L; ++i)
            for (int j = 0; j < C; ++j) col[static_cast<std::size_t>(i * C + j)] = g->at(i, j).color();
        auto at = [&](int i, int j) { return i < 0 || j < 0 || i >= L || j >= C ? -1 : col[static_cast<std::size_t>(i * C + j)]; };
        auto run = [&](int di, int dj) {
            int n = 1;
            for (int k = 1; at(ti + k * di, tj + k * dj) == at(ti, tj); ++k) ++n;
            for (int k = 1; at(ti - k * di, tj - k * dj) == at(ti, tj); ++k) ++n;
            return n;
        };
        for (int i = 0; i < L; ++i)
            for (int j = 0; j < C; ++j)
                for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    if (i + di >= L || j + dj >= C) continue;
                    std::swap(col[static_cast<std::size_t>(i * C + j)], col[static_cast<std::size_t>((i + di) * C + j + dj)]);
                    const bool ok = run(0, 1) >= 3 || run(1, 0) >= 3;
                    std::swap(col[static_cast<std::size_t>(i * C + j)], col[static_cast<std::size_t>((i + di) * C + j + dj)]);
                    if (ok) {
                        a = i, b = j, c = i + di, d = j + dj;
                        return true;
                    }
                }
        return false;
    }
    int levelReached() const {
        const auto p = server->players().findByDevice("device-winloss");
        return p ? p->levelReached : -1;
    }

    std::unique_ptr<HeadlessLevel> level;
};

// The same level with the game's pop-ups registered: out of moves, the offer
// shows, and the player answers it with taps on its buttons.
class WinLossOffersRoadTest : public WinLossRoadTest {
protected:
    WinLossOffersRoadTest() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        GameController::InitCanceled = false;
    }
    ~WinLossOffersRoadTest() override {
        level.reset();
        PopUpsManager::ResetForTesting();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
    }
    void enterLevel() {
        WinLossRoadTest::enterLevel();
        // The level is on screen: the loader goes, as when the game opens it.
        ScreenLoader::HideLoader(false);
    }
    template <class P>
    static P* shown() {
        return testing_support::shownPopUp<P>();
    }
    // Taps a part of the pop-up P on screen once it takes clicks.
    template <class P, class B>
    bool tap(platform::Ref<platform::GameObject> B::*part) {
        return testing_support::tapPopUpPart<P>(part, [this] { frame(); });
    }
    // Declines the offer: its close, then No to the harvest question if the harvest was on.
    void decline() {
        ASSERT_TRUE(pumpUntil([] { return shown<PopUpCoupsEpuises>() != nullptr; }, 10));
        ASSERT_TRUE(tap<PopUpCoupsEpuises>(&PopUpCoupsEpuises::boutonClose));
        const bool question =
            pumpUntil([] { return shown<PopUpCollecteInactive>() != nullptr || ControllerM3::LooseTransition; }, 10) &&
            shown<PopUpCollecteInactive>();
        if (question) {
            ASSERT_TRUE(tap<PopUpCollecteInactive>(&PopUpCollecteInactive::BoutonNon));
        }
    }
};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
}

TEST_F(WinLossRoadTest, TheWinningSwapSavesTheWinAndGoesToTheNextLevel) {
    startUp();
    enterLevel();
    const int moves = ModelPartieMatch3::Move();
    ASSERT_GT(moves, 1);
    const auto avant = levelLog();
    level->Swap(0, 2, 1, 2);
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::_isWin; }, 10)) << level->Pieces();
    // The moves left become mushrooms one by one before the board clears.
    ASSERT_TRUE(pumpUntil([] { return ModelPartieMatch3::Move() == 0; }, 10));
    // Between levels: the next level is the one the win reply shows.
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::DontDisablePlease; }, 30)) << joined(levelLog());
    EXPECT_EQ(ModelPartieMatch3::niveau, 2);
    EXPECT_EQ(ControllerM3::NouveauNiveau, 2);
    EXPECT_TRUE(ControllerM3::HaveToLoadNewLevel);
    EXPECT_EQ(levelReached(), 2);
    for (int i = 0; i < 6 * 60; ++i) frame();
    std::vector<std::string> apres = levelLog();
    apres.erase(apres.begin(), apres.begin() + static_cast<long>(avant.size()));
    EXPECT_EQ(apres, (std::vector<std::string>{"MATCH3 sauve gagne"})) << joined(apres);
    // The next level's Play then asks for a new board rather than folding the menu.
    EXPECT_FALSE(plateauEnJeuApresRafraichissement());
    EXPECT_TRUE(resets.empty());
}

TEST_F(WinLossRoadTest, TheLastMoveWithoutAWinSavesTheLossThenAcceptsIt) {
    startUp();
    enterLevel();
    ModelPartieMatch3::SetMove(1);
    const auto avant = levelLog();
    level->Swap(3, 2, 4, 2);  // a pink line, not the win
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::PauseOutOfMove; }, 10));
    // Without the offer's pop-up the loss goes on: the life lost, then the next level 2.35 s later.
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::LooseTransition; }, 10)) << joined(levelLog());
    EXPECT_FALSE(ControllerM3::_isWin);
    for (int i = 0; i < 3 * 60; ++i) frame();
    EXPECT_EQ(ModelPartieMatch3::niveau, ControllerM3::NouveauNiveau);
    std::vector<std::string> apres = levelLog();
    apres.erase(apres.begin(), apres.begin() + static_cast<long>(avant.size()));
    EXPECT_EQ(apres, (std::vector<std::string>{"MATCH3 sauve perdu", "MATCH3 perdu"})) << joined(apres);
    EXPECT_FALSE(plateauEnJeuApresRafraichissement());
    EXPECT_TRUE(resets.empty());
}

TEST_F(WinLossOffersRoadTest, MovesWithoutTheGemsAreNeverAskedForAndTheLossIsSavedOnce) {
    startUp();
    enterLevel();
    ModelPartieMatch3::SetMove(1);
    const auto avant = levelLog();
    level->Swap(3, 2, 4, 2);
    ASSERT_TRUE(pumpUntil([] { return shown<PopUpCoupsEpuises>() != nullptr; }, 10));
    // The loss save's reply gave the server's balance: the player spends it elsewhere.
    ModelJoueur::NbGems = ModelPartieMatch3::achat_coup_prix - 1;
    ASSERT_TRUE(tap<PopUpCoupsEpuises>(&PopUpCoupsEpuises::MyButton));
    // Too few gems: the offer again, not the loss.
    ASSERT_TRUE(pumpUntil([] { return PopUpsManager::ActifPopUpPortrait && !PopUpsManager::ActifPopUpPortrait->isShow; }, 10));
    EXPECT_TRUE(ControllerM3::PauseOutOfMove);
    EXPECT_FALSE(ControllerM3::LooseTransition);
    decline();
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::LooseTransition; }, 10)) << joined(levelLog());
    for (int i = 0; i < 3 * 60; ++i) frame();
    std::vector<std::string> apres = levelLog();
    apres.erase(apres.begin(), apres.begin() + static_cast<long>(avant.size()));
    EXPECT_EQ(apres, (std::vector<std::string>{"MATCH3 sauve perdu", "MATCH3 perdu"})) << joined(apres);
}

TEST_F(WinLossRoadTest, APurchaseInFlightIsNotSentAgain) {
    startUp();
    enterLevel();
    const int gems = ModelJoueur::NbGems;
    std::vector<bool> reponses;
    auto apres = platform::Delegate<bool>::lambda([&](bool ok) { reponses.push_back(ok); });
    ActionsServeurM3::AchatCoupsM3(apres);
    ActionsServeurM3::AchatCoupsM3(apres);
    EXPECT_TRUE(ActionsServeurM3::AchatEnVol(0));
    ASSERT_TRUE(pumpUntil([&] { return !reponses.empty(); }, 10));
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(reponses, std::vector<bool>{true});
    EXPECT_FALSE(ActionsServeurM3::AchatEnVol(0));
    int achats = 0;
    for (const auto& l : levelLog()) achats += l == "MATCH3 achat_coups";
    EXPECT_EQ(achats, 1) << joined(levelLog());
    EXPECT_EQ(ModelJoueur::NbGems, gems - ModelPartieMatch3::achat_coup_prix);
    // Answered, the same purchase may be made again.
    ActionsServeurM3::AchatCoupsM3(apres);
    ASSERT_TRUE(pumpUntil([&] { return reponses.size() == 2; }, 10));
}

// The loss save takes the life; accepting the loss takes none.
TEST_F(WinLossRoadTest, ALostLevelCostsOneLife) {
    startUp();
    enterLevel();
    const int avant = lives();
    ModelPartieMatch3::SetMove(1);
    level->Swap(3, 2, 4, 2);
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::LooseTransition; }, 10)) << joined(levelLog());
    for (int i = 0; i < 3 * 60; ++i) frame();
    EXPECT_EQ(lives(), avant - 1);
}

TEST_F(WinLossOffersRoadTest, LosingThenBuyingMovesThenWinning) {
    startUp();
    enterLevel();
    const int vies = lives();
    const int gems = gemsOnServer();
    ModelPartieMatch3::SetMove(1);
    const auto n = levelLog(true).size();
    level->Swap(3, 2, 4, 2);
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::PauseOutOfMove; }, 10));
    // The player buys on the offer: showing it was not a decline.
    ASSERT_TRUE(tap<PopUpCoupsEpuises>(&PopUpCoupsEpuises::MyButton));
    // The purchase runs once the offer has closed.
    ASSERT_TRUE(pumpUntil([] { return !ControllerM3::DoingAchat && ModelPartieMatch3::Move() > 0; }, 10))
        << joined(since(n, true));
    EXPECT_FALSE(ControllerM3::PauseOutOfMove);
    EXPECT_EQ(ModelPartieMatch3::Move(), 5);
    ASSERT_TRUE(pumpUntil([] { return inputOpen(); }, 10));
    EXPECT_FALSE(ControllerM3::LooseTransition);
    // The one cell left to make pink is (0, 2).
    int a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(swapReaching(0, 2, a, b, c, d)) << level->Pieces();
    level->Swap(a, b, c, d);
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::DontDisablePlease; }, 30)) << level->Pieces();
    for (int i = 0; i < 3 * 60; ++i) frame();
    std::vector<std::string> attendu = {"MATCH3 sauve perdu", "MATCH3 achat_coups",
                                        "SERVICE_M3_SAVE_EN_COURS sauve_en_cours en_cours", "MATCH3 sauve gagne"};
    EXPECT_EQ(since(n, true), attendu) << joined(since(n, true));
    // The purchase undid the loss: the life is back, the moves' gems spent.
    EXPECT_EQ(lives(), vies);
    EXPECT_EQ(levelReached(), 2);
    EXPECT_LT(gemsOnServer() - gems, 11);  // the win's reward less the moves' price
    EXPECT_TRUE(resets.empty());
}

// The server refuses a purchase (its switch): nothing is charged, the offer
// comes back, and the loss is saved once.
TEST_F(WinLossOffersRoadTest, ARefusedMovePurchaseChargesNothingAndSavesTheLossOnce) {
    startUp();
    enterLevel();
    mode("achat_refuse");
    const int gems = gemsOnServer();
    ModelPartieMatch3::SetMove(1);
    const auto n = levelLog().size();
    level->Swap(3, 2, 4, 2);
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::PauseOutOfMove; }, 10));
    ASSERT_TRUE(tap<PopUpCoupsEpuises>(&PopUpCoupsEpuises::MyButton));
    // The refusal brings the offer back; the player declines it.
    ASSERT_TRUE(pumpUntil([&] { return since(n).size() >= 2; }, 10)) << joined(since(n));
    decline();
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::LooseTransition; }, 15)) << joined(since(n));
    for (int i = 0; i < 3 * 60; ++i) frame();
    EXPECT_EQ(since(n), (std::vector<std::string>{"MATCH3 sauve perdu", "MATCH3 achat_coups", "MATCH3 perdu"}))
        << joined(since(n));
    EXPECT_EQ(gemsOnServer(), gems);
    EXPECT_EQ(ModelJoueur::NbGems, gems);
}

// The harvest bought again: charged only with the gems, refused otherwise.
TEST_F(WinLossRoadTest, TheHarvestIsReactivatedForItsPriceOnly) {
    startUp();
    mode("recolte_inactive");
    enterLevel();
    ASSERT_FALSE(ModelChampisM3::actif);
    std::vector<bool> reponses;
    auto apres = platform::Delegate<bool>::lambda([&](bool ok) { reponses.push_back(ok); });
    const int gems = gemsOnServer();
    const int prix = ModelChampisM3::cout;
    ASSERT_GT(prix, 0);
    mode("achat_refuse");
    ActionsServeurM3::ReactivationObjectifM3(apres);
    ASSERT_TRUE(pumpUntil([&] { return reponses.size() == 1; }, 10));
    EXPECT_FALSE(reponses[0]);
    EXPECT_FALSE(ModelChampisM3::actif);
    EXPECT_EQ(gemsOnServer(), gems);
    ActionsServeurM3::ReactivationObjectifM3(apres);
    ASSERT_TRUE(pumpUntil([&] { return reponses.size() == 2; }, 10));
    EXPECT_TRUE(reponses[1]);
    EXPECT_TRUE(ModelChampisM3::actif);
    EXPECT_EQ(gemsOnServer(), gems - prix);
    EXPECT_EQ(ModelJoueur::NbGems, gems - prix);
    int achats = 0;
    for (const auto& l : levelLog()) achats += l == "MATCH3 achat_champi";
    EXPECT_EQ(achats, 2);
}

// An objective gain answered while a loss save and a purchase wait keeps
// their continuations: none of them is stranded.
TEST_F(WinLossRoadTest, AnObjectiveGainLeavesTheOtherContinuationsInPlace) {
    startUp();
    enterLevel();
    std::vector<std::string> fins;
    ActionsServeurM3::GainObjectifM3(platform::Delegate<bool>::lambda([&](bool) { fins.push_back("gain"); }));
    ActionsServeurM3::SauvePerduM3(platform::Delegate<int>::lambda([&](int) { fins.push_back("perdu"); }));
    ActionsServeurM3::AchatCoupsM3(platform::Delegate<bool>::lambda([&](bool) { fins.push_back("achat"); }));
    ASSERT_TRUE(pumpUntil([&] { return fins.size() == 3; }, 15)) << joined(fins) << joined(levelLog());
    EXPECT_EQ(fins, (std::vector<std::string>{"gain", "perdu", "achat"}));
}

// The cup switch: the win reply gains a cup; without the cups effect the win goes on.
TEST_F(WinLossRoadTest, AWonCupGoesThroughTheCupsStep) {
    startUp();
    enterLevel();
    mode("coupe");
    level->Swap(0, 2, 1, 2);
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::DontDisablePlease; }, 30)) << level->Pieces();
    EXPECT_EQ(ModelRanking::coupes_gagne, 1);
    EXPECT_EQ(ModelRanking::coupes, 1);
    EXPECT_EQ(ModelPartieMatch3::niveau, 2);
    EXPECT_TRUE(resets.empty());
}

// One level won from the start, as the server recorded it: each level
// request's action, case and save record. Request ids, sessions, the player's
// number and the score's masks are drawn afresh by design (they must not be
// guessable), so they and what is built from them are left out.
std::string recordOf(const std::vector<RequestRecord>& requests) {
    std::string out;
    for (const auto& r : requests) {
        if (r.action.rfind("MATCH3", 0) != 0 && r.action.rfind("SERVICE_M3", 0) != 0) continue;
        out += r.action;
        if (!r.payload.is_object()) continue;
        for (const char* k : {"cas", "init"})
            if (r.payload.contains(k)) out += " " + r.payload[k].dump();
        if (auto j = platform::parseJson(r.payload.value("partie_client", std::string()))) {
            for (const char* k : {"etat", "move", "final_move", "plan", "cdsi_o"})
                if (j->contains(k)) out += " " + (*j)[k].dump();
            // The score's middle part is the client's score.
            const std::string sc = j->value("score", std::string());
            const auto a = sc.find('_'), b = sc.rfind('_');
            if (a != std::string::npos && b > a) out += " score " + sc.substr(a + 1, b - a - 1);
        }
        out += "\n";
    }
    return out;
}

TEST_F(WinLossRoadTest, TwoSeededRunsGiveTheSameRequests) {
    std::string runs[2];
    for (auto& run : runs) {
        startUp();
        enterLevel();
        level->Swap(0, 2, 1, 2);
        ASSERT_TRUE(pumpUntil([] { return ControllerM3::DontDisablePlease; }, 30));
        for (int i = 0; i < 3 * 60; ++i) frame();
        run = recordOf(server->requests());
        arreter();
        demarrer();
    }
    EXPECT_NE(runs[0].find("\"sauve\" \"gagne\" 0 -1"), std::string::npos) << runs[0];
    EXPECT_EQ(runs[0], runs[1]);
}

// Nothing the win made outlives it: timers, tweens and objects counted with
// the board in play and again once the next level's board is asked for.
TEST_F(WinLossRoadTest, AWinLeavesNothingBehind) {
    startUp();
    enterLevel();
    const std::size_t objets = engine().objectCount();
    const std::size_t effets = level->views->effects.size();
    const std::size_t tweens = platform::tween::TweenEngine::of(engine()).activeCount();
    const std::size_t minuteries = SetTimeout::PendingCount();
    level->Swap(0, 2, 1, 2);
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::DontDisablePlease; }, 30));
    for (int i = 0; i < 8 * 60; ++i) frame();  // past every delay of the win (the longest is 5 s)
    // The headless views record each explosion as a bare object the screen's
    // effect would have ended; nothing else is left.
    EXPECT_EQ(engine().objectCount(), objets + (level->views->effects.size() - effets));
    EXPECT_EQ(platform::tween::TweenEngine::of(engine()).activeCount(), tweens);
    EXPECT_LE(SetTimeout::PendingCount(), minuteries);
}

// A level of two rounds: the first round won asks for the level's next
// board, which is played again from the start of input.
TEST_F(WinLossRoadTest, AWonRoundAsksForTheNextBoardOfTheLevel) {
    arreter();
    ecrireNiveau(2);
    demarrer();
    startUp();
    enterLevel();
    const auto n = levelLog().size();
    level->Swap(0, 2, 1, 2);
    ASSERT_TRUE(pumpUntil([] { return ControllerM3::DontDisablePlease; }, 30)) << joined(since(n));
    ASSERT_TRUE(pumpUntil([&] { return since(n).size() >= 2 && !ControllerM3::_isWin; }, 10)) << joined(since(n));
    for (int i = 0; i < 3 * 60; ++i) frame();
    EXPECT_EQ(since(n), (std::vector<std::string>{"MATCH3 sauve gagne", "MATCH3 creer"})) << joined(since(n));
    EXPECT_FALSE(ControllerM3::HaveToLoadNewLevel);
    EXPECT_EQ(ModelPartieMatch3::niveau, 1);
    EXPECT_EQ(ModelPartieMatch3::round, 2);
    EXPECT_EQ(levelReached(), 1);
    EXPECT_FALSE(ControllerM3::CantFallAnymore);
    EXPECT_EQ(ModelPartieMatch3::Move(), 10);
    ASSERT_TRUE(BoardState::Cases());
    EXPECT_TRUE(resets.empty());
}

}  // namespace
}  // namespace localserver::testing
