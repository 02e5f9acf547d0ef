/*
 * Answers requests on a small social graph of users, tokens, friends and app requests held in
 * memory. load fills that state from a JSON file; handle then serves avatars without a token,
 * turns the bearer token into the calling user for the rest, and dispatches on the path. Users
 * come from the file or from a numeric range, whose members are computed from their id on demand.
 * mutex_ guards the state: the public methods take it themselves, while known, user, profil,
 * amisGeneres and couvrir expect it to be held.
 */
#include "GraphRoutes.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "GeneratedMedia.h"

namespace localserver {

using platform::Json;

namespace {

bool chiffres(const std::string& s) {
    return !s.empty() && s.size() <= 32 && s.find_first_not_of("0123456789") == std::string::npos;
}

// Splits at the first underscore; a second one lands in the right half and fails the digits test.
bool idRequete(const std::string& s) {
    const auto u = s.find('_');
    return u != std::string::npos && chiffres(s.substr(0, u)) && chiffres(s.substr(u + 1));
}

GraphReply erreur(int status, const std::string& message, int code) {
    Json e = {{"error", {{"message", message}, {"type", "OAuthException"}, {"code", code}}}};
    return {status, e.dump(), "application/json"};
}

GraphReply json(const Json& j) { return {200, j.dump(), "application/json"}; }

std::string texte(const Json& o, const char* k) {
    return o.is_object() && o.contains(k) && o[k].is_string() ? o[k].get<std::string>() : std::string();
}

}  // namespace

bool GraphRoutes::load(const std::filesystem::path& fixtures, std::string* error) {
    const auto chemin = fixtures / "social.json";
    std::ifstream in(chemin, std::ios::binary);
    if (!in) return true;  // no social network in these fixtures
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = platform::parseJson(ss.str());
    // The object test must come first; indexing then adds a null for a missing "users", which
    // fails the last test.
    if (!j || !j->is_object() || !(*j)["users"].is_object()) {
        if (error) *error = "social.json: not an object with \"users\"";
        return false;
    }
    std::lock_guard lock(mutex_);
    users_ = (*j)["users"];
    for (auto it = users_.begin(); it != users_.end(); ++it) {
        if (!chiffres(it.key()) || !it.value().is_object()) {
            if (error) *error = "social.json: user ids are digits and users objects";
            return false;
        }
        // Malformed ids are skipped without an error, and the set keeps a repeated one once.
        if (it.value().contains("requests") && it.value()["requests"].is_array())
            for (const auto& r : it.value()["requests"])
                if (r.is_string() && idRequete(r.get<std::string>())) requests_[it.key()].insert(r.get<std::string>());
    }
    // The players the game server's lists name beyond the fixture's own
    // (the world ranking, the winners' history), so their rows have names.
    // Made when asked for: the range is all that is kept.
    if (const auto g = j->find("generated_users"); g != j->end() && g->is_object()) {
        auto entier = [&](const char* cle) {
            const auto it = g->find(cle);
            return it != g->end() && it->is_number_integer() ? it->get<long long>() : 0LL;
        };
        // At most 15 digits, the longest id that known converts.
        generatedFirst_ = std::clamp(entier("first"), 0LL, 999'999'999'999'999LL);
        generatedCount_ = generatedFirst_ > 0 ? std::clamp(entier("count"), 0LL, 1000LL) : 0;
    }
    // Runs after the range is read, so that couvrir widens the range given rather than starting at
    // PREMIER_GENERE.
    for (auto it = users_.begin(); it != users_.end(); ++it) couvrir(amisGeneres(it.value()));
    return true;
}

// A value set for all users by setGeneratedFriends, 0 included, wins over the user's own; -1 means
// none is set.
long long GraphRoutes::amisGeneres(const Json& u) const {
    if (amisGeneres_ >= 0) return amisGeneres_;
    const auto it = u.find("generated_friends");
    if (it == u.end() || !it->is_number_integer()) return 0;
    return std::clamp(it->get<long long>(), 0LL, MAX_AMIS_GENERES);
}

// The range only grows here: with a count of 1000, n = 300 changes nothing and n = 3000 raises it
// to 3000.
void GraphRoutes::couvrir(long long n) {
    if (n <= 0) return;
    if (generatedFirst_ <= 0) generatedFirst_ = PREMIER_GENERE;
    generatedCount_ = std::max(generatedCount_, n);
}

// Going back with -1 leaves the range as wide as it had become, so users already listed stay
// known.
void GraphRoutes::setGeneratedFriends(long long n) {
    std::lock_guard lock(mutex_);
    amisGeneres_ = n < 0 ? -1 : std::min(n, MAX_AMIS_GENERES);
    couvrir(amisGeneres_);
}

std::optional<std::string> GraphRoutes::userOfToken(const std::string& token) const {
    // Users without a token read as "" below, so an empty token would match the first of them.
    if (token.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    for (auto it = users_.begin(); it != users_.end(); ++it)
        if (texte(it.value(), "token") == token) return it.key();
    return std::nullopt;
}

std::set<std::string> GraphRoutes::requestsOf(const std::string& user) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(user);
    return it == requests_.end() ? std::set<std::string>{} : it->second;
}

bool GraphRoutes::known(const std::string& id) const {
    if (users_.contains(id)) return true;
    if (!chiffres(id) || id.size() > 15) return false;
    // Fifteen digits fit a long long, so stoll can't overflow. The end is exclusive: first
    // 7700000001 with count 3 covers up to 7700000003, and a count of 0 covers nothing.
    const long long n = std::stoll(id);
    return n >= generatedFirst_ && n < generatedFirst_ + generatedCount_;
}

Json GraphRoutes::user(const std::string& id) const {
    if (auto it = users_.find(id); it != users_.end()) return *it;
    if (!known(id)) return Json::object();
    static const char* prenoms[] = {"Alice", "Bruno", "Chloé", "David", "Elsa", "Félix", "Gaëlle", "Hector",
                                    "Inès", "Jules", "Katia", "Lucas", "Manon", "Nils", "Olivia", "Paul",
                                    "Quentin", "Rose", "Sacha", "Tom"};
    static const char* noms[] = {"Dubois", "Laurent", "Simon", "Michel", "Garcia", "Roux", "Fournier",
                                 "Girard", "Bonnet", "Dupont", "Lambert", "Fontaine", "Rousseau", "Vincent",
                                 "Muller", "Faure", "Blanc", "Guerin", "Boyer", "Chevalier"};
    const long long k = std::stoll(id) - generatedFirst_;
    // The k / 20 term shifts the surname after each run of 20 first names, so the first 400 pairs
    // differ: k = 0 takes entries 0 and 0, k = 20 takes 0 and 1.
    return {{"first_name", prenoms[k % 20]}, {"last_name", noms[(k * 7 + k / 20) % 20]},
            {"gender", k % 2 ? "male" : "female"}};
}

Json GraphRoutes::profil(const std::string& id, const std::string& fields, const std::string& base) const {
    const Json u = user(id);
    Json p = {{"id", id}};
    auto veut = [&](const char* f) { return fields.empty() || fields.find(f) != std::string::npos; };
    if (veut("first_name")) p["first_name"] = texte(u, "first_name");
    if (veut("last_name")) p["last_name"] = texte(u, "last_name");
    if (veut("name")) p["name"] = texte(u, "first_name") + " " + texte(u, "last_name");
    if (veut("picture")) p["picture"] = {{"data", {{"url", base + "graph/avatar/" + id + ".png"}}}};
    if (veut("gender") && !texte(u, "gender").empty()) p["gender"] = texte(u, "gender");
    if (veut("locale") && !texte(u, "locale").empty()) p["locale"] = texte(u, "locale");
    if (veut("link")) p["link"] = "https://www.facebook.com/app_scoped_user_id/" + id + "/";
    return p;
}

GraphReply GraphRoutes::handle(const std::string& method, const std::string& path,
                               const std::map<std::string, std::string>& params, const std::string& authorization,
                               const std::string& base) {
    // Avatars are public pictures: no token.
    if (method == "GET" && path.rfind("avatar/", 0) == 0 && path.size() > 11 && path.ends_with(".png")) {
        // 11 is "avatar/" plus ".png": "avatar/123.png" has 14 characters, which leaves 3 for the
        // id.
        const std::string id = path.substr(7, path.size() - 11);
        if (!chiffres(id)) return erreur(400, "bad user id", 100);
        return {200, makePng(200, 200, static_cast<std::uint32_t>(std::hash<std::string>{}(id))), "image/png"};
    }
    bool suppression = method == "DELETE";
    bool envoi = false;  // an app request sent from the dialog
    // A POST is either a deletion, marked by its method parameter, or an app request being sent.
    if (method == "POST") {
        auto m = params.find("method");
        if (m != params.end() && m->second == "delete")
            suppression = true;
        else if (path == "me/apprequests")
            envoi = true;
        else
            return erreur(400, "unsupported method", 100);
    } else if (method != "GET" && method != "DELETE") {
        return erreur(400, "unsupported method", 100);
    }
    const std::string prefixe = "Bearer ";
    const std::string jeton = authorization.rfind(prefixe, 0) == 0 ? authorization.substr(prefixe.size()) : "";
    // Must stay before the lock below: userOfToken takes mutex_ itself, and a std::mutex can't be
    // locked twice by one thread. A header without the Bearer prefix gives an empty token, hence
    // 401.
    const auto moi = userOfToken(jeton);
    if (!moi) return erreur(401, "Invalid OAuth access token.", 190);

    auto param = [&](const char* k) {
        auto it = params.find(k);
        return it == params.end() ? std::string() : it->second;
    };
    std::lock_guard lock(mutex_);
    if (path == "me/permissions") {
        if (!suppression) return json({{"data", Json::array()}});
        return json({{"success", true}});
    }
    if (path == "me/apprequests") {
        if (suppression) return erreur(400, "unsupported method", 100);
        if (envoi) {
            // Listed for each known recipient under "<request>_<recipient>", as the graph does.
            const std::string numero = std::to_string(nextRequest_++);
            Json to = Json::array();
            const std::string liste = param("to");
            std::size_t debut = 0;
            // The bound lets the last piece through and ends the loop once debut is size + 1; an
            // empty list yields one empty piece, which is skipped. At most 50 recipients are
            // accepted.
            while (debut <= liste.size() && to.size() < 50) {
                const auto fin = std::min(liste.find(',', debut), liste.size());
                const std::string id = liste.substr(debut, fin - debut);
                debut = fin + 1;
                // Invalid, unknown and own ids are dropped silently; only a list with no recipient
                // left is an error.
                if (!chiffres(id) || id == *moi || !known(id)) continue;
                requests_[id].insert(numero + "_" + id);
                senders_[numero + "_" + id] = *moi;
                to.push_back(id);
            }
            if (to.empty()) return erreur(400, "no valid recipient", 100);
            return json({{"request", numero}, {"to", to}});
        }
        Json data = Json::array();
        for (const auto& r : requests_[*moi]) {
            Json e = {{"id", r}};
            // Requests from the fixture have no recorded sender and go out without "from".
            if (auto f = senders_.find(r); f != senders_.end()) e["from"] = {{"id", f->second}};
            data.push_back(std::move(e));
        }
        return json({{"data", data}});
    }
    if (path == "me") {
        if (suppression) return erreur(400, "unsupported method", 100);
        const std::string fields = param("fields");
        // A list that starts with friends is answered with the id and the friends alone; other
        // fields in it are ignored.
        if (fields.rfind("friends", 0) == 0) {
            Json data = Json::array();
            const Json u = user(*moi);
            std::set<std::string> vus;
            // The insert comes last in the test, so an id is listed once, where it first appears,
            // and the caller is left out.
            auto ajouter = [&](const std::string& id) {
                if (id != *moi && known(id) && vus.insert(id).second)
                    data.push_back(profil(id, "id,first_name,last_name,picture,gender", base));
            };
            if (u.contains("friends") && u["friends"].is_array())
                for (const auto& f : u["friends"])
                    if (f.is_string()) ajouter(f.get<std::string>());
            const long long generes = amisGeneres(u);
            // With first 7700000001 and 3 generated friends this adds 7700000001 to 7700000003,
            // less the caller if she is one of them.
            for (long long i = 0; i < generes; ++i) ajouter(std::to_string(generatedFirst_ + i));
            return json({{"id", *moi}, {"friends", {{"data", data}, {"summary", {{"total_count", data.size()}}}}}});
        }
        return json(profil(*moi, fields, base));
    }
    if (path.find('/') != std::string::npos) return erreur(400, "unknown path", 2500);
    if (suppression) {
        if (!idRequete(path)) return erreur(400, "bad request id", 100);
        // Only the caller's own list is searched, so another user's request gives 404 and stays.
        auto& mes = requests_[*moi];
        if (!mes.erase(path)) return erreur(404, "unknown request", 803);
        return json({{"success", true}});
    }
    if (!chiffres(path)) return erreur(400, "bad user id", 100);
    if (!known(path)) return erreur(404, "unknown user", 803);
    return json(profil(path, param("fields"), base));
}

}  // namespace localserver
