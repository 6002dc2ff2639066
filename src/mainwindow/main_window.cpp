/*
 * Builds and runs the main window. The constructor creates actions, menus, tool bars, the three
 * list pages, panels and tray in a fixed order, because later steps look up menus by object name
 * and wire actions made earlier. Tasks live in m_tasks, and a TickDriver moves time forward
 * through hooks that call back here to check the Hot list, renew the day line, save and refresh
 * after each tick. Reminder answers and language switches refill the lists and save the task file.
 * closeEvent hides to the tray, asks for confirmation or emits programEnding, and the destructor
 * stops the ticks and saves once more.
 */
#include "main_window.h"

#include <functional>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QScreen>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <iostream>

#include "config/apply_language.h"
#include "core/data_folder.h"
#include "core/file_io.h"
#include "core/values.h"
#include "engine/scheduler.h"
#include "mainwindow/hint_window.h"
#include "mainwindow/info_dat.h"
#include "mainwindow/info_panel.h"
#include "mainwindow/main_window_actions.h"
#include "mainwindow/main_window_language.h"
#include "mainwindow/task_info_text.h"
#include "mainwindow/task_list_model.h"
#include "mainwindow/tray_controller.h"
#include "mainwindow/tray_signal.h"
#include "mainwindow/work_area_snap.h"
#include "widgets/app_icons.h"
#include "widgets/language_locale.h"
#include "widgets/log.h"
#include "widgets/message_dialog.h"
#include "widgets/qt_values.h"

namespace tickmind {
namespace {

// Always usable: leaving and the panels.
constexpr ActionId EnabledActions[] = {ActionId::Exit, ActionId::ShowLegend, ActionId::Info, ActionId::Logo};

// CreatePages indexes both arrays by the tab index, so their order is the tab order: Hot, All,
// Trash.
constexpr const char* PageCaptions[3] = {"Hot", "All", "Trash"};
constexpr const char* PageIcons[3] = {"tab-hot.svg", "tab-all.svg", "tab-trash.svg"};

// Items start disabled, and callers that need a live item, such as the tab positions, enable it
// themselves.
QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QLatin1String(name));
    a->setEnabled(false); // its command comes with the list views
    return a;
}

// The menu and its menu action both get a name, the action's with "Action" appended, so that
// findChild can later reach the menu by name, as CreateMenus and CreateToolBands do.
QMenu* AddSubMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* m = parent->addMenu(QString::fromUtf8(caption));
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Action"));
    return m;
}

// The "Appearance" submenu; the pop-up copy carries the suffix its twin names use.
void AddAppearanceMenu(QMenu* parent, bool popup) {
    // The lambda picks the name for the copy being built: with popup true, for example, the
    // submenu is named "MnuItmAppearance1" instead of "MnuItmAppearance".
    auto n = [popup](const char* main, const char* twin) { return popup ? twin : main; };
    QMenu* appearance = AddSubMenu(parent, n("MnuItmAppearance", "MnuItmAppearance1"), "Appearance");
    QMenu* showAs = AddSubMenu(appearance, n("MnuItemShowAs", "MnuItemShowAs1"), "Show as");
    AddMenuItem(showAs, n("MnuItmShowAsIcons", "MnuItmShowAsIcons1"), "Icons");
    AddMenuItem(showAs, n("MnuItmShowAsList", "MnuItmShowAsList1"), "List");
    AddMenuItem(showAs, n("MnuItmShowAsReport", "MnuItmShowAsReport1"), "Report");
    AddMenuItem(showAs, n("MnuItmShowAsSmallIcons", "MnuItmShowAsSmallIcons1"), "Small icons");
    QMenu* background = AddSubMenu(appearance, n("Setbackground1", "Setbackground2"), "Set background color");
    AddMenuItem(background, n("MnuItmColorDefault", "MnuItmColorDefault1"), "Default");
    AddMenuItem(background, n("MnuItmColorChoose", "MnuItmColorChoose1"), "Other...");
    QMenu* font = AddSubMenu(appearance, n("Headerfont1", "Headrefont1"), "Font style");
    AddMenuItem(font, n("MnuItmHeaderFontDefault", "MnuItmHeaderFontDefault1"), "Default");
    AddMenuItem(font, n("MnuItmHeaderFontChoose", "MnuItmHeaderFontChoose1"), "Other...");
    AddMenuItem(appearance, n("MnuItmShowGridLines", "MnuItmShowGridLines1"), "Grid lines");
}

QString Caption() {
    return QString::fromLatin1(ApplicationTitle);
}

// Runs an action on a double click of the widget it watches.
class DoubleClickFilter final : public QObject {
  public:
    // Parented to the watched widget, the filter is deleted together with it.
    DoubleClickFilter(QWidget* watched, QAction* action) : QObject(watched), m_action(action) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every double click is consumed here, so the watched widget itself never receives one,
        // while other events go through unchanged.
        if (event->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(watched, event);
        m_action->trigger(); // nothing while the action is disabled
        return true;
    }

  private:
    QAction* m_action;
};

