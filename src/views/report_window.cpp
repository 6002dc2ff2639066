/*
 * Runs the activation report dialog: the user sets a start, an end (from a count and unit, or
 * picked by hand) and the task types, then generates. Generation copies the task list, resolves
 * pictures on the GUI thread and runs CollectReport on a QThread. Meanwhile a 50 ms timer copies
 * the shared progress into the bar, and a cancel flag can stop the walk. When the thread finishes,
 * GenerationDone moves the result into the model, writes the summary and fits the Other column.
 * The save and show paths then render the page from that report. While m_worker is set both
 * buttons stay off, and done stores the list's look in the settings.
 */
#include "report_window.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <map>

#include "core/format_message.h"
#include "core/period_span.h"
#include "core/settings_keys.h"
#include "editing/task_type_manager.h"
#include "editing/type_images.h"
#include "views/report_model.h"
#include "views/report_page.h"
#include "widgets/app_services.h"
#include "widgets/count_spin_box.h"
#include "widgets/list_look_menu.h"
#include "widgets/message_dialog.h"
#include "widgets/period_box.h"
#include "widgets/qt_values.h"
#include "widgets/row_picture.h"
#include "widgets/type_filter_menu.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// Message numbers for the save warning and the saved notice. OtherColumnStart is the Other
// column's width before each report widens it.
constexpr int MsgNoSave = 2810;
constexpr int MsgSaved = 2811;
constexpr int OtherColumnStart = 100;
const keys::ListKeys& ListKeys = keys::ReportList;

// Each entry binds a line of the window's language section to an object name and property. Entry
// 22 is bound twice, so the Save button and its menu item share a caption.
constexpr LangBinding Table[] = {
    {0, "TTickmindReportForm", LangProp::Title},
    {1, "grboxFrom", LangProp::Caption},
    {2, "dtStartDate", LangProp::Hint},
    {3, "dtStartTime", LangProp::Hint},
    {4, "grBoxTo", LangProp::Caption},
    {5, "dtStopDate", LangProp::Hint},
    {6, "dtStopTime", LangProp::Hint},
    {7, "btnGenerate", LangProp::Caption},
    {8, "btnGenerate", LangProp::Hint},
    {9, "btnClose", LangProp::Caption},
    {10, "btnClose", LangProp::Hint},
    {15, "Setbackground2", LangProp::Caption},
    {16, "MnuItmColorDefault", LangProp::Caption},
    {17, "MnuItmColorChoose2", LangProp::Caption},
    {18, "Headrefont2", LangProp::Caption},
    {19, "MnuItmHeaderFontDefault", LangProp::Caption},
    {20, "MnuItmHeaderFontChoose", LangProp::Caption},
    {21, "MnuItmShowGridLines", LangProp::Caption},
    {22, "btnSave", LangProp::Caption},
    {22, "mnuitmSaveRpt", LangProp::Caption},
    {23, "btnSave", LangProp::Hint},
    {24, "mnuitmShowRpt", LangProp::Caption},
    {25, "mnuitmSaveAndShowRpt", LangProp::Caption},
    {26, "BrowseDlg1", LangProp::Title},
    {27, "mnuitmCheckAll", LangProp::Caption},
    {28, "mnuitmInvChecking", LangProp::Caption},
};

void SetPickers(TDateTime value, QDateEdit* date, QTimeEdit* time) {
    const auto parts = DecomposeDateTime(value);
    // If the value does not decompose, the pickers keep what they show.
    if (!parts) return;
    date->setDate(QDate(parts->year, parts->month, parts->day));
    time->setTime(QTime(parts->hour, parts->minute, parts->second));
}

TDateTime Picked(const QDateEdit* date, const QTimeEdit* time) {
    const QDate d = date->date();
    const QTime t = time->time();
    // Seconds are read too, so a start set from the clock keeps its seconds although the pickers
    // show only hours and minutes.
    return ComposeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0);
}

