#pragma once
#include <string>
#include <typeinfo>
#include <vector>

namespace platform {

// One hook a lower layer offers to a higher one, as the start-up check sees it:
// whether it still holds the stand-in that answers until its owner installs it.
struct HookState {
    std::string name;  // "Holder.Hook"
    bool atDefault = true;
};
using HookStates = std::vector<HookState>;

// A std::function hook is at its default while it holds the default's own
// callable (each lambda has a type of its own) or nothing at all.
template <class F>
bool atDefault(const F& current, const F& byDefault) {
    return !current || current.target_type() == byDefault.target_type();
}

}  // namespace platform
