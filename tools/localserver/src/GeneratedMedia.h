#pragma once
#include <cstdint>
#include <string>

namespace localserver {

// Files the server makes on the fly instead of shipping binaries: plain
// pictures for the level images and short tones for the music tracks.

// A PNG of width x height, RGB, in a gradient whose hue follows seed.
std::string makePng(int width, int height, std::uint32_t seed);

// A level's background, width x height, RGB: a sky whose hue follows the level,
// a sun and three rows of rolling hills, darker towards the front.
std::string makeLevelBackground(int level, int width, int height);

// A 16-bit mono PCM WAV of the given length: a soft chord whose pitch follows track.
std::string makeWav(int track, double seconds, int sampleRate = 22050);

}  // namespace localserver
