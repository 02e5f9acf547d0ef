#include "GeneratedMedia.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace localserver {

namespace {
void putBe32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}
void putLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putChunk(std::string& out, const char type[4], const std::string& data) {
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    putBe32(out, static_cast<std::uint32_t>(
                     crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}
}  // namespace

std::string makePng(int width, int height, std::uint32_t seed) {
    width = std::clamp(width, 1, 2048);
    height = std::clamp(height, 1, 2048);
    const double hue = (seed * 47u % 360u) / 360.0;
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + width * 3));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter on this row
        for (int x = 0; x < width; ++x) {
            double t = (x + y) / double(width + height);
            auto channel = [&](double phase) {
                return static_cast<unsigned char>(127.5 + 127.5 * std::sin(6.2831853 * (hue + phase) + 2.0 * t));
            };
            raw.push_back(channel(0.0));
            raw.push_back(channel(1.0 / 3));
            raw.push_back(channel(2.0 / 3));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBe32(header, static_cast<std::uint32_t>(width));
    putBe32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    return png;
}

std::string makeWav(int track, double seconds, int sampleRate) {
    seconds = std::clamp(seconds, 0.1, 30.0);
    const auto samples = static_cast<std::uint32_t>(seconds * sampleRate);
    const double base = 220.0 * std::pow(2.0, (track % 12) / 12.0);
    std::string wav = "RIFF";
    putLe(wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    putLe(wav, 16, 4);
    putLe(wav, 1, 2);  // PCM
    putLe(wav, 1, 2);  // mono
    putLe(wav, static_cast<std::uint32_t>(sampleRate), 4);
    putLe(wav, static_cast<std::uint32_t>(sampleRate * 2), 4);
    putLe(wav, 2, 2);
    putLe(wav, 16, 2);
    wav += "data";
    putLe(wav, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        double t = double(i) / sampleRate;
        double fade = std::min({1.0, t * 20.0, (seconds - t) * 20.0});
        double v = 0.5 * std::sin(6.2831853 * base * t) + 0.3 * std::sin(6.2831853 * base * 1.5 * t);
        auto s = static_cast<std::int16_t>(std::clamp(v * fade * 9000.0, -32767.0, 32767.0));
        putLe(wav, static_cast<std::uint16_t>(s), 2);
    }
    return wav;
}

}  // namespace localserver
