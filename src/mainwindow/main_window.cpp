#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "config/apply_language.h"
#include "core/data_folder.h"
#include "mainwindow/app_icons.h"
#include "mainwindow/main_window_language.h"
#include "mainwindow/message_dialog.h"

namespace tickmind {
namespace {

struct ActionDecl {
    const char* name;
    const char* caption; // English design text, replaced from the language file
    const char* shortcut;
    const char* themeIcon;
    const char* fallbackIcon;
    bool checkable;
};

// Every command of the window. The commands whose windows are not part of the program yet
// stay disabled (see EnabledActions).
constexpr ActionDecl Actions[] = {
    {"ActionAdd", "&Add...", "Ins", "document-new", "action-add.svg", false},
    {"ActionChange", "&Change...", "F2", "document-properties", "action-change.svg", false},
    {"ActionDelete", "&Delete", "Del", "edit-delete", "action-delete.svg", false},
    {"ActionFindPrev", "&Previous", "Shift+F3", "go-previous", "action-find-prev.svg", false},
    {"ActionSearch", "&Search", "Ctrl+F", "edit-find", "action-search.svg", false},
    {"ActionFindNext", "&Next", "F3", "go-next", "action-find-next.svg", false},
    {"ActionReport", "Activation &report...", "Ctrl+R", "x-office-document", "action-report.svg", false},
    {"ActionMonthView", "Tasks by &month...", "Ctrl+M", "x-office-calendar", "action-month-view.svg", false},
    {"ActionCopy", "Copy", "Ctrl+C", "edit-copy", "action-copy.svg", false},
    {"ActionPaste", "Paste", "Ctrl+V", "edit-paste", "action-paste.svg", false},
    {"ActionSlowPaste", "Special paste...", "Ctrl+Shift+V", "", "action-slow-paste.svg", false},
    {"ActionSettings", "&Settings...", "Ctrl+S", "preferences-system", "action-settings.svg", false},
    {"ActionNewVersion", "Check for new &version...", "", "system-software-update", "action-new-version.svg", false},
    {"ActionTaskTypes", "&Task types...", "Ctrl+P", "", "action-task-types.svg", false},
    {"ActionAbout", "&About...", "Ctrl+O", "help-about", "action-about.svg", false},
    {"ActionShowLegend", "Show legend", "Shift+F10", "", "action-legend.svg", true},
    {"ActionSelectAll", "S&elect all", "Ctrl+A", "edit-select-all", "action-select-all.svg", false},
    {"ActionReverseSelection", "Re&verse selection", "Ctrl+Shift+A", "", "action-reverse-selection.svg", false},
    {"ActionStop", "S&top", "Ctrl+Shift+\\", "media-playback-stop", "action-stop.svg", false},
    {"ActionStart", "St&art", "Ctrl+Shift+.", "media-playback-start", "action-start.svg", false},
    {"ActionUndeleteAndEdit", "Undelete and &edit...", "Shift+Backspace", "", "action-undelete-edit.svg", false},
    {"ActionUndelete", "&Undelete", "Backspace", "edit-undo", "action-undelete.svg", false},
    {"ActionRemoveFromTrash", "&Remove from Trash", "", "", "action-remove-from-trash.svg", false},
    {"ActionEmptyTrash", "E&mpty Trash", "Ctrl+Shift+Del", "user-trash", "action-empty-trash.svg", false},
    {"ActionExit", "E&xit", "", "application-exit", "action-exit.svg", false},
    {"ActionInfo", "Show &information", "Shift+F11", "", "action-info.svg", true},
    {"ActionLogo", "Show logo", "Shift+F12", "", "action-logo.svg", true},
    {"ActionUseAsTmpl", "Use as template...", "", "", "action-template.svg", false},
};

// What works in this version of the window: leaving, the panels and the help.
constexpr const char* EnabledActions[] = {"ActionExit", "ActionShowLegend", "ActionInfo", "ActionLogo"};

constexpr const char* ListNames[3] = {"lvHot", "lvAll", "lvTrash"};
constexpr const char* PageNames[3] = {"tsHot", "tsAll", "tsTrash"};
constexpr const char* PageCaptions[3] = {"Hot", "All", "Trash"};
constexpr const char* PageIcons[3] = {"tab-hot.svg", "tab-all.svg", "tab-trash.svg"};
constexpr std::string_view ListSections[3] = {"Common\\Hot", "Common\\All", "Common\\Trash"};
constexpr const char* DefaultColumns[2][5] = {{"Name", "Start", "Stop", "Activation", "Cycle"},
                                               {"Name", "Start", "Stop", "Text", "Cycle"}};

QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QLatin1String(name));
    a->setEnabled(false); // its command comes with the list views
    return a;
}

