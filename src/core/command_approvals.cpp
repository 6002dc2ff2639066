/*
 * Keeps the list of commands the user has approved, each tied to one task's place, command and
 * name, and answers whether a task's present command may run. ParseApprovalsFile and
 * ApprovalsFileText convert between the file's text and ApprovalsFile, with commands and names in
 * hexadecimal. CommandApprovals::Load fills m_approved from that file for the tasks just loaded,
 * Approve and IsApproved work on it in memory, and Store turns it back into text. Load also sets
 * m_stored and m_writable, which Store uses to skip an unchanged write and to refuse to replace a
 * file it could not read.
 */
#include "command_approvals.h"

#include <algorithm>
#include <charconv>

#include "ini_file.h"

namespace tickmind {
namespace {

constexpr char HexDigits[] = "0123456789abcdef";
constexpr std::string_view TaskPrefix = "task ";

// Two lowercase digits per byte, high half first: byte 0x3A gives "3a". No space or newline can
// reach the line, so the space-separated fields stay parseable.
std::string ToHex(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += HexDigits[c >> 4];
        out += HexDigits[c & 15];
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Either case is accepted. An odd length or any non-hex character fails. Empty input gives an
// empty out and true, which is how an empty name parses.
bool FromHex(std::string_view hex, std::string& out) {
    if (hex.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// "task POSITION HEX-COMMAND HEX-NAME"; the name may be empty, the command may not.
bool ParseTaskLine(std::string_view line, TaskApproval& out) {
    // Only called for lines that start with TaskPrefix, so this leaves "POSITION HEX-COMMAND
    // HEX-NAME".
    line.remove_prefix(TaskPrefix.size());
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos) return false;
    const std::string_view position = line.substr(0, first);
    std::string_view rest = line.substr(first + 1);
    const std::size_t second = rest.find(' ');
    // Nine digits at most keep the place below 10^9, so the int32 cast in Load cannot overflow.
    if (second == std::string_view::npos || position.empty() || position.size() > 9) return false;
    const auto [end, ec] = std::from_chars(position.data(), position.data() + position.size(), out.position);
    // The whole field must be digits: "12x" and "-3" are rejected.
    if (ec != std::errc() || end != position.data() + position.size()) return false;
    const std::string_view command = rest.substr(0, second), name = rest.substr(second + 1);
    // "task 3 6c73 " parses as place 3, command "ls" and an empty name. An empty command field
    // fails.
    return !command.empty() && FromHex(command, out.command) && FromHex(name, out.name);
}

std::string TaskLine(const TaskApproval& a) {
    return std::string(TaskPrefix) + std::to_string(a.position) + ' ' + ToHex(a.command) + ' ' +
           ToHex(a.name);
}

} // namespace

// Other non-empty lines that decode as hex become bare commands. Lines that neither parse nor
// decode are dropped. FromHex clears command before each decode.
ApprovalsFile ParseApprovalsFile(std::string_view text) {
    ApprovalsFile file;
    std::string command;
    for (std::string_view line : SplitLines(text)) {
        if (line.starts_with(TaskPrefix)) {
            TaskApproval approval;
            if (ParseTaskLine(line, approval)) file.tasks.push_back(std::move(approval));
        } else if (!line.empty() && FromHex(line, command)) {
            file.commands.insert(command);
        }
    }
    // stable_sort keeps the file order within one place, and unique keeps the first of each run.
    // Two lines for place 2 with names "a" then "b" leave "a".
    std::stable_sort(file.tasks.begin(), file.tasks.end(),
                     [](const TaskApproval& a, const TaskApproval& b) { return a.position < b.position; });
    // One approval per place: the first line of a place counts, as with a key read twice.
    file.tasks.erase(
        std::unique(file.tasks.begin(), file.tasks.end(),
                    [](const TaskApproval& a, const TaskApproval& b) { return a.position == b.position; }),
        file.tasks.end());
    return file;
}

// The bare commands come first, sorted because the set has no fixed order. Task lines follow in
// the order given, which Store builds by rising place.
std::string ApprovalsFileText(const ApprovalsFile& file) {
    std::vector<std::string> lines;
    lines.reserve(file.commands.size());
    for (const std::string& c : file.commands)
        lines.push_back(ToHex(c));
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines)
        out.append(l).append("\n");
    for (const TaskApproval& a : file.tasks)
        out.append(TaskLine(a)).append("\n");
    return out;
}

// Clears all state first, so a second Load does not mix with the first. An existing file that
// cannot be read sets m_writable to false, and Store then never replaces it.
WriteResult CommandApprovals::Load(const TaskList& ownTasks) {
    m_approved.clear();
    m_stored.reset();
    ReadResult read = ReadWholeFile(m_path);
    if (read.status == ReadResult::Status::Unreadable) {
        m_writable = false;
        return {false, read.error};
    }
    m_writable = true;
    // A task counts when it is present, not removed for good, and has a command.
    auto live = [](const auto& t) { return t && t->ID != IdRemovedForGood && !t->Command.empty(); };
    if (!read.ok()) { // the first start: the user's own tasks are trusted as they stand
        for (const auto& t : ownTasks)
            if (live(t)) m_approved[t->ID] = t->Command;
        return Store(ownTasks);
    }
    m_stored = read.bytes;
    const ApprovalsFile file = ParseApprovalsFile(read.bytes);
    // In the per-task form, an approval comes back only when the task at that place still has the
    // same command and name. Nothing is written, so the file stays as read.
    if (!file.tasks.empty()) {
        for (const TaskApproval& a : file.tasks) {
            // At most nine digits: the place fits an ID.
            const TTask* t = ownTasks.FindTask(static_cast<std::int32_t>(a.position));
            if (t && t->Command == a.command && t->Name == a.name) m_approved[t->ID] = a.command;
        }
        return {true, {}};
    }
    // The older form names commands alone: they stay approved for the tasks that hold them now,
    // and for no task that comes later.
    for (const auto& t : ownTasks)
        if (live(t) && file.commands.contains(t->Command)) m_approved[t->ID] = t->Command;
    // Rewrites an older-form file in the per-task form, keeping the bare commands beside the task
    // lines.
    return Store(ownTasks);
}

bool CommandApprovals::IsApproved(const TTask& task) const {
    if (task.Command.empty()) return true;
    const auto it = m_approved.find(task.ID);
    // The stored command must equal the present one, so editing a task's command withdraws its
    // approval until Approve runs again.
    return it != m_approved.end() && it->second == task.Command;
}

// An empty command removes the entry, so a later command on this ID is asked about again.
void CommandApprovals::Approve(const TTask& task) {
    if (task.Command.empty())
        m_approved.erase(task.ID);
    else
        m_approved[task.ID] = task.Command;
}

// position counts every present task that is not removed for good, approved or not. For tasks [A
// approved, removed, B without command, C approved], A gets place 0 and C gets place 2.
WriteResult CommandApprovals::Store(const TaskList& tasks) {
    ApprovalsFile file;
    std::size_t position = 0; // the task's place among the sections the task file was written with
    for (const auto& t : tasks) {
        if (!t || t->ID == IdRemovedForGood) continue;
        if (!t->Command.empty() && IsApproved(*t)) {
            file.tasks.push_back({position, t->Command, t->Name});
            file.commands.insert(t->Command); // what an older version reads
        }
        ++position;
    }
    std::string text = ApprovalsFileText(file);
    // Text equal to the last read or written text is not written, even when m_writable is false.
    if (m_stored && text == *m_stored) return {true, {}};
    if (!m_writable) return {false, "the list of approved commands could not be read, so it is not replaced"};
    WriteResult written = WriteFileAtomically(m_path, text);
    // m_stored changes only after a successful write, so a failed write is tried again on the next
    // Store.
    if (written.ok) m_stored = std::move(text);
    return written;
}

} // namespace tickmind