// A copy of the list: the worker reads it while the tick may change the real one.
std::shared_ptr<TaskList> CopyTasks(const TaskList& tasks) {
    // Each task is copied through TTask's copy constructor into a new list, held by a shared_ptr
    // that the worker also holds.
    auto copy = std::make_shared<TaskList>();
    for (const auto& task : tasks)
        copy->Append(std::make_unique<TTask>(*task));
    return copy;
}

} // namespace

std::span<const LangBinding> ReportFormLanguage() {
    return Table;
}

TTickmindReportForm::TTickmindReportForm(AppServices& services, const TaskList& tasks,
                                         const TTaskTypeManager& types, const TypeImages& images,
                                         QWidget* mainWindow, const LanguageWarning& warn)
    : AnimatedDialog(mainWindow, services), m_services(services), m_tasks(tasks), m_types(types),
      m_images(images) {
    setObjectName(QStringLiteral("TTickmindReportForm"));
    setWindowTitle(QLatin1String(WindowTitlePrefix) + QStringLiteral("Activation report"));

    m_fromBox = Named(new QGroupBox(QStringLiteral("From"), this), "grboxFrom");
    m_startDate = Named(new QDateEdit(m_fromBox), "dtStartDate");
    m_startDate->setCalendarPopup(true);
    m_startDate->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    m_startTime = Named(new QTimeEdit(m_fromBox), "dtStartTime");
    m_startTime->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* fromLayout = new QHBoxLayout(m_fromBox);
    fromLayout->addWidget(m_startDate);
    fromLayout->addWidget(m_startTime);

    m_toBox = Named(new QGroupBox(QStringLiteral("To"), this), "grBoxTo");
    m_count = Named(new CountSpinBox(m_toBox), "spinStop_1");
    // The count runs 1..99, and the unit list gets six messages starting at MsgUnitFirst.
    m_count->setRange(1, 99);
    m_unit = Named(new QComboBox(m_toBox), "cboxStop_2");
    for (int u = 0; u < 6; ++u)
        m_unit->addItem(QString::fromStdString(services.language.GetMessageText(MsgUnitFirst + u)));
    m_stopDate = Named(new QDateEdit(m_toBox), "dtStopDate");
    m_stopDate->setCalendarPopup(true);
    m_stopDate->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    m_stopTime = Named(new QTimeEdit(m_toBox), "dtStopTime");
    m_stopTime->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* toLayout = new QHBoxLayout(m_toBox);
    toLayout->addWidget(m_count);
    toLayout->addWidget(m_unit);
    toLayout->addSpacing(8);
    toLayout->addWidget(m_stopDate);
    toLayout->addWidget(m_stopTime);

    m_generateButton = Named(new QToolButton(this), "btnGenerate");
    m_generateButton->setText(QStringLiteral("&Generate"));
    // The button's main part generates; its arrow opens m_generateMenu, to which the type filter
    // is attached.
    m_generateButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_generateButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_generateMenu = Named(new QMenu(m_generateButton), "pmnuGenerate");
    m_generateButton->setMenu(m_generateMenu);
    m_typeFilter = new TypeFilterMenu(m_generateMenu, this);

    m_saveButton = Named(new QToolButton(this), "btnSave");
    m_saveButton->setText(QStringLiteral("&Save..."));
    m_saveButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_saveMenu = Named(new QMenu(m_saveButton), "ppmnuSave");
    QAction* saveItem = Named(m_saveMenu->addAction(QStringLiteral("&Save...")), "mnuitmSaveRpt");
    QAction* showItem = Named(m_saveMenu->addAction(QStringLiteral("S&how")), "mnuitmShowRpt");
    QAction* bothItem =
        Named(m_saveMenu->addAction(QStringLiteral("Save and sho&w...")), "mnuitmSaveAndShowRpt");
    m_saveButton->setMenu(m_saveMenu);
    // Save stays off until UpdateButtons finds a report with rows.
    m_saveButton->setEnabled(false);
    // A holder for the folder picker's title from the language file.
    Named(new QObject(this), "BrowseDlg1")->setProperty("title", QStringLiteral("Select the folder"));

    m_closeButton = Named(new QPushButton(QStringLiteral("&Close"), this), "btnClose");

    // Row icons come from RowIcon, which caches one per picture and state.
    m_model = new ReportModel([this](int picture, int state) { return RowIcon(picture, state); }, this);
    m_list = Named(new QTableView(this), "lvReport");
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(false);
    m_list->setIconSize(RowPictureSize);
    m_list->setWordWrap(false);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Row height is the font's height plus 6 pixels.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);

    m_listMenu = Named(new QMenu(this), "pmnuReport");
    m_look = MakeListLookMenu(this);
    m_look.fontDefault->setCheckable(true);
    m_listMenu->addMenu(m_look.background);
    m_listMenu->addMenu(m_look.font);
    m_listMenu->addAction(m_look.gridLines);

    m_summaryPanel = Named(new QWidget(this), "pnlSummary");
    m_summary = Named(new QLabel(m_summaryPanel), "lblSummary");
    m_progressBar = Named(new QProgressBar(m_summaryPanel), "pbarProgress");
    // The bar counts in permille, the 0..1000 scale that CollectReport reports.
    m_progressBar->setRange(0, 1000);
    m_progressBar->hide();
    auto* summaryLayout = new QHBoxLayout(m_summaryPanel);
    summaryLayout->setContentsMargins(4, 2, 4, 2);
    summaryLayout->addWidget(m_summary, 1);
    summaryLayout->addWidget(m_progressBar, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(m_fromBox);
    top->addWidget(m_toBox, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_generateButton);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_closeButton);
    m_generateButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_saveButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_summaryPanel);
    resize(760, 480);

    // Set-up: the type menu, the language, the period, the list's look.
    const BuiltInNames builtIn = services.language.BuiltInTypeNames();
    std::vector<std::string> userTypes;
    for (const TUserType& t : types.UserTypes())
        userTypes.push_back(t.name);
    // Built-in type names come first, then user types; icons come from the type images by index.
    m_typeFilter->BuildTypeFilterMenu({builtIn.begin(), builtIn.end()}, userTypes,
                                      [this](int index) { return m_images.Icon(index); });
    // Restores the types checked at the last generation.
    m_typeFilter->LoadTypeFilter(Read(services.settings, keys::ReportTaskTypes), true);
    // Runs after every object named in Table exists under its name, so each binding finds its
    // target.
    ApplyLanguage(this, Wnd10, Table, services.language, warn);
    QStringList captions;
    for (int c = 0; c < ReportModel::ColumnCount; ++c)
        captions << LanguageLineOr(services.language, Wnd10, 11 + c,
                                   c == 0   ? "Name"
                                   : c == 1 ? "Activation"
                                   : c == 2 ? "Text"
                                            : "Other");
    m_model->SetCaptions(captions);

    const TDateTime now = services.clock.Now();
    const double addition = Read(services.settings, keys::DefReportStartAddition);
    // The stored start addition, in days (as PeriodEnd adds Days to the start), counts only if it
    // is finite, non-zero and under 36500 in magnitude. So -1 starts a day before now, while NaN
    // or 50000 falls back to now.
    SetPeriodStart(std::isfinite(addition) && addition != 0 && std::fabs(addition) < 36500 ? now + addition
                                                                                           : now);
    m_period = new PeriodBox(m_count, m_unit, services.sound, this);
    const double days = Read(services.settings, keys::DefReportPeriod);
    const PeriodSpan week{1, UnitWeek, false};
    // A stored period of 0 days gives a one-week span.
    if (days != 0)
        m_period->SetDays(days, week);
    else
        m_period->SetSpan(week);
    // Fills the end pickers from start plus span. The picker signals are connected only further
    // down, so this does not reach EndEdited.
    PeriodChanged();

    // Only the first three columns keep stored widths; Other starts at OtherColumnStart and is
    // fitted per report.
    for (int c = 0; c < 3; ++c)
        m_list->setColumnWidth(c, Read(services.settings, ListKeys.ColumnWidth(c)));
    m_list->setColumnWidth(ReportModel::ColOther, OtherColumnStart);
    m_list->setShowGrid(Read(services.settings, ListKeys.GridLines()) != 0);
    const TColor background = Read(services.settings, ListKeys.Background());
    // clWindow stands for the default colour, so only another colour changes the palette.
    if (background != clWindow) {
        QPalette p = m_list->palette();
        p.setColor(QPalette::Base, ToQColor(background, p));
        m_list->setPalette(p);
    }
    // A stored font is read only when the default-font flag is 0, into a spec seeded with the
    // list's current font.
    if (Read(services.settings, ListKeys.DefaultFont()) == 0) {
        TFontSpec spec = FromQFont(m_list->font(), clWindowText);
        Read(services.settings, ListKeys.Font(), spec);
        m_list->setFont(ToQFont(spec, m_list->font()));
    }
    FitDropDownWidth(m_unit, 0);

    // Opening a file and choosing a folder go through these members, which the save and show paths
    // call.
    m_open = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    m_chooseFolder = [this](const QString& start) {
        // The folder dialog's title is the holder's "title" property, which the BrowseDlg1 binding
        // may have replaced from the language file.
        const QObject* holder = findChild<QObject*>(QStringLiteral("BrowseDlg1"));
        return QFileDialog::getExistingDirectory(
            this, holder ? holder->property("title").toString() : QString(), start);
    };

    connect(m_generateButton, &QToolButton::clicked, this, &TTickmindReportForm::btnGenerateClick);
    connect(m_saveButton, &QToolButton::clicked, this, &TTickmindReportForm::SaveRptClick);
    connect(saveItem, &QAction::triggered, this, &TTickmindReportForm::SaveRptClick);
    connect(showItem, &QAction::triggered, this, &TTickmindReportForm::ShowRptClick);
    connect(bothItem, &QAction::triggered, this, &TTickmindReportForm::SaveAndShowRptClick);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_period, &PeriodBox::spanChanged, this, &TTickmindReportForm::PeriodChanged);
    // Editing the end marks it as set by hand, editing the start only rechecks the order, and
    // leaving an end field warns when the end lies before the start.
    connect(m_stopDate, &QDateEdit::dateChanged, this, &TTickmindReportForm::EndEdited);
    connect(m_stopTime, &QTimeEdit::timeChanged, this, &TTickmindReportForm::EndEdited);
    connect(m_startDate, &QDateEdit::dateChanged, this, &TTickmindReportForm::UpdateButtons);
    connect(m_startTime, &QTimeEdit::timeChanged, this, &TTickmindReportForm::UpdateButtons);
    connect(m_stopDate, &QDateEdit::editingFinished, this, &TTickmindReportForm::EndLeft);
    connect(m_stopTime, &QTimeEdit::editingFinished, this, &TTickmindReportForm::EndLeft);
    connect(m_list, &QWidget::customContextMenuRequested, this, &TTickmindReportForm::ListMenu);
    // The default palette is what done later recognises and stores as clWindow.
    connect(m_look.backgroundDefault, &QAction::triggered, this, [this] { m_list->setPalette(QPalette()); });
    connect(m_look.backgroundOther, &QAction::triggered, this, [this] {
        const QColor c = QColorDialog::getColor(m_list->palette().color(QPalette::Base), this);
        if (!c.isValid()) return;
        QPalette p = m_list->palette();
        p.setColor(QPalette::Base, c);
        m_list->setPalette(p);
    });
    // The "defaultFont" property records whether the default font is in use; ListMenu shows it and
    // done stores it.
    connect(m_look.fontDefault, &QAction::triggered, this, [this] {
        m_list->setFont(QFont());
        m_list->setProperty("defaultFont", true);
    });
    connect(m_look.fontOther, &QAction::triggered, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, m_list->font(), this);
        if (!ok) return;
        m_list->setFont(f);
        m_list->setProperty("defaultFont", false);
    });
    connect(m_look.gridLines, &QAction::triggered, this, [this](bool on) { m_list->setShowGrid(on); });
    m_list->setProperty("defaultFont", Read(services.settings, ListKeys.DefaultFont()) != 0);
}

