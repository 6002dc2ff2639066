/*
 * Keeps the search history as a deque of entries in first-use order, plus a set of their
 * upper-case forms that each Add checks for repeats and each eviction updates. Read and Parse pass
 * every text line through Add, so a file meets the same length, repeat and count limits as typed
 * searches. Compose writes the entries back with CR LF endings.
 */
#include "search_history.h"

#include <algorithm>

namespace tickmind {
namespace {

// A search string is one line of printable text: control bytes other than a tab mean the line
// came from a file that is not a history.
bool IsTextLine(std::string_view line) {
    return std::none_of(line.begin(), line.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        // DEL also rejects a line; bytes from 0x80 up pass, so UTF-8 text is kept.
        return (b < 0x20 && b != '\t') || b == 0x7F;
    });
}

std::string OneLine(std::string_view text) {
    std::string out(text);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

} // namespace

void SearchHistory::Read(const std::string& path) {
    const ReadResult read = ReadWholeFile(path);
    // Both containers are cleared before parsing, so a failed read leaves an empty history.
    m_entries.clear();
    m_upperEntries.clear();
    if (read.ok()) Parse(read.bytes);
}

void SearchHistory::Parse(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // Accepts CR LF as well as LF, and a last line without a break is still read.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (IsTextLine(line)) Add(line);
        start = end + 1;
    }
}

bool SearchHistory::Contains(std::string_view text) const {
    // A text is cut to one line first, just as Add does, so "a\nb" finds the stored "a b".
    return m_upperEntries.contains(m_upper(OneLine(text)));
}

bool SearchHistory::Add(std::string_view text) {
    std::string line = OneLine(text);
    // The length is checked after line breaks have become blanks, so a 1001-byte string is
    // refused.
    if (line.empty() || line.size() > MaxSearchLength) return false;
    std::string upper = m_upper(line);
    return Add(std::move(line), std::move(upper));
}

bool SearchHistory::Add(std::string line, std::string upper) {
    if (m_upperEntries.contains(upper)) return false;
    // At 500 entries the oldest one makes way; its upper form is erased first so the set keeps
    // matching the deque.
    if (m_entries.size() >= MaxSearchEntries) {
        m_upperEntries.erase(m_entries.front().upper);
        m_entries.pop_front();
    }
    m_upperEntries.insert(upper);
    m_entries.push_back({std::move(line), std::move(upper)});
    return true;
}

std::vector<std::string> SearchHistory::Entries() const {
    std::vector<std::string> out;
    out.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        out.push_back(entry.text);
    return out;
}

std::string SearchHistory::Compose() const {
    std::string out;
    for (const Entry& entry : m_entries)
        out.append(entry.text).append("\r\n");
    return out;
}

WriteResult SearchHistory::Write(const std::string& path) const {
    return WriteFileAtomically(path, Compose());
}

} // namespace tickmind
