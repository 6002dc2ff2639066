// Speed of the activation rows of a period and of the tick over many tasks that are not due.
// The task mix is the one of make_workload.py: every day, Monday/Wednesday/Friday, day 31 / the
// last day / a random day of every month, every year, every hour and every 15 minutes, each
// started at a random minute within the two years before December 2026.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>

#include "cli/cli.h"
#include "cli/row_lines.h"
#include "core/activation_rows.h"
#include "core/cycle.h"
#include "core/task_file.h"
#include "engine/scheduler.h"

namespace tickmind {
namespace {

TaskList Workload(int count) {
    struct Form {
        int share, mode, c1, c2;
    };
    static constexpr Form mix[] = {{30, 1, UnitDay, 1},  {20, 3, 42, 1},        {8, 2, 30, 1},
                                   {8, 2, 32, 1},        {8, 2, -1, 1},         {10, 1, UnitYear, 1},
                                   {10, 1, UnitHour, 1}, {6, 1, UnitMinute, 15}};
    std::mt19937 rng(13);
    TaskList tasks;
    const TDateTime december = ComposeDateTime(2026, 12, 1, 0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        int pick = static_cast<int>(rng() % 100);
        const Form* form = mix;
        while (pick >= form->share)
            pick -= form->share, ++form;
        auto t = std::make_unique<TTask>();
        t->Start =
            december - static_cast<double>(1 + rng() % 730) + static_cast<double>(rng() % 1440) / 1440.0;
        t->CycleMode = form->mode;
        t->Cycle_1 = form->c1 >= 0 ? form->c1 : static_cast<int>(rng() % 31);
        t->Cycle_2 = form->c2;
        t->Name = "Task number " + std::to_string(i);
        t->Type = "General";
        tasks.Append(std::move(t));
    }
    return tasks;
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// args: tasks, days from 2026-12-01
void BM_ActivationRows(benchmark::State& state) {
    const TaskList tasks = Workload(static_cast<int>(state.range(0)));
    const TDateTime from = ComposeDateTime(2026, 12, 1, 0, 0, 0, 0);
    const TDateTime to = from + static_cast<double>(state.range(1));
    const FixedClock clock(from);
    std::uint64_t rows = 0;
    for (auto _ : state) {
        ActivationRows stream(tasks, from, to, {}, clock);
        double sum = 0;
        ForEachActivation(stream, [&](const ActivationRow& row) { sum += row.activation; });
        benchmark::DoNotOptimize(sum);
        rows = stream.RowCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peakRSS_MB"] = PeakRssMb();
}
BENCHMARK(BM_ActivationRows)
    ->ArgNames({"tasks", "days"})
    ->Args({10000, 31})  // December 2026
    ->Args({1000, 365})  // a year
    ->Args({10000, 365}) // a year of the large list
    ->Unit(benchmark::kMillisecond);

class NullBuffer : public std::streambuf {
  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int overflow(int c) override { return c; }
};

// The rows and the lines of the occurrences command, written to nowhere.
void BM_OccurrenceLines10000Month(benchmark::State& state) {
    const TaskList tasks = Workload(10000);
    const TDateTime from = ComposeDateTime(2026, 12, 1, 0, 0, 0, 0), to = from + 31;
    const FixedClock clock(from);
    NullBuffer nothing;
    std::ostream out(&nothing);
    std::uint64_t rows = 0;
    for (auto _ : state) {
        ActivationRows stream(tasks, from, to, {}, clock);
        std::vector<std::string> endings(tasks.Size());
        cli::RowLineWriter lines(out);
        ForEachActivation(stream, [&](const ActivationRow& row) {
            std::string& ending = endings[row.task];
            if (ending.empty())
                ending = '\t' + std::to_string(tasks[row.task].ID) + '\t' + tasks[row.task].Name + '\n';
            lines.Add(row.activation, ending);
        });
        lines.Flush();
        rows = stream.RowCount();
    }
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_OccurrenceLines10000Month)->Unit(benchmark::kMillisecond);

// The whole occurrences command in one process: reading the task file of 10,000 tasks, the rows
// of December 2026 and their lines, written to nowhere.
void BM_OccurrencesCommand10000Month(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "tickmind-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const auto written =
        SaveTaskFile(Workload(10000), folder + "/tasks.dat", {}, EnglishCoreMessages().BuiltInTypeNames());
    NullBuffer nothing;
    std::ostream out(&nothing);
    for (auto _ : state) {
        if (!written.ok || cli::Run({"--data-dir", folder, "--now", "2026-12-01 00:00", "occurrences",
                                     "--from", "2026-12-01 00:00", "--to", "2027-01-01 00:00"},
                                    {}, out, out) != cli::ExitOk)
            state.SkipWithError("the command failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OccurrencesCommand10000Month)->Unit(benchmark::kMillisecond);

// The 10-second tick over 10,000 tasks none of which is due or enters Hot, with the real clock.
void BM_Tick10000NotDue(benchmark::State& state) {
    TaskList tasks = Workload(10000);
    const SystemClock clock;
    const TDateTime now = clock.Now();
    for (std::size_t i = 0; i < tasks.Size(); ++i) {
        tasks[i].Activation = now + 30 + static_cast<double>(i % 100);
        tasks[i].ToHot = 1;
    }
    const TickSettings settings;
    auto inHot = [](std::int32_t) { return false; };
    auto exists = [](const std::string&) { return false; };
    for (auto _ : state) {
        const TickOutcome outcome = RunTick(tasks, clock.Now(), settings, clock, inHot, exists);
        if (!outcome.fired.empty() || !outcome.enteredHot.empty()) state.SkipWithError("a task was due");
    }
}
BENCHMARK(BM_Tick10000NotDue)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tickmind