TTickmindReportForm::~TTickmindReportForm() {
    // Setting m_cancel makes the progress callback return false, so CollectReport stops after its
    // current batch; the thread is then waited for before deletion.
    if (m_worker) {
        m_cancel = true;
        m_worker->wait();
        delete m_worker;
    }
}

std::string TTickmindReportForm::DatePattern() const {
    // The same pattern feeds the row texts and the page texts, so the list and the page show dates
    // alike.
    return QLocale::system().dateFormat(QLocale::ShortFormat).toStdString();
}

QIcon TTickmindReportForm::RowIcon(int picture, int state) {
    const auto key = std::make_pair(picture, state);
    // Each picture and state pair is built once, then served from m_rowIcons.
    if (const auto found = m_rowIcons.find(key); found != m_rowIcons.end()) return found->second;
    const QIcon icon =
        RowPicture(QString::fromStdString(m_services.resourceFolder), state, m_images.Icon(picture));
    return m_rowIcons.emplace(key, icon).first->second;
}

TDateTime TTickmindReportForm::PeriodStart() const {
    return Picked(m_startDate, m_startTime);
}

TDateTime TTickmindReportForm::PeriodEnd() const {
    return Picked(m_stopDate, m_stopTime);
}

void TTickmindReportForm::SetPeriodStart(TDateTime start) {
    SetPickers(start, m_startDate, m_startTime);
}

