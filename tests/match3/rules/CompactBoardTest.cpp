// The move analysis and the shuffle read a compact board of bytes. Here they
// are held against the record-by-record reading they replace, on a thousand
// seeded boards of every size the levels use: the same swaps in the same
// order, the same hint (and the same group counts around every cell), the
// same stuck verdicts, and for the same random
// draws the same shuffle, recolouring and restart included.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/CompactBoard.h"
#include "support/PlanFixture.h"
#include "match3/rules/UtilM3.h"
#include "match3/rules/BestProposition.h"
#include "platform/Random.h"

using Plan = UtilM3::Plan;

namespace {

// The record-by-record analysis, as the board had it before the compact copy.
namespace records {

// Holds a plain record-by-record version of the move search, the hint and the shuffle, and
// compares it with the one under test, which reads either a Plan or a CompactBoard. The tests feed
// both sides the same seeded boards and demand equal lists, hints, verdicts and shuffles. Board
// size, colour count and the two random generators are static, so they are set before each
// comparison and the generators are reseeded before each of the two shuffles. The order of results
// and of random draws is part of what is compared, so a loop here cannot be reordered freely.
int L() { return UtilM3::lignes; }
int C() { return UtilM3::colonnes; }

// Fills out with combos first, then swaps that complete a vertical pair, then those for horizontal
// pairs and squares. With firstOnly it stops after the first cell, column or row that gave
// something, not after the first swap, so the list may still hold several.
void list(const Plan& plan, std::vector<Proposition>& out, bool firstOnly) {
    out.clear();
    const int n = L() * C();
    // Ids run row by row: with 5 columns, row 2 column 3 is 13, the cell above it 8 and the one
    // below 18.
    auto at = [](int li, int co) { return co + li * C(); };
    auto p = [&](int id) -> const ModelItemM3& { return *plan[id]; };
    auto special = [&](int id) { return p(id).IsSuper() || p(id).IsMega(); };
    for (int id1 = 0; id1 < n; ++id1) {
        if (!p(id1).Movable() || !special(id1)) continue;
        const int li = id1 / C(), co = id1 % C();
        auto tryPair = [&](int id2) {
            if (p(id2).Movable() && special(id2)) UtilM3::addCombo(id1, id2, out, plan);
        };
        // Up, down, left, right: the order in which combos enter the list.
        if (li > 0) tryPair(id1 - C());
        if (li < L() - 1) tryPair(id1 + C());
        if (co > 0) tryPair(id1 - 1);
        if (co < C() - 1) tryPair(id1 + 1);
        if (firstOnly && !out.empty()) return;
    }
    // x gives the colour wanted, s is the gap to fill and m the piece that would move into it.
    // Both swapped cells must be movable, and the last value -1 marks an ordinary swap. Nothing is
    // range-checked here, so each caller tests the borders first.
    auto cand = [&](int x, int sli, int sco, int mli, int mco) {
        const int s = at(sli, sco), m = at(mli, mco);
        if (p(m).Movable() && p(m).IsCompatible(p(x)) && p(s).Movable()) out.push_back({s, m, -1});
    };
    auto comp = [&](int a, int b) { return p(a).IsCompatible(p(b)); };
    const std::size_t before = out.size();
    for (int col = 0; col < C(); ++col) {
        for (int l = 1; l < L(); ++l) {
            const int x = at(l, col);
            // x and the cell above it match, so a third piece is sought for either end. With the
            // pair in rows 0 and 1, the gap is row 2 and the piece may come from row 3 or from
            // either side of row 2.
            if (comp(x, at(l - 1, col))) {
                if (l < L() - 2) cand(x, l + 1, col, l + 2, col);
                if (l < L() - 1) {
                    if (col < C() - 1) cand(x, l + 1, col, l + 1, col + 1);
                    if (col > 0) cand(x, l + 1, col, l + 1, col - 1);
                }
                // The other end of the pair: the gap is two rows above x, so the piece beyond it
                // needs l to be at least 3.
                if (l >= 3) cand(x, l - 2, col, l - 3, col);
                if (l >= 2) {
                    if (col < C() - 1) cand(x, l - 2, col, l - 2, col + 1);
                    if (col > 0) cand(x, l - 2, col, l - 2, col - 1);
                }
            }
            // Two matching cells with a gap between them; only a piece from the left or right can
            // fill it, since the cells above and below are the pair itself.
            if (l >= 2 && comp(x, at(l - 2, col))) {
                if (col > 0) cand(x, l - 1, col, l - 1, col - 1);
                if (col < C() - 1) cand(x, l - 1, col, l - 1, col + 1);
            }
        }
        if (firstOnly && out.size() > before) return;
    }
    // Remembers where the row scan starts adding, so that its early exit looks only at its own
    // finds.
    const std::size_t vertical = out.size();
    for (int r = 0; r < L(); ++r) {
        for (int c = 1; c < C(); ++c) {
            const int x = at(r, c);
            if (comp(x, at(r, c - 1))) {
                if (c < C() - 2) cand(x, r, c + 1, r, c + 2);
                if (c < C() - 1) {
                    if (r < L() - 1) cand(x, r, c + 1, r + 1, c + 1);
                    if (r > 0) cand(x, r, c + 1, r - 1, c + 1);
                }
                if (c >= 3) cand(x, r, c - 2, r, c - 3);
                if (c >= 2) {
                    if (r > 0) cand(x, r, c - 2, r - 1, c - 2);
                    if (r < L() - 1) cand(x, r, c - 2, r + 1, c - 2);
                }
                // Squares of four count as a match too. With (0,0), (0,1) and (1,0) alike, the
                // missing corner is (1,1), and it can be filled from (1,2) or (2,1).
                if (r < L() - 1) {
                    if (comp(x, at(r + 1, c - 1))) {
                        if (c < C() - 1) cand(x, r + 1, c, r + 1, c + 1);
                        if (r < L() - 2) cand(x, r + 1, c, r + 2, c);
                    }
                    // Same square with the other lower corner missing, under the left cell of the
                    // pair, so the piece comes from further left or from below.
                    if (comp(x, at(r + 1, c))) {
                        if (c >= 2) cand(x, r + 1, c - 1, r + 1, c - 2);
                        if (r < L() - 2) cand(x, r + 1, c - 1, r + 2, c - 1);
                    }
                }
                // Mirror image of the block above, for squares that lie over the pair.
                if (r > 0) {
                    if (comp(x, at(r - 1, c - 1))) {
                        if (c < C() - 1) cand(x, r - 1, c, r - 1, c + 1);
                        if (r > 1) cand(x, r - 1, c, r - 2, c);
                    }
                    if (comp(x, at(r - 1, c))) {
                        if (c >= 2) cand(x, r - 1, c - 1, r - 1, c - 2);
                        if (r > 1) cand(x, r - 1, c - 1, r - 2, c - 1);
                    }
                }
            }
            if (c >= 2 && comp(x, at(r, c - 2))) {
                if (r > 0) cand(x, r, c - 1, r - 1, c - 1);
                if (r < L() - 1) cand(x, r, c - 1, r + 1, c - 1);
            }
        }
        if (firstOnly && out.size() > vertical) return;
    }
}

// A first-only list is enough to answer yes. If it is empty, a movable mega beside a movable
// normal piece still counts as a move, which list() does not report.
bool anyMove(const Plan& plan) {
    std::vector<Proposition> l;
    list(plan, l, true);
    if (!l.empty()) return true;
    auto normal = [&](int id) { return plan[id]->Movable() && plan[id]->IsNormal(); };
    for (int id = 0; id < L() * C(); ++id) {
        if (!plan[id]->Movable() || !plan[id]->IsMega()) continue;
        const int li = id / C(), co = id % C();
        if ((li > 0 && normal(id - C())) || (li < L() - 1 && normal(id + C())) || (co > 0 && normal(id - 1)) ||
            (co < C() - 1 && normal(id + 1)))
            return true;
    }
    return false;
}

// True when the board already holds three in a line or a square of four, without any swap.
bool clearable(const Plan& plan) {
    auto p = [&](int li, int co) -> const ModelItemM3& { return *plan[co + li * C()]; };
    for (int co = 0; co < C(); ++co) {
        // Counts matching links between neighbours, not cells: three alike make two links, hence
        // the test for more than 1.
        int count = 0;
        for (int li = 0; li < L() - 1; ++li) {
            if (!p(li, co).IsCompatible(p(li + 1, co))) {
                count = 0;
                continue;
            }
            if (++count > 1) return true;
            // The vertical pair is known to match, so two more comparisons with the column to its
            // right settle the square. This finds squares anywhere, and the row pass below needs
            // to look for lines only.
            if (co < C() - 1 && p(li + 1, co).IsCompatible(p(li + 1, co + 1)) &&
                p(li + 1, co).IsCompatible(p(li, co + 1)))
                return true;
        }
    }
    for (int li = 0; li < L(); ++li) {
        // Restarts on each row, so the end of one row never joins the start of the next.
        int count = 0;
        for (int co = 1; co < C(); ++co) {
            if (!p(li, co - 1).IsCompatible(p(li, co))) {
                count = 0;
                continue;
            }
            if (++count > 1) return true;
        }
    }
    return false;
}

// The hint's weighing, marking each cell of a group as it is counted.
int hintKey(const Plan& plan, int id) {
    // -1 marks a cell that can belong to no group: empty, a block, or a mega of any colour but
    // Champi.
    const ModelItemM3* m = plan[id].get();
    if (!m || m->IsBlock() || (m->IsMega() && m->item_color != ModelItemM3::Champi)) return -1;
    return m->item_color;
}

// Measures the group around a cell through a key function in place of the plan, so a swapped board
// can be read without making one. It returns the number of distinct cells in the group and the
// longer of the two straight runs.
template <class Key>
PropositionInfos around(int id, int n, bool present, Key key) {
    const int Cm = ModelPartieMatch3::colonnes, Lm = ModelPartieMatch3::lignes;
    // An id off the board, a board without size, a plan that is too short or an absent piece gives
    // zeros before any cell is read.
    if (Cm <= 0 || Lm <= 0 || id < 0 || id >= n || n < Lm * Cm || !present) return {0, 0, 0};
    const int kp = key(id);
    const int co = id % Cm, li = id / Cm;
    // The check on kp keeps cells with key -1 from matching one another.
    auto compatible = [&](int other) { return kp >= 0 && key(other) == kp; };
    auto at = [Cm](int i, int j) { return j + i * Cm; };
    // Runs and squares overlap, so each cell is marked when first counted. In a lone 2x2 square
    // the two arms and the cell itself make 3, and the square then adds only the diagonal: 4.
    std::vector<bool> inAll(n), inSquares(n);
    int all = 0, squares = 0;
    auto addAll = [&](int x) { all += !inAll[x]; inAll[x] = true; };
    auto addSquare = [&](int x) { squares += !inSquares[x]; inSquares[x] = true; };
    addAll(id);
    addSquare(id);
    // Both runs start at 1 for the cell itself. The loop headers lengthen them, while the bodies
    // mark the cells.
    int horizontal = 1, vertical = 1;
    for (int j = co - 1; j >= 0 && compatible(at(li, j)); --j, ++horizontal) addAll(at(li, j));
    for (int j = co + 1; j < Cm && compatible(at(li, j)); ++j, ++horizontal) addAll(at(li, j));
    for (int i = li - 1; i >= 0 && compatible(at(i, co)); --i, ++vertical) addAll(at(i, co));
    for (int i = li + 1; i < Lm && compatible(at(i, co)); ++i, ++vertical) addAll(at(i, co));
    // Takes the other three corners and counts nothing unless all of them match.
    auto square = [&](int a, int b, int c) {
        if (!compatible(a) || !compatible(b) || !compatible(c)) return;
        for (int x : {a, b, c}) {
            addAll(x);
            addSquare(x);
        }
    };
    // The four squares that have this cell as a corner, each tried only where the board has room
    // for it.
    if (li > 0 && co < Cm - 1) square(at(li - 1, co), at(li - 1, co + 1), at(li, co + 1));
    if (li > 0 && co > 0) square(at(li - 1, co - 1), at(li - 1, co), at(li, co - 1));
    if (li < Lm - 1 && co < Cm - 1) square(at(li + 1, co + 1), at(li + 1, co), at(li, co + 1));
    if (co > 0 && li < Lm - 1) square(at(li + 1, co - 1), at(li + 1, co), at(li, co - 1));
    return {0, std::max(all, squares), std::max(vertical, horizontal)};
}

// Picks the swap with the highest TypeMove, then the one lowest on the board. An empty list gives
// no hint.
std::optional<Proposition> best(const std::vector<Proposition>& list, const Plan& plan) {
    const int n = static_cast<int>(plan.size());
    std::optional<PropositionStats> top;
    for (const auto& p : list) {
        // The greater row index of the two cells, so a vertical swap between rows 3 and 4 counts
        // as row 4.
        const int ligne = std::max(p.id1 / C(), p.id2 / C());
        PropositionInfos infos{p.combo, 0, 0};
        // A combo is weighed by its combo value alone; the groups around it are not measured.
        if (!p.IsCombo()) {
            // Reads the board as if the swap had been made: each of the two cells answers with the
            // other's key and the plan stays untouched.
            auto swapped = [&](int k) { return hintKey(plan, k == p.id1 ? p.id2 : k == p.id2 ? p.id1 : k); };
            // The presence flag looks at the opposite cell, because that is the piece that arrives
            // here.
            const PropositionInfos a = around(p.id1, n, plan[p.id2] != nullptr, swapped);
            const PropositionInfos b = around(p.id2, n, plan[p.id1] != nullptr, swapped);
            infos = {-1, std::max(a.all, b.all), std::max(a.lines, b.lines)};
        }
        const PropositionStats s(p, infos, ligne);
        // Strict comparisons keep the earlier swap on a full tie, so the order made by list()
        // decides the hint as well.
        if (!top || s.TypeMove() > top->TypeMove() || (s.TypeMove() == top->TypeMove() && s.ligne > top->ligne))
            top = s;
    }
    if (!top) return std::nullopt;
    return top->proposition;
}

using Result = std::optional<std::vector<std::optional<InfoShuffle>>>;

// Deals the movable pieces to new cells until the board has no ready match and at least one swap.
// Results are indexed by destination and stay unset for cells that cannot move. After a failed
// series the pieces in plan are recoloured in place and the next series starts; no value comes
// back once the last one has failed.
Result shuffle(Plan& plan, int series) {
    const int n = L() * C();
    std::vector<int> movable;
    for (int i = 0; i < n; ++i)
        if (plan[i]->Movable()) movable.push_back(i);
    // Kept across attempts: a completed attempt overwrites each cell, because there are as many
    // free cells as pieces to deal.
    std::vector<std::optional<InfoShuffle>> result(n);
    Plan placed(n);
    for (int attempt = 0; attempt < UtilM3::AttemptsPerSeries; ++attempt) {
        std::vector<int> free = movable;
        bool abandoned = false;
        for (int j = 0; j < n && !abandoned; ++j) {
            if (!plan[j]->Movable()) {
                placed[j] = plan[j];
                result[j].reset();
                continue;
            }
            int k = UtilM3::Rand().range(0, static_cast<int>(free.size()));
            int c = free[k];
            // The piece drew its own cell. On the last cell of the board only that one place is
            // left, so drawing again could not help and the attempt is dropped. Elsewhere it draws
            // up to 99 more times and then stays where it is if luck never changed.
            if (c == j) {
                if (j == n - 1) {
                    abandoned = true;
                    break;
                }
                for (int retry = 0; retry < 99 && c == j; ++retry) {
                    k = UtilM3::Rand().range(0, static_cast<int>(free.size()));
                    c = free[k];
                }
            }
            // Erasing keeps the remaining cells in order. Since k is an index into this list,
            // another way of removing would turn the same draws into a different shuffle.
            free.erase(free.begin() + k);
            placed[c] = plan[j]->CloneShuffle(*plan[c]);
            result[c] = InfoShuffle(placed[c], c, j, plan[c]);
        }
        // The abandoned flag must be tested first: placed then lacks its last piece, and on a
        // first attempt that entry is still null.
        if (abandoned || clearable(placed)) continue;
        std::vector<Proposition> moves;
        // Asks for a real swap from list(); a mega beside a normal piece, which satisfies anyMove,
        // does not suffice here.
        list(placed, moves, true);
        if (!moves.empty()) return result;
    }
    // The recolouring fallback.
    bool all = series >= 10;
    // Series 0 notes which pieces have no colour, and series 0 to 9 recolour only those. From
    // series 10 on the whole board is recoloured, apart from immutable cells.
    if (!all) {
        if (series == 0)
            for (int i = 0; i < n; ++i) plan[i]->wasDead = plan[i]->item_color == ModelItemM3::NoColor;
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            ModelItemM3& r = *plan[i];
            if (!r.wasDead || r.Immuable()) continue;
            r.isDead = false;
            r.item_color = ModelPartieMatch3::GetPieceRandom();
            r.item_type = ModelItemM3::Normal;
            changed = true;
        }
        // When no noted piece could be recoloured, another try would deal the same pieces again,
        // so the whole board is recoloured at once.
        all = !changed;
    }
    if (all)
        for (int i = 0; i < n; ++i) {
            ModelItemM3& r = *plan[i];
            if (r.Immuable()) continue;
            r.isDead = false;
            r.item_color = ModelPartieMatch3::GetPieceRandom();
            // Special pieces keep their type under the new colour, except when that colour is
            // Champi, which makes them normal.
            if (r.item_color == ModelItemM3::Champi || r.item_type <= ModelItemM3::Normal)
                r.item_type = ModelItemM3::Normal;
        }
    // The last series recolours too before giving up, so the plan it leaves behind differs from
    // the one it tried.
    if (series < UtilM3::LastSeries) return shuffle(plan, series + 1);
    return std::nullopt;
}

}  // namespace records

