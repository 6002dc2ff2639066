// Speed of the report and month logic: a month of a one-minute cycle (44,640 rows) collected and
// written as page, stylesheet and picture; a month of 10,000 tasks collected day by day.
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

void BM_ReportRowsAndFiles44640(benchmark::State& state) {
    const TaskList tasks = bench::MinuteCycleOverTheMonth();
    const FixedClock clock(MonthStart - 1);
    const ReportRowTexts texts = ReportRowTexts::From(EnglishCoreMessages(), "dd.MM.yyyy");
    const ReportPageTexts pageTexts = ReportPageTexts::From(EnglishCoreMessages(), "dd.MM.yyyy");
    const auto folder = std::filesystem::temp_directory_path() / "tickmind-bench-report";
    std::filesystem::create_directories(folder);
    std::uint64_t rows = 0;
    for (auto _ : state) {
        const Report report =
            CollectReport(tasks, MonthStart, MonthStart + 31, {"General"}, clock, texts, {});
        const std::string html =
            ReportHtmlBytes(report, pageTexts, {MonthStart, MonthStart + 31, MonthStart}, "");
        const WriteResult written = WriteReportFiles(folder.string(), ReportHtmlName, html, 1,
                                                     std::string(TICKMIND_RESOURCES) + "/dot.bmp");
        if (!written.ok) state.SkipWithError(written.error.c_str());
        rows = report.RowCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReportRowsAndFiles44640)->Unit(benchmark::kMillisecond)->UseRealTime();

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
