#pragma once
#include "match3/model/LevelLinks.h"
#include "platform/Callback.h"
#include "platform/HookState.h"
#include "platform/ui/Vector.h"

namespace platform {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace platform

// The mushroom distributor over the board: visual only, it flies a mushroom
// from the glass panel's icon onto the piece of a cell, which bumps when hit.
// The board rules call it by cell; the level hooks install the drop.
class Poop_A_champi_Distri {
public:
    // Flight time (and time until the piece is hit), scale-in, final shrink and bump.
    static constexpr float Delai = 0.4f;
    static constexpr float DelaiScale = 0.2f;
    static constexpr float DelaiScaleFin = 0.1f;
    // Start and end of the latest flight in the front mushroom layer; each drop
    // keeps its own copy and piece, so an overlapping one may overwrite these.
    static inline platform::ui::Vec3 PosInitiale{};
    static inline platform::ui::Vec3 PosFinale{};

    static inline platform::Delegate<int, int>& PoopMyChampiHook = LevelLinks::PoopMyChampi;
    static void PoopMyChampi(int i, int j) { PoopMyChampiHook(i, j); }
    static platform::HookStates Hooks() { return {{"Poop_A_champi_Distri.PoopMyChampiHook", PoopMyChampiHook.isNull()}}; }

    // The drop onto the piece of cell (i, j) of the board in play (the hook's form).
    static void PoopSurCase(int i, int j);
    // One drop onto a piece object; nothing without one.
    static void PoopMyChampi(platform::GameObject* piece);
    // Puts the flying copy into the front mushroom layer and computes the flight's ends.
    static void GetPositions(platform::GameObject& piece, platform::GameObject& vol, platform::GameObject& couche);
    // The hit piece's bump.
    static void TouchePiece(platform::ui::RectTransform& rect);
    static void Destroy(platform::GameObject* o);
};
