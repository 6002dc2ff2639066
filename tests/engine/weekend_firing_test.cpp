// What the scheduler really fires for tasks with the weekend rule, tick by tick with a fixed clock
// and every reminder answered at once; the activation rows, the month view's cells and
// tickmind-cli's occurrences must list exactly those firings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "cli/cli.h"
#include "core/cycle.h"
#include "core/occurrences.h"
#include "core/task_file.h"
#include "engine/scheduler.h"
#include "reminders/snooze.h"
#include "support/temp_dir.h"
#include "views/month_cells.h"
#include "views/report_rows.h"

namespace tickmind {
namespace {

TDateTime At(int y, int mo, int d, int h = 0, int mi = 0) {
    return ComposeDateTime(y, mo, d, h, mi, 0, 0);
}

bool IsWeekendDay(TDateTime t) {
    const int weekday = DayOfWeek(t);
    return weekday == 1 || weekday == 7;
}

struct WeekendCase {
    const char* name;
    TDateTime start;
    int mode, c1, c2;
    bool neverLate;     // "don't remind when overtime"
    TDateTime loadedAt; // the program starts here; the firings are watched for two months
};

void PrintTo(const WeekendCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr double Watched = 61;

// 2026-08-01 is a Saturday, 2026-08-02 a Sunday.
const WeekendCase Cases[] = {
    {"weekly_saturday", At(2026, 7, 4, 9), 1, UnitWeek, 1, false, At(2026, 8, 1, 8)},
    {"weekly_saturday_never_late", At(2026, 7, 4, 9), 1, UnitWeek, 1, true, At(2026, 8, 1, 8)},
    {"weekly_saturday_never_late_loaded_on_sunday", At(2026, 7, 4, 9), 1, UnitWeek, 1, true,
     At(2026, 8, 2, 12)},
    {"daily", At(2026, 7, 6, 9), 1, UnitDay, 1, false, At(2026, 8, 2, 8)},
    {"daily_never_late", At(2026, 7, 6, 9), 1, UnitDay, 1, true, At(2026, 8, 2, 8)},
    {"daily_never_late_loaded_on_saturday", At(2026, 7, 6, 9), 1, UnitDay, 1, true, At(2026, 8, 1, 10)},
    {"every_three_days_from_a_saturday", At(2026, 7, 4, 9), 1, UnitDay, 3, false, At(2026, 8, 1, 8)},
    // The 15th of every month, started on a Sunday; 2026-08-15 is a Saturday, 2026-11-15 a Sunday.
    {"monthly_on_a_sunday", At(2026, 2, 15, 10), 1, UnitMonth, 1, false, At(2026, 8, 1, 8)},
    {"monthly_on_a_sunday_never_late", At(2026, 2, 15, 10), 1, UnitMonth, 1, true, At(2026, 9, 19, 8)},
    // Day 16 of every month; 2026-08-16 is a Sunday.
    {"day_16_of_every_month", At(2026, 5, 16, 7, 30), 2, 15, 1, false, At(2026, 8, 1, 8)},
    {"day_16_of_every_month_never_late", At(2026, 5, 16, 7, 30), 2, 15, 1, true, At(2026, 8, 15, 8)},
};

class WeekendFiring : public ::testing::TestWithParam<WeekendCase> {
  protected:
    void SetUp() override {
        const WeekendCase& c = GetParam();
        TaskList tasks;
        auto t = std::make_unique<TTask>();
        t->Name = "weekend rule";
        t->Start = t->Activation = c.start;
        t->CycleMode = c.mode;
        t->Cycle_1 = c.c1;
        t->Cycle_2 = c.c2;
        t->NoWeekend = 1;
        t->DontRemindWhenOvertime = c.neverLate;
        tasks.Append(std::move(t));
        ASSERT_TRUE(
            SaveTaskFile(tasks, m_dir.File("tasks.dat"), {}, EnglishCoreMessages().BuiltInTypeNames()).ok);
        m_until = c.loadedAt + Watched;
    }

    // The task list as the program holds it right after loading at loadedAt.
    TaskList Loaded() const {
        TaskList tasks;
        const LoadResult r = LoadTaskFile(tasks, m_dir.File("tasks.dat"), false, EnglishCoreMessages(),
                                          FixedClock(GetParam().loadedAt));
        EXPECT_EQ(r.added, 1u);
        return tasks;
    }

    // The activations that fire, each reminder answered with OK in the tick that fired it.
    std::vector<TDateTime> Fired(bool& ended) const {
        TaskList tasks = Loaded();
        std::vector<TDateTime> fired;
        const TDateTime loadedAt = GetParam().loadedAt;
        for (std::int64_t k = 0;; ++k) {
            const TDateTime now = loadedAt + static_cast<double>(FirstTickMs + k * TickIntervalMs) /
                                                 static_cast<double>(MSecsPerDay);
            if (now > m_until) break;
            const FixedClock clock(now);
            const TickOutcome out = RunTick(
                tasks, now, {}, clock, [](std::int32_t) { return false; },
                [](const std::string&) { return false; });
            for (const FiredTask& f : out.fired) {
                TTask& task = *tasks.FindTask(f.id);
                fired.push_back(task.Activation);
                AnswerOk(task, SnoozeChoice{}, false, false, clock);
            }
        }
        ended = tasks[0].Ended;
        return fired;
    }

    test::TempDir m_dir;
    TDateTime m_until = 0;
};

TEST_P(WeekendFiring, FiresOnWeekdaysOnlyKeepingTheCycleAndNeverEnds) {
    bool ended = true;
    const std::vector<TDateTime> fired = Fired(ended);
    EXPECT_FALSE(ended);
    // The plain cycle: every weekday occurrence fires as it is, a weekend one on its Friday or
    // not at all, and nothing else fires.
    TaskList plain = Loaded();
    plain[0].NoWeekend = 0;
    plain[0].DontRemindWhenOvertime = false;
    const OccurrenceList occurrences =
        CollectActivations(plain, GetParam().loadedAt, m_until + 3, {}, FixedClock(GetParam().loadedAt));
    for (const Occurrence& o : occurrences.rows) {
        const bool firesItself = std::find(fired.begin(), fired.end(), o.activation) != fired.end();
        if (o.activation <= m_until) {
            EXPECT_EQ(firesItself, !IsWeekendDay(o.activation)) << FormatIsoDateTime(o.activation);
        }
    }
    ASSERT_FALSE(fired.empty());
    for (TDateTime f : fired) {
        EXPECT_FALSE(IsWeekendDay(f)) << FormatIsoDateTime(f);
        const bool ofTheCycle =
            std::any_of(occurrences.rows.begin(), occurrences.rows.end(), [&](const Occurrence& o) {
                const int weekday = DayOfWeek(o.activation);
                return o.activation == f || (weekday == 7 && o.activation - 1 == f) ||
                       (weekday == 1 && o.activation - 2 == f);
            });
        EXPECT_TRUE(ofTheCycle) << FormatIsoDateTime(f);
    }
}

TEST_P(WeekendFiring, RowsListWhatFires) {
    bool ended = true;
    const std::vector<TDateTime> fired = Fired(ended);
    const TaskList tasks = Loaded();
    const OccurrenceList rows =
        CollectActivations(tasks, GetParam().loadedAt, m_until, {}, FixedClock(GetParam().loadedAt));
    std::vector<TDateTime> listed;
    for (const Occurrence& o : rows.rows)
        listed.push_back(o.activation);
    EXPECT_EQ(listed, fired);
    // The report window's rows, texts and all.
    const Report report =
        CollectReport(tasks, GetParam().loadedAt, m_until, {}, FixedClock(GetParam().loadedAt),
                      ReportRowTexts::From(EnglishCoreMessages(), "yyyy-MM-dd"), {});
    std::vector<TDateTime> reported;
    for (const ReportRow& r : report.rows)
        reported.push_back(r.activation);
    EXPECT_EQ(reported, fired);
}

// The month view takes each month in one pass, every next activation found just past the one
// before, as an answered reminder finds it; so its days show what the scheduler fires.
TEST_P(WeekendFiring, MonthCellsShowWhatFires) {
    bool ended = true;
    const std::vector<TDateTime> fired = Fired(ended);
    const TaskList tasks = Loaded();
    const FixedClock clock(GetParam().loadedAt);
    int checkedDays = 0;
    for (TDateTime day = std::ceil(GetParam().loadedAt); day + 1 <= m_until; day += 1) {
        const DateParts p = *DecomposeDateTime(day);
        const auto month = CollectMonthTasks(tasks, p.year, p.month, {}, clock, nullptr);
        std::vector<std::string> expected, shown;
        int count = 0;
        for (TDateTime f : fired)
            if (f >= day && f < day + 1 && count++ == 0)
                expected.push_back(FormatIsoDateTime(f).substr(11, 5));
        if (count > 1) expected.back() += " more";
        for (const stTaskBrief_t& b : month[static_cast<std::size_t>(p.day - 1)])
            shown.push_back(b.time + (b.more ? " more" : ""));
        EXPECT_EQ(shown, expected) << FormatIsoDateTime(day).substr(0, 10);
        ++checkedDays;
    }
    EXPECT_GE(checkedDays, 59);
}

TEST_P(WeekendFiring, TheCommandLineListsWhatFires) {
    bool ended = true;
    const std::vector<TDateTime> fired = Fired(ended);
    const std::string from = FormatIsoDateTime(GetParam().loadedAt), to = FormatIsoDateTime(m_until);
    std::ostringstream out, err;
    ASSERT_EQ(cli::Run({"--data-dir", m_dir.Path().string(), "--now", from, "occurrences", "--from", from,
                        "--to", to},
                       {}, out, err),
              cli::ExitOk)
        << err.str();
    std::istringstream lines(out.str());
    std::vector<std::string> listed, expected;
    for (std::string line; std::getline(lines, line);)
        if (line.find('\t') != std::string::npos) listed.push_back(line.substr(0, line.find('\t')));
    for (TDateTime f : fired)
        expected.push_back(FormatIsoDateTime(f));
    EXPECT_EQ(listed, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WeekendFiring, ::testing::ValuesIn(Cases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace tickmind
