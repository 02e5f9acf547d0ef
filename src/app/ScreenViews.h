#pragma once
#include <vector>

#include "app/Scenes.h"

namespace Views {
class AbsView;
}

// Where the shell finds the live screen of an id: each feature gives, at
// start-up, the reader of its screen class's Instance. Process-wide; kept
// across the tests' resets, as the classes outlive any one screen.
class ScreenViews {
public:
    using Reader = Views::AbsView* (*)();

    // An id without a screen, or no reader, is refused with a log line.
    static bool Register(Scenes id, Reader read);
    // The id's live screen; null when none is up or nothing registered the id.
    static Views::AbsView* Of(Scenes id);
    static std::vector<Scenes> Registered();
};
