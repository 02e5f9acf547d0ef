/*
 * Keeps one builder per screen id in a process-wide map. Register is the only way in and filters
 * ids through IsScreen, so lookups and lists need no check of their own.
 */
#include "app/ScreenScenes.h"

#include <map>

#include "foundation/Logger.h"

namespace {

// Built on first use, so a registration made during static initialisation finds it ready.
std::map<int, ScreenScenes::Builder>& table() {
    static std::map<int, ScreenScenes::Builder> t;
    return t;
}

}  // namespace

// The boot scene is the shell's own and Vip has no screen.
bool ScreenScenes::IsScreen(Scenes id) { return id != Scenes::Loading && id != Scenes::Vip && !ScenesName(id).empty(); }

bool ScreenScenes::Register(Scenes id, Builder build) {
    if (!IsScreen(id) || !build) {
        Logger::LogError("[ScreenScenes] refused scene", static_cast<int>(id));
        return false;
    }
    table()[static_cast<int>(id)] = std::move(build);
    return true;
}

bool ScreenScenes::Has(Scenes id) { return table().contains(static_cast<int>(id)); }

ScreenScenes::Builder ScreenScenes::Get(Scenes id) {
    // A find, because indexing would insert an empty builder that Has would then report.
    auto it = table().find(static_cast<int>(id));
    return it == table().end() ? Builder{} : it->second;
}

std::vector<Scenes> ScreenScenes::Registered() {
    std::vector<Scenes> out;
    for (const auto& [v, b] : table()) out.push_back(static_cast<Scenes>(v));
    return out;
}

std::vector<Scenes> ScreenScenes::Screens() {
    std::vector<Scenes> out;
    // The first empty name ends the walk: ids 0 to 10 are tried, Loading and Vip dropped.
    for (int v = 0; !ScenesName(static_cast<Scenes>(v)).empty(); ++v)
        if (IsScreen(static_cast<Scenes>(v))) out.push_back(static_cast<Scenes>(v));
    return out;
}

void ScreenScenes::Reset() { table().clear(); }
