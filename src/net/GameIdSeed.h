#pragma once
#include <cstdint>
#include <optional>

// The launch ids (ModelPrincipal::game_id, sent as "uid" and keying the save
// records' integrity pair) drawn from a seed instead of the system's entropy,
// so a seeded run of the binary (--seed) sends the same requests again.
namespace GameIdSeed {
void Seed(std::uint64_t seed);
// The next launch id when seeded; nothing otherwise.
std::optional<std::int32_t> Next();
}  // namespace GameIdSeed
