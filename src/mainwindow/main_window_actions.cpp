/*
 * Holds the window's command table and the tray menu's item list, and hands them out by ActionId.
 * ActionTable returns the whole table and DeclOf one entry. Two compile-time checks bind the table
 * to the enum: it must have exactly ActionCount entries, and each entry's id must equal its index.
 * Because of that binding, adding, removing or reordering an ActionId without the same change in
 * the table fails to build. TrayMenuItems returns the tray entries as they stand, for the caller
 * to turn into menu items.
 */
#include "mainwindow/main_window_actions.h"

namespace tickmind {
namespace {

// Every command of the window. The task commands are enabled by their rules when the program is
// idle; the commands whose windows are not part of the program yet stay disabled.
constexpr ActionDecl Actions[] = {
    {ActionId::Add, "ActionAdd", "&Add...", "Ins", "document-new", "action-add.svg", false},
    {ActionId::Change, "ActionChange", "&Change...", "F2", "document-properties", "action-change.svg", false},
    {ActionId::Delete, "ActionDelete", "&Delete", "Del", "edit-delete", "action-delete.svg", false},
    // Shift+Del: in no menu or tool bar, the same command deleting for good.
    {ActionId::DeleteWithShift, "ActionDeleteWithShift", "Delete for good", "Shift+Del", "",
     "action-delete.svg", false},
    {ActionId::FindPrev, "ActionFindPrev", "&Previous", "Shift+F3", "go-previous", "action-find-prev.svg",
     false},
    {ActionId::Search, "ActionSearch", "&Search", "Ctrl+F", "edit-find", "action-search.svg", false},
    {ActionId::FindNext, "ActionFindNext", "&Next", "F3", "go-next", "action-find-next.svg", false},
    {ActionId::Report, "ActionReport", "Activation &report...", "Ctrl+R", "x-office-document",
     "action-report.svg", false},
    {ActionId::MonthView, "ActionMonthView", "Tasks by &month...", "Ctrl+M", "x-office-calendar",
     "action-month-view.svg", false},
    {ActionId::Copy, "ActionCopy", "Copy", "Ctrl+C", "edit-copy", "action-copy.svg", false},
    {ActionId::Paste, "ActionPaste", "Paste", "Ctrl+V", "edit-paste", "action-paste.svg", false},
    {ActionId::SlowPaste, "ActionSlowPaste", "Special paste...", "Ctrl+Shift+V", "", "action-slow-paste.svg",
     false},
    {ActionId::Settings, "ActionSettings", "&Settings...", "Ctrl+S", "preferences-system",
     "action-settings.svg", false},
    {ActionId::NewVersion, "ActionNewVersion", "Check for new &version...", "Ctrl+D",
     "system-software-update", "action-new-version.svg", false},
    {ActionId::TaskTypes, "ActionTaskTypes", "&Task types...", "Ctrl+P", "", "action-task-types.svg", false},
    {ActionId::About, "ActionAbout", "&About...", "Ctrl+O", "help-about", "action-about.svg", false},
    {ActionId::ShowLegend, "ActionShowLegend", "Show legend", "Shift+F10", "", "action-legend.svg", true},
    {ActionId::SelectAll, "ActionSelectAll", "S&elect all", "Ctrl+A", "edit-select-all",
     "action-select-all.svg", false},
    {ActionId::ReverseSelection, "ActionReverseSelection", "Re&verse selection", "Ctrl+Shift+A", "",
     "action-reverse-selection.svg", false},
    {ActionId::Stop, "ActionStop", "S&top", "Ctrl+Shift+\\", "media-playback-stop", "action-stop.svg", false},
    {ActionId::Start, "ActionStart", "St&art", "Ctrl+Shift+.", "media-playback-start", "action-start.svg",
     false},
    {ActionId::UndeleteAndEdit, "ActionUndeleteAndEdit", "Undelete and &edit...", "Shift+Backspace", "",
     "action-undelete-edit.svg", false},
    {ActionId::Undelete, "ActionUndelete", "&Undelete", "Backspace", "edit-undo", "action-undelete.svg",
     false},
    {ActionId::RemoveFromTrash, "ActionRemoveFromTrash", "&Remove from Trash", "", "",
     "action-remove-from-trash.svg", false},
    {ActionId::EmptyTrash, "ActionEmptyTrash", "E&mpty Trash", "Ctrl+Shift+Del", "user-trash",
     "action-empty-trash.svg", false},
    {ActionId::Exit, "ActionExit", "&Exit", "", "application-exit", "action-exit.svg", false},
    {ActionId::Info, "ActionInfo", "Show &information", "Shift+F11", "", "action-info.svg", true},
    {ActionId::Logo, "ActionLogo", "Show logo", "Shift+F12", "", "action-logo.svg", true},
    {ActionId::UseAsTmpl, "ActionUseAsTmpl", "Use as template...", "Ctrl+T", "", "action-template.svg",
     false},
};
// Fails the build when an ActionId is added or removed without a matching row, so the table always
// has exactly one entry per enumerator.
static_assert(std::size(Actions) == ActionCount);

// Walks the table at compile time and is false at the first row whose id differs from its
// position; for example, swapping the Copy and Paste rows makes row 9 carry Paste, whose value is
// 10.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < std::size(Actions); ++i)
        if (static_cast<std::size_t>(Actions[i].id) != i) return false;
    return true;
}
// Together with the size check, this lets DeclOf index the array by the enum value without
// searching.
static_assert(InEnumOrder(), "the action table follows the order of ActionId");

// A window that lands turns its item on here.
constexpr TrayMenuItem TrayItems[] = {
    {true, ActionId::Exit, true},        {false, ActionId::Settings, true},
    {false, ActionId::NewVersion, true}, {false, ActionId::TaskTypes, true},
    {false, ActionId::Report, true},     {false, ActionId::MonthView, true},
    {false, ActionId::About, true},      {true, ActionId::Exit, true},
    {false, ActionId::Exit, true},
};

} // namespace

// Returns all nine entries unfiltered, separators included; the code here drops no entry whose
// shown flag is false, so that choice rests with the caller.
std::span<const TrayMenuItem> TrayMenuItems() {
    return TrayItems;
}

// The span covers the whole constexpr array in ActionId order, so position i describes the action
// whose enum value is i.
std::span<const ActionDecl> ActionTable() {
    return Actions;
}

// No bounds check: every enumerator below ActionCount lands on its own row because of the two
// static_asserts; a value cast from outside that range would index past the array.
const ActionDecl& DeclOf(ActionId id) {
    return Actions[static_cast<std::size_t>(id)];
}

} // namespace tickmind
