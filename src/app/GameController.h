#pragma once
#include "platform/Callback.h"

// The root controller. For now only the view refresh: the current screen, the
// open pop-up, the loading screen and the shop each register the refresh of
// their texts, and UpdateView runs them all.
class GameController {
public:
    static void UpdateView();
    // Registered once per (target, method); a refresher dies with its target.
    static void AddViewRefresher(const platform::Callback& refresh);
    static void RemoveViewRefresher(const platform::Callback& refresh);
};
