#pragma once
#include <string>
#include <string_view>

#include "platform/HookState.h"

// Addresses of the game's web pages: relative paths go behind the site root and
// the placeholders of the player's identity, language, sound switch and session
// are filled in at the moment of the call.
//
// The session and the player's ids go only into pages of the game's own site;
// elsewhere their placeholders are removed. Every value is percent-encoded.
class ExternalURLs {
public:
    static std::string replaceInURL(std::string_view url);

    // Expand, then hand to the page layers: the framed page of the platform
    // facade, the system browser. Anything but an http(s) address is refused.
    static void OpenFramedURL(std::string_view url, int width, int height);
    static void OpenURLInBrowser(std::string_view url);

    // Installed by the application shell.
    static void (*AfficheIFrame)(const std::string& url, int width, int height);
    static void (*OuvrirNavigateur)(const std::string& url);
    static platform::HookStates Hooks();
};
