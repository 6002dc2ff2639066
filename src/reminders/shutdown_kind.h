#pragma once
// The countdown before a task's shutdown command runs, and the label that names what it does.
#include <string_view>

#include "core/task_values.h"

namespace tickmind {

// The countdown label: messages 2950 to 2953 for halt, power off, restart and log off; 0 for None.
int ShutdownMessageNumber(ShutdownKind kind);

// The seconds before the shutdown runs: 31 shown first, then one less each second; after the
// tick that leaves 1 the count is over and the shutdown is due.
class ShutdownCountdown {
  public:
    enum class State { Counting, Cancelled, Elapsed };
    static constexpr int StartSeconds = 31;

    int SecondsLeft() const { return m_seconds; }
    State Current() const { return m_state; }
    // One second has passed; true exactly once, on the tick that ends the count.
    bool Tick();
    // Cancelling a finished count changes nothing: the shutdown is already on its way.
    void Cancel();

  private:
    int m_seconds = StartSeconds;
    State m_state = State::Counting;
};

} // namespace tickmind
