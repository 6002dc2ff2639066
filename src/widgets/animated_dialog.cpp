/*
 * Base for secondary windows: on showing, the window is placed (centred over the main window by
 * default) and then zoomed open; done zooms it closed before the dialog ends.
 */
#include "widgets/animated_dialog.h"

#include "core/settings_keys.h"
#include "widgets/app_services.h"
#include "widgets/window_helpers.h"

namespace tickmind {

AnimatedDialog::AnimatedDialog(QWidget* mainWindow, bool animatedWindows, Qt::WindowFlags flags)
    : QDialog(mainWindow, flags), m_mainWindow(mainWindow), m_animatedWindows(animatedWindows) {}

AnimatedDialog::AnimatedDialog(QWidget* mainWindow, const AppServices& services, Qt::WindowFlags flags)
    : AnimatedDialog(mainWindow, Read(services.settings, keys::AnimatedWindows) != 0, flags) {}

void AnimatedDialog::done(int result) {
    AnimateWindow(this, AnimateClose, m_mainWindow, m_animatedWindows);
    QDialog::done(result);
}

void AnimatedDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PlaceWindow();
    AnimateWindow(this, AnimateOpen, m_mainWindow, m_animatedWindows);
}

void AnimatedDialog::PlaceWindow() {
    CenterWindow(this, m_mainWindow);
}

} // namespace tickmind
