/*
 * Holds one optional generator for the whole process: Seed creates or restarts it, and Next draws
 * from it.
 */
#include "net/GameIdSeed.h"

#include "platform/Random.h"

namespace {
std::optional<platform::Rng>& tirage() {
    static std::optional<platform::Rng> rng;
    return rng;
}
}  // namespace

void GameIdSeed::Seed(std::uint64_t seed) { tirage().emplace(seed); }

std::optional<std::int32_t> GameIdSeed::Next() {
    if (!tirage()) return std::nullopt;
    return tirage()->range(1, 1999999999);
}
