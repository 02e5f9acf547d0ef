#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "PlayerStore.h"
#include "TokenRequests.h"
#include "platform/Json.h"

namespace localserver {

struct ActionRequest;

// The social hub's SOCIAL action: the poll ("jackpot_affiche") and the token
// slot machine ("jackpot_utilise"), answered from the player's balances and a
// per-player hub state kept for this run (token maximum, mushrooms and their
// death time). Draws come from a seeded source, or from a queue a test
// scripts. Not thread-safe: GameLogic's lock holds it.
class SocialHubActions {
public:
    using Draw = std::array<int, 3>;

    // The pay table: per symbol 1..5, the amounts for one, two and three reels.
    static platform::Json payTable();
    static constexpr int maxTokens = 5;
    // A count of tokens as the server keeps it: never above the machine's maximum.
    static int capped(int tokens) { return std::clamp(tokens, 0, maxTokens); }
    // The tokens a player's first hub visit of a run finds: the machine
    // filled, or the token requests fixture's start, which leaves room for
    // what its friends give.
    int firstVisitTokens() const;
    static constexpr int champiLifeSeconds = 3600;

    // The next scripted draw; none for a reply that carries no draw at all.
    void script(std::optional<Draw> draw) { scripted_.push_back(draw); }
    void seed(std::uint64_t s) { rng_.seed(s); }
    void clearScript() { scripted_.clear(); }

    // The reply object of "service_jackpot"; the player's balances change on a spin.
    platform::Json answer(const ActionRequest& request, PlayerState& player, long long now);
    // What the login carries for the hub: the button state and the token maximum.
    void addLoginParts(platform::Json& login) const;

    // Friends' token requests and the tokens they sent.
    TokenRequests& requests() { return requests_; }

    // The deltas a draw pays by the table: {"champi","gem","jeton","tirelire"}.
    static platform::Json deltas(const Draw& draw);

private:
    struct Hub {
        int champi = 0;
        long long champiMort = 0;
    };
    Draw nextDraw();
    platform::Json balances(const PlayerState& player, const Hub& hub) const;

    std::map<long long, Hub> hubs_;
    TokenRequests requests_;
    std::deque<std::optional<Draw>> scripted_;
    std::mt19937_64 rng_{41};
};

}  // namespace localserver
