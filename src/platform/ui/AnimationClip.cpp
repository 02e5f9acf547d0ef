/*
 * Builds a clip through chained calls and reads a keyed track at a given time. Each track builder
 * appends a new track, even for a path and property already present, and sorts its entries by
 * time, which sample() needs for its binary search. Values of one, two or four parts are packed
 * into the same four floats, so one blending routine serves all keyed properties.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>

namespace platform::ui {

namespace {
// Turns keys of any value type into the common form: fill writes the slots the property uses and
// the others stay 0.
template <class K, class F>
AnimationClip::Track keyed(std::string path, AnimationClip::Property p, const std::vector<K>& keys, F fill) {
    AnimationClip::Track t{std::move(path), p, {}, {}};
    for (const K& k : keys) {
        AnimationClip::Key key;
        key.time = k.time;
        key.ease = k.ease;
        fill(key, k.value);
        t.keys.push_back(key);
    }
    // Stable, so two keys at the same time keep their given order and make a jump: the value runs
    // up to the first and goes on from the second.
    std::stable_sort(t.keys.begin(), t.keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return t;
}
}  // namespace

AnimationClip& AnimationClip::anchoredPosition(std::string path, std::vector<Key2> keys) {
    tracks.push_back(keyed(std::move(path), Property::AnchoredPosition, keys, [](Key& k, Vec2 v) {
        k.v[0] = v.x;
        k.v[1] = v.y;
    }));
    return *this;
}

AnimationClip& AnimationClip::scale(std::string path, std::vector<Key2> keys) {
    tracks.push_back(keyed(std::move(path), Property::LocalScale, keys, [](Key& k, Vec2 v) {
        k.v[0] = v.x;
        k.v[1] = v.y;
    }));
    return *this;
}

AnimationClip& AnimationClip::rotation(std::string path, std::vector<Key1> keys) {
    tracks.push_back(keyed(std::move(path), Property::RotationZ, keys, [](Key& k, float v) { k.v[0] = v; }));
    return *this;
}

AnimationClip& AnimationClip::alpha(std::string path, std::vector<Key1> keys) {
    tracks.push_back(keyed(std::move(path), Property::Alpha, keys, [](Key& k, float v) { k.v[0] = v; }));
    return *this;
}

AnimationClip& AnimationClip::active(std::string path, std::vector<Key1> keys) {
    for (auto& k : keys) k.ease = tween::Ease::Linear;
    tracks.push_back(keyed(std::move(path), Property::Active, keys, [](Key& k, float v) { k.v[0] = v; }));
    return *this;
}

AnimationClip& AnimationClip::color(std::string path, std::vector<KeyColor> keys) {
    tracks.push_back(keyed(std::move(path), Property::Color, keys, [](Key& k, ui::Color c) {
        k.v[0] = c.r;
        k.v[1] = c.g;
        k.v[2] = c.b;
        k.v[3] = c.a;
    }));
    return *this;
}

AnimationClip& AnimationClip::frames(std::string path, std::vector<std::pair<float, std::shared_ptr<ui::Sprite>>> f) {
    // In time order, so a reader can take the last frame whose time has come.
    std::stable_sort(f.begin(), f.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    tracks.push_back(Track{std::move(path), Property::Sprite, {}, std::move(f)});
    return *this;
}

// Appended unsorted; whoever fires events has to put them in order.
AnimationClip& AnimationClip::event(float time, std::string name, Callback action) {
    events.push_back({time, std::move(name), std::move(action)});
    return *this;
}

AnimationClip::Key AnimationClip::sample(const Track& track, float t) {
    const auto& k = track.keys;
    if (k.empty()) return {};
    if (t <= k.front().time) return k.front();
    if (t >= k.back().time) return k.back();
    // The first key later than t. The two tests above put t strictly between the ends, so this key
    // and the one before it both exist.
    auto hi = std::upper_bound(k.begin(), k.end(), t, [](float x, const Key& key) { return x < key.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    const float span = b.time - a.time;
    Key out = a;
    out.time = t;
    if (span <= 0) return b;
    if (track.property == Property::Active) return a;  // steps, not blends
    const float e = tween::evaluate(a.ease, (t - a.time) / span);
    // With linear keys of 10 at 1 s and 20 at 3 s, t = 1.5 is a progress of 0.25 and gives 12.5.
    // An overshooting ease may leave the range between the two.
    for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * e;
    return out;
}

}  // namespace platform::ui
