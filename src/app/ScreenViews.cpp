/*
 * Keeps a process-wide table from screen id to a reader function. Of calls the stored reader on
 * each lookup instead of holding a view pointer, so the answer follows whichever screen is live at
 * that moment.
 */
#include "app/ScreenViews.h"

#include <map>

#include "app/ScreenScenes.h"
#include "foundation/Logger.h"

namespace {

std::map<int, ScreenViews::Reader>& table() {
    // Constructed on first use, so a registration made during static initialisation still finds
    // the table ready.
    static std::map<int, ScreenViews::Reader> t;
    return t;
}

}  // namespace

bool ScreenViews::Register(Scenes id, Reader read) {
    if (!read || !ScreenScenes::IsScreen(id)) {
        Logger::LogError("[ScreenViews] refused screen", static_cast<int>(id));
        return false;
    }
    // Registering an id again replaces its earlier reader.
    table()[static_cast<int>(id)] = read;
    return true;
}

Views::AbsView* ScreenViews::Of(Scenes id) {
    const auto it = table().find(static_cast<int>(id));
    return it == table().end() ? nullptr : it->second();
}

std::vector<Scenes> ScreenViews::Registered() {
    std::vector<Scenes> out;
    for (const auto& [v, r] : table()) out.push_back(static_cast<Scenes>(v));
    return out;
}
