#pragma once
// Which tasks a search finds: the string in the name, then in the text, one hit per task, only
// tasks of the chosen types, the Trash when asked. Case folding comes from the caller, so the
// locale's upper case (Polish letters included) applies without this layer knowing Qt.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tickmind {

// The fields a search reads, copied from the live tasks when the search starts.
struct SearchRecord {
    std::int32_t id = -1;
    std::string name;
    std::string text;
    std::string type;
    bool removed = false;
    bool cyclic = false; // for the hit row's state picture
};

struct SearchOptions {
    std::string pattern;
    bool caseSensitive = false;
    bool inNames = true;
    bool inTexts = true;
    bool inTrash = false;
    std::vector<std::string> types; // the type names searched, compared without case
};

// The upper case of a text under the user's locale (UTF-8 in, UTF-8 out).
using UpperCase = std::function<std::string(std::string_view)>;
// Whether text holds pattern without regard to case, by the same rules as UpperCase but quicker
// (no text is converted); optional.
using ContainsNoCase = std::function<bool(std::string_view text, std::string_view pattern)>;

class SearchMatcher {
  public:
    SearchMatcher(SearchOptions options, UpperCase upper, ContainsNoCase contains = {});
    bool Matches(const SearchRecord& record) const;
    const SearchOptions& Options() const { return m_options; }

  private:
    bool Contains(const std::string& field) const;

    SearchOptions m_options;
    UpperCase m_upper;
    ContainsNoCase m_contains;
    std::string m_shownPattern; // the pattern as UTF-8, for a search with case
    std::string m_upperPattern;
    std::vector<std::string> m_upperTypes;
};

} // namespace tickmind
