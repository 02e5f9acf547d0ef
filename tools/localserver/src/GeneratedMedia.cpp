/*
 * Builds PNG pictures and WAV tones in memory and returns each as a string of bytes. The picture
 * functions fill a buffer of raw rows and hand it to packPng, which deflates it with zlib and
 * wraps it in chunks; makeWav writes its header and then its samples straight into the result.
 * Nothing is kept between calls, so the same arguments give the same pixels and samples.
 */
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
// RIFF stores its integers low byte first; bytes is the field's width, and higher bits of v are
// dropped.
void putLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// The CRC covers the type and the data but not the length, so body joins just those two before it
// is computed.
void putChunk(std::string& out, const char type[4], const std::string& data) {
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    putBe32(out, static_cast<std::uint32_t>(
                     crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}
}  // namespace

namespace {
// Rows of RGB pixels, each row led by its filter byte, packed into a PNG.
std::string packPng(int width, int height, const std::vector<unsigned char>& raw);

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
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
    return packPng(width, height, raw);
}

std::string makeLevelBackground(int level, int width, int height) {
    width = std::clamp(width, 1, 2048);
    height = std::clamp(height, 1, 2048);
    // Each level its own sky: the hue turns by a golden-ratio step a level.
    const double hue = std::fmod(0.62 + 0.381966 * level, 1.0);
    // HSV to RGB without branches: for h = 0, p is 2 for red and 0 for green and blue, which
    // clamps to pure red at full s.
    auto couleur = [](double h, double s, double v, double out[3]) {
        for (int k = 0; k < 3; ++k) {
            const double p = std::fabs(std::fmod(h * 6 + (k == 0 ? 0 : k == 1 ? 4 : 2), 6.0) - 3) - 1;
            out[k] = v * (1 - s + s * clamp01(p));
        }
    };
    double haut[3], bas[3], collines[3][3], soleil[3];
    couleur(hue, 0.55, 0.55, haut);
    couleur(std::fmod(hue + 0.08, 1.0), 0.35, 0.95, bas);
    for (int r = 0; r < 3; ++r) couleur(std::fmod(hue + 0.3 + 0.05 * r, 1.0), 0.5, 0.75 - 0.18 * r, collines[r]);
    couleur(std::fmod(hue + 0.5, 1.0), 0.3, 1.0, soleil);
    // For levels from 0 up the sun stays in the middle half of the width: level 1 puts it at 0.25
    // + 0.5 * 0.37 = 0.435.
    const double sx = width * (0.25 + 0.5 * std::fmod(level * 0.37, 1.0)), sy = height * 0.28, sr = width * 0.09;
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + width * 3));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const double t = double(y) / height;
        for (int x = 0; x < width; ++x) {
            double c[3];
            for (int k = 0; k < 3; ++k) c[k] = haut[k] + (bas[k] - haut[k]) * t;
            const double d = std::hypot(x - sx, y - sy);
            const double halo = clamp01(1.0 - (d - sr) / (sr * 1.5)) * 0.35;
            // The half pixel centres a one-pixel ramp on the rim, which smooths the edge.
            const double disque = clamp01(sr - d + 0.5);
            for (int k = 0; k < 3; ++k) c[k] += (soleil[k] - c[k]) * std::max(disque, halo);
            // Far to near: each row starts lower (0.55, 0.68, 0.81 of the height) and paints over
            // the one before, so the order matters.
            for (int r = 0; r < 3; ++r) {
                const double u = double(x) / width;
                const double crete = height * (0.55 + 0.13 * r) +
                                     height * 0.05 * std::sin(6.2831853 * (u * (1.3 + 0.4 * r) + 0.17 * level + 0.3 * r));
                const double a = clamp01(y - crete + 0.5);
                for (int k = 0; k < 3; ++k) c[k] += (collines[r][k] - c[k]) * a;
            }
            for (double v : c) raw.push_back(static_cast<unsigned char>(std::lround(255 * clamp01(v))));
        }
    }
    return packPng(width, height, raw);
}

namespace {
std::string packPng(int width, int height, const std::vector<unsigned char>& raw) {
    // compressBound gives the worst-case size; compress2 then sets packedSize to the bytes
    // written, and the string is cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBe32(header, static_cast<std::uint32_t>(width));
    putBe32(header, static_cast<std::uint32_t>(height));
    // The length is given because the literal holds zero bytes, where a plain C string would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    return png;
}
}  // namespace

std::string makeWav(int track, double seconds, int sampleRate) {
    seconds = std::clamp(seconds, 0.1, 30.0);
    const auto samples = static_cast<std::uint32_t>(seconds * sampleRate);
    // Equal-tempered semitones up from 220 Hz, repeating after twelve tracks: track 3 gives about
    // 261.6, track 12 is 220 again.
    const double base = 220.0 * std::pow(2.0, (track % 12) / 12.0);
    std::string wav = "RIFF";
    // 36 is the header after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data chunk's
    // head. One second at 22050 Hz gives 36 + 44100 = 44136.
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
        // Ramps of 1/20 second at both ends avoid a click when the tone starts or stops.
        double fade = std::min({1.0, t * 20.0, (seconds - t) * 20.0});
        double v = 0.5 * std::sin(6.2831853 * base * t) + 0.3 * std::sin(6.2831853 * base * 1.5 * t);
        auto s = static_cast<std::int16_t>(std::clamp(v * fade * 9000.0, -32767.0, 32767.0));
        putLe(wav, static_cast<std::uint16_t>(s), 2);
    }
    return wav;
}

}  // namespace localserver
