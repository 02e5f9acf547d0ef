#pragma once
#include <string>
#include <string_view>
#include <vector>

// The rules a link from server text must pass before it leaves the game.
// Opening links is the feature, but server-authored text must not reach other
// schemes, and session values go only to the game's own hosts.
class LiensExternes {
public:
    // "http://host..." or "https://host..." and nothing else.
    static bool EstOuvrable(const std::string& url);
    // The host of an http(s) address, lower-cased ("" when there is none).
    static std::string Hote(std::string_view url);
    // Whether the address's host is one of the hosts or a sub-domain of one.
    static bool EstHoteDuJeu(std::string_view url, const std::vector<std::string>& hosts);
    // The link handling used until the navigation facade installs its own: an
    // in-game id containing "js:" is ignored, "event:" markers are dropped, and
    // an address opens in the device browser only when it is http or https;
    // anything else is refused with a log line.
    static void Ouvrir(const std::string& linkId);
};
