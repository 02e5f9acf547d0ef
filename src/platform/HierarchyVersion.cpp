/*
 * Keeps two unsynchronised counters that callers bump and readers compare for change; one bump
 * first searches a subtree depth first.
 */
#include "platform/HierarchyVersion.h"

#include "platform/GameObject.h"
#include "platform/ui/ComponentKind.h"

namespace platform {

namespace {
// Starts above the 0 in a new object's activeEpoch_, so the two differ from the outset.
std::uint64_t version = 1;
std::uint64_t layoutVersion = 1;

bool holdsLayoutObject(const GameObject& o) {
    // Prunes the whole branch: children below a destroying object are not visited.
    if (o.destroying()) return false;
    if (o.componentKinds() & ui::ComponentKind::Layout) return true;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (holdsLayoutObject(*o.child(i))) return true;
    return false;
}
}  // namespace

std::uint64_t hierarchyVersion() { return version; }
void noteHierarchyChange() { ++version; }

std::uint64_t layoutTreeVersion() { return layoutVersion; }
void noteLayoutTreeChange() { ++layoutVersion; }
void noteLayoutTreeChangeBelow(const GameObject& subtree) {
    if (holdsLayoutObject(subtree)) ++layoutVersion;
}

}  // namespace platform
