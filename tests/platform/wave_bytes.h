/*
 * Little-endian fields build chunks, and chunks compose into a RIFF container whose kind defaults
 * to a wave. Sound is a shared data chunk, so tests can place chunks in any order with any header
 * values.
 */
#pragma once
// Hand-made wave files: chunks with chosen headers, for cases a real encoder never writes.
#include <cstdint>
#include <string>

namespace tickmind::test::wave {

// Writes the lowest `bytes` bytes of value, least significant first: Le(258, 2) gives byte 2, then
// byte 1.
inline std::string Le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    return out;
}

// An odd body gets one zero pad byte, which the size field leaves out, as RIFF requires.
inline std::string Chunk(const std::string& id, const std::string& body) {
    return id + Le(static_cast<std::uint32_t>(body.size()), 4) + body +
           (body.size() % 2 ? std::string(1, '\0') : "");
}

inline std::string Format(int format, int channels, int rate, int bits) {
    const int frame = channels * bits / 8;
    // Frame size and byte rate are derived: 2 channels at 8 bits give 2-byte frames and, at 22050
    // Hz, 44100 bytes per second.
    return Chunk("fmt ", Le(format, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * frame, 4) + Le(frame, 2) +
                             Le(bits, 2));
}

inline std::string Riff(const std::string& chunks, const std::string& kind = "WAVE") {
    return "RIFF" + Le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + kind + chunks;
}

inline const std::string Sound = Chunk("data", std::string(400, '\x11'));

} // namespace tickmind::test::wave
