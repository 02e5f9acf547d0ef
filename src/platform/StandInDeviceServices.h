#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/DeviceServices.h"

namespace platform {

// Desktop stand-ins of the device services: each answers as the device
// profile says, on the engine clock (unscaled time, checked every frame), and
// records what it was asked in the event log, one line per call
// ("push.init", "social.login", "attribution.event af_login", ...).
class DeviceEventLog {
public:
    static void Record(std::string line);
    static const std::vector<std::string>& Entries();
    static std::size_t Count(std::string_view prefix);
    static void Clear();
};

class StandInDeviceServices {
public:
    // Installs a stand-in of every service, answering from the profile.
    static void Install(const DeviceProfile& profile);
    // Runs f after the step's delay on the engine clock (at once for 0,
    // never for no answer); the stand-ins' answers go through it.
    static void Later(const DeviceProfile::Step& step, std::function<void()> f);
    // Drops every answer still waiting (a new engine, a test's end).
    static void DropPending();
};

}  // namespace platform
