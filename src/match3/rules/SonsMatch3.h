#pragma once
#include <string_view>

// The level's sound ids (0 has no sound). Each id has one clip on the sound
// player and a volume factor (Match3SFX).
struct SonsMatch3 {
    enum : int {
        DeplacementOK = 1,
        DeplacementNOK,
        ExplosionChampi,
        ExplosionNormal,
        TransformChampi,
        CreationMegaNormal,
        CreationMegaChampi,
        EffetMega,
        EffetEclair,
        CreationSuperNormal,
        CreationSuperChampi,
        EffetSuper,
        JellyRose,
        JellyVert,
        CasseGlace,
        CassePrison,
        Combo_1,  // to Combo_9 (25)
        TransitionMonde = 26,
        VieGagne,
        BonusPerc,
        BonusMult,
        Tirelire,
        TirelireNew,
        Compliment1,  // to Compliment3 (34)
        level1 = 35,  // to level14 (48)
        GainCoups = 49,
        TransitionNegative = 50,
    };
};

namespace SonsMatch3Table {
constexpr int Count = 51;  // ids 0..50
// The name of a sound id ("Combo_3", "level12"); "" for 0 and outside the table.
std::string_view Name(int id);
// The volume factor of a sound id (1 for most).
float Volume(int id);
}  // namespace SonsMatch3Table
