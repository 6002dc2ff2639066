#include "command_approvals.h"

#include <algorithm>
#include <vector>

#include "ini_file.h"

namespace tickmind {
namespace {

constexpr char HexDigits[] = "0123456789abcdef";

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

// A damaged line approves nothing.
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

} // namespace

std::unordered_set<std::string> ParseApprovedCommands(std::string_view text) {
    std::unordered_set<std::string> commands;
    std::string command;
    for (std::string_view line : SplitLines(text))
        if (!line.empty() && FromHex(line, command)) commands.insert(command);
    return commands;
}

std::string ApprovedCommandsText(const std::unordered_set<std::string>& commands) {
    std::vector<std::string> lines;
    lines.reserve(commands.size());
    for (const std::string& c : commands)
        lines.push_back(ToHex(c));
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines)
        out.append(l).append("\n");
    return out;
}

WriteResult CommandApprovals::Load(const TaskList& ownTasks) {
    m_approved.clear();
    ReadResult read = ReadWholeFile(m_path);
    if (read.status == ReadResult::Status::Unreadable) {
        m_writable = false;
        return {false, read.error};
    }
    m_writable = true;
    if (read.ok()) {
        m_approved = ParseApprovedCommands(read.bytes);
        return {true, {}};
    }
    for (const auto& task : ownTasks)
        if (task && task->ID != IdRemovedForGood && !task->Command.empty()) m_approved.insert(task->Command);
    return WriteFileAtomically(m_path, ApprovedCommandsText(m_approved));
}

bool CommandApprovals::IsApproved(std::string_view command) const {
    return command.empty() || m_approved.contains(std::string(command));
}

WriteResult CommandApprovals::Approve(std::string_view command) {
    if (IsApproved(command)) return {true, {}};
    m_approved.insert(std::string(command));
    if (!m_writable) return {false, "the list of approved commands could not be read, so it is not replaced"};
    return WriteFileAtomically(m_path, ApprovedCommandsText(m_approved));
}

} // namespace tickmind
