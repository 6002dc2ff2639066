#include <gtest/gtest.h>

#include "views/month_cells.h"
#include "views/view_tasks.h"

namespace tickmind {
namespace {

using test::Add;
using test::At;

TEST(MonthLayout, DaysInTheGrid) {
    struct Case {
        int year, month, days, firstColumn, lastRow, lastColumn;
    };
    const Case cases[] = {
        {2024, 2, 29, 3, 5, 3},  // leap February from a Thursday
        {2023, 2, 28, 2, 5, 1},  // common February
        {2024, 9, 30, 6, 6, 0},  // starts on Sunday: day 1 in column 6
        {2025, 3, 31, 5, 6, 0},  // 31 days from Saturday reach row 6
        {1900, 1, 31, 0, 5, 2},  // the first year of the year field; 1900 is no leap year
        {2100, 12, 31, 2, 5, 4}, // the last one
    };
    for (const Case& c : cases) {
        const MonthLayout m = MakeMonthLayout(c.year, c.month);
        EXPECT_EQ(m.days, c.days) << c.year << "-" << c.month;
        EXPECT_EQ(m.firstColumn, c.firstColumn) << c.year << "-" << c.month;
        EXPECT_EQ(m.Row(1), 1);
        EXPECT_EQ(m.Row(c.days), c.lastRow) << c.year << "-" << c.month;
        EXPECT_EQ(m.Column(c.days), c.lastColumn) << c.year << "-" << c.month;
        for (int d = 1; d <= c.days; ++d)
            EXPECT_EQ(m.DayAt(m.Row(d), m.Column(d)), d);
        EXPECT_EQ(m.DayAt(1, c.firstColumn - 1), 0);
        EXPECT_EQ(m.DayAt(0, 3), 0);
    }
    EXPECT_EQ(MakeMonthLayout(1900, 2).days, 28);
}

TEST(MonthTasks, EachTaskOncePerDayAtItsFirstTime) {
    const FixedClock clock(At(2026, 12, 1));
    TaskList tasks;
    Add(tasks, "hourly", At(2026, 12, 3, 22), 1, 1, 1).Stop = At(2026, 12, 5, 0, 30);
    Add(tasks, "single", At(2026, 12, 4, 7, 15)).Text = "bring keys\r\nand the card";
    Add(tasks, "ended", At(2026, 12, 4, 7, 15)).Ended = true;
    Add(tasks, "other type", At(2026, 12, 4, 7, 15)).Type = "Phone";
    Add(tasks, "next month", At(2027, 1, 1, 0, 0));
    const auto days =
        CollectMonthTasks(tasks, 2026, 12, {"GENERAL"}, clock, [](const std::string&) { return 4; });
    ASSERT_EQ(days.size(), 31u);
    for (std::size_t d = 0; d < days.size(); ++d) {
        if (d == 2 || d == 3 || d == 4) continue;
        EXPECT_TRUE(days[d].empty()) << d + 1;
    }
    ASSERT_EQ(days[2].size(), 1u);
    EXPECT_EQ(days[2][0].time, "22:00");
    EXPECT_TRUE(days[2][0].more);
    ASSERT_EQ(days[3].size(), 2u); // in task list order, not by time
    EXPECT_EQ(days[3][0].name, "hourly");
    EXPECT_EQ(days[3][0].time, "00:00");
    EXPECT_EQ(days[3][1].name, "single");
    EXPECT_EQ(days[3][1].time, "07:15");
    EXPECT_FALSE(days[3][1].more);
    EXPECT_EQ(days[3][1].firstLine, "bring keys...");
    EXPECT_EQ(days[3][1].picture, 4);
    ASSERT_EQ(days[4].size(), 1u); // 00:00 only: the task stops at 00:30
    EXPECT_FALSE(days[4][0].more);
    // Nothing selected shows nothing: the empty list means every type only to the row engine,
    // so the window never asks with an empty selection.
}

TEST(MonthCells, CellTextAndItsReading) {
    std::vector<stTaskBrief_t> tasks = {{3, 5, "09:30", true, "a", ""}, {12, -1, "17:05", false, "b", ""}};
    const std::string text = MonthCellText(14, true, tasks);
    EXPECT_EQ(text, "*14-09:30+5#3.\n17:05+-1#12");
    const CellParts parts = ParseMonthCell(text);
    EXPECT_TRUE(parts.today);
    EXPECT_EQ(parts.dayText, "14");
    ASSERT_EQ(parts.lines.size(), 2u);
    EXPECT_EQ(parts.lines[0].time, "09:30");
    EXPECT_EQ(parts.lines[0].picture, 5);
    EXPECT_EQ(parts.lines[0].id, 3);
    EXPECT_TRUE(parts.lines[0].more);
    EXPECT_EQ(parts.lines[1].picture, -1);
    EXPECT_EQ(parts.lines[1].id, 12);
    EXPECT_FALSE(parts.lines[1].more);

    EXPECT_EQ(MonthCellText(3, false, {}), "3");
    const CellParts plain = ParseMonthCell("3");
    EXPECT_FALSE(plain.hasTasks);
    EXPECT_FALSE(plain.today);

    // Damaged lines: -1 for an unreadable picture, 9999 for an unreadable id.
    const CellParts bad = ParseMonthCell("7-12:00+x#y.\n12:00\n08:00+2#");
    ASSERT_EQ(bad.lines.size(), 3u);
    EXPECT_EQ(bad.lines[0].picture, -1);
    EXPECT_EQ(bad.lines[0].id, 9999);
    EXPECT_TRUE(bad.lines[0].more);
    EXPECT_EQ(bad.lines[1].picture, -1);
    EXPECT_EQ(bad.lines[1].id, 9999);
    EXPECT_EQ(bad.lines[2].picture, 2);
    EXPECT_EQ(bad.lines[2].id, 9999);
}

// A cell's task lines never run under the "..." that says more lines are left, and as many lines
// are drawn as fit above it; when every line fits there is no "...".
TEST(MonthCells, TaskLinesStayClearOfTheMoreMark) {
    constexpr int Line = 16;
    const auto bottom = [](std::size_t shown) { return CellLineLayout::LineTop(shown - 1, Line) + Line; };
    for (int height = 8; height <= 160; ++height) {
        for (std::size_t lines = 1; lines <= 12; ++lines) {
            const CellLineLayout layout = LayOutCellLines(height, Line, lines);
            const std::string at = "height " + std::to_string(height) + ", lines " + std::to_string(lines);
            ASSERT_LE(layout.shown, lines) << at;
            if (layout.shown == lines) {
                EXPECT_EQ(layout.moreTop, -1) << at;
                EXPECT_LT(bottom(lines), height) << at;
                continue;
            }
            ASSERT_GE(layout.moreTop, 0) << at;
            EXPECT_LE(height - layout.moreTop, CellLineLayout::MoreBandHeight) << at;
            if (layout.shown > 0) {
                EXPECT_LE(bottom(layout.shown), layout.moreTop) << at;
            }
            EXPECT_GT(bottom(layout.shown + 1), layout.moreTop) << at << ": one more line would fit";
        }
    }
    // The month view's usual cells: 60 pixels hold three lines alone, two beside the "...".
    EXPECT_EQ(LayOutCellLines(60, Line, 3).shown, 3u);
    EXPECT_EQ(LayOutCellLines(60, Line, 4).shown, 2u);
}

TEST(MonthCells, WeekdayHeader) {
    const std::array<std::string, 7> fallback = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    EXPECT_EQ(WeekdayHeaderNames("Monday^Tuesday^Wednesday^Thursday^Friday^Saturday^Sunday", fallback)[6],
              "Sunday");
    EXPECT_EQ(WeekdayHeaderNames("A\nB\nC\nD\nE\nF\nG", fallback)[6], "G");
    const auto three = WeekdayHeaderNames("Pn^^Śr", fallback);
    EXPECT_EQ(three, (std::array<std::string, 7>{"Pn", "Tu", "Śr", "Th", "Fr", "Sa", "Su"}));
    EXPECT_EQ(WeekdayHeaderNames("", fallback), fallback);
}

TEST(MonthCells, SchemesAndOpacity) {
    EXPECT_EQ(CalendarSchemeOf(1).header, 0x8d6600u);
    EXPECT_EQ(CalendarSchemeOf(3).sundayWithTasks, 0x25aa6cu);
    EXPECT_EQ(CalendarSchemeOf(9).header, CalendarSchemeOf(0).header); // unknown: grey, never all black
    EXPECT_FALSE(IsCalendarScheme(9));

    struct Case {
        int current, x, result;
    };
    // Whole values: 1.3 x 31 = 40.3 opacity 40, not above 40.
    for (const Case& c : {Case{200, 20, 200}, Case{200, 100, 130}, Case{200, 196, 254}, Case{200, 197, 200},
                          Case{200, 31, 200}, Case{90, 32, 41}, Case{90, -50, 90}})
        EXPECT_EQ(DragOpacity(c.current, c.x), c.result) << c.x;
    for (auto [stored, shown] : {std::pair{255, 255}, {0, 255}, {999, 255}, {-5, 255}, {41, 41}, {40, 255}})
        EXPECT_EQ(ShownOpacity(stored), shown) << stored;
}

} // namespace
} // namespace tickmind
