#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <random>

#include "core/activation_rows.h"
#include "core/cycle.h"
#include "support/cycle_reference.h"

namespace tickmind {
namespace {

struct Row {
    TDateTime activation;
    std::uint32_t task;
    bool operator==(const Row&) const = default;
};
void PrintTo(const Row& r, std::ostream* os) {
    *os << FormatIsoDateTime(r.activation) << " #" << r.task;
}

std::vector<Row> StreamRows(const TaskList& tasks, TDateTime from, TDateTime to,
                            std::size_t* taskCount = nullptr) {
    ActivationRows rows(tasks, from, to, {}, FixedClock(from));
    std::vector<Row> out;
    ForEachActivation(rows, [&](const ActivationRow& r) { out.push_back({r.activation, r.task}); });
    if (taskCount) *taskCount = rows.TaskCount();
    return out;
}

// The row loop as it was: every row found afresh from Start at a reference just past the
// previous one, all rows sorted at the end; "don't remind when overtime" counts only at the
// period's start. By default with the one-cycle-at-a-time loops.
std::vector<Row> PlainRows(const TaskList& tasks, TDateTime from, TDateTime to, std::size_t& taskCount,
                           TDateTime (*compute)(TTask&, TDateTime, bool) = test::RefRecompute) {
    std::vector<Row> out;
    taskCount = 0;
    for (std::uint32_t i = 0; i < tasks.Size(); ++i) {
        const TTask& task = tasks[i];
        if (task.ID < 0 || task.Ended || task.Removed) continue;
        TTask copy = task;
        SetReferenceTime(copy, from);
        bool counted = false, first = true;
        TDateTime previous = 0;
        for (;;) {
            const TDateTime a = compute(copy, from, first);
            if (a > to || (!first && !(a > previous))) break;
            if (!copy.Ended && a >= from && (task.Stop <= 0 || a <= task.Stop)) {
                out.push_back({a, i});
                if (!counted) counted = true, ++taskCount;
            }
            if (task.CycleMode == 0 || copy.Ended) break;
            previous = a, first = false;
            SetReferenceTime(copy, a + 1e-7);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Row& x, const Row& y) { return x.activation < y.activation; });
    return out;
}

TDateTime At(int y, int mo, int d, int h = 0, int mi = 0) {
    return ComposeDateTime(y, mo, d, h, mi, 0, 0);
}

TTask& Add(TaskList& list, TDateTime start, int mode, int c1, int c2) {
    auto t = std::make_unique<TTask>();
    t->ID = static_cast<std::int32_t>(list.Size());
    t->Start = start;
    t->CycleMode = mode;
    t->Cycle_1 = c1;
    t->Cycle_2 = c2;
    return list.Append(std::move(t));
}

// Random small lists of every cycle form, the weekend rule, Stop and overtime, some tasks
// sharing a Start so that equal times meet, periods across the edges of power-of-two ranges.
TEST(ActivationRows, EveryRowEqualsThePlainLoops) {
    std::mt19937_64 rng(1313);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const double edges[] = {32768, 65536, 16384, 8192, 1024, 1, 131072};
    std::size_t rowsCompared = 0;
    for (int list = 0; list < 2000; ++list) {
        TaskList tasks;
        const bool nearEdge = pick(0, 2) == 0;
        const TDateTime from = nearEdge ? edges[pick(0, 6)] - uniform(0, 3) : uniform(30000, 60000);
        double shortest = 400 * 372;
        const int count = pick(1, 6);
        for (int k = 0; k < count; ++k) {
            const int mode = pick(0, 9) == 0 ? 0 : pick(1, 3);
            const int c1 = mode == 1 ? pick(0, 5) : mode == 2 ? pick(0, 32) : mode == 3 ? pick(1, 127) : -1;
            const int n = mode == 0 ? 0 : pick(0, 3) == 0 ? pick(1, 100) : pick(1, 4);
            const int unit = mode == 1 ? c1 : mode == 2 ? UnitMonth : UnitWeek;
            const double cycle = mode == 0 ? 1 : UnitSpan(unit) * n;
            if (mode != 0) shortest = std::min(shortest, cycle);
            // Most start before the period, some inside it; a few share the previous task's Start.
            TDateTime start = from - cycle * uniform(-5, 300);
            const double age = from - (k > 0 ? tasks[k - 1].Start : from);
            if (k > 0 && pick(0, 3) == 0 && age < cycle * 300)
                start = tasks[k - 1].Start;
            else if (pick(0, 1))
                start = std::round(start * 1440) / 1440;
            if (start < MinDateTime + 1) start = MinDateTime + 1 + uniform(0, 1000); // a real date
            TTask& t = Add(tasks, start, mode, c1, n);
            t.NoWeekend = pick(-1, 1);
            t.DontRemindWhenOvertime = pick(0, 5) == 0;
            if (pick(0, 4) == 0) t.Stop = from + uniform(-1, 1) * cycle * 20;
        }
        // Up to forty rows of the quickest task keep the plain loops quick.
        const TDateTime to = from + shortest * uniform(0, 40);
        std::size_t plainCount = 0, streamCount = 0;
        const auto plain = PlainRows(tasks, from, to, plainCount);
        const auto stream = StreamRows(tasks, from, to, &streamCount);
        ASSERT_EQ(stream.size(), plain.size()) << "list " << list;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const TTask& t = tasks[plain[i].task];
            ASSERT_EQ(stream[i], plain[i])
                << "list " << list << " row " << i << std::setprecision(17) << " mode " << t.CycleMode
                << " c1 " << t.Cycle_1 << " n " << t.Cycle_2 << " start " << t.Start << " weekend "
                << t.NoWeekend << " from " << from;
        }
        EXPECT_EQ(streamCount, plainCount);
        rowsCompared += plain.size();
    }
    EXPECT_GT(rowsCompared, 10000u);
}

TEST(ActivationRows, ManyTasksMergeInTimeOrderWithEqualTimesInListOrder) {
    // Enough rows for many windows: 300 tasks of every 15 minutes to every day, a third of them
    // sharing their Start with another task. Each task's rows alone, merged by a stable sort,
    // are the rows of the whole list.
    TaskList tasks;
    std::mt19937 rng(5);
    const int minutes[] = {15, 60, 1440};
    for (int i = 0; i < 300; ++i) {
        const TDateTime start =
            i % 3 == 2 ? tasks[i - 1].Start : At(2025, 1, 1) + static_cast<int>(rng() % 20000) * OneMinute;
        const int m = minutes[rng() % 3];
        Add(tasks, start, 1, m == 15 ? UnitMinute : m == 60 ? UnitHour : UnitDay, m == 15 ? 15 : 1);
    }
    const TDateTime from = At(2026, 12, 1), to = At(2027, 1, 1);
    std::vector<Row> merged;
    for (std::uint32_t i = 0; i < tasks.Size(); ++i) {
        TaskList one;
        one.Append(std::make_unique<TTask>(tasks[i]));
        for (Row r : StreamRows(one, from, to))
            merged.push_back({r.activation, i});
    }
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Row& x, const Row& y) { return x.activation < y.activation; });
    EXPECT_EQ(StreamRows(tasks, from, to), merged);
    EXPECT_GT(merged.size(), 2u * 65536u);
}

