/*
 * Builds the month view's data: the grid layout, the per-day task records gathered from activation
 * rows, and the cell text that MonthCellText writes and ParseMonthCell reads back. Helpers cover
 * weekday headers, colour schemes, fitting lines into a cell, and the day window's opacity.
 */
#include "month_cells.h"

#include <algorithm>
#include <cmath>

#include "core/activation_rows.h"
#include "core/task.h"
#include "core/text_encoding.h"
#include "core/values.h"

namespace tickmind {

int MonthLayout::DayAt(int row, int column) const {
    // Rows 1 to 6 and columns 0 to 6 hold days, columns running Monday to Sunday; any other cell,
    // or one before day 1 or past the last day, gives 0.
    if (row < 1 || row > 6 || column < 0 || column > 6) return 0;
    // Example: a month starting on Wednesday has firstColumn 2, so row 1 column 2 gives day 1 and
    // row 2 column 0 gives 6.
    const int day = (row - 1) * 7 + column - firstColumn + 1;
    return day >= 1 && day <= days ? day : 0;
}

MonthLayout MakeMonthLayout(int year, int month) {
    MonthLayout m;
    m.year = year;
    m.month = month;
    m.days = DaysInMonth(year, month);
    const int weekday = DayOfWeek(EncodeDate(year, month, 1)); // Sunday = 1
    m.firstColumn = weekday == 1 ? 6 : weekday - 2;
    return m;
}

namespace {

std::string HourMinute(TDateTime value) {
    const auto p = DecomposeDateTime(value);
    // An activation that does not decompose shows as "--:--"; otherwise 9:05 becomes "09:05".
    if (!p) return "--:--";
    std::string s(5, ':');
    s[0] = static_cast<char>('0' + p->hour / 10);
    s[1] = static_cast<char>('0' + p->hour % 10);
    s[3] = static_cast<char>('0' + p->minute / 10);
    s[4] = static_cast<char>('0' + p->minute % 10);
    return s;
}

} // namespace

std::vector<std::vector<stTaskBrief_t>>
CollectMonthTasks(const TaskList& tasks, int year, int month, const std::vector<std::string>& types,
                  const Clock& clock, const std::function<int(const std::string&)>& pictureOf) {
    const MonthLayout layout = MakeMonthLayout(year, month);
    std::vector<std::vector<stTaskBrief_t>> days(static_cast<std::size_t>(layout.days));
    const TDateTime first = EncodeDate(year, month, 1);
    // The window ends at 23:59:59 of the last day, so late activations of that day count.
    const TDateTime last = first + layout.days - 1 + EncodeTime(23, 59, 59, 0);
    // Where a task's record of the current day sits, by list position; rows come day by day.
    std::vector<std::int32_t> slot(tasks.Size(), -1);
    std::vector<std::uint32_t> touched;
    int currentDay = -1;
    // One pass over the month, each activation found just past the one before, as an answered
    // reminder finds it: the days show what the scheduler fires, weekend-rule tasks included.
    ActivationRows rows(tasks, first, last, types, clock);
    std::span<const ActivationRow> batch;
    while (rows.NextBatch(batch)) {
        for (const ActivationRow& row : batch) {
            const auto p = DecomposeDateTime(row.activation);
            if (!p || p->year != year || p->month != month) continue;
            const int day = p->day;
            if (day != currentDay) {
                // Only slots set on the previous day are reset, which needs rows in day order.
                for (std::uint32_t t : touched)
                    slot[t] = -1;
                touched.clear();
                currentDay = day;
            }
            auto& list = days[static_cast<std::size_t>(day - 1)];
            std::int32_t& s = slot[row.task];
            // A task already listed that day gets no second record; its first record is marked as
            // firing again.
            if (s >= 0) {
                list[static_cast<std::size_t>(s)].more = true;
                continue;
            }
            const TTask& task = tasks[row.task];
            s = static_cast<std::int32_t>(list.size());
            touched.push_back(row.task);
            list.push_back({task.ID, pictureOf ? pictureOf(task.Type) : -1, HourMinute(row.activation), false,
                            DisplayText(task.Name), DisplayText(TextSummary(task))});
        }
    }
    // The day window and the cells list a day's tasks in task list order.
    for (auto& list : days) {
        // Records end up ordered by task ID; the stable sort keeps activation order among equal
        // IDs.
        std::stable_sort(list.begin(), list.end(),
                         [&](const stTaskBrief_t& a, const stTaskBrief_t& b) { return a.id < b.id; });
    }
    return days;
}

std::string MonthCellText(int day, bool today, const std::vector<stTaskBrief_t>& tasks) {
    // Example: day 5, today, one task at 09:05 with picture 3, ID 12 and more set gives
    // "*5-09:05+3#12."; further tasks follow on new lines.
    std::string out = today ? "*" : "";
    out += std::to_string(day);
    if (tasks.empty()) return out;
    out += '-';
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const stTaskBrief_t& t = tasks[i];
        if (i > 0) out += '\n';
        out += t.time;
        out += '+';
        out += std::to_string(t.picture);
        out += '#';
        out += std::to_string(t.id);
        if (t.more) out += '.';
    }
    return out;
}

