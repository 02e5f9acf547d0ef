#pragma once
#include <string>
#include <vector>

#include "app/TypeFeed.h"
#include "platform/Callback.h"
#include "platform/HookState.h"

// What the level screen asks of the social feature, which stands above it:
// the lives that friends exchange, the cup contest's end and the shares. The
// social feature installs these at start-up; until then the level goes on as
// if it had no friend and no contest: each flow runs its continuation at once.
class LevelSocial {
public:
    using Partage = platform::Delegate<TypeFeed, platform::Delegate<bool>, const std::vector<std::string>&,
                                       const std::vector<std::string>&, bool>;

    // A flow that runs while the level screen is shown: started and stopped
    // with the screen, and dropped by the level's test reset. A second
    // registration of the same start replaces the first.
    static void RegisterScreenFlow(platform::Callback start, platform::Callback stop, platform::Callback reset);

    static inline platform::Delegate<platform::Callback> ViesRecuesHook{};
    static inline platform::Delegate<platform::Callback> ViesDemandeHook{};
    static inline platform::Callback DemanderDesViesHook{};
    static inline platform::Delegate<platform::Callback, bool> CheckFinConcoursHook{};
    static inline Partage FeedHook{};

    static void StartFlows();
    static void StopFlows();
    static void ResetFlows();
    // The good news of the lives friends sent, then after.
    static void ViesRecues(platform::Callback after);
    // The friends who asked for lives, then after.
    static void ViesDemande(platform::Callback after);
    // The friend picker, to ask friends for lives.
    static void DemanderDesVies() { DemanderDesViesHook(); }
    // The contest's end when it is due (or forced), otherwise after.
    static void CheckFinConcours(platform::Callback after, bool force);
    // Shares a post of that kind; onComplete gets whether it went out.
    static void Feed(TypeFeed type, platform::Delegate<bool> onComplete, const std::vector<std::string>& replace,
                     const std::vector<std::string>& by, bool showPrePopup);

    static platform::HookStates Hooks();
};
