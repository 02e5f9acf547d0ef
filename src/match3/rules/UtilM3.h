#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "match3/model/ModelItemM3.h"
#include "match3/rules/CompactBoard.h"
#include "match3/rules/Grid.h"
#include "match3/rules/InfoShuffle.h"
#include "match3/rules/Proposition.h"
#include "platform/Random.h"

// Analysis of a board as a flat plan of cell records, with no scene: flat
// indexes, the combination codes of two specials, the list of swaps that do
// something, and the shuffle of a stuck board. Cell [li, co] has flat index
// co + li x colonnes.
class UtilM3 {
public:
    using Plan = std::vector<ItemRef>;

    // Board size, set by the level load.
    static inline int colonnes = 0;
    static inline int lignes = 0;
    static inline int _nbRetryShuffle = 0;
    // The plan being shuffled.
    static inline Plan _plan;
    // The shuffle's generator: made once, seeded from the clock.
    static platform::Rng& Rand();

    static int getID(int li, int co) { return co + li * colonnes; }
    static int getCO(int id);
    static int getLI(int id);
    // Flat neighbours: below, above, right, left (those inside the board).
    static std::vector<int> getIndexAutour(int pos);
    // The flat form of a grid; the records are shared, not copied.
    static Plan plan2D_to_plan1D(const Grid<ItemRef>& plan);

    // The combination of swapping the specials at id1 and id2, -1 for none.
    static int getNumCombo(int id1, int id2, const Plan& plan);
    static int getNumCombo(int id1, int id2, const CompactBoard& board);
    static void addCombo(int id1, int id2, std::vector<Proposition>& list, const Plan& plan);

    // Every swap that makes a line of three, a square or a combination of two
    // specials, in the order the hint chooser relies on. A plan that is not a
    // full board of records gives an empty list.
    // With firstOnly the list stops at the first swap found (a stuck test).
    static void ListPropositions(const Plan& plan, std::vector<Proposition>& out, bool firstOnly = false);
    // The same on a compact board (its own size, not lignes x colonnes).
    static void ListPropositions(const CompactBoard& board, std::vector<Proposition>& out, bool firstOnly = false);
    // The hint: the best of the listed swaps, or none.
    static std::optional<Proposition> getPropositon(const Plan& plan);
    static std::optional<Proposition> getPropositon(const Grid<ItemRef>& plan);
    static std::optional<Proposition> getPropositon();  // the level's plan
    static std::optional<Proposition> getPropositon(const CompactBoard& board);
    // Whether any swap does something, a Mega next to a Normal piece included
    // (the hint list leaves those pairs out; a board with one is not stuck).
    static bool HasAnyMove(const Plan& plan);
    static bool HasAnyMove(const CompactBoard& board);

    // A new arrangement of the movable pieces with no ready-made line or
    // square and at least one move; one entry per destination cell, none for
    // the cells without a movable piece. When every series fails, the game's
    // restart is requested for the next frame and nothing is returned.
    static std::optional<std::vector<std::optional<InfoShuffle>>> CalculShuffle(const Grid<ItemRef>& plan);
    static std::optional<std::vector<std::optional<InfoShuffle>>> CalculShuffle(const Plan& plan);
    // The plan already holds a line of three or a 2 x 2 square.
    static bool isClearable(const Plan& plan);
    static bool isClearable(const CompactBoard& board);

    static constexpr int AttemptsPerSeries = 100;
    static constexpr int LastSeries = 31;

private:
    using ShuffleResult = std::optional<std::vector<std::optional<InfoShuffle>>>;
    static ShuffleResult _shuffle(bool first);
    static ShuffleResult _shuffleFail();
    static bool fullPlan(const Plan& plan);
    // isClearable on a board's keys alone.
    static bool clearableKeys(const std::uint16_t* keys, int lignes, int colonnes);
};
