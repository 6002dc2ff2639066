#include <gtest/gtest.h>

#include "core/occurrences.h"

namespace tickmind {
namespace {

TDateTime At(int y, int mo, int d, int h = 0, int mi = 0) {
    return ComposeDateTime(y, mo, d, h, mi, 0, 0);
}

TTask& Add(TaskList& list, TDateTime start, int mode, int c1, int c2, std::string type = "General") {
    auto t = std::make_unique<TTask>();
    t->Start = start;
    t->CycleMode = mode;
    t->Cycle_1 = c1;
    t->Cycle_2 = c2;
    t->Type = std::move(type);
    return list.Append(std::move(t));
}

std::vector<std::string> Lines(const TaskList& tasks, const OccurrenceList& list) {
    std::vector<std::string> out;
    for (const auto& r : list.rows)
        out.push_back(FormatIsoDateTime(r.activation).substr(0, 16) + " " + tasks[r.id].Name);
    return out;
}

const FixedClock Clock(At(2026, 1, 1));

TEST(Occurrences, RowsOfAPeriodInTimeOrder) {
    TaskList tasks;
    Add(tasks, At(2026, 3, 1, 9), 1, 2, 1).Name = "daily";           // every day 09:00
    Add(tasks, At(2026, 3, 4, 8), 3, 42, 1, "Meeting").Name = "mwf"; // Mon, Wed, Fri 08:00
    Add(tasks, At(2026, 3, 5, 12), 0, -1, 0).Name = "single";        // inside the period
    Add(tasks, At(2026, 3, 20, 12), 0, -1, 0).Name = "later";        // after it
    Add(tasks, At(2026, 3, 1, 9), 1, 2, 1).Ended = true;             // ended: not counted
    Add(tasks, At(2026, 3, 1, 9), 1, 2, 1).Removed = true;           // in the Trash
    TTask& stopped = Add(tasks, At(2026, 3, 1, 10), 1, 2, 1);        // stops on the 5th
    stopped.Name = "stopped";
    stopped.Stop = At(2026, 3, 5, 11);

    const auto list = CollectActivations(tasks, At(2026, 3, 4), At(2026, 3, 6, 23, 59), {}, Clock);
    EXPECT_EQ(Lines(tasks, list),
              (std::vector<std::string>{"2026-03-04 08:00 mwf", "2026-03-04 09:00 daily",
                                        "2026-03-04 10:00 stopped", "2026-03-05 09:00 daily",
                                        "2026-03-05 10:00 stopped", "2026-03-05 12:00 single",
                                        "2026-03-06 08:00 mwf", "2026-03-06 09:00 daily"}));
    EXPECT_EQ(list.taskCount, 4u);

    const auto meetings =
        CollectActivations(tasks, At(2026, 3, 4), At(2026, 3, 6, 23, 59), {"MEETING"}, Clock);
    EXPECT_EQ(meetings.rows.size(), 2u);
    EXPECT_EQ(meetings.taskCount, 1u);
}

TEST(Occurrences, WeekendRuleWithOvertimeKeepsEveryWeekdayAndEnds) {
    // Every day, Friday if weekend, never late: Saturday's and Sunday's occurrences move to a
    // Friday that has fired already, so they give no row; neither ends the task, and the rows
    // come to an end with the period instead of repeating for ever.
    TaskList tasks;
    TTask& t = Add(tasks, At(2026, 3, 2, 9), 1, 2, 1); // Monday
    t.NoWeekend = 1;
    t.DontRemindWhenOvertime = true;
    t.Name = "weekdays";
    const auto list = CollectActivations(tasks, At(2026, 3, 2), At(2026, 3, 31), {}, Clock);
    std::vector<std::string> weekdays;
    for (int day = 2; day <= 30; ++day) {
        const int weekday = DayOfWeek(At(2026, 3, day));
        if (weekday != 1 && weekday != 7)
            weekdays.push_back(FormatIsoDateTime(At(2026, 3, day, 9)).substr(0, 16) + " weekdays");
    }
    EXPECT_EQ(Lines(tasks, list), weekdays);
}

TEST(Occurrences, CyclesThatCannotMoveOnGiveOneRow) {
    TaskList tasks;
    Add(tasks, At(2026, 3, 5, 9), 1, 9, 1); // a unit of 9, written by hand
    Add(tasks, At(2026, 3, 5, 9), 1, 0, 0); // a count of 0
    Add(tasks, At(2026, 3, 5, 9), 3, 0, 1); // no weekday chosen: never comes
    const auto list = CollectActivations(tasks, At(2026, 3, 1), At(2026, 3, 31), {}, Clock);
    EXPECT_EQ(list.rows.size(), 2u);
}

TEST(Occurrences, OneMinuteCycleOverAMonth) {
    TaskList tasks;
    Add(tasks, At(2024, 12, 12, 0, 0) + 0.5 * OneMinute, 1, 0, 1); // two years old
    const auto list = CollectActivations(tasks, At(2026, 12, 1), At(2027, 1, 1), {}, Clock);
    EXPECT_EQ(list.rows.size(), 44640u);
    for (std::size_t i = 1; i < list.rows.size(); ++i)
        ASSERT_GT(list.rows[i].activation, list.rows[i - 1].activation);
}

} // namespace
} // namespace tickmind
