#pragma once
// The commands the user has approved: a command line, shutdown or import that came from outside
// (pasted, imported) runs only after the user has seen it once. Kept in the data folder, one
// command a line in hexadecimal, so marker bytes and any other byte survive unchanged.
#include <string>
#include <string_view>
#include <unordered_set>

#include "file_io.h"
#include "task_file.h"

namespace tickmind {

inline constexpr std::string_view ApprovedCommandsFileName = "commands.dat";

// The approved commands of a file's text: a damaged line approves nothing.
std::unordered_set<std::string> ParseApprovedCommands(std::string_view text);
// One command a line in sorted order, so the same set always gives the same file.
std::string ApprovedCommandsText(const std::unordered_set<std::string>& commands);

class CommandApprovals {
  public:
    explicit CommandApprovals(std::string path) : m_path(std::move(path)) {}

    // Reads the file. When there is none yet (the first start of this version) the commands of
    // the user's own task file are the first approved ones and the file is written.
    WriteResult Load(const TaskList& ownTasks);
    // An empty command needs no approval.
    bool IsApproved(std::string_view command) const;
    // Records the command; already known ones are not written again.
    WriteResult Approve(std::string_view command);
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
    std::unordered_set<std::string> m_approved;
    bool m_writable = true; // false when an existing file could not be read: it is never replaced
};

} // namespace tickmind