const Report& TTickmindReportForm::CurrentReport() const {
    return m_model->CurrentReport();
}

void TTickmindReportForm::PeriodChanged() {
    // m_updatingEnd makes EndEdited and EndLeft ignore the picker changes this step causes.
    // Because the end is derived again, the by-hand mark and the grey palettes are cleared.
    m_updatingEnd = true;
    SetPickers(PeriodStart() + m_period->Days(), m_stopDate, m_stopTime);
    m_updatingEnd = false;
    m_endByHand = false;
    m_count->setPalette(QPalette());
    m_unit->setPalette(QPalette());
    UpdateButtons();
}

void TTickmindReportForm::EndEdited() {
    if (m_updatingEnd) return;
    // The count and unit no longer say where the period ends.
    m_endByHand = true;
    // Count and unit take the Midlight colour as their background and button colours.
    for (QWidget* w : {static_cast<QWidget*>(m_count), static_cast<QWidget*>(m_unit)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Midlight));
        p.setColor(QPalette::Button, p.color(QPalette::Midlight));
        w->setPalette(p);
    }
    m_summary->clear();
    UpdateButtons();
}

void TTickmindReportForm::EndLeft() {
    // m_updatingEnd keeps the warning away while code sets the end.
    if (PeriodStart() > PeriodEnd() && !m_updatingEnd) ShowError(MsgReportEndBefore);
}

