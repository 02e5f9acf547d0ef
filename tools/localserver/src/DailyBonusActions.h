#pragma once
#include <optional>

#include "PlayerStore.h"
#include "platform/Json.h"

namespace localserver {

// The daily bonus: offered at a day's first login, credited once when the
// player claims it that day. A second claim, a claim without an offer or one
// on a later day credits nothing. The offer and its claim are the player's own
// state (written with him), so a restart changes neither.
class DailyBonusActions {
public:
    // At a login: the bonus to put in the reply ({"gems","tirelire","jetons"}),
    // or nothing when the player had it already today; the player then holds it.
    std::optional<platform::Json> offer(PlayerState& player, long long day, const platform::Json& bonus);
    // At a claim: credits the pending bonus to the player; false when none is pending today.
    bool claim(PlayerState& player, long long day);
    // The balances the claim's reply gives in "maj".
    static platform::Json balances(const PlayerState& player);
};

}  // namespace localserver
