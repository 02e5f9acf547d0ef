/*
 * Keeps the session and browser values in static fields, filled from a JSON object and partly
 * copied into request forms. FromDatas reads through two tolerant converters, so a missing key
 * resets its field instead of keeping the old value. AjouterChampsClient sends whatever the fields
 * hold at that moment, empty texts and zeros if nothing was loaded before.
 */
#include "net/WebGLInfos.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "net/ContexteRequetes.h"

std::string WebGLInfos::session_id;
std::string WebGLInfos::fromNotif;
std::string WebGLInfos::forceFBID;
std::string WebGLInfos::abc;
std::string WebGLInfos::langFB;
std::string WebGLInfos::isp;
std::string WebGLInfos::linkAccount;
std::string WebGLInfos::browser_name;
std::string WebGLInfos::browser_version;
int WebGLInfos::curtime = 0;
int WebGLInfos::maxWidth = 0;
int WebGLInfos::maxHeight = 0;
bool WebGLInfos::forceSocial = false;
bool WebGLInfos::forceConnectFB = false;

namespace {
// Null counts as missing; a value that is not a string comes back as its JSON text, so the number
// 12 gives "12".
std::string texte(const platform::Json& d, const char* cle) {
    auto it = d.find(cle);
    if (it == d.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    return platform::toCompactJson(*it);
}

// Takes a number or a numeric text and drops the fraction: "12.9" gives 12. Other kinds, booleans
// included, give 0.
int entier(const platform::Json& d, const char* cle) {
    auto it = d.find(cle);
    if (it == d.end()) return 0;
    double v = 0;
    if (it->is_number()) {
        v = it->get<double>();
    } else if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole text must be consumed, so "12px" gives 0, not 12.
        if (ec != std::errc() || fin != s.data() + s.size()) return 0;
    } else {
        return 0;
    }
    // Converting a double outside the range of int is undefined, so this test must come before the
    // cast.
    if (!std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(v);
}
}  // namespace

void WebGLInfos::FromDatas(const platform::Json* datas) {
    // Without an object every field keeps its value.
    if (!datas || !datas->is_object()) return;
    const auto& d = *datas;
    session_id = texte(d, "session_id");
    curtime = entier(d, "curtime");
    fromNotif = texte(d, "fromNotif");
    forceSocial = entier(d, "forceSocial") == 1;
    abc = texte(d, "abc");
    langFB = texte(d, "langfb");
    forceConnectFB = entier(d, "forceConnectFB") == 1;
    isp = texte(d, "isp");
    linkAccount = texte(d, "link_account");
    maxWidth = entier(d, "screen_width");
    maxHeight = entier(d, "screen_height");
    browser_name = texte(d, "browser_name");
    browser_version = texte(d, "browser_version");
    // Not read from the object: each load clears it.
    forceFBID.clear();
}

void WebGLInfos::AjouterChampsClient(Formulaire& f) {
    f.AddField("user_os", ContexteRequetes::UserOS());
    f.AddField("fai", isp);
    f.AddField("hauteur", maxHeight);
    f.AddField("largeur", maxWidth);
    f.AddField("user_browser_name", browser_name);
    f.AddField("user_browser_version", browser_version);
}
