#include "search_match.h"

#include <algorithm>

#include "core/text_encoding.h"

namespace tickmind {

SearchMatcher::SearchMatcher(SearchOptions options, UpperCase upper, ContainsNoCase contains)
    : m_options(std::move(options)), m_upper(std::move(upper)), m_contains(std::move(contains)) {
    m_shownPattern = DisplayText(m_options.pattern);
    m_upperPattern = m_upper(m_options.pattern);
    for (const std::string& type : m_options.types)
        m_upperTypes.push_back(m_upper(type));
}

bool SearchMatcher::Contains(const std::string& field) const {
    // Names from the Windows versions are Windows-1250 bytes, the pattern is UTF-8: both are
    // compared as shown. Valid UTF-8 (most names) is compared as it is.
    if (m_options.caseSensitive) {
        if (IsValidUtf8(field)) return field.find(m_shownPattern) != std::string::npos;
        return DisplayText(field).find(m_shownPattern) != std::string::npos;
    }
    if (m_contains) return m_contains(field, m_options.pattern);
    return m_upper(field).find(m_upperPattern) != std::string::npos;
}

bool SearchMatcher::Matches(const SearchRecord& record) const {
    if (record.id < 0) return false;
    if (record.removed && !m_options.inTrash) return false;
    const std::string type = m_upper(record.type);
    if (std::find(m_upperTypes.begin(), m_upperTypes.end(), type) == m_upperTypes.end()) return false;
    if (m_options.inNames && Contains(record.name)) return true;
    return m_options.inTexts && Contains(record.text);
}

} // namespace tickmind
