#include "LivesActions.h"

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
    Etat e;
    if (d.contains("vies_recues") && d["vies_recues"].is_number_integer())
        e.recues = std::max(0, d["vies_recues"].get<int>());
    if (d.contains("demandes") && d["demandes"].is_array())
        for (const auto& id : d["demandes"])
            if (id.is_string() && allDigits(id.get<std::string>())) e.demandes.push_back(id.get<std::string>());
    std::lock_guard lock(mutex_);
    seed_ = std::move(e);
    active_ = d.contains("active") && d["active"].is_boolean() && d["active"].get<bool>();
    return true;
}

void LivesActions::set(int viesRecues, std::vector<std::string> demandes) {
    std::lock_guard lock(mutex_);
    std::erase_if(demandes, [](const std::string& id) { return !allDigits(id); });
    seed_ = {std::max(0, viesRecues), std::move(demandes)};
    active_ = true;
    players_.clear();
}

LivesActions::Etat& LivesActions::of(long long idj) {
    auto it = players_.find(idj);
    if (it == players_.end()) it = players_.emplace(idj, active_ ? seed_ : Etat{}).first;
    return it->second;
}

void LivesActions::deliver(Json& m, const std::string& session, long long idj, bool withRequests) {
    Etat& e = of(idj);
    if (!m.contains("social") || !m["social"].is_object()) m["social"] = Json::object();
    int livrees = logic_ ? 0 : e.recues;
    if (logic_ && e.recues > 0) {
        // The client shows its balance less the lives announced, then the
        // hearts that fly in: the balance sent must already hold them.
        const auto joueur = logic_->changePlayer(session, [&](PlayerState& p) {
            livrees = std::clamp(p.livesMax - p.lives, 0, e.recues);
            p.lives += livrees;
            if (p.lives >= p.livesMax) p.nextLifeAt = 0;
        });
        if (joueur) {
            if (!m.contains("capital") || !m["capital"].is_object()) m["capital"] = Json::object();
            m["capital"]["vie"] = {{"quant", joueur->lives}, {"next", joueur->nextLifeAt}, {"max", joueur->livesMax}};
            if (m.contains("partie") && m["partie"].is_object()) m["partie"]["autorise_vie"] = joueur->lives > 0;
        }
    }
    m["social"]["recu_vie"] = livrees;
    if (livrees > 0) log_("[localserver] lives from friends delivered: " + std::to_string(livrees));
    e.recues -= livrees;
    Json ids = Json::array();
    if (withRequests)
        for (const auto& id : e.demandes) ids.push_back(id);
    m["social"]["recu_invit"] = std::move(ids);
}

void LivesActions::addToMatch3(ActionReply& reply, const ActionRequest& request, std::optional<long long> idj) {
    if (!idj || !reply.body.contains("service_m3") || !reply.body["service_m3"].is_object()) return;
    if (request.text("cas") != "affiche" || request.integer("init").value_or(0) != 1) return;
    std::lock_guard lock(mutex_);
    deliver(reply.body["service_m3"], request.session, *idj, true);
}

void LivesActions::addToReceptionVie(ActionReply& reply, const ActionRequest& request, std::optional<long long> idj) {
    if (!idj || !reply.body.contains("service_m3") || !reply.body["service_m3"].is_object()) return;
    std::lock_guard lock(mutex_);
    // The poll hands over lives only: the requests wait for the next level display.
    deliver(reply.body["service_m3"], request.session, *idj, false);
}

void LivesActions::answer(ActionReply& reply, const ActionRequest& request, std::optional<long long> idj) {
    if (!idj || request.text("cas") != "repond" || !reply.body.contains("service_vie")) return;
    std::lock_guard lock(mutex_);
    Etat& e = of(*idj);
    int donnees = 0;
    std::stringstream liste(request.text("reponse_recu"));
    for (std::string id; std::getline(liste, id, ',');) {
        auto it = std::find(e.demandes.begin(), e.demandes.end(), id);
        if (it == e.demandes.end()) continue;
        e.demandes.erase(it);
        ++donnees;
    }
    Json& s = reply.body["service_vie"];
    s["nb_cadeaux"] = donnees;
    // Each friend helped may be shared about.
    s["feed"] = Json::object();
    log_("[localserver] lives given to friends: " + std::to_string(donnees));
}

}  // namespace localserver
