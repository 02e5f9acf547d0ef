#pragma once

namespace platform {

// The frame loop's clocks, all in seconds.
struct FrameTime {
    double deltaTime = 0;          // unscaled frame time x timeScale
    double unscaledDeltaTime = 0;  // the frame's length
    double time = 0;               // scaled time since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double smoothDeltaTime = 0;  // deltaTime smoothed over recent frames
    double fixedDeltaTime = 0.02;
    double timeScale = 1;
    long frameCount = 0;
};

// The phases of a frame that subsystems hook into, in the order they run (see
// docs/architecture.md for the whole frame).
enum class Phase { FixedStep, Input, Timers, Tweens, Render };

}  // namespace platform