// Calls back on any mouse press on the widget it watches, on a row or on the empty space below
// the rows alike; the press goes on to the widget.
class PressFilter final : public QObject {
  public:
    // Parented to the watched widget like DoubleClickFilter, so the callback lives exactly as long
    // as the widget.
    PressFilter(QWidget* watched, std::function<void()> pressed)
        : QObject(watched), m_pressed(std::move(pressed)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) m_pressed();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> m_pressed;
};

} // namespace

// Services and parts are moved into members first, because every Create step below reads m_s or
// m_parts.
TTickmindMainForm::TTickmindMainForm(AppServices services, MainFormParts parts, QWidget* parent)
    : QMainWindow(parent), m_s(std::move(services)), m_parts(std::move(parts)) {
    setObjectName(QStringLiteral("TickmindMainForm"));
    setWindowTitle(Caption());
    setWindowIcon(
        AppIcon(QString::fromStdString(m_s.resourceFolder), QString(), QStringLiteral("tickmind.svg")));

    // The order matters: CreateMenus places the actions CreateActions made, CreateToolBands finds
    // "pmnuTemplates" and "PopupMenu3" by name, and CreatePages finds the list pop-up menus by
    // name.
    CreateActions();
    CreateMenus();
    CreateToolBands();
    CreatePages();
    CreatePanels();
    CreateTray();
    CreateCommands();
    new DoubleClickFilter(m_logo, Action(ActionId::About)); // the logo opens the About window
    CreateSearchCommands();
    // File dialogs are made when used; their titles and filters wait here.
    for (const char* holder : {"SaveDialog1", "OpenDialog1"})
        (new QObject(this))->setObjectName(QLatin1String(holder));

    ConnectAppearance();
    ReadViewSettings();
    m_load = LoadTaskFile(m_tasks, DataFile(m_s.dataFolder, std::string(TaskFileName)), false, m_s.language,
                          m_s.clock);
    // Rich tooltips of the Hot and All rows, and the hint look for every tooltip.
    m_hint = new TZumaHint(TZumaHint::DefaultPicture(QString::fromStdString(m_s.resourceFolder)));
    // Passing the hint's own window flags keeps it a separate top-level window while the form owns
    // it; a plain setParent would reset the flags and embed it as a child widget.
    m_hint->setParent(this, m_hint->windowFlags());
    m_hintFilter = new HintFilter(m_hint, this);
    m_hintFilter->WatchApplication();
    // Only the Hot and All pages, indices 0 and 1, are watched; ApplyTaskTooltips likewise gives
    // rich tooltips to just these two.
    for (std::size_t i = 0; i < 2; ++i) {
        m_hintFilter->Watch(m_lists[i]->Table()->viewport());
        m_hintFilter->Watch(m_lists[i]->Icons()->viewport());
    }
    ApplyTaskTooltips();
    m_infoDat = std::make_unique<InfoDat>(InfoDat::Load(FindDataFile(m_s, "info.dat")));
    // On a fresh tracker the first IsNewDay call always returns true, so the day line is filled
    // right away, and the newDay hook skips the rest of today.
    m_dayTracker = std::make_unique<DayLineTracker>();
    RefreshList(Refill::HotAndAll);
    RefreshTrash();
    for (TaskListPage* list : m_lists)
        list->FitUnsizedColumns();
    // The tick renews the day line once a day from here on.
    if (m_dayTracker->IsNewDay(m_s.clock.Now())) UpdateDayLine();
    // The placement is stored as base64 text. An empty setting, or bytes restoreGeometry rejects,
    // fall back to a 760 by 520 window.
    const QByteArray placement =
        QByteArray::fromBase64(QByteArray::fromStdString(Read(m_s.settings, keys::MainWindowPlacement)));
    if (placement.isEmpty() || !restoreGeometry(placement)) resize(760, 520);
    ApplyMainLanguage();

    TickDriver::Hooks hooks;
    // A task counts as shown in Hot when the Hot model has a row for its id; RowOfId gives a
    // negative number otherwise.
    hooks.shownInHot = [this](std::int32_t id) { return Model(ListKind::Hot)->RowOfId(id) >= 0; };
    hooks.newDay = [this](TDateTime now) {
        if (m_dayTracker->IsNewDay(now)) UpdateDayLine();
    };
    hooks.save = [this] { return SaveTaskFile(); };
    hooks.ticked = [this](const TickOutcome& out) { AfterTick(out); };
    // The settings pair, favourite sound and move-finished-to-trash, is built the same way in
    // SettingsApplied, so a settings change reaches the driver there.
    m_ticks = new TickDriver(
        m_tasks, m_s.clock, m_s.soundPlayer,
        {Read(m_s.settings, keys::FavouriteSound), Read(m_s.settings, keys::MoveFinishedToTrash) != 0},
        std::move(hooks), this);
    ConnectParts();
    // ConnectParts runs before Start, so the reminder factory and the view connections are in
    // place before the first tick.
    m_ticks->Start();
    CreateExchange();

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TTickmindMainForm::OpenHelp);
    ActionListUpdate();
}

