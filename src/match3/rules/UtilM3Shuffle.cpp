// The shuffle of UtilM3: random arrangements of the movable pieces, with the
// recolouring fallback and, past the last series, a restart of the game.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/UtilM3.h"
#include "platform/Log.h"

std::optional<std::vector<std::optional<InfoShuffle>>> UtilM3::CalculShuffle(const Grid<ItemRef>& plan) {
    return CalculShuffle(plan2D_to_plan1D(plan));
}

std::optional<std::vector<std::optional<InfoShuffle>>> UtilM3::CalculShuffle(const Plan& plan) {
    _plan = plan;
    if (!fullPlan(_plan)) return std::nullopt;  // nothing to arrange; the board stays as it is
    return _shuffle(true);
}

namespace {
// The plan of the series under way and the attempt being tested, as bytes:
// an attempt moves pieces between cells without making a single record.
CompactBoard& seriesBoard() {
    static CompactBoard b;
    return b;
}
CompactBoard& attemptBoard() {
    static CompactBoard b;
    return b;
}

// Rng::range(0, span) of the shuffle's generator, draw for draw, without its two
// 64-bit divisions a draw (most of an attempt's time): the rejection bound of
// each span is kept, and the remainder is taken by multiplication.
class Draws {
public:
    int below(int span) {
        if (span <= 1) return span == 1 ? (UtilM3::Rand().range(0, 1)) : 0;
        const Span& s = span_(span);
        std::uint64_t x;
        do x = UtilM3::Rand().next();
        while (x >= s.limit);
        // x mod span with a 128-bit inverse (exact for every 64-bit x).
        const unsigned __int128 low = s.inverse * x;
        const auto lo = static_cast<std::uint64_t>(low), hi = static_cast<std::uint64_t>(low >> 64);
        const unsigned __int128 bottom = (static_cast<unsigned __int128>(lo) * s.d) >> 64;
        const unsigned __int128 top = static_cast<unsigned __int128>(hi) * s.d;
        return static_cast<int>((bottom + top) >> 64);
    }

private:
    struct Span {
        std::uint64_t d = 0, limit = 0;
        unsigned __int128 inverse = 0;
    };
    const Span& span_(int span) {
        if (static_cast<std::size_t>(span) >= spans_.size()) spans_.resize(static_cast<std::size_t>(span) + 1);
        Span& s = spans_[static_cast<std::size_t>(span)];
        if (s.d == 0) {
            s.d = static_cast<std::uint64_t>(span);
            s.limit = UINT64_MAX - UINT64_MAX % s.d;
            s.inverse = ~static_cast<unsigned __int128>(0) / s.d + 1;
        }
        return s;
    }
    std::vector<Span> spans_;
};

Draws& draws() {
    static Draws d;
    return d;
}

}  // namespace

bool UtilM3::isClearable(const Plan& plan) {
    if (!fullPlan(plan)) return false;
    CompactBoard& board = attemptBoard();
    board.Assign(lignes, colonnes, plan);
    return isClearable(board);
}

bool UtilM3::isClearable(const CompactBoard& board) {
    const int L = board.lignes(), C = board.colonnes();
    const std::uint16_t* key = board.keys();
    auto p = [&](int li, int co) { return key[co + li * C]; };
    for (int co = 0; co < C; ++co) {
        int count = 0;
        for (int li = 0; li < L - 1; ++li) {
            if (p(li, co) != p(li + 1, co)) {
                count = 0;
                continue;
            }
            if (++count > 1) return true;
            if (co < C - 1 && p(li + 1, co) == p(li + 1, co + 1) && p(li + 1, co) == p(li, co + 1)) return true;
        }
    }
    for (int li = 0; li < L; ++li) {
        int count = 0;
        for (int co = 1; co < C; ++co) {
            if (p(li, co - 1) != p(li, co)) {
                count = 0;
                continue;
            }
            if (++count > 1) return true;
        }
    }
    return false;
}

