// The shuffle of UtilM3: random arrangements of the movable pieces, with the
// recolouring fallback and, past the last series, a restart of the game.
#include <string>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/Match3SceneLifetime.h"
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
    std::vector<int> free;
    free.reserve(movable.size());
    static thread_local std::vector<Proposition> moves;
    for (int attempt = 0; attempt < AttemptsPerSeries; ++attempt) {
        free.assign(movable.begin(), movable.end());
        bool abandoned = false;
        for (int j = 0; j < n; ++j) {
            if (!source.movable(j)) continue;
            int k = Rand().range(0, static_cast<int>(free.size()));
            int c = free[k];
            if (c == j) {
                if (j == n - 1) {
                    abandoned = true;  // the last piece could only stay: try again
                    break;
                }
                for (int retry = 0; retry < 99 && c == j; ++retry) {
                    k = Rand().range(0, static_cast<int>(free.size()));
                    c = free[k];
                }
            }
            free.erase(free.begin() + k);
            placed.SetPiece(c, source.colour(j), source.type(j));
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
    Match3SceneLifetime::Add<&Match3SceneLifetime::RelanceLeJeu>(0.0f);
    return std::nullopt;
}
