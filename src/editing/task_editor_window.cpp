/*
 * Builds and runs the dialog that creates or changes a task, with the rules without a window kept
 * in task_editor_rules. LoadTask first fills the controls with defaults and then, for a given
 * task, with that task's values. The handlers keep the stop after the start, keep the Show-in-Hot
 * count within its unit and keep the cycle choice in m_cycle. OK stores the controls into the
 * working copy m_working and then into the caller's task. While m_loading is set, and under signal
 * blockers, the handlers ignore the form's own changes. Construction creates controls, then menus,
 * then applies the language and fills lists, and connects signals last.
 */
#include "task_editor_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/cycle.h"
#include "core/data_folder.h"
#include "core/file_io.h"
#include "core/settings_keys.h"
#include "editing/command_box.h"
#include "editing/cycle_window.h"
#include "editing/optional_date_edit.h"
#include "editing/sound_picker.h"
#include "editing/task_editor_rules.h"
#include "editing/task_type_manager.h"
#include "editing/type_images.h"
#include "platform/event_sound.h"
#include "widgets/app_icons.h"
#include "widgets/app_services.h"
#include "widgets/count_spin_box.h"
#include "widgets/kept_text.h"
#include "widgets/language_locale.h"
#include "widgets/log.h"
#include "widgets/shown_text.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

using keys::DefTaskPeriod;
using keys::DefTaskStartAddition;
using keys::NewTaskDefSound;

// Message numbers for the window title when the task is new or changed, and for the cycle label
// when there is no cycle; each is read through Message().
constexpr int MsgNewTask = 1004;
constexpr int MsgChangeTask = 1005;
constexpr int MsgNoCycle = 2303;

// Binds language message numbers to the object names set by Named() and the property each fills.
// Message 56 fills both MnuItmDefault and lblSound. An entry whose object is missing finds nothing
// to change, so every name here must match a Named() call or a menu item.
constexpr LangBinding Table[] = {
    {2, "gboxMain", LangProp::Caption},
    {3, "LMDSimpleLabel1", LangProp::Caption},
    {4, "LMDSimpleLabel2", LangProp::Caption},
    {5, "cboxName", LangProp::Hint},
    {6, "mmoText", LangProp::Hint},
    {7, "cboxNoWindow", LangProp::Caption},
    {8, "cboxNoWindow", LangProp::Hint},
    {9, "chkMinimizeOthers", LangProp::Caption},
    {10, "chkMinimizeOthers", LangProp::Hint},
    {11, "LMDSimpleLabel7", LangProp::Caption},
    {12, "cboxType", LangProp::Hint},
    {13, "gboxCommand", LangProp::Caption},
    {14, "edCommand", LangProp::Hint},
    {15, "edCommand", LangProp::Filter},
    {16, "btnShutdown", LangProp::Hint},
    {17, "MnuItmShutdown", LangProp::Caption},
    {18, "MnuItmShutdownAndPoweroff", LangProp::Caption},
    {19, "MnuItmShutdownAndRestart", LangProp::Caption},
    {20, "MnuItmLogoffOnly", LangProp::Caption},
    {21, "MnuItmForce", LangProp::Caption},
    {22, "chkRunMinimized", LangProp::Caption},
    {23, "chkRunMinimized", LangProp::Hint},
    {24, "gboxSMS", LangProp::Caption},
    {25, "chkSendSMS", LangProp::Caption},
    {26, "chkSendSMS", LangProp::Hint},
    {27, "spinedSMSWait", LangProp::Hint},
    {28, "LMDSimpleLabel3", LangProp::Caption},
    {29, "gboxStart", LangProp::Caption},
    {30, "dtStartDate", LangProp::Hint},
    {31, "dtStartTime", LangProp::Hint},
    {32, "chkDontRemind", LangProp::Caption},
    {33, "chkDontRemind", LangProp::Hint},
    {34, "gboxEnd", LangProp::Caption},
    {35, "dtEndDate", LangProp::Hint},
    {36, "dtEndTime", LangProp::Hint},
    {37, "gboxToHot", LangProp::Caption},
    {38, "cboxToHot_2", LangProp::Hint},
    {39, "LMDSimpleLabel4", LangProp::Caption},
    {40, "gboxCycle", LangProp::Caption},
    {41, "lblCycle", LangProp::Caption},
    {42, "btnCycle", LangProp::Caption},
    {43, "btnCycle", LangProp::Hint},
    {44, "MnuItmNoCycle", LangProp::Caption},
    {45, "MnuItmEveryYear", LangProp::Caption},
    {46, "MnuItmEveryThreeMonths", LangProp::Caption},
    {47, "MnuItmEveryOneMonth", LangProp::Caption},
    {48, "MnuItmEveryOnWeek", LangProp::Caption},
    {49, "MnuItmEveryday", LangProp::Caption},
    {50, "MnuItmNoWeekend", LangProp::Caption},
    {51, "MnuItmConfirmEveryCycle", LangProp::Caption},
    {52, "MnuItmSetCycle", LangProp::Caption},
    {53, "gboxSound", LangProp::Caption},
    {54, "btnSound", LangProp::Caption},
    {55, "btnSound", LangProp::Hint},
    {56, "MnuItmDefault", LangProp::Caption},
    {56, "lblSound", LangProp::Caption},
    {57, "MnuItmFavourite", LangProp::Caption},
    {58, "MnuItmPCSpeaker", LangProp::Caption},
    {59, "MnuItmLoop", LangProp::Caption},
    {60, "MnuItmChoose", LangProp::Caption},
    {61, "MnuItmPCS_OK", LangProp::Caption},
    {62, "MnuItmPCS_Error", LangProp::Caption},
    {63, "MnuItmPCS_Welcome", LangProp::Caption},
    {64, "MnuItmPCS_Emergency", LangProp::Caption},
    {65, "MnuItmPCS_Wrong", LangProp::Caption},
    {66, "MnuItmPCS_Call", LangProp::Caption},
    {67, "MnuItmPCS_Official", LangProp::Caption},
    {68, "MnuItmPCS_Daze", LangProp::Caption},
    {69, "MnuItmPCS_Fall", LangProp::Caption},
    {70, "MnuItmPCS_Chord", LangProp::Caption},
    {71, "MnuItmPCS_Whisle", LangProp::Caption},
    {72, "MnuItmPCS_Hanging", LangProp::Caption},
    {73, "MnuItmPCS_Climb", LangProp::Caption},
    {74, "dlgFileSelect", LangProp::Filter},
    {75, "btnOK", LangProp::Caption},
    {76, "btnOK", LangProp::Hint},
    {77, "btnCancel", LangProp::Caption},
    {78, "btnCancel", LangProp::Hint},
    {79, "btnTryCmd", LangProp::Hint},
    {80, "MnuItmOthers", LangProp::Caption},
    {81, "MnuItmImport", LangProp::Caption},
    {82, "MnuItmImport1", LangProp::Caption},
    {83, "MnuItmImport2", LangProp::Caption},
    {84, "MnuItmImport3", LangProp::Caption},
};

