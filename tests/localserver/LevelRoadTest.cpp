// A level through the real exchange against the local game server in this
// process, on the hand-driven clock: the display, the level controller's
// start, moves by the scripted player and the grouped autosave, with the
// fixtures' short save intervals (1 s grouped, 2 s forced).
#include <gtest/gtest.h>
#include <httplib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "app/ShellServices.h"
#include "app/WWWLoader.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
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
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

using platform::Json;

class LevelRoadTest : public RoadFixture {
protected:
    LevelRoadTest() : RoadFixture("device-level") {
        // The fixtures with the short save intervals switched on and a first
        // level that a few moves cannot finish (6 x 6, mostly uncoloured).
        const auto dossier = fixtures();
        std::ofstream(dossier / "level_saves.json") << R"({"short_intervals": true, "temps_max": 2, "temps_min": 1})";
        std::ifstream deux(dossier / "levels" / "level_2.json");
        Json niveau = Json::parse(deux);
        niveau["niveau"] = 1;
        niveau["coup"] = 20;
        std::ofstream(dossier / "levels" / "level_1.json") << niveau.dump();
        if (!startServer()) return;
        connectClient();
        ModelPartieMatch3::ResetToDefaults();
        ActionsServeurM3::ResetToDefaults();
        ControllerM3::ResetForTesting();
        // Every request the exchange takes, with the game time it was queued at.
        ControllerExternalData::OnActionQueued = platform::Callback::lambda([this] {
            if (ControllerExternalData::_queue.empty()) return;
            envois.push_back({SetTimeout::Current(), ControllerExternalData::_queue.back().action->num_action});
        });
    }

    ~LevelRoadTest() override {
        level.reset();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ShellServices::Reset();
        ModelPartieMatch3::ResetToDefaults();
    }

    // The level runs at its own frame rate; a bound in seconds of game time.
    void frame(double dt = HeadlessLevel::Frame) { RoadFixture::frame(dt); }
    bool pumpUntil(const std::function<bool()>& done, double maxGameSeconds = 20) {
        return RoadFixture::pumpUntil(done, HeadlessLevel::Frame, static_cast<int>(maxGameSeconds / HeadlessLevel::Frame));
    }
    void startUp() { StartUp(); }

    // The level screen's road: the display with the board, then the level
    // controller's start on a headless board, until the player may swap.
    void enterLevel() {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>()));
        ASSERT_TRUE(ModelPartieMatch3::partie_dispo);
        level = std::make_unique<HeadlessLevel>(engine(), 11);
        level->PrepareForController();
        ControllerM3::Init();
        // The move ends are timed as the controller sees them.
        ControllerM3::FinDeSquenceHook = platform::Callback::lambda([this] {
            finsDeCoup.push_back(SetTimeout::Current());
            ControllerM3::_FinDeSquence();
        });
        ControllerM3::start();
        ASSERT_TRUE(pumpUntil([] { return inputOpen(); }, 10));
    }

    static bool inputOpen() {
        return BoardState::bCanAct && ControllerM3::BeginningOver() && !ControllerM3::InPause &&
               BoardState::Actualdelaibeforenextaction <= -0.05f;
    }

    // A move as soon as input opens, n times.
    void playMoves(int n) {
        for (int k = 0; k < n; ++k) {
            ASSERT_TRUE(pumpUntil([] { return inputOpen(); }, 15)) << "move " << k;
            ASSERT_TRUE(level->PlayAnyMove()) << "move " << k;
            ASSERT_TRUE(pumpUntil([&] { return static_cast<int>(finsDeCoup.size()) > k; }, 15)) << "move " << k;
        }
    }

    std::vector<Json> lightSavesAtServer() const {
        std::vector<Json> out;
        for (const auto& r : server->requests())
            if (r.action == "SERVICE_M3_SAVE_EN_COURS" && r.payload.is_object())
                if (auto j = platform::parseJson(r.payload.value("partie_client", std::string()))) out.push_back(*j);
        return out;
    }
    std::vector<double> lightSavesSent() const {
        std::vector<double> out;
        for (const auto& e : envois)
            if (e.action == ActionsServeur::SERVICE_M3_SAVE_EN_COURS) out.push_back(e.t);
        return out;
    }
    Json savedAtServer() {
        const auto p = server->players().findByDevice("device-level");
        return p ? p->levelInProgress : Json();
    }
    void release() {
        httplib::Client c("127.0.0.1", server->port());
        ASSERT_TRUE(c.Post("/__control/release", "", "application/x-www-form-urlencoded"));
    }

    struct Envoi {
        double t;
        ActionsServeur action;
    };
    std::unique_ptr<HeadlessLevel> level;
    std::vector<Envoi> envois;
    std::vector<double> finsDeCoup;
};

