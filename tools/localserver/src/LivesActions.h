#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameLogic.h"

namespace localserver {

// Friends' lives for each player this run: the lives friends sent, handed
// over once by the next lives poll (RECEPTION_VIE) or level display (MATCH3
// "affiche" with init), and the friends asking for a life, listed in the
// display's "social"."recu_invit" until FB_VIE "repond" answers them. A
// player's state starts from fixtures/lives.json when it is switched on.
// Lives handed over join the player's balance, never past the maximum: the
// rest wait for a later poll, once a life was spent.
class LivesActions {
public:
    // Without the game logic the lives are announced but credited nowhere.
    explicit LivesActions(GameLogic::Log log = {}, GameLogic* logic = nullptr)
        : log_(std::move(log)), logic_(logic) {}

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
    };
    Etat& of(long long idj);
    void deliver(platform::Json& serviceM3, const std::string& session, long long idj, bool withRequests);

    GameLogic::Log log_;
    GameLogic* logic_ = nullptr;
    std::mutex mutex_;
    bool active_ = false;
    Etat seed_;
    std::map<long long, Etat> players_;
};

}  // namespace localserver
