#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Vector.h"

namespace platform::ui {
class Image;
class RectTransform;
}  // namespace platform::ui

// The full-screen effect that opens a level shown after a change of level:
// a background and a circle swell and fade over the board with a burst of
// six stars and a big star (1.12 s), then the level's music starts and
// every part goes. After a loss it plays its other look and sound. Without
// its parent object it stays inert.
class TransitionLevels : public platform::Component {
public:
    static constexpr const char* CheminParent = "Canvas/Match3_portrait/Transition_Parent";
    static const std::array<platform::ui::Vec2, 6> POS_ETOILES_BEFORE;
    static const std::array<platform::ui::Vec2, 6> POS_ETOILES_AFTER;

    bool GoodOrBad = true;
    float ScaleTime = 1, ScaleTimeStars = 1, ScaleTimeDisparitionFond = 1;
    bool ForcedBad = false, ForcedTrue = false;

    platform::Ref<platform::ui::RectTransform> RectFond{}, RectRond{}, RectEtoileBig{};
    std::array<platform::Ref<platform::ui::RectTransform>, 6> RectEtoiles{};
    platform::Ref<platform::ui::Image> ImageFond{}, ImageRond{}, ImageEtoileBig{};
    std::array<platform::Ref<platform::ui::Image>, 6> ImageEtoiles{};

    // A new transition on the level screen (it starts on the next frame).
    static TransitionLevels* Creer();
    bool Demarree() const { return demarree_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InstanciateElements();
    void Step2();
    void Step2Bis();
    void Step3();
    void DestroyToutlemonde();
    bool demarree_ = false;
    bool fini_ = false;
    bool step2_ = false;
};
