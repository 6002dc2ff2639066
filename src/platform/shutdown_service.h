#pragma once
// Shutting the system down, powering it off, restarting it or logging the user off.
#include <string>

#include "core/task_values.h"

namespace tickmind {

struct [[nodiscard]] ShutdownResult {
    bool ok = false;
    std::string error; // what went wrong, for the user
};

class ShutdownService {
  public:
    virtual ~ShutdownService() = default;
    virtual ShutdownResult Request(ShutdownKind kind, bool force) = 0;
};

// Through systemd-logind on the system bus. Without force a block inhibitor on "shutdown"
// (an application asking not to be stopped) refuses the request; with force logind is asked
// directly and lets the caller pass inhibitors as far as its policy allows. Log off ends the
// caller's session, which logind does the same way with or without force.
// TICKMIND_SHUTDOWN_DRYRUN=1 sends nothing and writes one line to standard error instead.
class LogindShutdownService final : public ShutdownService {
  public:
    ShutdownResult Request(ShutdownKind kind, bool force) override;
};

// "tickmind: dry run: Reboot force" without the line break.
std::string ShutdownDryRunLine(ShutdownKind kind, bool force);

} // namespace tickmind
