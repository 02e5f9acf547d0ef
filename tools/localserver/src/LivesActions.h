#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameLogic.h"

namespace localserver {

class InviteActions;

// Friends' lives for each player this run: the lives friends sent, handed
// over once by the next lives poll (RECEPTION_VIE) or level display (MATCH3
// "affiche" with init), and the friends asking for a life, listed in the
// display's "social"."recu_invit" until FB_VIE "repond" answers them. A
// player's state starts from fixtures/lives.json when it is switched on.
// Players linked to the social network also find there the friends who asked
// them through an app request (FB_VIE "invite"); answering one hands that
// friend a life on his own next poll or display.
class LivesActions {
public:
    // Where the app requests and the link table are read, and how lives
    // handed over reach the stored player: `crediter` adds what fits under
    // the maximum, says in `ajoutees` how many, and gives the player after the
    // change (none without a logged-in session). Lives that did not fit wait
    // for a later poll, once a life was spent.
    struct Liens {
        const InviteActions* invites = nullptr;
        std::function<std::string(long long idj)> fbIdOf;
        std::function<std::optional<PlayerState>(const std::string& session, int offertes, int& ajoutees)> crediter;
    };

    explicit LivesActions(GameLogic::Log log = {}) : log_(std::move(log)) {}
    void connect(Liens liens) { liens_ = std::move(liens); }

    bool load(const std::string& folder, std::string* error);
    // Every player starts again from these (the control route).
    void set(int viesRecues, std::vector<std::string> demandes);

    // Adds the player's friends' part to a match-3 reply (none for other cases).
    void addToMatch3(ActionReply& reply, const ActionRequest& request, std::optional<long long> idj);
    void addToReceptionVie(ActionReply& reply, const ActionRequest& request, std::optional<long long> idj);
    // FB_VIE "repond": the asking friends among "reponse_recu" get a life each.
    void answer(ActionReply& reply, const ActionRequest& request, std::optional<long long> idj);

private:
    struct Etat {
        int recues = 0;
        std::vector<std::string> demandes;
        // The entries of the player's received app requests already read.
        std::size_t vus = 0;
        // Friends asking through an app request: their Facebook id -> player number.
        std::map<std::string, long long> demandeurs;
    };
    struct Demande {
        std::string fbId;
        long long idj = 0;
        bool vie = false;
    };
    Etat& of(long long idj);
    // The app requests the player was sent, with their senders' Facebook ids;
    // read outside the lock (the link table has a lock of its own).
    std::vector<Demande> demandesRecues(long long idj) const;
    void prendre(Etat& e, const std::vector<Demande>& recues);
    // Announces the lives handed over and lists the friends still asking.
    void deliver(platform::Json& serviceM3, long long idj, bool withRequests, int livrees);
    void handOver(ActionReply& reply, const ActionRequest& request, long long idj, bool withRequests);

    GameLogic::Log log_;
    Liens liens_;
    std::mutex mutex_;
    bool active_ = false;
    Etat seed_;
    std::map<long long, Etat> players_;
};

}  // namespace localserver
