#include <gtest/gtest.h>

#include <map>

#include "BoardFixture.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/rules/RecordingJellyTileView.h"
#include "match3/view/JaugeJellies.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace {

using Corner = JellyTileView::Corner;

class JellyGestionTest : public match3_testing::BoardFixture {
protected:
    JellyGestionTest() { JellyGestion::Reset(); }
    ~JellyGestionTest() override { JellyGestion::Reset(); }

    // Rows of one character per cell: 'P' pink, 'G' green, '.' no jelly (all
    // holding a blue piece), '#' a block, '0' a cell that takes no jelly.
    void Layer(const std::vector<std::string>& jelly) {
        std::vector<std::string> codes;
        for (const auto& row : jelly) {
            std::string line;
            for (char c : row) {
                if (!line.empty()) line += ' ';
                line += c == 'P' ? "221" : c == 'G' ? "521" : c == '#' ? "600" : c == '0' ? "021" : "121";
            }
            codes.push_back(line);
        }
        Build(codes);
        auto* o = platform::GameObject::Create("Jellies");
        layer = o->addComponent<JellyGestion>();
        layer->EmptyJelly = [this](int, int, float x, float y) {
            auto t = std::make_shared<RecordingJellyTileView>();
            t->x = x;
            t->y = y;
            tiles.push_back(t);
            return t;
        };
        layer->InitializeM3();
    }
    RecordingJellyTileView& tile(int i, int j) {
        return static_cast<RecordingJellyTileView&>(*JellyGestion::MyArrayofJellies().at(i, j));
    }
    JellyGestion* layer = nullptr;
    std::vector<std::shared_ptr<RecordingJellyTileView>> tiles;
};

// The shapes by matching sides, written out from the tile table.
const std::map<int, int> kExpected = {
    {0, 0},
    {JellyGestion::Bottom, 1},
    {JellyGestion::Right, 7},
    {JellyGestion::Left, 8},
    {JellyGestion::Top, 11},
    {JellyGestion::Left | JellyGestion::Right, 18},
    {JellyGestion::Top | JellyGestion::Bottom, 19},
    {JellyGestion::Bottom | JellyGestion::Right, 2},
    {JellyGestion::Bottom | JellyGestion::Left, 9},
    {JellyGestion::Top | JellyGestion::Right, 13},
    {JellyGestion::Top | JellyGestion::Left, 14},
    {JellyGestion::Left | JellyGestion::Bottom | JellyGestion::Right, 10},
    {JellyGestion::Top | JellyGestion::Bottom | JellyGestion::Right, 12},
    {JellyGestion::Top | JellyGestion::Left | JellyGestion::Bottom, 15},
    {JellyGestion::Top | JellyGestion::Left | JellyGestion::Right, 17},
    {15, 16},
};

// Every cell position of a 3 x 3 board, every colouring of its sides: the tile
// shows the shape of exactly the sides that hold the same jelly.
TEST_F(JellyGestionTest, TileShapesMatchTheTableForEveryPositionAndNeighbourhood) {
    for (int ci = 0; ci < 3; ++ci)
        for (int cj = 0; cj < 3; ++cj)
            for (int mask = 0; mask < 16; ++mask)
                for (char own : {'P', 'G'}) {
                    const char other = own == 'P' ? 'G' : 'P';
                    std::vector<std::string> rows(3, std::string(3, '.'));
                    rows[ci][cj] = own;
                    struct Side {
                        int bit, di, dj;
                    };
                    int expectedSides = 0;
                    for (Side s : {Side{JellyGestion::Top, -1, 0}, Side{JellyGestion::Bottom, 1, 0},
                                   Side{JellyGestion::Left, 0, -1}, Side{JellyGestion::Right, 0, 1}}) {
                        const int i = ci + s.di, j = cj + s.dj;
                        if (i < 0 || i > 2 || j < 0 || j > 2) continue;
                        const bool same = mask & s.bit;
                        rows[i][j] = same ? own : other;
                        if (same) expectedSides |= s.bit;
                    }
                    Layer(rows);
                    const auto& t = tile(ci, cj);
                    ASSERT_EQ(t.kind, kExpected.at(expectedSides))
                        << rows[0] << "/" << rows[1] << "/" << rows[2] << " at " << ci << "," << cj;
                    EXPECT_EQ(t.pinkSet, own == 'P');
                    EXPECT_EQ(t.alpha, 255);
                }
}