// Clones each record. Copying the Plan alone would share the records, and the recolouring by one
// shuffle would show in the other.
Plan clones(const Plan& plan) {
    Plan out;
    for (const auto& r : plan) out.push_back(r->Clone());
    return out;
}

// A failed ASSERT here leaves only this helper, so the calling test goes on to its next step.
void expectSameRecords(const Plan& a, const Plan& b, const std::string& where) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) ASSERT_EQ(*a[k], *b[k]) << where << " cell " << k;
}

// Two shuffles that both gave up count as equal; otherwise each destination must agree on being
// set, on its source and on both records.
void expectSameShuffle(const records::Result& want, const records::Result& got, const std::string& where) {
    ASSERT_EQ(want.has_value(), got.has_value()) << where;
    if (!want) return;
    ASSERT_EQ(want->size(), got->size()) << where;
    for (std::size_t c = 0; c < want->size(); ++c) {
        const auto& w = (*want)[c];
        const auto& g = (*got)[c];
        ASSERT_EQ(w.has_value(), g.has_value()) << where << " cell " << c;
        if (!w) continue;
        EXPECT_EQ(w->old_id, g->old_id) << where;
        ASSERT_EQ(w->new_id, g->new_id) << where << " cell " << c;
        EXPECT_EQ(*w->item, *g->item) << where << " cell " << c;
        EXPECT_EQ(*w->item_avant, *g->item_avant) << where << " cell " << c;
    }
}