void TTickmindReportForm::UpdateButtons() {
    // Generate needs start <= end and no running worker. Save also needs rows, so an empty or
    // refused report cannot be saved.
    const bool ordered = PeriodStart() <= PeriodEnd();
    m_generateButton->setEnabled(ordered && !m_worker);
    m_saveButton->setEnabled(ordered && !m_worker && !CurrentReport().rows.empty());
}

void TTickmindReportForm::ShowError(int message) {
    MessageDialog(this, MessageCaption(), QString::fromStdString(m_services.language.GetMessageText(message)),
                  MsgKind::Error, MsgButton::OK, MrOk, m_services.language, m_services.sound);
}

void TTickmindReportForm::btnGenerateClick() {
    // While a worker runs, a further click does nothing.
    if (m_worker) return;
    if (!m_typeFilter->AnyChecked()) {
        ShowError(MsgReportNoType);
        return;
    }
    if (PeriodStart() > PeriodEnd()) {
        ShowError(MsgReportEndBefore);
        return;
    }
    // The checked types are stored before the run, under the key the constructor loads them from.
    Write(m_services.settings, keys::ReportTaskTypes, m_typeFilter->StoredTypeFilter());
    m_reportFrom = PeriodStart();
    m_reportTo = PeriodEnd();
    // The old report is dropped and the Other column shrinks back before the new run.
    m_model->SetReport({});
    m_list->setColumnWidth(ReportModel::ColOther, OtherColumnStart);
    m_progress = 0;
    m_cancel = false;
    m_progressBar->setValue(0);
    m_progressBar->show();
    m_summary->clear();

    // The worker gets its own tasks, texts, types and picture map, so the GUI thread's list may
    // change meanwhile. result is shared with m_pending, where GenerationDone finds it.
    auto tasks = CopyTasks(m_tasks);
    auto result = std::make_shared<Report>();
    m_pending = result;
    auto texts = std::make_shared<ReportRowTexts>(ReportRowTexts::From(m_services.language, DatePattern()));
    const std::vector<std::string> types = m_typeFilter->CheckedTypeNames();
    // Picture indexes come from the type list now, on this thread.
    auto pictures = std::make_shared<std::vector<int>>();
    // ImageIndex is asked here on the GUI thread. The map keyed by type name lets the worker find
    // pictures without m_types; tasks of the same type write the same key.
    for (const auto& task : *tasks)
        pictures->push_back(m_types.ImageIndex(task->Type));
    std::map<std::string, int> pictureOfType;
    for (std::size_t i = 0; i < tasks->Size(); ++i)
        pictureOfType[(*tasks)[i].Type] = (*pictures)[i];
    const TDateTime from = m_reportFrom, to = m_reportTo;
    const Clock& clock = m_services.clock;
    // The worker writes only *result, m_progress and the cancel check's read. clock is captured by
    // reference and must outlive the run.
    m_worker = QThread::create([this, tasks, result, texts, types, pictureOfType, from, to, &clock] {
        *result = CollectReport(
            *tasks, from, to, types, clock, *texts,
            [&pictureOfType](const std::string& type) {
                const auto it = pictureOfType.find(type);
                return it == pictureOfType.end() ? -1 : it->second;
            },
            [this](int permille) {
                m_progress = permille;
                return !m_cancel.load();
            });
    });
    // On the GUI thread, the timer copies the latest progress into the bar every 50 ms; it is
    // deleted when the thread finishes.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this] { m_progressBar->setValue(m_progress.load()); });
    poll->start(50);
    // With this dialog as context, finished is handled on the GUI thread, after the worker has
    // written the result.
    connect(m_worker, &QThread::finished, this, [this, poll] {
        poll->deleteLater();
        GenerationDone();
    });
    UpdateButtons();
    m_generateButton->setEnabled(false);
    // The thread starts only after its connections exist, so finished cannot be missed.
    m_worker->start();
}

