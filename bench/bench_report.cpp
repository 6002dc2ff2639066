// Speed of the report and month logic: a month of a one-minute cycle (44,640 rows) collected and
// written as page, stylesheet and picture (and its two halves: memory and disk); a month of
// 10,000 tasks collected day by day.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/messages.h"
#include "view_workloads.h"
#include "views/month_cells.h"
#include "views/report_page.h"
#include "views/report_rows.h"

namespace tickmind {
namespace {

using bench::MonthStart;

struct MinuteCycleReport {
    TaskList tasks = bench::MinuteCycleOverTheMonth();
    FixedClock clock{MonthStart - 1};
    ReportRowTexts texts = ReportRowTexts::From(EnglishCoreMessages(), "dd.MM.yyyy");
    ReportPageTexts pageTexts = ReportPageTexts::From(EnglishCoreMessages(), "dd.MM.yyyy");

    Report Collect() const {
        return CollectReport(tasks, MonthStart, MonthStart + 31, {"General"}, clock, texts, {});
    }
    std::string Page(const Report& report) const {
        return ReportHtmlBytes(report, pageTexts, {MonthStart, MonthStart + 31, MonthStart}, "");
    }
};

WriteResult WriteFiles(const std::filesystem::path& folder, const std::string& html) {
    return WriteReportFiles(folder.string(), ReportHtmlName, html, 1,
                            std::string(TICKMIND_RESOURCES) + "/dot.bmp");
}

// Save in the report window, 44,640 rows: rows collected, the page (about 20 MB) built, and the
// page, stylesheet and picture written, each synced, into the same folder every time (so the
// unchanged stylesheet and picture are left as they are). Real time, as the user waits for it;
// the two benchmarks below split it into the program's work and the disk's.
void BM_ReportRowsAndFiles44640(benchmark::State& state) {
    const MinuteCycleReport work;
    const auto folder = std::filesystem::temp_directory_path() / "tickmind-bench-report";
    std::filesystem::create_directories(folder);
    std::uint64_t rows = 0;
    for (auto _ : state) {
        const Report report = work.Collect();
        const WriteResult written = WriteFiles(folder, work.Page(report));
        if (!written.ok) state.SkipWithError(written.error.c_str());
        rows = report.RowCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReportRowsAndFiles44640)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program's part: rows and page in memory, nothing written.
void BM_ReportRowsAndPage44640(benchmark::State& state) {
    const MinuteCycleReport work;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string html = work.Page(work.Collect());
        bytes = html.size();
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportRowsAndPage44640)->Unit(benchmark::kMillisecond)->UseRealTime();

// The disk's part: the same page written and synced (temporary file, fsync, rename, folder
// fsync); compare with `dd if=/dev/zero of=FILE bs=1M count=20 conv=fsync` on the same disk.
void BM_ReportFilesWritten44640(benchmark::State& state) {
    const MinuteCycleReport work;
    const std::string html = work.Page(work.Collect());
    const auto folder = std::filesystem::temp_directory_path() / "tickmind-bench-report-files";
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        const WriteResult written = WriteFiles(folder, html);
        if (!written.ok) state.SkipWithError(written.error.c_str());
    }
    state.counters["bytes"] = static_cast<double>(html.size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReportFilesWritten44640)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MonthOf10000TasksCollected(benchmark::State& state) {
    const TaskList tasks = bench::TenThousandTasksAroundTheMonth();
    const FixedClock clock(MonthStart + 11.5);
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto days = CollectMonthTasks(tasks, 2026, 12, {"General"}, clock, {});
        lines = 0;
        for (std::size_t d = 0; d < days.size(); ++d)
            lines += MonthCellText(static_cast<int>(d) + 1, false, days[d]).size() > 0 ? days[d].size() : 0;
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_MonthOf10000TasksCollected)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tickmind
