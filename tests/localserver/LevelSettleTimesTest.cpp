// The local server's levels as a player meets them: each move of a long game
// on every level, with the refills its colour count draws, settles within
// seconds of game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "match3/runtime/LevelFixture.h"
#include "platform/Json.h"

namespace {

std::vector<std::string> Rows(const platform::Json& plan) {
    std::vector<std::string> rows;
    for (const auto& r : plan) {
        std::string line;
        for (const auto& c : r) line += (line.empty() ? "" : " ") + c.get<std::string>();
        rows.push_back(line);
    }
    return rows;
}

class LevelSettleTimesTest : public m3level::LevelFixture {};

TEST_F(LevelSettleTimesTest, EveryMoveOnTheServersLevelsSettlesInSeconds) {
    constexpr int kCoups = 60;
    constexpr double kSecondesMax = 20;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        std::ifstream in(std::string(ZF_LOCALSERVER_FIXTURES) + "/levels/level_" + std::to_string(n) + ".json");
        const platform::Json j = platform::Json::parse(in);
        ASSERT_TRUE(level->Load(Rows(j["plan"]), 1000, j["quant_couleur"].get<int>(), j.value("pourcif_champi", 0)));
        double pire = 0;
        int joues = 0;
        for (; joues < kCoups && level->PlayAnyMove(); ++joues) {
            const int frames = level->RunUntilSettled(200);
            ASSERT_GT(frames, 0) << "move " << joues << " never settled";
            pire = std::max(pire, frames * HeadlessLevel::Frame);
        }
        EXPECT_GE(joues, 20) << "the board keeps offering moves";
        EXPECT_LT(pire, kSecondesMax) << joues << " moves";
    }
}

}  // namespace