QMenu* AddSubMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* m = parent->addMenu(QString::fromUtf8(caption));
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Action"));
    return m;
}

// The "Appearance" submenu; the pop-up copy carries the suffix its twin names use.
void AddAppearanceMenu(QMenu* parent, bool popup) {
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

QString Caption() { return QString::fromLatin1(ApplicationTitle); }
QString DialogCaption() { return QLatin1Char('!') + Caption(); }

} // namespace

TTickmindMainForm::TTickmindMainForm(AppServices services, QWidget* parent)
    : QMainWindow(parent), m_s(std::move(services)) {
    setObjectName(QStringLiteral("TickmindMainForm"));
    setWindowTitle(Caption());
    setWindowIcon(AppIcon(QString::fromStdString(m_s.resourceFolder), QString(), QStringLiteral("tickmind.svg")));

    CreateActions();
    CreateMenus();
    CreateToolBands();
    CreatePages();
    CreatePanels();
    CreateTray();
    // File dialogs are made when used; their titles and filters wait here.
    for (const char* holder : {"SaveDialog1", "OpenDialog1"}) (new QObject(this))->setObjectName(QLatin1String(holder));

    ReadViewSettings();
    m_load = LoadTaskFile(m_tasks, DataFile(m_s.dataFolder, std::string(TaskFileName)), false, m_s.language, m_s.clock);
    const QByteArray placement = QByteArray::fromBase64(
        QByteArray::fromStdString(m_s.settings.ReadSetting("Common", "TickmindMainForm", "")));
    if (placement.isEmpty() || !restoreGeometry(placement)) resize(760, 520);
    ApplyMainLanguage();

    // The activation tick comes first two seconds after creation.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(2000);
    m_timer->start();

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TTickmindMainForm::OpenHelp);
}

TTickmindMainForm::~TTickmindMainForm() {
    m_tasks.DropRemovedForGood();
    SaveTaskFile();
}

QAction* TTickmindMainForm::Action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void TTickmindMainForm::CreateActions() {
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    for (const ActionDecl& d : Actions) {
        auto* a = new QAction(QString::fromUtf8(d.caption), this);
        a->setObjectName(QLatin1String(d.name));
        if (*d.shortcut) a->setShortcut(QKeySequence(QLatin1String(d.shortcut)));
        a->setIcon(AppIcon(resources, QLatin1String(d.themeIcon), QLatin1String(d.fallbackIcon)));
        a->setCheckable(d.checkable);
        a->setEnabled(false);
        addAction(a); // shortcuts work while the window has focus
    }
    for (const char* name : EnabledActions) Action(name)->setEnabled(true);
    connect(Action("ActionExit"), &QAction::triggered, this, &TTickmindMainForm::RequestExit);
    connect(Action("ActionShowLegend"), &QAction::triggered, this,
            [this] { TogglePanel("ActionShowLegend", keys::LegendVisible); });
    connect(Action("ActionInfo"), &QAction::triggered, this, [this] { TogglePanel("ActionInfo", keys::InfoVisible); });
    connect(Action("ActionLogo"), &QAction::triggered, this, [this] { TogglePanel("ActionLogo", keys::LogoVisible); });
}

