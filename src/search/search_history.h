#pragma once
// searches.dat: the search strings in the order they were first used, one a line, offered by
// the search box. Compared without regard to case (by the caller's upper case).
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/file_io.h"
#include "search/search_match.h"

namespace tickmind {

inline constexpr std::string_view SearchesFileName = "searches.dat";
// A damaged or foreign file must not flood the search box: longer lines and lines beyond the
// count are dropped when reading, and a longer string is not kept.
inline constexpr std::size_t MaxSearchLength = 1000;
inline constexpr std::size_t MaxSearchEntries = 500;

class SearchHistory {
  public:
    explicit SearchHistory(UpperCase upper) : m_upper(std::move(upper)) {}

    // A missing or unreadable file is an empty history; empty, overlong, binary and repeated
    // lines are skipped.
    void Read(const std::string& path);
    void Parse(std::string_view bytes);

    // Appends the string unless it is empty, too long or there already (without case); a line
    // break inside it becomes a blank so it stays one line. True when it was added.
    bool Add(std::string_view text);
    bool Contains(std::string_view text) const;
    const std::vector<std::string>& Entries() const { return m_entries; }

    // CR LF after each entry; written whole or not at all.
    std::string Compose() const;
    WriteResult Write(const std::string& path) const;

  private:
    UpperCase m_upper;
    std::vector<std::string> m_entries;
    // The entries in upper case: a full history is read without upper-casing every entry again
    // for each line.
    std::unordered_set<std::string> m_upperEntries;
};

} // namespace tickmind
