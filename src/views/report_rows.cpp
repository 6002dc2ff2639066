/*
 * Turns tasks and their activations into the texts of the report's rows. ReportRowTexts::From
 * fetches each message once per report, and MakeReportTaskTexts builds a task's column texts on
 * its first row. After that, each row keeps only its activation, its activation text and an index
 * into Report::tasks. CollectReport reads the streaming ActivationRows batch by batch, reuses the
 * date part for rows on the same day, and adds up an estimate of the page's size, so it can give
 * up with an empty tooLarge report. AddReportRow appends one row at a time with the same sharing
 * of task texts.
 */
#include "report_rows.h"

#include <algorithm>

#include "core/activation_rows.h"
#include "core/format_message.h"
#include "core/text_encoding.h"
#include "lists/list_rows.h"

namespace tickmind {

// The weekdays start at MsgWeekdayBefore + 1, so index 0 holds that message. The five shutdown
// texts come from 2304..2308, in the order ShutdownDescription indexes them.
ReportRowTexts ReportRowTexts::From(const MessageSource& messages, std::string datePattern) {
    ReportRowTexts t;
    t.datePattern = std::move(datePattern);
    for (int d = 0; d < 7; ++d)
        t.weekdays[static_cast<std::size_t>(d)] = messages.GetMessageText(MsgWeekdayBefore + 1 + d);
    t.joiner = messages.GetMessageText(2803);
    t.noWindow = messages.GetMessageText(2804);
    t.minimizeOthers = messages.GetMessageText(2805);
    t.sendSms = messages.GetMessageText(2806);
    t.sendSmsAfter = messages.GetMessageText(2807);
    t.command = messages.GetMessageText(2808);
    t.minimized = messages.GetMessageText(2809);
    for (int i = 0; i < 5; ++i)
        t.shutdown[static_cast<std::size_t>(i)] = messages.GetMessageText(2304 + i);
    return t;
}

// DayOfWeek's 1..7 is stored at index weekday - 1; a value outside that range leaves the
// parentheses empty, giving "... ()".
std::string ActivationColumnText(TDateTime activation, const ReportRowTexts& texts) {
    std::string out = FormatDate(activation, texts.datePattern, true);
    out += " (";
    const int weekday = DayOfWeek(activation);
    if (weekday >= 1 && weekday <= 7) out += texts.weekdays[static_cast<std::size_t>(weekday - 1)];
    out += ')';
    return out;
}

namespace {

// Rows come in time order: a row of the same day reuses the date and weekday already made.
class ActivationTexts {
  public:
    explicit ActivationTexts(const ReportRowTexts& texts) : m_texts(texts) {}
    std::string Text(TDateTime activation) {
        const auto p = DecomposeDateTime(activation);
        // When the time cannot be decomposed, the row gets the uncached full text and the cache
        // keeps its day.
        if (!p) return ActivationColumnText(activation, m_texts);
        // The cache starts at year, month and day 0, so the first real day builds it, and after
        // that only a change of day rebuilds the date and weekday parts.
        if (p->year != m_year || p->month != m_month || p->day != m_day) {
            m_year = p->year;
            m_month = p->month;
            m_day = p->day;
            m_date = FormatDate(activation, m_texts.datePattern, false) + ' ';
            const int weekday = DayOfWeek(activation);
            m_weekday = " (";
            if (weekday >= 1 && weekday <= 7)
                m_weekday += m_texts.weekdays[static_cast<std::size_t>(weekday - 1)];
            m_weekday += ')';
        }
        std::string out;
        // The 5 is the "hh:mm" characters between the cached date and weekday.
        out.reserve(m_date.size() + 5 + m_weekday.size());
        out += m_date;
        // Hours and minutes are written as two digits by hand: hour 9, minute 5 gives "09:05", so
        // a row reads date, space, "09:05", " (", weekday, ")".
        out += static_cast<char>('0' + p->hour / 10);
        out += static_cast<char>('0' + p->hour % 10);
        out += ':';
        out += static_cast<char>('0' + p->minute / 10);
        out += static_cast<char>('0' + p->minute % 10);
        out += m_weekday;
        return out;
    }

