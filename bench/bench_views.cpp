// Speed of the views: a month of a one-minute cycle (44,640 rows) generated into the report
// list and written as page, stylesheet and picture; a month of 10,000 tasks collected for the
// month view and its calendar painted offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "config/language.h"
#include "view_workloads.h"
#include "views/month_cells.h"
#include "views/month_grid.h"
#include "views/report_model.h"
#include "views/report_page.h"
#include "views/report_rows.h"

#ifndef TICKMIND_RESOURCES
#error "TICKMIND_RESOURCES names the source resources folder"
#endif

namespace tickmind {
namespace {

using bench::MonthStart;

const Language& English() {
    // A function-local static: the language file is loaded on the first call only, and both
    // benchmarks then share the same texts.
    static const Language language = [] {
        Language l;
        l.LoadLanguageFile(std::string(TICKMIND_RESOURCES) + "/language/english.lng");
        return l;
    }();
    return language;
}

void BM_ReportOfAMinuteCycleOver31Days(benchmark::State& state) {
    const TaskList tasks = bench::MinuteCycleOverTheMonth();
    // Time is in days, so the clock stands one day before the month starts.
    const FixedClock clock(MonthStart - 1);
    const ReportRowTexts texts = ReportRowTexts::From(English(), "dd.MM.yyyy");
    const ReportPageTexts pageTexts = ReportPageTexts::From(English(), "dd.MM.yyyy");
    // Built once outside the loop; each iteration writes into this same folder again.
    const std::string folder = QDir::tempPath().toStdString() + "/tickmind-bench-report";
    QDir().mkpath(QString::fromStdString(folder));
    ReportModel model({}, nullptr);
    std::uint64_t rows = 0;
    for (auto _ : state) {
        // Each iteration replaces the model's report. The page is then built from the model's
        // stored copy, so the time includes handing the rows to the list model.
        model.SetReport(CollectReport(tasks, MonthStart, MonthStart + 31, {"General"}, clock, texts, {}));
        const std::string html =
            ReportHtmlBytes(model.CurrentReport(), pageTexts, {MonthStart, MonthStart + 31, MonthStart}, "");
        const WriteResult written =
            WriteReportFiles(folder, ReportHtmlName, html, 1, std::string(TICKMIND_RESOURCES) + "/dot.bmp");
        // A failed write marks the run as an error rather than timing partial work.
        if (!written.ok) state.SkipWithError(written.error.c_str());
        rows = model.CurrentReport().RowCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
    // The folder and the files written into it are removed after the last iteration.
    QDir(QString::fromStdString(folder)).removeRecursively();
}
BENCHMARK(BM_ReportOfAMinuteCycleOver31Days)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MonthOf10000TasksCollectedAndPainted(benchmark::State& state) {
    const TaskList tasks = bench::TenThousandTasksAroundTheMonth();
    const FixedClock clock(MonthStart + 11.5);
    MonthGrid grid(nullptr);
    // The offscreen image takes the grid's size, so render paints the whole calendar.
    grid.resize(700, 560);
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto days = CollectMonthTasks(tasks, 2026, 12, {"General"}, clock, {});
        const MonthLayout layout = MakeMonthLayout(2026, 12);
        // A 7 by 7 array rebuilt each iteration, so no text carries over from the last pass. Cells
        // that no day maps to stay empty strings.
        std::array<std::array<QString, 7>, 7> cells;
        lines = 0;
        for (int d = 1; d <= layout.days; ++d) {
            const auto& list = days[static_cast<std::size_t>(d - 1)];
            // Counts every collected task line across all days of the month.
            lines += list.size();
            cells[static_cast<std::size_t>(layout.Row(d))][static_cast<std::size_t>(layout.Column(d))] =
                QString::fromStdString(MonthCellText(d, d == 12, list));
        }
        grid.SetCells(cells);
        // The painter is made and destroyed within each iteration, so painting on the image ends
        // before the next pass begins.
        QPainter painter(&image);
        grid.render(&painter);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_MonthOf10000TasksCollectedAndPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tickmind
