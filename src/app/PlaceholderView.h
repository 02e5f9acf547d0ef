#pragma once
#include <string>

#include "app/ScreenBehaviour.h"

namespace Views {

// A screen whose subsystem has not drawn it yet: it keeps the screen contract
// (instance, announcement, default preparation) and shows its name, so the
// switching between screens runs and can be seen. Its exit lasts exitSeconds.
template <class T>
class PlaceholderView : public ScreenBehaviour<T> {
public:
    float exitSeconds = 0;
    int updates = 0;
    int starts = 0;
    int stops = 0;
    int resolutions = 0;

    void UpdateView() override { ++updates; }
    void StartView() override { ++starts; }
    void ResolutionChanged() override { ++resolutions; }
    float StopView() override {
        ++stops;
        return exitSeconds;
    }
};

}  // namespace Views
