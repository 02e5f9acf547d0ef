/*
 * Checks the swap analysis, hint choice, clearable test and shuffle of UtilM3 on boards spelled
 * out as rows of characters. Helpers turn such rows into a Plan, and the analysis results are
 * compared with hand-written swaps or with slow reference versions that try every swap or weigh
 * every candidate. A swap is a Proposition of two flat cell indexes and a combination code, -1
 * where the pair has none. The board size, match settings and controller hooks are static state
 * shared by all tests, so the fixture resets them before and after each one. Random boards use
 * fixed seeds, which makes a failure repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/Match3SceneLifetime.h"
#include "platform/GameObject.h"
#include "support/PlanFixture.h"
#include "match3/rules/UtilM3.h"
#include "match3/rules/BestProposition.h"
#include "support/EngineFixture.h"

using match3_testing::PlanFromRows;
using match3_testing::SetBoardSize;
using Plan = UtilM3::Plan;

namespace {

// ListPropositions fills a caller-supplied vector; this wrapper starts each call with an empty
// one, so no result carries over from an earlier list.
std::vector<Proposition> listOf(const Plan& plan) {
    std::vector<Proposition> out;
    UtilM3::ListPropositions(plan, out);
    return out;
}

// Compares whole propositions, so the order of the two ids and the combination code must match
// too; {2, 10, -1} does not find {10, 2, -1}.
bool holds(const std::vector<Proposition>& list, Proposition p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

int id(int li, int co) { return UtilM3::getID(li, co); }

// A board whose pieces match none of their neighbours: colours 3..6 in a pattern
// where side neighbours always differ; callers put blue (2) pieces on it.
std::vector<std::string> background(int lignes, int colonnes) {
    std::vector<std::string> rows(lignes, std::string(colonnes, '3'));
    // Side neighbours differ by 1 and vertical neighbours by 2, modulo 4. Row 0 reads 34563456 and
    // row 1 reads 56345634, so no swap of two of these pieces makes a shape and blue pieces alone
    // decide the moves.
    for (int i = 0; i < lignes; ++i)
        for (int j = 0; j < colonnes; ++j) rows[i][j] = static_cast<char>('3' + (2 * i + j) % 4);
    return rows;
}

// Brute force: a line of three or a 2 x 2 square of one colour anywhere.
bool hasShape(const Plan& p, int L, int C) {
    // Reads the flat plan row by row, so C must be the width the plan was built with.
    auto col = [&](int i, int j) { return p[j + i * C]->item_color; };
    for (int i = 0; i < L; ++i)
        for (int j = 0; j < C; ++j) {
            // Looking only right and down is enough, because the scan reaches the top or left end
            // of each shape. Colour 0 is skipped so that colourless cells side by side do not
            // count as a line.
            const int c = col(i, j);
            if (c == 0) continue;
            if (j + 2 < C && col(i, j + 1) == c && col(i, j + 2) == c) return true;
            if (i + 2 < L && col(i + 1, j) == c && col(i + 2, j) == c) return true;
            if (i + 1 < L && j + 1 < C && col(i, j + 1) == c && col(i + 1, j) == c && col(i + 1, j + 1) == c)
                return true;
        }
    return false;
}

// Every adjacent swap that makes a shape, as unordered pairs.
std::set<std::pair<int, int>> bruteForceMoves(const Plan& plan, int L, int C) {
    std::set<std::pair<int, int>> out;
    // Works on a copy of the pointer list: swapping entries moves pieces between cells without
    // touching the records or the caller's plan. The board must hold no shape beforehand, or
    // hasShape would credit swaps that have nothing to do with it.
    Plan p = plan;
    for (int a = 0; a < L * C; ++a)
        for (int b : {a + 1, a + C}) {
            // Drops the cell below the last row and the right neighbour that would wrap to the
            // next row. With C = 3, cell 2 is not paired with cell 3, since 3 % 3 is 0.
            if (b >= L * C || (b == a + 1 && b % C == 0)) continue;
            if (!p[a]->Movable() || !p[b]->Movable()) continue;
            std::swap(p[a], p[b]);
            if (hasShape(p, L, C)) out.insert({std::min(a, b), std::max(a, b)});
            // Undoes the swap, so that each pair is tried on the original board.
            std::swap(p[a], p[b]);
        }
    return out;
}

// Ordering each pair by its smaller id makes the result comparable with bruteForceMoves; a swap
// listed from both ends collapses into one entry.
std::set<std::pair<int, int>> analysedMoves(const Plan& plan) {
    std::set<std::pair<int, int>> out;
    for (const auto& p : listOf(plan)) out.insert({std::min(p.id1, p.id2), std::max(p.id1, p.id2)});
    return out;
}

// May return a board that already holds a shape; callers that need a settled one must test it with
// hasShape.
Plan randomNormalBoard(platform::Rng& rng, int L, int C, int colours) {
    std::vector<std::string> rows(L, std::string(C, '2'));
    for (auto& r : rows)
        for (auto& ch : r) ch = static_cast<char>('2' + rng.range(0, colours));
    return PlanFromRows(rows);
}

// Resets on both sides because the settings and hooks are static: a test that leaves nbCouleurSky
// at 2 would otherwise change the pieces a later shuffle makes.
class UtilM3Test : public testing_support::EngineFixture {
protected:
    UtilM3Test() {
        ModelPartieMatch3::ResetToDefaults();
        ControllerM3::ResetAtScreenStart();
        platform::GameObject::Create("Canvas")->addComponent<Match3SceneLifetime>();
    }
    ~UtilM3Test() override {
        ControllerM3::ResetAtScreenStart();
        ModelPartieMatch3::ResetToDefaults();
        SetBoardSize(0, 0);
    }
};

TEST_F(UtilM3Test, FlatIndexesAndNeighbours) {
    SetBoardSize(5, 8);
    EXPECT_EQ(UtilM3::getCO(17), 1);
    EXPECT_EQ(UtilM3::getLI(17), 2);
    EXPECT_EQ(UtilM3::getID(2, 1), 17);
    EXPECT_EQ(UtilM3::getIndexAutour(0), (std::vector<int>{8, 1}));
    // Neighbours come in the order below, above, right, left, and those outside the board are left
    // out: corner 39 keeps only 31 above and 38 to its left.
    EXPECT_EQ(UtilM3::getIndexAutour(17), (std::vector<int>{25, 9, 18, 16}));
    EXPECT_EQ(UtilM3::getIndexAutour(39), (std::vector<int>{31, 38}));
}

TEST_F(UtilM3Test, PatternsOfThePlayerMoves) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> blues;
        std::vector<Proposition> expected;  // in this order within the list
    };
    // With 8 columns, swapping 2 and 10 lifts the blue at [1, 2] into row 0 to complete the line.
    // In the third case swapping 9 and 10 instead moves it to [1, 1], which closes the square 0,
    // 1, 8, 9.
    const std::vector<Case> cases = {
        {"line completed from below", {{0, 0}, {0, 1}, {1, 2}}, {{2, 10, -1}}},
        {"gap filled from below", {{0, 0}, {0, 2}, {1, 1}}, {{1, 9, -1}}},
        {"square after its line", {{0, 0}, {0, 1}, {1, 0}, {1, 2}}, {{2, 10, -1}, {9, 10, -1}}},
    };
    for (const auto& c : cases) {
        auto rows = background(4, 8);
        for (auto [i, j] : c.blues) rows[i][j] = '2';
        auto list = listOf(PlanFromRows(rows));
        std::size_t last = 0;
        for (const auto& p : c.expected) {
            auto it = std::find(list.begin(), list.end(), p);
            ASSERT_NE(it, list.end()) << c.name << ": missing [" << p.id1 << ", " << p.id2 << "]";
            const auto at = static_cast<std::size_t>(it - list.begin());
            // Only the relative order of the expected swaps is fixed; other propositions may stand
            // between them.
            EXPECT_GE(at, last) << c.name << ": out of order";
            last = at;
        }
    }
}

TEST_F(UtilM3Test, ABoardWithoutMovesListsNothing) {
    auto plan = PlanFromRows(background(6, 6));
    EXPECT_TRUE(listOf(plan).empty());
    EXPECT_FALSE(UtilM3::getPropositon(plan).has_value());
    EXPECT_FALSE(UtilM3::HasAnyMove(plan));
}

TEST_F(UtilM3Test, FrozenPiecesMatchButNeverMove) {
    auto rows = background(4, 8);
    rows[0][0] = 'I';  // a frozen blue piece still counts in the pair
    rows[0][1] = '2';
    rows[1][2] = '2';
    auto plan = PlanFromRows(rows);
    auto list = listOf(plan);
    // Moving the blue at [1, 2] up to [0, 2] completes a line with the frozen piece at [0, 0],
    // which itself stays in place.
    EXPECT_TRUE(holds(list, {id(0, 2), id(1, 2), -1}));
    for (const auto& p : list) {
        EXPECT_NE(p.id1, id(0, 0));
        EXPECT_NE(p.id2, id(0, 0));
    }
}

// Code 0 and code -1 are different answers: X or C beside a plain piece gives 0, while a pair with
// no combination gives -1. The code must not depend on which cell is named first.
TEST_F(UtilM3Test, CombinationCodes) {
    // Each row: two neighbouring cells and the code of swapping them.
    const std::vector<std::pair<std::string, int>> cases = {
        {"X3", 0}, {"C3", 0}, {"HV", 1}, {"Hv", 2}, {"hv", 3}, {"HX", 4}, {"hX", 5}, {"HC", 5},
        {"hC", 6}, {"XY", 7}, {"XC", 8}, {"CC", 9}, {"H3", -1}, {"33", -1},
    };
    for (const auto& [cells, code] : cases) {
        auto plan = PlanFromRows({cells});
        EXPECT_EQ(UtilM3::getNumCombo(0, 1, plan), code) << cells;
        EXPECT_EQ(UtilM3::getNumCombo(1, 0, plan), code) << cells << " reversed";
    }
}

TEST_F(UtilM3Test, SpecialPairsComeFirstFromBothEndsAndNeverAMegaWithANormalPiece) {
    auto rows = background(4, 6);
    rows[1][1] = 'H';
    rows[1][2] = 'V';
    rows[3][0] = 'X';  // next to Normal pieces only
    auto list = listOf(PlanFromRows(rows));
    // Stops the test here if the list is too short, since the next lines index its first two
    // entries.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], (Proposition{id(1, 1), id(1, 2), 1}));
    EXPECT_EQ(list[1], (Proposition{id(1, 2), id(1, 1), 1}));
    for (const auto& p : list) EXPECT_NE(p.combo, 0);
}

TEST_F(UtilM3Test, AMegaNextToANormalPieceIsAMoveButNotAHint) {
    auto rows = background(4, 6);
    rows[2][2] = 'X';
    auto plan = PlanFromRows(rows);
    EXPECT_TRUE(listOf(plan).empty());
    EXPECT_TRUE(UtilM3::HasAnyMove(plan));
    // The corner cell has just two neighbours, 1 and 6, so emptying both leaves the X with nothing
    // to swap with, and the background offers no move of its own.
    rows = background(4, 6);
    rows[0][0] = 'X';
    rows[0][1] = '.';
    rows[1][0] = '.';
    auto emptied = PlanFromRows(rows);
    for (int j = 0; j < 6; ++j)
        if (j > 1) {
            // nothing else around it
        }
    EXPECT_FALSE(UtilM3::HasAnyMove(emptied));  // emptied cells are not pieces
}

// The analysis against playing every adjacent swap, on settled boards of Normal pieces.
TEST_F(UtilM3Test, AnalysisAgreesWithPlayingEverySwap) {
    platform::Rng rng(1234);
    int boards = 0;
    while (boards < 400) {
        const int L = rng.range(3, 10), C = rng.range(3, 10);
        auto plan = randomNormalBoard(rng, L, C, rng.range(3, 6));
        // Unsettled boards are thrown away without being counted, because on them the brute force
        // would accept swaps that make nothing new. The loop therefore runs until 400 usable
        // boards have been compared.
        if (hasShape(plan, L, C)) continue;  // not settled
        ++boards;
        ASSERT_EQ(analysedMoves(plan), bruteForceMoves(plan, L, C)) << "board " << boards;
    }
    // Every settled 3 x 3 board of three colours.
    int settled = 0;
    // 19683 is 3 to the power 9, one code per board. The code is read as nine base-3 digits,
    // lowest first: code 5 gives digits 2, 1, 0 and so a first row of 432, with 222 in the other
    // two.
    for (int code = 0; code < 19683; ++code) {
        std::vector<std::string> rows(3, std::string(3, '2'));
        int v = code;
        for (int k = 0; k < 9; ++k, v /= 3) rows[k / 3][k % 3] = static_cast<char>('2' + v % 3);
        auto plan = PlanFromRows(rows);
        if (hasShape(plan, 3, 3)) continue;
        ++settled;
        ASSERT_EQ(analysedMoves(plan), bruteForceMoves(plan, 3, 3)) << rows[0] << "/" << rows[1] << "/" << rows[2];
    }
    // Guards against a loop that skips nearly everything and passes without comparing boards.
    EXPECT_GT(settled, 1000);
}

TEST_F(UtilM3Test, TheHintPrefersRankThenTheLowerPairThenTheEarlier) {
    // Two colour bombs (rank 7) beat everything else.
    auto rows = background(6, 6);
    // The pair sits in the top row while a line of three is available at the bottom, so the result
    // shows that rank is weighed before height.
    rows[0][0] = 'X';
    rows[0][1] = 'Y';
    rows[5][0] = '2';
    rows[5][1] = '2';
    rows[4][2] = '2';
    auto best = UtilM3::getPropositon(PlanFromRows(rows));
    ASSERT_TRUE(best);
    EXPECT_EQ(best->combo, 7);

    // Two plain lines of three of the same rank: the lower one wins.
    rows = background(6, 6);
    rows[0][0] = rows[0][1] = rows[1][2] = '2';
    rows[4][0] = rows[4][1] = rows[5][2] = '2';
    best = UtilM3::getPropositon(PlanFromRows(rows));
    ASSERT_TRUE(best);
    EXPECT_EQ(*best, (Proposition{id(4, 2), id(5, 2), -1}));

    // A line of four outranks a lower line of three.
    rows = background(6, 8);
    // The blue at [1, 2] fills the gap in row 0 and joins columns 0 to 3 into a line of four,
    // which ranks 3. The lower group offers only three in row 5.
    rows[0][0] = rows[0][1] = rows[0][3] = rows[1][2] = '2';
    rows[5][0] = rows[5][1] = rows[4][2] = '2';
    best = UtilM3::getPropositon(PlanFromRows(rows));
    ASSERT_TRUE(best);
    EXPECT_EQ(*best, (Proposition{id(0, 2), id(1, 2), -1}));
    EXPECT_EQ(BestProposition::getStatsProposition(*best, PlanFromRows(rows)).TypeMove(), 3);
}

TEST_F(UtilM3Test, IsClearableFindsLinesAndSquaresOnly) {
    // The first board has three 4s on a diagonal, which is no line. Two X side by side do not
    // match, and neither do emptied cells.
    const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
        {{"234", "342", "423"}, false}, {{"234", "254", "264"}, true}, {{"222", "345", "456"}, true},
        {{"223", "224", "345"}, true},  {{"XX3", "345", "456"}, false}, {{"2.2", ".2.", "345"}, false},
    };
    for (const auto& [rows, expected] : cases)
        EXPECT_EQ(UtilM3::isClearable(PlanFromRows(rows)), expected) << rows[0] << "/" << rows[1] << "/" << rows[2];
}

// --- shuffle

struct Piece {
    int colour, type;
    // The defaulted comparison supplies both the ordering the multiset needs and the equality used
    // to compare two multisets.
    auto operator<=>(const Piece&) const = default;
};

// A multiset ignores positions but keeps counts, so two boards compare equal when the same movable
// pieces are merely rearranged.
std::multiset<Piece> movablePieces(const Plan& plan) {
    std::multiset<Piece> out;
    for (const auto& r : plan)
        if (r->Movable()) out.insert({r->item_color, r->item_type});
    return out;
}

TEST_F(UtilM3Test, ShuffleMovesOnlyPiecesAndGivesAPlayableBoard) {
    platform::Rng rng(99);
    ModelPartieMatch3::nbCouleurSky = 6;
    // Twenty of the 25 characters are plain colours, so most boards can still be arranged around
    // the few special cells. The limit below takes one off sizeof to leave out the terminating
    // null.
    const char kinds[] = "23456234562345623456#IP.H";
    int shuffled = 0;
    for (int round = 0; round < 60; ++round) {
        const int L = rng.range(4, 10), C = rng.range(4, 10);
        std::vector<std::string> rows(L, std::string(C, '2'));
        for (auto& r : rows)
            for (auto& ch : r) ch = kinds[rng.range(0, static_cast<int>(sizeof(kinds) - 1))];
        auto plan = PlanFromRows(rows);
        for (auto& r : plan)
            if (rng.range(0, 3) == 0) r->SetJellyType(ModelItemM3::Pink);
        // Clones keep the starting state apart from the records handed to the shuffle, so the
        // later comparisons do not depend on what happens to those.
        Plan before;
        for (auto& r : plan) before.push_back(r->Clone());

        auto result = UtilM3::CalculShuffle(plan);
        if (!result) continue;  // walled-in pieces can leave no arrangement: the restart path
        ++shuffled;
        ASSERT_EQ(result->size(), plan.size());
        Plan after(plan.size());
        for (std::size_t c = 0; c < plan.size(); ++c) {
            const auto& e = (*result)[c];
            // Cells whose piece cannot move get no entry in the result; their piece is taken from
            // UtilM3::_plan, so that after describes the complete board.
            if (!UtilM3::_plan[c]->Movable()) {
                EXPECT_FALSE(e.has_value());
                after[c] = UtilM3::_plan[c];
                continue;
            }
            ASSERT_TRUE(e.has_value());
            EXPECT_EQ(e->old_id, static_cast<int>(c));
            // The cell keeps its own type, jelly and dead flag.
            EXPECT_EQ(e->item->case_type, before[c]->case_type);
            EXPECT_EQ(e->item->JellyType(), before[c]->JellyType());
            EXPECT_EQ(e->item->isDead, before[c]->isDead);
            after[c] = e->item;
        }
        EXPECT_FALSE(UtilM3::isClearable(after));
        EXPECT_TRUE(UtilM3::HasAnyMove(after));
        // The pieces are bound to be the same only when the first series succeeds; retries may
        // replace some with new colours.
        if (UtilM3::_nbRetryShuffle == 0) {
            EXPECT_EQ(movablePieces(after), movablePieces(before));
        }
    }
    // Keeps the early continue from hiding failures: at most 5 of the 60 rounds may end without an
    // arrangement.
    EXPECT_GE(shuffled, 55);
}

TEST_F(UtilM3Test, ShuffleRecoloursABoardOfOneColour) {
    ModelPartieMatch3::nbCouleurSky = 6;
    // However 81 pieces of one colour are arranged, they form shapes, so success requires at least
    // one retry that brings in other colours.
    auto plan = PlanFromRows(std::vector<std::string>(9, std::string(9, '3')));
    auto result = UtilM3::CalculShuffle(plan);
    ASSERT_TRUE(result);
    EXPECT_GE(UtilM3::_nbRetryShuffle, 1);
}

TEST_F(UtilM3Test, ShuffleGivesUpAndRequestsTheRestartForTheNextFrame) {
    ModelPartieMatch3::nbCouleurSky = 2;  // every new piece is blue
    ModelPartieMatch3::pourcChampi = 0;
    int restarts = 0;
    // The hook only counts, which lets the test tell a restart made inside CalculShuffle from one
    // queued for the next timer step.
    ControllerM3::RelanceLeJeuHook = platform::Callback::lambda([&] { ++restarts; });
    auto plan = PlanFromRows(std::vector<std::string>(9, std::string(9, '2')));
    auto result = UtilM3::CalculShuffle(plan);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(UtilM3::_nbRetryShuffle, UtilM3::LastSeries);
    EXPECT_EQ(restarts, 0);  // never inside the call
    SetTimeout::Step(0.016);
    EXPECT_EQ(restarts, 1);
}

TEST_F(UtilM3Test, APlanThatIsNotAFullBoardIsRefused) {
    auto plan = PlanFromRows({"234", "342"});
    // Set after the plan is built, so the board claims 9 cells while the plan holds 6.
    SetBoardSize(3, 3);
    EXPECT_TRUE(listOf(plan).empty());
    EXPECT_FALSE(UtilM3::CalculShuffle(plan).has_value());
    EXPECT_TRUE(log().contains("[UtilM3]"));
}

}  // namespace

namespace {

// The hint's choice as its rule reads: every candidate weighed in list order.
std::optional<Proposition> referenceBest(const std::vector<Proposition>& list, const UtilM3::Plan& plan) {
    if (list.empty()) return std::nullopt;
    std::optional<PropositionStats> best;
    for (const auto& p : list) {
        PropositionStats s = BestProposition::getStatsProposition(p, plan);
        // Strict comparisons keep the earlier candidate on a full tie. A larger ligne is a lower
        // row, so of two equal ranks in rows 1 and 4 the one in row 4 wins.
        if (!best || s.TypeMove() > best->TypeMove() || (s.TypeMove() == best->TypeMove() && s.ligne > best->ligne))
            best = s;
    }
    return best->proposition;
}

}  // namespace

TEST_F(UtilM3Test, TheHintsChoiceIsTheRulesOnListsWithRepeatsAndBothOrders) {
    platform::Rng rng(77);
    int weighed = 0;
    for (int board = 0; board < 300; ++board) {
        const int L = rng.range(3, 10), C = rng.range(3, 10);
        match3_testing::SetBoardSize(L, C);
        auto plan = randomNormalBoard(rng, L, C, rng.range(3, 6));
        std::vector<Proposition> list;
        UtilM3::ListPropositions(plan, list);
        if (!list.empty()) ++weighed;
        // The same swaps again, reversed and repeated.
        const std::size_t n = list.size();
        // The length n is taken first because the list grows inside both loops; it ends with 3n
        // entries. They give many full ties, where the choice must still be the first one in the
        // list.
        for (std::size_t k = 0; k < n; ++k) list.push_back({list[k].id2, list[k].id1, -1});
        for (std::size_t k = 0; k < n; ++k) list.push_back(list[k]);
        ASSERT_EQ(BestProposition::getBest(list, plan), referenceBest(list, plan)) << "board " << board;
    }
    EXPECT_GT(weighed, 200);
}