  private:
    // Held by reference: the ReportRowTexts passed in must outlive this object, as it does in
    // CollectReport.
    const ReportRowTexts& m_texts;
    // The day that m_date and m_weekday were made for.
    int m_year = 0, m_month = 0, m_day = 0;
    std::string m_date, m_weekday;
};

// The size of a text on the page, its markup characters written as entities.
std::uint64_t EscapedSize(std::string_view text) {
    // Each escaped character adds its entity's extra length: '&' takes five characters (+4), '"'
    // six (+5), '<' and '>' four (+3). For example, "a<b" gives 3 + 3 = 6.
    std::uint64_t size = text.size();
    for (const char c : text)
        size += c == '&' ? 4 : c == '"' ? 5 : c == '<' || c == '>' ? 3 : 0;
    return size;
}

std::uint64_t RowPageBytes(const ReportTaskTexts& t) {
    // One row's share of the page: the fixed ReportRowPageBytes plus the task's escaped texts,
    // because those texts are repeated on each row of that task.
    return ReportRowPageBytes + EscapedSize(t.name) + EscapedSize(t.text) + EscapedSize(t.other);
}

} // namespace

std::string ShutdownDescription(std::string_view command, const ReportRowTexts& texts) {
    // Only the kinds 1, 2 and 4 and 8 pick a text; a zero kind or several kind bits add nothing,
    // while the force flag is added either way. Kind 2 with force gives marker, shutdown[1],
    // shutdown[4], marker, joined by single spaces.
    const int flags = ShutdownFlags(command);
    std::string out = "\x95\x95\x95 ";
    switch (flags & ShutdownKindMask) {
    case 1:
        out += texts.shutdown[0] + ' ';
        break;
    case 2:
        out += texts.shutdown[1] + ' ';
        break;
    case 4:
        out += texts.shutdown[2] + ' ';
        break;
    case 8:
        out += texts.shutdown[3] + ' ';
        break;
    default:
        break;
    }
    if (flags & ShutdownForceFlag) out += texts.shutdown[4] + ' ';
    out += "\x95\x95\x95";
    return out;
}

std::string OtherColumnText(const TTask& task, const ReportRowTexts& texts) {
    // Parts keep a fixed order: no window, minimize others, SMS, command. With NoWindow and
    // SendSMS set and WaitForSMS 0, the result is noWindow, " ", joiner, " ", sendSms.
    std::vector<std::string> parts;
    if (task.NoWindow) parts.push_back(texts.noWindow);
    if (task.MinimizeOthers) parts.push_back(texts.minimizeOthers);
    if (task.SendSMS)
        parts.push_back(task.WaitForSMS != 0
                            ? FormatMessage(texts.sendSmsAfter, {std::int64_t{task.WaitForSMS}})
                            : texts.sendSms);
    if (!task.Command.empty()) {
        std::string part = texts.command + ' ';
        // A shutdown command is described by its kind instead of being shown, and RunMinimized is
        // not added for it.
        if (IsShutdownCommand(task.Command)) {
            part += ShutdownDescription(task.Command, texts);
        } else {
            part += task.Command;
            if (task.RunMinimized) part += ' ' + texts.minimized;
        }
        parts.push_back(std::move(part));
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += ' ' + texts.joiner + ' ';
        out += parts[i];
    }
    // Commands are file bytes (the marker bytes, or Windows-1250 from old files).
    return DisplayText(out);
}

// The picture comes from the caller, so no type list is needed here.
ReportTaskTexts MakeReportTaskTexts(const TTask& task, const ReportRowTexts& texts, int picture) {
    ReportTaskTexts t;
    t.id = task.ID;
    t.name = DisplayText(task.Name);
    t.text = DisplayText(TextSummary(task));
    t.other = OtherColumnText(task, texts);
    t.picture = picture;
    t.state = StateImage(task);
    return t;
}

void AddReportRow(Report& report, const TaskList& tasks, std::uint32_t taskIndex, TDateTime activation,
                  const ReportRowTexts& texts, const std::function<int(const std::string&)>& pictureOf,
                  std::vector<std::int32_t>& entryOfTask) {
    // Grows a shorter map to the list's size, with new entries set to -1.
    if (entryOfTask.size() <= taskIndex) entryOfTask.resize(tasks.Size(), -1);
    std::int32_t& entry = entryOfTask[taskIndex];
    // A negative entry means the task has no texts yet: its first row creates them and later rows
    // reuse the index.
    if (entry < 0) {
        const TTask& task = tasks[taskIndex];
        entry = static_cast<std::int32_t>(report.tasks.size());
        report.tasks.push_back(MakeReportTaskTexts(task, texts, pictureOf ? pictureOf(task.Type) : -1));
    }
    report.rows.push_back(
        {activation, static_cast<std::uint32_t>(entry), ActivationColumnText(activation, texts)});
}

Report CollectReport(const TaskList& tasks, TDateTime from, TDateTime to,
                     const std::vector<std::string>& types, const Clock& clock, const ReportRowTexts& texts,
                     const std::function<int(const std::string&)>& pictureOf,
                     const std::function<bool(int permille)>& progress) {
    Report report;
    // entryOfTask maps a task's list index to its index in report.tasks, and is -1 until its first
    // row; entryBytes runs parallel to report.tasks.
    std::vector<std::int32_t> entryOfTask(tasks.Size(), -1);
    std::vector<std::uint64_t> entryBytes; // what each row of the entry adds to the page
    std::uint64_t pageBytes = 0;
    ActivationRows rows(tasks, from, to, types, clock);
    ActivationTexts activationTexts(texts);
    std::span<const ActivationRow> batch;
    const double length = to - from;
    while (rows.NextBatch(batch)) {
        for (const ActivationRow& row : batch) {
            std::int32_t& entry = entryOfTask[row.task];
            if (entry < 0) {
                const TTask& task = tasks[row.task];
                entry = static_cast<std::int32_t>(report.tasks.size());
                report.tasks.push_back(
                    MakeReportTaskTexts(task, texts, pictureOf ? pictureOf(task.Type) : -1));
                entryBytes.push_back(RowPageBytes(report.tasks.back()));
            }
            pageBytes += entryBytes[static_cast<std::size_t>(entry)];
            // The check counts the row about to be added. With ReportRowLimit 100000, the would-be
            // 100001st row is refused, and the whole report is dropped, not trimmed.
            if (report.rows.size() >= ReportRowLimit || pageBytes > ReportPageByteLimit) {
                Report refused;
                refused.tooLarge = true;
                return refused;
            }
            report.rows.push_back(
                {row.activation, static_cast<std::uint32_t>(entry), activationTexts.Text(row.activation)});
        }
        if (progress && !batch.empty()) {
            // Progress is the share of the period reached by the batch's last activation: a period
            // from 0 to 10 with its last activation at 2.5 gives 250. An empty or reversed period
            // counts as 1000, and values are clamped to 0..1000.
            const double done = length > 0 ? (batch.back().activation - from) / length : 1.0;
            // A false from progress ends the walk and returns the rows gathered so far, not marked
            // tooLarge.
            if (!progress(static_cast<int>(std::clamp(done, 0.0, 1.0) * 1000))) break;
        }
    }
    return report;
}

} // namespace tickmind
