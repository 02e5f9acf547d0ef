#pragma once
#include <memory>
#include <optional>
#include <utility>

#include "match3/rules/RayEffects.h"

class CaseMatch3;

// What a line clearer does when it explodes, and the bands of parallel rays of
// some combinations: every cell a ray crosses is marked for a forced explosion
// whose delay grows with its distance from the source, and the ray carries
// jelly along its path. The forced explosion step of the board runtime fires
// the cells; nothing is destroyed here but the source.
class GestionRayonsVertHori {
public:
    static constexpr int Normal = 1;
    static constexpr int Pink = 0;
    static constexpr int Green = 1;
    static constexpr int Empty = -1;
    static constexpr int StatePink = 1;
    static constexpr int StateGreen = 2;
    static constexpr int StateEmpty = 0;
    static constexpr int RaySpriteCount = 6;

    // The screen's ray objects; none installed: no visuals.
    static inline std::shared_ptr<RayEffects> Effects{};

    // The line clearer at [i, j] explodes after a match.
    static void DestructionPieceSuper(int i, int j);
    // ... in the forced step (no partner: i2 = j2 = -1), or swapped with another
    // line clearer at [i2, j2] (SuperCroix: a cross).
    static void DestructionPieceSuperForcee(int i, int j, bool SuperCroix, int i2, int j2);
    // A band of 3, 5 or 7 rays centred on [i, j]; any other count does nothing.
    static void GestionDesRayonsReglables(int i, int j, int combiendeRayons);

    // The forced delay of a cell k steps from a ray's start.
    static float DelayAt(int k) { return (static_cast<float>(k < 0 ? -k : k) + 0.7f) * 0.1f; }

    // Marks the cells of a line clearer's ray and carries jelly along it. The
    // player's selection counts for the starting jelly only when given: a ray
    // fired by a cascade has none.
    static void Rends_moi_mes_Cases_Ready_to_exploser(int i, int j, int i2, int j2, bool Vertical, bool SuperCroix,
                                                      bool IsChampiExplosion,
                                                      std::optional<std::pair<int, int>> selection = std::nullopt);
    static bool DetectIfITouchAPinkJellyOnly(int i, int j, int i2, int j2, bool Sens, bool Croix);
    static void ColorGestion(CaseMatch3& Case, int& color, int i, int t);

    static void GestionRayonPar3(int i, int j);
    static void GestionRayonPar5(int i, int j);
    static void GestionRayonPar7(int i, int j);
    static void InstanciationRayonsReglables(int i, int j, int CombienDeRayons, int QuelSens);
    static void Rends_Moi_Mes_Cases_Ready_A_exploser_Pour_Un_Rayon_Reglable(int i, int j, int QuelSens, bool Champi);
    static void CreationDunRayon(int i, int j, int QuelSens);
    static void InstanciationRayonMortel(int i, int j, bool Vertical, bool lesdeuxBools);
    static RayObject CreerGO(int i, int j, int color, bool ScalePositive);

private:
    // The selected piece's cell when the ray comes from the player's swap.
    static std::optional<std::pair<int, int>> swapSelection(int i, int j, int i2, int j2);
    static void pinkNeighbourRule(CaseMatch3& cell, CaseMatch3& previous);
};
