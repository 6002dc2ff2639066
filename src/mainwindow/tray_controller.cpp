/*
 * Puts a tray icon and its menu on a window and turns clicks on either into signals or the
 * window's own actions. The constructor adds Hide and Show first, then one item per shown entry of
 * TrayMenuItems(), each a separate QAction that triggers the window's action that actionOf gives.
 * UpdateItems copies captions and enabled states from those actions before the menu opens, and
 * ShowWindowState switches which of Hide and Show is visible and default. Signal and StopSignal go
 * through to a TrayAnimator that swaps the program icon with an alert icon.
 */
#include "tray_controller.h"

#include <QAction>
#include <QSystemTrayIcon>

#include "mainwindow/tray_signal.h"
#include "widgets/app_icons.h"

namespace tickmind {

TrayController::TrayController(QWidget* window, const QString& resourceFolder, const QString& caption,
                               ActionOf actionOf)
    : QObject(window) {
    // Kept as the animator's picture 0, so StopSignal puts this icon back.
    const QIcon program = AppIcon(resourceFolder, QString(), QStringLiteral("tickmind-tray.svg"));
    m_tray = new QSystemTrayIcon(window);
    m_tray->setObjectName(QStringLiteral("TrayIcon"));
    m_tray->setIcon(program);
    m_tray->setToolTip(caption);
    m_menu = new TrayMenu(caption, window);
    m_menu->setObjectName(QStringLiteral("TrayMenu"));
    m_hide = m_menu->addAction(QStringLiteral("&Hide"));
    m_hide->setObjectName(QStringLiteral("MnuItmHide"));
    m_show = m_menu->addAction(QStringLiteral("&Show"));
    m_show->setObjectName(QStringLiteral("MnuItmShow"));
    // The window starts shown, so only Hide is offered until ShowWindowState says otherwise.
    m_show->setVisible(false);
    m_menu->setDefaultAction(m_hide);
    for (const TrayMenuItem& entry : TrayMenuItems()) {
        if (!entry.shown) continue;
        if (entry.separator) {
            m_menu->addSeparator();
            continue;
        }
        // The result is used without a null check, so actionOf must give an action for every shown
        // entry that is not a separator.
        QAction* action = actionOf(entry.id);
        QAction* item = m_menu->addAction(action->icon(), action->text());
        item->setObjectName(QStringLiteral("Tray") + action->objectName());
        // A copy rather than the window's action itself, so UpdateItems can disable it while a
        // modal window is open without changing the window's action.
        connect(item, &QAction::triggered, action, &QAction::trigger);
        m_items.push_back({item, action, entry.id});
    }
    connect(m_hide, &QAction::triggered, this, &TrayController::hideOrShowRequested);
    connect(m_show, &QAction::triggered, this, &TrayController::hideOrShowRequested);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // The context click is left to the menu set below; only a click or a double click asks for
        // the window.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            Q_EMIT bringForwardRequested();
    });
    m_tray->setContextMenu(m_menu);
    m_animator = new TrayAnimator(
        m_tray, program, AppIcon(resourceFolder, QString(), QStringLiteral("tickmind-tray-alert.svg")), this);
}

bool TrayController::IsVisible() const {
    return m_tray->isVisible();
}

void TrayController::Hide() {
    m_tray->hide();
}

void TrayController::SetHint(const QString& text) {
    m_tray->setToolTip(text);
}

void TrayController::Signal(const QString& title, const QString& text, const TraySignalOptions& options) {
    m_animator->TraySignal(title, text, options);
}

void TrayController::StopSignal() {
    m_animator->StopTraySignal();
}

void TrayController::ShowWindowState(bool minimized) {
    m_hide->setVisible(!minimized);
    m_show->setVisible(minimized);
    m_menu->setDefaultAction(minimized ? m_show : m_hide);
}

void TrayController::UpdateItems(bool modalOpen) {
    m_hide->setEnabled(!modalOpen);
    m_show->setEnabled(!modalOpen);
    for (const Item& i : m_items) {
        i.item->setText(i.action->text());
        // Exit stays enabled even with a modal window open, so the program can still be ended from
        // the tray.
        i.item->setEnabled(i.id == ActionId::Exit || (!modalOpen && i.action->isEnabled()));
    }
}

} // namespace tickmind
