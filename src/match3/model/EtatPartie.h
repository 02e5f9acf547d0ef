#pragma once

// The states a saved game is reported in.
namespace EtatPartie {
inline constexpr const char* EnCours = "en_cours";
inline constexpr const char* Perdu = "perdu";
inline constexpr const char* Gagne = "gagne";
}  // namespace EtatPartie
