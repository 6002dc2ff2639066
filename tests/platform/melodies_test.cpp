/*
 * Tests melody synthesis and wave handling. Each numbered melody must render to samples whose
 * length, silences and peaks follow its note table, and single notes must render as faded square
 * waves of the right pitch. WavFile must write little-endian PCM headers, and IsPlayableWave must
 * accept only complete PCM waves. Synthesis checks read MelodyNotes with SynthesizeMelody or
 * SynthesizeNotes and compare slices of the output. Wave checks build files either with WavFile or
 * by hand with the wave_bytes.h helpers, so that malformed layouts can be tried.
 */
#include "platform/melodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "platform/wave_bytes.h"

namespace tickmind {
namespace {

using namespace test::wave;

// At 8000 Hz a millisecond is exactly eight samples, so note edges fall on whole samples.
constexpr int Rate = 8000;
// Eight samples per millisecond, so a 20 ms note covers 160 samples and all the slice arithmetic
// below stays exact.
constexpr int SamplesPerMs = Rate / 1000;

// Lengths must fall within 0.1 to 6 s, and each melody is compared with every earlier one, so any
// two equal sample vectors fail; all[other] holds melody other + 1 because numbering starts at 1.
TEST(Melodies, EveryMelodyHasItsOwnSoundOfAReasonableLength) {
    std::vector<std::vector<std::int16_t>> all;
    for (int number = 1; number <= MelodyCount; ++number) {
        SCOPED_TRACE(number);
        auto samples = SynthesizeMelody(number, Rate);
        const double seconds = static_cast<double>(samples.size()) / Rate;
        EXPECT_GE(seconds, 0.1);
        EXPECT_LE(seconds, 6.0);
        for (std::size_t other = 0; other < all.size(); ++other)
            EXPECT_NE(samples, all[other]) << "same as melody " << other + 1;
        all.push_back(std::move(samples));
    }
}

TEST(Melodies, NotesFollowTheTableAndRestsAreSilent) {
    for (int number = 1; number <= MelodyCount; ++number) {
        SCOPED_TRACE(number);
        const auto notes = MelodyNotes(number);
        const auto samples = SynthesizeMelody(number, Rate);
        // The expected length is the sum of the table's durations: notes of 100 ms and 250 ms must
        // give 350 × 8 = 2800 samples.
        const int totalMs =
            std::accumulate(notes.begin(), notes.end(), 0,
                            [](int sum, const MelodyNote& note) { return sum + note.durationMs; });
        // An assertion rather than an expectation, because the slicing below walks the note table
        // and would run past the end of a shorter vector.
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(totalMs * SamplesPerMs));
        std::size_t begin = 0;
        for (const MelodyNote& note : notes) {
            const std::size_t end = begin + static_cast<std::size_t>(note.durationMs * SamplesPerMs);
            // A slice counts as silent only when every sample is zero, and that must match exactly
            // the notes of frequency 0, so no sounding note may be all zeros and no rest may hold
            // sound.
            const bool silent = std::all_of(samples.begin() + begin, samples.begin() + end,
                                            [](std::int16_t sample) { return sample == 0; });
            EXPECT_EQ(silent, note.frequency == 0) << "note at sample " << begin;
            // Pitches must stay under half the sample rate, 4000 Hz here, since each period then
            // spans at least two samples.
            EXPECT_LT(note.frequency, Rate / 2) << "cannot be rendered at " << Rate << " Hz";
            begin = end;
        }
    }
}

TEST(Melodies, LoudnessStaysAtThePeakAndReachesIt) {
    for (int number = 1; number <= MelodyCount; ++number) {
        SCOPED_TRACE(number);
        // Rendered at MelodySampleRate rather than the test rate; the extremes must equal plus and
        // minus MelodyAmplitude exactly, so no sample overshoots and every melody reaches full
        // loudness in both directions.
        const auto samples = SynthesizeMelody(number, MelodySampleRate);
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        EXPECT_EQ(*high, MelodyAmplitude);
        EXPECT_EQ(*low, -MelodyAmplitude);
    }
}

struct ToneCase {
    int frequency;
    int durationMs;
    int sampleRate;
};

class SquareTone : public ::testing::TestWithParam<ToneCase> {};

// Away from the faded edges a note is a full square wave, and it crosses zero twice a period.
TEST_P(SquareTone, IsASquareWaveOfTheNotesPitch) {
    const ToneCase tone = GetParam();
    const MelodyNote note{tone.frequency, tone.durationMs};
    const auto samples = SynthesizeNotes({&note, 1}, tone.sampleRate);
    // The sample count is durationMs × rate / 1000, truncated and computed in 64 bits; 25 ms at
    // 44100 Hz gives 1102 samples.
    ASSERT_EQ(samples.size(),
              static_cast<std::size_t>(std::int64_t{tone.durationMs} * tone.sampleRate / 1000));

    // Fade length in samples at this rate; that many samples at each end are left out of the
    // square-wave check.
    const std::size_t fade = static_cast<std::size_t>(tone.sampleRate * MelodyFadeMs / 1000);
    EXPECT_LT(std::abs(samples.front()), MelodyAmplitude / 2) << "starts with a click";
    EXPECT_LT(std::abs(samples.back()), MelodyAmplitude / 2) << "ends with a click";
    int crossings = 0;
    // Every interior sample must be exactly ±MelodyAmplitude. A crossing is counted where the sign
    // (positive or not) differs from the previous sample, starting one past the fade so that both
    // samples of the pair lie inside.
    for (std::size_t i = fade; i + fade < samples.size(); ++i) {
        ASSERT_EQ(std::abs(samples[i]), MelodyAmplitude) << "sample " << i;
        if (i > fade && (samples[i] > 0) != (samples[i - 1] > 0)) ++crossings;
    }
    // A square wave changes sign twice per period, so the expected crossings are 2 × frequency ×
    // interior seconds; 50 ms of interior at 440 Hz gives 44.
    const double expected =
        2.0 * tone.frequency * static_cast<double>(samples.size() - 2 * fade) / tone.sampleRate;
    // Two crossings of slack cover the partial periods where the interior starts and ends.
    EXPECT_NEAR(crossings, expected, 2.0);
}

// Cases span 8000 to 48000 Hz, pitches from 98 Hz to 2600 Hz, and lengths as short as 25 ms.
INSTANTIATE_TEST_SUITE_P(Melodies, SquareTone,
                         ::testing::Values(ToneCase{440, 100, 8000}, ToneCase{1000, 50, 44100},
                                           ToneCase{98, 600, 22050}, ToneCase{2600, 25, 44100},
                                           ToneCase{1319, 120, 48000}));

TEST(Melodies, ARestBetweenNotesIsSilenceOfItsLength) {
    const std::vector<MelodyNote> notes{{440, 20}, {0, 30}, {880, 20}};
    const auto samples = SynthesizeNotes(notes, Rate);
    // 20 + 30 + 20 ms makes 70 ms, or 560 samples, and the rest occupies samples 160 up to 400.
    ASSERT_EQ(samples.size(), 70u * SamplesPerMs);
    const auto first = samples.begin() + 20 * SamplesPerMs;
    const auto last = samples.begin() + 50 * SamplesPerMs;
    EXPECT_TRUE(std::all_of(first, last, [](std::int16_t sample) { return sample == 0; }));
    // The sample just before the first note's fade-out, and the first one after the third note's
    // fade-in, must still sound, so fades lie inside the notes and the silence spans exactly the
    // rest.
    EXPECT_NE(*(first - SamplesPerMs * MelodyFadeMs - 1), 0);
    EXPECT_NE(*(last + SamplesPerMs * MelodyFadeMs), 0);
}

TEST(Melodies, NumbersOutsideTheListGiveNothing) {
    // Numbers below 1 or past the list give an empty table and no samples, and a zero sample rate
    // gives no samples even for a valid melody.
    for (int number : {0, 14, -1, 99}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(MelodyNotes(number).empty());
        EXPECT_TRUE(SynthesizeMelody(number, Rate).empty());
    }
    EXPECT_TRUE(SynthesizeMelody(1, 0).empty());
}

TEST(WavFile, HeaderAndSamplesAreLittleEndianPcm) {
    // Expected file for five samples at 8000 Hz: a 44-byte header followed by 10 bytes, two per
    // sample. The length 54 is passed explicitly because the literal contains zero bytes.
    const std::string expected("RIFF\x2E\0\0\0WAVE"
                               "fmt \x10\0\0\0\x01\0\x01\0\x40\x1F\0\0\x80\x3E\0\0\x02\0\x10\0"
                               "data\x0A\0\0\0"
                               "\0\0\x01\0\xFF\xFF\xFF\x7F\0\x80",
                               54);
    EXPECT_EQ(WavFile({0, 1, -1, 32767, -32768}, 8000), expected);
}

TEST(WavFile, SizesFollowTheSampleCountAndRate) {
    const auto bytes = WavFile(std::vector<std::int16_t>(1000, 7), 44100);
    ASSERT_EQ(bytes.size(), 44u + 2000u);
    // Reads a 32-bit little-endian field: the bytes from at+3 down to at are shifted in, so the
    // byte at `at` ends up lowest.
    const auto field = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    // These are the canonical header offsets. The RIFF size at 4 is the file size less 8 (2044 − 8
    // = 2036), the rate is at 24, the byte rate at 28 is 44100 × 2 bytes per frame, and the data
    // size is at 40.
    EXPECT_EQ(field(4), 36u + 2000u);
    EXPECT_EQ(field(24), 44100u);
    EXPECT_EQ(field(28), 88200u);
    EXPECT_EQ(field(40), 2000u);
    // With no samples, only the 44-byte header remains.
    EXPECT_EQ(WavFile({}, 8000).size(), 44u);
}

struct WaveCase {
    const char* name;
    std::string bytes;
    bool playable;
};

TEST(WavFile, OnlyCompletePcmWavesOfEvenChunksArePlayable) {
    const std::string made = WavFile(SynthesizeMelody(1, Rate), Rate);
    // The size argument is the whole file here. An odd-sized chunk ahead of the data is refused
    // even though Chunk pads it to even length, while even chunks before, between or after the
    // format and data are accepted.
    const WaveCase cases[] = {
        {"as made here", made, true},
        {"8-bit stereo", Riff(Format(1, 2, 22050, 8) + Sound), true},
        {"chunk before the format", Riff(Chunk("LIST", "abcd") + Format(1, 1, 8000, 16) + Sound), true},
        {"chunk between format and sound", Riff(Format(1, 1, 8000, 16) + Chunk("fact", "abcd") + Sound),
         true},
        {"odd chunk before the sound", Riff(Format(1, 1, 8000, 16) + Chunk("LIST", "abc") + Sound), false},
        {"chunk after the sound", Riff(Format(1, 1, 8000, 16) + Sound + Chunk("LIST", "info")), true},
        {"sound cut short", made.substr(0, made.size() - 1), false},
        {"cut inside the format", made.substr(0, 30), false},
        {"cut before any chunk", made.substr(0, 12), false},
        {"garbage after the kind", made.substr(0, 12) + "garbage", false},
        {"sound before the format", Riff(Sound + Format(1, 1, 8000, 16)), false},
        {"no format", Riff(Sound), false},
        {"short format chunk", Riff(Chunk("fmt ", std::string(14, '\x01')) + Sound), false},
        {"floating point", Riff(Format(3, 1, 8000, 32) + Sound), false},
        {"extensible", Riff(Format(0xFFFE, 2, 48000, 24) + Sound), false},
        {"24 bits", Riff(Format(1, 1, 8000, 24) + Sound), false},
        {"no channels", Riff(Format(1, 0, 8000, 16) + Sound), false},
        {"no rate", Riff(Format(1, 1, 0, 16) + Sound), false},
        {"big-endian container", "RIFX" + made.substr(4), false},
        {"not a wave", Riff(Format(1, 1, 8000, 16) + Sound, "AVI "), false},
        {"empty", "", false},
    };
    for (const WaveCase& wave : cases) {
        SCOPED_TRACE(wave.name);
        EXPECT_EQ(IsPlayableWave(wave.bytes, wave.bytes.size()), wave.playable);
    }
}

TEST(WavFile, TheSoundDataNeedNotBeInTheHead) {
    const std::string made = WavFile(SynthesizeMelody(13, Rate), Rate);
    // Only the first 44 bytes are passed, together with the real file size. The header fits in
    // that head, and acceptance then rests on the size covering the declared data, so a size two
    // bytes short is refused.
    EXPECT_TRUE(IsPlayableWave(std::string_view(made).substr(0, 44), made.size()));
    EXPECT_FALSE(IsPlayableWave(std::string_view(made).substr(0, 44), made.size() - 2));
    // The 12-byte RIFF header plus an 8 + 100 byte LIST chunk puts the format at offset 120, past
    // the 60 bytes given, so the wave is refused.
    const std::string listed = Riff(Chunk("LIST", std::string(100, 'x')) + Format(1, 1, 8000, 16) + Sound);
    EXPECT_FALSE(IsPlayableWave(std::string_view(listed).substr(0, 60), listed.size()))
        << "the format lies beyond the head";
}

} // namespace
} // namespace tickmind
