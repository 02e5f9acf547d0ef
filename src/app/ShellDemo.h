#pragma once
#include <string_view>

namespace platform {
class Engine;
}

// The shell shown on its own, for the player's --scene switch:
//   "loading": the start-up loading screen;
//   "switch":  home, then a change to the match-3 screen behind a 0.5 s
//              request (the loading screen at half progress at about 3.6 s);
//   "dialog":  a yes/no dialog over the home screen (from about 2 s).
class ShellDemo {
public:
    // False for an unknown mode. The scenes are registered first (the boot's).
    static bool build(platform::Engine& engine, std::string_view mode);
};
