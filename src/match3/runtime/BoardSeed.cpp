#include "match3/runtime/BoardSeed.h"

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/UtilM3.h"
#include "platform/Random.h"

namespace BoardSeed {

void Seed(std::uint64_t seed) {
    // Apart, so one stream's draws never shift another's.
    platform::Random::InitState(seed * 7919 + 1);
    ModelPartieMatch3::SeedRandom(seed * 104729 + 3);
    UtilM3::Rand().reseed(seed * 1299709 + 5);
}

}  // namespace BoardSeed