// The grouped autosave's rule, from the move ends alone: the first request
// starts the clock, a request more than FORCE seconds after the last
// immediate send goes at once, any other waits GROUP seconds of quiet.
std::vector<double> predictedSends(const std::vector<double>& moveEnds, double until, int force, int group) {
    std::vector<double> sends;
    int last = -1;
    double timer = -1;
    for (double t : moveEnds) {
        if (timer >= 0 && timer <= t) sends.push_back(timer);
        timer = -1;
        const int s = static_cast<int>(std::floor(t));
        bool forced = false;
        if (last == -1)
            last = s;
        else if (s - last > force)
            forced = true;
        if (forced) {
            last = s;
            sends.push_back(t);
        } else {
            timer = t + group;
        }
    }
    if (timer >= 0 && timer <= until) sends.push_back(timer);
    return sends;
}

TEST_F(LevelRoadTest, MovesAreSavedGroupedAndForcedOnTheReplysIntervals) {
    startUp();
    enterLevel();
    EXPECT_EQ(ActionsServeurM3::FORCE_SAVE_TIME(), 2);
    EXPECT_EQ(ActionsServeurM3::GROUP_SAVE_TIME(), 1);
    playMoves(6);
    for (int i = 0; i < 3 * 60; ++i) frame();  // the last grouped save leaves and is answered
    pumpUntil([] { return ActionsServeurM3::SavesEnVol() == 0; }, 5);

    const auto sent = lightSavesSent();
    const auto predicted = predictedSends(finsDeCoup, SetTimeout::Current(), 2, 1);
    ASSERT_EQ(sent.size(), predicted.size());
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_NEAR(sent[i], predicted[i], 0.05) << "save " << i;
    // Both rules were seen: saves sent at a move's end (forced) and a quiet second after one (grouped).
    int forced = 0;
    for (double t : sent)
        for (double f : finsDeCoup)
            if (std::abs(t - f) < 1e-6) ++forced;
    EXPECT_GE(forced, 1);
    EXPECT_GE(static_cast<int>(sent.size()) - forced, 1);
    // The server's log shows each of them, and keeps the board after the last move.
    const auto atServer = lightSavesAtServer();
    ASSERT_EQ(atServer.size(), sent.size());
    const auto last = platform::parseJson(ModelPartieMatch3::ToServiceSave("en_cours", -1));
    ASSERT_TRUE(last);
    EXPECT_EQ(atServer.back()["plan"], (*last)["plan"]);
    EXPECT_EQ(savedAtServer()["plan"], (*last)["plan"]);
    EXPECT_EQ(savedAtServer()["move"], ModelPartieMatch3::Move());
    EXPECT_TRUE(resets.empty());
}

TEST_F(LevelRoadTest, LeavingSendsThePendingSaveAndReEntryResumesTheBoard) {
    startUp();
    enterLevel();
    playMoves(3);
    // Leaving at once: the home button's save, then the screen's unload sends nothing more.
    const auto avant = lightSavesSent().size();
    ShellServices::Get().SaveNow();
    ControllerM3::OnBeforeUnload();
    pumpUntil([] { return ActionsServeurM3::SavesEnVol() == 0; }, 5);
    const auto apres = lightSavesSent().size();
    EXPECT_LE(apres - avant, 1u);
    const std::string board = level->Pieces();
    const int moves = ModelPartieMatch3::Move();
    const auto saved = platform::parseJson(ModelPartieMatch3::ToServiceSave("en_cours", -1));
    ASSERT_TRUE(saved);
    EXPECT_EQ(savedAtServer()["plan"], (*saved)["plan"]);

    // Re-entry: the display gives the saved board back, cell for cell.
    level.reset();
    ControllerM3::ResetForTesting();
    ModelPartieMatch3::plan.clear();
    ModelPartieMatch3::SetMove(0);
    finsDeCoup.clear();
    enterLevel();
    EXPECT_EQ(ModelPartieMatch3::Move(), moves);
    EXPECT_EQ(level->Pieces(), board);
    EXPECT_TRUE(resets.empty());
}

