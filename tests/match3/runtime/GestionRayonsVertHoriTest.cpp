#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "BoardFixture.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/rules/JellyGestion.h"
#include "platform/GameObject.h"

namespace {

struct RecordingRays : RayEffects {
    void SpawnRay(const RayObject& r) override { rays.push_back(r); }
    std::vector<RayObject> rays;
};

class LineRays : public match3_testing::BoardFixture {
protected:
    LineRays() {
        effects = std::make_shared<RecordingRays>();
        GestionRayonsVertHori::Effects = effects;
    }
    ~LineRays() override {
        GestionRayonsVertHori::Effects.reset();
        JellyGestion::Reset();
    }
    // Rows of one character per cell, each a cell holding a piece of colour 3
    // unless told: '.' no jelly, 'P' pink, 'G' green, 'I' ice, 'R' prison, '#'
    // a block; 'H' / 'V' a blue line clearer, 'h' a mushroom one; 'N' a blue
    // Normal piece on no jelly; 'g' a vertical blue line clearer on green.
    void Board(const std::vector<std::string>& rows) {
        std::vector<std::string> codes;
        for (const auto& row : rows) {
            std::string line;
            for (char c : row) {
                if (!line.empty()) line += ' ';
                switch (c) {
                    case 'P': line += "231"; break;
                    case 'G': line += "531"; break;
                    case 'I': line += "331"; break;
                    case 'R': line += "431"; break;
                    case '#': line += "600"; break;
                    case 'H': line += "122"; break;
                    case 'V': line += "123"; break;
                    case 'h': line += "112"; break;
                    case 'g': line += "523"; break;
                    case 'N': line += "121"; break;
                    default: line += "131"; break;
                }
            }
            codes.push_back(line);
        }
        Build(codes);
        platform::GameObject::Create("Jellies")->addComponent<JellyGestion>()->InitializeM3();
    }
    // Forced delays in hundredths, '..' where no forced mark is set.
    static std::string Delays() {
        std::ostringstream out;
        BoardGrid& b = *BoardState::Cases();
        for (int i = 0; i < b.lignes(); ++i) {
            if (i) out << '\n';
            for (int j = 0; j < b.colonnes(); ++j) {
                const CaseMatch3& c = b.at(i, j);
                if (j) out << ' ';
                if (!c.breadyforexplosionForced()) {
                    out << "..";
                    continue;
                }
                const int v = static_cast<int>(std::lround(c.ValeurBeforeExplosionForcee() * 100));
                out << (v < 10 ? "0" : "") << v;
            }
        }
        return out.str();
    }
    // Pending jelly: P pink, G green, E empty, '.' nothing.
    static std::string Pending() {
        std::string out;
        BoardGrid& b = *BoardState::Cases();
        for (int i = 0; i < b.lignes(); ++i) {
            if (i) out += '\n';
            for (int j = 0; j < b.colonnes(); ++j) {
                const int v = JellyGestion::Pending(i, j);
                out += v == 0 ? 'P' : v == 1 ? 'G' : v == -1 ? 'E' : '.';
            }
        }
        return out;
    }
    std::shared_ptr<RecordingRays> effects;
};

TEST_F(LineRays, AHorizontalRayMarksItsLineOutwards) {
    std::vector<std::string> rows(9, std::string(9, '.'));
    rows[3][0] = 'H';
    Board(rows);
    GestionRayonsVertHori::DestructionPieceSuper(3, 0);
    std::vector<std::string> lines(9, ".. .. .. .. .. .. .. .. ..");
    lines[3] = ".. 17 27 37 47 57 67 77 87";  // the source is destroyed, its marks with it
    std::string expected;
    for (std::size_t k = 0; k < lines.size(); ++k) expected += (k ? "\n" : "") + lines[k];
    EXPECT_EQ(Delays(), expected);
    ASSERT_EQ(effects->rays.size(), 1u);  // to the right only: nothing left of column 0
    EXPECT_EQ(effects->rays[0].sens, 0);
    EXPECT_EQ(effects->rays[0].sprite, 1);  // a blue piece
    EXPECT_TRUE(BoardState::HavetotestChute);
    EXPECT_EQ(cell(3, 0).color(), 0);  // the source is gone
    EXPECT_FLOAT_EQ(cell(3, 0).ValeurBeforeExplosionForcee(), 0.07f);
}

TEST_F(LineRays, AVerticalRayStopsAtABlockAndCrossesIceWithoutTouchingItsJelly) {
    Board({"...", "...", ".V.", ".I.", ".#.", "..."});
    GestionRayonsVertHori::DestructionPieceSuper(2, 1);
    EXPECT_EQ(Delays(), match3_testing::rows({".. 27 ..", ".. 17 ..", ".. .. ..", ".. 17 ..", ".. .. ..", ".. .. .."}));
    EXPECT_EQ(effects->rays.size(), 2u);  // down and up
    EXPECT_EQ(cell(3, 1).JellyType(), -1);
    EXPECT_EQ(JellyGestion::Pending(3, 1), JellyGestion::NothingPending);
}

TEST_F(LineRays, AMushroomRayMakesMushroomsOfNormalPiecesOnly) {
    Board({"NhNHN", "....."});
    GestionRayonsVertHori::DestructionPieceSuper(0, 1);
    EXPECT_TRUE(cell(0, 0).IsAChampiReadyToexplode());
    EXPECT_TRUE(cell(0, 2).IsAChampiReadyToexplode());
    EXPECT_FALSE(cell(0, 3).IsAChampiReadyToexplode());  // a line clearer
    EXPECT_FALSE(cell(1, 1).IsAChampiReadyToexplode());
    EXPECT_EQ(effects->rays[0].sprite, 0);  // mushroom ray sprite
}

TEST_F(LineRays, BandsOfThreeFiveOrSevenOnly) {
    Board({"....", "....", "....", "...."});
    GestionRayonsVertHori::GestionDesRayonsReglables(1, 1, 4);
    EXPECT_EQ(Delays(), match3_testing::rows({".. .. .. ..", ".. .. .. ..", ".. .. .. ..", ".. .. .. .."}));
    EXPECT_TRUE(effects->rays.empty());

    Board({"G...", "....", "....", "...."});
    GestionRayonsVertHori::GestionDesRayonsReglables(0, 0, 3);
    // Columns 0 and 1 and lines 0 and 1 (column -1 and line -1 skipped); green only cleared.
    EXPECT_EQ(Pending(), match3_testing::rows({"EPPP", "PPPP", "PP..", "PP.."}));
    EXPECT_EQ(effects->rays.size(), 8u);
}

TEST_F(LineRays, ThePinkSurveyPaintsItsWholeHalfRayPastBlocks) {
    Board({"P..#..", "......"});
    GestionRayonsVertHori::DestructionPieceSuperForcee(0, 0, false, -1, -1);
    // Every cell without jelly on the pink half-ray, the block's too: the marks stop at it.
    EXPECT_EQ(Pending(), match3_testing::rows({".PPPPP", "......"}));
    EXPECT_EQ(Delays(), match3_testing::rows({".. 17 27 .. .. ..", ".. .. .. .. .. .."}));
}

TEST_F(LineRays, CarriedPinkIsSpentOnGreenUntilAnotherJellyHandsAColour) {
    // From a blocked survey (green on the right half-ray) the ray carries the source's pink.
    Board({"...P.G..G.", ".........."});
    GestionRayonsVertHori::DestructionPieceSuperForcee(0, 3, false, -1, -1);
    // Left half-ray: the survey paints it (pink, no green). Right: the ray paints
    // [0, 4], spends its pink on [0, 5], then picks up green at [0, 8] and paints [0, 9].
    EXPECT_EQ(JellyGestion::Pending(0, 4), 0);
    EXPECT_EQ(JellyGestion::Pending(0, 5), -1);
    EXPECT_EQ(JellyGestion::Pending(0, 6), JellyGestion::NothingPending);
    EXPECT_EQ(JellyGestion::Pending(0, 9), 1);
    EXPECT_EQ(JellyGestion::Pending(0, 0), 0);
}

TEST_F(LineRays, DownwardRaysCarryGreenWhereUpwardOnesTurnThePieceBehindAPinkOne) {
    Board({"..", "..", "g.", "..", "P."});
    GestionRayonsVertHori::DestructionPieceSuperForcee(2, 0, false, -1, -1);
    EXPECT_EQ(JellyGestion::Pending(3, 0), 1);  // pending green, kept
    EXPECT_EQ(cell(3, 0).JellyType(), -1);

    Board({"P.", "..", "g.", "..", ".."});
    GestionRayonsVertHori::DestructionPieceSuperForcee(2, 0, false, -1, -1);
    EXPECT_EQ(cell(1, 0).JellyType(), 0);  // pink at once, behind the pink cell
}

TEST_F(LineRays, ACascadeRayIgnoresTheCurrentSelection) {
    Board({"P.....", "......", "H....."});
    // The player has just selected the pink piece at [0, 0]; the line clearer at
    // [2, 0] fires in a cascade, not from a swap.
    ClickOnACase::ChosenOne = {true, 0, 0, BoardState::Cases()->generation()};
    ClickOnACase::SetSwap(1, 3, 1, 4);
    GestionRayonsVertHori::DestructionPieceSuper(2, 0);
    EXPECT_EQ(cell(0, 0).JellyType(), 0);       // untouched
    EXPECT_EQ(cell(2, 1).JellyType(), -1);      // nothing carried from the selection
    EXPECT_EQ(JellyGestion::Pending(2, 1), JellyGestion::NothingPending);
}

}  // namespace
