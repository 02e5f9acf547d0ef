#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Callback.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vector.h"

namespace platform::ui {

class Sprite;

// One animation written in code: keyed values on the object and its children
// (by path below the animated object, "" for itself), sprite frames, and
// events at times. Between two keys the value follows the earlier key's ease.
class AnimationClip {
public:
    enum class Property { AnchoredPosition, LocalScale, RotationZ, Alpha, Color, Sprite, Active };

    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};
        tween::Ease ease = tween::Ease::Linear;
    };
    struct Track {
        std::string path;
        Property property = Property::AnchoredPosition;
        std::vector<Key> keys;  // time order
        std::vector<std::pair<float, std::shared_ptr<ui::Sprite>>> frames;  // Sprite: shown from its time on
    };
    struct Event {
        float time = 0;
        std::string name;
        Callback action;  // may be null: listeners still hear the name
    };

    struct Key1 {
        float time;
        float value;
        tween::Ease ease = tween::Ease::Linear;
    };
    struct Key2 {
        float time;
        Vec2 value;
        tween::Ease ease = tween::Ease::Linear;
    };
    struct KeyColor {
        float time;
        ui::Color value;
        tween::Ease ease = tween::Ease::Linear;
    };

    AnimationClip() = default;
    explicit AnimationClip(float length) : length(length) {}

    AnimationClip& anchoredPosition(std::string path, std::vector<Key2> keys);
    AnimationClip& scale(std::string path, std::vector<Key2> keys);
    AnimationClip& rotation(std::string path, std::vector<Key1> keys);
    AnimationClip& alpha(std::string path, std::vector<Key1> keys);
    AnimationClip& color(std::string path, std::vector<KeyColor> keys);
    AnimationClip& active(std::string path, std::vector<Key1> keys);  // shown while the value is above 0.5
    AnimationClip& frames(std::string path, std::vector<std::pair<float, std::shared_ptr<ui::Sprite>>> frames);
    AnimationClip& event(float time, std::string name, Callback action = {});

    // The value of a keyed track at time t (clamped to its ends).
    static Key sample(const Track& track, float t);

    float length = 1;  // seconds
    std::vector<Track> tracks;
    std::vector<Event> events;  // any order
};

}  // namespace platform::ui
