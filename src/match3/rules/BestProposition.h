#pragma once
#include <optional>
#include <vector>

#include "match3/model/ModelItemM3.h"
#include "match3/rules/CompactBoard.h"
#include "match3/rules/Proposition.h"
#include "match3/rules/PropositionStats.h"

// Picks the swap the hint shows among the board's possible swaps.
class BestProposition {
public:
    // The highest-ranked swap; of two equal ones the lower on the board, of two
    // on the same line the earlier. None for an empty list.
    static std::optional<Proposition> getBest(const std::vector<Proposition>& propositions,
                                              const std::vector<ItemRef>& plan);
    // The same choice read from a compact board's keys.
    static std::optional<Proposition> getBest(const std::vector<Proposition>& propositions,
                                              const CompactBoard& board);
    static PropositionStats getStatsProposition(const Proposition& proposition, const std::vector<ItemRef>& plan);
    // The compatible pieces around cell id: in lines through it and in squares with it.
    static PropositionInfos getCasesProches(int id, const std::vector<ItemRef>& pieces);
    static void AddToList(std::vector<int>& list, int value);

private:
    // getStatsProposition with each cell's compatibility key already computed.
    static PropositionStats statsAvecCles(const Proposition& proposition, const std::vector<ItemRef>& plan,
                                          std::vector<int>& keys);
};
