#pragma once
#include <string>

#include "platform/Callback.h"

// The attribution reporter. The attribution SDK plugs in through OnEvent.
class AppsFlyerIntegration {
public:
    // Receives each event: its name (no values here).
    static inline platform::Delegate<const std::string&> OnEvent;

    // An event of that name with no values.
    static void SendEvent(const std::string& event_name) { OnEvent(event_name); }
};
