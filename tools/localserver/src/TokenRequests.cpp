/*
 * Keeps, per player, the friends asking for a token and those who sent one, and applies the
 * player's answers and collections to a token count owned by the caller. A player's state is
 * created from start_ the first time any call names him, and later calls work on that same state.
 * Both actions write the lists into the reply through addTo, but at different moments: after the
 * change for an answer, before it for a collection.
 */
#include "TokenRequests.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace localserver {

using platform::Json;

namespace {
std::vector<std::string> ids(const Json& j) {
    std::vector<std::string> out;
    if (!j.is_array()) return out;
    for (const auto& v : j)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}
}  // namespace

bool TokenRequests::load(const std::string& folder, std::string* error) {
    std::ifstream in(folder + "/token_requests.json", std::ios::binary);
    if (!in) return true;  // optional: no requests
    std::stringstream t;
    t << in.rdbuf();
    auto doc = platform::parseJson(t.str());
    if (!doc || !doc->is_object()) {
        if (error) *error = "malformed fixture " + folder + "/token_requests.json";
        return false;
    }
    const Json& d = *doc;
    // Filled apart from start_, so a malformed file leaves the earlier start untouched. A field of
    // the wrong type keeps its default or counts as false or empty.
    Start s;
    s.active = d["active"].is_boolean() && d["active"].get<bool>();
    s.demandes = ids(d["demandes"]);
    s.recus = ids(d["recus"]);
    if (d["premiere_reponse"].is_number_integer()) s.premiereReponse = d["premiere_reponse"].get<long long>();
    if (d["delai_reponse"].is_number_integer()) s.delaiReponse = std::max(0LL, d["delai_reponse"].get<long long>());
    if (d["gain_reponse"].is_number_integer()) s.gainReponse = std::clamp(d["gain_reponse"].get<int>(), 0, 100);
    s.offrePartage = d["offre_partage"].is_boolean() && d["offre_partage"].get<bool>();
    if (d["jetons_depart"].is_number_integer()) s.jetonsDepart = std::clamp(d["jetons_depart"].get<int>(), 0, 1000);
    start_ = std::move(s);
    return true;
}

TokenRequests::State& TokenRequests::stateOf(long long idj, long long now) {
    auto [it, nouveau] = states_.try_emplace(idj);
    // Only a new player takes the start's lists. With premiereReponse at -10 and now at 1000,
    // nextReponse is 990, so he can answer at once.
    if (nouveau && start_.active) {
        it->second.demandes = start_.demandes;
        it->second.recus = start_.recus;
        it->second.nextReponse = now + start_.premiereReponse;
    }
    return it->second;
}

void TokenRequests::addTo(Json& reply, long long idj, long long now) {
    State& s = stateOf(idj, now);
    reply["next_reponse"] = s.nextReponse;
    reply["demande_invit"] = s.demandes;
    reply["recu_invit"] = s.recus;
}

bool TokenRequests::repond(long long idj, const std::string& idfb, long long now, int& tokens, Json& reply) {
    State& s = stateOf(idj, now);
    auto it = std::find(s.demandes.begin(), s.demandes.end(), idfb);
    // Both conditions are needed: the friend is still in the list and the wait is over. With a
    // delay of 3600, an answer at 1000 blocks the next one until 4600.
    const bool ok = it != s.demandes.end() && s.nextReponse <= now;
    if (ok) {
        s.demandes.erase(it);
        ++s.donnes[idfb];
        ++s.aides;
        s.nextReponse = now + start_.delaiReponse;
        tokens += start_.gainReponse;
        if (start_.offrePartage) reply["feed"] = {{"aide_ami", s.aides}};
    }
    // Also runs on a refusal, so the reply still carries the current lists and the time of the
    // next answer.
    addTo(reply, idj, now);
    return ok;
}

void TokenRequests::jackpotLu(long long idj, long long now, int& tokens, Json& reply) {
    State& s = stateOf(idj, now);
    // Must come before the clear, or the reply would name no sender. The sum is not capped here: 4
    // tokens and 3 senders give 7, which SocialHubActions::answer brings down to 5.
    addTo(reply, idj, now);
    tokens += static_cast<int>(s.recus.size());
    s.recus.clear();
}

}  // namespace localserver