// The four unit names sit on consecutive lines of the data section, starting here, in HotUnit
// order. RebuildItems reads HotUnitDataLine + u, so index u of the combo box is the HotUnit value
// u.
constexpr int HotUnitDataLine = 5; // minute(s) to week(s) in the data section
// English unit names used when the language file has no line for a unit.
const char* const DesignHotUnits[4] = {"minute(s)", "hour(s)", "day(s)", "week(s)"};

} // namespace

// Gives the binding table to callers outside this file as a span over the static array, so nothing
// is copied.
std::span<const LangBinding> AddFormLanguage() {
    return Table;
}

// The order of the four calls matters. CreateMenus attaches its menu to m_cycleButton made by
// CreateControls. FormCreate looks objects up by name, so it needs both. ConnectControls comes
// last, so filling the combo boxes in FormCreate triggers no handler.
TTickmindAddForm::TTickmindAddForm(AppServices& services, const TTaskTypeManager& types,
                                   const TypeImages& images, QWidget* mainWindow, TryCommand tryCommand,
                                   const LanguageWarning& warn)
    : AnimatedDialog(mainWindow, services), m_s(services), m_types(types), m_images(images),
      m_tryCommand(std::move(tryCommand)), m_warn(warn) {
    setObjectName(QStringLiteral("TTickmindAddForm"));
    // Adds the title bar help button, which Qt leaves out of dialogs by default.
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    // The new task's defaults; the record's own ones give ToHot 1 day and Activation = Start.
    m_working =
        std::make_unique<TTask>(std::string(), std::string(), 0, 0, false, std::string(), IdNotInList, 0, -1,
                                0, -1, std::string(), false, false, false, 0, -1, "0", false, false);
    // Builds every widget and layout; the objects created by menus and language come later.
    CreateControls();
    CreateMenus();
    FormCreate(warn);
    ConnectControls();
}

TTickmindAddForm::~TTickmindAddForm() = default;

