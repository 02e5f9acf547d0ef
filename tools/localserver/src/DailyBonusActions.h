#pragma once
#include <map>
#include <optional>

#include "PlayerStore.h"
#include "platform/Json.h"

namespace localserver {

// The daily bonus: offered at a day's first login, credited once when the
// player claims it that day. A second claim, a claim without an offer or one
// on a later day credits nothing. Not thread-safe: GameLogic's lock holds it.
class DailyBonusActions {
public:
    // At a login: the bonus to put in the reply ({"gems","tirelire","jetons"}),
    // or nothing when the player had it already today.
    std::optional<platform::Json> offer(long long idj, long long day, const platform::Json& bonus);
    // At a claim: credits the pending bonus to the player; false when none is pending today.
    bool claim(PlayerState& player, long long day);
    // The balances the claim's reply gives in "maj".
    static platform::Json balances(const PlayerState& player);

private:
    struct Offer {
        long long day = 0;
        std::optional<platform::Json> pending;  // until claimed
    };
    std::map<long long, Offer> offers_;  // idj -> the day's offer
};

}  // namespace localserver
