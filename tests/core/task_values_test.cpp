// Every stored form of the Sound and Command values, the odd ones included, and what each means
// to the tick, the editor and the countdown alike.
#include <gtest/gtest.h>

#include <string>

#include "core/task_values.h"

namespace tickmind {
namespace {

const std::string M = "\x95";          // the sound and shutdown marker
const std::string P = "\x95\x95\x95 "; // the shutdown prefix
const std::string I = "\xFF\xFF\xFF "; // the import prefix

// Each stored Sound text parses into a form, a melody number and a path. With no leading marker
// the text is a file path; one marker alone is the default sound, two markers are the favourite,
// and three markers followed by digits are a melody. Digits outside 0 to 12, or a sign, a blank or
// an extra marker, fall back to melody 0. A path loses a pair of enclosing quotes, or a leading
// quote on its own.
TEST(TaskValues, EverySoundFormMeansOneThing) {
    struct Case {
        std::string stored;
        SoundValue expected;
    } const cases[] = {
        {"", {SoundValue::None, 0, ""}},
        {M, {SoundValue::Default, 0, ""}},
        {M + M, {SoundValue::Favourite, 0, ""}},
        {M + M + M + "7", {SoundValue::Melody, 7, ""}},
        {M + M + M + "12", {SoundValue::Melody, 12, ""}},
        {M + M + M + "007", {SoundValue::Melody, 7, ""}},
        // A number that names no melody plays and shows the first one, "OK".
        {M + M + M, {SoundValue::Melody, 0, ""}},
        {M + M + M + "x", {SoundValue::Melody, 0, ""}},
        {M + M + M + "20", {SoundValue::Melody, 0, ""}},
        {M + M + M + "13", {SoundValue::Melody, 0, ""}},
        {M + M + M + "-1", {SoundValue::Melody, 0, ""}},
        {M + M + M + " 7", {SoundValue::Melody, 0, ""}},
        {M + M + M + M, {SoundValue::Melody, 0, ""}},
        {"/snd/a b.wav", {SoundValue::File, 0, "/snd/a b.wav"}},
        {"\"/snd/a b.wav\"", {SoundValue::File, 0, "/snd/a b.wav"}},
        // An unclosed quote loses only itself.
        {"\"/snd/a.wav", {SoundValue::File, 0, "/snd/a.wav"}},
        {"/snd/a.wav\"", {SoundValue::File, 0, "/snd/a.wav\""}},
        {"\"", {SoundValue::File, 0, ""}},
        {M + "bell.wav", {SoundValue::File, 0, M + "bell.wav"}},
    };
    for (const Case& c : cases) {
        const SoundValue parsed = ParseSound(c.stored);
        EXPECT_EQ(parsed.form, c.expected.form) << c.stored;
        EXPECT_EQ(parsed.melody, c.expected.melody) << c.stored;
        EXPECT_EQ(parsed.path, c.expected.path) << c.stored;
        // What is written for a parsed value means the same again.
        EXPECT_EQ(ParseSound(ComposeSound(parsed)), parsed) << c.stored;
    }
    // MelodySoundValue writes three markers followed by the number.
    EXPECT_EQ(MelodySoundValue(7), M + M + M + "7");
    EXPECT_EQ(ComposeSound({SoundValue::File, 0, "/snd/b.wav"}), "/snd/b.wav");
    // A path that starts with a quote is wrapped in quotes on write, so parsing strips only that
    // outer pair and keeps the inner quotes.
    EXPECT_EQ(ComposeSound({SoundValue::File, 0, "\"odd\".wav"}), "\"\"odd\".wav\"");
    // SoundFilePath strips enclosing quotes the same way ParseSound does.
    EXPECT_EQ(SoundFilePath("\"/snd/fav.wav\""), "/snd/fav.wav");
}

// Command texts are sorted into Line, Shutdown, Import and Unusable. A shutdown value is the
// prefix followed by a decimal number whose low four bits must hold exactly one kind: 1 halt, 2
// power off, 4 reboot, 8 log off. Bit 16 adds force, higher bits such as 32 in 36 are ignored, and
// any other text after the prefix is Unusable. An import value is its prefix, a mode from 1 to 3,
// a colon and a possibly empty path. Markers that are not first, or fewer than three of them, make
// an ordinary command line.
TEST(TaskValues, EveryCommandFormMeansOneThing) {
    using K = ShutdownKind;
    struct Case {
        const char* meaning;
        std::string stored;
        CommandValue expected;
    } const cases[] = {
        {"nothing", "", {}},
        {"a command line", "xdg-open %t", {CommandValue::Line, {}, 0, ""}},
        {"a command line: markers not first", " " + P + "4", {CommandValue::Line, {}, 0, ""}},
        {"a command line: two markers", M + M + " 4", {CommandValue::Line, {}, 0, ""}},
        {"a command line: bullets typed as text", "\u2022\u2022\u2022 4", {CommandValue::Line, {}, 0, ""}},
        {"halt", P + "1", {CommandValue::Shutdown, {K::Halt, false}, 0, ""}},
        {"power off", P + "2", {CommandValue::Shutdown, {K::PowerOff, false}, 0, ""}},
        {"restart", P + "4", {CommandValue::Shutdown, {K::Reboot, false}, 0, ""}},
        {"log off", P + "8", {CommandValue::Shutdown, {K::LogOff, false}, 0, ""}},
        {"halt, forced", P + "17", {CommandValue::Shutdown, {K::Halt, true}, 0, ""}},
        {"restart, forced", P + "20", {CommandValue::Shutdown, {K::Reboot, true}, 0, ""}},
        {"log off, forced", P + "24", {CommandValue::Shutdown, {K::LogOff, true}, 0, ""}},
        {"restart: bits above force mean nothing",
         P + "36",
         {CommandValue::Shutdown, {K::Reboot, false}, 0, ""}},
        {"restart: leading zeros", P + "0004", {CommandValue::Shutdown, {K::Reboot, false}, 0, ""}},
        {"unusable: no kind", P + "0", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: force alone", P + "16", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: force and a high bit", P + "48", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: two kinds", P + "6", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: every kind", P + "31", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: a word", P + "x", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: a trailing letter", P + "4x", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: a trailing blank", P + "4 ", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: a second blank", P + " 4", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: negative", P + "-4", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: too large", P + "99999999999", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: no number", P, {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: no blank", M + M + M + "4", {CommandValue::Unusable, {}, 0, ""}},
        {"import, replacing", I + "1:/a b/x.dat", {CommandValue::Import, {}, 1, "/a b/x.dat"}},
        {"import, adding", I + "2:/x.dat", {CommandValue::Import, {}, 2, "/x.dat"}},
        {"import, skipping the same, no file", I + "3:", {CommandValue::Import, {}, 3, ""}},
        {"unusable: import mode 4", I + "4:/x.dat", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: import without colon", I + "1/t.dat", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: import without mode", I, {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: import markers alone", "\xFF\xFF\xFF", {CommandValue::Unusable, {}, 0, ""}},
        {"unusable: import without blank",
         "\xFF\xFF\xFF"
         "1:/x.dat",
         {CommandValue::Unusable, {}, 0, ""}},
    };
    for (const Case& c : cases) {
        const CommandValue parsed = ParseCommand(c.stored);
        EXPECT_EQ(parsed.form, c.expected.form) << c.meaning;
        EXPECT_EQ(parsed.shutdown, c.expected.shutdown) << c.meaning;
        EXPECT_EQ(parsed.importMode, c.expected.importMode) << c.meaning;
        EXPECT_EQ(parsed.importFile, c.expected.importFile) << c.meaning;
        // The countdown reads the same order as the tick and the editor.
        EXPECT_EQ(ParseShutdownCommand(c.stored), c.expected.shutdown) << c.meaning;
        // A parsed shutdown is rebuilt in its shortest form, so 0004 and 36 are both written back
        // as 4 and parse the same, though they do not match the stored text.
        if (parsed.form == CommandValue::Shutdown) {
            EXPECT_EQ(ParseCommand(ShutdownCommandValue(parsed.shutdown)), parsed) << c.meaning;
        }
        // Import values are rebuilt into exactly the stored text.
        if (parsed.form == CommandValue::Import) {
            EXPECT_EQ(ImportCommandValue(parsed.importMode, parsed.importFile), c.stored) << c.meaning;
        }
    }
    // Force adds 16 to the kind bit, so a forced reboot, 4, becomes 20.
    EXPECT_EQ(ShutdownCommandValue({K::Reboot, true}), P + "20");
    EXPECT_EQ(ShutdownCommandValue({K::LogOff, false}), P + "8");
}

} // namespace
} // namespace tickmind
