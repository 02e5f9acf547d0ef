/*
 * Keeps one contest end time and answers requests from it. No timer runs here: a due roll-over
 * happens when a request asks for the end, through fin or finConcours, and addToMatch3 gets it by
 * way of fin. load and setMode only set the end, the delay and the winners that the next roll-over
 * will use. The mutex guards that state and stays held while the two cup callbacks run, so neither
 * callback may call a locking method of this class.
 */
#include "ContestActions.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace localserver {

using platform::Json;

namespace {

// True for 1 to 20 ASCII digits. The empty test is needed because all_of accepts an empty string.
bool chiffres(const std::string& s) {
    return !s.empty() && s.size() <= 20 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const std::vector<ContestActions::Gagnant>& gagnantsParDefaut() {
    static const std::vector<ContestActions::Gagnant> g = {
        {"100001", 125000}, {"100002", 60000}, {"100003", 25000}};
    return g;
}

// Falls back to def when the key is missing or holds anything but a whole number, so 1.5 and "5"
// both give def.
long long entier(const Json& d, const char* cle, long long def) {
    return d.contains(cle) && d[cle].is_number_integer() ? d[cle].get<long long>() : def;
}

}  // namespace

ContestActions::ContestActions(Clock clock, std::function<void()> resetCups, std::function<int(long long)> cupsOf,
                               GameLogic::Log log)
    : clock_(std::move(clock)),
      resetCups_(std::move(resetCups)),
      cupsOf_(std::move(cupsOf)),
      log_(std::move(log)),
      gagnants_(gagnantsParDefaut()) {}

bool ContestActions::load(const std::string& folder, std::string* error) {
    std::lock_guard lock(mutex_);
    const long long maintenant = clock_();
    // Read before the file, so the switch works without a contest.json. Text that is no number
    // becomes 0 in atoll and is ignored, as is a negative value.
    if (const char* env = std::getenv(ENV_FIN); env && *env) {
        const long long dans = std::atoll(env);
        if (dans > 0) fin_ = maintenant + dans;
    }
    std::ifstream in(folder + "/contest.json", std::ios::binary);
    if (!in) return true;  // optional: no contest unless switched on
    std::stringstream text;
    text << in.rdbuf();
    auto doc = platform::parseJson(text.str());
    if (!doc || !doc->is_object()) {
        if (error) *error = "malformed fixture " + folder + "/contest.json";
        return false;
    }
    const Json& d = *doc;
    bascule_ = std::max(0LL, entier(d, "bascule", bascule_));
    duree_ = std::max(60LL, entier(d, "duree", duree_));
    if (d.contains("gagnants") && d["gagnants"].is_array()) {
        // A list in the file replaces the default winners entirely; an empty one means a roll-over
        // without winners.
        gagnants_.clear();
        for (const auto& g : d["gagnants"]) {
            // Only accepted entries count towards the three, so a malformed one costs no place.
            if (!g.is_object() || gagnants_.size() >= 3) continue;
            const std::string id = g.contains("idfb") && g["idfb"].is_string() ? g["idfb"].get<std::string>() : "";
            if (chiffres(id)) gagnants_.push_back({id, std::max(0LL, entier(g, "cagnotte", 0))});
        }
    }
    const bool active = d.contains("active") && d["active"].is_boolean() && d["active"].get<bool>();
    // An end already set by the environment wins over the file. An active contest without
    // "fin_dans" ends 60 seconds from now, and a negative value ends it at once.
    if (active && fin_ == 0) fin_ = maintenant + std::max(0LL, entier(d, "fin_dans", 60));
    return true;
}

bool ContestActions::isMode(const std::string& mode) { return mode == "fin" || mode == "aucun" || mode == "gagnants"; }

bool ContestActions::setMode(const std::string& mode, long long dans, long long bascule, long long nb) {
    std::lock_guard lock(mutex_);
    if (mode == "fin") {
        // A negative delay counts as 0. At time 1000 with dans 30 and bascule 20, the end is 1030
        // and the roll-over falls due at 1050.
        fin_ = clock_() + std::max(0LL, dans);
        // A negative bascule means "keep the current one".
        if (bascule >= 0) bascule_ = bascule;
    } else if (mode == "aucun") {
        fin_ = 0;
    } else if (mode == "gagnants") {
        std::vector<Gagnant> g = gagnantsParDefaut();
        // The clamp to the three defaults means resize only ever shortens the list: nb 2 keeps the
        // first two, and 9 keeps all three.
        g.resize(static_cast<std::size_t>(std::clamp(nb, 0LL, 3LL)));
        gagnants_ = std::move(g);
    } else {
        return false;
    }
    if (log_) log_("[localserver] contest mode " + mode + ", end " + std::to_string(fin_));
    return true;
}

// Rolls the contest over when it is due. The caller must already hold mutex_, since this method
// changes the shared state without locking.
void ContestActions::avancer(long long maintenant) {
    // With an end of 1000 and a bascule of 20, the past end is still given at 1019 and the
    // roll-over happens from 1020 on.
    if (fin_ <= 0 || maintenant < fin_ + bascule_) return;
    // The contest closes: its winners are the last ones, the next contest starts now.
    derniers_ = gagnants_;
    // Counted from now and not from the old end, so a long quiet period gives one roll-over, with
    // an end ahead of the clock, instead of a chain of them.
    fin_ = maintenant + duree_;
    ++bascules_;
    if (resetCups_) resetCups_();
    if (log_) log_("[localserver] contest rolled over, next end " + std::to_string(fin_));
}

long long ContestActions::fin() {
    std::lock_guard lock(mutex_);
    avancer(clock_());
    return fin_;
}

int ContestActions::bascules() const {
    std::lock_guard lock(mutex_);
    return bascules_;
}

ActionReply ContestActions::finConcours(const ActionRequest& request, std::optional<long long> idj) {
    ActionReply r;
    if (!idj) {
        r.plainText = "ERREUR SITE DECO";
        return r;
    }
    r.serviceKey = "service_classement_m3_v3";
    r.idKey = "xml_id";
    Json s = {{"xml_id", request.xmlId}, {"action", "fin_concours"}};
    std::lock_guard lock(mutex_);
    // Runs before any value is read, so the end, the winners and the cups in one reply all belong
    // to the same side of a roll-over.
    avancer(clock_());
    s["mondial"] = {{"param", {{"fin", fin_}}}};
    static const char* cles[] = {"last_gagnant", "last_gagnant2", "last_gagnant3"};
    // A key is written only for a winner that exists; before the first roll-over the reply has
    // none of the three.
    for (std::size_t i = 0; i < derniers_.size() && i < 3; ++i)
        s[cles[i]] = {{"idfb", derniers_[i].idfb}, {"cagnotte", derniers_[i].cagnotte}};
    // The player's cups, back to zero after a roll-over.
    s["capital"] = {{"cup", cupsOf_ ? cupsOf_(*idj) : 0}};
    r.body["service_classement_m3_v3"] = std::move(s);
    return r;
}

void ContestActions::addToMatch3(ActionReply& reply) {
    auto it = reply.body.find("service_m3");
    if (it == reply.body.end() || !it->is_object()) return;
    // fin takes the mutex itself, so it must not be held here.
    const long long f = fin();
    Json& m = *it;
    // Each level is made an object first, because a missing or differently typed value could not
    // take the key set below; keys already in an object are kept.
    if (!m.contains("param") || !m["param"].is_object()) m["param"] = Json::object();
    Json& cc = m["param"]["cagotte_concours"];
    if (!cc.is_object()) cc = Json::object();
    cc["fin_concours"] = f;
}

}  // namespace localserver
