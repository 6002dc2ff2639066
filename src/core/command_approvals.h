#pragma once
// The commands the user has approved: a command line, shutdown or import that came from outside
// (pasted, imported, from a template) runs only after the user has seen it once. An approval
// belongs to one task and its exact command, never to the command's text wherever it turns up.
// Kept in the data folder; commands and names in hexadecimal, so marker bytes survive unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "file_io.h"
#include "task_file.h"

namespace tickmind {

inline constexpr std::string_view ApprovedCommandsFileName = "commands.dat";

// One approved task as the task file saved it: its place among the file's sections, its
// command, and its name, which must match too before the approval is given back.
struct TaskApproval {
    std::size_t position = 0;
    std::string command;
    std::string name;
    bool operator==(const TaskApproval&) const = default;
};

// commands.dat: "task POSITION HEX-COMMAND HEX-NAME" lines, and the bare hexadecimal commands an
// older version wrote and reads (it skips the task lines as damaged). A damaged line approves nothing.
struct ApprovalsFile {
    std::unordered_set<std::string> commands; // the older form: approved wherever they appear
    std::vector<TaskApproval> tasks;          // sorted by position
    bool operator==(const ApprovalsFile&) const = default;
};
ApprovalsFile ParseApprovalsFile(std::string_view text);
// Sorted, so the same approvals always give the same file.
std::string ApprovalsFileText(const ApprovalsFile& file);

class CommandApprovals {
  public:
    explicit CommandApprovals(std::string path) : m_path(std::move(path)) {}

    // Reads the file for the tasks just loaded from the task file (ID = place in the file).
    // Without a file (the first start of this version) every command of these tasks is approved;
    // a file of the older form approves the tasks that carry its commands now. Both are then
    // written in the per-task form, so a later task with the same text is asked about.
    WriteResult Load(const TaskList& ownTasks);
    // An empty command needs no approval.
    bool IsApproved(const TTask& task) const;
    // Approves the task's present command (in memory; Store writes it).
    void Approve(const TTask& task);
    // The task list was replaced: its IDs now name other tasks.
    void ForgetAll() { m_approved.clear(); }
    // Writes the approvals as the task file was just saved from these tasks; an unchanged file
    // is not written again.
    WriteResult Store(const TaskList& tasks);
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
    std::unordered_map<std::int32_t, std::string> m_approved; // task ID -> its approved command
    std::optional<std::string> m_stored; // the file's text as last read or written; none: no file yet
    bool m_writable = true; // false when an existing file could not be read: it is never replaced
};

} // namespace tickmind