TEST_F(LevelRoadTest, AHeldSaveReplyLosesNoLaterMove) {
    startUp();
    enterLevel();
    // The first light save's reply is held while the next moves are saved.
    FaultRule hold;
    hold.target = "SERVICE_M3_SAVE_EN_COURS";
    hold.kind = FaultKind::Hang;
    hold.remaining = 1;
    server->faults().add(hold);
    playMoves(1);
    ASSERT_TRUE(pumpUntil([] { return ActionsServeurM3::SavesEnVol() == 1; }, 5));
    playMoves(2);
    // The newer board waits for its turn instead of being dropped by the held reply.
    EXPECT_TRUE(ActionsServeurM3::SavePrete() || ActionsServeurM3::SavesEnVol() > 1);
    release();
    for (int i = 0; i < 4 * 60; ++i) frame();
    pumpUntil([] { return ActionsServeurM3::SavesEnVol() == 0 && !ActionsServeurM3::SavePrete(); }, 5);
    const auto last = platform::parseJson(ModelPartieMatch3::ToServiceSave("en_cours", -1));
    ASSERT_TRUE(last);
    EXPECT_EQ(savedAtServer()["plan"], (*last)["plan"]);
    EXPECT_EQ(savedAtServer()["move"], ModelPartieMatch3::Move());
    EXPECT_TRUE(resets.empty());
}

TEST_F(LevelRoadTest, ARefusedLightSaveGoesAgainAsAFullSaveWithItsOwnRecord) {
    startUp();
    enterLevel();
    FaultRule refuse;
    refuse.target = "SERVICE_M3_SAVE_EN_COURS";
    refuse.kind = FaultKind::SaveRefused;
    refuse.remaining = 1;
    server->faults().add(refuse);
    playMoves(1);
    // A refresh asked meanwhile waits for the save, fall-back included, and still runs.
    bool refreshed = false;
    ActionsServeurM3::MajM3(platform::Callback::lambda([&] { refreshed = true; }));
    // Three round trips (the refused save, its fall-back, the refresh): the
    // whole default budget, so a loaded machine's slower replies still fit.
    ASSERT_TRUE(pumpUntil([&] { return refreshed; }));
    EXPECT_EQ(ActionsServeurM3::SavesEnVol(), 0u);
    std::vector<RequestRecord> saves;
    for (const auto& r : server->requests())
        if (r.action == "SERVICE_M3_SAVE_EN_COURS" || (r.action == "MATCH3" && r.payload.value("cas", "") == "sauve"))
            saves.push_back(r);
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[1].action, "MATCH3");
    EXPECT_EQ(saves[1].payload["partie_client"], saves[0].payload["partie_client"]);
    const auto last = platform::parseJson(ModelPartieMatch3::ToServiceSave("en_cours", -1));
    EXPECT_EQ(savedAtServer()["plan"], (*last)["plan"]);
    EXPECT_TRUE(log().contains("sauve light fail, tentative sauve normal"));
    EXPECT_TRUE(resets.empty());
}

TEST_F(LevelRoadTest, ARefreshWaitsForTheSaveAboutToLeaveAndTwoKeepBothContinuationsInOrder) {
    startUp();
    enterLevel();
    playMoves(1);
    ASSERT_TRUE(ActionsServeurM3::SavePrete());  // grouped: waiting its quiet second
    std::vector<int> done;
    ActionsServeurM3::MajM3(platform::Callback::lambda([&] { done.push_back(1); }));
    ActionsServeurM3::MajM3(platform::Callback::lambda([&] { done.push_back(2); }));
    EXPECT_TRUE(ActionsServeurM3::MajWaiting());
    ASSERT_TRUE(pumpUntil([&] { return done.size() == 2; }, 5));
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    // The save left first, then both displays.
    std::vector<std::string> road;
    for (const auto& r : server->requests())
        if (r.action == "SERVICE_M3_SAVE_EN_COURS" || r.action == "MATCH3")
            road.push_back(r.action == "MATCH3" ? r.payload.value("cas", "") : "sauve_en_cours");
    ASSERT_GE(road.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(road.end() - 3, road.end()),
              (std::vector<std::string>{"sauve_en_cours", "affiche", "affiche"}));
}