void TTickmindMainForm::CreateMenus() {
    auto addActions = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (!*n) menu->addSeparator();
            else menu->addAction(Action(n));
        }
    };
    QMenu* task = menuBar()->addMenu(QStringLiteral("Task"));
    task->setObjectName(QStringLiteral("mnuTask"));
    addActions(task, {"ActionAdd", "ActionChange", "ActionDelete", "", "ActionUseAsTmpl", "", "ActionStop",
                      "ActionStart", "", "ActionSelectAll", "ActionReverseSelection", "", "ActionExit"});
    QMenu* clipboard = menuBar()->addMenu(QStringLiteral("Clipboard"));
    clipboard->setObjectName(QStringLiteral("mnuClipboard"));
    addActions(clipboard, {"ActionCopy", "ActionPaste", "ActionSlowPaste"});
    QMenu* others = menuBar()->addMenu(QStringLiteral("Others"));
    others->setObjectName(QStringLiteral("mnuOthers"));
    addActions(others, {"ActionSearch", "ActionFindPrev", "ActionFindNext", "", "ActionReport", "ActionMonthView", "",
                        "ActionTaskTypes", "ActionSettings", "ActionNewVersion", "", "ActionShowLegend",
                        "ActionInfo", "ActionLogo", "", "ActionAbout"});
    auto* appearanceHolder = new QMenu(this);
    AddAppearanceMenu(appearanceHolder, false);
    menuBar()->addMenu(findChild<QMenu*>(QStringLiteral("MnuItmAppearance")));

    // The lists' pop-up menus.
    auto* hotAll = new QMenu(this);
    hotAll->setObjectName(QStringLiteral("mnuLVHotAndAll"));
    addActions(hotAll, {"ActionAdd", "ActionChange", "ActionDelete", "", "ActionCopy", "ActionPaste", "ActionSlowPaste",
                        "", "ActionUseAsTmpl", "", "ActionStop", "ActionStart", "", "ActionSelectAll",
                        "ActionReverseSelection", ""});
    AddAppearanceMenu(hotAll, true);
    auto* trash = new QMenu(this);
    trash->setObjectName(QStringLiteral("mnuLVTrash"));
    addActions(trash, {"ActionUndeleteAndEdit", "ActionUndelete", "ActionRemoveFromTrash", "", "ActionEmptyTrash", "",
                       "ActionSelectAll", "ActionReverseSelection", ""});
    trash->addMenu(findChild<QMenu*>(QStringLiteral("MnuItmAppearance1")));

    // The tab pop-up menu: tab position, tab font, panels.
    auto* tabMenu = new QMenu(this);
    tabMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* position = AddSubMenu(tabMenu, "MnuItemTabsPosition", "Position");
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
        static constexpr QTabWidget::TabPosition tabs[4] = {QTabWidget::North, QTabWidget::South, QTabWidget::West,
                                                            QTabWidget::East};
        m_pages->setTabPosition(tabs[a->data().toInt()]);
    });
    QMenu* tabFont = AddSubMenu(tabMenu, "MnuItmTabsFont", "Font style");
    AddMenuItem(tabFont, "MnuItmTabsFontDefault", "Default");
    AddMenuItem(tabFont, "MnuItmTabsFontChoose", "Choose...");
    addActions(tabMenu, {"", "ActionShowLegend", "ActionInfo", "ActionLogo"});

    // Export and import: the drop-down of the tool button, "Import task(s)" a submenu.
    auto* exchange = new QMenu(this);
    exchange->setObjectName(QStringLiteral("PopupMenu3"));
    AddMenuItem(exchange, "MnuItmExportAllTasks", "Export all tasks...");
    AddMenuItem(exchange, "MnuItmExportSelectedTasks", "Export selected tasks...");
    QMenu* import = AddSubMenu(exchange, "Importtaskskipthesame1", "Import task(s)");
    AddMenuItem(import, "MnuItmImportAll", "Replace all tasks...");
    AddMenuItem(import, "MnuItmImportAddAll", "Add all tasks...");
    AddMenuItem(import, "MnuItmImportSkipTheSame", "Add, skip the same...");
    clipboard->addSeparator();
    clipboard->addMenu(exchange);

    auto* templates = new QMenu(this);
    templates->setObjectName(QStringLiteral("pmnuTemplates"));
}

