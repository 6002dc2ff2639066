#pragma once
// The tray: the program's icon, its menu (Hide/Show and Exit), the hint naming the next task
// and the attention signal when tasks come near.
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace tickmind {

struct TraySignalOptions;
class TrayAnimator;

class TrayController final : public QObject {
    Q_OBJECT
  public:
    // The menu belongs to window (its items are found among the window's children); exit is
    // the window's Exit action, the menu's last item.
    TrayController(QWidget* window, const QString& resourceFolder, const QString& caption, QAction* exit);

    QSystemTrayIcon* Icon() const { return m_tray; }
    QMenu* Menu() const { return m_menu; }
    bool IsVisible() const;
    void Hide();
    void SetHint(const QString& text);
    void Signal(const QString& title, const QString& text, const TraySignalOptions& options);
    void StopSignal();
    // Hide is offered while the window is shown, Show while it is minimised.
    void ShowWindowState(bool minimized);

  Q_SIGNALS:
    // The menu's Hide or Show.
    void hideOrShowRequested();
    // A click or double click on the icon.
    void bringForwardRequested();

  private:
    QSystemTrayIcon* m_tray = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_hide = nullptr;
    QAction* m_show = nullptr;
    TrayAnimator* m_animator = nullptr;
};

} // namespace tickmind
