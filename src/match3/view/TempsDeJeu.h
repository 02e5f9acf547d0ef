#pragma once
#include "platform/Engine.h"

// The game time the effects measure their lives in: scaled seconds since the
// engine started (0 without an engine).
struct TempsDeJeu {
    static double Now() {
        auto* e = platform::Engine::currentOrNull();
        return e ? e->time().time : 0.0;
    }
};
