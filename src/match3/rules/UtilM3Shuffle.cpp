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

bool UtilM3::isClearable(const Plan& plan) {
    if (!fullPlan(plan)) return false;
    const int L = lignes, C = colonnes;
    auto p = [&](int li, int co) -> const ModelItemM3& { return *plan[co + li * C]; };
    for (int co = 0; co < C; ++co) {
        int count = 0;
        for (int li = 0; li < L - 1; ++li) {
            if (!p(li, co).IsCompatible(p(li + 1, co))) {
                count = 0;
                continue;
            }
            if (++count > 1) return true;
            if (co < C - 1 && p(li + 1, co).IsCompatible(p(li + 1, co + 1)) &&
                p(li + 1, co).IsCompatible(p(li, co + 1)))
                return true;
        }
    }
    for (int li = 0; li < L; ++li) {
        int count = 0;
        for (int co = 1; co < C; ++co) {
            if (!p(li, co - 1).IsCompatible(p(li, co))) {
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
    std::vector<int> movable;
    for (int i = 0; i < n; ++i)
        if (_plan[i]->Movable()) movable.push_back(i);

    std::vector<std::optional<InfoShuffle>> result(n);
    Plan placed(n);
    std::vector<Proposition> moves;
    for (int attempt = 0; attempt < AttemptsPerSeries; ++attempt) {
        std::vector<int> free = movable;
        bool abandoned = false;
        for (int j = 0; j < n && !abandoned; ++j) {
            if (!_plan[j]->Movable()) {
                placed[j] = _plan[j];
                result[j].reset();
                continue;
            }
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
            placed[c] = _plan[j]->CloneShuffle(*_plan[c]);
            result[c] = InfoShuffle(placed[c], c, j, _plan[c]);
        }
        if (abandoned) continue;
        if (isClearable(placed)) continue;
        ListPropositions(placed, moves, true);
        if (!moves.empty()) return result;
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
