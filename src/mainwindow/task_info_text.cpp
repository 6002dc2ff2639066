/*
 * Builds the texts the main window shows about tasks: it picks the next task due, and it writes
 * the info panel line, the tray tooltip, balloon lines, the time left and hover tooltips. It also
 * turns simple markup into HTML. Task names and texts go through DisplayText before use. Lengths
 * are counted in UTF-8 code points, not bytes. TaskTooltip joins a title and a body with
 * HintTitleMarker, and SplitHintText separates them again at that same marker.
 */
#include "task_info_text.h"

#include <cmath>
#include <cstdint>

#include "core/text_encoding.h"

namespace tickmind {
namespace {

// Whole days since 1899-12-30 after rounding to the millisecond, as dates decompose.
std::int64_t DayIndex(TDateTime value) {
    // Rounds to whole milliseconds, then divides rounding down, so times before the base date fall
    // on the earlier day. For example, -0.25 days gives -21600000 ms and -((21600000 + 86399999) /
    // 86400000) = -1.
    const auto ms = static_cast<std::int64_t>(std::llround(value * static_cast<double>(MSecsPerDay)));
    return ms >= 0 ? ms / MSecsPerDay : -((-ms + MSecsPerDay - 1) / MSecsPerDay);
}

// Counts every byte that is not a continuation byte (10xxxxxx), so each code point counts once:
// "é", two bytes, counts 1.
std::size_t CodePoints(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The first count code points of valid UTF-8.
std::string FirstCodePoints(std::string_view utf8, std::size_t count) {
    // Stops at the lead byte of the code point after the first count, so a multi-byte character is
    // never cut. A count of 0 returns "".
    std::size_t i = 0;
    for (std::size_t seen = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (seen == count) break;
            ++seen;
        }
    }
    return std::string(utf8.substr(0, i));
}

// Stored texts end lines with CR LF; Qt wants plain line feeds.
std::string WithLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly followed by LF is dropped; a lone CR is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out.push_back(text[i]);
    }
    return out;
}

std::string NameLine(const TTask& task) {
    return std::string(Bullet) + " " + DisplayText(task.Name) + " " + std::string(Bullet);
}

} // namespace

// Picks the earliest activation among tasks in All. It skips tasks without an activation (0),
// ended tasks, tasks now in a reminder, overdue tasks set not to remind, and activations at or
// after LastDay9999. On equal times the first task in list order wins, because the comparison is
// strict.
const TTask* FindNextTask(const TaskList& tasks, TDateTime now) {
    const TTask* best = nullptr;
    for (const auto& entry : tasks) {
        const TTask& t = *entry;
        if (!InAll(t) || t.Activation == 0 || t.Ended || t.InReminder) continue;
        if (now > t.Activation && t.DontRemindWhenOvertime) continue;
        if (t.Activation >= LastDay9999) continue;
        if (!best || t.Activation < best->Activation) best = &t;
    }
    return best;
}

TTask* FindNextTask(TaskList& tasks, TDateTime now) {
    // The cast only removes the const that was added for the call, since the list itself is not
    // const.
    return const_cast<TTask*>(FindNextTask(static_cast<const TaskList&>(tasks), now));
}

std::string NextTaskLine(const TTask* next, const MessageSource& messages,
                         std::string_view shortDatePattern) {
    // With no next task the line is empty.
    if (!next) return {};
    return "<u>" + messages.GetMessageText(MsgNextTask) + "</u>   " + DisplayText(next->Name) + " " +
           std::string(Bullet) + " " + FormatDate(next->Activation, shortDatePattern, true) + " " +
           std::string(Bullet) + " " + DisplayText(TextSummary(*next));
}

// Dates 0, 1 or 2 days ahead get the message MsgToday + days. Past dates and dates 3 or more days
// ahead get the weekday message from DayOfWeek.
std::string DayWord(TDateTime when, TDateTime now, const MessageSource& messages) {
    const std::int64_t ahead = DayIndex(when) - DayIndex(now);
    if (ahead >= 0 && ahead <= 2) return messages.GetMessageText(MsgToday + static_cast<int>(ahead));
    return messages.GetMessageText(MsgWeekdayBefore + DayOfWeek(when));
}

std::string TrayHint(const TTask* next, bool enhanced, TDateTime now, const MessageSource& messages,
                     std::string_view shortDatePattern, std::string_view productName) {
    // Not enhanced, or no next task, gives only the product name.
    if (!enhanced || !next) return std::string(productName);
    const std::string head = "[" + std::string(productName) + "] " + std::string(Bullet) + " ";
    const std::string tail = " " + std::string(Bullet) + " " +
                             FormatDate(next->Activation, shortDatePattern, true) + " " +
                             DayWord(next->Activation, now, messages);
    const std::string name = DisplayText(next->Name);
    const std::size_t length = CodePoints(head) + CodePoints(name) + CodePoints(tail);
    if (length <= static_cast<std::size_t>(TrayHintMaxLength)) return head + name + tail;
    // Room for the name is 60 less what the rest takes; a rest longer than that leaves only "...".
    const std::size_t rest = length - CodePoints(name);
    const std::size_t keep = rest < 60 ? 60 - rest : 0;
    return head + FirstCodePoints(name, keep) + "..." + tail;
}

