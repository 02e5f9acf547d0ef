// The hint against a brute force that knows nothing of the move list or of
// the choice's code: every pair of side-by-side cells is exchanged on a copy
// of the board, kept when it does something, and ranked by counting, cell by
// cell, the pieces the two moved ones would then stand with. The hint must be
// one of the best-ranked swaps lowest on the board, on seeded boards of every
// size the levels use, read from the records and from a compact board.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/CompactBoard.h"
#include "support/PlanFixture.h"
#include "match3/rules/UtilM3.h"
#include "platform/Random.h"

using Plan = UtilM3::Plan;

namespace {

struct Board {
    Plan plan;
    int L, C;
    const ModelItemM3& at(int li, int co) const { return *plan[co + li * C]; }
    bool inside(int li, int co) const { return li >= 0 && li < L && co >= 0 && co < C; }
};

bool special(const ModelItemM3& m) { return m.IsSuper() || m.IsMega(); }

// Whether the piece at [li, co] stands in a line of three or a 2 x 2 square
// of pieces that match it.
bool inAShape(const Board& b, int li, int co) {
    const ModelItemM3& p = b.at(li, co);
    auto same = [&](int i, int j) { return b.inside(i, j) && b.at(i, j).IsCompatible(p); };
    for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}})
        for (int start = -2; start <= 0; ++start) {
            bool line = true;
            for (int k = start; k < start + 3; ++k)
                if (k != 0 && !same(li + k * di, co + k * dj)) line = false;
            if (line) return true;
        }
    for (int di : {-1, 1})
        for (int dj : {-1, 1})
            if (same(li + di, co) && same(li, co + dj) && same(li + di, co + dj)) return true;
    return false;
}

// The group and the longest line the piece at [li, co] would make: the cells
// in straight runs from it, and the three others of each square it fills.
std::pair<int, int> around(const Board& b, int li, int co) {
    const ModelItemM3& p = b.at(li, co);
    auto same = [&](int i, int j) { return b.inside(i, j) && b.at(i, j).IsCompatibleForTransform(p); };
    std::set<std::pair<int, int>> group{{li, co}}, squares{{li, co}};
    int lines = 1;
    for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
        int line = 1;
        for (int sign : {-1, 1})
            for (int k = 1; same(li + sign * k * di, co + sign * k * dj); ++k) {
                group.insert({li + sign * k * di, co + sign * k * dj});
                ++line;
            }
        lines = std::max(lines, line);
    }
    for (int di : {-1, 1})
        for (int dj : {-1, 1})
            if (same(li + di, co) && same(li, co + dj) && same(li + di, co + dj))
                for (auto cell : {std::pair{li + di, co}, std::pair{li, co + dj}, std::pair{li + di, co + dj}}) {
                    group.insert(cell);
                    squares.insert(cell);
                }
    return {static_cast<int>(std::max(group.size(), squares.size())), lines};
}

// The hint's ranks, from the best: two colour bombs or Megas, a line
// clearer with a bomb, a line of five or a group of six, two line clearers,
// a line of four in a group of four, then the smaller shapes.
int rankOfPair(int code) {
    if (code >= 7) return 7;
    if (code >= 4) return 6;
    if (code >= 1) return 4;
    return 1;
}
int rankOfShape(int group, int lines) {
    if (group >= 6 || lines >= 5) return 5;
    if (group >= 4) return lines == 4 ? 3 : 2;
    return lines == 4 ? 2 : 1;
}

// The board as the hint meets it, once the cascade has settled: every piece
// standing in a shape is given another colour until none does. False when
// the colours do not allow it.
bool settle(Board& b, platform::Rng& rng, int colours) {
    for (int pass = 0; pass < 200; ++pass) {
        bool standing = false;
        for (int li = 0; li < b.L; ++li)
            for (int co = 0; co < b.C; ++co) {
                ModelItemM3& m = *b.plan[co + li * b.C];
                if (m.item_color != ModelItemM3::NoColor && inAShape(b, li, co)) {
                    m.item_color = rng.range(2, 2 + colours);
                    standing = true;
                }
            }
        if (!standing) return true;
    }
    return false;
}

