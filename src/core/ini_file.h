#pragma once
// The INI layout of every text file of the system, read exactly by the format's rules:
// sections in file order, the first "=" splits key and value, nothing is trimmed or
// unquoted, a line of the single byte 0x1A is ignored, names match without regard to
// case, the first of several sections with one name counts, lines end in CR LF, LF or CR.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tickmind {

struct IniEntry {
    std::string_view key;
    std::string_view value;
};

struct IniSection {
    std::string_view name;
    std::vector<IniEntry> entries;

    // hint: the index where the key is expected; files written by us keep keys in order.
    std::optional<std::string_view> Find(std::string_view key, std::size_t hint = 0) const;
    // Number of key lines in the section, whatever their names.
    std::size_t KeyCount() const { return entries.size(); }
};

class IniDocument {
  public:
    IniDocument() : m_text(std::make_unique<std::string>()) {}
    explicit IniDocument(std::string bytes);

    // Distinct sections in file order.
    const std::vector<IniSection>& Sections() const { return m_sections; }
    const IniSection* FindSection(std::string_view name) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

  private:
    std::unique_ptr<std::string> m_text; // the views point into it, so it must not move
    std::vector<IniSection> m_sections;
    std::unordered_map<std::string, std::size_t> m_index; // lower-cased name -> section
};

// Calls f for each distinct section of the text in file order, exactly as IniDocument lists them,
// holding one section at a time: the section given is valid during the call only. For large
// files read once, where the whole document would cost memory for nothing.
void ForEachIniSection(std::string_view text, const std::function<void(const IniSection&)>& f);

// The lines of a text: a line ends at CR LF, LF or CR, as every file of the system is read.
std::vector<std::string_view> SplitLines(std::string_view text);

bool EqualsNoCase(std::string_view a, std::string_view b);
std::string LowerAscii(std::string_view s);

// Sets one key in INI text and keeps every other line as it was: the first section of that
// name gets the key replaced in place, or added after its last line; a missing section is
// appended. New lines take the file's own line ending (CR LF for a new file).
// Returns nullopt when the names or the value cannot be stored (line breaks, "=" in a key).
std::optional<std::string> SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                                       std::string_view value);

} // namespace tickmind
