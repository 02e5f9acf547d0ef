#pragma once
#include <string_view>
#include <vector>

// The fill of a gift board: one decimal digit per row, row 0 first, each the
// number of pieces present on that row.
struct CadeauMap {
    // Rows a board may have; a server count outside 0..this is clamped, so a
    // bad reply never builds a huge or negative table.
    static constexpr int LIGNES_MAX = 20;

    int hauteur_max = 0;  // highest row holding a piece, 0 when none
    int hauteur = 0;      // number of rows
    bool isEmpty = false; // the map text was exactly "0"
    std::vector<int> tableau;

    CadeauMap() = default;
    // Rows beyond the text are 0, characters beyond the rows are ignored, and
    // a character that is not a decimal digit counts -1.
    CadeauMap(std::string_view map, int rows);
};
