#include "shutdown_kind.h"

#include <charconv>

#include "core/task.h"

namespace tickmind {

bool IsShutdownCommand(std::string_view command) {
    return command.starts_with(ShutdownCommandPrefix);
}

int ShutdownFlags(std::string_view command) {
    if (!IsShutdownCommand(command)) return 0;
    const std::string_view digits = command.substr(ShutdownCommandPrefix.size());
    int flags = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), flags);
    if (error != std::errc() || end != digits.data() + digits.size() || flags < 0) return 0;
    return flags;
}

ShutdownKind ShutdownKindOf(int flags) {
    switch (flags & 0x0F) {
    case 1:
        return ShutdownKind::Halt;
    case 2:
        return ShutdownKind::PowerOff;
    case 4:
        return ShutdownKind::Reboot;
    case 8:
        return ShutdownKind::LogOff;
    default:
        return ShutdownKind::None;
    }
}

ShutdownOrder ParseShutdownCommand(std::string_view command) {
    const int flags = ShutdownFlags(command);
    const ShutdownKind kind = ShutdownKindOf(flags);
    return {kind, kind != ShutdownKind::None && (flags & ShutdownForceFlag) != 0};
}

int ShutdownMessageNumber(ShutdownKind kind) {
    switch (kind) {
    case ShutdownKind::Halt:
        return 2950;
    case ShutdownKind::PowerOff:
        return 2951;
    case ShutdownKind::Reboot:
        return 2952;
    case ShutdownKind::LogOff:
        return 2953;
    case ShutdownKind::None:
        break;
    }
    return 0;
}

std::string_view ShutdownKindName(ShutdownKind kind) {
    switch (kind) {
    case ShutdownKind::Halt:
        return "Halt";
    case ShutdownKind::PowerOff:
        return "PowerOff";
    case ShutdownKind::Reboot:
        return "Reboot";
    case ShutdownKind::LogOff:
        return "LogOff";
    case ShutdownKind::None:
        break;
    }
    return "None";
}

bool ShutdownCountdown::Tick() {
    if (m_state != State::Counting) return false;
    if (--m_seconds > 0) return false;
    m_state = State::Elapsed;
    return true;
}

void ShutdownCountdown::Cancel() {
    if (m_state == State::Counting) m_state = State::Cancelled;
}

} // namespace tickmind
