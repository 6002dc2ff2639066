/*
 * Pins the rules behind the main window's information displays: which tasks belong in the Hot and
 * All lists, which task fires next, and the strings built for the next-task panel, the tray hint,
 * balloons, task tooltips and rich-text labels. Each function under test is free and takes the
 * current time and a message table as arguments. So every case is fixed to the Monday Now below
 * and to the small English table from Texts. Table-driven cases use value-parameterised suites,
 * and PrintTo and CaseName give each row a readable name in the output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "mainwindow/task_info_text.h"

namespace tickmind {
namespace {

// Readable names for the cases of a table.
struct CaseName {
    // Uses the case struct's name field as the test name suffix, so each name in a table must be
    // unique and made only of letters, digits and underscores, as GoogleTest requires of test
    // names.
    template <typename T> std::string operator()(const ::testing::TestParamInfo<T>& p) const {
        return p.param.name;
    }
};

const MessageTable& Texts() {
    // Built once on first use and kept for the whole run; the IDs are the keys the text functions
    // look up, and the English words are what the expected strings below spell out.
    static const MessageTable table({{1100, "Sunday"},      {1101, "Monday"},
                                     {1102, "Tuesday"},     {1103, "Wednesday"},
                                     {1104, "Thursday"},    {1105, "Friday"},
                                     {1106, "Saturday"},    {1110, "today"},
                                     {1111, "tomorrow"},    {1112, "the day after tomorrow"},
                                     {2016, "Time left:"},  {2017, "day(s)"},
                                     {2018, "hour(s)"},     {2019, "minute(s)"},
                                     {2020, "Next task:"},  {3000, "General"},
                                     {3001, "Anniversary"}, {3002, "Finance"},
                                     {3003, "Meeting"},     {3004, "Phone"}});
    return table;
}

// Date pattern handed to the text functions; the expected strings show the time added after it as
// hours and minutes, e.g. 2024-05-07 08:00.
constexpr std::string_view Pattern = "yyyy-MM-dd";
// Monday 2024-05-06 10:00.
const TDateTime Now = ComposeDateTime(2024, 5, 6, 10, 0, 0, 0);

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx, so a
// two-byte character adds one; e.g. "a" followed by "ł" is three bytes and gives 2.
std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Sets Start equal to Activation so tasks made here carry no span between them; tests that need a
// different start, such as anniversaries, fill a TTask by hand.
std::unique_ptr<TTask> MakeTask(std::string name, TDateTime activation) {
    auto t = std::make_unique<TTask>();
    t->Name = std::move(name);
    t->Activation = activation;
    t->Start = activation;
    return t;
}

// --- Hot membership -------------------------------------------------------------------------

struct HotCase {
    const char* name;
    double untilActivation; // days from now; NAN for an activation of 0
    // Lead time in days before activation at which the task enters Hot; the DueExactlyAtLeadTime
    // row shows that an activation exactly this far ahead does not qualify.
    double toHot;
    bool ended, inReminder, dontRemind, removed, removedForGood;
    bool belongsInHot; // the quick test before a Hot-only refill
    bool inHotList;    // the test of a full refill
};

void PrintTo(const HotCase& c, std::ostream* os) {
    *os << c.name;
}

class HotRule : public ::testing::TestWithParam<HotCase> {};

TEST_P(HotRule, QuickAndFullRefillTests) {
    const HotCase& c = GetParam();
    TTask t;
    // The removed-for-good state is carried only by this ID value; every other row uses ID 0.
    t.ID = c.removedForGood ? IdRemovedForGood : 0;
    t.Activation = std::isnan(c.untilActivation) ? 0.0 : Now + c.untilActivation;
    t.ToHot = c.toHot;
    t.Ended = c.ended;
    t.InReminder = c.inReminder;
    t.DontRemindWhenOvertime = c.dontRemind;
    t.Removed = c.removed;
    // BelongsInHot accepts tasks that InHotWithAll rejects: an overdue task not to be reminded,
    // one with no activation, one in the trash and one removed for good. Ended tasks and tasks
    // with an open reminder fail both.
    EXPECT_EQ(BelongsInHot(t, Now), c.belongsInHot);
    EXPECT_EQ(InHotWithAll(t, Now), c.inHotList);
}

// With a lead time of 1 day, an activation 0.5 days ahead is inside it and 2 days ahead is
// outside. Exactly 1 day ahead is outside too, so the comparison is strict; with lead time 0 only
// an overdue task qualifies.
INSTANTIATE_TEST_SUITE_P(
    Cases, HotRule,
    ::testing::Values(
        HotCase{"DueWithinLeadTime", 0.5, 1, false, false, false, false, false, true, true},
        HotCase{"DueAfterLeadTime", 2, 1, false, false, false, false, false, false, false},
        HotCase{"DueExactlyAtLeadTime", 1, 1, false, false, false, false, false, false, false},
        HotCase{"LongLeadTime", 6, 7, false, false, false, false, false, true, true},
        HotCase{"NoLeadTimeOverdue", -OneMinute, 0, false, false, false, false, false, true, true},
        HotCase{"NoLeadTimeDueLater", OneMinute, 0, false, false, false, false, false, false, false},
        HotCase{"Ended", 0.5, 1, true, false, false, false, false, false, false},
        HotCase{"ReminderOpen", 0.5, 1, false, true, false, false, false, false, false},
        HotCase{"OverdueNoRemindOvertime", -0.5, 1, false, false, true, false, false, true, false},
        HotCase{"DueNoRemindOvertime", 0.5, 1, false, false, true, false, false, true, true},
        HotCase{"NoActivation", NAN, 1, false, false, false, false, false, true, false},
        HotCase{"InTrash", 0.5, 1, false, false, false, true, false, true, false},
        HotCase{"RemovedForGood", 0.5, 1, false, false, false, false, true, true, false}),
    CaseName());

// InAll looks only at the trash flag and the removed-for-good ID; ID 3 stands for any ordinary
// task.
TEST(HotRule, AllListHoldsWhatIsNeitherInTrashNorRemovedForGood) {
    TTask t;
    t.ID = 3;
    EXPECT_TRUE(InAll(t));
    t.Removed = true;
    EXPECT_FALSE(InAll(t));
    t.Removed = false;
    t.ID = IdRemovedForGood;
    EXPECT_FALSE(InAll(t));
}

// --- Next task --------------------------------------------------------------------------------

TEST(NextTask, EarliestOfTheTasksThatCanStillFire) {
    // Each task gets its position in the list as ID, unless a case then overwrites the ID with the
    // removed-for-good value.
    TaskList tasks;
    const auto add = [&](std::string name, TDateTime activation) -> TTask& {
        TTask& t = tasks.Append(MakeTask(std::move(name), activation));
        t.ID = static_cast<std::int32_t>(tasks.Size() - 1);
        return t;
    };
    // An empty list has no next task.
    EXPECT_EQ(FindNextTask(tasks, Now), nullptr);

    // Of these eight tasks only "later" can fire. The rest are removed, removed for good, ended,
    // waiting in an open reminder, without activation, overdue but not to be reminded, or set to
    // LastDay9999.
    add("later", Now + 2);
    add("removed", Now + 0.1).Removed = true;
    add("gone", Now + 0.1).ID = IdRemovedForGood;
    add("ended", Now + 0.1).Ended = true;
    add("open reminder", Now + 0.1).InReminder = true;
    add("no activation", 0);
    add("overdue, not to remind", Now - 0.1).DontRemindWhenOvertime = true;
    add("beyond the calendar", LastDay9999);
    ASSERT_NE(FindNextTask(tasks, Now), nullptr);
    EXPECT_EQ(FindNextTask(tasks, Now)->Name, "later");

    // Two tasks at the same time, one day ahead and so both earlier than "later": the one added
    // first wins the tie.
    add("first of two", Now + 1);
    add("second of two", Now + 1);
    EXPECT_EQ(FindNextTask(tasks, Now)->Name, "first of two");

    // An overdue task may still fire unless it is marked not to remind when overtime.
    TTask& overdue = add("overdue", Now - 3);
    // Three days overdue is earlier than every other candidate, so it wins.
    EXPECT_EQ(FindNextTask(tasks, Now)->Name, "overdue");
    // The overtime test looks at now: the same task is fine while it is not yet due.
    overdue.Ended = true;
    // Seen from 0.2 days before Now, the not-to-remind task at Now - 0.1 is not yet due and counts
    // again. With "overdue" ended, it is the earliest task that can fire, ahead of those at Now +
    // 1.
    EXPECT_EQ(FindNextTask(tasks, Now - 0.2)->Name, "overdue, not to remind");
}

TEST(NextTask, PanelLineNamesTheTaskItsActivationAndFirstTextLine) {
    // A null task gives an empty line rather than a label.
    EXPECT_EQ(NextTaskLine(nullptr, Texts(), Pattern), "");
    auto t = MakeTask("Dentist", ComposeDateTime(2024, 5, 7, 8, 0, 0, 0));
    // Only the first line of Text is shown: its trailing blanks are dropped and, because more
    // lines follow, three dots are appended.
    t->Text = "Bring the card  \r\nand the money";
    // Underlined heading from the table, three blanks, then name, activation by Pattern plus the
    // time, and the text, separated by bullets.
    EXPECT_EQ(NextTaskLine(t.get(), Texts(), Pattern),
              "<u>Next task:</u>   Dentist \xE2\x80\xA2 2024-05-07 08:00 \xE2\x80\xA2 Bring the card...");
    // A name from an old file in Windows-1250 is shown as UTF-8.
    t->Name = "Urodziny \xA3ucji";
    t->Text = "one line";
    // A one-line text is shown as it is, without dots.
    EXPECT_EQ(
        NextTaskLine(t.get(), Texts(), Pattern),
        "<u>Next task:</u>   Urodziny \xC5\x81ucji \xE2\x80\xA2 2024-05-07 08:00 \xE2\x80\xA2 one line");
}

// --- Tray hint ---------------------------------------------------------------------------------

struct DayWordCase {
    const char* name;
    TDateTime now, when;
    const char* word;
};

void PrintTo(const DayWordCase& c, std::ostream* os) {
    *os << c.name;
}

class DayWordTest : public ::testing::TestWithParam<DayWordCase> {};

// DayWord compares calendar dates, not 24-hour spans. From Monday Now, +0.5 and -0.4 days stay
// today, and +2 gives the day-after word. +3 falls on Thursday, and -1 falls back to the weekday,
// Sunday, as there is no word for yesterday.
TEST_P(DayWordTest, RelativeWordsForThreeDaysElseTheWeekday) {
    EXPECT_EQ(DayWord(GetParam().when, GetParam().now, Texts()), GetParam().word);
}

// JustAfterMidnight is only one minute apart but on the next date, so it reads tomorrow.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayWordTest,
    ::testing::Values(DayWordCase{"LaterToday", Now, Now + 0.5, "today"},
                      DayWordCase{"EarlierToday", Now, Now - 0.4, "today"},
                      DayWordCase{"JustAfterMidnight", ComposeDateTime(2024, 5, 6, 23, 59, 0, 0),
                                  ComposeDateTime(2024, 5, 7, 0, 0, 0, 0), "tomorrow"},
                      DayWordCase{"DayAfterTomorrow", Now, Now + 2, "the day after tomorrow"},
                      DayWordCase{"ThreeDaysAhead", Now, Now + 3, "Thursday"},
                      DayWordCase{"Yesterday", Now, Now - 1, "Sunday"},
                      // 23:59:59.9999 decomposes as the next midnight.
                      DayWordCase{"RoundsToTheMillisecond", Now,
                                  ComposeDateTime(2024, 5, 7, 0, 0, 0, 0) - 1e-10, "tomorrow"}),
    CaseName());

// The hint is the bare product name unless the enhanced flag is set and a task is given; the
// enhanced form brackets the name and appends the task, its activation and the day word.
TEST(TrayHint, ProductNameAloneUnlessEnhancedWithANextTask) {
    auto t = MakeTask("Dentist", Now + 1);
    EXPECT_EQ(TrayHint(t.get(), false, Now, Texts(), Pattern), "Tickmind");
    EXPECT_EQ(TrayHint(nullptr, true, Now, Texts(), Pattern), "Tickmind");
    EXPECT_EQ(TrayHint(t.get(), true, Now, Texts(), Pattern),
              "[Tickmind] \xE2\x80\xA2 Dentist \xE2\x80\xA2 2024-05-07 10:00 tomorrow");
}

struct HintLengthCase {
    const char* name;
    std::size_t nameLength; // characters of the task's name
    bool cut;
};

void PrintTo(const HintLengthCase& c, std::ostream* os) {
    *os << c.name;
}

class TrayHintLength : public ::testing::TestWithParam<HintLengthCase> {};

// "[Tickmind] • " + name + " • 2024-05-07 08:00 tomorrow" takes 41 characters besides the name.
TEST_P(TrayHintLength, LongNamesAreCutToSixtyThreeCharacters) {
    // The hint is limited to 63 characters. Names of up to 22 fit (41 + 22 = 63). Longer ones are
    // cut to 60 - 41 = 19 characters plus three dots, 22 in all, which brings the whole hint back
    // to 63.
    const HintLengthCase& c = GetParam();
    // "ł" is two bytes: the rule counts characters.
    std::string name;
    // Alternates the one-byte "a" with a two-byte letter so byte length and character count
    // differ; a limit counted in bytes, or a cut through a character, would not meet the checks
    // below.
    for (std::size_t i = 0; i < c.nameLength; ++i)
        name += i % 2 ? "\xC5\x82" : "a";
    auto t = MakeTask(name, ComposeDateTime(2024, 5, 7, 8, 0, 0, 0));
    const std::string hint = TrayHint(t.get(), true, Now, Texts(), Pattern);
    const std::string head = "[Tickmind] \xE2\x80\xA2 ";
    const std::string tail = " \xE2\x80\xA2 2024-05-07 08:00 tomorrow";
    EXPECT_TRUE(hint.starts_with(head)) << hint;
    EXPECT_TRUE(hint.ends_with(tail)) << hint;
    if (c.cut) {
        EXPECT_EQ(CodePoints(hint), 63u);
        // Strips head and tail by their byte sizes, leaving only the shown name, whose part before
        // the dots must be a prefix of the real name.
        const std::string shown = hint.substr(head.size(), hint.size() - head.size() - tail.size());
        EXPECT_TRUE(shown.ends_with("...")) << shown;
        EXPECT_TRUE(name.starts_with(shown.substr(0, shown.size() - 3)));
        EXPECT_EQ(CodePoints(shown), 60u - 41u + 3u);
    } else {
        // Uncut: the 41 fixed characters plus every character of the name, which is found whole in
        // the hint.
        EXPECT_EQ(CodePoints(hint), 41 + c.nameLength);
        EXPECT_NE(hint.find(name), std::string::npos);
    }
}

// Short and Exactly63 stay whole; OneTooMany is the first length that is cut, and
// SeventyCharacters is a longer one.
INSTANTIATE_TEST_SUITE_P(Cases, TrayHintLength,
                         ::testing::Values(HintLengthCase{"Short", 7, false},
                                           HintLengthCase{"Exactly63", 22, false},
                                           HintLengthCase{"OneTooMany", 23, true},
                                           HintLengthCase{"SeventyCharacters", 70, true}),
                         CaseName());

// With a date pattern so long that the fixed parts alone pass 63 characters, no room is left for
// the name and only the three dots stay in its place; only the start of the hint is checked.
TEST(TrayHint, RestLongerThanTheLimitLeavesOnlyTheEllipsis) {
    auto t = MakeTask("Dentist", ComposeDateTime(2024, 5, 9, 8, 0, 0, 0));
    const std::string longPattern = "dddd, d MMMM yyyy 'in the year of the calendar'";
    const std::string hint = TrayHint(t.get(), true, Now, Texts(), longPattern);
    EXPECT_TRUE(hint.starts_with("[Tickmind] \xE2\x80\xA2 ... \xE2\x80\xA2 Thursday, 9 May 2024")) << hint;
}

// --- Balloons ----------------------------------------------------------------------------------

TEST(Balloon, OneBulletedLinePerTaskOrOneLineWhenStarted) {
    // BalloonText puts each name between bullets on its own line ending in a newline, and an empty
    // list gives an empty string. The started-task text is a single line with a leading blank and
    // no newline.
    auto a = MakeTask("Call mum", Now);
    auto b = MakeTask("Pay rent", Now);
    EXPECT_EQ(BalloonText({}), "");
    EXPECT_EQ(BalloonText({a.get(), b.get()}),
              "\xE2\x80\xA2 Call mum \xE2\x80\xA2\n\xE2\x80\xA2 Pay rent \xE2\x80\xA2\n");
    EXPECT_EQ(StartBalloonText(*a), " \xE2\x80\xA2 Call mum \xE2\x80\xA2");
}

// --- Task tooltip ------------------------------------------------------------------------------

struct TooltipCase {
    const char* name;
    // Type name as stored; the last case uses "-1", which the tooltip treats as having no type and
    // so no title.
    std::string type;
    TDateTime start, activation;
    bool ended;
    bool userAnniversary; // what the type manager says of the type
    const char* expected;
};

void PrintTo(const TooltipCase& c, std::ostream* os) {
    *os << c.name;
}

class TaskTooltipTest : public ::testing::TestWithParam<TooltipCase> {};

TEST_P(TaskTooltipTest, TitleWithTypeAnniversaryAndTimeLeftThenText) {
    const TooltipCase& c = GetParam();
    TTask t;
    t.Type = c.type;
    t.Start = c.start;
    t.Activation = c.activation;
    t.Ended = c.ended;
    t.Text = "Line one\r\nLine two";
    // Plays the type manager's check: only the case's own type counts as a user anniversary, and
    // only when userAnniversary is set.
    const auto isAnniversary = [&](std::string_view type) { return c.userAnniversary && type == c.type; };
    // Expected layout: the title (type, with anniversary years in brackets), then a Time left line
    // while not ended, then three bullets as the title marker, then Text with CRLF turned into LF.
    EXPECT_EQ(TaskTooltip(t, Now, Texts(), isAnniversary), c.expected);
}

// Thirty-five years apart, which gives the "(35)" in anniversary titles.
const TDateTime Y1970 = ComposeDateTime(1970, 6, 1, 9, 0, 0, 0);
const TDateTime Y2005 = ComposeDateTime(2005, 6, 1, 9, 0, 0, 0);

// Time left shows only non-zero parts, so 1 day and 7 minutes skips hours. Two days six hours
// overdue shows just the 6 hours, and due now leaves nothing after the label. An ended task drops
// the line, and 2000-05-07 to Now + 1 gives 24 years.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskTooltipTest,
    ::testing::Values(
        TooltipCase{"DaysHoursMinutes", "General", Now, Now + 2 + 3 * OneHour + 5 * OneMinute, false, false,
                    "General\nTime left: 2 day(s), 3 hour(s), 5 minute(s)\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2"
                    "Line one\nLine two"},
        TooltipCase{"MinutesOnly", "Phone", Now, Now + 45 * OneMinute, false, false,
                    "Phone\nTime left: 45 minute(s)\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2Line one\nLine two"},
        TooltipCase{"WholeDaysOnly", "Phone", Now, Now + 3, false, false,
                    "Phone\nTime left: 3 day(s)\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2Line one\nLine two"},
        TooltipCase{
            "DaysAndMinutesSkipZeroHours", "Phone", Now, Now + 1 + 7 * OneMinute, false, false,
            "Phone\nTime left: 1 day(s), 7 minute(s)\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2Line one\nLine two"},
        TooltipCase{"OverdueShowsTheTimeOfTheDistance", "Phone", Now, Now - 2 - 6 * OneHour, false, false,
                    "Phone\nTime left: 6 hour(s)\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2Line one\nLine two"},
        TooltipCase{"DueNow", "Phone", Now, Now, false, false,
                    "Phone\nTime left: \xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2Line one\nLine two"},
        TooltipCase{"EndedHasTypeAndTextOnly", "General", Now, Now + 2, true, false,
                    "General\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2Line one\nLine two"},
        TooltipCase{"BuiltInAnniversaryYears", "Anniversary", Y1970, Y2005, true, false,
                    "Anniversary (35)\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2Line one\nLine two"},
        TooltipCase{"UserAnniversaryType", "Wedding", Y1970, Y2005, true, true,
                    "Wedding (35)\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2Line one\nLine two"},
        TooltipCase{"UserTypeWithoutExtraInfo", "Wedding", Y1970, Y2005, true, false,
                    "Wedding\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2Line one\nLine two"},
        TooltipCase{
            "AnniversaryAndTimeLeft", "Anniversary", ComposeDateTime(2000, 5, 7, 10, 0, 0, 0), Now + 1, false,
            false,
            "Anniversary (24)\nTime left: 1 day(s)\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2Line one\nLine two"},
        TooltipCase{"NoTypeHasNoTitle", "-1", Now, Now + 1, false, true, "Line one\nLine two"}),
    CaseName());

// Without a type manager the built-in Anniversary type still shows its years; with empty Text the
// tooltip ends at the marker.
TEST(TaskTooltip, WorksWithoutTypeManager) {
    TTask t;
    t.Type = "Anniversary";
    t.Start = Y1970;
    t.Activation = Y2005;
    t.Ended = true;
    EXPECT_EQ(TaskTooltip(t, Now, Texts(), nullptr), "Anniversary (35)\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
}

// Only a run of three bullets separates title from body; a single bullet or a pair stays in the
// text. Without a marker, the whole text is the body and the title is empty.
TEST(HintText, SplitsAtTheFirstTitleMarker) {
    const HintParts titled = SplitHintText("Title\nline\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2"
                                           "Body \xE2\x80\xA2 x");
    EXPECT_EQ(titled.title, "Title\nline");
    EXPECT_EQ(titled.body, "Body \xE2\x80\xA2 x");
    const HintParts plain = SplitHintText("Only \xE2\x80\xA2\xE2\x80\xA2 a body");
    EXPECT_EQ(plain.title, "");
    EXPECT_EQ(plain.body, "Only \xE2\x80\xA2\xE2\x80\xA2 a body");
}

struct MarkupCase {
    const char* name;
    const char* markup;
    const char* html;
};

void PrintTo(const MarkupCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkupTest : public ::testing::TestWithParam<MarkupCase> {};

// Only the u and b tags survive; every other angle bracket, ampersand and double quote is escaped,
// and CRLF and LF become br. In a run of blanks every blank after the first becomes a non-breaking
// space, as does a leading blank; e.g. "a   b" becomes "a &nbsp;&nbsp;b".
TEST_P(MarkupTest, OnlyBoldAndUnderlineAreTags) {
    EXPECT_EQ(MarkupToHtml(GetParam().markup), GetParam().html);
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkupTest,
                         ::testing::Values(MarkupCase{"Tags", "<u>Next:</u> <b>x</b>",
                                                      "<u>Next:</u> <b>x</b>"},
                                           MarkupCase{"OtherTagsAreText", "<i>a & b</i> \"q\"",
                                                      "&lt;i&gt;a &amp; b&lt;/i&gt; &quot;q&quot;"},
                                           MarkupCase{"BlanksKept", "a   b", "a &nbsp;&nbsp;b"},
                                           MarkupCase{"LeadingBlank", " a", "&nbsp;a"},
                                           MarkupCase{"LineBreaks", "a\r\nb\nc", "a<br>b<br>c"}),
                         CaseName());

} // namespace
} // namespace tickmind