void TTickmindMainForm::ConnectParts() {
    // Without a makeReminder part no factory is set on the driver.
    if (m_parts.makeReminder)
        m_ticks->SetReminderFactory([this](TTask& task) { return m_parts.makeReminder(task, *this); });
    // The Task types command is enabled only when an openTypesWindow part was supplied, yet it is
    // connected either way.
    Action(ActionId::TaskTypes)->setEnabled(static_cast<bool>(m_parts.openTypesWindow));
    connect(Action(ActionId::TaskTypes), &QAction::triggered, this, &TTickmindMainForm::OpenTypesWindow);
    ConnectViews();
    ConnectSettingsWindows();
}

TTickmindMainForm::~TTickmindMainForm() {
    // No more idle passes over lists that are going away.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        disconnect(dispatcher, nullptr, this, nullptr);
    // The application-wide hint filter goes before the hint window it shows, or events of the
    // closing widgets would reach a hint that is half destroyed.
    delete m_hintFilter;
    delete m_hint;
    // The ticks stop before the tasks are pruned and saved, so no tick changes m_tasks during the
    // final save.
    m_ticks->Stop();
    m_tasks.DropRemovedForGood();
    // Reminders still open are abandoned: saved while they are open, their tasks are written
    // as snoozed and fire again at the next start.
    m_quitting = true;
    // m_quitting, set just above, makes a failed save here report to standard error and the log
    // rather than opening a message box.
    SaveTaskFile();
    m_ticks->AbandonReminders();
}

// Hot and All are configured alike. With the setting off, an empty function clears the tooltip.
// With it on, the lambda reads the clock each time it runs, so the text follows the time the
// tooltip is shown, and a missing isAnniversary part makes no type an anniversary.
void TTickmindMainForm::ApplyTaskTooltips() {
    const bool shown = Read(m_s.settings, keys::ShowTooltipForTask) != 0;
    for (std::size_t i = 0; i < 2; ++i) {
        if (!shown) {
            m_lists[i]->Model()->SetTooltip({});
            continue;
        }
        m_lists[i]->Model()->SetTooltip([this](const TTask& t) {
            return QString::fromStdString(
                TaskTooltip(t, m_s.clock.Now(), m_s.language, [this](std::string_view type) {
                    return m_parts.isAnniversary && m_parts.isAnniversary(type);
                }));
        });
    }
}

void TTickmindMainForm::ConnectSettingsWindows() {
    QAction* settings = Action(ActionId::Settings);
    settings->setEnabled(static_cast<bool>(m_parts.openSettings));
    connect(settings, &QAction::triggered, this, [this] {
        // A second modal window is refused, and the command does nothing when no settings part was
        // supplied.
        if (!m_parts.openSettings || AnyModalOpen()) return;
        {
            // The mark sits in its own block, so it is released when the settings window returns
            // and before ApplyTraySwitch runs.
            ModalMark mark(*this, ModalWindow::Settings);
            m_parts.openSettings(*this);
        }
        // The tray setting may have just changed in the settings window, so the icon is switched
        // to match.
        ApplyTraySwitch();
    });
    QAction* about = Action(ActionId::About);
    about->setEnabled(static_cast<bool>(m_parts.openAbout));
    connect(about, &QAction::triggered, this, [this] {
        if (!m_parts.openAbout || AnyModalOpen()) return;
        ModalMark mark(*this, ModalWindow::About);
        m_parts.openAbout(*this);
    });
}

void TTickmindMainForm::ApplyTraySwitch() {
    // The icon is wanted only when the setting is on and the platform offers a system tray; with
    // no tray available the window stays reachable as before.
    const bool wanted =
        Read(m_s.settings, keys::MinimizeToTray) != 0 && QSystemTrayIcon::isSystemTrayAvailable();
    if (wanted && !m_tray->IsVisible()) {
        TrayIcon()->setVisible(true);
        // A window already minimised when the icon appears moves into the tray and leaves the task
        // bar.
        if (isMinimized()) hide();
    } else if (!wanted && m_tray->IsVisible()) {
        // Without the icon a hidden window could not be reached any more.
        m_tray->Hide();
        if (!isVisible()) BringToFront();
    }
}

void TTickmindMainForm::SettingsApplied() {
    // Settings are read afresh: the tick driver gets the new sound and trash choice, tooltips are
    // rebuilt, and the tray hint is redrawn for the EnhancedTooltip choice.
    m_ticks->SetSettings(
        {Read(m_s.settings, keys::FavouriteSound), Read(m_s.settings, keys::MoveFinishedToTrash) != 0});
    ApplyTaskTooltips();
    UpdateTrayHint();
}

void TTickmindMainForm::LanguageSwitched(const std::string& helpFile) {
    // The new help file is kept for F1, which OpenHelp reads.
    m_s.helpFile = helpFile;
    ApplyMainLanguage();
    // The cached decorations are dropped and each model's pictures refreshed before the lists are
    // refilled, so rows are redrawn from scratch.
    m_decorations.clear();
    for (TaskListPage* list : m_lists)
        list->Model()->RefreshPictures();
    RefreshList(Refill::HotAndAll); // also the next task and the tray tooltip
    RefreshTrash();
    // The file is written again because SaveTaskFile passes the current language's built-in type
    // names to the writer.
    SaveTaskFile();
}

void TTickmindMainForm::Tick() {
    m_ticks->Tick();
}

