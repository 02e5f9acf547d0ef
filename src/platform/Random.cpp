/*
 * Expands a seed into generator state, turns raw 64-bit draws into bounded integers and reals, and
 * keeps two generators, each seeded from the clocks on first use.
 */
#include "platform/Random.h"

#include <chrono>

namespace platform {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

// The four words are a one-to-one mix of four different counter values, so they are never all
// zero, a state xoshiro could not leave.
void Rng::seed_(std::uint64_t seed) {
    for (auto& s : s_) s = splitmix(seed);
}

int Rng::range(int a, int b) {
    if (b <= a) return a;
    // Widening first keeps b - a from overflowing int: -2000000000 to 2000000000 spans 4000000000.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps the draw uniform for every span.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    do x = next();
    while (x >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(x % span));
}

double Rng::unit() { return static_cast<double>(next() >> 11) / static_cast<double>((1ull << 53) - 1); }

float Rng::range(float a, float b) {
    if (b <= a) return a;
    float v = a + static_cast<float>(unit() * (static_cast<double>(b) - a));
    // Rounding to float can land just above b.
    return v > b ? b : v;
}

namespace Random {
Rng& shared() {
    static Rng rng(clockSeed());
    return rng;
}
Rng& looks() {
    static Rng rng(clockSeed() ^ 0x100C5u);
    return rng;
}
std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace Random

}  // namespace platform