constexpr int kPlateaux = match3_testing::SeededBoardsASize;

TEST(CompactBoard, GivesTheRecordsResultsOnSeededBoardsOfEverySize) {
    ModelPartieMatch3::pourcChampi = 10;
    int shuffled = 0, recoloured = 0;
    for (int side = 5; side <= 9; ++side) {
        match3_testing::SetBoardSize(side, side);
        // One generator per size, seeded from the side, so a size repeats its boards exactly, but
        // each board depends on the draws made for those before it.
        platform::Rng rng(6500 + side);
        for (int round = 0; round < kPlateaux; ++round) {
            const std::string where = std::to_string(side) + "x" + std::to_string(side) + " board " +
                                      std::to_string(round);
            const int colours = rng.range(3, 6);  // the levels play 4 or 5; 3 makes shuffles recolour
            ModelPartieMatch3::nbCouleurSky = 1 + colours;
            const Plan plan = match3_testing::SeededBoard(rng, side, side, colours);
            CompactBoard board;
            ASSERT_TRUE(board.Assign(side, side, plan));

            for (bool firstOnly : {false, true}) {
                std::vector<Proposition> want, fromPlan, fromBoard;
                records::list(plan, want, firstOnly);
                // The function under test has one overload for the plan and one for the compact
                // board; both must give the reference list in the same order.
                UtilM3::ListPropositions(plan, fromPlan, firstOnly);
                UtilM3::ListPropositions(board, fromBoard, firstOnly);
                ASSERT_EQ(want, fromPlan) << where;
                ASSERT_EQ(want, fromBoard) << where;
                // The hint needs the full list, since a first-only one may stop before the best
                // swap.
                if (!firstOnly) {
                    const auto hint = records::best(want, plan);
                    ASSERT_EQ(hint, BestProposition::getBest(want, plan)) << where;
                    ASSERT_EQ(hint, BestProposition::getBest(want, board)) << where;
                    ASSERT_EQ(hint, UtilM3::getPropositon(plan)) << where;
                    ASSERT_EQ(hint, UtilM3::getPropositon(board)) << where;
                }
            }
            for (int id = 0; id < side * side; ++id) {
                const auto want = records::around(id, side * side, true, [&](int k) { return records::hintKey(plan, k); });
                const auto got = BestProposition::getCasesProches(id, plan);
                // Only the group size and the longest run are compared, the two values the
                // reference works out here.
                ASSERT_EQ(want.all, got.all) << where << " cell " << id;
                ASSERT_EQ(want.lines, got.lines) << where << " cell " << id;
            }
            ASSERT_EQ(records::anyMove(plan), UtilM3::HasAnyMove(board)) << where;
            ASSERT_EQ(records::anyMove(plan), UtilM3::HasAnyMove(plan)) << where;
            ASSERT_EQ(records::clearable(plan), UtilM3::isClearable(board)) << where;

            // The shuffle: the same draws on two copies of the board.
            const std::uint64_t seed = 1000003u * static_cast<std::uint64_t>(side) + round;
            Plan a = clones(plan), b = clones(plan);
            // Two generators are involved, one for the destinations and one for the new colours,
            // and both restart before each shuffle.
            UtilM3::Rand().reseed(seed);
            ModelPartieMatch3::SeedRandom(seed + 1);
            const records::Result want = records::shuffle(a, 0);
            // One extra draw after the shuffle. If the other side gets the same value, both
            // stopped at the same point of the random sequence.
            const std::uint64_t afterWant = UtilM3::Rand().next();
            UtilM3::Rand().reseed(seed);
            ModelPartieMatch3::SeedRandom(seed + 1);
            const records::Result got = UtilM3::CalculShuffle(b);
            ASSERT_EQ(afterWant, UtilM3::Rand().next()) << where;
            expectSameShuffle(want, got, where);
            expectSameRecords(a, b, where);  // the recolouring happened alike
            shuffled += want.has_value();
            // Stops at the first changed cell, so a board adds at most 1 however many pieces were
            // recoloured.
            for (std::size_t k = 0; k < plan.size(); ++k)
                if (!(*a[k] == *plan[k])) {
                    ++recoloured;  // the fallback ran
                    break;
                }
        }
    }
    // Drops the pending restart so it cannot fire in a later test.
    SetTimeout::ResetForTesting();  // a shuffle that gave up asked for a restart
    // Guards against an empty comparison: of the five sizes' boards, more than three sizes' worth
    // must have shuffled, and recolouring must have happened often enough to be tested.
    EXPECT_GT(shuffled, 3 * kPlateaux);
    EXPECT_GT(recoloured, kPlateaux / 2);
    ModelPartieMatch3::nbCouleurSky = 2;
    ModelPartieMatch3::pourcChampi = 0;
}

