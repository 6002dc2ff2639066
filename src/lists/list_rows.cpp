/*
 * Decides which of the three lists a task belongs in, builds the five column texts of its row,
 * picks its state picture and orders two rows for sorting. The functions share no state and do not
 * call one another. Each works on a single task, or a pair of tasks, and a caller-supplied sort
 * state.
 */
#include "list_rows.h"

#include "core/cycle.h"
#include "core/text_encoding.h"

namespace tickmind {

// A task whose ID is IdRemovedForGood is in neither Trash nor All, whatever its Removed flag.
bool InTrash(const TTask& t) {
    return t.Removed && t.ID != IdRemovedForGood;
}
bool InAll(const TTask& t) {
    return !t.Removed && t.ID != IdRemovedForGood;
}

// Stricter than BelongsInHot: the task must also be in All and have an activation set. An overdue
// task is left out when DontRemindWhenOvertime is set. A task already past its activation has a
// negative Activation - now, so it passes the ToHot test.
bool InHotWithAll(const TTask& t, TDateTime now) {
    return InAll(t) && t.Activation != 0 && !t.Ended && !t.InReminder &&
           !(now > t.Activation && t.DontRemindWhenOvertime) && t.Activation - now < t.ToHot;
}

bool BelongsInHot(const TTask& t, TDateTime now) {
    return !t.Ended && !t.InReminder && t.Activation - now < t.ToHot;
}

// Example: an ended cyclic task gives 0 + 2 = 2, and a running single task gives 1 + 0 = 1.
int StateImage(const TTask& t) {
    return (t.CycleMode != 0 ? 0 : 1) + (t.Ended ? 2 : 0);
}

RowTexts MakeRowTexts(const TTask& t, ListKind list, const MessageSource& messages,
                      std::string_view datePattern) {
    RowTexts row;
    const bool cyclic = t.CycleMode != 0;
    row.columns[0] = DisplayText(t.Name);
    row.columns[1] = FormatDate(t.Start, datePattern);
    // In Trash, column 2 falls back to message 1010 only for a cyclic task without a stop date,
    // and stays empty for a single one. Column 3 shows the text summary instead of the activation.
    if (list == ListKind::Trash) {
        if (t.Stop != 0)
            row.columns[2] = FormatDate(t.Stop, datePattern);
        else if (cyclic)
            row.columns[2] = messages.GetMessageText(1010);
        row.columns[3] = DisplayText(TextSummary(t));
    } else {
        if (cyclic)
            row.columns[2] = t.Stop == 0 ? messages.GetMessageText(1010) : FormatDate(t.Stop, datePattern);
        // A snoozed task gets " * (" instead of " (" before the weekday. The weekday text is
        // message MsgWeekdayBefore plus DayOfWeek of the activation.
        row.columns[3] = FormatDate(t.Activation, datePattern) + (t.Snoozed ? " * (" : " (") +
                         messages.GetMessageText(MsgWeekdayBefore + DayOfWeek(t.Activation)) + ")";
    }
    row.columns[4] = DescribeCycle(t, messages);
    return row;
}

int CompareRows(const TTask& a, const TTask& b, const SortState& sort, ListKind list,
                const std::function<int(const TTask&, const TTask&)>& compareNames) {
    // Every column outside 0..2, including -1, sorts by name. Only for names does ascending keep
    // the comparer's sign.
    if (sort.column < 0 || sort.column > 2) {
        const int r = compareNames(a, b);
        return sort.ascending ? r : -r;
    }
    // The special sort ignores ascending: unended tasks come before ended ones, and within each
    // group the earlier activation comes first.
    if (list == ListKind::All && sort.column == 2 && sort.special) {
        if (a.Ended != b.Ended) return a.Ended ? 1 : -1;
        return a.Activation < b.Activation ? -1 : a.Activation > b.Activation ? 1 : 0;
    }
    const TDateTime da = sort.column == 0 ? a.Start : sort.column == 1 ? a.Stop : a.Activation;
    const TDateTime db = sort.column == 0 ? b.Start : sort.column == 1 ? b.Stop : b.Activation;
    const int r = da > db ? 1 : da < db ? -1 : 0;
    // Dates are inverted when ascending. Example: da 5, db 3 gives r = 1; ascending returns -1, so
    // the later date a comes first.
    return sort.ascending ? -r : r;
}

// Only the first four captions are tried, and caption i maps to column i - 1. So captions[0] gives
// -1 (Name) and captions[3] gives 2 (Activation). A miss also returns -1, so only *found tells it
// apart from Name; found may be null.
int SortColumnOfCaption(std::string_view caption, const std::array<std::string, 6>& columnCaptions,
                        bool* found) {
    for (int i = 0; i < 4; ++i) {
        if (caption == columnCaptions[static_cast<std::size_t>(i)]) {
            if (found) *found = true;
            return i - 1;
        }
    }
    if (found) *found = false;
    return -1;
}

} // namespace tickmind
