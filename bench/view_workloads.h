#pragma once
// The task lists the report and month-view benchmarks run over, shared by the logic and the
// window benchmarks so both measure the same work.
#include <memory>
#include <random>
#include <string>

#include "core/date_time.h"
#include "core/task_file.h"

namespace tickmind::bench {

inline const TDateTime MonthStart = ComposeDateTime(2026, 12, 1, 0, 0, 0, 0);

// One task firing every minute of December 2026: 44,640 report rows.
inline TaskList MinuteCycleOverTheMonth() {
    TaskList tasks;
    auto t = std::make_unique<TTask>();
    t->ID = 0;
    t->Name = "Every minute";
    t->Text = "A line\r\nand another";
    t->Type = "General";
    t->Start = t->Activation = MonthStart - OneMinute / 2;
    t->CycleMode = 1;
    t->Cycle_1 = 0; // minutes
    t->Cycle_2 = 1;
    t->SendSMS = true;
    tasks.Append(std::move(t));
    return tasks;
}

// 10,000 single and cyclic tasks (days, weeks, months) started around the month.
inline TaskList TenThousandTasksAroundTheMonth() {
    std::mt19937 rng(7);
    TaskList tasks;
    for (int i = 0; i < 10000; ++i) {
        auto t = std::make_unique<TTask>();
        t->ID = i;
        t->Name = "Task " + std::to_string(i);
        t->Type = "General";
        t->Start = t->Activation = MonthStart - 30 + static_cast<double>(rng() % (60 * 1440)) / 1440;
        t->CycleMode = i % 3 == 0 ? 0 : 1;
        t->Cycle_1 = t->CycleMode ? 2 + static_cast<int>(rng() % 3) : -1; // days, weeks, months
        t->Cycle_2 = t->CycleMode ? 1 + static_cast<int>(rng() % 3) : 0;
        tasks.Append(std::move(t));
    }
    return tasks;
}

} // namespace tickmind::bench
