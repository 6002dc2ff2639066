#pragma once
// The main window: the three task lists on their tabs, the tool bands, menus and panels,
// the task list it owns, and the rules for closing and ending the program.
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/command_approvals.h"
#include "core/settings_keys.h"
#include "core/task_file.h"
#include "lists/command_rules.h"
#include "lists/list_rows.h"
#include "mainwindow/main_window_actions.h"
#include "mainwindow/task_list_page.h"
#include "mainwindow/tick_driver.h"
#include "search/search_results.h"
#include "widgets/app_services.h"

class QAbstractItemView;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QToolBar;

namespace tickmind {

class TTickmindMainForm;

// The All list's line while there is no task; a language file older than the line shows the
// English text.
inline constexpr int LineAllListEmpty = 119;
inline constexpr const char* AllListEmptyText = "No tasks yet. Press Insert to add one.";

// What the program hands the main window at construction: the pieces that live outside it.
// Each may be empty (tests leave out what they do not drive); the window then goes without.
struct MainFormParts {
    // A type's small picture and whether it shows anniversaries; the program owns the type list.
    std::function<QIcon(const std::string& type)> typeIcon;
    std::function<bool(std::string_view type)> isAnniversary;
    // The types window; true when the types changed.
    std::function<bool(TTickmindMainForm& owner)> openTypesWindow;
    // Builds the reminder of a fired task; the window owns what it returns until the answer.
    std::function<QObject*(TTask& task, TTickmindMainForm& owner)> makeReminder;
    // Gets every fired task except a scheduled import, also one without a command: minimises
    // other windows when the task asks, then runs its command line or the shutdown countdown
    // (which keeps the tick waiting until it closes).
    std::function<void(TTask& task, TTickmindMainForm& owner)> runCommand;
    // The task editor. existing == nullptr: a new task, whose values the editor writes into
    // `created` on OK; otherwise it writes into *existing on OK. True on OK, false on Cancel.
    std::function<bool(TTickmindMainForm& owner, TTask* existing, TTask& created)> editTask;
    // The activation report and the month view, opened modally; they read the task list only.
    std::function<void(TTickmindMainForm& owner)> openReport;
    std::function<void(TTickmindMainForm& owner)> openMonthView;
    // The settings and About windows, opened modally.
    std::function<void(TTickmindMainForm& owner)> openSettings;
    std::function<void(TTickmindMainForm& owner)> openAbout;
    // The search window fills the result list; true when the user chose a hit (its position set).
    std::function<bool(TTickmindMainForm& owner, SearchResults& results)> openSearch;
    // The download window; an empty version: the user checks first.
    std::function<void(TTickmindMainForm& owner, const QString& version, const QString& fileName)>
        openDownload;
    // The start-up version check; run when the window is first shown and the user asked for it.
    std::function<void()> startVersionCheck;
};

class TTickmindMainForm final : public QMainWindow {
    Q_OBJECT
  public:
    explicit TTickmindMainForm(AppServices services, MainFormParts parts = {}, QWidget* parent = nullptr);
    // Drops the tasks removed for good and writes the task file once more.
    ~TTickmindMainForm() override;

    TaskList& Tasks() { return m_tasks; }
    const LoadResult& TaskFileLoad() const { return m_load; }
    // A task file that exists but could not be read is never written over.
    bool TaskFileUnreadable() const { return m_load.status == ReadResult::Status::Unreadable; }

    // The Exit command: close, asking first when that is set, even when closing would hide.
    void RequestExit();
    // A request from outside (tickmind --quit): close without any question.
    void CloseByMessage();
    // Brings the window forward (a second start of the program asks for this).
    void BringToFront();
    // The tray's Hide/Show: first a message dialog or a modal window the user has to answer.
    void HideOrShow();

    // Writes the task file now; on failure message 2000 is shown and the previous file stays.
    // Refused without a word when the file could not be read at start.
    bool SaveTaskFile();
    // A warning (a failed e-mail, a faulty language section) joins the tasks and the lists at
    // once; it fires at the next tick.
    void AddWarningTask(std::unique_ptr<TTask> warning);

    // The window's texts from the loaded language.
    bool ApplyMainLanguage();

    // The list operations the rest of the program uses.
    QAbstractItemView* ActiveList() const;
    ListKind ActiveKind() const;
    // Which of the live lists a refill rebuilds; both in one pass, as the Hot test needs All's.
    enum class Refill { Hot, All, HotAndAll };
    void RefreshList(Refill lists);
    void RefreshTrash();
    // The one way into the Trash: sets Removed and adds the row.
    void AddToTrash(TTask& task);
    bool BelongsInHot(const TTask& task) const;
    // With reveal: switch to the task's tab, select and show its row.
    TTask* FindTask(std::int32_t id, bool reveal);
    // Selects (adding to the selection) and focuses the task's row; false when it is not there.
    bool SelectTaskRow(ListKind list, std::int32_t id);
    // The IDs of the selected rows of a list, in row order.
    std::vector<std::int32_t> SelectedIds(ListKind list) const;
    TaskListModel* Model(ListKind list) const { return ListPage(list).Model(); }
    TaskListPage& ListPage(ListKind list) const { return *m_lists[static_cast<std::size_t>(list)]; }
    void HeaderClicked(ListKind list, int section, bool shift);

