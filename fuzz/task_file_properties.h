#pragma once
// Properties of the task file loader and the INI reader that must hold for any input bytes.
// Shared by the fuzz target (which aborts on a failure) and the replay test (which reports it).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/task_file.h"

namespace tickmind::fuzz {

// A fixed "now" keeps the computed activations, and so the written bytes, reproducible.
inline const FixedClock& FuzzClock() {
    static const FixedClock clock(ComposeDateTime(2026, 12, 12, 12, 0, 0, 0));
    return clock;
}

inline std::string Quote(std::string_view s) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out + "\"";
}

// Whatever was loaded, its text is a fixed point: written, read back and written again it
// gives the same bytes, the same number of tasks, and nothing new to a "skip the same" import.
inline std::string CheckTaskFileRoundTrip(const std::string& input) {
    const MessageSource& messages = EnglishCoreMessages();
    const BuiltInNames builtIn = messages.BuiltInTypeNames();
    TaskList first;
    const std::size_t added = LoadTaskText(first, input, false, messages, FuzzClock());
    if (added != first.Size())
        return "the loader counted " + std::to_string(added) + " of " + std::to_string(first.Size()) +
               " tasks";
    const std::string text1 = BuildTaskFileText(first, {}, builtIn);

    TaskList second;
    const std::size_t addedAgain = LoadTaskText(second, text1, false, messages, FuzzClock());
    if (addedAgain != added)
        return "the written file holds " + std::to_string(addedAgain) + " tasks instead of " +
               std::to_string(added);
    const std::string text2 = BuildTaskFileText(second, {}, builtIn);
    if (text1 != text2) {
        auto diff = std::mismatch(text1.begin(), text1.end(), text2.begin(), text2.end());
        const auto at = static_cast<std::size_t>(diff.first - text1.begin());
        const std::size_t from = at < 60 ? 0 : at - 60;
        return "written text changes on reload at byte " + std::to_string(at) + ": " +
               Quote(std::string_view(text1).substr(from, 120)) + " became " +
               Quote(std::string_view(text2).substr(from, 120));
    }
    // "Skip the same" compares every field quadratically; small lists are enough to check it.
    if (second.Size() <= 64 && LoadTaskText(second, text1, true, messages, FuzzClock()) != 0)
        return "re-importing the written file with \"skip the same\" added tasks";
    return {};
}

// The reader's answer worked out line by line, independently of IniDocument.
inline std::string ModelReadString(std::string_view text, std::string_view section, std::string_view key,
                                   std::string_view defaultValue) {
    std::vector<std::string> seen; // lower-cased section names met so far
    bool inTarget = false, targetMet = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n'
                         ? 2
                         : 1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string name = LowerAscii(line.substr(1, line.size() - 2));
            const bool firstOfName = std::find(seen.begin(), seen.end(), name) == seen.end();
            if (firstOfName) seen.push_back(name);
            inTarget = firstOfName && name == LowerAscii(section);
            targetMet = targetMet || inTarget;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (inTarget && eq != std::string_view::npos && EqualsNoCase(line.substr(0, eq), key))
            return std::string(line.substr(eq + 1));
    }
    return std::string(defaultValue);
}

inline bool SetIniValueMayRefuse(std::string_view section, std::string_view key, std::string_view value) {
    constexpr std::string_view breaks = "\r\n";
    return section.find_first_of(breaks) != std::string_view::npos ||
           section.find(']') != std::string_view::npos || key.empty() || key.front() == '[' ||
           key.find_first_of(breaks) != std::string_view::npos || key.find('=') != std::string_view::npos ||
           value.find_first_of(breaks) != std::string_view::npos;
}

// After a successful SetIniValue the reader finds the new value, every other readable value
// is unchanged, and setting it again changes nothing.
inline std::string CheckSetIniValue(const std::string& text, std::string_view section, std::string_view key,
                                    std::string_view value) {
    const std::string where = " for [" + Quote(section) + "] " + Quote(key) + "=" + Quote(value);
    const auto result = SetIniValue(text, section, key, value);
    if (!result)
        return SetIniValueMayRefuse(section, key, value) ? std::string() : "refused a storable value" + where;
    const std::string missing = "\x01"
                                "missing";
    const IniDocument before(text), after(*result);
    if (const std::string read = after.ReadString(section, key, missing); read != value)
        return "reads back " + Quote(read) + where;
    for (const IniSection& s : before.Sections()) {
        for (const IniEntry& e : s.entries) {
            if (EqualsNoCase(s.name, section) && EqualsNoCase(e.key, key)) continue;
            if (after.ReadString(s.name, e.key, missing) != before.ReadString(s.name, e.key, missing))
                return "changed [" + Quote(s.name) + "] " + Quote(e.key) + where;
        }
    }
    if (SetIniValue(*result, section, key, value) != result)
        return "setting it twice changes the text" + where;
    return {};
}

// The reader agrees with the line-by-line model on a few names; SetIniValue keeps its promises.
// An input with three NUL bytes or more names the section, key and value in its last three
// pieces; otherwise an existing key, a new key and a new section are tried.
inline std::string CheckIni(const std::string& input) {
    const IniDocument doc(input);
    std::vector<std::pair<std::string, std::string>> names = {
        {"Tickmind", "Version"}, {"task 0", "NAME"}, {"", ""}, {"Task 1", "Start"}};
    if (!doc.Sections().empty()) {
        const IniSection& last = doc.Sections().back();
        names.emplace_back(std::string(last.name),
                           last.entries.empty() ? "x" : std::string(last.entries.back().key));
    }
    for (const auto& [section, key] : names) {
        const std::string read = doc.ReadString(section, key,
                                                "\x01"
                                                "default");
        const std::string model = ModelReadString(input, section, key,
                                                  "\x01"
                                                  "default");
        if (read != model)
            return "ReadString([" + Quote(section) + "] " + Quote(key) + ") gave " + Quote(read) +
                   ", lines give " + Quote(model);
    }

    std::vector<std::size_t> nuls;
    for (std::size_t i = 0; i < input.size(); ++i)
        if (input[i] == '\0') nuls.push_back(i);
    if (nuls.size() >= 3) {
        const std::size_t a = nuls[nuls.size() - 3], b = nuls[nuls.size() - 2], c = nuls.back();
        const std::string_view all(input);
        return CheckSetIniValue(input.substr(0, a), all.substr(a + 1, b - a - 1),
                                all.substr(b + 1, c - b - 1), all.substr(c + 1));
    }
    std::string failure;
    if (!doc.Sections().empty()) {
        const IniSection& s = doc.Sections().front();
        const std::string name(s.name);
        if (!s.entries.empty()) failure = CheckSetIniValue(input, name, s.entries.front().key, "replaced");
        if (failure.empty()) failure = CheckSetIniValue(input, name, "NewKey", "added=1");
    }
    if (failure.empty()) failure = CheckSetIniValue(input, "New Section", "Key", "appended");
    return failure;
}

} // namespace tickmind::fuzz
