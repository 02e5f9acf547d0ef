#pragma once
#include <functional>

#include "platform/CurlHttpClient.h"

namespace localserver::testing {

// How long a road waits on the network, in seconds of the wall clock.
inline constexpr double kNetworkSeconds = 30;

// Runs frame() until done(). Frames run while a request is under way count
// against kNetworkSeconds of the wall clock, the others against idleFrames:
// a loaded machine slows a road down instead of using up its game-time budget.
bool PumpUntil(const platform::CurlHttpClient* http, const std::function<bool()>& done,
               const std::function<void()>& frame, long idleFrames);

}  // namespace localserver::testing