    // The settings window stored new values: the copies the window keeps are read again, the
    // list tooltips switched and the tray tooltip renewed.
    void SettingsApplied();
    // The language file changed (and the program renamed the tasks' built-in types): the
    // window's texts, the lists, the tray tooltip, the information panel and the help page.
    void LanguageSwitched(const std::string& helpFile);

    // The activation tick (the timer drives it) and the answer of a reminder.
    void Tick();
    void ReminderAnswered(std::int32_t id, bool edit);
    int OpenReminderCount() const { return m_ticks->OpenReminderCount(); }
    QTimer* TickTimer() const { return m_ticks->Timer(); }

    // The information panel, the tray hint and the tray signal.
    void UpdateNextTask();
    void UpdateDayLine();
    void UpdateTrayHint();
    void TraySignal(const QString& text);
    void StopTraySignal();

    // The modal windows the main window opens. Each is marked open while it is shown; while any
    // is, the tray menu offers nothing but Exit.
    enum class ModalWindow {
        TaskEditor,
        Settings,
        About,
        VersionCheck,
        NewVersionQuestion,
        ExportDialog,
        ImportDialog,
        TaskTypes,
        ConfirmDelete,
        Report,
        MonthView,
        TemplateName,
        Search,
    };
    static constexpr int ModalWindowCount = static_cast<int>(ModalWindow::Search) + 1;
    bool IsModalOpen(ModalWindow window) const { return m_modalOpen[static_cast<std::size_t>(window)]; }
    bool AnyModalOpen() const;
    // Marks a modal window open for as long as the mark lives.
    class ModalMark {
      public:
        ModalMark(TTickmindMainForm& form, ModalWindow window);
        ~ModalMark();
        ModalMark(const ModalMark&) = delete;
        ModalMark& operator=(const ModalMark&) = delete;

      private:
        TTickmindMainForm& m_form;
        ModalWindow m_window;
        bool m_wasOpen;
    };

    // Clipboard, exchange files, templates and the approval of commands (main_window_exchange.cpp).
    // The one import: mode 1 replaces every task, 2 adds all, 3 skips tasks already there;
    // scheduled: no question and no message. A scheduled replacing import waits while a modal
    // window may hold a task. Returns the number of tasks appended. carriedCommand: the approved
    // import command that brought a scheduled import; a replacing one approves it again in the new
    // tasks that hold it, so its schedule goes on without a question.
    std::size_t ImportTaskFile(const std::string& path, int mode, bool scheduled,
                               const std::string& carriedCommand = {});
    // The exports after their file dialogs; false when the file was not written (message 2008).
    bool ExportAllTo(const std::string& path);
    bool ExportSelectedTo(const std::string& path);
    void ActionCopyExecute();
    void ActionPasteExecute(bool special);
    // Looks at the clipboard's data now (a change of the clipboard only looks at its formats).
    bool CanPasteNow();
    void NewTaskFromTemplate(const std::string& name);
    void DeleteTemplate(const std::string& name);
    void UseAsTemplate();
    std::string TemplatesPath() const;
    CommandApprovals& Approvals() { return *m_approvals; }
    // The questions about commands from outside that wait for an answer.
    int PendingCommandQuestions() const { return static_cast<int>(m_questions.size()); }

    // Search and the version check (main_window_search.cpp).
    const SearchResults& SearchHits() const { return m_searchResults; }
    void ActionSearchExecute();
    void ActionFindNextExecute();
    void ActionFindPrevExecute();
    void ActionNewVersionExecute();
    // The start-up check found a newer version: restore the window, ask, download on Yes. While
    // the window is hidden in the tray the tray says so and the question waits for the window.
    void NewerVersionFound(const QString& version, const QString& fileName);

    // The tray icon, also when the desktop has none (it then stays hidden).
    QSystemTrayIcon* TrayIcon() const;
    bool ExitRequested() const { return m_exitRequested; }

  Q_SIGNALS:
    // The window has closed for good: the program ends now, whatever other window is open.
    void programEnding();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBands();
    void CreatePages();
    void CreatePanels();
    void CreateTray();
    void ConnectParts();
    void ConnectViews();
    void ConnectSettingsWindows();
    // After the settings window: the tray icon follows the minimise-to-tray switch, and a window
    // hidden in the tray comes back when the icon goes.
    void ApplyTraySwitch();
    void OpenTypesWindow();
    void ReadViewSettings();
    void WriteViewSettings();
    void ConnectAppearance();
    void SyncAppearanceChecks();
    void ArrangeBands(const std::array<int, 3>& order, const std::array<bool, 3>& newLine);
    void TabChanged(int index);
    // The lists and the tray after a tick fired tasks or brought some near.
    void AfterTick(const TickOutcome& outcome);
    QIcon RowDecoration(const TTask& task, int column) const;
    void ApplyPanelVisibility();
    // The information panel's stored height; out of range: its own.
    void SetInfoHeight(int height);
    void TogglePanel(ActionId panel, const IntKey& key);
    void OpenHelp();
    // The list tooltips as ShowTooltipForTask says.
    void ApplyTaskTooltips();
    void LanguageWarning(std::string_view section);
    // Asks the exit question; true when the program may end.
    bool ConfirmExit();
    QAction* Action(ActionId id) const { return m_actions[static_cast<std::size_t>(id)]; }

