/*
 * Loads a language file into sixteen sections of numbered lines and answers lookups over them.
 * LoadLanguageText strips a UTF-8 byte order mark, passes text that is not valid UTF-8 through
 * DisplayText, and parses the result as an INI document. It then reads each section's keys "0" to
 * "N-1", and the load fails part way when Wnd01 or the data section is too short. Message numbers
 * reach section lines through a range table. ListLanguageFiles scans folders for .lng files and
 * reads each one's Info keys.
 */
#include "language.h"

#include <algorithm>
#include <dirent.h>
#include <map>
#include <set>

#include "core/file_io.h"
#include "core/ini_file.h"
#include "core/text_encoding.h"

namespace tickmind {
namespace {

// Indexed by LangSection, so a section number is its position here.
constexpr std::string_view SectionNames[LangSectionCount] = {
    "wnd#01", "wnd#02", "wnd#03", "wnd#04", "wnd#05", "wnd#06", "wnd#07",   "wnd#08",
    "wnd#09", "wnd#10", "wnd#11", "wnd#12", "wnd#13", "wnd#14", "Messages", "data"};

// LangSectionLineCount reports these counts; loading itself never checks a section against them.
constexpr int SectionLines[LangSectionCount] = {120, 19, 5,  27, 31, 94, 95, 23,
                                                10,  46, 33, 11, 24, 7,  28, 26};

struct MessageRange {
    int first, last;
    int section;
    int firstLine;
};

// Message number -> section and line; numbers outside these ranges have no text.
constexpr MessageRange MessageLines[] = {
    {1001, 1001, Wnd01, 40},       {1002, 1002, Wnd01, 42},       {1003, 1003, Wnd02, 1},
    {1004, 1004, Wnd06, 0},        {1005, 1005, Wnd06, 1},        {1010, 1010, Wnd01, 102},
    {1100, 1106, Wnd01, 104},      {1110, 1112, Wnd01, 111},      {2000, 2005, SecMessages, 0},
    {2006, 2006, Wnd02, 2},        {2007, 2007, Wnd01, 114},      {2008, 2014, SecMessages, 6},
    {2015, 2015, SecMessages, 14}, {2016, 2019, Wnd01, 115},      {2020, 2020, Wnd01, 103},
    {2021, 2022, SecMessages, 15}, {2023, 2031, SecMessages, 17}, {2100, 2107, Wnd02, 8},
    {2108, 2108, SecMessages, 13}, {2200, 2204, Wnd05, 26},       {2205, 2206, Wnd05, 11},
    {2300, 2302, Wnd06, 56},       {2303, 2303, Wnd06, 41},       {2304, 2307, Wnd06, 85},
    {2308, 2308, Wnd06, 89},       {2309, 2309, Wnd06, 29},       {2310, 2312, Wnd06, 90},
    {2313, 2313, Wnd06, 93},       {2314, 2314, Wnd06, 74},       {2400, 2401, Wnd07, 17},
    {2402, 2402, Wnd07, 21},       {2500, 2500, Wnd08, 10},       {2501, 2501, Wnd08, 17},
    {2502, 2505, Wnd08, 18},       {2700, 2701, Wnd04, 9},        {2800, 2811, Wnd10, 29},
    {2812, 2812, Wnd10, 0},        {2813, 2816, Wnd10, 41},       {2900, 2901, Wnd11, 30},
    {2950, 2953, Wnd12, 2},        {2975, 2976, Wnd13, 17},       {3000, 3025, SecData, 0},
};

// Count the keys of the section, then read "0" .. "N-1"; a missing key reads "?".
std::vector<std::string> ReadSectionLines(const IniDocument& doc, std::string_view name) {
    std::vector<std::string> lines;
    const IniSection* section = doc.FindSection(name);
    // A missing section leaves an empty list, which Line then reports as every line missing.
    if (!section) return lines;
    lines.reserve(section->KeyCount());
    // The key count bounds the read: with keys "0", "1" and "5" the loop reads "0" to "2", so "2"
    // becomes "?" and "5" is never read.
    for (std::size_t i = 0; i < section->KeyCount(); ++i)
        lines.emplace_back(section->Find(std::to_string(i), i).value_or("?"));
    return lines;
}

std::string ReadInfo(const IniDocument& doc, std::string_view key, std::string_view def) {
    return doc.ReadString("Info", key, def);
}

} // namespace

std::string_view LangSectionName(int section) {
    return section >= 0 && section < LangSectionCount ? SectionNames[section] : std::string_view();
}

int LangSectionLineCount(int section) {
    return section >= 0 && section < LangSectionCount ? SectionLines[section] : 0;
}

std::string CaretToLineBreak(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '^')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

std::string LanguageFileText(std::string bytes) {
    // The byte order mark is removed before the UTF-8 check, so it never reaches the parsed text.
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    return IsValidUtf8(bytes) ? bytes : DisplayText(bytes);
}

bool Language::LoadLanguageFile(const std::string& path) {
    ReadResult read = ReadWholeFile(path);
    // An unreadable file loads empty text, which fails the Wnd01 check after the old lines were
    // already released.
    return LoadLanguageText(read.ok() ? std::move(read.bytes) : std::string());
}

bool Language::LoadLanguageText(std::string bytes) {
    // Releasing first leaves, on failure, only what this call read; the built-in names are not
    // released, so a failed load keeps the previous ones.
    ReleaseLanguage();
    const IniDocument doc(LanguageFileText(std::move(bytes)));
    m_lines[Wnd01] = ReadSectionLines(doc, SectionNames[Wnd01]);
    if (m_lines[Wnd01].size() < 102) return false;
    std::copy(m_lines[Wnd01].begin() + 96, m_lines[Wnd01].begin() + 102, m_columnCaptions.begin());
    m_translationInfo = ReadInfo(doc, "TranslationInfo", "");
    m_language = ReadInfo(doc, "Language", "");
    for (int s = Wnd02; s < LangSectionCount; ++s)
        m_lines[static_cast<std::size_t>(s)] = ReadSectionLines(doc, SectionNames[s]);
    if (m_lines[SecData].size() < 5) return false;
    // The outgoing names are saved before the first five data lines replace them.
    m_previousBuiltIn = m_builtIn;
    std::copy(m_lines[SecData].begin(), m_lines[SecData].begin() + 5, m_builtIn.begin());
    // Reset only after a successful load, so a failed load cannot reopen the once-only warning.
    m_languageWarningShown = false;
    return true;
}

void Language::ReleaseLanguage() {
    for (auto& lines : m_lines)
        lines.clear();
    m_columnCaptions = {};
    m_translationInfo.clear();
    m_language.clear();
}

std::optional<std::string> Language::Line(int section, std::size_t line) const {
    if (section < 0 || section >= LangSectionCount) return std::nullopt;
    const auto& lines = m_lines[static_cast<std::size_t>(section)];
    // Only an absent line gives nullopt; a line whose key was missing reads "?" and counts as
    // present.
    if (line >= lines.size()) return std::nullopt;
    return lines[line];
}

std::string Language::GetMessageText(int number) const {
    for (const MessageRange& r : MessageLines) {
        if (number < r.first || number > r.last) continue;
        const auto line = Line(r.section, static_cast<std::size_t>(r.firstLine + number - r.first));
        return line ? CaretToLineBreak(*line) : std::string(MissingMessage);
    }
    // A number outside every range gives an empty string, while one inside a range whose line is
    // missing gives MissingMessage.
    return {};
}

std::string Language::GetMelodyName(int n) const {
    if (n < 1 || n > 13) return {};
    return Line(Wnd06, static_cast<std::size_t>(60 + n)).value_or(std::string(MissingMessage));
}

bool Language::ClaimLanguageWarning() {
    if (m_languageWarningShown) return false;
    m_languageWarningShown = true;
    return true;
}

std::unique_ptr<TTask> MakeLanguageWarningTask(std::string_view sectionName, TDateTime now) {
    return MakeWarningTask("Something wrong with languge file (section " + std::string(sectionName) +
                               ") - reinstalling Tickmind may help.",
                           now);
}

bool LanguageVersionMatches(std::string_view fileVersion, std::string_view programVersion) {
    return fileVersion == programVersion;
}

LangInfo ReadLangInfo(const std::string& path) {
    ReadResult read = ReadWholeFile(path);
    // An unreadable file gives an empty document, so every key below takes its default: language
    // "?" and tickmindVersion NoVersionMatch.
    const IniDocument doc(read.ok() ? LanguageFileText(std::move(read.bytes)) : std::string());
    LangInfo info;
    info.path = path;
    const auto slash = path.rfind('/');
    // Takes the part after the last '/', or the whole path when there is none.
    info.fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    info.language = ReadInfo(doc, "Language", "?");
    info.languageCode = ReadInfo(doc, "LanguageCode", "");
    info.fileVersion = ReadInfo(doc, "FileVersion", "");
    info.translationAuthor = ReadInfo(doc, "TranslationAuthor", "");
    info.tickmindVersion = ReadInfo(doc, "TickmindVersion", NoVersionMatch);
    return info;
}

std::vector<LangInfo> ListLanguageFiles(const std::vector<std::string>& folders) {
    std::vector<LangInfo> list;
    std::set<std::string> seen;
    for (const std::string& folder : folders) {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* e = ::readdir(dir)) {
                const std::string name = e->d_name;
                // The match is case-sensitive and needs at least one character before ".lng", so a
                // name of just ".lng" is skipped.
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lng") == 0 &&
                    FileExists(folder + "/" + name))
                    names.push_back(name);
            }
            ::closedir(dir);
        }
        // The set of seen names spans all folders, so the first folder holding a name wins, and
        // later copies are not read at all.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            if (seen.insert(name).second) list.push_back(ReadLangInfo(folder + "/" + name));
    }
    return list;
}

} // namespace tickmind
