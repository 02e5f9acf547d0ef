/*
 * Keeps, for each player, the lives waiting to be delivered and the friends waiting for an answer,
 * and writes both into replies. Displays and polls go through handOver, which takes in new app
 * requests, has the waiting lives credited, then lets deliver announce them and lower the count.
 * answer works the other way: it removes the friends being helped and adds a life to the waiting
 * count of those who asked through an app request. Player states share mutex_, and the private
 * helpers that take or return an Etat expect it to be held.
 */
#include "LivesActions.h"

#include "InviteActions.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace localserver {

using platform::Json;

namespace {
bool allDigits(const std::string& s) {
    return !s.empty() && s.size() <= 20 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

bool LivesActions::load(const std::string& folder, std::string* error) {
    std::ifstream in(folder + "/lives.json", std::ios::binary);
    if (!in) return true;  // optional: nobody sends lives
    std::stringstream text;
    text << in.rdbuf();
    auto doc = platform::parseJson(text.str());
    if (!doc || !doc->is_object()) {
        if (error) *error = "malformed fixture " + folder + "/lives.json";
        return false;
    }
    const Json& d = *doc;
    // The state is built aside and stored only at the end, so a malformed document leaves the
    // former seed in place.
    Etat e;
    if (d.contains("vies_recues") && d["vies_recues"].is_number_integer())
        e.recues = std::max(0, d["vies_recues"].get<int>());
    if (d.contains("demandes") && d["demandes"].is_array())
        for (const auto& id : d["demandes"])
            if (id.is_string() && allDigits(id.get<std::string>())) e.demandes.push_back(id.get<std::string>());
    std::lock_guard lock(mutex_);
    seed_ = std::move(e);
    // Without a true "active" the seed is stored but of gives new players an empty state.
    active_ = d.contains("active") && d["active"].is_boolean() && d["active"].get<bool>();
    return true;
}

void LivesActions::set(int viesRecues, std::vector<std::string> demandes) {
    std::lock_guard lock(mutex_);
    std::erase_if(demandes, [](const std::string& id) { return !allDigits(id); });
    seed_ = Etat{};
    seed_.recues = std::max(0, viesRecues);
    seed_.demandes = std::move(demandes);
    active_ = true;
    // Dropping the states also resets vus to 0, so app requests already received are read again on
    // each player's next call.
    players_.clear();
}

// Call with mutex_ held. The seed is copied at a player's first use, so later changes to it do not
// reach that player. The reference stays valid when other players are added, as std::map does not
// move its elements.
LivesActions::Etat& LivesActions::of(long long idj) {
    auto it = players_.find(idj);
    if (it == players_.end()) it = players_.emplace(idj, active_ ? seed_ : Etat{}).first;
    return it->second;
}

// Each received request gives one entry, even when it is not about lives, because prendre counts
// positions in this list. Without the links, or for a player with no network id, the list is
// empty.
std::vector<LivesActions::Demande> LivesActions::demandesRecues(long long idj) const {
    std::vector<Demande> out;
    if (!liens_.invites || !liens_.fbIdOf) return out;
    const std::string moi = liens_.fbIdOf(idj);
    if (moi.empty()) return out;
    for (const auto& r : liens_.invites->receivedBy(moi)) {
        Demande d;
        d.idj = r.from;
        d.vie = r.type == 0;
        // A sender not linked to the network has no id to answer.
        if (d.vie && r.from != idj) d.fbId = liens_.fbIdOf(r.from);
        out.push_back(std::move(d));
    }
    return out;
}

// Reads only the entries after those already seen: with vus at 3 and five entries, it takes
// indexes 3 and 4. Passed-over entries count as read too.
void LivesActions::prendre(Etat& e, const std::vector<Demande>& recues) {
    for (std::size_t i = e.vus; i < recues.size(); ++i) {
        const Demande& d = recues[i];
        if (!d.vie || !allDigits(d.fbId)) continue;
        // A friend who asks several times is listed once, and one answer settles all of those
        // requests.
        if (std::find(e.demandes.begin(), e.demandes.end(), d.fbId) == e.demandes.end()) e.demandes.push_back(d.fbId);
        e.demandeurs[d.fbId] = d.idj;
    }
    // The list was read before the lock was taken, so another call may have gone further
    // meanwhile; the maximum keeps vus from moving back.
    e.vus = std::max(e.vus, recues.size());
}

void LivesActions::deliver(Json& m, long long idj, bool withRequests, int livrees) {
    Etat& e = of(idj);
    if (!m.contains("social") || !m["social"].is_object()) m["social"] = Json::object();
    m["social"]["recu_vie"] = livrees;
    if (livrees > 0) log_("[localserver] lives from friends delivered: " + std::to_string(livrees));
    // Lives that were not delivered stay for a later call: 5 waiting and 2 delivered leave 3.
    e.recues = std::max(0, e.recues - livrees);
    Json ids = Json::array();
    // A player is never among the friends who ask her.
    const std::string moi = liens_.fbIdOf ? liens_.fbIdOf(idj) : "";
    if (withRequests)
        for (const auto& id : e.demandes)
            if (id != moi) ids.push_back(id);
    m["social"]["recu_invit"] = std::move(ids);
}

// The lock is taken twice so that crediter, which reaches the stored player, runs between the two
// blocks and not under mutex_.
void LivesActions::handOver(ActionReply& reply, const ActionRequest& request, long long idj, bool withRequests) {
    const auto recues = demandesRecues(idj);
    int offertes = 0;
    {
        std::lock_guard lock(mutex_);
        Etat& e = of(idj);
        prendre(e, recues);
        offertes = e.recues;
    }
    // Without a stored player to credit, every life is only announced.
    int livrees = liens_.crediter ? 0 : offertes;
    std::optional<PlayerState> joueur;
    // crediter reports through livrees how many lives it added. With none on offer it is not
    // called, livrees stays 0 and the balance in the reply is left alone.
    if (liens_.crediter && offertes > 0) joueur = liens_.crediter(request.session, offertes, livrees);
    Json& m = reply.body["service_m3"];
    {
        std::lock_guard lock(mutex_);
        deliver(m, idj, withRequests, livrees);
    }
    if (!joueur) return;
    // The client shows its balance less the lives announced, then the hearts
    // that fly in: the balance sent must already hold them.
    if (!m.contains("capital") || !m["capital"].is_object()) m["capital"] = Json::object();
    m["capital"]["vie"] = {{"quant", joueur->lives}, {"next", joueur->nextLifeAt}, {"max", joueur->livesMax}};
    // The credited lives may have brought the player up from zero, so the permission to play is
    // worked out again from the new balance.
    if (m.contains("partie") && m["partie"].is_object()) m["partie"]["autorise_vie"] = joueur->lives > 0;
}

void LivesActions::addToMatch3(ActionReply& reply, const ActionRequest& request, std::optional<long long> idj) {
    if (!idj || !reply.body.contains("service_m3") || !reply.body["service_m3"].is_object()) return;
    // A missing "init" counts as 0, so other level calls leave the waiting lives and requests
    // untouched.
    if (request.text("cas") != "affiche" || request.integer("init").value_or(0) != 1) return;
    handOver(reply, request, *idj, true);
}

void LivesActions::addToReceptionVie(ActionReply& reply, const ActionRequest& request, std::optional<long long> idj) {
    if (!idj || !reply.body.contains("service_m3") || !reply.body["service_m3"].is_object()) return;
    // The poll hands over lives only: the requests wait for the next level display.
    handOver(reply, request, *idj, false);
}

void LivesActions::answer(ActionReply& reply, const ActionRequest& request, std::optional<long long> idj) {
    if (!idj || request.text("cas") != "repond" || !reply.body.contains("service_vie")) return;
    const auto recues = demandesRecues(*idj);
    std::lock_guard lock(mutex_);
    Etat& e = of(*idj);
    prendre(e, recues);
    int donnees = 0;
    std::stringstream liste(request.text("reponse_recu"));
    for (std::string id; std::getline(liste, id, ',');) {
        auto it = std::find(e.demandes.begin(), e.demandes.end(), id);
        // An id that is not waiting is ignored. As each match is erased, "12,12" gives one life,
        // not two.
        if (it == e.demandes.end()) continue;
        e.demandes.erase(it);
        ++donnees;
        // A friend who asked through an app request finds the life on his side.
        if (auto d = e.demandeurs.find(id); d != e.demandeurs.end()) {
            // This may create the friend's state while e is in use, which is sound because map
            // references survive an insertion. Friends listed by the seed alone have no entry in
            // demandeurs and are only counted.
            ++of(d->second).recues;
            e.demandeurs.erase(d);
        }
    }
    Json& s = reply.body["service_vie"];
    s["nb_cadeaux"] = donnees;
    // Each friend helped may be shared about.
    s["feed"] = Json::object();
    log_("[localserver] lives given to friends: " + std::to_string(donnees));
}

}  // namespace localserver