// Each widget gets an object name through Named(); the language table and Item() find objects by
// that name, so renaming one breaks its translation or lookup.
void TTickmindAddForm::CreateControls() {
    auto label = [](const char* name, const char* text) {
        return Named(new QLabel(QLatin1String(text)), name);
    };
    auto check = [](const char* name, const char* text) {
        return Named(new QCheckBox(QLatin1String(text)), name);
    };
    auto group = [](const char* name, const char* title) {
        return Named(new QGroupBox(QLatin1String(title)), name);
    };
    const QString resources = QString::fromStdString(m_s.resourceFolder);

    m_mainGroup = group("gboxMain", "Main");
    m_nameBox = Named(new QComboBox, "cboxName");
    m_nameBox->setEditable(true);
    // Typed names are not added to the list here; the name history grows only through m_names when
    // OK is pressed.
    m_nameBox->setInsertPolicy(QComboBox::NoInsert);
    m_nameBox->setMinimumContentsLength(30);
    m_nameBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Completion matches the history whatever the case of the typed text.
    m_nameBox->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_nameBox->setToolTip(QStringLiteral("Task name."));
    m_textEdit = Named(new QPlainTextEdit, "mmoText");
    m_textEdit->setToolTip(QStringLiteral("Task description."));
    // Lets Tab leave the description instead of typing a tab character into it.
    m_textEdit->setTabChangesFocus(true);
    m_typeBox = Named(new QComboBox, "cboxType");
    m_typeBox->setToolTip(QStringLiteral("Task type/category."));
    m_noWindowBox = check("cboxNoWindow", "no window");
    m_minimizeOthersBox = check("chkMinimizeOthers", "minimize other window(s)");
    auto* main = new QGridLayout(m_mainGroup);
    main->addWidget(label("LMDSimpleLabel1", "Name:"), 0, 0);
    main->addWidget(m_nameBox, 0, 1, 1, 3);
    main->addWidget(label("LMDSimpleLabel2", "Text:"), 1, 0, Qt::AlignTop);
    main->addWidget(m_textEdit, 1, 1, 1, 3);
    main->addWidget(label("LMDSimpleLabel7", "Type:"), 2, 0);
    main->addWidget(m_typeBox, 2, 1);
    main->addWidget(m_noWindowBox, 2, 2);
    main->addWidget(m_minimizeOthersBox, 2, 3);
    main->setColumnStretch(1, 1);

    const QString timeFormat = QStringLiteral("HH:mm:ss");
    m_startGroup = group("gboxStart", "Start");
    m_startDate = Named(new QDateEdit, "dtStartDate");
    m_startDate->setCalendarPopup(true);
    // The date range matches the one AddDefaultPeriod keeps to, so no default stop falls outside
    // the picker.
    m_startDate->setMinimumDate(QDate(1, 1, 1));
    m_startDate->setMaximumDate(QDate(9999, 12, 31));
    m_startDate->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    m_startTime = Named(new QTimeEdit, "dtStartTime");
    m_startTime->setDisplayFormat(timeFormat);
    m_dontRemindBox = check("chkDontRemind", "don't remind when overtime");
    auto* start = new QGridLayout(m_startGroup);
    start->addWidget(m_startDate, 0, 0);
    start->addWidget(m_startTime, 0, 1);
    start->addWidget(m_dontRemindBox, 1, 0, 1, 2);

    m_endGroup = group("gboxEnd", "Stop");
    m_endDate = Named(new OptionalDateEdit, "dtEndDate");
    m_endTime = Named(new QTimeEdit, "dtEndTime");
    m_endTime->setDisplayFormat(timeFormat);
    // The stop time starts disabled; ApplyStopDefault, dtEndDateClick and SetStopDateEnabled
    // enable it only while the stop date is checked.
    m_endTime->setEnabled(false);
    auto* end = new QHBoxLayout(m_endGroup);
    end->addWidget(m_endDate);
    end->addWidget(m_endTime);

    m_toHotGroup = group("gboxToHot", "Show in Hot");
    m_toHotCount = Named(new CountSpinBox, "spinToHot_1");
    // Emptying the count spin box plays the default sound, the same feedback the carry and clamp
    // rules give.
    m_toHotCount->onEmptied = [this] { m_s.sound.Play(SoundEvent::Default); };
    m_toHotCount->setRange(HotCountMin, HotCountMax);
    m_toHotUnit = Named(new QComboBox, "cboxToHot_2");
    auto* hot = new QHBoxLayout(m_toHotGroup);
    hot->addWidget(m_toHotCount);
    hot->addWidget(m_toHotUnit);
    hot->addWidget(label("LMDSimpleLabel4", "before activation"));
    hot->addStretch();

    m_cycleGroup = group("gboxCycle", "Cycle");
    m_cycleLabel = Named(new QLabel(QStringLiteral("<< None >>")), "lblCycle");
    m_cycleLabel->setTextFormat(Qt::PlainText);
    m_cycleLabel->setWordWrap(true);
    m_cycleButton = Named(new QToolButton, "btnCycle");
    m_cycleButton->setText(QStringLiteral("&Set"));
    m_cycleButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* cycle = new QHBoxLayout(m_cycleGroup);
    cycle->addWidget(m_cycleLabel, 1);
    cycle->addWidget(m_cycleButton);

    // One chooser feeds both the command box and the sound picker, so a test hook in m_chooseFile
    // covers both.
    auto chooseFile = [this](const QString& title, const QString& from, const QString& filter) {
        return ChooseFile(title, from, filter);
    };
    // The command box's Try button runs through TryCommandLine, which adds the task's name and
    // text.
    m_commandBox = new CommandBox(m_s, chooseFile, [this](const std::string& command, bool runMinimized) {
        TryCommandLine(command, runMinimized);
    });
    m_commandGroup = m_commandBox;

    m_smsGroup = group("gboxSMS", "e-mail/SMS");
    m_sendSmsBox = check("chkSendSMS", "send e-mail/SMS after");
    m_smsWait = Named(new QSpinBox, "spinedSMSWait");
    m_smsWait->setRange(0, 100);
    // Enabled only while "send e-mail/SMS" is checked, through the toggled connection in
    // ConnectControls.
    m_smsWait->setEnabled(false);
    auto* sms = new QHBoxLayout(m_smsGroup);
    sms->addWidget(m_sendSmsBox);
    sms->addWidget(m_smsWait);
    sms->addWidget(label("LMDSimpleLabel3", "min(s) if there is no response to remaining"), 1);

    m_soundPicker = new SoundPicker(m_s, chooseFile);
    m_soundGroup = m_soundPicker;

    m_okButton = Named(new QPushButton(QStringLiteral("&OK")), "btnOK");
    // Enter in any field presses OK.
    m_okButton->setDefault(true);
    m_cancelButton = Named(new QPushButton(QStringLiteral("&Cancel")), "btnCancel");
    // The sound file dialog's filter waits here.
    Named(new QObject(this), "dlgFileSelect");

    // The start and stop groups sit side by side, then Show in Hot next to the cycle, which takes
    // the spare width.
    auto* timesRow = new QHBoxLayout;
    timesRow->addWidget(m_startGroup);
    timesRow->addWidget(m_endGroup);
    auto* hotRow = new QHBoxLayout;
    hotRow->addWidget(m_toHotGroup);
    hotRow->addWidget(m_cycleGroup, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    // Only the main group stretches, so extra height goes to the description.
    layout->addWidget(m_mainGroup, 1);
    layout->addLayout(timesRow);
    layout->addLayout(hotRow);
    layout->addWidget(m_commandGroup);
    layout->addWidget(m_smsGroup);
    layout->addWidget(m_soundGroup);
    layout->addLayout(buttons);
}

// The cycle menu's items are found later by object name through Item(). No Weekend and Confirm
// every cycle are the only checkable ones, and their checks mirror m_cycle.
void TTickmindAddForm::CreateMenus() {
    auto add = [](QMenu* menu, const char* name, const char* caption, bool checkable = false) {
        QAction* a = Named(menu->addAction(QString::fromUtf8(caption)), name);
        a->setCheckable(checkable);
        return a;
    };
    m_cycleMenu = Named(new QMenu(this), "CycleMenu");
    add(m_cycleMenu, "MnuItmNoCycle", "No cycle");
    m_cycleMenu->addSeparator();
    add(m_cycleMenu, "MnuItmEveryYear", "1. every one year");
    add(m_cycleMenu, "MnuItmEveryThreeMonths", "2. every three months");
    add(m_cycleMenu, "MnuItmEveryOneMonth", "3. every one month");
    add(m_cycleMenu, "MnuItmEveryOnWeek", "4. every one week");
    add(m_cycleMenu, "MnuItmEveryday", "5. everyday");
    m_cycleMenu->addSeparator();
    add(m_cycleMenu, "MnuItmNoWeekend", "No weekend", true);
    add(m_cycleMenu, "MnuItmConfirmEveryCycle", "Confirm every cycle", true);
    m_cycleMenu->addSeparator();
    // "Set cycle..." is the menu's default action, the same one the button's main part runs.
    m_cycleMenu->setDefaultAction(add(m_cycleMenu, "MnuItmSetCycle", "Set cycle..."));
    // With MenuButtonPopup the arrow opens this menu, while a click on the button runs
    // SetCycleClick.
    m_cycleButton->setMenu(m_cycleMenu);
}

// Finds a menu action by object name; it returns null for a name that was never created, so
// callers use only names added in CreateMenus.
QAction* TTickmindAddForm::Item(const char* objectName) const {
    return findChild<QAction*>(QLatin1String(objectName));
}

// Sorts names case-insensitively by the rules of the chosen language's locale. The shared_ptr lets
// every copy of the returned order use one collator.
NameHistory::Order CollatedNameOrder(std::string_view languageName) {
    auto collator = std::make_shared<QCollator>(LanguageLocale(languageName));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    return [collator](std::string_view a, std::string_view b) {
        // Compares the shown (decoded) texts rather than the stored bytes.
        return collator->compare(ShownText(a), ShownText(b)) < 0;
    };
}

void TTickmindAddForm::FormCreate(const LanguageWarning& warn) {
    // The language is applied before the unit list is rebuilt and the widths are fitted, so the
    // sizes follow the translated texts.
    ApplyLanguage(this, Wnd06, Table, m_s.language, warn);
    RebuildItems();
    FitDropDownWidth(m_toHotUnit, 0);
    setWindowTitle(QStringLiteral("Tickmind - "));
    // Matches the count's height to the unit combo box next to it.
    m_toHotCount->setFixedHeight(m_toHotUnit->sizeHint().height());

    // Reads the name history from the data folder, sorted by the collated order.
    m_names = NameHistory::Read(DataFile(m_s.dataFolder, std::string(NamesFileName)),
                                CollatedNameOrder(m_s.language.LanguageName()));
    for (const std::string& name : m_names.Names())
        m_nameBox->addItem(ShownText(name), QByteArray::fromStdString(name));
    // Leaves the name field empty instead of showing the first name in the history.
    m_nameBox->setCurrentIndex(-1);

    // The built-in types, then the user's own, each with its picture; the item keeps the bytes.
    const BuiltInNames builtIn = m_s.language.BuiltInTypeNames();
    // Index 0 is the first built-in type, which LoadTask selects before any task's own type.
    for (int i = 0; i < BuiltInTypeCount; ++i)
        m_typeBox->addItem(m_images.Icon(FirstBuiltInTypeImage + i),
                           ShownText(builtIn[static_cast<std::size_t>(i)]),
                           QByteArray::fromStdString(builtIn[static_cast<std::size_t>(i)]));
    const auto& user = m_types.UserTypes();
    for (std::size_t i = 0; i < user.size(); ++i)
        m_typeBox->addItem(m_images.Icon(FirstUserTypeImage + static_cast<int>(i)), ShownText(user[i].name),
                           QByteArray::fromStdString(user[i].name));
    // The drop-down is widened to its longest entry plus 16, which leaves room for the type
    // pictures.
    FitDropDownWidth(m_typeBox, 16);
}

// Clears the list first so that calling this again, after a language change, does not repeat the
// units.
void TTickmindAddForm::RebuildItems() {
    m_toHotUnit->clear();
    // Exactly four units, matching HotUnit, so the index stored by StoreControls is the unit.
    for (int u = 0; u < 4; ++u)
        m_toHotUnit->addItem(LanguageLineOr(m_s.language, SecData, HotUnitDataLine + u, DesignHotUnits[u]));
}

void TTickmindAddForm::ConnectControls() {
    connect(m_okButton, &QPushButton::clicked, this, &TTickmindAddForm::btnOKClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &TTickmindAddForm::reject);

    // Any change to start or stop goes through CompareStartEndDateTime, which returns at once
    // while m_loading is set.
    connect(m_startDate, &QDateEdit::dateChanged, this, &TTickmindAddForm::CompareStartEndDateTime);
    connect(m_startTime, &QTimeEdit::timeChanged, this, &TTickmindAddForm::CompareStartEndDateTime);
    connect(m_endDate, &OptionalDateEdit::dateChanged, this, &TTickmindAddForm::CompareStartEndDateTime);
    connect(m_endTime, &QTimeEdit::timeChanged, this, &TTickmindAddForm::CompareStartEndDateTime);
    // Checking or unchecking the stop date goes to dtEndDateClick.
    connect(m_endDate, &OptionalDateEdit::clicked, this, &TTickmindAddForm::dtEndDateClick);

    connect(m_toHotCount, &QSpinBox::valueChanged, this, &TTickmindAddForm::spinToHotChange);
    connect(m_toHotUnit, &QComboBox::currentIndexChanged, this, &TTickmindAddForm::cboxToHotChange);

    connect(m_cycleButton, &QToolButton::clicked, this, &TTickmindAddForm::SetCycleClick);
    connect(Item("MnuItmSetCycle"), &QAction::triggered, this, &TTickmindAddForm::SetCycleClick);
    connect(Item("MnuItmNoCycle"), &QAction::triggered, this, &TTickmindAddForm::NoCycleClick);
    // The quick cycle items and the values each one selects; one lambda per item passes its
    // QuickCycle on.
    const std::pair<const char*, QuickCycle> quick[] = {
        {"MnuItmEveryYear", QuickCycle::EveryYear},
        {"MnuItmEveryThreeMonths", QuickCycle::EveryThreeMonths},
        {"MnuItmEveryOneMonth", QuickCycle::EveryMonth},
        {"MnuItmEveryOnWeek", QuickCycle::EveryWeek},
        {"MnuItmEveryday", QuickCycle::Everyday}};
    for (const auto& [name, item] : quick)
        connect(Item(name), &QAction::triggered, this, [this, item = item] { QuickCycleClick(item); });
    connect(Item("MnuItmNoWeekend"), &QAction::triggered, this, &TTickmindAddForm::NoWeekendClick);
    connect(Item("MnuItmConfirmEveryCycle"), &QAction::triggered, this, &TTickmindAddForm::ConfirmClick);

    // The wait spin box follows the checkbox; since toggled fires only on a change, its starting
    // disabled state holds until the box is first checked.
    connect(m_sendSmsBox, &QCheckBox::toggled, m_smsWait, &QSpinBox::setEnabled);
}

// Looks up a message of the current language as a QString.
QString TTickmindAddForm::Message(int number) const {
    return QString::fromStdString(m_s.language.GetMessageText(number));
}

// m_loading stays set for the whole fill, so the date pickers' signals do not run
// CompareStartEndDateTime on half-set values. A task with IdPrefilledNew counts as new: its values
// are copied, but start and stop keep the defaults.
void TTickmindAddForm::LoadTask(TTask* task) {
    m_loading = true;
    const bool changing = task && task->ID != IdPrefilledNew;
    setWindowTitle(QStringLiteral("Tickmind - ") + Message(changing ? MsgChangeTask : MsgNewTask));

    // Defaults come first, so a null task gets a complete new form and a given task overrides only
    // what it carries.
    m_typeBox->setCurrentIndex(0);
    const TDateTime now = m_s.clock.Now();
    SetPickers(DefaultStart(now, 1.0 / 24.0), m_startDate, m_startTime);
    // The stored default period and start addition, in days, are kept for later use by
    // ApplyStopDefault and dtEndDateClick.
    m_defaultPeriod = Read(m_s.settings, DefTaskPeriod);
    m_defaultStartAddition = Read(m_s.settings, DefTaskStartAddition);
    // Start before stop, because the stop default is measured from the start shown in the pickers.
    ApplyStartDefault();
    ApplyStopDefault();
    ShowHot(1, HotDay);
    // An empty stored default sound leaves the sound picker as it is.
    if (const std::string sound = Read(m_s.settings, NewTaskDefSound); !sound.empty())
        m_soundPicker->SetSound(sound);
    RefreshCycleLabel();
    // A new task keeps both enabled until its cycle is chosen.
    SetStopDateEnabled(true);
    m_dontRemindBox->setEnabled(true);

    if (task) {
        *m_working = *task;
        m_original = task;
        // Confirm-every-cycle is on when the task has an Accepted value other than -1.
        m_cycle = {task->CycleMode, task->Cycle_1, task->Cycle_2, task->NoWeekend, task->Accepted != -1};
        m_loadedName = task->Name;
        m_loadedText = task->Text;
        m_nameBox->setEditText(ShownText(task->Name));
        m_textEdit->setPlainText(ShownLines(task->Text));
        m_noWindowBox->setChecked(task->NoWindow);
        // findData gives -1 for a type the list lacks, which leaves no type selected;
        // StoreControls then keeps the task's type.
        m_typeBox->setCurrentIndex(m_typeBox->findData(QByteArray::fromStdString(task->Type)));

        m_commandBox->Load(task->Command, task->RunMinimized);
        m_minimizeOthersBox->setChecked(task->MinimizeOthers);
        m_sendSmsBox->setChecked(task->SendSMS);
        // The wait shows 0 when SMS is off, whatever was stored.
        m_smsWait->setValue(task->SendSMS ? task->WaitForSMS : 0);

        if (changing) {
            SetPickers(task->Start, m_startDate, m_startTime);
            // A Stop of 0 means no stop. The unchecked stop pickers still show the start, so
            // checking them begins from there.
            m_endDate->SetChecked(task->Stop != 0);
            SetPickers(task->Stop != 0 ? task->Stop : task->Start, m_endDate->Edit(), m_endTime);
            // The stop date is enabled only when the task has a cycle, shown by DescribeCycle
            // giving a description.
            SetStopDateEnabled(!DescribeCycle(*task, m_s.language).empty());
        }
        m_dontRemindBox->setChecked(task->DontRemindWhenOvertime);
        m_soundPicker->Load(task->Sound, task->PlaySndAgain);

        const std::string description = DescribeCycle(*task, m_s.language);
        m_cycleLabel->setText(description.empty() ? Message(MsgNoCycle)
                                                  : QString::fromStdString(description));
        // Example: a ToHot of 2/24 days shows as 2 hours, under the split that ShowToHot makes.
        const HotSpan hot = ShowToHot(task->ToHot);
        ShowHot(hot.count, hot.unit);
    }
    // The two checkable menu items follow m_cycle, whether it came from the task or stayed at its
    // previous value.
    Item("MnuItmNoWeekend")->setChecked(m_cycle.noWeekend == 1);
    Item("MnuItmConfirmEveryCycle")->setChecked(m_cycle.confirm);
    m_loading = false;
}

// DecomposeDateTime gives nothing for a value it cannot split, and then both pickers stay as they
// were.
void TTickmindAddForm::SetPickers(TDateTime value, QDateEdit* date, QTimeEdit* time) {
    const auto parts = DecomposeDateTime(value);
    if (!parts) return;
    date->setDate(QDate(parts->year, parts->month, parts->day));
    time->setTime(QTime(parts->hour, parts->minute, parts->second));
}

// The time pickers hold whole seconds, so the milliseconds are 0.
TDateTime TTickmindAddForm::PickedTime(const QDateEdit* date, const QTimeEdit* time) {
    const QDate d = date->date();
    const QTime t = time->time();
    return ComposeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0);
}

