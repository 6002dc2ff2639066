#pragma once
// A fired task's command line: the job the command runner works on, the "%n"/"%t" substitution,
// shell-style word splitting, and whether the result is opened (document, folder, URL) or run.
#include <string>
#include <string_view>
#include <vector>

namespace tickmind {

// The ID of the throw-away task behind the task editor's "Try" button.
inline constexpr int TryTaskId = -1000;

// The runner's own copy of what it needs from the task, filled on the main thread.
struct CommandJob {
    std::string command;
    std::string name; // the task's Name
    std::string text; // the task's Text
    bool runMinimized = false;
    bool minimizeOthers = false;
    int taskId = 0;

    bool IsTestRun() const { return taskId == TryTaskId; }
};

// Replaces "%n" by the name, then "%t" by the text, unless the name or the text holds either
// marker; then the command is returned as it is.
std::string SubstituteCommand(std::string_view command, std::string_view name, std::string_view text);

struct [[nodiscard]] SplitResult {
    std::vector<std::string> words;
    std::string error; // empty when the line was split
};

// Splits a command line as a POSIX shell splits plain words: blanks separate, single quotes keep
// everything, double quotes keep all but \" \\ \$ \`, a backslash outside quotes keeps the next
// character. Nothing is expanded: "$", backticks, ";" and globs are ordinary characters.
SplitResult SplitCommandLine(std::string_view line);

// True for "scheme://..." and the scheme-only URLs a desktop opens (mailto:, tel:, ...).
bool LooksLikeUrl(std::string_view text);

enum class CommandAction { Open, Run, Fail };

struct CommandPlan {
    CommandAction action = CommandAction::Fail;
    std::string openTarget;         // Open: an existing path or a URL
    bool openTargetIsUrl = false;   // Open: the target is a URL, not a path
    std::vector<std::string> words; // Run: the program and its arguments
    std::string error;              // Fail: why nothing can be started
};

// Splits the job's command, substitutes inside each word (so a name or text is always data within
// one argument), and decides: a single existing document, folder or URL (also a bare "www."
// address) is opened, anything else is run as a program with arguments; an existing program's path
// with blanks, given alone without quotes, is run as it is.
CommandPlan PlanCommand(const CommandJob& job);

} // namespace tickmind
