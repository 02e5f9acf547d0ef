#pragma once
#include <cstdint>

namespace platform {

// A seedable generator with the draws the game's rules use. The draws are
// written here rather than taken from <random>'s distributions so that a seed
// gives the same sequence with every standard library.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 0x5EEDu) { seed_(seed); }
    void reseed(std::uint64_t seed) { seed_(seed); }

    // Uniform integer in [a, b); returns a when the range is empty.
    int range(int a, int b);
    // Uniform real in [a, b]; either end may come out.
    float range(float a, float b);
    // Uniform real in [0, 1].
    double unit();
    // xoshiro256**; in the header, as the shuffle draws thousands a frame.
    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    void seed_(std::uint64_t seed);
    std::uint64_t s_[4]{};
};

// The process-wide generator shared by the rules that do not keep their own.
namespace Random {
Rng& shared();
inline int Range(int a, int b) { return shared().range(a, b); }
inline float Range(float a, float b) { return shared().range(a, b); }
inline void InitState(std::uint64_t seed) { shared().reseed(seed); }
// The generator of looks only (particles, transitions): what the screen draws
// never moves what the rules draw, so a seeded board plays the same at any
// frame rate.
Rng& looks();
// A seed from the wall clock, for generators the game seeds once at start.
std::uint64_t clockSeed();
}  // namespace Random

}  // namespace platform
