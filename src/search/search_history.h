#pragma once
// searches.dat: the search strings in the order they were first used, one a line, offered by
// the search box. Compared without regard to case (by the caller's upper case).
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/file_io.h"
#include "search/search_match.h"

namespace tickmind {

inline constexpr std::string_view SearchesFileName = "searches.dat";
// A damaged or foreign file must not flood the search box: longer lines are dropped when reading
// and a longer string is not kept. Past the count the oldest entries make way for new ones.
inline constexpr std::size_t MaxSearchLength = 1000;
inline constexpr std::size_t MaxSearchEntries = 500;

class SearchHistory {
  public:
    explicit SearchHistory(UpperCase upper) : m_upper(std::move(upper)) {}

    // A missing or unreadable file is an empty history; empty, overlong, binary and repeated
    // lines are skipped, and of a file with more entries than a history keeps the newest stay.
    void Read(const std::string& path);
    void Parse(std::string_view bytes);

    // Appends the string unless it is empty, too long or there already (without case); a line
    // break inside it becomes a blank so it stays one line. A full history drops its oldest
    // entry for it. True when it was added.
    bool Add(std::string_view text);
    bool Contains(std::string_view text) const;
    // Oldest first.
    std::vector<std::string> Entries() const;

    // CR LF after each entry; written whole or not at all.
    std::string Compose() const;
    WriteResult Write(const std::string& path) const;

  private:
    struct Entry {
        std::string text, upper;
    };
    bool Add(std::string line, std::string upper);

    UpperCase m_upper;
    // Oldest first; a deque, as a long file read line by line drops one at the front per line.
    std::deque<Entry> m_entries;
    // The entries in upper case: a full history is read without upper-casing every entry again
    // for each line.
    std::unordered_set<std::string> m_upperEntries;
};

} // namespace tickmind
