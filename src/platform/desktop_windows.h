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

} // namespace tickmind
