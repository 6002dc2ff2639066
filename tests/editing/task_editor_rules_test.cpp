// The editor's rules without a window: defaults, the Hot span, and the encoded sound and
// command values with their texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/cycle.h"
#include "core/task.h"
#include "editing/cycle_choice.h"
#include "editing/name_history.h"
#include "editing/task_editor_rules.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

// Each message comes back as "m" followed by its number, so the labels show which message numbers
// they use without a language file. No built-in type names are given.
class NumberedMessages final : public MessageSource {
  public:
    std::string GetMessageText(int number) const override { return "m" + std::to_string(number); }
    BuiltInNames BuiltInTypeNames() const override { return {}; }
};

// The time defaults to 14:25:37 with zero milliseconds, the same second as the editor tests'
// clock.
TDateTime At(int y, int mo, int d, int h = 14, int mi = 25, int s = 37) {
    return ComposeDateTime(y, mo, d, h, mi, s, 0);
}

struct PeriodCase {
    double days;
    TDateTime from;
    TDateTime expected;
};

TEST(DefaultPeriodTest, MovesByTheTableOfUnits) {
    const TDateTime from = At(2026, 11, 20);
    // Zero, negative and NaN leave the time unchanged. Below a day the span is added exactly, then
    // whole days, then whole weeks (31 gives four weeks), then months with the day kept or clamped
    // to the month's last day, then years, capped in December 9999.
    const PeriodCase cases[] = {
        {0, from, from},
        {-3, from, from},
        {std::numeric_limits<double>::quiet_NaN(), from, from},
        {0.5, from, from + 0.5}, // below a day: exactly
        {1.0 / 24, from, from + 1.0 / 24},
        {3.7, from, from + 3}, // whole days, time kept
        {6.99, from, from + 6},
        {10, from, from + 7}, // whole weeks
        {31, from, from + 28},
        {40, from, At(2026, 12, 20)},           // one month: November gives December
        {62, from, At(2027, 1, 20)},            // two months carry into the next year
        {371, from, At(2027, 10, 20)},          // eleven months
        {400, from, At(2027, 11, 20)},          // one year
        {40, At(2027, 1, 31), At(2027, 2, 28)}, // a day February lacks: its last day
        {40, At(2028, 1, 31), At(2028, 2, 29)},
        {400, At(2028, 2, 29), At(2029, 2, 28)},
        {1e300, from, At(9999, 12, 20)}, // the calendar ends in December 9999
        {400, At(9999, 6, 1), At(9999, 12, 1)},
    };
    // The comparison is made as text to the millisecond, so day fractions added as doubles compare
    // by their printed time.
    for (const PeriodCase& c : cases)
        EXPECT_EQ(FormatIsoDateTime(AddDefaultPeriod(c.from, c.days)), FormatIsoDateTime(c.expected))
            << c.days << " from " << FormatIsoDateTime(c.from);
}

TEST(DefaultPeriodTest, TheStartDefaultKeepsAnHourAheadAndDropsFractionsOfASecond) {
    const TDateTime now = ComposeDateTime(2026, 11, 20, 14, 25, 37, 640);
    const TDateTime second = At(2026, 11, 20);
    // DefaultStart drops the milliseconds first and then moves the time with the same table as
    // AddDefaultPeriod: 0.5 adds twelve hours, 3.7 three days, 10 one week, 40 one month and 400
    // one year.
    EXPECT_EQ(FormatIsoDateTime(DefaultStart(now, 0)), FormatIsoDateTime(second));
    EXPECT_EQ(FormatIsoDateTime(DefaultStart(now, 1.0 / 24)), FormatIsoDateTime(second + 1.0 / 24));
    // As written to the settings with fifteen digits.
    EXPECT_EQ(FormatIsoDateTime(DefaultStart(now, 0.0416666666666667)), FormatIsoDateTime(second + 1.0 / 24));
    EXPECT_EQ(FormatIsoDateTime(DefaultStart(now, 0.5)), "2026-11-21 02:25:37.000");
    EXPECT_EQ(FormatIsoDateTime(DefaultStart(now, 3.7)), "2026-11-23 14:25:37.000");
    EXPECT_EQ(FormatIsoDateTime(DefaultStart(now, 10)), "2026-11-27 14:25:37.000");
    EXPECT_EQ(FormatIsoDateTime(DefaultStart(now, 40)), "2026-12-20 14:25:37.000");
    EXPECT_EQ(FormatIsoDateTime(DefaultStart(now, 400)), "2027-11-20 14:25:37.000");
}