void TTickmindReportForm::GenerationDone() {
    // deleteLater because this runs from the thread's own finished signal.
    m_worker->deleteLater();
    m_worker = nullptr;
    m_progressBar->hide();
    m_model->SetReport(std::move(*m_pending));
    m_pending.reset();
    const Report& report = CurrentReport();
    const Language& language = m_services.language;
    // A refused report shows the limit message both in the summary and in a dialog. It still sets
    // the generation time and emits generated.
    if (report.tooLarge) {
        const QString refused = ReportTooLargeMessage();
        m_summary->setText(refused);
        m_generatedAt = m_services.clock.Now();
        UpdateButtons();
        MessageDialog(this, MessageCaption(), refused, MsgKind::Error, MsgButton::OK, MrOk, language,
                      m_services.sound);
        Q_EMIT generated();
        return;
    }
    // Otherwise the summary gives task and activation counts, or the empty-period message when
    // there are no rows.
    if (!report.rows.empty())
        m_summary->setText(QString::fromStdString(FormatMessage(
            language.GetMessageText(MsgReportSummary),
            {static_cast<std::int64_t>(report.TaskCount()), static_cast<std::int64_t>(report.RowCount())})));
    else
        m_summary->setText(QString::fromStdString(language.GetMessageText(MsgReportEmpty)));
    m_generatedAt = m_services.clock.Now();
    FitOtherColumn();
    UpdateButtons();
    Q_EMIT generated();
}

