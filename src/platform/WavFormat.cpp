/*
 * Works out the length of a WAV from its chunk headers, and builds a tone WAV in memory. The
 * reader walks the chunks in order and needs the format chunk before the data chunk, since the
 * length is data bytes divided by byte rate. The writer puts out a 44-byte header and then the
 * samples, every number low byte first whatever the host's byte order.
 */
#include "platform/WavFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {
std::uint32_t le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& v, std::uint16_t x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}
}  // namespace

std::optional<double> wavLength(std::span<const std::uint8_t> b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::size_t pos = 12;
    std::uint32_t byteRate = 0;
    while (pos + 8 <= b.size()) {
        std::uint32_t size = le32(b.data() + pos + 4);
        const std::uint8_t* body = b.data() + pos + 8;
        std::size_t avail = b.size() - pos - 8;
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && avail >= 16) byteRate = le32(body + 8);
        if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // A data chunk that claims more bytes than are present counts only those present.
            return static_cast<double>(std::min<std::size_t>(size, avail)) / byteRate;
        }
        if (size > avail) return std::nullopt;
        // Chunk bodies are padded to an even size: a 5-byte body moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    return std::nullopt;
}

std::vector<std::uint8_t> makeToneWav(double hz, double seconds, int rate, float amplitude) {
    std::size_t n = static_cast<std::size_t>(std::max(0.0, seconds) * rate);
    std::vector<std::uint8_t> v;
    v.reserve(44 + n * 2);
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header, so the 44 header bytes count as 36.
    put32(v, static_cast<std::uint32_t>(36 + n * 2));
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(v, 16);
    put16(v, 1);  // PCM
    put16(v, 1);  // mono
    put32(v, static_cast<std::uint32_t>(rate));
    put32(v, static_cast<std::uint32_t>(rate * 2));
    put16(v, 2);
    put16(v, 16);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    put32(v, static_cast<std::uint32_t>(n * 2));
    for (std::size_t i = 0; i < n; ++i) {
        // A short fade at both ends keeps the tone from clicking.
        double t = static_cast<double>(i) / rate;
        // The gain ramps over 5 ms at each end: 1 ms in, it is 0.2. In a tone shorter than 10 ms
        // the ramps meet below 1.
        double env = std::min({1.0, t / 0.005, (seconds - t) / 0.005});
        double s = std::sin(2 * M_PI * hz * t) * amplitude * std::max(0.0, env);
        put16(v, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767)));
    }
    return v;
}

}  // namespace platform
