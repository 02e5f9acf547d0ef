#pragma once
#include <string_view>
#include <vector>

#include "platform/HookState.h"

// Every hook with a default that a lower layer offers a higher one, asked where
// it stands, and the one list of hooks that features not built yet will
// install. Once the boot has run, each hook is installed or on that list; a
// change that builds such a feature installs its hooks and takes them off the
// list in the same change (a start-up test checks both ways).
class HookCensus {
public:
    struct AVenir {
        std::string_view hook;     // as HookState::name
        std::string_view feature;  // what will install it
    };
    static const std::vector<AVenir>& NonConstruits();
    static platform::HookStates Tous();
};
