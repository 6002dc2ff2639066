#pragma once
// The main window's actions: one enum over the action table, so a misspelt action is a
// compile error instead of a null pointer at run time.
#include <cstddef>
#include <span>

namespace tickmind {

enum class ActionId {
    Add,
    Change,
    Delete,
    DeleteWithShift,
    FindPrev,
    Search,
    FindNext,
    Report,
    MonthView,
    Copy,
    Paste,
    SlowPaste,
    Settings,
    NewVersion,
    TaskTypes,
    About,
    ShowLegend,
    SelectAll,
    ReverseSelection,
    Stop,
    Start,
    UndeleteAndEdit,
    Undelete,
    RemoveFromTrash,
    EmptyTrash,
    Exit,
    Info,
    Logo,
    UseAsTmpl,
};
inline constexpr std::size_t ActionCount = static_cast<std::size_t>(ActionId::UseAsTmpl) + 1;

struct ActionDecl {
    ActionId id;
    const char* name;    // the objectName the language table and tests find it by
    const char* caption; // English design text, replaced from the language file
    const char* shortcut;
    const char* themeIcon;
    const char* fallbackIcon;
    bool checkable;
};

// Every action in the order of ActionId.
std::span<const ActionDecl> ActionTable();
const ActionDecl& DeclOf(ActionId id);

// An item of the tray menu under Hide and Show: a line between groups, or the main window's action.
struct TrayMenuItem {
    bool separator;
    ActionId id;
    bool shown; // false while the action's window is not part of the program
};
// The tray menu's items in order after Hide/Show; the items not shown are left out.
std::span<const TrayMenuItem> TrayMenuItems();

} // namespace tickmind