// Example: with an addition of 1/24 the start is now + 1 hour, cut to whole seconds by
// DefaultStart.
void TTickmindAddForm::ApplyStartDefault() {
    SetPickers(DefaultStart(m_s.clock.Now(), m_defaultStartAddition), m_startDate, m_startTime);
}

void TTickmindAddForm::ApplyStopDefault() {
    // The flag is restored rather than cleared, so a call from LoadTask keeps it set.
    const bool wasLoading = m_loading;
    m_loading = true; // the default is consistent by construction
    // Without a default period the unchecked stop waits at the start, ready to be moved on from.
    SetPickers(AddDefaultPeriod(PickedTime(m_startDate, m_startTime), m_defaultPeriod), m_endDate->Edit(),
               m_endTime);
    m_loading = wasLoading;
    // Without a default period the stop is left unchecked and its time disabled.
    if (m_defaultPeriod == 0) {
        m_endDate->SetChecked(false);
        m_endTime->setEnabled(false);
        return;
    }
    m_endDate->SetChecked(true);
    // The stop time follows the date's enabled state, which a missing cycle turns off.
    m_endTime->setEnabled(m_endDate->isEnabled());
}

// Only a checked stop is compared. The guard both ignores changes made while loading and stops the
// setters below from calling this method again through their own signals.
void TTickmindAddForm::CompareStartEndDateTime() {
    if (m_loading || !m_endDate->IsChecked()) return;
    m_loading = true;
    m_endTime->setEnabled(m_endDate->isEnabled());
    // Example: start 12 March 10:00 and stop 11 March 08:00 give a stop of 12 March 10:00. A later
    // stop date is left as it is, even when its time is earlier.
    if (m_endDate->Date() <= m_startDate->date()) {
        m_endDate->SetDate(m_startDate->date());
        if (m_endTime->time() < m_startTime->time()) m_endTime->setTime(m_startTime->time());
    }
    m_loading = false;
}

