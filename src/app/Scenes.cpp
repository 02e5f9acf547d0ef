/*
 * Turns a screen id into its scene name by using the id's number as an index, so the table must
 * keep the enum's order.
 */
#include "app/Scenes.h"

#include <array>

std::string_view ScenesName(Scenes id) {
    static constexpr std::array<std::string_view, 11> noms{
        "Loading",     "zanfora_view", "Match3", "Caverne", "Caverne_Locked",    "Caverne_Cadeau",
        "Social",      "Pre_Caverne",  "Achat_PP", "Vip",   "Caverne_Vainqueurs"};
    const int i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(noms.size())) return {};
    return noms[static_cast<std::size_t>(i)];
}