// Every series failing (one colour only): both readings give up alike.
TEST(CompactBoard, GivesUpLikeTheRecordsWhenNoArrangementExists) {
    match3_testing::SetBoardSize(9, 9);
    ModelPartieMatch3::nbCouleurSky = 2;
    ModelPartieMatch3::pourcChampi = 0;
    // Built as separate records, since each shuffle recolours its own.
    Plan a, b;
    for (int k = 0; k < 81; ++k) {
        a.push_back(ModelItemM3::MakeFromCode("121"));
        b.push_back(ModelItemM3::MakeFromCode("121"));
    }
    UtilM3::Rand().reseed(11);
    ModelPartieMatch3::SeedRandom(12);
    EXPECT_FALSE(records::shuffle(a, 0));
    UtilM3::Rand().reseed(11);
    ModelPartieMatch3::SeedRandom(12);
    EXPECT_FALSE(UtilM3::CalculShuffle(b));
    // Both plans have been through the recolouring of each series, so equal records show that the
    // failing path draws alike too.
    expectSameRecords(a, b, "one colour");
    SetTimeout::ResetForTesting();
}

// The copy follows the cells it is kept in step with.
TEST(CompactBoard, FollowsACellThatChanges) {
    match3_testing::SetBoardSize(5, 5);
    Plan plan = match3_testing::PlanFromRows({"23456", "34562", "22456", "56234", "62345"});
    CompactBoard board;
    ASSERT_TRUE(board.Assign(5, 5, plan));
    std::vector<Proposition> before, after, want;
    UtilM3::ListPropositions(board, before);
    EXPECT_FALSE(UtilM3::isClearable(board));
    // Row 2 starts with two pieces of colour 2, so this change makes three in a line and turns
    // isClearable from false to true.
    plan[UtilM3::getID(2, 2)]->item_color = 2;  // a third blue beside the pair
    plan[UtilM3::getID(4, 4)]->case_type = ModelItemM3::CaseBlock;
    // The board holds its own copy, so a change in the plan reaches it only through Set, cell by
    // cell.
    board.Set(UtilM3::getID(2, 2), *plan[UtilM3::getID(2, 2)]);
    board.Set(UtilM3::getID(4, 4), *plan[UtilM3::getID(4, 4)]);
    UtilM3::ListPropositions(board, after);
    UtilM3::ListPropositions(plan, want);
    EXPECT_EQ(want, after);
    // Makes sure the two edits really altered the list; otherwise a board that ignored Set could
    // pass.
    EXPECT_NE(before, after);
    EXPECT_TRUE(UtilM3::isClearable(board));
    EXPECT_FALSE(board.Assign(5, 5, Plan(24)));  // a short plan is refused
    // A refused plan, 24 cells for 25, leaves the board empty and not with its former content.
    EXPECT_EQ(board.size(), 0);
}

}  // namespace
