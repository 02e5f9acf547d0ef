/*
 * Answers layout queries for one object and one axis by asking sources in order of priority: an
 * enabled layout element, then an enabled layout group, then (for the preferred size) the
 * graphics. A negative number from the element means "not set" and passes the question on, while 0
 * is a real answer. Nothing is cached.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {
const LayoutElement* element(const RectTransform& rt) {
    auto* le = rt.gameObject().getComponent<LayoutElement>();
    return le && le->enabled() ? le : nullptr;
}
const LayoutGroup* group(const RectTransform& rt) {
    auto* g = rt.gameObject().getComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}
}  // namespace

float LayoutUtility::minSize(const RectTransform& rt, int axis) {
    if (auto* le = element(rt)) {
        const float v = axis == 0 ? le->minWidth() : le->minHeight();
        if (v >= 0) return v;
    }
    // A disabled group is skipped, and without either source the minimum is 0.
    if (auto* g = group(rt)) return g->minSize(axis);
    return 0;
}

float LayoutUtility::preferredSize(const RectTransform& rt, int axis) {
    float pref = -1;
    if (auto* le = element(rt)) pref = axis == 0 ? le->preferredWidth() : le->preferredHeight();
    if (pref < 0) {
        if (auto* g = group(rt))
            pref = g->preferredSize(axis);
        else
            for (auto* gr : rt.gameObject().getComponents<Graphic>())
                if (gr->enabled()) pref = std::max(pref, axis == 0 ? gr->preferredSize().x : gr->preferredSize().y);
    }
    // The preferred size never falls below the minimum: minimum 50 and preferred 30 give 50. This
    // also lifts the -1 left when no source answered.
    return std::max(minSize(rt, axis), pref);
}

float LayoutUtility::flexibleSize(const RectTransform& rt, int axis) {
    if (auto* le = element(rt)) {
        const float v = axis == 0 ? le->flexibleWidth() : le->flexibleHeight();
        if (v >= 0) return v;
    }
    if (auto* g = group(rt)) return g->flexibleSize(axis);
    return 0;
}

}  // namespace platform::ui
