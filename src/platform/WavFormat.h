#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// A mono 16-bit WAV of a sine tone, for generated interface sounds.
std::vector<std::uint8_t> makeToneWav(double hz, double seconds, int sampleRate = 22050, float amplitude = 0.4f);
// The length in seconds of WAV bytes, or nothing when they are not a PCM WAV.
std::optional<double> wavLength(std::span<const std::uint8_t> bytes);

}  // namespace platform
