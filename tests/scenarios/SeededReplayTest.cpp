// Two runs of the levels-in-a-row scenario through the game binary, each
// against a fresh server binary on a freshly installed copy of the same device,
// the game and the server both seeded alike: the server receives the same
// exchange requests in the same order with the same bodies, boards and scores
// included, once the request-id fields are set aside, and the same downloads
// and error reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "support/road/GameProcess.h"
#include "support/road/GameRoadFixture.h"

namespace {

using localserver::testing::GameProcess;
using localserver::testing::GameRoadFixture;

// Fields that differ between two replays by nature: the request ids, and the
// cipher text keyed by them (its deciphered payload is compared instead).
const std::set<std::string>& Differents() {
    static const std::set<std::string> noms = {"xml_id", "cr_datas"};
    return noms;
}

void SansDifferents(platform::Json& j) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end();) {
            if (Differents().count(it.key())) {
                it = j.erase(it);
                continue;
            }
            SansDifferents(*it);
            ++it;
        }
    } else if (j.is_array()) {
        for (auto& v : j) SansDifferents(v);
    } else if (j.is_string()) {
        // A record sent as JSON text (the level's saves) is compared as its values.
        const std::string& t = j.get_ref<const std::string&>();
        if (!t.empty() && (t.front() == '{' || t.front() == '[')) {
            if (auto inner = platform::parseJson(t)) {
                SansDifferents(*inner);
                j = platform::toCompactJson(*inner);
            }
        }
    }
}

class SeededReplayTest : public GameRoadFixture {
protected:
    SeededReplayTest() : GameRoadFixture("zf-seeded-replay") {}

    // One run on a fresh server and device; the requests it received, one line each.
    std::vector<std::string> uneRun() {
        freshScratch();
        // Noon on the server's clock, whichever day the test runs.
        if (!startChild({"--seed", "7", "--start-time", "1800014400"})) {
            ADD_FAILURE() << "the server did not start";
            return {};
        }
        std::filesystem::create_directories(root() / "run");
        // The same phone both times: its id is the device's, not a draw of the run.
        std::filesystem::create_directories(root() / "device");
        std::ofstream(root() / "device" / "device-id") << "5eed5eed5eed5eed5eed5eed5eed5eed";
        GameProcess game;
        game.binary = ZF_GAME_BIN;
        game.args = {"--scene", "game", "--no-sound", "--seed", "11", "--scenario",
                     std::string(ZF_SCENARIOS_DIR) + "/niveaux_enchaines.json"};
        game.env = {{"ZF_URL_BASE", baseUrl()}, {"ZF_DATA_DIR", (root() / "device").string()}};
        game.workDir = root() / "run";
        game.log = root() / "game.log";
        const auto r = game.Run(400);
        std::ifstream in(game.log);
        std::stringstream log;
        log << in.rdbuf();
        EXPECT_EQ(r.exitCode, 0) << log.str().substr(log.str().size() > 4000 ? log.str().size() - 4000 : 0);
        // The exchange's requests leave one at a time, in order; downloads and
        // error reports go alongside them, so only their set is the run's.
        std::vector<std::string> lignes, aCote;
        for (auto req : requests()) {
            const bool echange = (req["fields"].is_object() && req["fields"].contains("lid")) ||
                                 (req["payload"].is_object() && req["payload"].contains("lid"));
            SansDifferents(req);
            (echange ? lignes : aCote).push_back(platform::toCompactJson(req));
        }
        std::sort(aCote.begin(), aCote.end());
        lignes.insert(lignes.end(), aCote.begin(), aCote.end());
        stopServer();
        return lignes;
    }
};

TEST_F(SeededReplayTest, TwoSeededRunsSendTheSameRequests) {
    const auto premiere = uneRun();
    ASSERT_FALSE(HasFailure());
    const auto seconde = uneRun();
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(premiere.size(), 20u);
    EXPECT_EQ(premiere.size(), seconde.size());
    int ecarts = 0;
    for (std::size_t i = 0; i < premiere.size() && i < seconde.size() && ecarts < 5; ++i)
        if (premiere[i] != seconde[i]) {
            ++ecarts;
            ADD_FAILURE() << "request " << i << ":\n" << premiere[i] << "\n" << seconde[i];
        }
}

}  // namespace
