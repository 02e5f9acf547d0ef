/*
 * Hides an int or a text by XOR with a key drawn at each write, so get() recovers the value by
 * applying the same XOR again.
 */
#include "platform/MaskedValue.h"

#include "platform/Random.h"

namespace platform {

namespace masking {
std::uint64_t nextKey() {
    static Rng rng(Random::clockSeed() ^ 0xA5A5'5A5A'C3C3'3C3Cull);
    return rng.next();
}
}  // namespace masking

namespace {
// Key stream for the bytes of a text: one 64-bit key stretched by splitmix.
unsigned char streamByte(std::uint64_t key, std::size_t i) {
    // Each mixed word masks eight bytes: i = 0 to 7 share multiplier 1, and i = 8 starts the word
    // for 2.
    std::uint64_t z = key + 0x9E3779B97F4A7C15ull * (i / 8 + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<unsigned char>(z >> (8 * (i % 8)));
}
}  // namespace

int MaskedInt::get() const { return static_cast<int>(stored_ ^ key_); }

void MaskedInt::set(int v) {
    key_ = static_cast<std::uint32_t>(masking::nextKey());
    // Both sides are unsigned, so a negative value comes back bit for bit.
    stored_ = static_cast<std::uint32_t>(v) ^ key_;
}

std::string MaskedText::get() const {
    std::string out(stored_.size(), '\0');
    for (std::size_t i = 0; i < stored_.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(stored_[i]) ^ streamByte(key_, i));
    return out;
}

void MaskedText::set(std::string_view v) {
    key_ = masking::nextKey();
    stored_.assign(v.size(), '\0');
    for (std::size_t i = 0; i < v.size(); ++i)
        stored_[i] = static_cast<char>(static_cast<unsigned char>(v[i]) ^ streamByte(key_, i));
}

}  // namespace platform
