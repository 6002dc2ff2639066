#pragma once
// Starting at log-in: the XDG autostart entries in $XDG_CONFIG_HOME/autostart. Reading takes an
// entry as the desktop does (Hidden, X-GNOME-Autostart-enabled, OnlyShowIn, NotShowIn) and asks
// whether its Exec starts this program for one data folder; writing builds a valid entry whose
// Exec line quotes the program's path and data folder by the Desktop Entry rules, and turning an
// entry someone else wrote on or off changes only the keys it must.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tickmind {

// $XDG_CONFIG_HOME when it is an absolute path, else home + "/.config"; then the autostart
// folder, and the path of the default data folder's entry in it.
std::string AutostartFolderPath(std::string_view xdgConfigHome, std::string_view home);
std::string AutostartEntryPath(std::string_view xdgConfigHome, std::string_view home);

// The entry's file name for a data folder: the default folder keeps "tickmind.desktop", another
// gets a name of its own derived from its canonical path, so two folders never share an entry.
std::string AutostartFileName(std::string_view canonicalFolder, bool defaultFolder);

// A key of the [Desktop Entry] group, unescaped; nothing when the group lacks it.
std::optional<std::string> DesktopEntryValue(std::string_view text, std::string_view key);
// The text with one key of the [Desktop Entry] group set (added at the group's end when missing)
// or removed; every other line stays as it was.
std::string WithDesktopEntryValue(std::string_view text, std::string_view key, std::string_view value);
std::string WithoutDesktopEntryKey(std::string_view text, std::string_view key);

// Whether the desktop starts the entry at log-in: not Hidden, not X-GNOME-Autostart-enabled=false,
// and shown in one of the current desktops ($XDG_CURRENT_DESKTOP) by OnlyShowIn and NotShowIn.
bool AutostartEntryEnabled(std::string_view text, const std::vector<std::string>& desktops);
// The least change that makes the desktop start the entry, or keeps it from starting it.
std::string EnabledAutostartEntry(std::string_view text, const std::vector<std::string>& desktops);
std::string DisabledAutostartEntry(std::string_view text);

// One instance of the program as an entry may start it.
struct AutostartTarget {
    std::string executable;    // this program's path
    std::string dataFolder;    // this instance's data folder
    std::string defaultFolder; // the folder a start without --data-dir uses
    std::string home;          // what a relative --data-dir is taken from
    std::string CanonicalFolder() const;
    bool IsDefaultFolder() const;
};
// True when the entry's Exec runs this program (by its path, or by the name "tickmind" as the
// menu entry does) for the target's data folder (--data-dir, or none for the default folder).
bool AutostartEntryStarts(std::string_view text, const AutostartTarget& target);

struct AutostartPlace {
    std::string folder;                // $XDG_CONFIG_HOME/autostart
    std::vector<std::string> desktops; // $XDG_CURRENT_DESKTOP, split at ':'
};
// $XDG_CURRENT_DESKTOP as a list.
std::vector<std::string> CurrentDesktops(std::string_view xdgCurrentDesktop);
// True when an enabled entry of the folder starts the target.
bool AutostartOn(const AutostartPlace& place, const AutostartTarget& target);
struct AutostartChange {
    std::string path;  // the entry written or removed (the last one)
    std::string error; // empty when it worked
};
// Turns starting at log-in on or off. On: an entry that starts the target but is switched off is
// switched on; without one, a new entry is written under the folder's own name (someone else's
// file of that name stays). Off: this program's own unchanged entry is removed, any other entry
// that starts the target is switched off.
AutostartChange SetAutostart(const AutostartPlace& place, const AutostartTarget& target, bool on);

// One argument as the Exec key wants it, before the key's own string escapes.
std::string QuoteExecArgument(std::string_view argument);
// The Exec value of a command line (quoted, "%" doubled, backslashes escaped for the file).
std::string ExecValue(const std::vector<std::string>& arguments);
// The arguments of an Exec value; empty when the quoting is broken.
std::vector<std::string> SplitExecValue(std::string_view value);

// dataFolder empty: the default folder, so no --data-dir argument.
std::string AutostartEntryText(const std::string& executable, const std::string& dataFolder);

// True when the entry is not hidden and its Exec runs the executable.
bool AutostartEntryRuns(std::string_view entryText, std::string_view executable);

struct AutostartState {
    bool exists = false;
    bool runsUs = false;
};
AutostartState ReadAutostartEntry(const std::string& path, std::string_view executable);

// Writes the entry through a temporary file (creating the folder); the reason when it failed.
std::string WriteAutostartEntry(const std::string& path, const std::string& executable,
                                const std::string& dataFolder);
// Removes the entry when it runs this executable; someone else's entry stays. The reason when
// it could not be removed.
std::string RemoveAutostartEntry(const std::string& path, std::string_view executable);

} // namespace tickmind
