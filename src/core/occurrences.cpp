/*
 * Gathers every activation row of the period into one list by draining the ActivationRows stream.
 */
#include "occurrences.h"

#include "activation_rows.h"

namespace tickmind {

OccurrenceList CollectActivations(const TaskList& tasks, TDateTime from, TDateTime to,
                                  const std::vector<std::string>& types, const Clock& clock) {
    OccurrenceList result;
    ActivationRows rows(tasks, from, to, types, clock);
    ForEachActivation(rows, [&](const ActivationRow& row) {
        // Rows carry task positions, and each one is turned into that task's ID here.
        result.rows.push_back({tasks[row.task].ID, row.activation});
    });
    result.taskCount = rows.TaskCount();
    return result;
}

} // namespace tickmind