UtilM3::ShuffleResult UtilM3::_shuffle(bool first) {
    _nbRetryShuffle = first ? 0 : _nbRetryShuffle + 1;
    const int n = colonnes * lignes;
    CompactBoard& source = seriesBoard();
    source.Assign(lignes, colonnes, _plan);
    std::vector<int> movable;
    for (int i = 0; i < n; ++i)
        if (source.movable(i)) movable.push_back(i);

    // Cells without a movable piece keep theirs; every attempt that reaches
    // the end writes every movable cell once.
    CompactBoard& placed = attemptBoard();
    placed = source;
    std::vector<int> from(n, -1);
    // The destinations still free, in ascending order (two bytes a cell: the
    // list is shifted down at every piece placed).
    const std::vector<std::uint16_t> allFree(movable.begin(), movable.end());
    std::vector<std::uint16_t> free;
    free.reserve(allFree.size());
    static thread_local std::vector<Proposition> moves;
    for (int attempt = 0; attempt < AttemptsPerSeries; ++attempt) {
        free.assign(allFree.begin(), allFree.end());
        bool abandoned = false;
        for (int j = 0; j < n; ++j) {
            if (!source.movable(j)) continue;
            int k = draws().below(static_cast<int>(free.size()));
            int c = free[k];
            if (c == j) {
                if (j == n - 1) {
                    abandoned = true;  // the last piece could only stay: try again
                    break;
                }
                for (int retry = 0; retry < 99 && c == j; ++retry) {
                    k = draws().below(static_cast<int>(free.size()));
                    c = free[k];
                }
            }
            free.erase(free.begin() + k);
            placed.MovePiece(c, source, j);
            from[c] = j;
        }
        if (abandoned) continue;
        if (isClearable(placed)) continue;
        ListPropositions(placed, moves, true);
        if (moves.empty()) continue;
        // Only the accepted arrangement is made into records.
        std::vector<std::optional<InfoShuffle>> result(n);
        for (int c : movable) {
            const int j = from[c];
            result[c] = InfoShuffle(_plan[j]->CloneShuffle(*_plan[c]), c, j, _plan[c]);
        }
        return result;
    }
    return _shuffleFail();
}

UtilM3::ShuffleResult UtilM3::_shuffleFail() {
    const int n = colonnes * lignes;
    const int t = _nbRetryShuffle;
    bool recolourAll = t >= 10;
    if (!recolourAll) {
        if (t == 0)
            for (int i = 0; i < n; ++i) _plan[i]->wasDead = _plan[i]->item_color == ModelItemM3::NoColor;
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            ModelItemM3& r = *_plan[i];
            if (!r.wasDead || r.Immuable()) continue;
            r.isDead = false;
            r.item_color = ModelPartieMatch3::GetPieceRandom();
            r.item_type = ModelItemM3::Normal;
            changed = true;
        }
        recolourAll = !changed;
    }
    if (recolourAll) {
        for (int i = 0; i < n; ++i) {
            ModelItemM3& r = *_plan[i];
            // Ice, prison and block pieces never move, and the board never gets
            // new colours for them: the analysis keeps their real colours.
            if (r.Immuable()) continue;
            r.isDead = false;
            r.item_color = ModelPartieMatch3::GetPieceRandom();
            if (r.item_color == ModelItemM3::Champi || r.item_type <= ModelItemM3::Normal)
                r.item_type = ModelItemM3::Normal;
        }
    }
    if (t < LastSeries) return _shuffle(false);

    // Restarting here would reset the game under the board runtime's feet in
    // the middle of its frame: the restart runs at the next timer step instead.
    platform::logLine(platform::LogLevel::Warning, "__Zanfora__ [UtilM3] no arrangement after " +
                                                       std::to_string(t + 1) + " series: restarting the game");
    LevelLinks::RelanceLeJeu(0.0f);
    return std::nullopt;
}
