/*
 * Keeps the statics that hold the player's selection and last swap, and turns a colour and type
 * into a sprite index.
 */
#include "match3/rules/ClickOnACase.h"

ClickOnACase::Selection ClickOnACase::ChosenOne{};

void ClickOnACase::SetSwap(int ti1, int tj1, int ti2, int tj2) {
    i1 = ti1;
    j1 = tj1;
    i2 = ti2;
    j2 = tj2;
    SlideVertical = tj1 == tj2;
}

void ClickOnACase::ResetStatics() {
    i1 = j1 = i2 = j2 = 0;
    SlideVertical = false;
    ChosenOne = Selection{};
    Gliss = false;
    HasMoved = false;
}

int ClickOnACase::whatsmypiece(int coloriwant, int typehere, int CaseType) {
    if (coloriwant == 0 && typehere == 0) return 0;
    if (CaseType == 6) return 20;
    int index;
    if (coloriwant == 19) {
        index = 19;
    } else if (coloriwant >= 1 && coloriwant <= 6) {
        // Three sprites per colour, the mushroom's from index 0.
        index = coloriwant == 1 ? typehere - 1 : typehere + 3 * (coloriwant - 1);
    } else {
        return 0;
    }
    // Colour 3 with type 1 gives 1 + 6 = 7; colour 1 with type 0 gives -1, which falls back to
    // sprite 0.
    return index >= 0 && index < SpriteCount ? index : 0;
}
