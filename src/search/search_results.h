#pragma once
// The hits of the last search as the main window keeps them after the search window has closed:
// task IDs in the order found and the current position, for Next and Prev.
#include <cstdint>
#include <optional>
#include <vector>

namespace tickmind {

class SearchResults {
  public:
    // A new search: no hits, position before the first.
    void Clear();
    // One entry per task: a second hit of the same task is ignored.
    void Add(std::int32_t id);
    const std::vector<std::int32_t>& Ids() const { return m_ids; }
    int Position() const { return m_position; }
    // A chosen row; out-of-range positions are refused.
    bool SetPosition(int position);

    bool CanNext() const { return !m_ids.empty() && m_position + 1 < static_cast<int>(m_ids.size()); }
    bool CanPrev() const { return !m_ids.empty() && m_position > 0; }
    // Moves the position and gives the task ID there; nothing when the step is not possible.
    std::optional<std::int32_t> Next();
    std::optional<std::int32_t> Prev();
    std::optional<std::int32_t> Current() const;

  private:
    std::vector<std::int32_t> m_ids;
    int m_position = -1;
};

} // namespace tickmind
