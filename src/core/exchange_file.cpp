/*
 * Builds and reads task exchange files. ExchangeFileText writes a Tickmind header and then each
 * task's section, and ExchangeFileVersion accepts a file only when its first section is that
 * header. ImportTaskText appends a file's tasks through LoadTaskText and counts the ones the
 * caller refuses. CompleteExportName adds the chosen filter's extension to a bare name, and
 * ImportsSameFile compares paths through ResolvedPath.
 */
#include "exchange_file.h"

#include <filesystem>
#include <system_error>

#include "ini_file.h"
#include "task_values.h"

namespace tickmind {

std::string ExchangeFileText(const std::vector<const TTask*>& tasks, const TaskFileFormat& format,
                             const BuiltInNames& builtIn) {
    std::string out = "[Tickmind]\r\nVersion=" + format.version + "\r\n\r\n";
    for (const TTask* t : tasks)
        out += WriteTaskSection(*t, false, format, builtIn);
    // Drops the final two bytes. With no tasks these are the break of the header's blank line, so
    // the text is never too short for this.
    out.resize(out.size() - 2);
    return out;
}

ExportName CompleteExportName(const std::string& chosen, bool firstFilterSelected, std::string_view filter) {
    ExportName result{chosen, false};
    const std::size_t slash = chosen.find_last_of('/');
    const std::string_view name = std::string_view(chosen).substr(slash == std::string::npos ? 0 : slash + 1);
    // An empty name, as for a path ending in '/', is left as chosen. So is a name that already
    // holds a dot anywhere, such as "archive.v2".
    if (!firstFilterSelected || name.empty() || name.find('.') != std::string_view::npos) return result;
    const std::size_t first = filter.find('|');
    if (first == std::string_view::npos) return result;
    // Example: "Tasks|*.dat|All|*.*" gives the pattern "*.dat", and its last dot gives ".dat".
    std::string_view pattern = filter.substr(first + 1);
    pattern = pattern.substr(0, pattern.find('|'));
    const std::size_t dot = pattern.find_last_of('.');
    if (dot == std::string_view::npos) return result;
    const std::string_view extension = pattern.substr(dot);
    // "*.*" has no extension worth appending.
    if (extension.size() < 2 || extension.find_first_of("*?") != std::string_view::npos) return result;
    result.path += extension;
    result.extended = true;
    return result;
}

std::optional<std::string> ExchangeFileVersion(std::string_view bytes) {
    const IniDocument doc{std::string(bytes)};
    if (doc.Sections().empty() || !EqualsNoCase(doc.Sections().front().name, "Tickmind")) return std::nullopt;
    const auto version = doc.Sections().front().Find("Version");
    if (!version || version->empty()) return std::nullopt;
    // Copied out, because version views the document's text, which is destroyed on return.
    return std::string(*version);
}

ImportCounts ImportTaskText(TaskList& tasks, std::string bytes, bool skipSame, const MessageSource& messages,
                            const Clock& clock, const std::function<bool(const TTask&)>& refuse) {
    ImportCounts counts;
    std::function<bool(const TTask&)> counting;
    // Without refuse, counting stays empty and LoadTaskText gets no filter. The lambda holds
    // counts and refuse by reference, which holds only because it is used inside this call.
    if (refuse)
        counting = [&](const TTask& t) {
            const bool no = refuse(t);
            counts.refused += no ? 1 : 0;
            return no;
        };
    counts.added = LoadTaskText(tasks, std::move(bytes), skipSame, messages, clock, counting);
    return counts;
}

std::string ResolvedPath(const std::string& path) {
    std::error_code ec;
    const auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    // On any filesystem error the path is compared exactly as given.
    return ec ? path : resolved.string();
}

bool ImportsSameFile(const TTask& task, const std::string& file) {
    const CommandValue command = ParseCommand(task.Command);
    return command.form == CommandValue::Import && ResolvedPath(command.importFile) == ResolvedPath(file);
}

} // namespace tickmind
