#pragma once
// Starting at log-in: the XDG autostart entry $XDG_CONFIG_HOME/autostart/tickmind.desktop.
// Reading decides whether the entry starts this program; writing builds a valid entry whose
// Exec line quotes the program's path and data folder by the Desktop Entry rules.
#include <string>
#include <string_view>
#include <vector>

namespace tickmind {

// $XDG_CONFIG_HOME when it is an absolute path, else home + "/.config"; then the entry's path.
std::string AutostartEntryPath(std::string_view xdgConfigHome, std::string_view home);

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
