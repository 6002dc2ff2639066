#pragma once
// Texts about tasks shown outside the lists: the Hot tests, the next task and its line in the
// information panel, the tray hint, the balloon lines and the rich tooltip of a task row.
// Results are UTF-8 for showing; the stored bullet byte 0x95 appears as "•".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/messages.h"
#include "core/task.h"
#include "core/task_file.h"
#include "lists/list_rows.h"

namespace tickmind {

inline constexpr std::string_view Bullet = "\xE2\x80\xA2"; // the byte 0x95 as shown
// Separates a hint's title from its body: the three bytes 0x95 as shown.
inline constexpr std::string_view HintTitleMarker = "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2";
inline constexpr int TrayHintMaxLength = 63;
inline constexpr int MsgTimeLeft = 2016;
inline constexpr int MsgDays = 2017;
inline constexpr int MsgHours = 2018;
inline constexpr int MsgMinutes = 2019;
inline constexpr int MsgNextTask = 2020;
inline constexpr int MsgToday = 1110; // 1111 tomorrow, 1112 the day after tomorrow
inline constexpr int MsgBalloonTitle = 3011;

// The earliest activation among the tasks that can still fire (the first in the list on a
// tie), or nullptr.
const TTask* FindNextTask(const TaskList& tasks, TDateTime now);
TTask* FindNextTask(TaskList& tasks, TDateTime now);

// The second line of the information panel, in panel markup (<u>, </u>); empty without a task.
std::string NextTaskLine(const TTask* next, const MessageSource& messages, std::string_view shortDatePattern);

// The weekday name of a date, or "today", "tomorrow", "the day after tomorrow" relative to now.
std::string DayWord(TDateTime when, TDateTime now, const MessageSource& messages);

// The tray icon's hint: the product name alone unless enhanced and there is a next task; then
// the product, the task name and its activation, at most 63 characters by shortening the name.
std::string TrayHint(const TTask* next, bool enhanced, TDateTime now, const MessageSource& messages,
                     std::string_view shortDatePattern, std::string_view productName = "Tickmind");

// Balloon text of the scheduler and of adding a task: one line "• Name •" per task.
std::string BalloonText(const std::vector<const TTask*>& tasks);
// Balloon text of starting a task again: " • Name •" without a line break.
std::string StartBalloonText(const TTask& task);

// "2 day(s), 3 hour(s), 5 minute(s)": the parts that are not zero, joined by ", ".
std::string TimeLeftText(TDateTime activation, TDateTime now, const MessageSource& messages);

// The tooltip of a Hot or All row: a title (type name, the anniversary in brackets for
// anniversary types, the time left unless ended) ended by HintTitleMarker, then the text.
// A task of Type "-1" has no title. The built-in type 1 always counts as an anniversary type;
// isAnniversaryType answers for the user types marked for extra information.
std::string TaskTooltip(const TTask& task, TDateTime now, const MessageSource& messages,
                        const std::function<bool(std::string_view)>& isAnniversaryType);

struct HintParts {
    std::string title; // empty when the text has no title marker
    std::string body;
};
// Splits a hint at its first title marker.
HintParts SplitHintText(std::string_view text);

// Panel markup as Qt rich text: <b>, </b>, <u>, </u> stay tags, line breaks become <br>, and
// every other character is shown literally.
std::string MarkupToHtml(std::string_view markup);

} // namespace tickmind
