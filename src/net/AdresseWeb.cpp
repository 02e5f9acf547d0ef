/*
 * Cuts an address into scheme, host and port, then judges from those parts whether the game may
 * use it. Both permission checks go through Analyser first, so text it can't parse is refused.
 * EstDuJeu compares hosts only, not ports, and still applies PermisePourEchange.
 */
#include "net/AdresseWeb.h"

#include <charconv>

#include "net/ParamServeur.h"
#include "net/Settings.h"

namespace {
char minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string enMinuscules(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = minuscule(c);
    return out;
}

bool lettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool chiffre(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<AdresseWeb> AdresseWeb::Analyser(std::string_view url) {
    const auto deuxPoints = url.find(':');
    // Empty text has no colon and stops at the first test, so url[0] is read only when it exists.
    if (deuxPoints == std::string_view::npos || deuxPoints == 0 || !lettre(url[0])) return std::nullopt;
    for (std::size_t i = 1; i < deuxPoints; ++i) {
        const char c = url[i];
        if (!lettre(c) && !chiffre(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    // Passing this test also proves that deuxPoints + 3 lies within the text, so the next substr
    // can't throw.
    if (url.substr(deuxPoints + 1, 2) != "//") return std::nullopt;
    std::string_view autorite = url.substr(deuxPoints + 3);
    // A backslash ends the host part too, as browsers read it like a slash; without it, text after
    // one could pass for the host.
    autorite = autorite.substr(0, autorite.find_first_of("/?#\\"));
    // Whatever stands before the last "@" is a user name, not the host.
    if (const auto at = autorite.rfind('@'); at != std::string_view::npos) autorite.remove_prefix(at + 1);

    AdresseWeb a;
    a.schema = enMinuscules(url.substr(0, deuxPoints));
    std::string_view port;
    // The colons inside an IPv6 address would be taken for the port separator, so brackets are
    // read first: "[::1]:8080" gives host "::1" and port "8080".
    if (!autorite.empty() && autorite.front() == '[') {
        const auto fin = autorite.find(']');
        if (fin == std::string_view::npos) return std::nullopt;
        a.hote = enMinuscules(autorite.substr(1, fin - 1));
        const auto reste = autorite.substr(fin + 1);
        if (!reste.empty()) {
            if (reste.front() != ':') return std::nullopt;
            port = reste.substr(1);
        }
    } else {
        const auto p = autorite.rfind(':');
        a.hote = enMinuscules(autorite.substr(0, p));
        if (p != std::string_view::npos) port = autorite.substr(p + 1);
    }
    if (a.hote.empty()) return std::nullopt;
    // A colon with nothing after it counts as no port, and port stays -1.
    if (!port.empty()) {
        int v = 0;
        auto [fin, ec] = std::from_chars(port.data(), port.data() + port.size(), v);
        // The number must fill the whole text: "80x" is refused, as is 65536.
        if (ec != std::errc() || fin != port.data() + port.size() || v < 0 || v > 65535) return std::nullopt;
        a.port = v;
    }
    return a;
}

bool AdresseWeb::EstLoopback(std::string_view hote) {
    if (hote == "localhost" || hote == "::1") return true;
    // A dotted IPv4 address whose first number is 127.
    int nombres = 0;
    std::size_t i = 0;
    int premier = -1;
    // Going up to size() itself lets a trailing dot yield one last empty part, so "127.0.0.1." is
    // refused.
    while (i <= hote.size()) {
        const auto fin = std::min(hote.find('.', i), hote.size());
        const auto partie = hote.substr(i, fin - i);
        int v = -1;
        auto [p, ec] = std::from_chars(partie.data(), partie.data() + partie.size(), v);
        if (partie.empty() || partie.size() > 3 || ec != std::errc() || p != partie.data() + partie.size() || v > 255)
            return false;
        if (nombres == 0) premier = v;
        ++nombres;
        i = fin + 1;
    }
    // Shortened forms such as "127.1" have fewer than four parts and don't count as loopback.
    return nombres == 4 && premier == 127;
}

bool AdresseWeb::PermisePourEchange(std::string_view url) {
    const auto a = Analyser(url);
    if (!a) return false;
    if (a->schema == "https") return true;
    return a->schema == "http" && Settings::AutoriserHttpLoopback() && EstLoopback(a->hote);
}

bool AdresseWeb::EstDuJeu(std::string_view url) {
    const auto a = Analyser(url);
    const auto base = Analyser(ParamServeur::URL_BASE);
    return a && base && a->hote == base->hote && PermisePourEchange(url);
}
