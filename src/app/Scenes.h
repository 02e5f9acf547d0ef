#pragma once
#include <string_view>

// The screen ids, one scene each. Vip has a scene name but no screen is ever
// shown for it.
enum class Scenes : int {
    None = -1,
    Loading = 0,
    Home = 1,
    Match3 = 2,
    Cadeaux = 3,
    CadeauxLock = 4,
    Cadeau = 5,
    Social = 6,
    PreCaverne = 7,
    AchatPP = 8,
    Vip = 9,
    Caverne_Vainqueurs = 10,
};

// The scene loaded for a screen id; "" for None and for a value outside the table.
std::string_view ScenesName(Scenes id);