CellParts ParseMonthCell(std::string_view text) {
    CellParts parts;
    // The first dash ends the day part, so a picture of -1 later in the text does not move it.
    const std::size_t dash = text.find('-');
    std::string_view day = text.substr(0, dash);
    if (!day.empty() && day[0] == '*') {
        parts.today = true;
        day.remove_prefix(1);
    }
    parts.dayText = std::string(day);
    if (dash == std::string_view::npos) return parts;
    parts.hasTasks = true;
    std::string_view rest = text.substr(dash + 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        CellLine cell;
        // Five time characters, then the picture from position 6 up to '#', then the ID; -1 and
        // 9999 when they do not parse.
        cell.time = std::string(line.substr(0, 5));
        cell.more = !line.empty() && line.back() == '.';
        // The trailing dot is removed before the ID is read so it does not spoil the number.
        if (cell.more) line.remove_suffix(1);
        const std::size_t hash = line.find('#');
        if (line.size() > 6) {
            const std::string_view picture =
                line.substr(6, hash == std::string_view::npos ? line.npos : hash - 6);
            cell.picture = ParseInteger(picture).value_or(-1);
        }
        if (hash != std::string_view::npos) cell.id = ParseInteger(line.substr(hash + 1)).value_or(9999);
        parts.lines.push_back(std::move(cell));
    }
    return parts;
}

std::array<std::string, 7> WeekdayHeaderNames(std::string_view message,
                                              const std::array<std::string, 7>& fallback) {
    std::array<std::string, 7> names = fallback;
    std::size_t i = 0;
    while (i < 7) {
        // The message comes with its carets already turned into line breaks, or as written.
        const std::size_t caret = message.find_first_of("^\n");
        const std::string_view name = message.substr(0, caret);
        // Empty parts keep the fallback name, and parts past the seventh are ignored; "Mo^^We"
        // sets names 0 and 2 and keeps the rest.
        if (!name.empty()) names[i] = std::string(name);
        ++i;
        if (caret == std::string_view::npos) break;
        message.remove_prefix(caret + 1);
    }
    return names;
}

namespace {

constexpr std::array<CalendarScheme, CalendarSchemeCount> CalendarSchemes = {{
    {0xffffff, 0xff2222, 0x222222, 0xc7c7c7, 0xe6e6e6, 0xffbdbf, 0xe6e3d6, 0xffb0b2, 0xf1efe2, 0xf2f0e3,
     0xe6e3d6},
    {0xffffff, 0xff2222, 0x222222, 0x8d6600, 0xe1d7bf, 0xdb9c8b, 0xaf8f3a, 0xdb9c8b, 0xe2c67c, 0xb9b586,
     0xc6bf78},
    {0xffffff, 0xff2222, 0x222222, 0x574da6, 0xe2e1e7, 0xb76b9d, 0xa49dd0, 0xb76b9d, 0xc2bee0, 0xbeb8dc,
     0xd4d1e8},
    {0xffffff, 0xff2222, 0x222222, 0x3b9732, 0xe2e1e7, 0x25aa6c, 0x57a84f, 0x25aa6c, 0x7cd274, 0xbeb8dc,
     0xd4d1e8},
}};

} // namespace

bool IsCalendarScheme(int tag) {
    return tag >= 0 && tag < CalendarSchemeCount;
}

const CalendarScheme& CalendarSchemeOf(int tag) {
    return CalendarSchemes[IsCalendarScheme(tag) ? static_cast<std::size_t>(tag) : 0];
}

CellLineLayout LayOutCellLines(int cellHeight, int lineHeight, std::size_t lines) {
    CellLineLayout layout;
    const auto fitting = [lineHeight](int room) -> std::size_t {
        // Lines whose bottom lies within room pixels from the top.
        return room < lineHeight ? 0 : static_cast<std::size_t>((room - lineHeight) / (lineHeight + 1) + 1);
    };
    const std::size_t all = fitting(cellHeight - 1); // clear of the cell's frame
    if (all >= lines) {
        layout.shown = lines;
        return layout;
    }
    // When not all fit, the lines stop above a band of MoreBandHeight pixels at the cell's bottom,
    // never above the top.
    layout.moreTop = std::max(0, cellHeight - CellLineLayout::MoreBandHeight);
    layout.shown = fitting(layout.moreTop);
    return layout;
}

int ShownOpacity(int alphaBlend) {
    // Stored values from 41 to 255 are used; anything else, 40 and below included, shows the
    // window opaque.
    return alphaBlend > 40 && alphaBlend <= 255 ? alphaBlend : 255;
}

int DragOpacity(int current, int x) {
    const long value = 13L * x / 10; // whole opacity values, as the window takes them
    // Example: x = 100 gives 130 and is taken; x = 200 gives 260, outside 41 to 254, so the
    // opacity stays as it was.
    return value > 40 && value < 255 ? static_cast<int>(value) : current;
}

} // namespace tickmind
