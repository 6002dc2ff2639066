#pragma once
// Task types: the file types.dat with the user's own types, and the one shared list of type
// names whose positions are also the indexes of the type pictures in the main window's lists.
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_io.h"
#include "core/messages.h"
#include "core/type_filter.h"

namespace tickmind {

class TaskList;

inline constexpr std::string_view TypesFileName = "types.dat";

// Picture positions: 0 to 2 are the sort arrows of the list headers, 3 the generic picture for
// a type nobody knows, 4 to 8 the built-in types, 9 and up the user types in file order.
inline constexpr int GenericTypeImage = 3;
inline constexpr int FirstBuiltInTypeImage = 4;
// BuiltInTypeCount (5) comes with the type filter.
inline constexpr int FirstUserTypeImage = FirstBuiltInTypeImage + BuiltInTypeCount;

// One section of types.dat. Names and file names are bytes as the file holds them, since a
// task refers to its type by exactly these bytes.
struct TUserType {
    std::string name;
    std::string file;       // where the icon comes from: an .ico, any picture, or an icon-theme name
    std::int32_t index = 0; // the icon within that file
    bool extraInfo = false; // the tooltip shows the anniversary, as for the built-in "Anniversary"
    bool operator==(const TUserType&) const = default;
};

// Every section in file order, each read from its own lines: the types window tells "Work" from
// "work", so two sections that differ only in case are two types, not one.
std::vector<TUserType> ParseTypesFile(std::string_view bytes);
// The file is rewritten in full from the list, so nothing of a hand-edited file survives that
// the list does not hold. CR LF endings, an empty line between types, none after the last.
std::string ComposeTypesFile(std::span<const TUserType> types);

// A user type's name must read back as itself: a single digit 0 to 4 is how the task file stores
// a built-in type, and "^" separates the names of a stored type filter.
bool IsStorableTypeName(std::string_view name);

// A missing or unreadable file means no user types.
std::vector<TUserType> ReadTypesFile(const std::string& path);
WriteResult WriteTypesFile(const std::string& path, std::span<const TUserType> types);

class TTaskTypeManager {
  public:
    explicit TTaskTypeManager(const BuiltInNames& builtInNames);

    // Replaces the user types with those of the file (none when it is missing).
    void LoadUserTypes(const std::string& typesFilePath);
    void SetUserTypes(std::span<const TUserType> types);
    void AddType(TUserType type);

    // After a language switch: the current localised names take positions 4 to 8.
    void RenewBuiltInNames(const BuiltInNames& builtInNames);

    // The first position from 4 on whose name equals typeName exactly; 3 when there is none.
    int ImageIndex(std::string_view typeName) const;
    // Whether a user type of that name asks for the anniversary in the tooltip.
    bool IsAnniversaryType(std::string_view typeName) const;
    // What the tooltip asks: the built-in "Anniversary" or a user type marked so.
    bool ShowsAnniversary(std::string_view typeName) const;

    // Every position: four empty placeholders, the built-in names, then the user types.
    const std::vector<std::string>& TypeNames() const { return m_names; }
    int Count() const { return static_cast<int>(m_names.size()); }
    BuiltInNames BuiltInTypeNames() const;
    // The user types in position order: UserTypes()[i] sits at FirstUserTypeImage + i.
    const std::vector<TUserType>& UserTypes() const { return m_userTypes; }

  private:
    std::vector<std::string> m_names;
    std::vector<TUserType> m_userTypes;
    std::set<std::string, std::less<>> m_anniversaryTypes;
};

// A type name after a language switch: an old built-in name becomes the new name at the same
// position; anything else stays. Empty old names (no language loaded before) match nothing.
std::string RenamedBuiltInType(std::string_view type, const BuiltInNames& previous,
                               const BuiltInNames& current);
// Renames the types of every task in the list, the Trash included.
void RenameBuiltInTypes(TaskList& tasks, const BuiltInNames& previous, const BuiltInNames& current);

} // namespace tickmind
