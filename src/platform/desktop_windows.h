#pragma once
// The desktop's top-level windows, so a firing task can minimise the other programs' windows.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tickmind {

struct WindowInfo {
    std::uint64_t id = 0;
    std::int64_t pid = 0; // 0 when the window does not say
    std::string title;    // UTF-8
    bool visible = false;
    bool owned = false; // a dialog or other transient of another window
};

class DesktopWindows {
  public:
    virtual ~DesktopWindows() = default;
    virtual std::vector<WindowInfo> TopLevelWindows() = 0;
    virtual void Minimize(std::uint64_t id) = 0;
};

// The X11 window manager's client list when Qt runs on xcb; elsewhere (Wayland, offscreen) a list
// that is always empty, because no other program's windows can be reached there.
std::unique_ptr<DesktopWindows> CreateDesktopWindows();

// Minimises every visible, titled window without an owner that does not belong to ownPid.
void MinimizeOthers(DesktopWindows& windows, pid_t ownPid);

// "Run minimised" for a started program: a launcher cannot ask an X11 program to map its window
// iconic, so the windows the program maps are minimised as they appear, found by their process
// ID (_NET_WM_PID). Each window without an owner is minimised once, while the watch lasts; a
// program that hands its window to another process (a running browser, a service started over
// D-Bus) is not found, and on Wayland there are no windows to see.
class StartedWindowMinimizer {
  public:
    explicit StartedWindowMinimizer(DesktopWindows& windows) : m_windows(windows) {}
    // The watch lasts for `polls` calls of Poll.
    void Watch(std::int64_t pid, int polls);
    // One look at the desktop's windows; false once nothing is watched any more.
    bool Poll();
    bool Watching() const { return !m_watches.empty(); }

  private:
    struct Watched {
        std::int64_t pid;
        int pollsLeft;
    };
    DesktopWindows& m_windows;
    std::vector<Watched> m_watches;
    std::vector<std::uint64_t> m_minimized; // each window once: the user may restore it at once
};

} // namespace tickmind