void TTickmindMainForm::AfterTick(const TickOutcome& out) {
    // Ids that entered Hot during the tick become task pointers for the balloon text.
    std::vector<const TTask*> entered;
    for (std::int32_t id : out.enteredHot)
        entered.push_back(m_tasks.FindTask(id));
    // When reminders fired, the tasks changed and the file is saved. A refill is needed only if
    // tasks also entered Hot; otherwise just the next-task line is renewed. For example, two tasks
    // entering Hot with nothing fired refill only Hot, show one balloon naming both, and save
    // nothing.
    if (!out.fired.empty()) {
        if (!entered.empty())
            RefreshList(Refill::HotAndAll); // it also finds the next task
        else
            UpdateNextTask();
        SaveTaskFile();
    } else if (!entered.empty()) {
        RefreshList(Refill::Hot);
    }
    if (!entered.empty()) TraySignal(QString::fromStdString(BalloonText(entered)));
    // The midnight minute changes the date part of the hint even when no task changed.
    if (out.midnightMinute) UpdateTrayHint();
}

void TTickmindMainForm::ReminderAnswered(std::int32_t id, bool edit) {
    // An answer from a reminder that a replacing import ended refers to a task that is gone.
    TTask* task = m_ticks->ReminderAnswered(id) ? m_tasks.FindTask(id) : nullptr;
    // The reminder has acknowledged the task already; "Edit task" then opens the editor on it.
    if (task && edit)
        ChangeTask(*task, std::nullopt);
    else if (task && task->Ended && m_ticks->Settings().moveFinishedToTrash)
        AddToTrash(*task);
    RefreshList(Refill::HotAndAll); // also the next task and the tray hint
    SaveTaskFile();
    // Once Hot has no rows, nothing is left to draw attention to, so the tray signal stops.
    if (Model(ListKind::Hot)->rowCount() == 0) StopTraySignal();
}

void TTickmindMainForm::CreateActions() {
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    // m_actions is indexed by ActionId, so Action(id) finds the QAction made from its table row.
    for (const ActionDecl& d : ActionTable()) {
        auto* a = new QAction(QString::fromUtf8(d.caption), this);
        m_actions[static_cast<std::size_t>(d.id)] = a;
        a->setObjectName(QLatin1String(d.name));
        // An empty shortcut string, one whose first character is the terminator, leaves the action
        // without a shortcut.
        if (*d.shortcut) a->setShortcut(QKeySequence(QLatin1String(d.shortcut)));
        a->setIcon(AppIcon(resources, QLatin1String(d.themeIcon), QLatin1String(d.fallbackIcon)));
        a->setCheckable(d.checkable);
        // Every action starts disabled; just the EnabledActions set is switched on below, and the
        // rest wait for the list views.
        a->setEnabled(false);
        addAction(a); // shortcuts work while the window has focus
    }
    for (ActionId id : EnabledActions)
        Action(id)->setEnabled(true);
    connect(Action(ActionId::Exit), &QAction::triggered, this, &TTickmindMainForm::RequestExit);
    connect(Action(ActionId::ShowLegend), &QAction::triggered, this,
            [this] { TogglePanel(ActionId::ShowLegend, keys::LegendVisible); });
    connect(Action(ActionId::Info), &QAction::triggered, this,
            [this] { TogglePanel(ActionId::Info, keys::InfoVisible); });
    connect(Action(ActionId::Logo), &QAction::triggered, this,
            [this] { TogglePanel(ActionId::Logo, keys::LogoVisible); });
}

