/*
 * Reads and writes the user task types kept in an INI-like file, and keeps the name list whose
 * positions index the type pictures. ParseTypesFile splits the bytes into bracketed sections and
 * reads File, Index and ExtraInfo from each; ComposeTypesFile writes them back in the same key
 * order, and ReadTypesFile and WriteTypesFile add the disk access. TTaskTypeManager holds empty
 * strings at positions 0 to 3, the built-in names after them and the user types last. SetUserTypes
 * cuts the list back to the built-in part before appending, so loading twice never doubles the
 * user types.
 */
#include "task_type_manager.h"

#include <algorithm>
#include <optional>

#include "core/ini_file.h"
#include "core/task_file.h"
#include "core/values.h"

namespace tickmind {
namespace {

constexpr std::string_view CrLf = "\r\n";
constexpr std::string_view KeyFile = "File";
constexpr std::string_view KeyIndex = "Index";
constexpr std::string_view KeyExtraInfo = "ExtraInfo";

// One bracketed section: its name without the brackets and the lines that follow it up to the next
// header.
struct RawSection {
    std::string_view name;
    std::vector<std::string_view> lines;

    // The first line of the key, as the INI rules find it: names without regard to case.
    std::optional<std::string_view> Find(std::string_view key) const {
        for (std::string_view line : lines) {
            // The value is everything after the first '=', so "File=a=b" gives "a=b". A line
            // without '=' never matches, and the key part is compared as it stands, spaces
            // included.
            const std::size_t eq = line.find('=');
            if (eq != std::string_view::npos && EqualsNoCase(line.substr(0, eq), key))
                return line.substr(eq + 1);
        }
        return std::nullopt;
    }
};

std::vector<RawSection> SplitSections(std::string_view text) {
    std::vector<RawSection> sections;
    for (const std::string_view line : SplitLines(text)) {
        // Empty lines and a line holding only the byte 0x1A are skipped.
        if (line.empty() || line == "\x1A") continue;
        // A header needs at least its two brackets, so "[]" opens a section with an empty name.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            sections.push_back({line.substr(1, line.size() - 2), {}});
        else if (!sections.empty())
            sections.back().lines.push_back(line);
    }
    return sections;
}

} // namespace

std::vector<TUserType> ParseTypesFile(std::string_view bytes) {
    std::vector<TUserType> types;
    for (const RawSection& s : SplitSections(bytes)) {
        TUserType t;
        t.name = std::string(s.name);
        t.file = std::string(s.Find(KeyFile).value_or(""));
        // Missing keys give an empty file name, index 0 and no anniversary. ExtraInfo counts as
        // set only when it reads as the integer 1.
        t.index = ReadInteger(s.Find(KeyIndex).value_or(""), 0);
        t.extraInfo = ReadInteger(s.Find(KeyExtraInfo).value_or(""), 0) == 1;
        types.push_back(std::move(t));
    }
    return types;
}

std::string ComposeTypesFile(std::span<const TUserType> types) {
    std::string out;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const TUserType& t = types[i];
        // The separating empty line goes before each type but the first, so the text ends with the
        // last type's ExtraInfo line and its CR LF.
        if (i > 0) out.append(CrLf);
        out.append("[").append(t.name).append("]").append(CrLf);
        out.append(KeyFile).append("=").append(t.file).append(CrLf);
        out.append(KeyIndex).append("=").append(FormatInteger(t.index)).append(CrLf);
        out.append(KeyExtraInfo).append("=").append(FormatFlag(t.extraInfo)).append(CrLf);
    }
    return out;
}

bool IsStorableTypeName(std::string_view name) {
    // Only the single characters "0" to "4" are refused as digits; "04" or "5" pass. A '^'
    // anywhere in the name refuses it.
    const bool builtInDigit = name.size() == 1 && name[0] >= '0' && name[0] <= '4';
    return !builtInDigit && name.find('^') == std::string_view::npos;
}

