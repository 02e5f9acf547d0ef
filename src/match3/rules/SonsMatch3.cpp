/*
 * Maps sound ids to names and volume factors, using the id directly as the index into the name
 * table.
 */
#include "match3/rules/SonsMatch3.h"

#include <array>

namespace {
// The order must follow the enum, including the ids it leaves implicit: Combo_1 is 17, so Combo_3
// sits at index 19, and level1 is 35, so level12 sits at 46. Inserting a name in the middle shifts
// the ones after it.
constexpr std::array<std::string_view, SonsMatch3Table::Count> kNames{
    "",
    "DeplacementOK", "DeplacementNOK", "ExplosionChampi", "ExplosionNormal", "TransformChampi",
    "CreationMegaNormal", "CreationMegaChampi", "EffetMega", "EffetEclair", "CreationSuperNormal",
    "CreationSuperChampi", "EffetSuper", "JellyRose", "JellyVert", "CasseGlace", "CassePrison",
    "Combo_1", "Combo_2", "Combo_3", "Combo_4", "Combo_5", "Combo_6", "Combo_7", "Combo_8", "Combo_9",
    "TransitionMonde", "VieGagne", "BonusPerc", "BonusMult", "Tirelire", "TirelireNew",
    "Compliment1", "Compliment2", "Compliment3",
    "level1", "level2", "level3", "level4", "level5", "level6", "level7", "level8", "level9", "level10",
    "level11", "level12", "level13", "level14",
    "GainCoups", "TransitionNegative"};
}  // namespace

// The range check comes before the cast, so a negative id cannot become a huge index. The views
// point at string literals and stay valid for the whole run.
std::string_view SonsMatch3Table::Name(int id) {
    return id > 0 && id < Count ? kNames[static_cast<std::size_t>(id)] : std::string_view{};
}

float SonsMatch3Table::Volume(int id) {
    switch (id) {
        case SonsMatch3::ExplosionChampi: return 0.5f;
        case SonsMatch3::ExplosionNormal:
        case SonsMatch3::CreationSuperNormal:
        case SonsMatch3::CreationSuperChampi: return 0.7f;
        case SonsMatch3::CasseGlace: return 0.6f;
        default: return 1;
    }
}
