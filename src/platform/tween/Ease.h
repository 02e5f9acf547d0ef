#pragma once
#include <optional>
#include <string_view>

namespace platform::tween {

// Easing curves: progress 0..1 in, eased progress out (Back and Elastic go
// past the ends). The standard in/out/in-out families.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The ease of a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// The Back overshoot when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// overshoot: the Back eases' overshoot, the Elastic eases' amplitude (at least
// 1); the other eases ignore it. period: the Elastic eases' period (0: 0.3,
// 0.45 for in-out).
float evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0);
// "OutBack" -> Ease::OutBack; nothing for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease ease);

}  // namespace platform::tween
