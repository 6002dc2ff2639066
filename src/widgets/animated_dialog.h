#pragma once
// A secondary window that opens centred over the main window and, when the user turned
// animated windows on, zooms open from the pointer and closed towards the main window.
#include <QDialog>
#include <QPointer>

namespace tickmind {

struct AppServices;

class AnimatedDialog : public QDialog {
    Q_OBJECT
  public:
    // mainWindow is the owner and the window this one centres over and closes towards.
    AnimatedDialog(QWidget* mainWindow, bool animatedWindows, Qt::WindowFlags flags = {});
    // Animated as the user's AnimatedWindows setting says when the window is made.
    AnimatedDialog(QWidget* mainWindow, const AppServices& services, Qt::WindowFlags flags = {});

    // Windows that store something on closing do it first, then call this.
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    // Where the window appears before it zooms open; centred over the main window unless a
    // window keeps a place of its own.
    virtual void PlaceWindow();

    QWidget* MainWindow() const { return m_mainWindow; }

  private:
    QPointer<QWidget> m_mainWindow;
    bool m_animatedWindows;
};

} // namespace tickmind
