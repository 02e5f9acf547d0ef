#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/Trackable.h"

namespace platform {

class Engine;
class GameObject;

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
    std::uint32_t kinds_ = 0;
    std::uint64_t startTurn_ = 0;  // when it was queued for its Start
};

}  // namespace platform
