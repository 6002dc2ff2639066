// Speed of a search: the worker over 10,000 tasks with 200-character texts, from the copy taken
// on the GUI thread to the end of the loop, without case (the locale's upper case) and with it.
#include <benchmark/benchmark.h>

#include <random>

#include "core/task_file.h"
#include "search/search_history.h"
#include "search/search_thread.h"

namespace tickmind {
namespace {

TaskList TasksWithLongTexts() {
    std::mt19937 rng(17);
    const std::string letters = "abcdefghijklmnopqrstuvwxyz ąęłńóśźż";
    TaskList tasks;
    for (int i = 0; i < 10000; ++i) {
        auto t = std::make_unique<TTask>();
        t->Name = "Task " + std::to_string(rng() % 100000);
        std::string text;
        while (text.size() < 200)
            text += letters[rng() % letters.size()];
        t->Text = text;
        t->Type = "General";
        tasks.Append(std::move(t));
    }
    return tasks;
}

void SearchTenThousand(benchmark::State& state) {
    const TaskList tasks = TasksWithLongTexts();
    SearchOptions options{"żółw", state.range(0) != 0, true, true, false, {"General"}};
    for (auto _ : state) {
        TSearchThr worker(SnapshotForSearch(tasks), LocaleMatcher(options));
        int hits = 0;
        QObject::connect(
            &worker, &TSearchThr::hit, &worker, [&hits](int) { ++hits; }, Qt::DirectConnection);
        worker.start();
        worker.wait();
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(SearchTenThousand)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Reading a full searches.dat (500 distinct lines) with the locale's upper case, as the search
// window does when it opens.
void ReadFullSearchHistory(benchmark::State& state) {
    std::string file;
    for (std::size_t i = 0; i < MaxSearchEntries; ++i)
        file += "żółw and a longer search string number " + std::to_string(i) + "\r\n";
    for (auto _ : state) {
        SearchHistory history(LocaleUpperCase());
        history.Parse(file);
        benchmark::DoNotOptimize(history.Entries().size());
    }
}
BENCHMARK(ReadFullSearchHistory)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tickmind
