#pragma once
// The month view's logic: where each day sits in the 7 x 7 grid (Monday first), the tasks of each
// day collected in one pass over the month, the cell text the grid is drawn from, reading that
// text back for the day window, the colour schemes and the day window's opacity rule.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/task_file.h"

namespace tickmind {

// One task on one day.
struct stTaskBrief_t {
    std::int32_t id = -1;
    int picture = -1;
    std::string time;  // "hh:mm" of its first activation that day
    bool more = false; // it fires again that day
    std::string name, firstLine;
};

struct MonthLayout {
    int year = 2000, month = 1;
    int days = 31;
    int firstColumn = 0; // 0 Monday .. 6 Sunday: the column of day 1
    // Grid row (1..6) and column (0..6) of a day of the month.
    int Row(int day) const { return (firstColumn + day - 1) / 7 + 1; }
    int Column(int day) const { return (firstColumn + day - 1) % 7; }
    // The day in a grid cell, or 0 outside the month.
    int DayAt(int row, int column) const;
};

MonthLayout MakeMonthLayout(int year, int month);

// The tasks of each day of the month (index 0 = day 1), each task once per day at its first
// activation, in task list order, with `more` when it fires again that day.
std::vector<std::vector<stTaskBrief_t>>
CollectMonthTasks(const TaskList& tasks, int year, int month, const std::vector<std::string>& types,
                  const Clock& clock, const std::function<int(const std::string&)>& pictureOf);

// "*" for today, the day number, then "-" and one line per task: time, "+", picture, "#", id,
// "." when it fires more than once; lines separated by a line feed.
std::string MonthCellText(int day, bool today, const std::vector<stTaskBrief_t>& tasks);

struct CellLine {
    std::string time;
    int picture = -1;       // -1 when unreadable
    std::int32_t id = 9999; // 9999 when unreadable
    bool more = false;
};

struct CellParts {
    bool today = false;
    std::string dayText; // the day number as written
    bool hasTasks = false;
    std::vector<CellLine> lines;
};

CellParts ParseMonthCell(std::string_view text);

// Which of a day cell's task lines are drawn: lines `lineHeight` high with one pixel between them
// from the cell's top, and, when some do not fit, "..." in the last MoreBandHeight pixels of the
// cell with every line drawn ending above it.
struct CellLineLayout {
    static constexpr int MoreBandHeight = 19;
    std::size_t shown = 0;
    int moreTop = -1; // from the cell's top; -1 when every line fits
    static int LineTop(std::size_t line, int lineHeight) { return static_cast<int>(line) * (lineHeight + 1); }
};
CellLineLayout LayOutCellLines(int cellHeight, int lineHeight, std::size_t lines);

// The seven header names, Monday first, from the message separated by "^" or line breaks; names the message
// lacks (or leaves empty) come from `fallback`.
std::array<std::string, 7> WeekdayHeaderNames(std::string_view message,
                                              const std::array<std::string, 7>& fallback);

// The calendar's eleven colours as 0xRRGGBB.
struct CalendarScheme {
    std::uint32_t headerText, todayFrame, taskText;
    std::uint32_t header, cellFrame, sundayWithTasks, sundayWithout, dayWithTasks, dayWithout, sundayNumber,
        dayNumber;
};
inline constexpr int CalendarSchemeCount = 4; // 0 grey, 1 brown, 2 heath, 3 green
// A stored value without a scheme of its own is grey, so the calendar stays readable.
const CalendarScheme& CalendarSchemeOf(int tag);
bool IsCalendarScheme(int tag);

// The day window's opacity as stored in AlphaBlend; a value that would hide it (40 or less)
// or is no opacity (above 255) shows it opaque.
int ShownOpacity(int alphaBlend);
// Dragging with the right button at x: 1.3 x when that lies above 40 and below 255, else
// the current opacity.
int DragOpacity(int current, int x);

} // namespace tickmind
