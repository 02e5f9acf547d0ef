/*
 * Sends boards of three-digit cell codes through the model and compares what the save record gives
 * back. A reply is loaded with FromObject, pieces may be marked dead and validated, and
 * ToServiceSave produces the text whose plan is read again. The model's plan is static, so each
 * load replaces the board before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match3/model/EtatPartie.h"
#include "ModelM3Fixture.h"

using M = ModelPartieMatch3;
using platform::Json;

namespace {
// Adds each number to '0', so a code is right for single digits only: code(5, 3, 1) is "531".
std::string code(int caseType, int colour, int type) {
    return {static_cast<char>('0' + caseType), static_cast<char>('0' + colour), static_cast<char>('0' + type)};
}
}  // namespace

class CellCodeRoundTrip : public m3test::ModelM3Fixture {
protected:
    // Loads a board of 5 lines (piece types 0..4) by 7 columns (colours 0..6)
    // of one cell type and returns the plan of the save record.
    Json roundTrip(int caseType, const std::vector<std::pair<int, int>>& dead = {}) {
        Json plan = Json::array();
        for (int type = 0; type <= 4; ++type) {
            Json row = Json::array();
            for (int colour = 0; colour <= 6; ++colour) row.push_back(code(caseType, colour, type));
            plan.push_back(row);
        }
        Json reply = {{"cas", "creer"},
                      {"cadenas", Json::array({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"})},
                      {"partie", {{"etat", "en_cours"}, {"ligne", 5}, {"colonne", 7}, {"coup", 3}, {"plan", plan}}}};
        EXPECT_EQ(M::FromObject(reply), 0);
        // The model's plan is flat with 7 columns, so cell [1, 4] is index 11.
        for (auto [i, j] : dead) M::plan[static_cast<std::size_t>(i * 7 + j)]->isDead = true;
        if (!dead.empty()) {
            EXPECT_TRUE(M::ValideAction(M::plan));
        }
        auto save = platform::parseJson(M::ToServiceSave(EtatPartie::EnCours, -1));
        EXPECT_TRUE(save);
        return save ? (*save)["plan"] : Json();
    }
};

TEST_F(CellCodeRoundTrip, EveryCodeComesBackAsItWasSentAndBlocksNormalised) {
    for (int caseType = 0; caseType <= 6; ++caseType) {
        SCOPED_TRACE(caseType);
        Json saved = roundTrip(caseType);
        ASSERT_EQ(saved.size(), 5u);
        for (int type = 0; type <= 4; ++type) {
            ASSERT_EQ(saved[static_cast<std::size_t>(type)].size(), 7u);
            for (int colour = 0; colour <= 6; ++colour) {
                const std::string sent = code(caseType, colour, type);
                // A block carries no piece, so "634" comes back as "600". Other cell types must
                // return unchanged, including pairs such as colour 0 with type 3.
                const std::string expected = caseType == 6 ? "600" : sent;
                EXPECT_EQ(saved[static_cast<std::size_t>(type)][static_cast<std::size_t>(colour)], expected) << sent;
                const ModelItemM3& r = *M::plan[static_cast<std::size_t>(type * 7 + colour)];
                EXPECT_EQ(r.JellyType(), caseType == 2 ? 0 : caseType == 5 ? 1 : -1) << sent;
            }
        }
    }
}

TEST_F(CellCodeRoundTrip, DeadPiecesAreSavedAsTheirCellTypeAndZeros) {
    Json saved = roundTrip(5, {{1, 4}, {4, 6}, {0, 0}});
    EXPECT_EQ(saved[1][4], "500");
    EXPECT_EQ(saved[4][6], "500");
    EXPECT_EQ(saved[0][0], "500");
    // The neighbour of a dead piece keeps its full code, which shows that the zeros replace single
    // cells and that the cell type, here 5, survives the piece.
    EXPECT_EQ(saved[1][3], "531");
    saved = roundTrip(1, {{2, 4}});
    EXPECT_EQ(saved[2][4], "100");
}

TEST_F(CellCodeRoundTrip, CodesWithTrailingCharactersKeepTheirFirstThree) {
    // Extra characters are dropped and not refused: "5230" loads as "523" and "121x" as "121".
    // Blocks are normalised as well, so "612" reads "600".
    ASSERT_EQ(M::FromObject(Json::parse(R"({"cas":"creer","partie":{"etat":"en_cours","ligne":2,"colonne":2,
        "plan":[["5230","121x"],["612","100"]]}})")),
              0);
    EXPECT_EQ(planRows(), (std::vector<std::string>{"523 121", "600 100"}));
    EXPECT_EQ(M::plan[0]->JellyType(), 1);
}
