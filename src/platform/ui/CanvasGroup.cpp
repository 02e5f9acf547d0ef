/*
 * Combines the enabled groups from an object up to the top of its tree into one alpha or one
 * yes/no answer.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace platform::ui {

namespace {
template <class F>
void walkGroups(const GameObject& object, F f) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!(o->componentKinds() & ComponentKind::CanvasGroup)) continue;
        for (auto* g : o->componentList<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // The group is counted before its ignore flag is tested, so it still applies itself.
            if (!f(*g) || g->ignoreParentGroups()) return;
        }
    }
}
}  // namespace

float CanvasGroup::effectiveAlpha(const GameObject& object) {
    float a = 1;
    walkGroups(object, [&](const CanvasGroup& g) {
        // Clamped per group, so an alpha of 2 can't brighten a child's 0.5.
        a *= std::clamp(g.alpha(), 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::allowsInteraction(const GameObject& object) {
    bool ok = true;
    // Assigns and returns the flag, so the first false ends the walk.
    walkGroups(object, [&](const CanvasGroup& g) { return ok = g.interactable(); });
    return ok;
}

bool CanvasGroup::allowsRaycasts(const GameObject& object) {
    bool ok = true;
    walkGroups(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}

}  // namespace platform::ui
