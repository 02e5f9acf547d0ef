#pragma once
#include <string>

#include "platform/tween/Ease.h"

namespace platform {
class GameObject;
namespace ui {
class TextGraphic;
}
}  // namespace platform

// Pop-ins of the level's effects, panels and texts.
class EffetsApparition {
public:
    // Scales the object from ScaleInitial to ScaleFinal over Speed after
    // Delai; an image also fades in from 0 unless donttouchAlpha (to 255, so
    // it is opaque almost at once).
    static void EffectAppearing(platform::GameObject& object, float ScaleInitial, float ScaleFinal,
                                platform::tween::Ease MyEase, float Delai, float Speed, bool donttouchAlpha);
    // Scales the object from ScaleInitial to 1 with the overshoot; its canvas
    // group fades from 0 to 1 over SpeedAlpha unless donttouchAlpha.
    static void EffectAppearingGroupe(platform::GameObject& object, float ScaleInitial, platform::tween::Ease MyEase,
                                      float Delai, float Speed, float SpeedAlpha, float Overshoot,
                                      bool donttouchAlpha);
    // Shows the text TextIwant popping from scale 0 to ScaleFinal; with Alpha 1
    // its alpha starts at ScaleInitiale and rises to 255.
    static void EffectAppearingText(platform::ui::TextGraphic& text, float delai, const std::string& TextIwant,
                                    float ScaleInitiale, float ScaleFinal, float Alpha);
};
