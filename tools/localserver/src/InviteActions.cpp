/*
 * Records which app requests a player reports having sent, and answers with the people already
 * asked. Each handler turns away a call without a player, builds its reply, and on "invite" hands
 * the request to record, which files every accepted id twice: under sender and type for filterOf,
 * and under the recipient for receivedBy. The lives and tokens handlers call filterOf after
 * record, so their filter already holds the ids just reported. One mutex guards both maps.
 */
#include "InviteActions.h"

#include <algorithm>

namespace localserver {

using platform::Json;

namespace {

constexpr std::size_t kMaxIds = 200;

ActionReply reponse(const char* service, long long xmlId) {
    ActionReply r;
    r.serviceKey = service;
    r.idKey = "xml_id";
    r.body[service] = {{"xml_id", xmlId}};
    return r;
}

ActionReply sansSession() {
    ActionReply r;
    r.plainText = "ERREUR SITE DECO";
    return r;
}

bool chiffres(const std::string& s) {
    return !s.empty() && s.size() <= 32 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Pieces that are not plain digits are dropped one by one without failing the call: "12,,ab,34"
// records 12 and 34. It returns false, with both maps untouched, only when no piece is left.
bool InviteActions::record(const ActionRequest& request, long long idj, int type, std::string& erreur) {
    const std::string liste = request.text("invite_recu");
    std::vector<std::string> ids;
    std::size_t debut = 0;
    // debut may equal the size, which reads one last empty piece that chiffres then drops; an
    // empty text takes this path too. For "12,34" debut goes 0, 3, 6 and the loop ends. The limit
    // counts accepted ids, not dropped ones.
    while (debut <= liste.size() && ids.size() < kMaxIds) {
        const auto fin = std::min(liste.find(',', debut), liste.size());
        std::string id = liste.substr(debut, fin - debut);
        debut = fin + 1;
        if (chiffres(id)) ids.push_back(std::move(id));
    }
    if (ids.empty()) {
        erreur = "no recipient id";
        return false;
    }
    std::lock_guard lock(mutex_);
    for (const auto& id : ids) {
        asked_[{idj, type}].insert(id);
        // A repeated report adds another entry here, while the set above keeps one. Entries are
        // only appended, so a reader may remember how far it has read by position.
        received_[id].push_back({idj, type});
    }
    if (log_) log_("[localserver] app requests reported: type " + std::to_string(type) + ", " +
                   std::to_string(ids.size()) + " recipient(s), player " + std::to_string(idj));
    return true;
}

// The copy is made under the lock, so callers can use it freely afterwards. Ids come in text
// order, with "10" before "9".
std::vector<std::string> InviteActions::filterOf(long long idj, int type) const {
    std::lock_guard lock(mutex_);
    auto it = asked_.find({idj, type});
    if (it == asked_.end()) return {};
    return {it->second.begin(), it->second.end()};
}

std::vector<InviteActions::Recu> InviteActions::receivedBy(const std::string& recipient) const {
    std::lock_guard lock(mutex_);
    auto it = received_.find(recipient);
    return it == received_.end() ? std::vector<Recu>{} : it->second;
}

ActionReply InviteActions::fbVie(const ActionRequest& request, std::optional<long long> idj) {
    if (!idj) return sansSession();
    ActionReply r = reponse("service_vie", request.xmlId);
    Json& s = r.body["service_vie"];
    const std::string cas = request.text("cas");
    std::string erreur;
    if (cas == "invite" && !record(request, *idj, 0, erreur)) s["erreur"] = erreur;
    // The filter comes with every lives reply; "feed" stays off (no friend helped here).
    s["filtre"] = filterOf(*idj, 0);
    s["feed"] = 0;
    s["nb_cadeaux"] = 0;
    return r;
}

ActionReply InviteActions::social(const ActionRequest& request, std::optional<long long> idj) {
    if (!idj) return sansSession();
    ActionReply r = reponse("service_jackpot", request.xmlId);
    Json& s = r.body["service_jackpot"];
    const std::string cas = request.text("cas");
    s["cas"] = cas;
    std::string erreur;
    if (cas == "invite" && !record(request, *idj, 1, erreur)) s["erreur"] = erreur;
    s["filtre"] = filterOf(*idj, 1);
    return r;
}

ActionReply InviteActions::ranking(const ActionRequest& request, std::optional<long long> idj) {
    if (!idj) return sansSession();
    ActionReply r = reponse("service_classement_m3_v3", request.xmlId);
    Json& s = r.body["service_classement_m3_v3"];
    const std::string action = request.text("action");
    s["action"] = action;
    std::string erreur;
    if (action == "invite" && !record(request, *idj, 2, erreur)) s["erreur"] = erreur;
    return r;
}

}  // namespace localserver
