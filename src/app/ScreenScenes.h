#pragma once
#include <functional>
#include <vector>

#include "app/Scenes.h"

// The scene of each screen id. A feature registers the builder of its screen's
// scene when it starts; the shell's placeholder screen stands in for the ids
// nothing registered. The engine's scene is looked up at load time, so a
// registration made after the shell's start-up still counts. Process-wide.
class ScreenScenes {
public:
    using Builder = std::function<void()>;

    // A second registration of an id replaces the first; None, Loading and
    // values outside the table are refused with a log line.
    static bool Register(Scenes id, Builder build);
    static bool Has(Scenes id);
    // The registered builder; empty when none.
    static Builder Get(Scenes id);
    // Every registered id, in ascending order.
    static std::vector<Scenes> Registered();
    // Every id that has a screen, registered or not (the placeholder builds the others).
    static std::vector<Scenes> Screens();
    // Whether the id has a screen: neither the boot scene, nor Vip, nor a value outside the table.
    static bool IsScreen(Scenes id);

    // Every registration dropped (tests).
    static void Reset();
};