void TTickmindMainForm::CreateToolBands() {
    struct Band {
        const char* name;
        const char* caption;
        std::initializer_list<const char*> actions;
    };
    const Band bands[3] = {
        {"PageScroller3", "Task", {"ActionAdd", "ToolButton24", "ActionChange", "ActionDelete", "ActionStop", "ActionStart"}},
        {"PageScroller1", "Clipboard", {"ActionCopy", "ActionPaste", "ActionSlowPaste", "ToolButton12"}},
        {"PageScroller2", "Others",
         {"ActionSearch", "ActionFindPrev", "ActionFindNext", "ActionReport", "ActionMonthView", "ActionTaskTypes",
          "ActionSettings", "ActionNewVersion", "ActionAbout", "ActionExit"}},
    };
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    for (const Band& b : bands) {
        QToolBar* bar = addToolBar(QString::fromUtf8(b.caption));
        bar->setObjectName(QLatin1String(b.name));
        bar->setIconSize(QSize(24, 24));
        for (const char* n : b.actions) {
            if (std::string_view(n) == "ToolButton24" || std::string_view(n) == "ToolButton12") {
                const bool templates = std::string_view(n) == "ToolButton24";
                auto* button = new QToolButton(bar);
                button->setObjectName(QLatin1String(n));
                button->setPopupMode(QToolButton::InstantPopup);
                button->setMenu(findChild<QMenu*>(templates ? QStringLiteral("pmnuTemplates") : QStringLiteral("PopupMenu3")));
                button->setIcon(AppIcon(resources, QString(),
                                        templates ? QStringLiteral("action-template.svg") : QStringLiteral("action-import-export.svg")));
                button->setEnabled(!templates); // templates come with their own window
                bar->addWidget(button);
            } else {
                bar->addAction(Action(n));
            }
        }
    }
}

void TTickmindMainForm::CreatePages() {
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pcPagesCtrl"));
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(PageNames[i]));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* list = new QTreeView(page);
        list->setObjectName(QLatin1String(ListNames[i]));
        list->setRootIsDecorated(false);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        auto* model = new QStandardItemModel(0, 5, list);
        for (int c = 0; c < 5; ++c)
            model->setHeaderData(c, Qt::Horizontal, QLatin1String(DefaultColumns[i == 2][c]));
        list->setModel(model);
        list->header()->setMinimumSectionSize(35);
        QMenu* popup = findChild<QMenu*>(i == 2 ? QStringLiteral("mnuLVTrash") : QStringLiteral("mnuLVHotAndAll"));
        connect(list, &QWidget::customContextMenuRequested, this,
                [list, popup](const QPoint& p) { popup->popup(list->viewport()->mapToGlobal(p)); });
        layout->addWidget(list);
        m_lists[i] = list;
        m_pages->addTab(page, AppIcon(resources, QString(), QLatin1String(PageIcons[i])), QLatin1String(PageCaptions[i]));
    }
    m_pages->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* tabMenu = findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    connect(m_pages->tabBar(), &QWidget::customContextMenuRequested, this,
            [this, tabMenu](const QPoint& p) { tabMenu->popup(m_pages->tabBar()->mapToGlobal(p)); });
}

void TTickmindMainForm::CreatePanels() {
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    auto picture = [&](const char* file, int w, int h) {
        auto* l = new QLabel;
        l->setPixmap(AppIcon(resources, QString(), QLatin1String(file)).pixmap(w, h));
        return l;
    };
    m_legend = new QWidget;
    m_legend->setObjectName(QStringLiteral("pnlLegend"));
    auto* legend = new QHBoxLayout(m_legend);
    const char* legendNames[3] = {"Label1", "Label2", "Label3"};
    const char* legendTexts[3] = {"single task", "cycle task", "finished/stopped task"};
    const std::initializer_list<const char*> legendPictures[3] = {
        {"state-single.svg"}, {"state-cyclic.svg"}, {"state-cyclic-ended.svg", "state-single-ended.svg"}};
    for (int i = 0; i < 3; ++i) {
        for (const char* p : legendPictures[i]) legend->addWidget(picture(p, 20, 16));
        auto* label = new QLabel(QLatin1String(legendTexts[i]));
        label->setObjectName(QLatin1String(legendNames[i]));
        legend->addWidget(label);
        legend->addSpacing(12);
    }
    legend->addStretch();

    m_info = new QWidget;
    m_info->setObjectName(QStringLiteral("pnlInfo"));
    auto* info = new QHBoxLayout(m_info);
    info->addWidget(picture("action-info.svg", 24, 24));
    m_infoText = new QLabel;
    m_infoText->setObjectName(QStringLiteral("lblNextTask"));
    m_infoText->setTextFormat(Qt::RichText);
    info->addWidget(m_infoText, 1);

    m_logo = new QWidget;
    m_logo->setObjectName(QStringLiteral("pnlLogo"));
    auto* logo = new QHBoxLayout(m_logo);
    logo->addStretch();
    logo->addWidget(picture("logo.svg", 160, 48));

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_legend);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_info, 1);
    bottom->addWidget(m_logo);
    layout->addLayout(bottom);
    setCentralWidget(central);
}