TEST(ActivationRows, AMinuteCycleOverTwentyYearsComesInBoundedBatches) {
    TaskList tasks;
    Add(tasks, At(2000, 1, 1) + 0.5 * OneMinute, 1, UnitMinute, 1);
    const TDateTime from = At(2020, 1, 1), to = At(2040, 1, 1);
    ActivationRows rows(tasks, from, to, {}, FixedClock(from));
    std::span<const ActivationRow> batch;
    std::size_t largest = 0;
    std::uint64_t total = 0;
    TDateTime previous = from;
    while (rows.NextBatch(batch)) {
        largest = std::max(largest, batch.size());
        for (const ActivationRow& r : batch) {
            ASSERT_GT(r.activation, previous);
            previous = r.activation;
        }
        total += batch.size();
    }
    // 7,305 days of 1,440 minutes; the drift of the sums stays far below half a minute.
    EXPECT_EQ(total, 7305u * 1440u);
    EXPECT_EQ(rows.RowCount(), total);
    EXPECT_LE(largest, 70000u);
}

TEST(ActivationRows, PeriodsAndTasksThatGiveNothingOrLittle) {
    TaskList tasks;
    Add(tasks, At(2026, 3, 5, 9), 1, UnitDay, 1).Stop = At(2026, 3, 1); // Stop before Start
    Add(tasks, At(2026, 3, 5, 9), 1, UnitDay, 0);                       // a count of 0: a single task
    Add(tasks, At(2026, 3, 5, 9), 2, 40, 1);                            // a day code out of range
    Add(tasks, At(2026, 3, 5, 9), 3, 0, 1);                             // no weekday: 9999-12-31
    std::size_t count = 0;
    EXPECT_EQ(StreamRows(tasks, At(2026, 3, 1), At(2026, 3, 31), &count).size(), 2u);
    EXPECT_EQ(count, 2u);
    // Eight thousand years of a monthly task: one row a month, up to the calendar's last day.
    TaskList monthly;
    Add(monthly, At(1, 1, 31, 12), 2, 32, 1);
    const auto rows = StreamRows(monthly, At(1, 1, 1), At(9999, 12, 31, 23, 59));
    ASSERT_EQ(rows.size(), 9999u * 12u);
    EXPECT_EQ(FormatIsoDateTime(rows.back().activation), "9999-12-31 12:00:00.000");
    // The last rows of the calendar, where the computation bounds its reference (which the plain
    // loops do not): the rows stay those of the computation.
    TaskList late;
    Add(late, At(9999, 12, 30, 23, 10) + 0.3 * OneSecond, 1, UnitMinute, 7);
    Add(late, At(9995, 1, 31, 22), 1, UnitMonth, 1);
    Add(late, At(9999, 12, 27, 23, 50), 3, 127, 1);
    std::size_t plainCount = 0;
    EXPECT_EQ(StreamRows(late, At(9999, 1, 1), At(9999, 12, 31, 23, 59)),
              PlainRows(late, At(9999, 1, 1), At(9999, 12, 31, 23, 59), plainCount,
                        [](TTask& t, TDateTime now, bool overtimeEnds) {
                            return RecomputeActivation(t, FixedClock(now),
                                                       overtimeEnds ? Overtime::EndsTask : Overtime::Ignored);
                        }));
}

} // namespace
} // namespace tickmind
