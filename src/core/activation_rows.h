#pragma once
// The activations of the tasks within a period in time order, as a stream: the command-line
// tool, the activation report and the month view read them row by row. Each counted task steps
// from one activation to the next, and the tasks' rows are merged one time window at a time,
// so memory follows the number of tasks, never the number of rows.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "date_time.h"
#include "task_file.h"

namespace tickmind {

struct ActivationRow {
    TDateTime activation = 0;
    std::uint32_t task = 0; // position of the task in the list
};

class ActivationRows {
  public:
    // Counts every task of `types` (compared without case; any type when empty) that is not
    // ended, not in the Trash and has a real ID. The list must stay unchanged while it is read:
    // a window that lists a long period reads a copy of the list on a worker thread.
    ActivationRows(const TaskList& tasks, TDateTime from, TDateTime to, const std::vector<std::string>& types,
                   const Clock& clock);
    ~ActivationRows();
    ActivationRows(const ActivationRows&) = delete;
    ActivationRows& operator=(const ActivationRows&) = delete;

    // Points `rows` at the next rows in time order, equal times in list order; they stay valid
    // until the next call. Returns false, with `rows` empty, once every row has been given.
    bool NextBatch(std::span<const ActivationRow>& rows);

    std::size_t TaskCount() const { return m_taskCount; } // tasks that gave a row so far
    std::uint64_t RowCount() const { return m_rowCount; } // rows given so far

  private:
    struct Cursor;
    void Start(Cursor& c);
    void Advance(Cursor& c);
    void Recompute(Cursor& c);
    void ToStepping(Cursor& c);
    void Emit(Cursor& c);
    void SortWindow(TDateTime lo, TDateTime top);
    template <int Bits, int Passes> void RadixSortWindow(TDateTime lo, TDateTime top);

    const TaskList& m_tasks;
    TDateTime m_from, m_to;
    const Clock& m_clock;
    std::vector<Cursor> m_cursors; // the live ones, in list order
    std::vector<ActivationRow> m_window, m_sorted;
    std::vector<std::uint64_t> m_keys;
    std::vector<std::uint32_t> m_counts;
    std::size_t m_taskCount = 0;
    std::uint64_t m_rowCount = 0;
};

// Calls onRow(const ActivationRow&) for every row of the period in order.
template <class OnRow> void ForEachActivation(ActivationRows& rows, OnRow&& onRow) {
    std::span<const ActivationRow> batch;
    while (rows.NextBatch(batch))
        for (const ActivationRow& row : batch)
            onRow(row);
}

} // namespace tickmind
