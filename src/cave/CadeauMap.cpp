/*
 * Turns a board's digit text into a piece count per row: "203" with 4 rows gives {2, 0, 3, 0} and
 * hauteur_max 2, while a -1 never raises hauteur_max.
 */
#include "cave/CadeauMap.h"

#include <algorithm>

CadeauMap::CadeauMap(std::string_view map, int rows) : isEmpty(map == "0") {
    hauteur = std::clamp(rows, 0, LIGNES_MAX);
    tableau.assign(static_cast<std::size_t>(hauteur), 0);
    for (int r = 0; r < hauteur; ++r) {
        if (static_cast<std::size_t>(r) < map.size()) {
            const char c = map[static_cast<std::size_t>(r)];
            tableau[static_cast<std::size_t>(r)] = (c >= '0' && c <= '9') ? c - '0' : -1;
        }
        if (tableau[static_cast<std::size_t>(r)] > 0) hauteur_max = r;
    }
}
