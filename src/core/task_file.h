#pragma once
// The task list and the task file tasks.dat: its layout byte for byte, the section writer
// shared with exchange files, clipboard and templates, the loader and the crash-safe save.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "date_time.h"
#include "file_io.h"
#include "messages.h"
#include "task.h"

namespace tickmind {

inline constexpr std::string_view TaskFileName = "tasks.dat";
inline constexpr std::string_view ProgramVersion = "2.4";

// How real numbers and the header are written.
struct TaskFileFormat {
    std::string version{ProgramVersion};
    char decimalSeparator = '.';
};

// The ordered list that owns every task. A task's ID is its index; a task removed for good
// keeps its place with ID -10 so that no other ID changes during a run.
class TaskList {
  public:
    TTask& Append(std::unique_ptr<TTask> task);
    std::size_t Size() const { return m_tasks.size(); }
    TTask& operator[](std::size_t i) { return *m_tasks[i]; }
    const TTask& operator[](std::size_t i) const { return *m_tasks[i]; }
    // The entry with that ID (never one removed for good), or nullptr.
    TTask* FindTask(std::int32_t id);
    const TTask* FindTask(std::int32_t id) const;
    // Frees every task (an import that replaces all); nothing may refer to them any more.
    void Clear() { m_tasks.clear(); }
    // Drops the entries removed for good; only when the list is given up (shut-down).
    void DropRemovedForGood();

    auto begin() const { return m_tasks.begin(); }
    auto end() const { return m_tasks.end(); }

  private:
    std::vector<std::unique_ptr<TTask>> m_tasks;
};

// No value may carry a line break into the file, or its line would split and the rest become
// other keys or sections. A lone CR, a lone LF and the escape byte ESC are stored as ESC "r",
// ESC "n" and ESC ESC; an ESC before anything else reads as itself (older files never escaped).
std::string EncodeLine(std::string_view value);
std::string DecodeLine(std::string_view value);
// In a text a line break (CR LF) is stored as the two characters "#0", the rest as EncodeLine.
std::string EncodeText(std::string_view text);
std::string DecodeText(std::string_view value);
// Built-in types are stored as their digit "0" to "4", user types by name.
std::string EncodeType(std::string_view type, const BuiltInNames& builtIn);
std::string DecodeType(std::string_view value, const BuiltInNames& builtIn);

// "[Task ID]" CR LF, the 25 key lines, an empty line; bodyOnly: the 25 key lines alone.
std::string WriteTaskSection(const TTask& task, bool bodyOnly, const TaskFileFormat& format,
                             const BuiltInNames& builtIn);
// The whole file: header, the sections of the live tasks, without the last CR LF.
std::string BuildTaskFileText(const TaskList& tasks, const TaskFileFormat& format,
                              const BuiltInNames& builtIn);

// The task as writing it to a task file and reading it back gives it: numbers rounded to their
// stored digits, a typed "#0" a line break.
TTask StoredForm(const TTask& task, const BuiltInNames& builtIn);

// Writes the task list to path atomically (backup path + ".bak"); on failure the previous
// file stays intact, no temporary file is left, and the error says why.
WriteResult SaveTaskFile(const TaskList& tasks, const std::string& path, const TaskFileFormat& format,
                         const BuiltInNames& builtIn);

struct [[nodiscard]] LoadResult {
    ReadResult::Status status = ReadResult::Status::Missing;
    std::string error;
    std::size_t added = 0;
};

// Appends the tasks of a task file (a missing file adds nothing). The first section is the
// header whatever its name. Activations are computed except for snoozed tasks and tasks in
// the Trash; an Accepted earlier than the computed activation replaces it.
LoadResult LoadTaskFile(TaskList& tasks, const std::string& path, bool skipSame,
                        const MessageSource& messages, const Clock& clock);
// refuse: tasks of the text that are never appended (they do not count as added).
std::size_t LoadTaskText(TaskList& tasks, std::string bytes, bool skipSame, const MessageSource& messages,
                         const Clock& clock, const std::function<bool(const TTask&)>& refuse = {});

// Appends a task made elsewhere (warning tasks); its activation is the creator's business.
TTask& AddTask(TaskList& tasks, std::unique_ptr<TTask> task);

} // namespace tickmind
