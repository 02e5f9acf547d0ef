#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/Engine.h"
#include "platform/Player.h"

// A player drawing offscreen with the software renderer and no sound, for the
// benchmarks; started() is false when SDL could not open it. By default its
// frames are paced play, which draws only for a screenshot (as `zanfora` plays
// with no display); with drawEveryFrame each frame() draws, unpaced.
struct OffscreenPlayer {
    platform::Engine engine;
    platform::Player player;
    bool started;
    explicit OffscreenPlayer(bool drawEveryFrame = false)
        : player(engine, options(drawEveryFrame)), started(player.start()) {}
    // False, with the benchmark marked as skipped, when there is no renderer.
    bool ready(benchmark::State& state) {
        if (!started) state.SkipWithError("no offscreen renderer");
        return started;
    }
    static platform::PlayerOptions options(bool drawEveryFrame) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::PlayerOptions o;
        o.render.forceOffscreen = true;
        o.sound = false;
        o.unpaced = drawEveryFrame;
        return o;
    }
};
