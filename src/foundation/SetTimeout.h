#pragma once
#include <any>
#include <cstddef>
#include <vector>

#include "platform/Callback.h"

namespace platform {
class Engine;
}

// The game's only scheduler: runs a callback once after a delay in seconds of
// game time. One entry per callback key, so scheduling a pending callback again
// moves it instead of adding a second call. All state is process-wide.
class SetTimeout {
public:
    using Callback = platform::Callback;
    using Args = std::vector<std::any>;
    using ArgsCallback = platform::Delegate<const Args&>;

    static void Add(const Callback& cb, float delay);
    static void Add(const ArgsCallback& cb, float delay, Args args);
    static void AddInterval(const Callback& cb, float delay);
    static void AddInterval(const ArgsCallback& cb, float delay, Args args);
    static void Remove(const Callback& cb);
    static void Remove(const ArgsCallback& cb);
    // Runs the callback at once, inside this call; a one-shot entry is taken,
    // a repeating one stays. A failure of the callback reaches the caller.
    static void ForceNow(const Callback& cb);
    static void ForceNow(const ArgsCallback& cb);
    static void ForceNowAndStopInterval(const Callback& cb);
    static void ForceNowAndStopInterval(const ArgsCallback& cb);

    // The frame step: advances the clock by the frame's game time and runs what
    // came due. The frame loop calls it once per frame (see Install).
    static void Step(double gameDelta);
    // Hooks the frame step into the engine's timer phase, once.
    static void Install(platform::Engine& engine);

    static double Current();
    static bool IsScheduled(const Callback& cb);
    static bool IsScheduled(const ArgsCallback& cb);
    static std::size_t PendingCount();

    // Tests only: empties both tables and sets the clock back to 0.
    static void ResetForTesting();
};
