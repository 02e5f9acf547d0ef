#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/HookState.h"

// What request forms read from the layers above the protocol: the device, the
// application shell and the Facebook login. Those layers install their readers
// at start-up; until then the defaults answer (language "en", nothing else).
struct ContexteRequetes {
    static std::string (*DeviceLang)();
    static std::string (*UserOS)();
    static int (*HauteurEcran)();  // pixels
    static int (*LargeurEcran)();
    // The access token's text when Facebook is connected and its SDK holds one.
    static std::optional<std::string> (*JetonFacebook)();
    static std::string (*LienProfilFacebook)();
    // Posts a message to the server's error log.
    static void (*RapportServeur)(std::string_view message);

    // Back to the defaults.
    static void Reinitialiser();
    // Each reader the layers above install, and whether it still is the default.
    // (RapportServeur is not among them: its default is the logger's report itself.)
    static platform::HookStates Hooks();
};