void TTickmindMainForm::CreateTray() {
    m_tray = new QSystemTrayIcon(this);
    m_tray->setObjectName(QStringLiteral("TrayIcon"));
    m_tray->setIcon(AppIcon(QString::fromStdString(m_s.resourceFolder), QString(), QStringLiteral("tickmind-tray.svg")));
    m_tray->setToolTip(Caption());
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("TrayMenu"));
    QAction* hide = m_trayMenu->addAction(QStringLiteral("Hide"));
    hide->setObjectName(QStringLiteral("MnuItmHide"));
    QAction* show = m_trayMenu->addAction(QStringLiteral("Show"));
    show->setObjectName(QStringLiteral("MnuItmShow"));
    show->setVisible(false);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(Action("ActionExit"));
    connect(hide, &QAction::triggered, this, [this] { showMinimized(); });
    connect(show, &QAction::triggered, this, &TTickmindMainForm::BringToFront);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) BringToFront();
    });
    m_tray->setContextMenu(m_trayMenu);
}

void TTickmindMainForm::ReadViewSettings() {
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 5; ++c)
            m_lists[i]->header()->resizeSection(
                c, std::max(35, m_s.settings.ReadIntSetting(ListSections[i], std::to_string(c), 100)));
    const std::string page = Read(m_s.settings, keys::ActivePage);
    if (page == "0" || page == "1" || page == "2") m_pages->setCurrentIndex(page[0] - '0');
    else m_pages->setCurrentIndex(1);
    const int tabsPos = Read(m_s.settings, keys::TabsPos);
    if (QAction* a = findChild<QAction*>(QLatin1String(
            tabsPos == 0 ? "MnuItmTop" : tabsPos == 1 ? "MnuItmBottom" : tabsPos == 3 ? "MnuItmRight" : "MnuItmLeft")))
        a->trigger();
    Action("ActionShowLegend")->setChecked(Read(m_s.settings, keys::LegendVisible) != 0);
    Action("ActionInfo")->setChecked(Read(m_s.settings, keys::InfoVisible) != 0);
    Action("ActionLogo")->setChecked(Read(m_s.settings, keys::LogoVisible) != 0);
    ApplyPanelVisibility();
}

void TTickmindMainForm::WriteViewSettings() {
    const SettingsStore& s = m_s.settings;
    s.WriteSetting("Common", "TickmindMainForm", saveGeometry().toBase64().toStdString());
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 5; ++c) s.WriteIntSetting(ListSections[i], std::to_string(c), m_lists[i]->header()->sectionSize(c));
    Write(s, keys::ActivePage, std::to_string(m_pages->currentIndex()));
    static constexpr int positions[4] = {0, 1, 2, 3}; // North, South, West, East
    Write(s, keys::TabsPos, positions[static_cast<int>(m_pages->tabPosition())]);
    s.WriteIntSetting("Common", "InfoHeight", m_info->height());
}

void TTickmindMainForm::ApplyPanelVisibility() {
    m_legend->setVisible(Action("ActionShowLegend")->isChecked());
    m_info->setVisible(Action("ActionInfo")->isChecked());
    m_logo->setVisible(Action("ActionLogo")->isChecked());
}

