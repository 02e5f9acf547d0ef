#pragma once
#include "net/RetourServeur.h"
#include "platform/Callback.h"

// The root controller. For now the view refresh and the error reset: the
// current screen, the open pop-up, the loading screen and the shop each
// register the refresh of their texts, and UpdateView runs them all.
class GameController {
public:
    static void UpdateView();
    // Registered once per (target, method); a refresher dies with its target.
    static void AddViewRefresher(const platform::Callback& refresh);
    static void RemoveViewRefresher(const platform::Callback& refresh);

    // Resets the game after a failure it cannot recover from: logged, then
    // handed to the error handling the shell installs (its dialog and restart).
    static void ResetGameFromError(RetourServeur cas);
    static inline platform::Delegate<RetourServeur> OnResetGameFromError;
};
