#pragma once
#include <cstdint>

// Every generator a level's board draws from (refills, shuffles, the kinds of
// special pieces, the score masks) seeded at once, so a level played with the
// same moves gives the same boards: a scripted run can be replayed.
namespace BoardSeed {
void Seed(std::uint64_t seed);
}
