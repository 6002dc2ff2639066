#pragma once
// The main window: the three task lists on their tabs, the tool bands, menus and panels,
// the task list it owns, and the rules for closing and ending the program.
#include <QMainWindow>
#include <QString>
#include <memory>

#include "core/settings_keys.h"
#include "core/task_file.h"
#include "mainwindow/app_services.h"

class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeView;

namespace tickmind {

class TTickmindMainForm final : public QMainWindow {
    Q_OBJECT
public:
    explicit TTickmindMainForm(AppServices services, QWidget* parent = nullptr);
    // Drops the tasks removed for good and writes the task file once more.
    ~TTickmindMainForm() override;

    TaskList& Tasks() { return m_tasks; }
    const LoadResult& TaskFileLoad() const { return m_load; }

    // The Exit command: close, asking first when that is set, even when closing would hide.
    void RequestExit();
    // A request from outside (tickmind --quit): close without any question.
    void CloseByMessage();
    // Brings the window forward (a second start of the program asks for this).
    void BringToFront();

    // Writes the task file now; on failure message 2000 is shown and the previous file stays.
    bool SaveTaskFile();

    // The window's texts from the loaded language.
    bool ApplyMainLanguage();

    // The tray icon, also when the desktop has none (it then stays hidden).
    QSystemTrayIcon* TrayIcon() const { return m_tray; }
    bool ExitRequested() const { return m_exitRequested; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBands();
    void CreatePages();
    void CreatePanels();
    void CreateTray();
    void ReadViewSettings();
    void WriteViewSettings();
    void ApplyPanelVisibility();
    void TogglePanel(const char* actionName, const IntKey& key);
    void OpenHelp();
    void LanguageWarning(std::string_view section);
    // Asks the exit question; true when the program may end.
    bool ConfirmExit();
    QAction* Action(const char* name) const;

    AppServices m_s;
    TaskList m_tasks;
    LoadResult m_load;
    bool m_exitRequested = false;
    bool m_closingByMessage = false;
    QTabWidget* m_pages = nullptr;
    QTreeView* m_lists[3] = {};
    QWidget* m_legend = nullptr;
    QWidget* m_info = nullptr;
    QLabel* m_infoText = nullptr;
    QWidget* m_logo = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    QMenu* m_trayMenu = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace tickmind
