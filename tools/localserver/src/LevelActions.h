#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace localserver {

// What the server checks in every save record a level sends ("partie_client"):
// the keys in their order, the moves count, final_move -1, the score text, a
// plan of the level's size, the integrity pair built from the level's texts
// and the player's id, and in a won record every cell but blocks pink. Gives
// the first reason to refuse it, or nothing when it holds.
std::optional<std::string> checkPartieClient(const std::string& text, const std::string& uid,
                                             const std::vector<std::string>& cadenas, int rows, int columns);

// The level's texts a display reply carries as "cadenas" (the levels' numbers).
std::vector<std::string> cadenasOf(const platform::Json& names);

// Writes the fixture's short save intervals into a match-3 reply when its
// switch is on.
void applySaveIntervals(const platform::Json& levelSaves, platform::Json& serviceM3);

// The light save's reply when the server refuses the record.
platform::Json refusedLightSave(long long xmlId);

}  // namespace localserver