struct Swap {
    int a, b;  // flat ids, a < b
    bool pair;  // two specials set off together
    int rank, line;
};

std::vector<Swap> everySwap(Board b) {
    std::vector<Swap> out;
    for (int li = 0; li < b.L; ++li)
        for (int co = 0; co < b.C; ++co)
            for (auto [i, j] : {std::pair{li, co + 1}, std::pair{li + 1, co}}) {
                if (!b.inside(i, j) || !b.at(li, co).Movable() || !b.at(i, j).Movable()) continue;
                const int a = co + li * b.C, c = j + i * b.C, line = std::max(li, i);
                if (special(b.at(li, co)) && special(b.at(i, j))) {
                    const int code = UtilM3::getNumCombo(a, c, b.plan);
                    if (code >= 0) out.push_back({a, c, true, rankOfPair(code), line});
                }
                std::swap(b.plan[a], b.plan[c]);
                if (inAShape(b, li, co) || inAShape(b, i, j)) {
                    const auto [groupA, linesA] = around(b, li, co);
                    const auto [groupB, linesB] = around(b, i, j);
                    out.push_back({a, c, false, rankOfShape(std::max(groupA, groupB), std::max(linesA, linesB)), line});
                }
                std::swap(b.plan[a], b.plan[c]);
            }
    return out;
}

constexpr int kPlateaux = match3_testing::SeededBoardsASize;

TEST(HintChoice, IsABestRankedSwapLowestOnTheBoardByBruteForce) {
    const std::vector<std::pair<int, int>> sizes{{5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {9, 7}, {7, 9}};
    int settled = 0, hinted = 0, pairs = 0, topRanks = 0;
    for (auto [L, C] : sizes) {
        match3_testing::SetBoardSize(L, C);
        platform::Rng rng(6517 + 10 * L + C);
        for (int round = 0; round < kPlateaux; ++round) {
            const std::string where = std::to_string(L) + "x" + std::to_string(C) + " board " + std::to_string(round);
            const int colours = rng.range(3, 6);
            Board board{match3_testing::SeededBoard(rng, L, C, colours), L, C};
            if (!settle(board, rng, colours)) continue;
            ++settled;
            const std::vector<Swap> swaps = everySwap(board);
            CompactBoard compact;
            ASSERT_TRUE(compact.Assign(L, C, board.plan));
            const auto fromRecords = UtilM3::getPropositon(board.plan);
            ASSERT_EQ(fromRecords, UtilM3::getPropositon(compact)) << where;
            ASSERT_EQ(fromRecords.has_value(), !swaps.empty()) << where;
            if (!fromRecords) continue;
            ++hinted;

            int bestRank = 0, bestLine = -1;
            for (const Swap& s : swaps)
                if (s.rank > bestRank || (s.rank == bestRank && s.line > bestLine)) {
                    bestRank = s.rank;
                    bestLine = s.line;
                }
            const Proposition& h = *fromRecords;
            const int a = std::min(h.id1, h.id2), b = std::max(h.id1, h.id2);
            const bool found = std::any_of(swaps.begin(), swaps.end(), [&](const Swap& s) {
                return s.a == a && s.b == b && s.pair == h.IsCombo() && s.rank == bestRank && s.line == bestLine;
            });
            EXPECT_TRUE(found) << where << ": hint [" << h.id1 << ", " << h.id2 << ", " << h.combo
                               << "], best rank " << bestRank << " on line " << bestLine;
            pairs += h.IsCombo();
            topRanks += bestRank >= 5;
        }
    }
    // The boards reach the pairs of specials and the top ranks, not only plain threes.
    EXPECT_GT(settled, static_cast<int>(sizes.size()) * kPlateaux * 3 / 4);
    EXPECT_GT(hinted, settled * 3 / 4);
    EXPECT_GT(pairs, kPlateaux / 10);
    EXPECT_GT(topRanks, kPlateaux / 2);
}

}  // namespace
