#pragma once
#include "match3/model/LevelLinks.h"
#include "match3/runtime/LevelScreenState.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Vector.h"

namespace platform::ui {
class Image;
}

// The jelly gauge on the glass panel: a pink fill for the pink cells and a
// green one for the green-jelly cells, each animated towards its share of
// the board's colourable cells and nudged down near the ends of its range.
// The jelly layer writes the total when it counts the board; a board with
// no colourable cell shows both fills at their floor instead of dividing
// by zero.
class JaugeJellies : public platform::Component {
public:
    static constexpr float Multiplicateur = 0.634f;
    static constexpr float AjouteVert = 0.363f;
    static constexpr float MinBeforeReplacageGreen = 0.432f;
    static constexpr float MaxBeforeReplacageGreen = 0.904f;
    static constexpr float MinBeforeReplacagePink = 0.1f;
    static constexpr float MaxBeforeReplacagePink = 0.57f;

    // Set on the scene.
    platform::Ref<platform::GameObject> CadrePink{}, CadreGreen{};
    platform::Ref<platform::ui::Image> CadrePinkIm{}, CadreVertIm{};
    float ValeurActuellePrctRose = 0, ValeurActuellePrctVert = 0;
    platform::ui::Vec2 StockPositionInitiale{};
    float ValueDecallageMax = 4;

    static inline float& TotalCases = LevelLinks::TotalCases;
    static inline float valuePink = 0;
    static inline float valueGreen = 0;
    // The gauge is frozen from the screen's start until the level's intro ends.
    static inline bool& CantUpdateJauge = LevelScreenState::CantUpdateJauge;
    static inline bool& HasToReinit = LevelScreenState::HasToReinit;

    static float CalculPrctRose(float Value);
    static float CalculPrctGreen(float Value);
    bool HasToGoUnderPink() const;
    bool HasToGoUnderGreen() const;
    void ReplacageMasks();
    static void ResetFlags();

protected:
    void Start() override;
    void FixedUpdate() override;
};
