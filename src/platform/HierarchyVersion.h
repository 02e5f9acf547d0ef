#pragma once
#include <cstdint>

namespace platform {

// A count that moves on whenever the object tree changes in a way a kept walk
// of it would see: an object's own switch, parent or sibling place, or the
// components it holds (so also an object made or destroyed with components).
// A pass that keeps what it found in the tree (the layout's objects, each
// object's activeInHierarchy answer) works it out again only when this moved.
// Objects live on the engine thread.
std::uint64_t hierarchyVersion();
void noteHierarchyChange();

}  // namespace platform
