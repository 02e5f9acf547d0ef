/*
 * Passes the level's social steps to installed hooks and keeps the list of screen flows. With a
 * null hook the continuation runs at once, so the level's sequence still moves on; an installed
 * hook receives the continuation and takes over running it.
 */
#include "match3/runtime/LevelSocial.h"

namespace {

struct Flux {
    platform::Callback start, stop, reset;
};

// Built on first call, so registering during another file's static initialisation finds a ready
// list.
std::vector<Flux>& flux() {
    static std::vector<Flux> f;
    return f;
}

}  // namespace

void LevelSocial::RegisterScreenFlow(platform::Callback start, platform::Callback stop, platform::Callback reset) {
    // Only start identifies a flow; replacing it in place keeps its position in the calling order.
    for (auto& f : flux())
        if (f.start == start) {
            f = {start, stop, reset};
            return;
        }
    flux().push_back({start, stop, reset});
}

void LevelSocial::StartFlows() {
    for (const auto& f : flux()) f.start();
}

void LevelSocial::StopFlows() {
    for (const auto& f : flux()) f.stop();
}

// The list itself is kept, so the same flows can be started again.
void LevelSocial::ResetFlows() {
    for (const auto& f : flux()) f.reset();
}

void LevelSocial::ViesRecues(platform::Callback after) {
    if (ViesRecuesHook.isNull())
        after();
    else
        ViesRecuesHook(after);
}

void LevelSocial::ViesDemande(platform::Callback after) {
    if (ViesDemandeHook.isNull())
        after();
    else
        ViesDemandeHook(after);
}

void LevelSocial::CheckFinConcours(platform::Callback after, bool force) {
    if (CheckFinConcoursHook.isNull())
        after();
    else
        CheckFinConcoursHook(after, force);
}

void LevelSocial::Feed(TypeFeed type, platform::Delegate<bool> onComplete, const std::vector<std::string>& replace,
                       const std::vector<std::string>& by, bool showPrePopup) {
    // Without a hook nothing is shared, so the caller is told false at once.
    if (FeedHook.isNull())
        onComplete(false);
    else
        FeedHook(type, onComplete, replace, by, showPrePopup);
}

platform::HookStates LevelSocial::Hooks() {
    return {{"LevelSocial.ViesRecuesHook", ViesRecuesHook.isNull()},
            {"LevelSocial.ViesDemandeHook", ViesDemandeHook.isNull()},
            {"LevelSocial.DemanderDesViesHook", DemanderDesViesHook.isNull()},
            {"LevelSocial.CheckFinConcoursHook", CheckFinConcoursHook.isNull()},
            {"LevelSocial.FeedHook", FeedHook.isNull()}};
}