// Unchecking, or having no cycle, only updates the stop time's enabled state; checking with a
// cycle then applies the default period, or the start–stop check when there is none.
void TTickmindAddForm::dtEndDateClick(bool checked) {
    m_endTime->setEnabled(m_endDate->isEnabled() && checked);
    if (m_cycle.mode == 0 || !checked) return;
    if (m_defaultPeriod != 0)
        ApplyStopDefault();
    else
        CompareStartEndDateTime();
}

// The stop time needs both an enabled and a checked stop date.
void TTickmindAddForm::SetStopDateEnabled(bool enabled) {
    m_endDate->setEnabled(enabled);
    m_endTime->setEnabled(enabled && m_endDate->IsChecked());
}

// The blockers keep the two handlers below from running while a value is shown, so no beep and no
// carry or clamp follow. The unit is set before the count.
void TTickmindAddForm::ShowHot(int count, int unit) {
    const QSignalBlocker blockCount(m_toHotCount);
    const QSignalBlocker blockUnit(m_toHotUnit);
    m_toHotUnit->setCurrentIndex(unit);
    m_toHotCount->setValue(count);
}

// Example: raising 59 minutes to 60 shows 1 hour with a beep; a count that needs no carry changes
// nothing.
void TTickmindAddForm::spinToHotChange() {
    const HotSpan carried = CarryHotCount(m_toHotCount->value(), m_toHotUnit->currentIndex());
    if (!carried.beep) return;
    m_s.sound.Play(SoundEvent::Default);
    ShowHot(carried.count, carried.unit);
}

