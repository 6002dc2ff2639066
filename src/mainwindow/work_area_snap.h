#pragma once
// The main window snaps to the edges of the screen's work area when it comes within 20 pixels.

namespace tickmind {

inline constexpr int SnapDistance = 20;

struct SnapRect {
    int left, top, right, bottom; // the work area, right and bottom exclusive
};

// The new top-left corner for a window of size w x h about to move to x, y.
constexpr void SnapToWorkArea(int& x, int& y, int w, int h, const SnapRect& area,
                              int distance = SnapDistance) {
    const auto abs = [](int v) { return v < 0 ? -v : v; };
    if (abs(x) <= area.left + distance)
        x = area.left;
    else if (area.right - distance <= x + w && x + w <= area.right + distance)
        x = area.right - w;
    if (abs(y) <= area.top + distance)
        y = area.top;
    else if (area.bottom - distance <= y + h && y + h <= area.bottom + distance)
        y = area.bottom - h;
}

} // namespace tickmind
