#pragma once
#include <array>
#include <span>
#include <string_view>

// The names of the effect templates the board asks its views for. The code
// that asks and the level scene that registers read this one table, so a
// name cannot drift away from its template.
namespace EffectTemplates {

inline constexpr std::string_view PieceChampi = "stPieceChampiFX";
// The score pop over a harvested mushroom, by bonus multiplier 1..3.
inline constexpr std::array<std::string_view, 3> ScoresChampi = {"Scorechmpist0", "Scorechmpist1", "Scorechmpist2"};
// A piece's explosion by its colour 1..7.
inline constexpr std::array<std::string_view, 7> Explosions = {"Explosion_1", "Explosion_2", "Explosion_3",
                                                               "Explosion_4", "Explosion_5", "Explosion_6",
                                                               "Explosion_7"};
// A jelly tile's first splash.
inline constexpr std::string_view SplashRose = "SplashRose";
inline constexpr std::string_view SplashVert = "SplashVert";
// The Mega's emitters, and the bursts of the double Megas.
inline constexpr std::string_view MegaChampi = "MegaChampiFX";
inline constexpr std::string_view MegaCadeau = "MegaCadeauFX";
inline constexpr std::string_view BurstMegaChampis = "C9";
inline constexpr std::string_view BurstMegaCadeaux = "C7st";

// The explosion of a colour; a colour outside 1..7 gets the white one.
std::string_view Explosion(int colour);
// The score pop of a multiplier, held within 1..3.
std::string_view ScoreChampi(int multiplicateur);
// Every name above: the scene must register them all.
std::span<const std::string_view> All();
bool Known(std::string_view name);

}  // namespace EffectTemplates