// Example: 30 days changed to hours becomes 23 hours with a beep, the largest count that unit
// allows.
void TTickmindAddForm::cboxToHotChange() {
    const HotSpan clamped = ClampHotCount(m_toHotCount->value(), m_toHotUnit->currentIndex());
    if (!clamped.beep) return;
    m_s.sound.Play(SoundEvent::Default);
    ShowHot(clamped.count, clamped.unit);
}

// The quick choice keeps the current No weekend check and the confirm flag.
void TTickmindAddForm::QuickCycleClick(QuickCycle item) {
    m_cycle = QuickCycleValues(item, Item("MnuItmNoWeekend")->isChecked(), m_cycle.confirm);
    RefreshCycleLabel();
}

// Also clears the Confirm every cycle check shown in the menu.
void TTickmindAddForm::NoCycleClick() {
    m_cycle = NoCycle();
    Item("MnuItmConfirmEveryCycle")->setChecked(false);
    RefreshCycleLabel();
}

void TTickmindAddForm::NoWeekendClick() {
    // QuickNoWeekend works out the stored no-weekend value from the current cycle and the new
    // check.
    m_cycle.noWeekend = QuickNoWeekend(m_cycle, Item("MnuItmNoWeekend")->isChecked());
    RefreshCycleLabel();
}

