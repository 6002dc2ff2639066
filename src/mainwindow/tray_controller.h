#pragma once
// The tray: the program's icon, its menu (Hide/Show, the main window's commands, Exit), the hint
// naming the next task and the attention signal when tasks come near.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "mainwindow/main_window_actions.h"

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
    using ActionOf = std::function<QAction*(ActionId)>;
    // The menu belongs to window; its items after Hide/Show are those of TrayMenuItems() that are
    // shown, each running the window's action that actionOf gives.
    TrayController(QWidget* window, const QString& resourceFolder, const QString& caption, ActionOf actionOf);

    QSystemTrayIcon* Icon() const { return m_tray; }
    QMenu* Menu() const { return m_menu; }
    bool IsVisible() const;
    void Hide();
    void SetHint(const QString& text);
    void Signal(const QString& title, const QString& text, const TraySignalOptions& options);
    void StopSignal();
    // Hide is offered (and the default item) while the window is shown, Show while it is minimised.
    void ShowWindowState(bool minimized);
    // Before the menu opens: the items take their actions' captions; while a modal window waits
    // for the user every item but Exit is disabled.
    void UpdateItems(bool modalOpen);

  Q_SIGNALS:
    // The menu's Hide or Show.
    void hideOrShowRequested();
    // A click or double click on the icon.
    void bringForwardRequested();

  private:
    struct Item {
        QAction* item;
        QAction* action; // the window's action it runs
        ActionId id;
    };
    QSystemTrayIcon* m_tray = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_hide = nullptr;
    QAction* m_show = nullptr;
    std::vector<Item> m_items;
    TrayAnimator* m_animator = nullptr;
};

} // namespace tickmind
