/*
 * Reads and edits INI text by way of string views into the text it is given. ForEachLine yields
 * each line with its offsets. IniDocument keeps its own bytes and indexes sections by lower-cased
 * name. ForEachIniSection streams sections to a callback, and SetIniValue returns the edited text
 * with everything else kept byte for byte. Names match case-insensitively, and only the first
 * section of a name counts.
 */
#include "ini_file.h"

namespace tickmind {
namespace {

// ASCII only: bytes outside A-Z, UTF-8 among them, pass through unchanged.
char LowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

struct Line {
    std::string_view content;     // without its ending
    std::size_t start = 0;        // offset of the content
    std::size_t endWithBreak = 0; // offset after the line ending
};

// Takes \r\n, \r or \n as a line ending. An unterminated last line is still reported, a trailing
// break adds no empty line, and empty text yields no lines. Example: "a\r\nb" gives ("a",0,3) and
// ("b",3,4).
template <typename F> void ForEachLine(std::string_view text, F&& f) {
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size) {
        // A plain scan: find_first_of looks each byte up in its set, several times slower.
        std::size_t end = pos;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        std::size_t next = end;
        if (end < size) {
            next = end + 1;
            if (data[end] == '\r' && next < size && data[next] == '\n') ++next;
        }
        f(Line{text.substr(pos, end - pos), pos, next});
        pos = next;
    }
}

// No trimming is done: " [x]" is not a section, while "[]" is one with an empty name.
bool IsSectionLine(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

} // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    ForEachLine(text, [&](const Line& line) { lines.push_back(line.content); });
    return lines;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Names are nearly always spelt alike: lowering only where the bytes differ costs much less.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && LowerChar(a[i]) != LowerChar(b[i])) return false;
    return true;
}

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = LowerChar(c);
    return out;
}

// Example: with entries A, B, A, hint 2 and key A, the result is entries[0]. A hint out of range
// or on another key falls back to a full scan.
std::optional<std::string_view> IniSection::Find(std::string_view key, std::size_t hint) const {
    // The first line of a key counts: the hint is taken only when no line before it has the key.
    std::size_t first = 0;
    if (hint < entries.size() && EqualsNoCase(entries[hint].key, key)) {
        while (first < hint && !EqualsNoCase(entries[first].key, key))
            ++first;
        return entries[first].value;
    }
    for (const auto& e : entries)
        if (EqualsNoCase(e.key, key)) return e.value;
    return std::nullopt;
}

// The bytes live on the heap so that the views in m_sections stay valid when the document is
// moved. A moved short string can place its characters elsewhere.
IniDocument::IniDocument(std::string bytes) : m_text(std::make_unique<std::string>(std::move(bytes))) {
    IniSection* current = nullptr;
    ForEachLine(*m_text, [&](const Line& line) {
        const std::string_view s = line.content;
        // Blank lines, and a line holding only the byte 0x1A, are skipped.
        if (s.empty() || (s.size() == 1 && s[0] == '\x1A')) return;
        if (IsSectionLine(s)) {
            const std::string_view name = s.substr(1, s.size() - 2);
            // The index stores a position, not a pointer, because push_back may move the sections.
            // current is reset after each push_back.
            auto [it, inserted] = m_index.try_emplace(LowerAscii(name), m_sections.size());
            if (inserted) {
                m_sections.push_back(IniSection{name, {}});
                current = &m_sections.back();
            } else {
                current = nullptr; // a later section of the same name does not count
            }
            return;
        }
        // The key is everything before the first '=', untrimmed, and the value may hold further
        // '=' signs. Lines without '=', and lines before any section, are dropped.
        const std::size_t eq = s.find('=');
        if (current && eq != std::string_view::npos)
            current->entries.push_back({s.substr(0, eq), s.substr(eq + 1)});
    });
}