void TTickmindAddForm::ConfirmClick() {
    m_cycle.confirm = Item("MnuItmConfirmEveryCycle")->isChecked();
    RefreshCycleLabel();
}

// The user edits a copy, so a cancelled cycle window leaves m_cycle unchanged. A set m_cycleEditor
// replaces the window and returns whether to accept.
void TTickmindAddForm::SetCycleClick() {
    CycleValues values = m_cycle;
    if (m_cycleEditor) {
        if (!m_cycleEditor(values)) return;
    } else {
        TTickmindCycleForm form(m_s.language, m_s.sound, values, this, m_warn);
        if (form.exec() != QDialog::Accepted) return;
        values = form.Values();
    }
    m_cycle = values;
    // The menu checks are brought into line with what the cycle window returned.
    Item("MnuItmNoWeekend")->setChecked(m_cycle.noWeekend == 1);
    Item("MnuItmConfirmEveryCycle")->setChecked(m_cycle.confirm);
    RefreshCycleLabel();
}

// The cycle is written into the working copy because DescribeCycle reads a task. An empty
// description means no cycle.
void TTickmindAddForm::RefreshCycleLabel() {
    m_working->CycleMode = m_cycle.mode;
    m_working->Cycle_1 = m_cycle.cycle1;
    m_working->Cycle_2 = m_cycle.cycle2;
    m_working->NoWeekend = m_cycle.noWeekend;
    const std::string description = DescribeCycle(*m_working, m_s.language);
    m_cycleLabel->setText(description.empty() ? Message(MsgNoCycle) : QString::fromStdString(description));
    // With a cycle the stop date is enabled and "don't remind when overtime" is disabled; without
    // one, the reverse.
    SetStopDateEnabled(!description.empty());
    m_dontRemindBox->setEnabled(description.empty());
}

