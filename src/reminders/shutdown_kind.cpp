/*
 * Gives each shutdown kind its countdown label's message number and steps the countdown, which
 * only a running count can end or cancel.
 */
#include "shutdown_kind.h"

namespace tickmind {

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

bool ShutdownCountdown::Tick() {
    if (m_state != State::Counting) return false;
    // Starting from 31, the thirty-first tick brings the count to 0 and is the only one that
    // returns true.
    if (--m_seconds > 0) return false;
    m_state = State::Elapsed;
    return true;
}

void ShutdownCountdown::Cancel() {
    if (m_state == State::Counting) m_state = State::Cancelled;
}

} // namespace tickmind
