// The game binary. Until the window lands it runs the engine headless for a
// few seconds and exits.
#include <cstdlib>
#include <string>

#include "foundation/SetTimeout.h"
#include "net/Settings.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
// Proves the frame loop and the timer run: one tick a second.
struct Heartbeat {
    int ticks = 0;
    void Beat() {
        ++ticks;
        SetTimeout::Add(platform::Callback::bind<&Heartbeat::Beat>(this), 1.0f);
    }
};
}  // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--seconds") seconds = std::atof(argv[i + 1]);

    // The server deciphers with the same alphabets: a broken pair cannot talk to it.
    if (!Settings::VerifierAuDemarrage()) return 1;

    platform::Engine engine;
    SetTimeout::Install(engine);
    Heartbeat beat;
    SetTimeout::Add(platform::Callback::bind<&Heartbeat::Beat>(&beat), 0.0f);
    engine.runFor(seconds);
    platform::logLine(platform::LogLevel::Info, "__Zanfora__ headless run: " +
                                                    std::to_string(engine.time().frameCount) + " frames, " +
                                                    std::to_string(beat.ticks) + " heartbeats");
    return 0;
}