TEST_F(LevelRoadTest, ARefreshDoesNotWaitForASaveThatCannotLeave) {
    startUp();
    enterLevel();
    playMoves(1);
    ASSERT_TRUE(ActionsServeurM3::SavePrete());
    // No move left (the out-of-moves prompt would be up): the level may not be saved.
    ModelPartieMatch3::SetMove(0);
    ControllerM3::PauseOutOfMove = true;  // the out-of-moves flow is under way
    bool done = false;
    ActionsServeurM3::MajM3(platform::Callback::lambda([&] { done = true; }));
    EXPECT_FALSE(ActionsServeurM3::MajWaiting());
    ASSERT_TRUE(pumpUntil([&] { return done; }, 5));
    EXPECT_TRUE(lightSavesAtServer().empty());
}

TEST_F(LevelRoadTest, TheObjectiveGainReportsTheServersAnswer) {
    startUp();
    enterLevel();
    int answer = -1;
    ActionsServeurM3::GainObjectifM3(platform::Delegate<bool>::lambda([&](bool ok) { answer = ok ? 1 : 0; }));
    ASSERT_TRUE(pumpUntil([&] { return answer >= 0; }, 5));
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(resets.empty());
}

TEST_F(LevelRoadTest, ANewBoardIsAskedForAndItsContinuationRunsOnTheReply) {
    startUp();
    enterLevel();
    playMoves(1);
    // As after a validated win: the pending save of the old board goes.
    ActionsServeurM3::CancelAutoSaveM3();
    bool done = false;
    ActionsServeurM3::CreerM3(platform::Callback::lambda([&] { done = true; }));
    ASSERT_TRUE(pumpUntil([&] { return done; }, 5));
    // The new board is the level's own plan again, with its full moves.
    EXPECT_TRUE(ModelPartieMatch3::partie_dispo);
    EXPECT_EQ(ModelPartieMatch3::Move(), 20);
    for (int i = 0; i < 2 * 60; ++i) frame();
    EXPECT_TRUE(lightSavesAtServer().empty());
    EXPECT_TRUE(savedAtServer().is_null());
    EXPECT_TRUE(resets.empty());
}

TEST_F(LevelRoadTest, TheEndOfALevelAndAPurchaseReachTheirContinuations) {
    startUp();
    enterLevel();
    playMoves(1);
    ActionsServeurM3::CancelAutoSaveM3();
    // A loss: the next level to show is the one the reply names.
    int apresPerte = -1;
    ActionsServeurM3::SauvePerduM3(platform::Delegate<int>::lambda([&](int n) { apresPerte = n; }));
    ASSERT_TRUE(pumpUntil([&] { return apresPerte >= 0; }, 5));
    EXPECT_EQ(apresPerte, 1);
    // Moves bought after it: allowed, and the level is in progress again.
    int achat = -1;
    ActionsServeurM3::AchatCoupsM3(platform::Delegate<bool>::lambda([&](bool ok) { achat = ok ? 1 : 0; }));
    ASSERT_TRUE(pumpUntil([&] { return achat >= 0; }, 5));
    EXPECT_EQ(achat, 1);
    EXPECT_EQ(ModelPartieMatch3::partie_etat, "en_cours");
    // A win: the reply moves the player on.
    int suivant = -1;
    ActionsServeurM3::SaveWinM3(platform::Delegate<int, int>::lambda([&](int n, int) { suivant = n; }));
    ASSERT_TRUE(pumpUntil([&] { return suivant >= 0; }, 5));
    EXPECT_EQ(suivant, 2);
    EXPECT_TRUE(resets.empty());
}

}  // namespace
}  // namespace localserver::testing
