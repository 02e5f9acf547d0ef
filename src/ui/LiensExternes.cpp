/*
 * Extracts hosts from web addresses, compares them with a list and opens accepted links in the
 * device browser. Ouvrir checks only the form of the address; whether the host belongs to the game
 * is a separate question for EstHoteDuJeu.
 */
#include "ui/LiensExternes.h"

#include <algorithm>
#include <cctype>

#include "foundation/Logger.h"
#include "platform/DeviceInfo.h"

bool LiensExternes::EstOuvrable(const std::string& url) { return platform::isWebUrl(url); }

std::string LiensExternes::Hote(std::string_view url) {
    if (!platform::isWebUrl(std::string(url))) return {};
    std::size_t start = url.find("://") + 3;
    std::size_t end = url.find_first_of("/?#", start);
    std::string host(url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // The user part goes before the port because it may contain a colon of its own. From
    // `me@Jeu:8080` this leaves `Jeu`, lower-cased below.
    if (auto at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    if (auto colon = host.find(':'); colon != std::string::npos) host.erase(colon);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

bool LiensExternes::EstHoteDuJeu(std::string_view url, const std::vector<std::string>& hosts) {
    const std::string host = Hote(url);
    if (host.empty()) return false;
    for (std::string h : hosts) {
        std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // An empty entry would otherwise match a host that ends in a dot.
        if (h.empty()) continue;
        if (host == h) return true;
        if (host.size() > h.size() && host.compare(host.size() - h.size(), h.size(), h) == 0 &&
            host[host.size() - h.size() - 1] == '.')
            return true;
    }
    return false;
}

void LiensExternes::Ouvrir(const std::string& linkId) {
    if (linkId.rfind("http", 0) != 0) {
        if (linkId.find("js:") != std::string::npos) return;
        std::string id = linkId;
        // Searches from the beginning after each removal, so a marker formed by the joined pieces
        // goes too: `eveevent:nt:` ends up empty.
        for (std::size_t p; (p = id.find("event:")) != std::string::npos;) id.erase(p, 6);
        if (!EstOuvrable(id)) {
            // In-game page ids need the server's page table, which the navigation brings.
            Logger::LogWarning("[LiensExternes] Ouvrir", "lien refuse ou page sans table", id);
            return;
        }
        platform::Device::openUrl(id);
        return;
    }
    if (!EstOuvrable(linkId)) {
        Logger::LogWarning("[LiensExternes] Ouvrir", "lien refuse", linkId);
        return;
    }
    platform::Device::openUrl(linkId);
}
