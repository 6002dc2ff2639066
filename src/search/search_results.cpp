/*
 * Holds search hits as unique task ids in the order found, plus a position among them where -1
 * means before the first hit. Next and Prev move the position only when CanNext or CanPrev allow
 * it, and return the id found there.
 */
#include "search_results.h"

#include <algorithm>

namespace tickmind {

void SearchResults::Clear() {
    m_ids.clear();
    m_position = -1;
}

void SearchResults::Add(std::int32_t id) {
    // A task found twice keeps its first place.
    if (std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end()) m_ids.push_back(id);
}

bool SearchResults::SetPosition(int position) {
    // -1 is allowed to return to before the first hit; any other value must index an existing hit.
    if (position < -1 || position >= static_cast<int>(m_ids.size())) return false;
    m_position = position;
    return true;
}

std::optional<std::int32_t> SearchResults::Next() {
    if (!CanNext()) return std::nullopt;
    ++m_position;
    return Current();
}

std::optional<std::int32_t> SearchResults::Prev() {
    if (!CanPrev()) return std::nullopt;
    --m_position;
    return Current();
}

std::optional<std::int32_t> SearchResults::Current() const {
    if (m_position < 0 || m_position >= static_cast<int>(m_ids.size())) return std::nullopt;
    return m_ids[static_cast<std::size_t>(m_position)];
}

} // namespace tickmind
