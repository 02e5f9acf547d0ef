#pragma once
#include <optional>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"

// One jelly cell of a gift's PP board: the coloured layer under the pieces,
// whose tile joins its coloured neighbours. Once coloured, a cell stays
// coloured for the life of the screen.
struct JellyType {
    // Indexes into the board's jelly tile table; each name lists the sides the
    // tile joins (H top, G left, B bottom, D right).
    static constexpr int Base = 0;
    static constexpr int B = 1;
    static constexpr int BD = 2;
    static constexpr int D = 3;
    static constexpr int G = 4;
    static constexpr int GB = 5;
    static constexpr int GBD = 6;
    static constexpr int HBD = 7;
    static constexpr int HD = 8;
    static constexpr int HG = 9;
    static constexpr int HGB = 10;
    static constexpr int HGBD = 11;
    static constexpr int HGD = 12;
    static constexpr int Centrehori = 13;
    static constexpr int NombreDeTuiles = 14;

    // What the tile of one cell depends on. Neighbours outside the board read
    // as not coloured, so narrow and low boards need no special case.
    struct Voisinage {
        int row = 0, rank = 0, largeur = 0, maxRow = -1;
        bool colorie = false;
        bool droiteColoriee = false;  // same row, rank + 1
        bool dessusColoriee = false;  // row + 1, same rank
    };

    // The tile of a cell, or nothing when it keeps the sprite it has (an
    // uncoloured cell, or a coloured one above the highest occupied row).
    static std::optional<int> Tuile(const Voisinage& v);
    static int GestionToutEnBas(const Voisinage& v);
    static int GestionSousMaxRow(const Voisinage& v);
    static int GestionMaxRow(const Voisinage& v);

    platform::Ref<platform::ui::Image> JellyActuelle;
    platform::Ref<platform::ui::Image> JellyCorner;
    int Row = 0;
    int Rank = 0;
    bool Colorie = false;
};