// A set m_chooseFile hook replaces the dialog; otherwise the Qt dialog returns an empty string
// when cancelled.
QString TTickmindAddForm::ChooseFile(const QString& title, const QString& start, const QString& filter) {
    if (m_chooseFile) return m_chooseFile(title, start, filter);
    return QFileDialog::getOpenFileName(this, title, start, FileDialogFilter(filter));
}

// Does nothing without a runner. The name and text are built as StoreControls would store them,
// and the job runs under TryTaskId.
void TTickmindAddForm::TryCommandLine(const std::string& command, bool runMinimized) {
    if (!m_tryCommand) return;
    m_tryCommand(CommandJob{command, Kept(m_loadedName, m_nameBox->currentText()),
                            CrLfLines(Kept(m_loadedText, m_textEdit->toPlainText())), runMinimized, false,
                            TryTaskId});
}

// Passes the loaded bytes with the shown text to KeptText, so the try, OK and store paths all use
// one rule.
std::string TTickmindAddForm::Kept(const std::string& loaded, const QString& shown) const {
    return KeptText(loaded, shown);
}

void TTickmindAddForm::btnOKClick() {
    // The result is Accepted while storing runs and is reset to 0 if storing fails, which leaves
    // the dialog open.
    setResult(QDialog::Accepted);
    m_commandBox->RememberFolder();
    const std::string name = SingleLine(Kept(m_loadedName, m_nameBox->currentText()));
    // The history is a convenience: a failed write never keeps the task from being stored.
    m_names.Add(name);
    // The name is added to the history and written before StoreControls, so a store that fails
    // still records the name.
    if (const WriteResult written = m_names.Write(DataFile(m_s.dataFolder, std::string(NamesFileName)));
        !written.ok)
        qCWarning(lcTickmind, "names.dat was not written: %s", written.error.c_str());
    if (!StoreControls()) {
        setResult(0);
        return;
    }
    accept();
}

// Fails only when no Show-in-Hot unit is selected, before anything is written. FinishEditedTask
// runs last, since it works from the start and cycle stored here.
bool TTickmindAddForm::StoreControls() {
    if (m_toHotUnit->currentIndex() < 0) return false;
    TTask& t = *m_working;
    // Example: 3 in unit HotWeek gives 21 days, with the unit index matching HotUnit.
    t.ToHot = ToHotDays(m_toHotCount->value(), m_toHotUnit->currentIndex());
    // Values on one line of the task file never carry a line break into it.
    t.Name = SingleLine(Kept(m_loadedName, m_nameBox->currentText()));
    t.Text = CrLfLines(Kept(m_loadedText, m_textEdit->toPlainText()));
    t.NoWindow = m_noWindowBox->isChecked();
    t.Command = m_commandBox->Command();
    t.RunMinimized = m_commandBox->RunMinimized();
    t.MinimizeOthers = m_minimizeOthersBox->isChecked();
    // A type the list does not offer (its types.dat entry is gone) stays as it was.
    if (m_typeBox->currentIndex() >= 0) t.Type = m_typeBox->currentData().toByteArray().toStdString();
    t.SendSMS = m_sendSmsBox->isChecked();
    t.WaitForSMS = m_smsWait->value();
    t.Start = PickedTime(m_startDate, m_startTime);
    // An unchecked stop is stored as 0, meaning no stop.
    t.Stop = m_endDate->IsChecked() ? PickedTime(m_endDate->Edit(), m_endTime) : 0;
    t.DontRemindWhenOvertime = m_dontRemindBox->isChecked();
    t.Sound = m_soundPicker->Sound();
    t.PlaySndAgain = m_soundPicker->PlayAgain();
    t.CycleMode = m_cycle.mode;
    t.Cycle_1 = m_cycle.cycle1;
    t.Cycle_2 = m_cycle.cycle2;
    t.NoWeekend = m_cycle.noWeekend;
    FinishEditedTask(t, m_cycle.confirm, m_s.clock);
    // The caller's task changes only here, after a successful store; Cancel leaves it as it was.
    if (m_original) *m_original = t;
    return true;
}

// Cancel and Escape end the dialog with result 2, apart from Accepted and from 0.
void TTickmindAddForm::reject() {
    done(2);
}

// Every way of closing stops a sound that is still playing before the dialog closes.
void TTickmindAddForm::done(int result) {
    m_soundPicker->StopPlaying();
    AnimatedDialog::done(result);
}

// Passes the show event straight to the base class.
void TTickmindAddForm::showEvent(QShowEvent* event) {
    AnimatedDialog::showEvent(event);
}

} // namespace tickmind
