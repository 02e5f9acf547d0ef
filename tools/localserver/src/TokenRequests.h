#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace localserver {

// Friends' token requests and the tokens friends sent, per player for this
// run: the SOCIAL cases "repond" (the player gives one token to an asking
// friend, and the next answer waits) and "jackpot_lu" (the tokens sent are
// collected, one a sender). Every new player starts from the fixture
// `token_requests.json` when it is active, or from what a test set through
// the control route; otherwise with no request. Not thread-safe: GameLogic's
// lock holds it.
class TokenRequests {
public:
    struct Start {
        bool active = false;
        std::vector<std::string> demandes, recus;
        // Seconds from the first visit to the first possible answer (may be past).
        long long premiereReponse = -10;
        // Seconds between two answers.
        long long delaiReponse = 3600;
        // The tokens an answer earns the player, and whether a share is offered.
        int gainReponse = 0;
        bool offrePartage = false;
        // The tokens a player's first hub visit finds, room left for the friends'
        // ones; none: the machine filled.
        std::optional<int> jetonsDepart;
    };
    struct State {
        std::vector<std::string> demandes, recus;
        long long nextReponse = 0;
        int aides = 0;
        // The tokens this player gave, by friend id.
        std::map<std::string, int> donnes;
    };

    bool load(const std::string& folder, std::string* error);
    // What every player not seen yet starts with (the control route's).
    void setStart(Start s) { start_ = std::move(s); states_.clear(); }
    const Start& start() const { return start_; }

    State& stateOf(long long idj, long long now);
    // Fills the reply's "next_reponse", "demande_invit" and "recu_invit".
    void addTo(platform::Json& reply, long long idj, long long now);
    // "repond": false (nothing given) when the friend did not ask or the time has not come.
    bool repond(long long idj, const std::string& idfb, long long now, int& tokens, platform::Json& reply);
    // "jackpot_lu": the senders as they were; one token each; the list then empties.
    void jackpotLu(long long idj, long long now, int& tokens, platform::Json& reply);

private:
    Start start_;
    std::map<long long, State> states_;
};

}  // namespace localserver