void TTickmindMainForm::CreateMenus() {
    // Separator stands for a line between groups.
    constexpr ActionId Separator = static_cast<ActionId>(ActionCount);
    // The Separator check comes before any Action lookup, so the placeholder id is never used as
    // an index.
    auto addActions = [this](QMenu* menu, std::initializer_list<ActionId> ids) {
        for (ActionId id : ids) {
            if (id == Separator)
                menu->addSeparator();
            else
                menu->addAction(Action(id));
        }
    };
    QMenu* task = menuBar()->addMenu(QStringLiteral("Task"));
    task->setObjectName(QStringLiteral("mnuTask"));
    addActions(task, {ActionId::Add, ActionId::Change, ActionId::Delete, Separator, ActionId::UseAsTmpl,
                      Separator, ActionId::Stop, ActionId::Start, Separator, ActionId::SelectAll,
                      ActionId::ReverseSelection, Separator, ActionId::Exit});
    QMenu* clipboard = menuBar()->addMenu(QStringLiteral("Clipboard"));
    clipboard->setObjectName(QStringLiteral("mnuClipboard"));
    addActions(clipboard, {ActionId::Copy, ActionId::Paste, ActionId::SlowPaste});
    QMenu* others = menuBar()->addMenu(QStringLiteral("Others"));
    others->setObjectName(QStringLiteral("mnuOthers"));
    addActions(others,
               {ActionId::Search, ActionId::FindPrev, ActionId::FindNext, Separator, ActionId::Report,
                ActionId::MonthView, Separator, ActionId::TaskTypes, ActionId::Settings, ActionId::NewVersion,
                Separator, ActionId::ShowLegend, ActionId::Info, ActionId::Logo, Separator, ActionId::About});
    // The holder menu only parents the main Appearance submenu; the menu bar then adds that
    // submenu, found by its name.
    auto* appearanceHolder = new QMenu(this);
    AddAppearanceMenu(appearanceHolder, false);
    menuBar()->addMenu(findChild<QMenu*>(QStringLiteral("MnuItmAppearance")));

    // The lists' pop-up menus.
    auto* hotAll = new QMenu(this);
    hotAll->setObjectName(QStringLiteral("mnuLVHotAndAll"));
    addActions(hotAll,
               {ActionId::Add, ActionId::Change, ActionId::Delete, Separator, ActionId::Copy, ActionId::Paste,
                ActionId::SlowPaste, Separator, ActionId::UseAsTmpl, Separator, ActionId::Stop,
                ActionId::Start, Separator, ActionId::SelectAll, ActionId::ReverseSelection, Separator});
    // The pop-up copy gets the twin names ending in "1"; the Trash menu below reuses this same
    // submenu by that name.
    AddAppearanceMenu(hotAll, true);
    auto* trash = new QMenu(this);
    trash->setObjectName(QStringLiteral("mnuLVTrash"));
    addActions(trash,
               {ActionId::UndeleteAndEdit, ActionId::Undelete, ActionId::RemoveFromTrash, Separator,
                ActionId::EmptyTrash, Separator, ActionId::SelectAll, ActionId::ReverseSelection, Separator});
    trash->addMenu(findChild<QMenu*>(QStringLiteral("MnuItmAppearance1")));

    // The tab pop-up menu: tab position, tab font, panels.
    auto* tabMenu = new QMenu(this);
    tabMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* position = AddSubMenu(tabMenu, "MnuItemTabsPosition", "Position");
    // The group makes the four positions mutually exclusive, and each item's data indexes the
    // table in the slot: "on the left" carries 2, which picks West.
    auto* positions = new QActionGroup(this);
    const char* positionNames[4] = {"MnuItmTop", "MnuItmBottom", "MnuItmLeft", "MnuItmRight"};
    const char* positionCaptions[4] = {"at the top", "at the bottom", "on the left", "on the right"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = AddMenuItem(position, positionNames[i], positionCaptions[i]);
        a->setCheckable(true);
        a->setEnabled(true);
        a->setData(i);
        positions->addAction(a);
    }
    connect(positions, &QActionGroup::triggered, this, [this](QAction* a) {
        static constexpr QTabWidget::TabPosition tabs[4] = {QTabWidget::North, QTabWidget::South,
                                                            QTabWidget::West, QTabWidget::East};
        m_pages->setTabPosition(tabs[a->data().toInt()]);
    });
    QMenu* tabFont = AddSubMenu(tabMenu, "MnuItmTabsFont", "Font style");
    AddMenuItem(tabFont, "MnuItmTabsFontDefault", "Default");
    AddMenuItem(tabFont, "MnuItmTabsFontChoose", "Choose...");
    addActions(tabMenu, {Separator, ActionId::ShowLegend, ActionId::Info, ActionId::Logo});

    // Export and import: the drop-down of the tool button, "Import task(s)" a submenu.
    auto* exchange = new QMenu(this);
    exchange->setObjectName(QStringLiteral("PopupMenu3"));
    AddMenuItem(exchange, "MnuItmExportAllTasks", "Export all tasks...");
    AddMenuItem(exchange, "MnuItmExportSelectedTasks", "Export selected tasks...");
    QMenu* import = AddSubMenu(exchange, "Importtaskskipthesame1", "Import task(s)");
    AddMenuItem(import, "MnuItmImportAll", "Replace all tasks...");
    AddMenuItem(import, "MnuItmImportAddAll", "Add all tasks...");
    AddMenuItem(import, "MnuItmImportSkipTheSame", "Add, skip the same...");
    // The exchange menu hangs at the end of the Clipboard menu and also serves as the drop-down of
    // ToolButton12, found there by its name "PopupMenu3".
    clipboard->addSeparator();
    clipboard->addMenu(exchange);

    // The templates menu starts empty here and is only named, so that CreateToolBands can attach
    // it to its button.
    auto* templates = new QMenu(this);
    templates->setObjectName(QStringLiteral("pmnuTemplates"));
}