// The section passed to f is reused afterwards, so f must copy anything it keeps. Its views point
// into text.
void ForEachIniSection(std::string_view text, const std::function<void(const IniSection&)>& f) {
    std::unordered_set<std::string> seen; // lower-cased names: a later section of a name does not count
    IniSection current;
    bool open = false;
    ForEachLine(text, [&](const Line& line) {
        const std::string_view s = line.content;
        if (s.empty() || (s.size() == 1 && s[0] == '\x1A')) return;
        if (IsSectionLine(s)) {
            if (open) f(current);
            const std::string_view name = s.substr(1, s.size() - 2);
            open = seen.insert(LowerAscii(name)).second;
            current.name = name;
            current.entries.clear(); // its room serves the next section
            return;
        }
        const std::size_t eq = s.find('=');
        if (open && eq != std::string_view::npos)
            current.entries.push_back({s.substr(0, eq), s.substr(eq + 1)});
    });
    if (open) f(current);
}

const IniSection* IniDocument::FindSection(std::string_view name) const {
    const auto it = m_index.find(LowerAscii(name));
    return it == m_index.end() ? nullptr : &m_sections[it->second];
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    const IniSection* s = FindSection(section);
    if (!s) return std::string(defaultValue);
    // A key found with an empty value returns empty. The default applies only when the section or
    // key is missing.
    return std::string(s->Find(key).value_or(defaultValue));
}

std::optional<std::string> SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                                       std::string_view value) {
    constexpr std::string_view breaks = "\r\n";
    // Refuses input that would change the structure. A break would start a new line, ']' would end
    // the header early, '=' would split the key, and a leading '[' could read as a header.
    if (section.find_first_of(breaks) != std::string_view::npos ||
        section.find(']') != std::string_view::npos || key.empty() ||
        key.find_first_of(breaks) != std::string_view::npos || key.find('=') != std::string_view::npos ||
        key.front() == '[' || value.find_first_of(breaks) != std::string_view::npos)
        return std::nullopt;

    // New lines copy the text's first line ending, or use \r\n when the text has none.
    std::string_view eol = "\r\n";
    if (const std::size_t first = text.find_first_of(breaks); first != std::string_view::npos)
        eol = text.substr(first,
                          text[first] == '\r' && first + 1 < text.size() && text[first + 1] == '\n' ? 2 : 1);

    bool inSection = false, sectionFound = false;
    std::size_t replaceStart = 0, replaceEnd = 0, insertAt = std::string_view::npos;
    bool keyFound = false, lastLineHasBreak = true;
    ForEachLine(text, [&](const Line& line) {
        if (keyFound) return;
        lastLineHasBreak = line.endWithBreak > line.start + line.content.size();
        if (IsSectionLine(line.content)) {
            // Only the first section of the name is edited. A later header closes it, and
            // duplicate sections are passed over, as the readers ignore them.
            if (inSection)
                inSection = false;
            else if (!sectionFound &&
                     EqualsNoCase(line.content.substr(1, line.content.size() - 2), section)) {
                inSection = sectionFound = true;
                insertAt = line.endWithBreak;
            }
            return;
        }
        // Blank lines leave insertAt alone, so a new key lands after the section's last non-empty
        // line. In "[A]\r\nx=1\r\n\r\n[B]" it goes at offset 10.
        if (!inSection || line.content.empty()) return;
        const std::size_t eq = line.content.find('=');
        if (eq != std::string_view::npos && EqualsNoCase(line.content.substr(0, eq), key)) {
            keyFound = true;
            replaceStart = line.start;
            // Only the content is replaced; the line keeps its own ending.
            replaceEnd = line.start + line.content.size();
            return;
        }
        insertAt = line.endWithBreak;
    });

    std::string entry = std::string(key) + "=" + std::string(value);
    std::string out;
    out.reserve(text.size() + entry.size() + section.size() + 8);
    if (keyFound) {
        out.append(text.substr(0, replaceStart)).append(entry).append(text.substr(replaceEnd));
    } else if (sectionFound) {
        // A section that is the file's unterminated last line needs a break before the new key.
        const bool needBreak = insertAt == text.size() && !text.empty() && !lastLineHasBreak;
        out.append(text.substr(0, insertAt));
        if (needBreak) out.append(eol);
        out.append(entry).append(eol).append(text.substr(insertAt));
    } else {
        out.append(text);
        // No section has that name, so one is appended, after a break when the last line lacks
        // one.
        if (!text.empty() && !lastLineHasBreak) out.append(eol);
        out.append("[").append(section).append("]").append(eol).append(entry).append(eol);
    }
    return out;
}

} // namespace tickmind
