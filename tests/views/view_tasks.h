#pragma once
// Tasks for the report and month-view tests: a date-time and a task of type "General".
#include <memory>
#include <string>

#include "core/date_time.h"
#include "core/task_file.h"

namespace tickmind::test {

inline TDateTime At(int y, int mo, int d, int h = 0, int mi = 0) {
    return ComposeDateTime(y, mo, d, h, mi, 0, 0);
}

inline TTask& Add(TaskList& list, const std::string& name, TDateTime start, int mode = 0, int c1 = -1,
                  int c2 = 0) {
    auto t = std::make_unique<TTask>();
    t->ID = static_cast<std::int32_t>(list.Size());
    t->Name = name;
    t->Start = t->Activation = start;
    t->CycleMode = mode;
    t->Cycle_1 = c1;
    t->Cycle_2 = c2;
    t->Type = "General";
    return list.Append(std::move(t));
}

} // namespace tickmind::test
