#pragma once
// The shutdown command a task can carry: the prefix 0x95 0x95 0x95 and a blank, then decimal
// flags. The low four bits name what happens, 16 adds "force"; the countdown before it runs.
#include <string_view>

namespace tickmind {

enum class ShutdownKind { None = 0, Halt = 1, PowerOff = 2, Reboot = 4, LogOff = 8 };

inline constexpr int ShutdownForceFlag = 16;

struct ShutdownOrder {
    ShutdownKind kind = ShutdownKind::None;
    bool force = false;
    bool operator==(const ShutdownOrder&) const = default;
};

// True when the command starts with the shutdown prefix.
bool IsShutdownCommand(std::string_view command);

// The flags after the prefix: a plain decimal number, else 0 (a negative or damaged value
// never shuts anything down).
int ShutdownFlags(std::string_view command);

// Exactly one of the kind bits names the kind; none or several of them give None, so a
// damaged value never picks the more drastic of two meanings.
ShutdownKind ShutdownKindOf(int flags);

ShutdownOrder ParseShutdownCommand(std::string_view command);

// The countdown label: messages 2950 to 2953 for halt, power off, restart and log off; 0 for None.
int ShutdownMessageNumber(ShutdownKind kind);

// "Halt", "PowerOff", "Reboot", "LogOff" (the names the dry run prints); "None".
std::string_view ShutdownKindName(ShutdownKind kind);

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