TEST_F(JellyGestionTest, CellsWithoutJellyGetATransparentTileButStillShowInnerCorners) {
    Layer({".PP", "PPP", "PPP"});
    EXPECT_EQ(tile(1, 1).kind, 16);  // all four sides
    EXPECT_EQ(tile(0, 0).alpha, 0);
    EXPECT_EQ(tile(0, 0).corner(Corner::BD), 'P');  // the region turns around [0, 0]
    EXPECT_EQ(tile(0, 0).corner(Corner::HD), '.');  // off the board: hidden since the build
    EXPECT_EQ(tile(1, 1).corner(Corner::HG), '.');  // its own cell is pink: nothing to fill

    // When the cell turns pink the piece goes at the next corner pass.
    BoardState::Cases()->at(0, 0).JellyType(JellyGestion::Pink);
    const int spriteSets = tile(0, 0).spriteSets;
    JellyGestion::UpdateMoiToutCaTuSerasBrave(false);
    EXPECT_EQ(tile(0, 0).corner(Corner::BD), '.');
    EXPECT_EQ(tile(0, 0).spriteSets, spriteSets + 1);

    Layer({"GG.", "GP.", "..."});
    EXPECT_EQ(tile(1, 1).corner(Corner::HG), 'G');  // green corner on a pink tile
    EXPECT_EQ(tile(1, 1).kind, 0);
}

TEST_F(JellyGestionTest, BuildRecordsStockValuesPlacesTilesAndCountsCells) {
    Layer({"P.#", "GP0"});
    EXPECT_EQ(JellyGestion::MyArrayOfJelliesStockValues().at(0, 0), 0);
    EXPECT_EQ(JellyGestion::MyArrayOfJelliesStockValues().at(0, 1), -1);
    EXPECT_EQ(JellyGestion::MyArrayOfJelliesStockValues().at(0, 2), 0);  // block
    EXPECT_EQ(JellyGestion::MyArrayOfJelliesStockValues().at(1, 0), 1);
    for (int v : JellyGestion::MyJelliestype()) EXPECT_EQ(v, JellyGestion::NothingPending);
    EXPECT_FLOAT_EQ(tile(1, 2).x, 250 + 17 + 200);
    EXPECT_FLOAT_EQ(tile(1, 2).y, -10 - 100 - 25);
    EXPECT_TRUE(JellyGestion::IsInitialized);
    // Six cells less the block and the cell that never takes jelly.
    EXPECT_EQ(JellyGestion::RecupereMesNombresDeCases(), 4);
    EXPECT_FLOAT_EQ(JaugeJellies::TotalCases, 4);
    EXPECT_EQ(JellyGestion::CombienDeCasesRestantesAColorier(), 2);
    EXPECT_FALSE(JellyGestion::JellyFull());
}

TEST_F(JellyGestionTest, TheWinIsReportedOnlyByARefreshThatTestsIt) {
    int reports = 0;
    ControllerM3::JaugePartieCompleteHook = platform::Callback::lambda([&] { ++reports; });
    Layer({"PP", "P#"});
    EXPECT_TRUE(JellyGestion::JellyFull());
    EXPECT_EQ(reports, 0);  // the build's refresh does not test the win
    JellyGestion::UpdateMoiToutCaTuSerasBrave(false);
    EXPECT_EQ(reports, 0);
    JellyGestion::UpdateMoiToutCaTuSerasBrave(true);
    EXPECT_EQ(reports, 1);
}

