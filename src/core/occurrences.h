#pragma once
// The activations of the tasks within a period, as the activation report, the month view
// and the command-line tool list them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "date_time.h"
#include "task_file.h"

namespace tickmind {

struct Occurrence {
    std::int32_t id = 0;
    TDateTime activation = 0;
    bool operator==(const Occurrence&) const = default;
};

struct OccurrenceList {
    std::vector<Occurrence> rows; // in time order; equal times in list order
    std::size_t taskCount = 0;    // tasks with at least one row
};

// Every row of the period at once, for short periods: ActivationRows gives the same rows as a
// stream.
OccurrenceList CollectActivations(const TaskList& tasks, TDateTime from, TDateTime to,
                                  const std::vector<std::string>& types, const Clock& clock);

} // namespace tickmind
