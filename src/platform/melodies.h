#pragma once
// The PC-speaker melodies: tone tables rendered as square waves, so they sound like a
// speaker beeper but play through the ordinary sound output.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/task_values.h" // MelodyCount

namespace tickmind {

struct MelodyNote {
    int frequency; // Hz; 0 is a rest
    int durationMs;
};

// A sample rate every sound server accepts without fuss.
inline constexpr int MelodySampleRate = 44100;
// Peak of a sounding note: about 30 % of full scale, loud enough without being harsh.
inline constexpr std::int16_t MelodyAmplitude = 9830;
// Length of the fade in and out of every note, which keeps the note edges from clicking.
inline constexpr int MelodyFadeMs = 3;

// Melody 1 to 13 ("OK" to "Climb"); empty for any other number.
std::span<const MelodyNote> MelodyNotes(int number);

// Mono 16-bit samples of the notes, one note after another.
std::vector<std::int16_t> SynthesizeNotes(std::span<const MelodyNote> notes, int sampleRate);
// Melody 1 to 13; empty for any other number.
std::vector<std::int16_t> SynthesizeMelody(int number, int sampleRate);

// A complete mono 16-bit PCM RIFF/WAVE file holding the samples.
std::string WavFile(const std::vector<std::int16_t>& samples, int sampleRate);

// Whether the player's decoder can read a wave file: PCM of 8 or 16 bits, every chunk before
// the sound of even length (the decoder does not skip pad bytes), and all the sound data
// there (it would wait forever for data a file promises but lacks). `head` is the start of
// the file, up to the sound data at least; `fileSize` its whole length.
bool IsPlayableWave(std::string_view head, std::uint64_t fileSize);

} // namespace tickmind