void TTickmindMainForm::TogglePanel(const char* actionName, const IntKey& key) {
    Write(m_s.settings, key, Action(actionName)->isChecked() ? 1 : 0);
    ApplyPanelVisibility();
}

bool TTickmindMainForm::ApplyMainLanguage() {
    const bool ok = ApplyLanguage(this, Wnd01, MainFormLanguage(), m_s.language,
                                  [this](std::string_view section) { LanguageWarning(section); });
    const auto& captions = m_s.language.ColumnCaptions();
    for (int i = 0; i < 3; ++i) {
        const int* lines = i == 2 ? TrashColumnLines : HotAllColumnLines;
        for (int c = 0; c < 5; ++c) {
            const std::string& text = captions[static_cast<std::size_t>(lines[c] - 96)];
            if (!text.empty()) m_lists[i]->model()->setHeaderData(c, Qt::Horizontal, QString::fromStdString(text));
        }
    }
    m_infoText->setText(QString::fromStdString(m_s.language.GetMessageText(2020)).toHtmlEscaped());
    return ok;
}

void TTickmindMainForm::LanguageWarning(std::string_view section) {
    AddTask(m_tasks, MakeLanguageWarningTask(section, m_s.clock.Now()));
}

void TTickmindMainForm::OpenHelp() {
    if (!m_s.helpFile.empty()) QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(m_s.helpFile)));
}

bool TTickmindMainForm::SaveTaskFile() {
    const WriteResult result = tickmind::SaveTaskFile(m_tasks, DataFile(m_s.dataFolder, std::string(TaskFileName)),
                                                      m_s.fileFormat, m_s.language.BuiltInTypeNames());
    if (result.ok) return true;
    const QString text = QString::fromStdString(m_s.language.GetMessageText(2000)) + QStringLiteral("\n\n") +
                         QString::fromStdString(result.error);
    MessageDialog(isVisible() ? this : nullptr, DialogCaption(), text, MsgKind::Error, MsgButtons(MsgButton::OK), MrOk,
                  m_s.language, m_s.sound);
    return false;
}

void TTickmindMainForm::RequestExit() {
    m_exitRequested = true;
    close();
}

void TTickmindMainForm::CloseByMessage() {
    m_closingByMessage = true;
    close();
}

void TTickmindMainForm::BringToFront() {
    if (isMinimized()) showNormal();
    else show();
    raise();
    activateWindow();
}

bool TTickmindMainForm::ConfirmExit() {
    int result = MrYes;
    bool dontShow = false;
    NoMoreMessageDialog(isVisible() ? this : nullptr, DialogCaption(),
                        QString::fromStdString(m_s.language.GetMessageText(2004)), MsgKind::Confirmation,
                        MsgButtons(MsgButton::Yes) | MsgButton::No, result, dontShow, m_s.language, m_s.sound);
    if (dontShow) Write(m_s.settings, keys::ConfirmExit, 0);
    return result == MrYes;
}

void TTickmindMainForm::closeEvent(QCloseEvent* event) {
    WriteViewSettings();
    bool leave = true;
    if (!m_closingByMessage) {
        const bool confirm = Read(m_s.settings, keys::ConfirmExit) != 0;
        const bool inTray = m_tray->isVisible();
        if (inTray && !m_exitRequested && Read(m_s.settings, keys::HideToTrayOnClose) != 0) {
            leave = false;
            hide(); // to the tray, without a question
        } else if (confirm) {
            leave = ConfirmExit();
        }
    }
    m_exitRequested = false;
    if (!leave) {
        event->ignore();
        return;
    }
    event->accept();
    m_tray->hide();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TTickmindMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const bool minimized = isMinimized();
    findChild<QAction*>(QStringLiteral("MnuItmHide"))->setVisible(!minimized);
    findChild<QAction*>(QStringLiteral("MnuItmShow"))->setVisible(minimized);
    // Minimised into the tray: no task-bar entry while the tray icon stands for the program.
    if (minimized && m_tray->isVisible() && Read(m_s.settings, keys::MinimizeToTray) != 0)
        QTimer::singleShot(0, this, &QWidget::hide);
}

} // namespace tickmind
