#pragma once

namespace platform {

// SIGINT and SIGTERM ask the run to end instead of ending the process, so the
// game can send what it saves on quitting first; a second one ends it at once.
class StopSignals {
public:
    static void Install();
    // A stop signal arrived since Install.
    static bool Requested();
};

}  // namespace platform
