/*
 * Answers share reports with a token grant and builds the HTML page behind a shared link. A report
 * goes from the session to a player, then through the set of grants already made, and only then to
 * the balance. The page is made from the query alone: it is split, decoded, cut to length, and
 * escaped as it is written into the HTML.
 */
#include "FeedActions.h"

#include <algorithm>
#include <string_view>

#include "HtmlEscape.h"

namespace localserver {

namespace {

std::string echappe(const std::string& s) { return HtmlEscape(s); }

int hexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One form-encoded value: "+" is a space, "%XX" a byte; a broken escape stays as it is.
std::string decode(std::string_view s) {
    std::string o;
    // "a%20b+c" becomes "a b c". An escape needs two hex digits after the sign, so "%4" at the end
    // of the text is copied as it is.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            o += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexa(s[i + 1]) >= 0 && hexa(s[i + 2]) >= 0) {
            o += static_cast<char>(hexa(s[i + 1]) * 16 + hexa(s[i + 2]));
            i += 2;
        } else {
            o += s[i];
        }
    }
    return o;
}

// The first value of each key of a raw query, bounded: a link is no place for a long text.
std::map<std::string, std::string> lire(std::string_view q) {
    std::map<std::string, std::string> v;
    std::size_t debut = 0;
    // The <= lets an empty last piece through, then debut passes the end and the loop stops.
    // Reading also stops at 32 distinct keys.
    while (debut <= q.size() && v.size() < 32) {
        const auto fin = std::min(q.find('&', debut), q.size());
        const std::string_view paire = q.substr(debut, fin - debut);
        debut = fin + 1;
        const auto egal = paire.find('=');
        const std::string cle = decode(paire.substr(0, egal));
        const std::string val = egal == std::string_view::npos ? std::string() : decode(paire.substr(egal + 1));
        // emplace keeps the first value of a repeated key. The cut to 2000 bytes comes after
        // decoding, so it cannot split an escape.
        if (!cle.empty()) v.emplace(cle, val.substr(0, 2000));
    }
    return v;
}

}  // namespace

std::string FeedActions::SharePage(const std::string& rawQuery) {
    // Not const, because operator[] adds an empty value for each key the link left out.
    auto query = lire(rawQuery);
    const std::string nom = query["name"], texte = query["description"], legende = query["caption"];
    std::string image = query["picture"];
    if (image.rfind("http://", 0) != 0 && image.rfind("https://", 0) != 0) image.clear();
    std::string page = "<!doctype html><html><head><meta charset=\"utf-8\">";
    page += "<meta property=\"og:title\" content=\"" + echappe(nom) + "\">";
    page += "<meta property=\"og:description\" content=\"" + echappe(texte) + "\">";
    if (!image.empty()) page += "<meta property=\"og:image\" content=\"" + echappe(image) + "\">";
    page += "<title>" + echappe(nom.empty() ? legende : nom) + "</title></head><body>";
    if (!image.empty()) page += "<img src=\"" + echappe(image) + "\" alt=\"\">";
    page += "<h1>" + echappe(nom) + "</h1><p>" + echappe(texte) + "</p><p>" + echappe(legende) + "</p>";
    page += "</body></html>";
    return page;
}

ActionReply FeedActions::fbFeed(const ActionRequest& request) {
    const auto idj = logic_.playerOfSession(request.session);
    if (!idj) {
        ActionReply r;
        r.plainText = "ERREUR SITE DECO";
        return r;
    }
    // A missing type becomes -1, outside 1..8: it grants nothing, yet the reply still gives the
    // total.
    const long long type = request.integer("type").value_or(-1);
    // Whole days of the clock: 172799 is day 1 and 172800 is day 2.
    const long long jour = clock_() / 86400;
    bool accorde = false;
    if (type >= 1 && type <= 8) {
        std::lock_guard lock(mutex_);
        // insert reports true only for a new combination of player, type and day, so the test and
        // the record are one step under the lock.
        accorde = granted_.insert({*idj, type, jour}).second;
    }
    const int gain = accorde ? kGainParPartage : 0;
    int total = 0;
    // Called even for a gain of 0, since the returned player supplies the total.
    if (auto p = logic_.changePlayer(request.session, [gain](PlayerState& s) { s.tokens += gain; })) total = p->tokens;
    if (log_) log_("[localserver] FB_FEED type " + std::to_string(type) + ": " + std::to_string(gain) + " token(s)");
    ActionReply r;
    r.serviceKey = "feed";
    r.idKey = "x";
    r.body["feed"] = {{"x", request.xmlId}, {"gain_jeton", gain}, {"total_jeton", total}};
    return r;
}

}  // namespace localserver