QString TTickmindReportForm::ReportTooLargeMessage() const {
    // The line LineReportTooLarge, or the built-in English text, gets the row limit for %d, ending
    // "(at most 100000 activations)."
    const QString text = LanguageLineOr(m_services.language, Wnd10, LineReportTooLarge, ReportTooLargeText);
    return QString::fromStdString(
        FormatMessage(text.toStdString(), {static_cast<std::int64_t>(ReportRowLimit)}));
}

void TTickmindReportForm::FitOtherColumn() {
    const Report& report = CurrentReport();
    const QFontMetrics metrics = m_list->fontMetrics();
    int widest = 0;
    // Measures each Other text with one space on each side and adds a scrollbar's width: a padded
    // text of 180 px and a 16 px extent ask for 196. The column only grows here.
    for (const ReportTaskTexts& t : report.tasks)
        widest = std::max(widest, metrics.horizontalAdvance(
                                      QLatin1Char(' ') + QString::fromStdString(t.other) + QLatin1Char(' ')));
    const int wanted = widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (m_list->columnWidth(ReportModel::ColOther) < wanted)
        m_list->setColumnWidth(ReportModel::ColOther, wanted);
}

void TTickmindReportForm::ListMenu(const QPoint& at) {
    // The check marks are synced with the list each time the menu opens.
    m_look.gridLines->setChecked(m_list->showGrid());
    m_look.fontDefault->setChecked(m_list->property("defaultFont").toBool());
    m_listMenu->popup(m_list->viewport()->mapToGlobal(at));
}

std::string TTickmindReportForm::PageBytes() const {
    // The page uses the period and time of the last generation, not the pickers' current values,
    // plus the stored charset.
    return ReportHtmlBytes(CurrentReport(), ReportPageTexts::From(m_services.language, DatePattern()),
                           {m_reportFrom, m_reportTo, m_generatedAt},
                           Read(m_services.settings, keys::Charset));
}

QString TTickmindReportForm::PagePath(const QString& folder) const {
    return QDir(folder).filePath(
        QLatin1String(ReportHtmlName.data(), static_cast<int>(ReportHtmlName.size())));
}

QString TTickmindReportForm::SaveReportFiles(const QString& folder) {
    // WriteReportFiles receives the page bytes, the stored colour scheme and the path of
    // ReportDotName in the resource folder.
    const std::string dot = m_services.resourceFolder + "/" + std::string(ReportDotName);
    const WriteResult written = WriteReportFiles(folder.toStdString(), ReportHtmlName, PageBytes(),
                                                 Read(m_services.settings, keys::ColorSchema), dot);
    const Language& language = m_services.language;
    // Failure returns an empty string, which SaveAndShowRptClick takes as a reason not to open
    // anything.
    if (!written.ok) {
        MessageDialog(this, MessageCaption(), QString::fromStdString(language.GetMessageText(MsgNoSave)),
                      MsgKind::Warning, MsgButton::OK, MrOk, language, m_services.sound);
        return {};
    }
    const QString page = PagePath(folder);
    MessageDialog(this, MessageCaption(),
                  QString::fromStdString(language.GetMessageText(MsgSaved)) + QStringLiteral("\n\n") + page,
                  MsgKind::Information, MsgButton::OK, MrOk, language, m_services.sound);
    return page;
}