std::string BalloonText(const std::vector<const TTask*>& tasks) {
    std::string out;
    // One line per task, each ending in a line feed.
    for (const TTask* t : tasks)
        out += NameLine(*t) + "\n";
    return out;
}

std::string StartBalloonText(const TTask& task) {
    return " " + NameLine(task);
}

// Days appear only for a future activation at least a day away. Hours and minutes come from the
// time of day of the distance, and parts that are zero are left out. For example, 1.5 days gives
// 129600000 ms, which shows as 1 day and 12 hours. An overdue task shows no days, and anything
// under a minute gives "".
std::string TimeLeftText(TDateTime activation, TDateTime now, const MessageSource& messages) {
    const double d = activation - now;
    // An overdue task shows the time of day of the distance, as a date-time of it decomposes.
    const auto ms = static_cast<std::int64_t>(std::llround(std::fabs(d) * static_cast<double>(MSecsPerDay)));
    const std::int64_t timeOfDay = ms % MSecsPerDay;
    const std::int64_t hours = timeOfDay / 3600000;
    const std::int64_t minutes = timeOfDay / 60000 % 60;
    std::vector<std::string> parts;
    if (d > 0 && ms >= MSecsPerDay)
        parts.push_back(std::to_string(ms / MSecsPerDay) + " " + messages.GetMessageText(MsgDays));
    if (hours != 0) parts.push_back(std::to_string(hours) + " " + messages.GetMessageText(MsgHours));
    if (minutes != 0) parts.push_back(std::to_string(minutes) + " " + messages.GetMessageText(MsgMinutes));
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : ", ") + p;
    return out;
}

std::string TaskTooltip(const TTask& task, TDateTime now, const MessageSource& messages,
                        const std::function<bool(std::string_view)>& isAnniversaryType) {
    std::string title;
    // A type of "-1" gets no title, only the body text.
    if (task.Type != "-1") {
        title = DisplayText(task.Type);
        // A task is an anniversary when its type is built-in name 1 or the callback accepts it.
        // The years shown are the activation year minus the start year, or 0 if either date fails
        // to decompose.
        const bool anniversary = task.Type == messages.BuiltInTypeNames()[1] ||
                                 (isAnniversaryType && isAnniversaryType(task.Type));
        if (anniversary) {
            const auto activation = DecomposeDateTime(task.Activation);
            const auto start = DecomposeDateTime(task.Start);
            const int years = activation && start ? activation->year - start->year : 0;
            title += " (" + std::to_string(years) + ")";
        }
        if (!task.Ended)
            title += "\n" + messages.GetMessageText(MsgTimeLeft) + " " +
                     TimeLeftText(task.Activation, now, messages);
        title += HintTitleMarker;
    }
    return title + WithLineFeeds(DisplayText(task.Text));
}

HintParts SplitHintText(std::string_view text) {
    const std::size_t at = text.find(HintTitleMarker);
    // Without the marker the title is empty and the whole text is the body.
    if (at == std::string_view::npos) return {{}, std::string(text)};
    return {std::string(text.substr(0, at)), std::string(text.substr(at + HintTitleMarker.size()))};
}

// Only the four tags <b>, </b>, <u> and </u> pass through; every other <, >, & and " is escaped.
// CR LF, a lone CR and a lone LF each become one <br>.
std::string MarkupToHtml(std::string_view markup) {
    static constexpr std::string_view Tags[] = {"<b>", "</b>", "<u>", "</u>"};
    std::string out;
    out.reserve(markup.size() + 16);
    for (std::size_t i = 0; i < markup.size();) {
        bool tag = false;
        for (const std::string_view t : Tags) {
            // Tags are matched before escaping, otherwise their angle brackets would be escaped
            // too.
            if (markup.substr(i).starts_with(t)) {
                out.append(t);
                i += t.size();
                tag = true;
                break;
            }
        }
        if (tag) continue;
        const char c = markup[i++];
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case ' ': // rich text folds runs of blanks, the panel keeps them
            // A space stays a plain space only after a visible character. At the start, after a
            // space or after a line break, it becomes &nbsp;, so "a   b" becomes "a
            // &nbsp;&nbsp;b".
            out += out.empty() || out.back() == ' ' || out.ends_with("&nbsp;") || out.ends_with("<br>")
                       ? "&nbsp;"
                       : " ";
            break;
        case '\r':
            if (i < markup.size() && markup[i] == '\n') ++i;
            out += "<br>";
            break;
        case '\n':
            out += "<br>";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

} // namespace tickmind