void TTickmindMainForm::CreateToolBands() {
    struct Band {
        const char* name;
        const char* caption;
        std::initializer_list<ActionId> actions;
    };
    const Band bands[3] = {
        {"PageScroller3",
         "Task",
         {ActionId::Add, ActionId::Change, ActionId::Delete, ActionId::Stop, ActionId::Start}},
        {"PageScroller1", "Clipboard", {ActionId::Copy, ActionId::Paste, ActionId::SlowPaste}},
        {"PageScroller2",
         "Others",
         {ActionId::Search, ActionId::FindPrev, ActionId::FindNext, ActionId::Report, ActionId::MonthView,
          ActionId::TaskTypes, ActionId::Settings, ActionId::NewVersion, ActionId::About, ActionId::Exit}},
    };
    // The bars are kept so that the drop-down buttons can be placed into the Task and Clipboard
    // bands after the loop.
    QToolBar* bars[3] = {};
    for (int i = 0; i < 3; ++i) {
        QToolBar* bar = bars[i] = addToolBar(QString::fromUtf8(bands[i].caption));
        bar->setObjectName(QLatin1String(bands[i].name));
        bar->setIconSize(QSize(24, 24));
        for (ActionId id : bands[i].actions)
            bar->addAction(Action(id));
    }
    // The two drop-down buttons: templates after Add (they come with their own window), export
    // and import at the end of the clipboard band.
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    // InstantPopup opens the menu on a plain press, since these buttons have no action of their
    // own; the menus must already exist, as CreateMenus runs first.
    auto dropDown = [&](const char* name, const char* menu, const char* picture) {
        auto* button = new QToolButton;
        button->setObjectName(QLatin1String(name));
        button->setPopupMode(QToolButton::InstantPopup);
        button->setMenu(findChild<QMenu*>(QLatin1String(menu)));
        button->setIcon(AppIcon(resources, QString(), QLatin1String(picture)));
        return button;
    };
    QToolButton* templates = dropDown("ToolButton24", "pmnuTemplates", "action-template.svg");
    templates->setEnabled(false);
    // Inserted before Change, the button lands right after Add in the Task band, disabled until
    // templates exist.
    bars[0]->insertWidget(Action(ActionId::Change), templates);
    bars[1]->addWidget(dropDown("ToolButton12", "PopupMenu3", "action-import-export.svg"));
}

void TTickmindMainForm::CreatePages() {
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pcPagesCtrl"));
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    // Every list model uses the system locale's short date format for its date cells.
    const QString datePattern = QLocale::system().dateFormat(QLocale::ShortFormat);
    for (int i = 0; i < 3; ++i) {
        const auto kind = static_cast<ListKind>(i);
        auto* list = new TaskListPage(kind, m_tasks, m_s.language, this);
        m_lists[static_cast<std::size_t>(i)] = list;
        TaskListModel* model = list->Model();
        model->SetDatePattern(datePattern);
        model->SetDecoration([this](const TTask& t, int column) { return RowDecoration(t, column); });
        model->SetSortIcons(AppIcon(resources, QString(), QStringLiteral("sort-up.svg")),
                            AppIcon(resources, QString(), QStringLiteral("sort-down.svg")),
                            AppIcon(resources, QString(), QStringLiteral("sort-special.svg")));
        QTableView* table = list->Table();
        QListView* icons = list->Icons();

        // Index 2 is the Trash page and gets the Trash menu; the other two share the Hot and All
        // menu.
        QMenu* popup =
            findChild<QMenu*>(i == 2 ? QStringLiteral("mnuLVTrash") : QStringLiteral("mnuLVHotAndAll"));
        for (QAbstractItemView* view :
             {static_cast<QAbstractItemView*>(table), static_cast<QAbstractItemView*>(icons)}) {
            connect(view, &QWidget::customContextMenuRequested, this,
                    [view, popup](const QPoint& p) { popup->popup(view->viewport()->mapToGlobal(p)); });
            // A click in the Hot list, on a row or beside them, tells that the user has seen it,
            // as showing its tab does.
            if (kind == ListKind::Hot) new PressFilter(view->viewport(), [this] { StopTraySignal(); });
            // In the Hot and All lists a double click runs Change, and only while Change is
            // enabled for the current selection.
            if (kind != ListKind::Trash)
                connect(view, &QAbstractItemView::doubleClicked, this, [this] {
                    if (QAction* change = Action(ActionId::Change); change->isEnabled()) change->trigger();
                });
        }
        // Holding Shift during the header click is passed on as a separate flag to HeaderClicked.
        connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, kind](int section) {
            HeaderClicked(kind, section, QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
        });
        m_pages->addTab(list->Page(), AppIcon(resources, QString(), QLatin1String(PageIcons[i])),
                        QLatin1String(PageCaptions[i]));
    }
    m_pages->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* tabMenu = findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    connect(m_pages->tabBar(), &QWidget::customContextMenuRequested, this,
            [this, tabMenu](const QPoint& p) { tabMenu->popup(m_pages->tabBar()->mapToGlobal(p)); });
    connect(m_pages, &QTabWidget::currentChanged, this, &TTickmindMainForm::TabChanged);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape minimises the window instead of closing it.
    connect(escape, &QShortcut::activated, this, [this] { showMinimized(); });
}

void TTickmindMainForm::CreateTray() {
    // The tray receives a lookup into m_actions rather than a copy, so its menu shares the
    // window's actions and their enabled states.
    m_tray = new TrayController(this, QString::fromStdString(m_s.resourceFolder), Caption(),
                                [this](ActionId id) { return Action(id); });
    connect(m_tray, &TrayController::hideOrShowRequested, this, &TTickmindMainForm::HideOrShow);
    connect(m_tray, &TrayController::bringForwardRequested, this, &TTickmindMainForm::BringToFront);
}

QSystemTrayIcon* TTickmindMainForm::TrayIcon() const {
    return m_tray->Icon();
}