// The redraw after each explosion draws only the tiles around changed cells
// and new tiles: after any series of changes the tiles show exactly what a
// redraw of the whole layer gives.
TEST_F(JellyGestionTest, ARedrawAfterChangesShowsWhatAWholeRedrawShows) {
    platform::Rng rng(11);
    const char kinds[] = {'P', 'G', '.', '.', '#'};
    std::vector<std::string> rows;
    for (int i = 0; i < 7; ++i) {
        rows.emplace_back();
        for (int j = 0; j < 6; ++j) rows.back() += kinds[rng.range(0, 5)];
    }
    Layer(rows);
    auto shown = [&] {
        std::string out;
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 6; ++j) {
                const auto& t = tile(i, j);
                out += std::to_string(static_cast<int>(t.alpha)) + ":" + std::to_string(t.kind) + (t.pinkSet ? "p" : "g");
                for (auto c : {Corner::HD, Corner::HG, Corner::BD, Corner::BG}) out += t.corner(c);
                out += ' ';
            }
        return out;
    };
    const int jellies[] = {JellyGestion::Empty, JellyGestion::Pink, JellyGestion::Green};
    for (int step = 0; step < 60; ++step) {
        for (int k = rng.range(0, 4); k > 0; --k)
            BoardState::Cases()->at(rng.range(0, 7), rng.range(0, 6)).JellyType(jellies[rng.range(0, 3)]);
        if (step % 7 == 3) {  // a tile made again (a new screen's layer) is drawn whole
            auto fresh = std::make_shared<RecordingJellyTileView>();
            tiles.push_back(fresh);
            JellyGestion::MyArrayofJellies().at(rng.range(0, 7), rng.range(0, 6)) = fresh;
        }
        JellyGestion::UpdateMoiToutCaTuSerasBrave(false);
        const std::string partial = shown();
        JellyGestion::MetsAJourMonTableauDeJelliesStp();
        JellyGestion::MetsAJourMesCornersStp();
        ASSERT_EQ(partial, shown()) << "after step " << step;
    }
    // Nothing changed: nothing is drawn again.
    int sets = 0;
    for (const auto& t : tiles) sets += t->spriteSets;
    JellyGestion::UpdateMoiToutCaTuSerasBrave(false);
    int after = 0;
    for (const auto& t : tiles) after += t->spriteSets;
    EXPECT_EQ(after, sets);
}

TEST_F(JellyGestionTest, WithoutABoardTheCountsSayFifteenHundred) {
    BoardState::DropBoard();
    EXPECT_EQ(JellyGestion::RecupereMesNombresDeCases(), JellyGestion::NoBoardCount);
    EXPECT_EQ(JellyGestion::CombienDeCasesRestantesAColorier(), JellyGestion::NoBoardCount);
    EXPECT_FALSE(JellyGestion::JellyFull());
}

TEST_F(JellyGestionTest, PendingValuesAreWrittenAppliedAndCleared) {
    Layer({"P.G", "..."});
    JellyGestion::if_Empty_BecomeRose(0, 1);
    JellyGestion::if_Empty_BecomeRose(0, 0);  // holds jelly: left alone
    EXPECT_EQ(JellyGestion::Pending(0, 1), JellyGestion::Pink);
    EXPECT_EQ(JellyGestion::Pending(0, 0), JellyGestion::NothingPending);

    JellyGestion::SameOnGestionAndArray(1, 0, JellyGestion::Green);  // entry and cell together
    EXPECT_EQ(BoardState::Cases()->at(1, 0).JellyType(), JellyGestion::Green);

    EXPECT_TRUE(JellyGestion::ApplyPending(0, 1));
    EXPECT_EQ(BoardState::Cases()->at(0, 1).JellyType(), JellyGestion::Pink);
    EXPECT_EQ(JellyGestion::Pending(0, 1), JellyGestion::NothingPending);
    // An entry equal to the cell's jelly is cleared too, so it cannot repaint later.
    EXPECT_FALSE(JellyGestion::ApplyPending(1, 0));
    EXPECT_EQ(JellyGestion::Pending(1, 0), JellyGestion::NothingPending);

    // Outside the board nothing happens.
    JellyGestion::SetPending(7, 7, 0);
    JellyGestion::SameOnGestionAndArray(-1, 0, 0);
    EXPECT_FALSE(JellyGestion::ApplyPending(2, 3));
}

}  // namespace