TEST(HotSpanTest, StoredLengthsShowAsCountAndUnitAndBack) {
    struct Case {
        double days;
        HotSpan shown;
    } const cases[] = {
        {1, {1, HotDay}},
        {OneMinute, {1, HotMinute}},
        {59 * OneMinute, {59, HotMinute}},
        {OneHour, {1, HotHour}},
        {23 * OneHour, {23, HotHour}},
        {6, {6, HotDay}},
        {7, {7, HotDay}},
        {14, {2, HotWeek}},
        {0, {1, HotMinute}}, // clamped into the spin range
        {1000, {60, HotWeek}},
        {-5, {1, HotMinute}},
        {std::nan(""), {1, HotDay}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShowToHot(c.days), c.shown) << c.days;
    // Every unit round-trips through ToHotDays and ShowToHot for a count inside that unit's range.
    for (int unit = HotMinute; unit <= HotWeek; ++unit) {
        const int count = unit == HotDay ? 5 : 3;
        EXPECT_EQ(ShowToHot(ToHotDays(count, unit)), (HotSpan{count, unit})) << unit;
    }
}

TEST(HotSpanTest, CountsCarryIntoTheNextUnitAndUnitsClampTheCount) {
    // CarryHotCount moves a count that reaches a full unit to 1 of the next unit, and turns 0 into
    // 1 with a beep. Weeks never carry, so 60 weeks stays.
    EXPECT_EQ(CarryHotCount(60, HotMinute), (HotSpan{1, HotHour}));
    EXPECT_EQ(CarryHotCount(24, HotHour), (HotSpan{1, HotDay}));
    EXPECT_EQ(CarryHotCount(7, HotDay), (HotSpan{1, HotWeek}));
    EXPECT_EQ(CarryHotCount(0, HotDay), (HotSpan{1, HotDay}));
    EXPECT_TRUE(CarryHotCount(0, HotDay).beep);
    EXPECT_EQ(CarryHotCount(59, HotMinute), (HotSpan{59, HotMinute}));
    EXPECT_FALSE(CarryHotCount(59, HotMinute).beep);
    EXPECT_EQ(CarryHotCount(60, HotWeek), (HotSpan{60, HotWeek}));

    // ClampHotCount caps the count at 59 minutes, 23 hours or 6 days with a beep. Forty weeks is
    // within range and brings no beep.
    EXPECT_EQ(ClampHotCount(60, HotMinute), (HotSpan{59, HotMinute}));
    EXPECT_EQ(ClampHotCount(30, HotHour), (HotSpan{23, HotHour}));
    EXPECT_EQ(ClampHotCount(7, HotDay), (HotSpan{6, HotDay}));
    EXPECT_TRUE(ClampHotCount(7, HotDay).beep);
    EXPECT_EQ(ClampHotCount(40, HotWeek), (HotSpan{40, HotWeek}));
    EXPECT_FALSE(ClampHotCount(40, HotWeek).beep);
}

TEST(SoundValueTest, EachFormParsesAndLabels) {
    const NumberedMessages messages;
    auto melody = [](int n) { return "melody" + std::to_string(n); };
    struct Case {
        std::string value;
        SoundValue::Form form;
        int melody;
        std::string path;
        std::string label;
    } const cases[] = {
        {"", SoundValue::None, 0, "", ""},
        {"\x95", SoundValue::Default, 0, "", "m2300"},
        {"\x95\x95", SoundValue::Favourite, 0, "", "m2301"},
        {"\x95\x95\x95"
         "12",
         SoundValue::Melody, 12, "", "m2302 melody13"},
        {"\x95\x95\x95", SoundValue::Melody, 0, "", "m2302 melody1"},
        {"\x95\x95\x95"
         "99",
         SoundValue::Melody, 0, "", "m2302 melody1"},
        {"/snd/a b.wav", SoundValue::File, 0, "/snd/a b.wav", "/snd/a b.wav"},
        {"\"/snd/q.wav\"", SoundValue::File, 0, "/snd/q.wav", "\"/snd/q.wav\""},
        {"/snd/\xB9.wav", SoundValue::File, 0, "/snd/\xB9.wav",
         "/snd/\xC4\x85.wav"}, // Windows-1250 shown as UTF-8
    };
    for (const Case& c : cases) {
        const SoundValue parts = ParseSound(c.value);
        EXPECT_EQ(parts.form, c.form) << c.value;
        EXPECT_EQ(parts.melody, c.melody) << c.value;
        EXPECT_EQ(parts.path, c.path) << c.value;
        EXPECT_EQ(SoundLabel(c.value, messages, melody), c.label) << c.value;
    }
    // MelodySoundValue appends the melody number in decimal to the melody prefix.
    EXPECT_EQ(MelodySoundValue(7), "\x95\x95\x95"
                                   "7");
}

TEST(CommandValueTest, ShutdownAndImportValuesRoundTripAndShowTheirTexts) {
    const NumberedMessages messages;
    // Every item tag, with and without force, must survive ShutdownCommandValue followed by
    // ParseCommand.
    for (int tag = 0; tag < 4; ++tag)
        for (bool force : {false, true}) {
            const ShutdownOrder order = ShutdownOrderOfItem(tag, force);
            const CommandValue parsed = ParseCommand(ShutdownCommandValue(order));
            EXPECT_EQ(parsed.form, CommandValue::Shutdown);
            EXPECT_EQ(parsed.shutdown, order);
        }
    EXPECT_EQ(ShutdownCommandValue(ShutdownOrderOfItem(2, true)), "\x95\x95\x95 20");
    EXPECT_EQ(ShutdownText({ShutdownKind::Reboot, true}, messages),
              "\u2022\u2022\u2022 m2306 m2308 \u2022\u2022\u2022");
    EXPECT_EQ(ShutdownText({ShutdownKind::LogOff, false}, messages),
              "\u2022\u2022\u2022 m2307 \u2022\u2022\u2022");

    // An import value is the prefix, the mode, a colon and the path, and ParseCommand splits it
    // back into those parts.
    EXPECT_EQ(ImportCommandValue(3, "/home/u/t.dat"), "\xFF\xFF\xFF 3:/home/u/t.dat");
    const CommandValue import = ParseCommand("\xFF\xFF\xFF 3:/home/u/t.dat");
    EXPECT_EQ(import.form, CommandValue::Import);
    EXPECT_EQ(import.importMode, 3);
    EXPECT_EQ(import.importFile, "/home/u/t.dat");
    EXPECT_EQ(ImportText(3, "/home/u/t.dat", messages), "\u02D9\u02D9\u02D9 m2312 \u00BB /home/u/t.dat");

    // Values the menus cannot make and that mean nothing stay text, so they are shown and kept
    // as they are; "33" is a halt (bit 32 means nothing), as it is when the task fires.
    for (const char* odd : {"\x95\x95\x95 3", "\x95\x95\x95 0", "\x95\x95\x95 x", "\x95\x95\x95 ",
                            "\xFF\xFF\xFF 4:/t.dat", "\xFF\xFF\xFF 1/t.dat"})
        EXPECT_EQ(ParseCommand(odd).form, CommandValue::Unusable) << odd;
    EXPECT_EQ(ParseCommand("\x95\x95\x95 33").shutdown, (ShutdownOrder{ShutdownKind::Halt, false}));
    // Any other non-empty text is a command line, and an empty value is None.
    EXPECT_EQ(ParseCommand("notepad %n").form, CommandValue::Line);
    EXPECT_EQ(ParseCommand("").form, CommandValue::None);
}

TEST(CommandValueTest, OnlyAPlainCommandWithAPathGivesARecentFolder) {
    // A folder is given only for a command line that is a path with nothing after it. Leading
    // spaces and quotes are allowed, and a file at the root gives "/". A bare name, arguments or a
    // special value give an empty folder.
    EXPECT_EQ(CommandRecentFolder("/usr/bin/gedit"), "/usr/bin");
    EXPECT_EQ(CommandRecentFolder("  \"/opt/my tools/run.sh\""), "/opt/my tools");
    EXPECT_EQ(CommandRecentFolder("/run.sh"), "/");
    EXPECT_EQ(CommandRecentFolder("gedit"), "");
    EXPECT_EQ(CommandRecentFolder("   "), "");
    EXPECT_EQ(CommandRecentFolder("\"/opt/x\" --arg"), "");
    EXPECT_EQ(CommandRecentFolder("\x95\x95\x95 4"), "");
    EXPECT_EQ(CommandRecentFolder("\xFF\xFF\xFF 1:/tmp/t.dat"), "");
    // FileNameOfPath takes the part after the last slash, and a path with no slash has an empty
    // folder.
    EXPECT_EQ(FileNameOfPath("/tmp/t.dat"), "t.dat");
    EXPECT_EQ(FolderOfPath("t.dat"), "");
}

TEST(FinishEditedTaskTest, AStoredTaskTakesItsActivationFromTheStartAndItsOwnRules) {
    // Now is Dec 12 12:00. The daily cycle from Dec 1 9:00 therefore activates next on Dec 13
    // 9:00, and the tasks without a cycle keep their start.
    const TDateTime now = ComposeDateTime(2026, 12, 12, 12, 0, 0, 0);
    const FixedClock clock(now);
    struct Case {
        const char* what;
        std::int32_t cycleMode;
        TDateTime start;
        std::string command;
        bool confirm;
        TDateTime activation;
        bool noWindow;
    } const cases[] = {
        {"a daily import that confirms each cycle", 1, ComposeDateTime(2026, 12, 1, 9, 0, 0, 0),
         ImportCommandPrefix + "2:/x.dat", true, ComposeDateTime(2026, 12, 13, 9, 0, 0, 0), true},
        {"a single task ahead with a command line", 0, now + 2, "xdg-open /tmp", false, now + 2, false},
        {"a damaged import is no import", 0, now + 2, ImportCommandPrefix + "4:/x.dat", false, now + 2,
         false},
    };
    for (const Case& c : cases) {
        TTask t;
        t.CycleMode = c.cycleMode;
        // The comma operator puts both assignments under the if.
        if (c.cycleMode == 1) t.Cycle_1 = UnitDay, t.Cycle_2 = 1;
        t.Start = c.start;
        // The Activation and Accepted set here are overwritten by FinishEditedTask.
        t.Activation = now - 30; // what the task had before
        t.Command = c.command;
        t.Accepted = now - 30;
        t.Snoozed = t.Ended = t.Removed = true;
        // A reference time is set beforehand so that clearing it can be seen.
        SetReferenceTime(t, now - 40);
        // Confirm sets Accepted to the new Activation and otherwise to -1. A well-formed import
        // forces NoWindow, while an Unusable one does not.
        FinishEditedTask(t, c.confirm, clock);
        EXPECT_EQ(t.Activation, c.activation) << c.what;
        EXPECT_EQ(t.Accepted, c.confirm ? c.activation : -1) << c.what;
        EXPECT_EQ(t.NoWindow, c.noWindow) << c.what;
        EXPECT_FALSE(t.Snoozed || t.Ended || t.Removed) << c.what;
        EXPECT_FALSE(t.UseReferenceTime) << c.what;
    }
}

TEST(CycleChoiceTest, WeekdayMasksBothWays) {
    const std::array<bool, 7> monWedFri{false, true, false, true, false, true, false};
    // Day index i is bit 2^i, so days 1, 3 and 5 give 2+8+32=42. No checked day gives -1 rather
    // than 0, and -1 reads back as no days.
    EXPECT_EQ(WeekdayMask(monWedFri), 42);
    EXPECT_EQ(CheckedWeekdays(42), monWedFri);
    EXPECT_EQ(WeekdayMask({}), -1);
    EXPECT_EQ(CheckedWeekdays(-1), (std::array<bool, 7>{}));
    EXPECT_EQ(CheckedWeekdays(127), (std::array<bool, 7>{true, true, true, true, true, true, true}));
    // Every non-empty mask from 1 to 127 round-trips.
    for (int mask = 1; mask < 128; ++mask)
        EXPECT_EQ(WeekdayMask(CheckedWeekdays(mask)), mask);
}

TEST(CycleChoiceTest, QuickMenuCyclesAndTheWeekendRule) {
    // The arguments are the quick choice, the weekend wish and the confirm flag. The wish becomes
    // 1 only where WeekendRuleApplies and is otherwise -1, so every day with the wish set still
    // gives -1.
    EXPECT_EQ(QuickCycleValues(QuickCycle::EveryYear, true, false), (CycleValues{1, 5, 1, 1, false}));
    EXPECT_EQ(QuickCycleValues(QuickCycle::EveryThreeMonths, false, true), (CycleValues{1, 4, 3, -1, true}));
    EXPECT_EQ(QuickCycleValues(QuickCycle::EveryMonth, true, false), (CycleValues{1, 4, 1, 1, false}));
    EXPECT_EQ(QuickCycleValues(QuickCycle::EveryWeek, false, false), (CycleValues{1, 3, 1, -1, false}));
    EXPECT_EQ(QuickCycleValues(QuickCycle::Everyday, true, false), (CycleValues{1, 2, 1, -1, false}));
    EXPECT_EQ(NoCycle(), (CycleValues{0, -1, 0, -1, false}));

    EXPECT_EQ(QuickNoWeekend({1, 2, 1, -1, false}, true), -1); // every day has no weekend to skip
    // A two-day cycle can skip a weekend, so the wish gives 1.
    EXPECT_EQ(QuickNoWeekend({1, 2, 2, -1, false}, true), 1);
    EXPECT_EQ(QuickNoWeekend({1, 4, 1, 1, false}, false), -1);

    // minute, hour, day, week, month, year
    EXPECT_FALSE(WeekendRuleApplies(0, 5));
    // WeekendRuleApplies(unit, count) never holds for minute or hour units. It holds for days only
    // when the count is above 1, and for weeks, months and years from a count of 1.
    EXPECT_FALSE(WeekendRuleApplies(1, 5));
    EXPECT_FALSE(WeekendRuleApplies(2, 1));
    EXPECT_TRUE(WeekendRuleApplies(2, 2));
    EXPECT_TRUE(WeekendRuleApplies(3, 1));
    EXPECT_TRUE(WeekendRuleApplies(4, 1));
    EXPECT_TRUE(WeekendRuleApplies(5, 1));
    // A mode 3 cycle with mask -1 is incomplete, and so is a mode 1 cycle with a count of 0.
    EXPECT_FALSE(IsCycleComplete({3, -1, 2, -1, false}));
    EXPECT_FALSE(IsCycleComplete({1, 0, 0, -1, false}));
    EXPECT_TRUE(IsCycleComplete({2, 32, 3, 0, false}));
}

TEST(NameHistoryTest, SortedWithoutDuplicatesAndWrittenWhole) {
    test::TempDir dir;
    const std::string path = dir.File("names.dat");
    // Reading a missing file gives an empty history rather than an error.
    NameHistory history = NameHistory::Read(path); // missing: empty
    EXPECT_TRUE(history.Names().empty());
    // Parse splits on CRLF, LF and CR and drops empty lines. It also drops duplicates without
    // regard to case, keeping the first spelling: "Bank" stays and "bank" goes.
    history = NameHistory::Parse("dentist\r\nBank\n\r\nalarm\rbank\r\n");
    EXPECT_EQ(history.Names(), (std::vector<std::string>{"alarm", "Bank", "dentist"}));
    EXPECT_TRUE(history.Add("Call mum"));
    // Add refuses a duplicate in any case and an empty name. A name with a line break is stored on
    // one line, with CR and LF each turned into a space.
    EXPECT_FALSE(history.Add("DENTIST"));
    EXPECT_FALSE(history.Add(""));
    EXPECT_TRUE(history.Add("two\r\nlines"));
    // Write puts one name per CRLF line, in sorted order, and Read gives the same list back.
    ASSERT_TRUE(history.Write(path).ok);
    EXPECT_EQ(test::ReadBytes(path), "alarm\r\nBank\r\nCall mum\r\ndentist\r\ntwo  lines\r\n");
    EXPECT_EQ(NameHistory::Read(path).Names(), history.Names());
    EXPECT_TRUE(history.Contains("call MUM"));
}

TEST(NameHistoryTest, ValuesKeepTheTaskFileLinesWhole) {
    // SingleLine turns each CR and each LF into one space, so CRLF becomes two spaces. CrLfLines
    // ends every line with CRLF, the last line included.
    EXPECT_EQ(SingleLine("a\r\nb\nc\rd"), "a  b c d");
    EXPECT_EQ(CrLfLines("a\nb\r\nc\rd\n"), "a\r\nb\r\nc\r\nd\r\n");
}

} // namespace
} // namespace tickmind
