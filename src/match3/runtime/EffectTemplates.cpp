/*
 * Turns a colour or a bonus multiplier into an effect template name from the header's arrays.
 * Out-of-range input falls back to an entry of the same array, so both lookups answer any int.
 */
#include "match3/runtime/EffectTemplates.h"

#include <algorithm>

namespace EffectTemplates {

std::string_view Explosion(int colour) {
    if (colour < 1 || colour > static_cast<int>(Explosions.size())) return Explosions.back();
    return Explosions[static_cast<std::size_t>(colour - 1)];
}

std::string_view ScoreChampi(int multiplicateur) {
    const int k = std::clamp(multiplicateur, 1, static_cast<int>(ScoresChampi.size()));
    return ScoresChampi[static_cast<std::size_t>(k - 1)];
}

std::span<const std::string_view> All() {
    static const auto all = [] {
        // One piece, three scores, seven explosions and six others make 17 slots; a name added
        // below needs the size raised too.
        std::array<std::string_view, 1 + ScoresChampi.size() + Explosions.size() + 6> a{};
        std::size_t n = 0;
        a[n++] = PieceChampi;
        for (auto s : ScoresChampi) a[n++] = s;
        for (auto s : Explosions) a[n++] = s;
        for (auto s : {SplashRose, SplashVert, MegaChampi, MegaCadeau, BurstMegaChampis, BurstMegaCadeaux}) a[n++] = s;
        return a;
    }();
    return all;
}

bool Known(std::string_view name) {
    const auto all = All();
    return std::find(all.begin(), all.end(), name) != all.end();
}

}  // namespace EffectTemplates
