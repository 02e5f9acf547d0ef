/*
 * Walks the object tree depth first from each root and gathers the labels, parents before their
 * children. The pointers are borrowed from the tree and last no longer than their objects.
 */
#pragma once
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RichTextLabel.h"

namespace localserver::testing {

// The enabled rich-text labels of every active object, in tree order.
inline void collectShownLabels(platform::GameObject& o, std::vector<platform::ui::RichTextLabel*>& out) {
    // An inactive object hides its whole subtree, whereas a disabled label still lets its children
    // be visited.
    if (!o.activeSelf()) return;
    if (auto* l = o.getComponent<platform::ui::RichTextLabel>(); l && l->enabled()) out.push_back(l);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectShownLabels(*o.child(i), out);
}

inline std::vector<platform::ui::RichTextLabel*> shownLabels(const platform::Engine& engine) {
    std::vector<platform::ui::RichTextLabel*> out;
    for (std::size_t i = 0; i < engine.rootCount(); ++i) collectShownLabels(*engine.root(i), out);
    return out;
}

}  // namespace localserver::testing
