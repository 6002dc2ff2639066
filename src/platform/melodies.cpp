#include "melodies.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tickmind {

namespace {

using Notes = std::vector<MelodyNote>;

// The old telephone bell: two tones alternating fast, twice, with a pause between.
Notes Ring() {
    Notes notes;
    for (int ring = 0; ring < 2; ++ring) {
        for (int i = 0; i < 6; ++i) {
            notes.push_back({1047, 40});
            notes.push_back({784, 40});
        }
        notes.push_back({0, 250});
    }
    return notes;
}

// A trill whose pair of tones slowly sinks, so it seems to sway.
Notes Wobble() {
    Notes notes;
    for (int i = 0; i < 12; ++i) {
        const int low = 700 - 8 * i;
        notes.push_back({low, 50});
        notes.push_back({low + 60, 50});
    }
    return notes;
}

// Steps of a constant ratio between two pitches: a glissando as a speaker beeper plays one.
Notes Glide(double from, double to, int steps, int stepMs) {
    Notes notes;
    const double ratio = std::pow(to / from, 1.0 / (steps - 1));
    double frequency = from;
    for (int i = 0; i < steps; ++i, frequency *= ratio)
        notes.push_back({static_cast<int>(std::lround(frequency)), stepMs});
    return notes;
}

Notes Whistle() {
    Notes notes = Glide(1200, 2600, 16, 25);
    notes.push_back({2600, 200});
    return notes;
}

const std::array<Notes, MelodyCount>& Table() {
    static const std::array<Notes, MelodyCount> table = {
        // OK: two short rising beeps.
        Notes{{880, 80}, {0, 40}, {1319, 120}},
        // Error: low and falling.
        Notes{{440, 150}, {0, 30}, {330, 150}, {0, 30}, {220, 350}},
        // Welcome: a rising arpeggio.
        Notes{{523, 120}, {659, 120}, {784, 120}, {1047, 300}},
        // Emergency: a two-tone siren.
        Notes{{1200, 250},
              {800, 250},
              {1200, 250},
              {800, 250},
              {1200, 250},
              {800, 250},
              {1200, 250},
              {800, 250}},
        // Wrong: a low buzz.
        Notes{{131, 200}, {0, 50}, {98, 600}},
        // Call: ring, ring.
        Ring(),
        // Official: a fanfare.
        Notes{{392, 120}, {523, 120}, {659, 120}, {784, 300}, {0, 60}, {659, 120}, {784, 500}},
        // Daze: a wobbling trill.
        Wobble(),
        // Fall: a stepped glissando down.
        Glide(1600, 300, 23, 30),
        // Chord: a broken F major chord, up and back.
        Notes{{349, 150}, {440, 150}, {523, 150}, {440, 150}, {349, 400}},
        // Whisle: a whistle gliding up.
        Whistle(),
        // Hanging: a suspended fourth that never resolves.
        Notes{{523, 180}, {698, 180}, {784, 180}, {0, 60}, {523, 180}, {698, 600}},
        // Climb: a major scale upwards.
        Notes{{523, 90}, {587, 90}, {659, 90}, {698, 90}, {784, 90}, {880, 90}, {988, 90}, {1047, 250}},
    };
    return table;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t GetLittleEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

std::span<const MelodyNote> MelodyNotes(int number) {
    if (number < 1 || number > MelodyCount) return {};
    return Table()[static_cast<std::size_t>(number - 1)];
}

std::vector<std::int16_t> SynthesizeNotes(std::span<const MelodyNote> notes, int sampleRate) {
    std::vector<std::int16_t> samples;
    if (sampleRate <= 0) return samples;
    const std::int64_t fade = std::max<std::int64_t>(1, std::int64_t{sampleRate} * MelodyFadeMs / 1000);
    for (const MelodyNote& note : notes) {
        const std::int64_t count = std::int64_t{note.durationMs} * sampleRate / 1000;
        for (std::int64_t i = 0; i < count; ++i) {
            if (note.frequency <= 0) {
                samples.push_back(0);
                continue;
            }
            // Integer phase keeps every period exact; the first half of a period is high.
            const bool high = 2 * ((i * note.frequency) % sampleRate) < sampleRate;
            const std::int64_t ramp = std::min({i + 1, count - i, fade});
            const auto level = static_cast<std::int16_t>(MelodyAmplitude * ramp / fade);
            samples.push_back(high ? level : static_cast<std::int16_t>(-level));
        }
    }
    return samples;
}

std::vector<std::int16_t> SynthesizeMelody(int number, int sampleRate) {
    return SynthesizeNotes(MelodyNotes(number), sampleRate);
}

std::string WavFile(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);       // size of the format chunk
    PutLittleEndian(out, 1, 2);        // PCM
    PutLittleEndian(out, 1, 2);        // mono
    PutLittleEndian(out, rate, 4);     // samples per second
    PutLittleEndian(out, rate * 2, 4); // bytes per second
    PutLittleEndian(out, 2, 2);        // bytes per sample frame
    PutLittleEndian(out, 16, 2);       // bits per sample
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (std::int16_t sample : samples)
        PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

bool IsPlayableWave(std::string_view head, std::uint64_t fileSize) {
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return false;
    bool haveFormat = false;
    std::uint64_t at = 12;
    while (at + 8 <= head.size()) {
        const std::string_view id = head.substr(at, 4);
        const std::uint64_t size = GetLittleEndian(head, at + 4, 4);
        const std::uint64_t body = at + 8;
        if (id == "data") return haveFormat && body + size <= fileSize;
        if (body + size > head.size() || size % 2 != 0) return false;
        if (id == "fmt ") {
            if (size < 16) return false;
            const auto format = GetLittleEndian(head, body, 2);
            const auto channels = GetLittleEndian(head, body + 2, 2);
            const auto rate = GetLittleEndian(head, body + 4, 4);
            const auto bits = GetLittleEndian(head, body + 14, 2);
            if (format != 1 || channels == 0 || rate == 0 || (bits != 8 && bits != 16)) return false;
            haveFormat = true;
        }
        at = body + size;
    }
    return false;
}

} // namespace tickmind
