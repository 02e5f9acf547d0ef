/*
 * Keeps the engine in step with a component's enabled flag and its destruction.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

Component::~Component() {
    if (engine_ && registryIndex_ != static_cast<std::size_t>(-1)) engine_->unregisterComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already stored, so a component switched while its object is inactive needs no
    // engine call here.
    if (!object_ || destroying_ || !object_->activeInHierarchy()) return;
    if (value)
        engine_->awakeAndEnable(*this);
    else
        engine_->disable(*this);
}

}  // namespace platform
