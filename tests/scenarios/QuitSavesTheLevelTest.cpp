// The game binary quit by SIGTERM a second after a move on the level: the
// move's save reaches the server before the process ends, well within the
// bound, and the next start resumes the level from it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Json.h"
#include "support/road/GameProcess.h"
#include "support/road/GameRoadFixture.h"

namespace {

using localserver::testing::GameProcess;
using localserver::testing::GameRoadFixture;

// Into the level as a new player does, one move, then a long wait the signal cuts.
constexpr const char* kUnCoup = R"([
 {"do":"seed","value":3},
 {"do":"advance","seconds":12,"dt":0.05},
 {"do":"tap","path":"GameController/goCanvasPopupsPortrait/PopUpDialogue/BoutonClose"},
 {"do":"advance","seconds":2.5},
 {"do":"tap","path":"GameController/goCanvasPopupsPortrait/PopUp_PromoOffer/BoutonRefus"},
 {"do":"advance","seconds":2},
 {"do":"tap","path":"zanfora_view/ui_paysage/Groupe/boutons_new/boutonPlay"},
 {"do":"advance","seconds":1},
 {"do":"tap","path":"GameController/goCanvasPopupsPortrait/PopUpDialogue/Boutons/Bouton1"},
 {"do":"advance","seconds":8,"dt":0.05},
 {"do":"play_move","dt":0.02},
 {"do":"advance","seconds":300}
])";

std::string Lire(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class QuitSavesTheLevelTest : public GameRoadFixture {
protected:
    QuitSavesTheLevelTest() : GameRoadFixture("zf-quit-save") {}

    // The moves left in each light save the server received, in order.
    std::vector<int> movesSaved() {
        std::vector<int> out;
        for (const auto& r : requests("SERVICE_M3_SAVE_EN_COURS")) {
            const auto& f = r.contains("payload") && r["payload"].is_object() ? r["payload"] : r["fields"];
            const auto rec = platform::parseJson(f.value("partie_client", std::string()));
            if (rec && rec->contains("move") && (*rec)["move"].is_number_integer()) out.push_back((*rec)["move"].get<int>());
        }
        return out;
    }

    // One run of the script on the device, stopped by SIGTERM a second after its move.
    void playThenQuit(int run, double& secondsToEnd) {
        const auto script = root() / "un_coup.json";
        std::ofstream(script) << kUnCoup;
        GameProcess game;
        game.binary = ZF_GAME_BIN;
        game.args = {"--scene", "game", "--no-sound", "--scenario", script.string()};
        game.env = {{"ZF_URL_BASE", baseUrl()}, {"ZF_DATA_DIR", (root() / "device").string()}};
        game.workDir = root() / "run";
        std::filesystem::create_directories(game.workDir);
        game.log = root() / ("game-" + std::to_string(run) + ".log");
        ASSERT_TRUE(game.Start());
        // The step after the move begins once the board took it.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        bool joue = false;
        while (!joue && std::chrono::steady_clock::now() < limite) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            joue = Lire(game.log).find("scenario: step 11 advance") != std::string::npos;
        }
        if (!joue) {
            game.Signal(SIGKILL);
            game.Wait(10);
            FAIL() << "the move was never played; the game's log:\n" << Lire(game.log);
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ASSERT_TRUE(game.Signal(SIGTERM));
        const auto avant = std::chrono::steady_clock::now();
        const auto r = game.Wait(30);
        secondsToEnd = std::chrono::duration<double>(std::chrono::steady_clock::now() - avant).count();
        EXPECT_FALSE(r.timedOut) << "still running 30 s after SIGTERM";
        // The script did not reach its end: said so, with the exit code of a problem.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(Lire(game.log).find("stopped before its end"), std::string::npos);
    }
};

TEST_F(QuitSavesTheLevelTest, SigtermAfterAMoveSendsItsSaveAndTheNextStartResumesFromIt) {
    unwinnableLevel(1, 10);  // no move ends the level
    ASSERT_TRUE(startChild());
    double fin = 0;
    ASSERT_NO_FATAL_FAILURE(playThenQuit(0, fin));
    // The grouped save waits 20 s after a move: only the quit sent it.
    const auto premiers = movesSaved();
    ASSERT_EQ(premiers.size(), 1u) << Lire(root() / "game-0.log");
    EXPECT_EQ(premiers[0], 9);
    EXPECT_LT(fin, 5) << "the quit waits a short bound";

    // The next start enters the level where that save left it: one more move leaves 8.
    ASSERT_NO_FATAL_FAILURE(playThenQuit(1, fin));
    const auto tous = movesSaved();
    ASSERT_EQ(tous.size(), 2u) << Lire(root() / "game-1.log");
    EXPECT_EQ(tous[1], 8);
}

}  // namespace