    // Asks about a waiting newer version from the event loop, once no modal window is open.
    void OfferWaitingVersion();

    void CreateExchange();
    void UpdateExchangeActions(const CommandContext& context);
    void ClipboardChanged();
    void CheckClipboard();
    void FiredCommand(TTask& task);
    void RunApprovedCommand(TTask& task);
    void AskBeforeRunning(TTask& task);
    // A command typed or confirmed in the editor, or run on the user's answer, is approved for
    // that task alone; StoreApprovals keeps the approvals with each save of the task file.
    void ApproveCommand(const TTask& task);
    void StoreApprovals();
    void ExportWithDialog(bool selected);
    void ImportWithDialog(int mode);
    void BuildTemplatesMenu();

    // The task commands (main_window_commands.cpp).
    void CreateCommands();
    // Enables the commands for the current lists and selections; also their Stop/Start pictures.
    void ActionListUpdate();
    // Selected rows of a list, counted up to two, and the task of a single one.
    std::pair<int, std::int32_t> SelectionSummary(ListKind list) const;
    CommandContext CurrentCommandContext() const;
    void ActionAddExecute();
    void ActionChangeExecute();
    // The editor on an existing task; reselect: the list whose row is selected again afterwards.
    void ChangeTask(TTask& task, std::optional<ListKind> reselect);
    // The program's task editor; the caller approves a command confirmed with OK once the task has its ID.
    bool EditTask(TTask* existing, TTask& created);
    void ActionDeleteExecute(bool forGood);
    // Deletes the selected rows of a list, asking first when that is set.
    void DeleteSelected(ListKind list, bool forGood, bool leaveInReminder, int question);
    void ActionRemoveFromTrashExecute();
    void ActionEmptyTrashExecute();
    void ActionUndeleteExecute();
    void ActionUndeleteAndEditExecute();
    void ActionStopExecute();
    void ActionStartExecute();
    void ActionSelectAllExecute();
    void ActionReverseSelectionExecute();
    void TrayMenuAboutToShow();
    void CreateSearchCommands();
    // Next and Prev follow the result list and its position.
    void UpdateFindActions();
    // Reveals the task of a hit; a task removed for good since reveals nothing.
    void RevealHit(std::optional<std::int32_t> id);
    // The tray signal when a task the user changed or started comes near.
    void SignalIfEntersHot(const TTask& task, const QString& text);

    AppServices m_s;
    std::array<QAction*, ActionCount> m_actions{};
    TaskList m_tasks;
    LoadResult m_load;
    bool m_exitRequested = false;
    bool m_closingByMessage = false;
    // The program is ending: no window may open any more, a failed save is only reported.
    bool m_quitting = false;
    bool m_snapping = false;
    QTabWidget* m_pages = nullptr;
    std::array<TaskListPage*, 3> m_lists{}; // Hot, All, Trash
    bool m_defTabsFont = true;
    std::array<int, 3> m_bandWidths = {128, 73, 403};
    mutable QHash<QString, QIcon> m_decorations;
    QWidget* m_legend = nullptr;
    class InfoPanel* m_info = nullptr;
    QWidget* m_logo = nullptr;
    QWidget* m_bottomPanels = nullptr; // the information and logo panels
    class QSplitter* m_panelSplitter = nullptr;
    class TrayController* m_tray = nullptr;
    class TZumaHint* m_hint = nullptr;
    class HintFilter* m_hintFilter = nullptr;
    std::unique_ptr<class InfoDat> m_infoDat;
    std::unique_ptr<class DayLineTracker> m_dayTracker;
    MainFormParts m_parts;
    TickDriver* m_ticks = nullptr;
    SearchResults m_searchResults;
    std::array<bool, ModalWindowCount> m_modalOpen{};
    // A newer version found while a modal window was open: asked about once it closes.
    std::optional<std::pair<QString, QString>> m_versionWaiting;
    bool m_shownOnce = false;
    QIcon m_stopIcons[2];  // cyclic, single
    QIcon m_startIcons[2]; // cyclic, single
    QIcon m_noPicture;
    CommandPicture m_stopPicture = CommandPicture::None;
    CommandPicture m_startPicture = CommandPicture::None;
    std::unique_ptr<CommandApprovals> m_approvals;
    std::vector<QPointer<class TCommandQuestionForm>> m_questions;
    bool m_clipboardHoldsTask = false;
    bool m_clipboardChecked = false; // m_clipboardHoldsTask comes from the data, not the formats
    // Counts the imports that replaced every task: an answer for an older list is void.
    int m_taskListGeneration = 0;
    bool m_importRetryPending = false;
};

} // namespace tickmind
