#pragma once
// The rows of the activation report: one per activation of the chosen tasks in a period, read
// from the streaming activation rows, with the texts of the report's four columns.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/messages.h"
#include "core/task.h"
#include "core/task_file.h"

namespace tickmind {

inline constexpr int MsgReportSummary = 2800;   // "Tasks: %d, activations: %d."
inline constexpr int MsgReportEmpty = 2801;     // no activation in the period
inline constexpr int MsgReportEndBefore = 2802; // the end lies before the start
inline constexpr int MsgReportNoType = 2816;    // nothing checked in the type menu

// The report keeps its rows for the list and builds its page as one text, so a period that
// would pass either limit is refused instead of exhausting memory: a one-minute task gives
// half a million rows a year, and a long text is repeated on every row of the page.
inline constexpr std::uint64_t ReportRowLimit = 100000;
inline constexpr std::uint64_t ReportPageByteLimit = std::uint64_t{64} << 20;
// The page's own bytes around each row's texts (markup, number, activation, separator).
inline constexpr std::uint64_t ReportRowPageBytes = 512;
// The report window's line telling that the report passes a limit, and its English text (an
// older language file lacks the line); %d is the row limit.
inline constexpr int LineReportTooLarge = 45;
inline constexpr const char* ReportTooLargeText =
    "This report would be too large: choose a shorter period or fewer task types (at most %d "
    "activations).";

// The message texts a row is made of, fetched once per report.
struct ReportRowTexts {
    std::string datePattern;              // the locale's short date pattern
    std::array<std::string, 7> weekdays;  // Sunday first (1100..1106)
    std::string joiner;                   // 2803
    std::string noWindow, minimizeOthers; // 2804, 2805
    std::string sendSms, sendSmsAfter;    // 2806, 2807 (with the minutes)
    std::string command, minimized;       // 2808, 2809
    std::array<std::string, 5> shutdown;  // 2304..2308: halt, power off, restart, log off, force

    static ReportRowTexts From(const MessageSource& messages, std::string datePattern);
};

// The texts that belong to the task, the same in each of its rows.
struct ReportTaskTexts {
    std::int32_t id = -1;
    std::string name, text, other; // UTF-8, as shown
    int picture = -1;              // picture index of the task's type
    int state = 1;                 // StateImage of the task lists: 0 cyclic, 1 single
};

struct ReportRow {
    TDateTime activation = 0;
    std::uint32_t entry = 0; // index into Report::tasks
    std::string activationText;
};

struct Report {
    std::vector<ReportRow> rows;        // by activation time
    std::vector<ReportTaskTexts> tasks; // in the order of their first row
    bool tooLarge = false;              // a limit was passed: no rows or tasks are kept
    std::uint64_t RowCount() const { return rows.size(); }
    std::size_t TaskCount() const { return tasks.size(); }
};

// Short date, " hh:nn ", "(" weekday ")".
std::string ActivationColumnText(TDateTime activation, const ReportRowTexts& texts);
// The task's options joined with the joiner message; UTF-8.
std::string OtherColumnText(const TTask& task, const ReportRowTexts& texts);
// The shutdown marker, the kind and the force flag's messages, the marker again.
std::string ShutdownDescription(std::string_view command, const ReportRowTexts& texts);
ReportTaskTexts MakeReportTaskTexts(const TTask& task, const ReportRowTexts& texts, int picture);

// Appends the row of one activation, adding the task's texts on its first row.
void AddReportRow(Report& report, const TaskList& tasks, std::uint32_t taskIndex, TDateTime activation,
                  const ReportRowTexts& texts, const std::function<int(const std::string&)>& pictureOf,
                  std::vector<std::int32_t>& entryOfTask);

// Every activation from `from` to `to` of the tasks whose type is one of `types`. progress gets
// how far the period is done (0..1000) now and then and may return false to stop early. The walk
// stops at the first row past ReportRowLimit, or once the page would pass ReportPageByteLimit,
// and gives an empty report marked tooLarge.
Report CollectReport(const TaskList& tasks, TDateTime from, TDateTime to,
                     const std::vector<std::string>& types, const Clock& clock, const ReportRowTexts& texts,
                     const std::function<int(const std::string&)>& pictureOf,
                     const std::function<bool(int permille)>& progress = {});

} // namespace tickmind
