#pragma once
#include <string>
#include <vector>

namespace platform {
class Engine;
class Templates;
}  // namespace platform

// The match-3 screen's scene, built by code: the board canvas "Canvas x2"
// with its layers, the HUD canvas "Canvas" with every object the HUD and the
// effects find by path, the sound player and its tagged sources, the board's
// templates (pieces, overlays, block, floor tiles, jelly tile, effects) and
// their generated art and sounds. A template or clip missing when the scene is
// built is an error then (std::runtime_error), never a null found later by a
// waiting level step.
class Match3Scene {
public:
    // Registers Build as the match-3 screen's scene.
    static void Register();
    // Builds the scene in the current engine.
    static void Build();
    static void Build(platform::Engine& engine);

    // The piece list of the board views: slots 0..19 the pieces, 20 ice, 21 prison, 22 block.
    static const std::vector<std::string>& PieceTemplates();
    // Every template the scene registers (pieces and board tiles included).
    static const std::vector<std::string>& Templates();
    // Throws std::runtime_error naming every template of the list that t lacks.
    static void CheckTemplates(const platform::Templates& t);
};