void TTickmindReportForm::SaveRptClick() {
    // The folder picker starts in the last folder used; a cancelled dialog gives an empty string
    // and nothing is written.
    const QString folder =
        m_chooseFolder(QString::fromStdString(Read(m_services.settings, keys::ReportSaveRecentDir)));
    if (folder.isEmpty()) return;
    // The chosen folder becomes the next starting point even when writing then fails.
    Write(m_services.settings, keys::ReportSaveRecentDir, folder.toStdString());
    SaveReportFiles(folder);
}

bool TTickmindReportForm::ShowReport() {
    // A private folder of its own (0700, a fresh name): nobody else can put a link in its place.
    if (!m_workDir) {
        // The folder is made once and reused by later shows; QTemporaryDir removes it when
        // m_workDir is destroyed.
        m_workDir =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tickmind-report-XXXXXX"));
        if (!m_workDir->isValid()) {
            // On failure the pointer is cleared, so the next show tries a fresh folder.
            m_workDir.reset();
            return false;
        }
    }
    const std::string dot = m_services.resourceFolder + "/" + std::string(ReportDotName);
    const WriteResult written = WriteReportFiles(m_workDir->path().toStdString(), ReportHtmlName, PageBytes(),
                                                 Read(m_services.settings, keys::ColorSchema), dot);
    if (!written.ok) return false;
    // The page opens without a folder dialog; a failed write instead makes ShowRptClick show the
    // no-save warning.
    m_open(PagePath(m_workDir->path()));
    return true;
}

void TTickmindReportForm::ShowRptClick() {
    if (!ShowReport())
        MessageDialog(this, MessageCaption(),
                      QString::fromStdString(m_services.language.GetMessageText(MsgNoSave)), MsgKind::Warning,
                      MsgButton::OK, MrOk, m_services.language, m_services.sound);
}

void TTickmindReportForm::SaveAndShowRptClick() {
    const QString folder =
        m_chooseFolder(QString::fromStdString(Read(m_services.settings, keys::ReportSaveRecentDir)));
    if (folder.isEmpty()) return;
    Write(m_services.settings, keys::ReportSaveRecentDir, folder.toStdString());
    const QString page = SaveReportFiles(folder);
    // The page opens only if the save succeeded.
    if (!page.isEmpty()) m_open(page);
}

void TTickmindReportForm::done(int result) {
    const SettingsStore& s = m_services.settings;
    // Stores the look: three column widths, grid, background (clWindow when it equals the default
    // palette's Base), the default-font flag, and the font, which is written even when the flag is
    // set.
    for (int c = 0; c < 3; ++c)
        Write(s, ListKeys.ColumnWidth(c), m_list->columnWidth(c));
    Write(s, ListKeys.GridLines(), m_list->showGrid() ? 1 : 0);
    const bool defaultColour = m_list->palette().color(QPalette::Base) == QPalette().color(QPalette::Base);
    Write(s, ListKeys.Background(),
          defaultColour ? clWindow : FromQColor(m_list->palette().color(QPalette::Base)));
    const bool defaultFont = m_list->property("defaultFont").toBool();
    Write(s, ListKeys.DefaultFont(), defaultFont ? 1 : 0);
    Write(s, ListKeys.Font(), FromQFont(m_list->font(), clWindowText));
    AnimatedDialog::done(result);
}

void TTickmindReportForm::showEvent(QShowEvent* event) {
    AnimatedDialog::showEvent(event);
}

} // namespace tickmind