void TTickmindMainForm::TabChanged(int index) {
    // Indices outside 0 to 2, such as -1 from a tab widget with no current tab, are ignored.
    if (index < 0 || index > 2) return;
    // On the Trash tab the Delete key removes from the Trash; elsewhere it deletes.
    const bool trash = index == 2;
    // Del is moved between Delete and RemoveFromTrash, so just one of them holds the key at a
    // time; Qt fires neither action when two share a shortcut.
    Action(ActionId::Delete)->setShortcut(trash ? QKeySequence() : QKeySequence(QStringLiteral("Del")));
    Action(ActionId::RemoveFromTrash)
        ->setShortcut(trash ? QKeySequence(QStringLiteral("Del")) : QKeySequence());
    m_lists[static_cast<std::size_t>(index)]->View()->setFocus();
    // m_tray is checked because it stays null until CreateTray has run.
    if (index == 0 && m_tray) StopTraySignal();
    ActionListUpdate();
}

void TTickmindMainForm::UpdateNextTask() {
    // Without a next task the line stays empty: a label alone would name nothing.
    const TTask* next = FindNextTask(m_tasks, m_s.clock.Now());
    const std::string line =
        NextTaskLine(next, m_s.language, QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
    // The line comes back as panel markup and is turned into HTML for the rich-text label.
    m_info->NextTask()->setText(QString::fromStdString(MarkupToHtml(line)));
}

void TTickmindMainForm::UpdateDayLine() {
    // The names of the day and month in the language the program speaks.
    const QLocale locale = LanguageLocale(m_s.language.LanguageName());
    const std::string line =
        DayLine(m_s.clock.Now(), *m_infoDat, locale.dateFormat(QLocale::LongFormat).toStdString(),
                DateNamesOf(locale));
    m_info->DayLine()->setText(QString::fromStdString(MarkupToHtml(line)));
}

void TTickmindMainForm::UpdateTrayHint() {
    const TTask* next = FindNextTask(m_tasks, m_s.clock.Now());
    m_tray->SetHint(QString::fromStdString(
        TrayHint(next, Read(m_s.settings, keys::EnhancedTooltip) != 0, m_s.clock.Now(), m_s.language,
                 QLocale::system().dateFormat(QLocale::ShortFormat).toStdString())));
}

void TTickmindMainForm::TraySignal(const QString& text) {
    // The options are read at each signal, so a changed setting applies to the next one.
    TraySignalOptions options;
    options.flashing = Read(m_s.settings, keys::FlashingTrayIcon) != 0;
    options.balloon = Read(m_s.settings, keys::BalloonTooltip) != 0;
    options.balloonSeconds = Read(m_s.settings, keys::BalloonTooltipHideTime);
    m_tray->Signal(QString::fromStdString(m_s.language.GetMessageText(3011)), text, options);
}

void TTickmindMainForm::StopTraySignal() {
    m_tray->StopSignal();
}

bool TTickmindMainForm::ApplyMainLanguage() {
    // Sections the language file lacks are reported through LanguageWarning, which turns each one
    // into a warning task.
    const bool ok = ApplyLanguage(this, Wnd01, MainFormLanguage(), m_s.language,
                                  [this](std::string_view section) { LanguageWarning(section); });
    for (TaskListPage* list : m_lists)
        Q_EMIT list->Model()->headerDataChanged(Qt::Horizontal, 0, 4);
    ListPage(ListKind::All)
        .SetEmptyHint(LanguageLineOr(m_s.language, Wnd01, LineAllListEmpty, AllListEmptyText));
    UpdateNextTask();
    // The guard covers any call made before the constructor creates m_infoDat.
    if (m_infoDat) UpdateDayLine(); // the day's names in the new language
    return ok;
}

void TTickmindMainForm::LanguageWarning(std::string_view section) {
    AddWarningTask(MakeLanguageWarningTask(section, m_s.clock.Now()));
}

void TTickmindMainForm::AddWarningTask(std::unique_ptr<TTask> warning) {
    AddTask(m_tasks, std::move(warning));
    // The warning shows up in Hot and All at once; it is not saved here.
    RefreshList(Refill::HotAndAll);
}

void TTickmindMainForm::OpenHelp() {
    // Without a help file, F1 does nothing.
    if (!m_s.helpFile.empty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(m_s.helpFile)));
}

bool TTickmindMainForm::SaveTaskFile() {
    // When TaskFileUnreadable() holds, nothing is written and the file on disk stays as it was.
    if (TaskFileUnreadable()) return false;
    const WriteResult result =
        tickmind::SaveTaskFile(m_tasks, DataFile(m_s.dataFolder, std::string(TaskFileName)), m_s.fileFormat,
                               m_s.language.BuiltInTypeNames());
    if (result.ok) {
        // Approvals are stored only after a successful write.
        StoreApprovals();
        return true;
    }
    if (m_quitting) {
        // A box here would hold the ending program up for good (a full disk at logout, say):
        // said on standard error and in the log; the previous task file stays as it was.
        const std::string line = "the tasks could not be saved at quit, " + std::string(TaskFileName) +
                                 " keeps its previous version: " + result.error;
        std::cerr << "tickmind: " << line << std::endl;
        qCWarning(lcTickmind).noquote() << QString::fromStdString(line);
        return false;
    }
    // Message 2000 is followed by a blank line and the writer's error text.
    const QString text = QString::fromStdString(m_s.language.GetMessageText(2000)) + QStringLiteral("\n\n") +
                         QString::fromStdString(result.error);
    // A hidden window gets no parent for the box, so the box can still be seen on its own.
    MessageDialog(isVisible() ? this : nullptr, MessageCaption(), text, MsgKind::Error,
                  MsgButtons(MsgButton::OK), MrOk, m_s.language, m_s.sound);
    return false;
}

