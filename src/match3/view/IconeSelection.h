#pragma once
#include "match3/runtime/LevelScreenState.h"
#include "platform/Component.h"
#include "platform/ui/Vector.h"

// The pulsing cursor over the selected piece. The piece input writes Index,
// the selected cell as (row i, column j), or (10000, 10000) once the
// selection is dropped; the cursor follows it while the player may move and
// is parked far off screen otherwise.
class IconeSelection : public platform::Component {
public:
    static constexpr platform::ui::Vec2 Parking{10211, 5557};
    static inline platform::ui::Vec2& Index = LevelScreenState::Selection;
    static inline float PosDepartX = 270;
    static inline float PosDepartY = -38.4f;

    float Speed = 0.12f;
    float ValueBasse = 0.85f;
    float ValueScaleMaxIconeAdded = 0.1f;
    float ValueScaleInitial = 1;
    bool UpOrDown = false;

    static void SetPosition(float Position_x, float Position_y) { Index = {Position_x, Position_y}; }
    // One pulse step; it schedules the next for as long as the cursor lives.
    void GestionOpacite();

protected:
    void Start() override;
    void Update() override;
};
