#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/Trackable.h"

namespace platform {

class Engine;
class GameObject;

// The per-frame passes a component type has its own hook for: the engine
// walks only those that have one (Engine keeps a list per pass).
enum UpdatePass : std::uint8_t {
    kUpdatePass = 1,
    kLateUpdatePass = 2,
    kFixedUpdatePass = 4,
    kAllUpdatePasses = kUpdatePass | kLateUpdatePass | kFixedUpdatePass,
};

// A behaviour attached to a scene object. The engine calls its hooks:
// Awake on the first activation, OnEnable/OnDisable on every (de)activation,
// Start once before its first Update, then Update, LateUpdate and FixedUpdate
// while it is enabled on an active object, and OnDestroy when it goes.
class Component : public Trackable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    // What the frame's passes look for, as bits the base classes that they
    // handle set when made (ui::ComponentKind); 0 for the others.
    std::uint32_t kinds() const { return kinds_; }

protected:
    void addKinds(std::uint32_t bits) { kinds_ |= bits; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    // Application events from the window or the phone.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Around a change of parent of this component's object or of one above it.
    virtual void OnBeforeParentChanged(bool /*worldPositionStays*/) {}
    virtual void OnParentChanged(bool /*worldPositionStays*/) {}

private:
    friend class Engine;
    friend class GameObject;
    GameObject* object_ = nullptr;
    Engine* engine_ = nullptr;
    std::size_t registryIndex_ = static_cast<std::size_t>(-1);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable ran without a matching OnDisable yet
    bool destroying_ = false;
    bool waiting_ = false;  // queued, but inactive or disabled at its Start turn
    bool listed_ = false;  // in the engine's pass lists (enabled on an active object)
    std::uint8_t passes_ = kAllUpdatePasses;  // UpdatePass bits; all unless its type is known
    std::uint32_t kinds_ = 0;
    std::uint64_t startTurn_ = 0;  // when it was queued for its Start
    std::uint64_t serial_ = 0;     // registration order: the order the passes run in
};

namespace detail {
// Names T's hooks from a class derived from it, so protected overrides are
// seen; never made. A hook found in Component itself is the empty default.
template <class T>
struct UpdatePassProbe : T {
    using Default = void (Component::*)();
    static constexpr std::uint8_t passes() {
        // A hook that cannot be named here (private, overloaded) counts as one.
        std::uint8_t bits = kAllUpdatePasses;
        if constexpr (requires { &UpdatePassProbe::Update; })
            if constexpr (std::is_same_v<decltype(&UpdatePassProbe::Update), Default>) bits &= ~kUpdatePass;
        if constexpr (requires { &UpdatePassProbe::LateUpdate; })
            if constexpr (std::is_same_v<decltype(&UpdatePassProbe::LateUpdate), Default>) bits &= ~kLateUpdatePass;
        if constexpr (requires { &UpdatePassProbe::FixedUpdate; })
            if constexpr (std::is_same_v<decltype(&UpdatePassProbe::FixedUpdate), Default>)
                bits &= ~kFixedUpdatePass;
        return bits;
    }
};

// The passes a component of type T takes part in (all for a final type).
template <class T>
constexpr std::uint8_t updatePassesOf() {
    if constexpr (std::is_final_v<T>)
        return kAllUpdatePasses;
    else
        return UpdatePassProbe<T>::passes();
}
}  // namespace detail

}  // namespace platform
