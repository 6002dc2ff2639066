#pragma once
// Task exchange files: what an export writes, how its name is completed, what an import
// accepts, and which tasks a scheduled import refuses.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "task_file.h"

namespace tickmind {

// The header, then the full section of each task in the given order, without the last line break.
std::string ExchangeFileText(const std::vector<const TTask*>& tasks, const TaskFileFormat& format,
                             const BuiltInNames& builtIn);

struct ExportName {
    std::string path;
    bool extended = false; // the extension was appended, so the dialog did not ask about this name
};
// With the first filter chosen, a name without extension gets the extension of that filter's
// pattern ("Label|*.dat|..." gives ".dat").
ExportName CompleteExportName(const std::string& chosen, bool firstFilterSelected, std::string_view filter);

// The header's Version when the file starts with a section named Tickmind holding a non-empty
// one. A header further down is refused too: its first task would be taken for the header.
std::optional<std::string> ExchangeFileVersion(std::string_view bytes);

// Appends the tasks of an exchange file; skipSame in mode 3. refuse: tasks never to append.
struct ImportCounts {
    std::size_t added = 0;
    std::size_t refused = 0;
};
ImportCounts ImportTaskText(TaskList& tasks, std::string bytes, bool skipSame, const MessageSource& messages,
                            const Clock& clock, const std::function<bool(const TTask&)>& refuse = {});

// A scheduled import of `file` must not bring in another import of the same file, or each
// firing would multiply it. Paths are compared after resolving links and "..".
bool ImportsSameFile(const TTask& task, const std::string& file);
std::string ResolvedPath(const std::string& path);

} // namespace tickmind
