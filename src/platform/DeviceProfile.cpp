/*
 * Turns a JSON description of simulated device services into a DeviceProfile. Load() reads and
 * parses the file, then FromJson() walks the sections with a small reader that copies each value
 * it finds over the profile's default. Absent keys are fine and leave the default, but a value of
 * the wrong kind makes the whole profile fail, with a message for the caller.
 */
#include "platform/DeviceProfile.h"

#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Collects errors instead of stopping: reading goes on after a mistake, and a later mistake
// replaces the earlier message. The caller must check erreur at the end before using what was
// read.
struct Lecteur {
    std::string erreur;

    // Null has two meanings, told apart by erreur: an absent section leaves it untouched, a
    // section of another type sets it. The pointer refers into the parent, so it is valid only
    // while that JSON lives.
    const Json* objet(const Json& parent, const char* cle) {
        if (!parent.contains(cle)) return nullptr;
        const Json& v = parent[cle];
        if (!v.is_object()) {
            erreur = std::string("\"") + cle + "\" is not an object";
            return nullptr;
        }
        return &v;
    }
    // On absence or a wrong type the destination keeps its value, which is how defaults survive.
    // The JSON passed in must already be known to be an object.
    void booleen(const Json& o, const char* cle, bool& dest) {
        if (!o.contains(cle)) return;
        if (o[cle].is_boolean()) dest = o[cle].get<bool>();
        else erreur = std::string("\"") + cle + "\" is not a boolean";
    }
    void texte(const Json& o, const char* cle, std::string& dest) {
        if (!o.contains(cle)) return;
        if (o[cle].is_string()) dest = o[cle].get<std::string>();
        else erreur = std::string("\"") + cle + "\" is not a text";
    }
    // Reads the delay and outcome that the simulated services share. Both are optional and
    // independent, so a section may change one and keep the other's default.
    void etape(const Json& o, DeviceProfile::Step& dest) {
        if (o.contains("delay")) {
            // The type test comes first so that get is only reached on a number. Zero and 1.5 are
            // accepted, while -1 or "2" is an error.
            if (o["delay"].is_number() && o["delay"].get<double>() >= 0) dest.delay = o["delay"].get<double>();
            else erreur = "\"delay\" is not a number of seconds";
        }
        if (o.contains("outcome")) {
            // A value that is not text becomes an empty string, which matches no outcome and so
            // falls into the same error as an unknown word.
            const std::string v = o["outcome"].is_string() ? o["outcome"].get<std::string>() : "";
            if (v == "success") dest.outcome = DeviceProfile::Outcome::Success;
            else if (v == "failure") dest.outcome = DeviceProfile::Outcome::Failure;
            else if (v == "none") dest.outcome = DeviceProfile::Outcome::NoAnswer;
            else erreur = "\"outcome\" is not one of success, failure, none";
        }
    }
};

}  // namespace

// An empty object is valid and yields the defaults. Keys that are not looked up are ignored
// without an error. The error pointer may be null, and it is written only on failure.
std::optional<DeviceProfile> DeviceProfile::FromJson(const Json& json, std::string* error) {
    DeviceProfile p;
    Lecteur l;
    if (!json.is_object()) l.erreur = "the profile is not a JSON object";
    else {
        l.booleen(json, "android", p.android);
        if (const Json* o = l.objet(json, "advertising_id")) {
            // The step's delay and outcome sit directly in the section, beside its own keys, so
            // the same object is read twice.
            l.etape(*o, p.advertisingId);
            l.booleen(*o, "fail_start", p.advertisingIdFailStart);
            l.texte(*o, "id", p.advertisingIdValue);
            l.booleen(*o, "tracking", p.trackingEnabled);
        }
        if (const Json* o = l.objet(json, "push")) {
            l.etape(*o, p.push);
            l.texte(*o, "provider", p.pushProvider);
            l.texte(*o, "token", p.pushToken);
            l.booleen(*o, "allowed", p.pushAllowed);
            l.booleen(*o, "enabled", p.pushEnabled);
        }
        if (const Json* o = l.objet(json, "game_services")) {
            l.etape(*o, p.gameServices);
            l.booleen(*o, "signed_in", p.gameServicesSignedIn);
            l.texte(*o, "player_id", p.gameServicesPlayerId);
        }
        if (const Json* o = l.objet(json, "social")) {
            // Unlike the other sections, social has two steps, so each one gets a nested object of
            // its own.
            if (const Json* i = l.objet(*o, "init")) l.etape(*i, p.socialInit);
            if (const Json* i = l.objet(*o, "login")) l.etape(*i, p.socialLogin);
            l.booleen(*o, "logged_in", p.socialLoggedIn);
            l.texte(*o, "user_id", p.socialUserId);
            l.texte(*o, "locale", p.socialLocale);
            l.texte(*o, "token", p.socialToken);
            l.texte(*o, "deferred_link", p.deferredAppLink);
            l.texte(*o, "app_link", p.appLink);
            l.texte(*o, "graph_version", p.socialGraphVersion);
            l.texte(*o, "fixture", p.socialFixture);
            if (o->contains("answers")) {
                const Json& a = (*o)["answers"];
                // The list is checked while it is copied, and the loop ends at the first bad
                // entry. With "accept" followed by "maybe", the first is already stored, but the
                // error below discards the whole profile. An empty list is accepted.
                bool bon = a.is_array();
                for (std::size_t i = 0; bon && i < a.size(); ++i) {
                    const std::string v = a[i].is_string() ? a[i].get<std::string>() : "";
                    bon = v == "accept" || v == "partial" || v == "cancel";
                    if (bon) p.socialAnswers.push_back(v);
                }
                if (!bon) l.erreur = "\"answers\" is not a list of accept, partial, cancel";
            }
        }
        if (const Json* o = l.objet(json, "attribution")) {
            l.etape(*o, p.conversion);
            l.texte(*o, "conversion", p.conversionData);
        }
        if (const Json* o = l.objet(json, "store")) l.etape(*o, p.store);
    }
    // The one place where mistakes take effect: however many there were, the last one noted is
    // reported and no partly filled profile gets out.
    if (!l.erreur.empty()) {
        if (error) *error = l.erreur;
        return std::nullopt;
    }
    return p;
}

// Three failures are told apart in the message: a file that cannot be opened, a text that is not
// JSON, and a profile with wrong content. The first two name the path; the last comes from
// FromJson() as it is.
std::optional<DeviceProfile> DeviceProfile::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    auto json = parseJson(s.str());
    if (!json) {
        if (error) *error = path + " is not JSON";
        return std::nullopt;
    }
    return FromJson(*json, error);
}

}  // namespace platform
