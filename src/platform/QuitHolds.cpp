/*
 * Finds an engine's set of holds through its extension lookup.
 */
#include "platform/QuitHolds.h"

#include "platform/Engine.h"

namespace platform {

QuitHolds& QuitHolds::of(Engine& engine) { return engine.extension<QuitHolds>(); }

}  // namespace platform
