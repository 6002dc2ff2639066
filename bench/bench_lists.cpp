// Speed of the main window's lists: a refill of Hot and All with 10,000 tasks, and opening
// the window on a 10,000-task file (loading, computing and filling all three lists).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <random>

#include "mainwindow/main_window.h"
#include "mainwindow/task_list_model.h"

namespace tickmind {
namespace {

// A fixed "now" makes every task's start and activation reproducible from run to run.
const TDateTime Now = ComposeDateTime(2026, 12, 12, 9, 30, 0, 0);

class SilentSound final : public EventSound {
  public:
    void Play(SoundEvent) override {}
};

// The fixed seed 11 gives the same 10,000 tasks each run. Every third task has no cycle (CycleMode
// 0, Cycle_1 -1, Cycle_2 0); the others get Cycle_1 0 to 3 and Cycle_2 1 to 5. Every twentieth
// task is marked removed, which makes 500 tasks.
std::string TenThousandTasks() {
    std::mt19937 rng(11);
    TaskList tasks;
    for (int i = 0; i < 10000; ++i) {
        auto t = std::make_unique<TTask>();
        t->Name = "Task " + std::to_string(rng() % 100000);
        t->Text = "Some words\r\nmore words";
        t->Type = "General";
        t->Start = t->Activation =
            Now - static_cast<double>(rng() % 400) + static_cast<double>(rng() % 1440) / 1440;
        t->CycleMode = i % 3 == 0 ? 0 : 1;
        t->Cycle_1 = t->CycleMode ? static_cast<int>(rng() % 4) : -1;
        t->Cycle_2 = t->CycleMode ? 1 + static_cast<int>(rng() % 5) : 0;
        t->Removed = i % 20 == 0;
        tasks.Append(std::move(t));
    }
    return BuildTaskFileText(tasks, {}, EnglishCoreMessages().BuiltInTypeNames());
}

struct Fixture {
    // Writes the generated task file and loads the English texts before any window is opened.
    Fixture() {
        folder =
            std::filesystem::temp_directory_path() / ("tickmind-bench-lists-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream((folder / "tasks.dat").string(), std::ios::binary) << TenThousandTasks();
        language.LoadLanguageFile(std::string(TICKMIND_RESOURCES) + "/language/english.lng");
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
    // Each call builds a fresh main window over the fixture's folder. Per the benchmarks'
    // description, it loads tasks.dat and fills the lists on construction.
    std::unique_ptr<TTickmindMainForm> Open() {
        return std::make_unique<TTickmindMainForm>(
            AppServices{language, settings, clock, sound, folder.string(), TICKMIND_RESOURCES, "", {}});
    }
    std::filesystem::path folder;
    Language language;
    SettingsStore settings{(folder / "Tickmind.ini").string()};
    FixedClock clock{Now};
    SilentSound sound;
};

void BM_OpenWindowWith10000Tasks(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        // Opening is timed from construction up to reading the All list's row count.
        auto window = f.Open();
        benchmark::DoNotOptimize(window->Model(ListKind::All)->rowCount());
        state.PauseTiming();
        window.reset(); // the save at the end is not part of opening
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindowWith10000Tasks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefillHotAndAll10000(benchmark::State& state) {
    Fixture f;
    // The window is opened once outside the loop, so only the refills are timed.
    auto window = f.Open();
    for (auto _ : state) {
        window->RefreshList(TTickmindMainForm::Refill::HotAndAll);
        benchmark::DoNotOptimize(window->Model(ListKind::Hot)->rowCount());
    }
    // The row count of All is reported beside the time.
    state.counters["rows"] = window->Model(ListKind::All)->rowCount();
}
BENCHMARK(BM_RefillHotAndAll10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefillSortedByActivation10000(benchmark::State& state) {
    Fixture f;
    auto window = f.Open();
    // The header click on column 3 of All is made once before timing, so every refill in the loop
    // runs with that sort in effect.
    window->HeaderClicked(ListKind::All, 3, false);
    for (auto _ : state)
        window->RefreshList(TTickmindMainForm::Refill::HotAndAll);
}
BENCHMARK(BM_RefillSortedByActivation10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tickmind

// QApplication must exist before any benchmark builds a widget. It is created before
// benchmark::Initialize, so Qt sees the arguments first.
int main(int argc, char** argv) {
    // The offscreen platform lets the windows run without a display, but only when the variable is
    // unset, so a value the user set is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
