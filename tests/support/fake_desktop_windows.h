#pragma once
#include <cstdint>
#include <vector>

#include "platform/desktop_windows.h"

namespace tickmind::test {

// A desktop with the given windows; records which ones were minimised.
class FakeDesktopWindows final : public DesktopWindows {
  public:
    explicit FakeDesktopWindows(std::vector<WindowInfo> windows = {}) : m_windows(std::move(windows)) {}
    std::vector<WindowInfo> TopLevelWindows() override { return m_windows; }
    void Minimize(std::uint64_t id) override { minimized.push_back(id); }
    std::vector<std::uint64_t> minimized;

  private:
    std::vector<WindowInfo> m_windows;
};

} // namespace tickmind::test
