// The shutdown command value, what it asks for, the countdown label and the countdown itself.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "reminders/shutdown_kind.h"

namespace tickmind {

// gtest finds this overload by argument-dependent lookup and uses it in EXPECT_EQ failure messages
// on orders. It prints, for example, "Reboot force" for {Reboot, true} instead of raw bytes.
void PrintTo(const ShutdownOrder& o, std::ostream* os) {
    *os << ShutdownKindName(o.kind) << (o.force ? " force" : "");
}

namespace {

// Every shutdown command starts with this prefix: the three marker bytes and one blank. The cases
// below append the flag number to it.
const std::string P = "\x95\x95\x95 ";

// One row of the parse table: a label used as the test name, the command text, the flag value
// ShutdownFlags must read and the order ParseShutdownCommand must build.
struct ParseCase {
    const char* label;
    std::string command;
    int flags;
    ShutdownOrder order;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.label;
}

class ShutdownParse : public ::testing::TestWithParam<ParseCase> {};

// Flags and order are checked separately, since a command can give nonzero flags yet no order, as
// with 16 or 6.
TEST_P(ShutdownParse, FlagsKindAndForce) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ShutdownFlags(c.command), c.flags);
    EXPECT_EQ(ParseShutdownCommand(c.command), c.order);
}

// The rows give the flag bits: 1 Halt, 2 PowerOff, 4 Reboot, 8 LogOff, 16 force. Exactly one kind
// bit must be set: 20 is 16+4, a forced Reboot; 36 is 32+4, a Reboot with the unknown bit dropped;
// 6 and 31 set several kinds and give None. Anything after the prefix that is not digits alone
// reads as flags 0, including blanks, a sign or a number too large. The lambda names each case by
// its label, so labels must stay unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Commands, ShutdownParse,
    ::testing::Values(ParseCase{"halt", P + "1", 1, {ShutdownKind::Halt, false}},
                      ParseCase{"power_off", P + "2", 2, {ShutdownKind::PowerOff, false}},
                      ParseCase{"restart", P + "4", 4, {ShutdownKind::Reboot, false}},
                      ParseCase{"log_off", P + "8", 8, {ShutdownKind::LogOff, false}},
                      ParseCase{"halt_force", P + "17", 17, {ShutdownKind::Halt, true}},
                      ParseCase{"restart_force", P + "20", 20, {ShutdownKind::Reboot, true}},
                      ParseCase{"log_off_force", P + "24", 24, {ShutdownKind::LogOff, true}},
                      ParseCase{"higher_bits_ignored", P + "36", 36, {ShutdownKind::Reboot, false}},
                      ParseCase{"force_alone_is_nothing", P + "16", 16, {ShutdownKind::None, false}},
                      ParseCase{"zero", P + "0", 0, {ShutdownKind::None, false}},
                      ParseCase{"two_kinds", P + "6", 6, {ShutdownKind::None, false}},
                      ParseCase{"all_kinds_forced", P + "31", 31, {ShutdownKind::None, false}},
                      ParseCase{"word", P + "abc", 0, {ShutdownKind::None, false}},
                      ParseCase{"trailing_letter", P + "4x", 0, {ShutdownKind::None, false}},
                      ParseCase{"trailing_blank", P + "4 ", 0, {ShutdownKind::None, false}},
                      ParseCase{"leading_blank", P + " 4", 0, {ShutdownKind::None, false}},
                      ParseCase{"empty_number", P, 0, {ShutdownKind::None, false}},
                      ParseCase{"negative", P + "-12", 0, {ShutdownKind::None, false}},
                      ParseCase{"too_large", P + "99999999999", 0, {ShutdownKind::None, false}},
                      ParseCase{"two_marker_bytes", "\x95\x95 4", 0, {ShutdownKind::None, false}},
                      ParseCase{"no_blank",
                                "\x95\x95\x95"
                                "4",
                                0,
                                {ShutdownKind::None, false}},
                      ParseCase{"ordinary_command", "edit %t.txt", 0, {ShutdownKind::None, false}}),
    [](const ::testing::TestParamInfo<ParseCase>& p) { return std::string(p.param.label); });

// Only the exact prefix decides, and the number after it may be invalid. The bytes without the
// blank, a leading blank or other bytes do not make a shutdown command.
TEST(ShutdownCommand, RecognisedByItsPrefixOnly) {
    EXPECT_TRUE(IsShutdownCommand(P + "4"));
    EXPECT_TRUE(IsShutdownCommand(P + "abc"));
    EXPECT_FALSE(IsShutdownCommand("\x95\x95\x95"));
    EXPECT_FALSE(IsShutdownCommand(" " + P + "4"));
    EXPECT_FALSE(IsShutdownCommand("\xFF\xFF\xFF 1"));
}

TEST(ShutdownCommand, MessageAndNamePerKind) {
    struct Row {
        ShutdownKind kind;
        int message;
        const char* name;
    };
    // None maps to message 0 and the name "None", and the other numbers are pinned as the code
    // returns them.
    const Row rows[] = {{ShutdownKind::Halt, 2950, "Halt"},
                        {ShutdownKind::PowerOff, 2951, "PowerOff"},
                        {ShutdownKind::Reboot, 2952, "Reboot"},
                        {ShutdownKind::LogOff, 2953, "LogOff"},
                        {ShutdownKind::None, 0, "None"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ShutdownMessageNumber(r.kind), r.message);
        EXPECT_EQ(ShutdownKindName(r.kind), r.name);
    }
}

// A fresh countdown shows 31 and each Tick lowers it. The 31st Tick returns true once and later
// ticks return false, so 40 ticks pass the end with room to spare.
TEST(ShutdownCountdownTest, ShowsThirtyOneToOneThenElapsesOnce) {
    ShutdownCountdown countdown;
    std::vector<int> shown{countdown.SecondsLeft()};
    int elapsedAt = 0;
    for (int tick = 1; tick <= 40; ++tick) {
        // Only a Tick returning true counts as elapsing; a second true fails the check below.
        if (countdown.Tick()) {
            EXPECT_EQ(elapsedAt, 0) << "elapsed twice";
            elapsedAt = tick;
        } else if (countdown.Current() == ShutdownCountdown::State::Counting) {
            shown.push_back(countdown.SecondsLeft());
        }
    }
    std::vector<int> expected;
    for (int s = 31; s >= 1; --s)
        expected.push_back(s);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(elapsedAt, 31);
    EXPECT_EQ(countdown.Current(), ShutdownCountdown::State::Elapsed);
}

// Ten ticks take 31 down to 21, and Cancel freezes the count there: Tick then neither counts down
// nor reports an end.
TEST(ShutdownCountdownTest, CancelStopsTheCount) {
    ShutdownCountdown countdown;
    for (int i = 0; i < 10; ++i)
        countdown.Tick();
    countdown.Cancel();
    EXPECT_EQ(countdown.Current(), ShutdownCountdown::State::Cancelled);
    for (int i = 0; i < 40; ++i)
        EXPECT_FALSE(countdown.Tick());
    EXPECT_EQ(countdown.SecondsLeft(), 21);
}

// Tick returns true on the 31st call, which ends the loop. A later Cancel leaves the Elapsed state
// as it is.
TEST(ShutdownCountdownTest, CancelAfterTheEndChangesNothing) {
    ShutdownCountdown countdown;
    while (!countdown.Tick()) {
    }
    countdown.Cancel();
    EXPECT_EQ(countdown.Current(), ShutdownCountdown::State::Elapsed);
}

} // namespace
} // namespace tickmind
