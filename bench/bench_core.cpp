// Speed of the task core: one activation whatever the task's age, loading, computing and
// saving a 10,000-task file, and the activation rows of a month of a one-minute cycle.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/cycle.h"
#include "core/exchange_file.h"
#include "core/occurrences.h"
#include "core/task_file.h"

namespace tickmind {
namespace {

const TDateTime Now = ComposeDateTime(2026, 12, 12, 9, 30, 0, 0);

TTask Cyclic(TDateTime start, int mode, int c1, int c2, int noWeekend = -1) {
    TTask t;
    t.Start = start;
    t.CycleMode = mode;
    t.Cycle_1 = c1;
    t.Cycle_2 = c2;
    t.NoWeekend = noWeekend;
    return t;
}

// args: mode, Cycle_1, Cycle_2, age in days, weekend rule
void BM_RecomputeActivation(benchmark::State& state) {
    TTask t = Cyclic(Now - static_cast<double>(state.range(3)) + 0.123, static_cast<int>(state.range(0)),
                     static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
                     static_cast<int>(state.range(4)));
    const FixedClock clock(Now);
    for (auto _ : state)
        benchmark::DoNotOptimize(RecomputeActivation(t, clock));
}
BENCHMARK(BM_RecomputeActivation)
    ->ArgNames({"mode", "c1", "n", "age", "wkend"})
    ->Args({1, UnitMinute, 1, 730, -1})   // one minute, two years old
    ->Args({1, UnitMinute, 1, 36500, -1}) // one minute, a hundred years old
    ->Args({1, UnitHour, 1, 36500, 1})
    ->Args({1, UnitDay, 2, 36500, 1})
    ->Args({1, UnitWeek, 1, 36500, 1})
    ->Args({1, UnitMonth, 1, 365000, 1}) // a thousand years of months
    ->Args({1, UnitYear, 4, 365000, -1})
    ->Args({2, 32, 1, 365000, 1})
    ->Args({3, 42, 2, 36500, -1});

std::string TenThousandTaskFile() {
    std::mt19937 rng(7);
    auto below = [&](unsigned n) { return static_cast<int>(rng() % n); };
    TaskList tasks;
    for (int i = 0; i < 10000; ++i) {
        const int mode = below(4);
        const int c1 = mode == 1 ? below(6) : mode == 2 ? below(33) : mode == 3 ? 1 + below(127) : -1;
        auto t = std::make_unique<TTask>(Cyclic(Now - below(2000) + below(1440) / 1440.0, mode, c1,
                                                mode ? 1 + below(5) : 0, below(3) - 1));
        t->Name = "Task number " + std::to_string(i);
        t->Text = "Some words about it\r\nand a second line";
        t->Type = "General";
        t->Activation = t->Start;
        tasks.Append(std::move(t));
    }
    return BuildTaskFileText(tasks, {}, EnglishCoreMessages().BuiltInTypeNames());
}

void BM_LoadAndCompute10000(benchmark::State& state) {
    const std::string text = TenThousandTaskFile();
    const FixedClock clock(Now);
    for (auto _ : state) {
        TaskList tasks;
        LoadTaskText(tasks, text, false, EnglishCoreMessages(), clock);
        benchmark::DoNotOptimize(tasks.Size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadAndCompute10000)->Unit(benchmark::kMillisecond);

// "Skip the same" import of 10,000 tasks into a list of 10,000: arg 0 the same file (every task
// skipped), arg 1 a file of other tasks (every task compared and added).
void BM_ImportSkipSame10000(benchmark::State& state) {
    const std::string base = TenThousandTaskFile();
    std::string other = base;
    for (std::size_t at = 0; (at = other.find("Name=Task", at)) != std::string::npos; at += 9)
        other.replace(at, 9, "Name=Tusk");
    const std::string& file = state.range(0) == 0 ? base : other;
    const FixedClock clock(Now);
    for (auto _ : state) {
        state.PauseTiming();
        TaskList tasks;
        LoadTaskText(tasks, base, false, EnglishCoreMessages(), clock);
        state.ResumeTiming();
        const ImportCounts n = ImportTaskText(tasks, file, true, EnglishCoreMessages(), clock);
        benchmark::DoNotOptimize(n.added);
    }
}
BENCHMARK(BM_ImportSkipSame10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole save as the program does it: build the text, write, sync, keep the backup, rename.
void BM_Save10000(benchmark::State& state) {
    TaskList tasks;
    LoadTaskText(tasks, TenThousandTaskFile(), false, EnglishCoreMessages(), FixedClock(Now));
    const auto dir =
        std::filesystem::temp_directory_path() / ("tickmind-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "tasks.dat").string();
    for (auto _ : state) {
        const auto result = SaveTaskFile(tasks, path, {}, EnglishCoreMessages().BuiltInTypeNames());
        if (!result.ok) state.SkipWithError(result.error.c_str());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Save10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildText10000(benchmark::State& state) {
    TaskList tasks;
    LoadTaskText(tasks, TenThousandTaskFile(), false, EnglishCoreMessages(), FixedClock(Now));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildTaskFileText(tasks, {}, EnglishCoreMessages().BuiltInTypeNames()));
}
BENCHMARK(BM_BuildText10000)->Unit(benchmark::kMillisecond);

// 31 days of a one-minute cycle started two years ago: 44,640 rows.
void BM_MonthOfMinuteRows(benchmark::State& state) {
    TaskList tasks;
    tasks.Append(
        std::make_unique<TTask>(Cyclic(ComposeDateTime(2024, 12, 12, 0, 0, 30, 0), 1, UnitMinute, 1)));
    const FixedClock clock(Now);
    const TDateTime from = ComposeDateTime(2026, 12, 1, 0, 0, 0, 0),
                    to = ComposeDateTime(2027, 1, 1, 0, 0, 0, 0);
    std::size_t rows = 0;
    for (auto _ : state)
        rows = CollectActivations(tasks, from, to, {}, clock).rows.size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_MonthOfMinuteRows)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tickmind

BENCHMARK_MAIN();