void TTickmindMainForm::RequestExit() {
    // The flag makes closeEvent skip hiding to the tray, so choosing Exit really leaves, after
    // confirmation if that is on.
    m_exitRequested = true;
    close();
}

void TTickmindMainForm::CloseByMessage() {
    // A close by message skips both hiding to the tray and the confirmation.
    m_closingByMessage = true;
    close();
}

void TTickmindMainForm::BringToFront() {
    // showNormal restores a minimised window; show alone would leave it minimised.
    if (isMinimized())
        showNormal();
    else
        show();
    // The tray is told the window is no longer minimised.
    m_tray->ShowWindowState(false);
    raise();
    activateWindow();
}

void TTickmindMainForm::HideOrShow() {
    auto forward = [](QWidget* w) {
        w->show();
        w->raise();
        w->activateWindow();
    };
    // The order of preference is an open message box with the program's caption, then any other
    // modal window, then a hidden main window. Only when none of these applies does the call
    // toggle between minimised and restored.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == MessageCaption()) return forward(w);
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) return forward(modal);
    if (!isVisible()) return BringToFront();
    if (isMinimized())
        BringToFront();
    else
        showMinimized();
}

void TTickmindMainForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // m_snapping blocks the move event that move() below causes, so snapping never starts again.
    if (m_snapping || !isVisible() || !screen()) return;
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    int x = frame.x(), y = frame.y();
    // QRect's right and bottom are inclusive, so 1 is added to pass exclusive edges: an area
    // spanning x 0 to 1919 passes 1920 as its right edge.
    SnapToWorkArea(x, y, frame.width(), frame.height(),
                   {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    if (x == frame.x() && y == frame.y()) return;
    m_snapping = true;
    move(x, y);
    m_snapping = false;
}

bool TTickmindMainForm::ConfirmExit() {
    // The answer defaults to Yes, so a dialog that closes without an answer lets the program
    // leave.
    int result = MrYes;
    bool dontShow = false;
    NoMoreMessageDialog(isVisible() ? this : nullptr, MessageCaption(),
                        QString::fromStdString(m_s.language.GetMessageText(2004)), MsgKind::Confirmation,
                        MsgButtons(MsgButton::Yes) | MsgButton::No, result, dontShow, m_s.language,
                        m_s.sound);
    // Ticking "don't show again" turns the confirmation off for later exits, whatever the answer
    // was.
    if (dontShow) Write(m_s.settings, keys::ConfirmExit, 0);
    return result == MrYes;
}

void TTickmindMainForm::closeEvent(QCloseEvent* event) {
    // View settings are written on every close attempt, including one that only hides the window
    // or is cancelled.
    WriteViewSettings();
    bool leave = true;
    if (!m_closingByMessage) {
        const bool confirm = Read(m_s.settings, keys::ConfirmExit) != 0;
        const bool inTray = m_tray->IsVisible();
        // With the icon visible and HideToTrayOnClose on, a close from the title bar only hides
        // the window. Exit from the menu sets m_exitRequested, which skips this branch and asks
        // for confirmation if that setting is on.
        if (inTray && !m_exitRequested && Read(m_s.settings, keys::HideToTrayOnClose) != 0) {
            leave = false;
            hide(); // to the tray, without a question
            m_tray->ShowWindowState(true);
        } else if (confirm) {
            leave = ConfirmExit();
        }
    }
    // The flag is cleared either way, so the next title-bar close hides to the tray again.
    m_exitRequested = false;
    if (!leave) {
        event->ignore();
        return;
    }
    event->accept();
    // The icon is hidden before programEnding, so it does not outlive the window.
    m_tray->Hide();
    // Not QCoreApplication::quit: an unanswered reminder refuses to close and would cancel it.
    Q_EMIT programEnding();
}

void TTickmindMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The version check starts only at the first showing, and only when both the part and the
    // setting exist.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Not before: a log-in start that stays in the tray asks the network nothing.
        if (m_parts.startVersionCheck && Read(m_s.settings, keys::CheckForNewerVersion) != 0)
            m_parts.startVersionCheck();
    }
    // A version found earlier is offered again at every showing.
    OfferWaitingVersion();
}

void TTickmindMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const bool minimized = isMinimized();
    // The tray is told the new minimised state on each window-state change.
    m_tray->ShowWindowState(minimized);
    // Minimised into the tray: no task-bar entry while the tray icon stands for the program.
    if (minimized && m_tray->IsVisible() && Read(m_s.settings, keys::MinimizeToTray) != 0)
        QTimer::singleShot(0, this, &QWidget::hide);
}

} // namespace tickmind
