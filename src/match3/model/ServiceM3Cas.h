#pragma once

// The case names of the match-3 service: sent as the request field "cas" and
// echoed by the reply.
namespace ServiceM3Cas {
inline constexpr const char* Affiche = "affiche";
inline constexpr const char* Creer = "creer";
inline constexpr const char* Sauve = "sauve";
inline constexpr const char* Perdu = "perdu";
inline constexpr const char* AchatCoups = "achat_coups";
inline constexpr const char* AchatComplement = "achat_complement";
inline constexpr const char* AchatChampi = "achat_champi";
inline constexpr const char* AchatVie = "achat_vie";
inline constexpr const char* GainObjectif = "gain_objectif";
}  // namespace ServiceM3Cas
