/*
 * Keeps the names sorted under one order and without duplicates that differ only in letter case.
 * Read and Parse build the list with a single sort. Add and Contains then binary-search it under
 * the same order, so the list stays sorted. Compose and Write store it with CR LF after each name.
 * SingleLine and CrLfLines flatten or normalise line breaks for the task file.
 */
#include "name_history.h"

#include <algorithm>

#include "core/ini_file.h"

namespace tickmind {
namespace {

// Only ASCII A to Z are lowered; every other byte, including the bytes of UTF-8 sequences,
// compares as it is.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// For example, "apple" sorts before "Banana" because 'a' is less than 'b' once both are lowered.
bool LessNoCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

} // namespace

NameHistory NameHistory::Read(const std::string& path, Order order) {
    const ReadResult read = ReadWholeFile(path);
    return Parse(read.ok() ? std::string_view(read.bytes) : std::string_view(), std::move(order));
}

bool NameHistory::Less(std::string_view a, std::string_view b) const {
    // Add, Contains and Parse all go through this function, so the sort and the searches use the
    // same order.
    return m_order ? m_order(a, b) : LessNoCase(a, b);
}

// The stable sort keeps case variants in file order, and unique keeps the first of each adjacent
// run; for example, "Mail" followed by "mail" keeps "Mail". This works only if the order places
// case variants next to each other. Empty lines are skipped.
NameHistory NameHistory::Parse(std::string_view bytes, Order order) {
    // Sorted once: adding the lines one by one would move the list for each of them.
    NameHistory history;
    history.m_order = std::move(order);
    for (std::string_view line : SplitLines(bytes))
        if (std::string name = SingleLine(line); !name.empty()) history.m_names.push_back(std::move(name));
    std::stable_sort(history.m_names.begin(), history.m_names.end(),
                     [&history](const std::string& a, const std::string& b) { return history.Less(a, b); });
    history.m_names.erase(std::unique(history.m_names.begin(), history.m_names.end(), EqualsNoCase),
                          history.m_names.end());
    return history;
}

// Flattens the name to one line first. It inserts at the lower bound so the list stays sorted, and
// looks for a duplicate only at that position.
bool NameHistory::Add(std::string_view name) {
    const std::string line = SingleLine(name);
    if (line.empty()) return false;
    const auto at =
        std::lower_bound(m_names.begin(), m_names.end(), line,
                         [this](const std::string& a, const std::string& b) { return Less(a, b); });
    if (at != m_names.end() && EqualsNoCase(*at, line)) return false;
    m_names.insert(at, line);
    return true;
}

// Unlike Add, this does not flatten the name, so a name containing a line break is looked up as it
// is.
bool NameHistory::Contains(std::string_view name) const {
    const auto at = std::lower_bound(m_names.begin(), m_names.end(), name,
                                     [this](const std::string& a, std::string_view b) { return Less(a, b); });
    return at != m_names.end() && EqualsNoCase(*at, name);
}

std::string NameHistory::Compose() const {
    std::string out;
    for (const std::string& name : m_names)
        out.append(name).append("\r\n");
    return out;
}

WriteResult NameHistory::Write(const std::string& path) const {
    return WriteFileAtomically(path, Compose());
}

// Each CR and each LF becomes a blank on its own, so a CR LF pair turns into two blanks.
std::string SingleLine(std::string_view text) {
    std::string out(text);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

// A CR LF pair is taken as one break, and a lone CR or a lone LF also becomes CR LF; for example,
// "a\rb\nc\r\nd" becomes "a\r\nb\r\nc\r\nd". The reserve adds about one sixteenth for the extra
// bytes.
std::string CrLfLines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out.append("\r\n");
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace tickmind
