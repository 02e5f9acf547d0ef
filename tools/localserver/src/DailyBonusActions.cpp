/*
 * Moves a daily bonus from the login's offer to the player's balances, using two fields of the
 * player: the day of the last offer and the pending bonus. offer must come before claim on the
 * same day number, and claim empties the pending bonus so that it pays once.
 */
#include "DailyBonusActions.h"

#include <limits>

namespace localserver {

namespace {
// A non-negative whole amount of the fixture; anything else counts as 0.
int amount(const platform::Json& bonus, const char* key) {
    auto it = bonus.find(key);
    if (it == bonus.end() || !it->is_number_integer()) return 0;
    const long long v = it->get<long long>();
    // Amounts from half the int range upwards count as 0, like negative ones.
    return v > 0 && v < std::numeric_limits<int>::max() / 2 ? static_cast<int>(v) : 0;
}

// Stops at the int maximum. Testing with a subtraction avoids the overflow itself, provided b is
// not negative, which amount ensures.
int add(int a, int b) { return a > std::numeric_limits<int>::max() - b ? std::numeric_limits<int>::max() : a + b; }
}  // namespace

std::optional<platform::Json> DailyBonusActions::offer(PlayerState& player, long long day, const platform::Json& bonus) {
    if (player.bonusDay == day) return std::nullopt;
    // The day is marked even when the bonus is no object, so a later login that day offers nothing
    // either.
    player.bonusDay = day;
    player.bonusPending = bonus.is_object() ? bonus : platform::Json();
    if (player.bonusPending.is_null()) return std::nullopt;
    return player.bonusPending;
}

bool DailyBonusActions::claim(PlayerState& player, long long day) {
    if (player.bonusDay != day || !player.bonusPending.is_object()) return false;
    // Copied first, because the amounts are read after the pending bonus is cleared.
    const platform::Json bonus = player.bonusPending;
    player.bonusPending = nullptr;
    player.gems = add(player.gems, amount(bonus, "gems"));
    player.piggyBankCents = add(player.piggyBankCents, amount(bonus, "tirelire"));
    player.tokens = add(player.tokens, amount(bonus, "jetons"));
    return true;
}

platform::Json DailyBonusActions::balances(const PlayerState& player) {
    // The piggy bank goes out as the login gives it.
    return {{"gem", player.gems}, {"fric", player.piggyBankCents}, {"jetons", player.tokens}};
}

}  // namespace localserver
