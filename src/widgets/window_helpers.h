#pragma once
// Helpers shared by the secondary windows: placement and animation, the drop-down width of
// combo boxes whose items are wider than the box, control names and file dialog filters.
#include <QObject>
#include <QString>

class QComboBox;
class QWidget;

namespace tickmind {

// Centres the form over the main window when it is visible (then keeps it 10 pixels inside the
// work area), else over the screen. A maximised form stays where it is. A null main window
// counts as hidden.
void CenterWindow(QWidget* form, QWidget* mainWindow);

inline constexpr int AnimateOpen = 0;
inline constexpr int AnimateClose = 1;

// A short rubber-band zoom: AnimateOpen from the mouse pointer to the window, AnimateClose from
// the window to the bottom-right corner of the main window (of the screen when it is hidden).
// Nothing unless animatedWindowsSetting is on; other modes do nothing. Never blocks input.
void AnimateWindow(QWidget* window, int mode, QWidget* mainWindow, bool animatedWindowsSetting);

// The object name of the rubber band while an animation runs.
inline constexpr char WindowAnimationName[] = "tickmindWindowAnimation";

// Makes the drop-down list at least as wide as the widest item text + extra + 12 pixels.
void FitDropDownWidth(QComboBox* combo, int extra);

// Gives a control the name its window's design and language table know it by.
template <typename T> T* Named(T* object, const char* name) {
    object->setObjectName(QLatin1String(name));
    return object;
}

// A filter of the stored form "Text|patterns|Text|patterns" as a file dialog takes it:
// "Text (p1 p2);;...". "*.*" is every file, which on Linux is "*" (many names have no dot).
QString FileDialogFilter(const QString& filter);

} // namespace tickmind
