#include "occurrences.h"

#include <algorithm>
#include <optional>

#include "cycle.h"
#include "ini_file.h"

namespace tickmind {
namespace {

bool TypeSelected(const std::string& type, const std::vector<std::string>& types) {
    if (types.empty()) return true;
    return std::any_of(types.begin(), types.end(), [&](const std::string& t) { return EqualsNoCase(t, type); });
}

} // namespace

OccurrenceList CollectActivations(const TaskList& tasks, TDateTime from, TDateTime to,
                                  const std::vector<std::string>& types, const Clock& clock) {
    OccurrenceList result;
    for (const auto& entry : tasks) {
        if (!entry) continue;
        const TTask& task = *entry;
        if (task.ID < 0 || task.Ended || task.Removed || !TypeSelected(task.Type, types)) continue;
        TTask copy = task;
        SetReferenceTime(copy, from);
        bool counted = false;
        std::optional<TDateTime> previous;
        for (;;) {
            const TDateTime a = RecomputeActivation(copy, clock);
            if (a > to) break;
            // An activation that does not move on (a cycle that computes as a single task)
            // would repeat for ever.
            if (previous && !(a > *previous)) break;
            if (!copy.Ended && a >= from && (task.Stop <= 0 || a <= task.Stop)) {
                result.rows.push_back({task.ID, a});
                if (!counted) ++result.taskCount, counted = true;
            }
            // An ended copy adds no more rows wherever the loop stops.
            if (task.CycleMode == 0 || copy.Ended) break;
            previous = a;
            SetReferenceTime(copy, a + 1e-7);
        }
    }
    std::stable_sort(result.rows.begin(), result.rows.end(),
                     [](const Occurrence& x, const Occurrence& y) { return x.activation < y.activation; });
    return result;
}

} // namespace tickmind