std::vector<TUserType> ReadTypesFile(const std::string& path) {
    const ReadResult read = ReadWholeFile(path);
    return read.ok() ? ParseTypesFile(read.bytes) : std::vector<TUserType>{};
}

WriteResult WriteTypesFile(const std::string& path, std::span<const TUserType> types) {
    return WriteFileAtomically(path, ComposeTypesFile(types));
}

TTaskTypeManager::TTaskTypeManager(const BuiltInNames& builtInNames) {
    // Positions 0 to 3 get empty names so that names follow the picture positions; the built-in
    // names land from position 4 on.
    m_names.assign(FirstBuiltInTypeImage, std::string());
    m_names.insert(m_names.end(), builtInNames.begin(), builtInNames.end());
}

void TTaskTypeManager::LoadUserTypes(const std::string& typesFilePath) {
    const std::vector<TUserType> types = ReadTypesFile(typesFilePath);
    SetUserTypes(types);
}

void TTaskTypeManager::SetUserTypes(std::span<const TUserType> types) {
    // Truncating to FirstUserTypeImage keeps the placeholders and the built-in names and drops
    // only the previous user types.
    m_names.resize(FirstUserTypeImage);
    m_userTypes.clear();
    // A type deleted or unmarked in the types window must stop showing the anniversary.
    m_anniversaryTypes.clear();
    for (const TUserType& t : types)
        AddType(t);
}

void TTaskTypeManager::AddType(TUserType type) {
    // Appending keeps m_names and m_userTypes in step: the i-th user type sits at
    // FirstUserTypeImage + i in both.
    m_names.push_back(type.name);
    if (type.extraInfo) m_anniversaryTypes.insert(type.name);
    m_userTypes.push_back(std::move(type));
}

void TTaskTypeManager::RenewBuiltInNames(const BuiltInNames& builtInNames) {
    // Overwrites the built-in positions in place and leaves the user types after them untouched.
    std::copy(builtInNames.begin(), builtInNames.end(), m_names.begin() + FirstBuiltInTypeImage);
}

int TTaskTypeManager::ImageIndex(std::string_view typeName) const {
    // The search starts at position 4, so the empty placeholders never match. With user types
    // "Work" and "Home", "Home" gives 10. A user type named like a built-in one is shadowed by the
    // built-in position.
    const auto it = std::find(m_names.begin() + FirstBuiltInTypeImage, m_names.end(), typeName);
    return it == m_names.end() ? GenericTypeImage : static_cast<int>(it - m_names.begin());
}

bool TTaskTypeManager::IsAnniversaryType(std::string_view typeName) const {
    return m_anniversaryTypes.find(typeName) != m_anniversaryTypes.end();
}

bool TTaskTypeManager::ShowsAnniversary(std::string_view typeName) const {
    // Offset 1 among the built-in names is the anniversary type, which is position 5.
    constexpr std::size_t anniversary = 1;
    return typeName == m_names[FirstBuiltInTypeImage + anniversary] || IsAnniversaryType(typeName);
}

BuiltInNames TTaskTypeManager::BuiltInTypeNames() const {
    BuiltInNames names;
    std::copy_n(m_names.begin() + FirstBuiltInTypeImage, BuiltInTypeCount, names.begin());
    return names;
}

std::string RenamedBuiltInType(std::string_view type, const BuiltInNames& previous,
                               const BuiltInNames& current) {
    // Returns the current name at the first position whose old name matches. With an old name
    // "Call" at offset 4 and a new name "Phone" there, a task of type "Call" becomes "Phone".
    for (std::size_t i = 0; i < previous.size(); ++i)
        if (!previous[i].empty() && type == previous[i]) return current[i];
    return std::string(type);
}

void RenameBuiltInTypes(TaskList& tasks, const BuiltInNames& previous, const BuiltInNames& current) {
    for (std::size_t i = 0; i < tasks.Size(); ++i)
        tasks[i].Type = RenamedBuiltInType(tasks[i].Type, previous, current);
}

} // namespace tickmind
