#pragma once
#include <cstdint>

namespace platform {

class GameObject;

// Two counts of tree changes, so that a pass keeping what it found in the tree
// works it out again only when something it reads moved. Objects live on the
// engine thread.
//
// hierarchyVersion moves on an object's own switch or parent: each object's
// kept activeInHierarchy answer reads it.
std::uint64_t hierarchyVersion();
void noteHierarchyChange();

// layoutTreeVersion moves only when a change reaches an object the layout
// pass runs (a canvas, a layout group or a fitter): a switch, a parent, a
// sibling place or a destroy of a subtree holding one, or a component change
// that gives or takes an object's layout kinds. Effects made and destroyed by
// the dozen in a blast hold none, and leave the layout's kept list alone.
std::uint64_t layoutTreeVersion();
void noteLayoutTreeChange();
// Moves layoutTreeVersion when `subtree` holds a layout object that is not
// being destroyed already.
void noteLayoutTreeChangeBelow(const GameObject& subtree);

}  // namespace platform
