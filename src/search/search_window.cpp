/*
 * Builds and drives the search window. The constructor lays out the controls, applies the language
 * file, fills the search box from the stored history and restores the settings. The Search button
 * starts a TSearchThr over a fresh snapshot of the tasks or, while one runs, stops it. The
 * worker's reports arrive on the GUI thread and pass only while their search's generation is
 * current; each hit adds a table row and its task ID to the shared SearchResults, in the same
 * order. A double click makes a row the results' position and closes with OK; done stops the
 * worker and writes the settings.
 */
#include "search_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data_folder.h"
#include "core/settings_keys.h"
#include "search/search_thread.h"
#include "widgets/app_services.h"
#include "widgets/list_look_menu.h"
#include "widgets/log.h"
#include "widgets/message_dialog.h"
#include "widgets/qt_values.h"
#include "widgets/row_picture.h"
#include "widgets/shown_text.h"
#include "widgets/type_filter_menu.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// Message numbers passed to GetMessageText for the two dialogs that StartSearch and WorkerFinished
// may show.
constexpr int MsgNoTypeChecked = 2900;
constexpr int MsgNothingFound = 2901;
// Language entries for the hit list's two column headers; like entries 16, 17 and 32 they are read
// directly with LanguageLineOr, not through Table.
constexpr int LineNameColumn = 18;
constexpr int LineTextColumn = 19;
// Shown on the search button while a search runs.
constexpr int LineStopCaption = 32;
// Default caption passed to LanguageLineOr for LineStopCaption.
constexpr char StopCaption[] = "Stop";

// Each row ties an entry of the window's language section to a control's object name and the
// property it sets; the names are the ones given with Named below.
constexpr LangBinding Table[] = {
    {0, "TickmindSearchingForm", LangProp::Title},
    {1, "Label1", LangProp::Caption},
    {2, "cboxSearch", LangProp::Hint},
    {3, "btnSearch", LangProp::Caption},
    {4, "btnSearch", LangProp::Hint},
    {5, "chkbCase", LangProp::Caption},
    {6, "chkbCase", LangProp::Hint},
    {7, "GroupBox1", LangProp::Caption},
    {8, "chkbNames", LangProp::Caption},
    {9, "chkbNames", LangProp::Hint},
    {10, "chkbTexts", LangProp::Caption},
    {11, "chkbTexts", LangProp::Hint},
    {12, "chkbTrash", LangProp::Caption},
    {13, "chkbTrash", LangProp::Hint},
    {14, "Label2", LangProp::Caption},
    {15, "btnTaskTypes", LangProp::Hint},
    {20, "Setbackground2", LangProp::Caption},
    {21, "MnuItmColorDefault", LangProp::Caption},
    {22, "MnuItmColorChoose2", LangProp::Caption},
    {23, "Headrefont2", LangProp::Caption},
    {24, "MnuItmHeaderFontDefault", LangProp::Caption},
    {25, "MnuItmHeaderFontChoose", LangProp::Caption},
    {26, "MnuItmShowGridLines", LangProp::Caption},
    {27, "lvSearch", LangProp::Hint},
    {28, "btnClose", LangProp::Caption},
    {29, "btnClose", LangProp::Hint},
};

// A checkbox with a Latin-1 caption and an object name, so the language table can reach it.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption) {
    return Named(new QCheckBox(QString::fromLatin1(caption), parent), name);
}

} // namespace

std::span<const LangBinding> SearchingFormLanguage() {
    return Table;
}

TTickmindSearchingForm::TTickmindSearchingForm(AppServices& services, const TaskList& tasks,
                                               SearchResults& results, SearchTypeSource types,
                                               QWidget* mainWindow, const LanguageWarning& warn)
    : AnimatedDialog(mainWindow, services), m_s(services), m_tasks(tasks), m_results(results),
      m_types(std::move(types)), m_history(LocaleUpperCase()) {
    setObjectName(QStringLiteral("TickmindSearchingForm"));
    setWindowTitle(QStringLiteral("Search"));

    auto* searchLabel = Named(new QLabel(QStringLiteral("Search for:"), this), "Label1");
    m_searchBox = Named(new QComboBox(this), "cboxSearch");
    m_searchBox->setEditable(true);
    // The box never inserts typed text itself; btnSearchClick adds entries as the history accepts
    // them.
    m_searchBox->setInsertPolicy(QComboBox::NoInsert);
    m_searchBox->setMinimumWidth(260);
    searchLabel->setBuddy(m_searchBox);
    m_searchButton = Named(new QPushButton(QStringLiteral("&Search"), this), "btnSearch");
    // As the default button, Enter in the search box starts or stops a search.
    m_searchButton->setDefault(true);
    m_caseBox = CheckBox(this, "chkbCase", "case sensitive");

    auto* searchIn = Named(new QGroupBox(QStringLiteral("Search in"), this), "GroupBox1");
    m_namesBox = CheckBox(searchIn, "chkbNames", "names");
    m_textsBox = CheckBox(searchIn, "chkbTexts", "texts");
    m_trashBox = CheckBox(searchIn, "chkbTrash", "Trash");
    auto* typesLabel = Named(new QLabel(QStringLiteral("Types:"), searchIn), "Label2");
    m_typesButton = Named(new QToolButton(searchIn), "btnTaskTypes");
    m_typesButton->setArrowType(Qt::DownArrow);
    m_typesButton->setPopupMode(QToolButton::InstantPopup);
    m_typesMenu = Named(new QMenu(m_typesButton), "pmnuTypes");
    m_typesButton->setMenu(m_typesMenu);
    m_typeFilter = new TypeFilterMenu(m_typesMenu, this);
    // The type menu is built from the names, user types and pictures the caller passed in.
    m_typeFilter->BuildTypeFilterMenu(m_types.builtInNames, m_types.userTypes, m_types.picture);
    auto* inRow = new QHBoxLayout(searchIn);
    for (QWidget* w : {static_cast<QWidget*>(m_namesBox), static_cast<QWidget*>(m_textsBox),
                       static_cast<QWidget*>(m_trashBox)})
        inRow->addWidget(w);
    inRow->addSpacing(16);
    inRow->addWidget(typesLabel);
    inRow->addWidget(m_typesButton);
    inRow->addStretch(1);

    m_hitList = Named(new QTableWidget(0, 2, this), "lvSearch");
    m_hitList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_hitList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_hitList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting stays off so that row numbers match positions in m_results; lvSearchDblClick passes
    // the row straight to SetPosition.
    m_hitList->setSortingEnabled(false);
    m_hitList->verticalHeader()->hide();
    m_hitList->verticalHeader()->setDefaultSectionSize(m_hitList->fontMetrics().height() + 6);
    m_hitList->horizontalHeader()->setSectionsClickable(false);
    m_hitList->horizontalHeader()->setStretchLastSection(true);
    m_hitList->setIconSize(RowPictureSize);
    m_hitList->setWordWrap(false);
    m_hitList->setHorizontalHeaderLabels({LanguageLineOr(m_s.language, Wnd11, LineNameColumn, "Name"),
                                          LanguageLineOr(m_s.language, Wnd11, LineTextColumn, "Text")});
    // A right-click shows the actions added to the list below.
    m_hitList->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The hit list's options, as the main window's lists have them.
    const ListLookMenu look = MakeListLookMenu(this);
    look.gridLines->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    // Ctrl+G toggles the grid anywhere in the window, not only while the list has focus.
    look.gridLines->setShortcutContext(Qt::WindowShortcut);
    m_hitList->addAction(look.background->menuAction());
    m_hitList->addAction(look.font->menuAction());
    m_hitList->addAction(look.gridLines);
    connect(look.backgroundDefault, &QAction::triggered, this, [this] { SetListColor(clWindow); });
    connect(look.backgroundOther, &QAction::triggered, this, [this] {
        // A cancelled colour dialog gives an invalid colour, and the background stays as it was.
        const QColor chosen = QColorDialog::getColor(ToQColor(m_listColor, QApplication::palette()), this);
        if (chosen.isValid()) SetListColor(FromQColor(chosen));
    });
    connect(look.fontDefault, &QAction::triggered, this, [this] { SetListFont(nullptr); });
    connect(look.fontOther, &QAction::triggered, this, [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, m_hitList->font(), this);
        if (!ok) return;
        // The chosen font keeps m_listFont's current text colour, which the font dialog does not
        // choose.
        const TFontSpec spec = FromQFont(font, m_listFont.color);
        SetListFont(&spec);
    });
    // Grid lines follow the checkable action directly; WriteSettings reads them back from the
    // list.
    connect(look.gridLines, &QAction::toggled, m_hitList, &QTableWidget::setShowGrid);

    m_progress = Named(new QProgressBar(this), "pbarSearch");
    m_progress->setFormat(QStringLiteral("%p%"));
    // Hidden until StartSearch shows it; WorkerFinished hides it again.
    m_progress->setVisible(false);
    m_closeButton = Named(new QPushButton(QStringLiteral("&Close"), this), "btnClose");
    // Not auto-default, so Enter keeps going to the Search button.
    m_closeButton->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(searchLabel);
    top->addWidget(m_searchBox, 1);
    top->addWidget(m_searchButton);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addStretch(0);
    bottom->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_caseBox);
    layout->addWidget(searchIn);
    layout->addWidget(m_hitList, 1);
    layout->addLayout(bottom);
    resize(560, 420);

    // The type menu's first two actions are renamed only when the language was applied; value
    // gives null if the menu has fewer actions.
    if (ApplyLanguage(this, Wnd11, Table, m_s.language, warn)) {
        // The language file's type menu captions are the window's lines 16 and 17.
        if (QAction* all = m_typesMenu->actions().value(0))
            all->setText(LanguageLineOr(m_s.language, Wnd11, 16, "Check all"));
        if (QAction* inverse = m_typesMenu->actions().value(1))
            inverse->setText(LanguageLineOr(m_s.language, Wnd11, 17, "Inverse checking"));
    }

    // History items go in before ReadSettings, so the stored search text it sets is not replaced
    // by the box's first item.
    m_history.Read(DataFile(m_s.dataFolder, std::string(SearchesFileName)));
    for (const std::string& entry : m_history.Entries())
        m_searchBox->addItem(ShownText(entry));
    ReadSettings();
    // Set after ReadSettings so the action mirrors the stored grid setting; the toggled signal
    // then sets the same value again.
    look.gridLines->setChecked(m_hitList->showGrid());

    connect(m_searchBox, &QComboBox::editTextChanged, this,
            [this](const QString& text) { m_searchButton->setEnabled(m_running || !text.isEmpty()); });
    m_searchButton->setEnabled(!m_searchBox->currentText().isEmpty());
    connect(m_searchButton, &QPushButton::clicked, this, &TTickmindSearchingForm::btnSearchClick);
    connect(m_namesBox, &QCheckBox::toggled, this, [this] { OptionToggled(m_namesBox, m_textsBox); });
    connect(m_textsBox, &QCheckBox::toggled, this, [this] { OptionToggled(m_textsBox, m_namesBox); });
    connect(m_hitList, &QTableWidget::cellDoubleClicked, this, &TTickmindSearchingForm::lvSearchDblClick);
    connect(m_closeButton, &QPushButton::clicked, this, &TTickmindSearchingForm::reject);
}

TTickmindSearchingForm::~TTickmindSearchingForm() {
    StopSearch();
}

// Flags count as set only when stored as 1. The font is applied only when the default-font flag is
// 0; otherwise the list keeps its inherited font and m_defaultFont stays true.
void TTickmindSearchingForm::ReadSettings() {
    const SettingsStore& store = m_s.settings;
    m_searchBox->setEditText(ShownText(Read(store, keys::SearchFor)));
    m_caseBox->setChecked(Read(store, keys::SearchCaseSensitive) == 1);
    m_namesBox->setChecked(Read(store, keys::SearchInNames) == 1);
    m_textsBox->setChecked(Read(store, keys::SearchInTexts) == 1);
    m_trashBox->setChecked(Read(store, keys::SearchInTrash) == 1);
    // Both unticked would find nothing; names it is then.
    if (!m_namesBox->isChecked() && !m_textsBox->isChecked()) m_namesBox->setChecked(true);
    m_typeFilter->LoadTypeFilter(Read(store, keys::SearchTaskTypes), true);
    for (int column = 0; column < 2; ++column)
        m_hitList->setColumnWidth(column, Read(store, keys::SearchColumnWidth(column)));
    m_hitList->setShowGrid(Read(store, keys::SearchGridLines) != 0);
    SetListColor(Read(store, keys::SearchBgColor));
    if (Read(store, keys::SearchDefFont) == 0) {
        TFontSpec font;
        Read(store, keys::SearchFont, font);
        SetListFont(&font);
    }
}

// The type filter is not written here; StartSearch stores it each time a search starts. The font
// is written even while the default is in use, so the last chosen font survives.
void TTickmindSearchingForm::WriteSettings() const {
    const SettingsStore& store = m_s.settings;
    Write(store, keys::SearchFor, m_searchBox->currentText().toStdString());
    Write(store, keys::SearchCaseSensitive, m_caseBox->isChecked() ? 1 : 0);
    Write(store, keys::SearchInNames, m_namesBox->isChecked() ? 1 : 0);
    Write(store, keys::SearchInTexts, m_textsBox->isChecked() ? 1 : 0);
    Write(store, keys::SearchInTrash, m_trashBox->isChecked() ? 1 : 0);
    for (int column = 0; column < 2; ++column)
        Write(store, keys::SearchColumnWidth(column), m_hitList->columnWidth(column));
    Write(store, keys::SearchGridLines, m_hitList->showGrid() ? 1 : 0);
    Write(store, keys::SearchBgColor, m_listColor);
    Write(store, keys::SearchDefFont, m_defaultFont ? 1 : 0);
    Write(store, keys::SearchFont, m_listFont);
}

// The colour goes to the Base role, resolved by ToQColor against the application palette.
void TTickmindSearchingForm::SetListColor(TColor color) {
    m_listColor = color;
    QPalette palette = m_hitList->palette();
    palette.setColor(QPalette::Base, ToQColor(color, QApplication::palette()));
    m_hitList->setPalette(palette);
}

// Null means the default: the application's font for this widget and clWindowText as the text
// colour. m_listFont then keeps the last custom font for WriteSettings.
void TTickmindSearchingForm::SetListFont(const TFontSpec* font) {
    const QFont base = QApplication::font(m_hitList);
    m_defaultFont = font == nullptr;
    if (font) m_listFont = *font;
    m_hitList->setFont(font ? ToQFont(*font, base) : base);
    QPalette palette = m_hitList->palette();
    palette.setColor(QPalette::Text, ToQColor(font ? font->color : clWindowText, QApplication::palette()));
    m_hitList->setPalette(palette);
}

// Example: unticking names while texts is unticked ticks texts again, so a search always has a
// field to look in.
void TTickmindSearchingForm::OptionToggled(QCheckBox* changed, QCheckBox* other) {
    // At least one of names and texts stays ticked.
    if (!changed->isChecked() && !other->isChecked()) other->setChecked(true);
}

// The text enters the history first, whether the click starts or stops a search; Add reports
// whether the history changed.
void TTickmindSearchingForm::btnSearchClick() {
    const QString text = m_searchBox->currentText();
    if (m_history.Add(text.toStdString())) {
        // Example: with a full history of N entries, the box holds N items and entries still N
        // after the drop, so one item goes and the new one is appended. With room left, the box
        // holds one item fewer than entries and nothing is removed.
        const std::vector<std::string> entries = m_history.Entries();
        // A full history dropped its oldest entry, the box's first item.
        while (m_searchBox->count() >= static_cast<int>(entries.size()) && m_searchBox->count() > 0)
            m_searchBox->removeItem(0);
        m_searchBox->addItem(ShownText(entries.back()));
        // Restores the typed text, which removing and adding items can change.
        m_searchBox->setEditText(text);
    }
    // A failed write is only logged; the click goes on to start or stop the search.
    if (!m_history.Entries().empty()) {
        const WriteResult written = m_history.Write(DataFile(m_s.dataFolder, std::string(SearchesFileName)));
        if (!written.ok) qCWarning(lcTickmind) << "search history not saved:" << written.error.c_str();
    }
    // During a search the button acts as Stop.
    if (m_running) {
        StopSearch();
        return;
    }
    StartSearch();
}

void TTickmindSearchingForm::StartSearch() {
    // With no type ticked nothing changes: the previous hits and results stay as they are.
    if (!m_typeFilter->AnyChecked()) {
        MessageDialog(this, MessageCaption(),
                      QString::fromStdString(m_s.language.GetMessageText(MsgNoTypeChecked)), MsgKind::Error,
                      MsgButton::OK, MrOk, m_s.language, m_s.sound);
        return;
    }
    // Stored at each start, so the remembered filter is the one the last search used.
    Write(m_s.settings, keys::SearchTaskTypes, m_typeFilter->StoredTypeFilter());
    // The previous worker has ended; it goes before the next one starts.
    m_worker.reset();
    ++m_generation;
    // Rows and results are cleared together so row numbers keep matching result positions.
    m_hitList->setRowCount(0);
    m_results.Clear();

    SearchOptions options;
    options.pattern = m_searchBox->currentText().toStdString();
    options.caseSensitive = m_caseBox->isChecked();
    options.inNames = m_namesBox->isChecked();
    options.inTexts = m_textsBox->isChecked();
    options.inTrash = m_trashBox->isChecked();
    options.types = m_typeFilter->CheckedTypeNames();
    // Taken here on the GUI thread. The window keeps this snapshot to look up hits by index, and
    // the worker gets its own copy in the same order.
    m_records = std::make_shared<const std::vector<SearchRecord>>(SnapshotForSearch(m_tasks));

    // At least 1, since a 0..0 range turns a QProgressBar into a busy indicator; an empty task
    // list shows 0 of 1.
    m_progress->setRange(0, std::max(1, static_cast<int>(m_records->size())));
    m_progress->setValue(0);
    m_progress->setVisible(true);

    m_worker = std::make_unique<TSearchThr>(*m_records, LocaleMatcher(std::move(options)));
    const int generation = m_generation;
    // Reports of an earlier search still queued are dropped by their generation.
    connect(m_worker.get(), &TSearchThr::progress, this, [this, generation](int done) {
        if (generation == m_generation) m_progress->setValue(done);
    });
    connect(m_worker.get(), &TSearchThr::hit, this, [this, generation](int index) {
        if (generation == m_generation) WorkerHit(index);
    });
    connect(m_worker.get(), &TSearchThr::searchFinished, this, [this, generation](bool stopped) {
        if (generation == m_generation) WorkerFinished(stopped);
    });
    // Kept so the translated Search caption can be restored when the search ends.
    m_searchCaption = m_searchButton->text();
    m_searchButton->setText(LanguageLineOr(m_s.language, Wnd11, LineStopCaption, StopCaption));
    // Set before start, so any click in the meantime already finds the search running.
    m_running = true;
    m_worker->start();
}

void TTickmindSearchingForm::StopSearch() {
    // Without a worker there is nothing to stop. Stop blocks until run returns. Its searchFinished
    // report is still queued and, unless done has bumped the generation, later hides the progress
    // bar without a message.
    if (!m_worker) return;
    m_worker->Stop();
    // m_running may already be false if WorkerFinished came first.
    if (m_running) {
        m_running = false;
        m_searchButton->setText(m_searchCaption);
        m_searchButton->setEnabled(!m_searchBox->currentText().isEmpty());
    }
}

void TTickmindSearchingForm::WaitForSearch() {
    if (m_worker) m_worker->wait();
    // Delivers the progress, hit and finished reports already posted to this window.
    QCoreApplication::sendPostedEvents(this);
}

QIcon TTickmindSearchingForm::RowIcon(const SearchRecord& record) {
    // Icons are cached per type and cyclic flag, so each combination is composed once.
    const auto key = std::make_pair(record.type, record.cyclic);
    if (auto found = m_rowIcons.find(key); found != m_rowIcons.end()) return found->second;
    // As in the main lists: state picture 0 for a cyclic task, 1 for a single one.
    const QIcon type = m_types.typeIcon ? m_types.typeIcon(record.type) : QIcon();
    const QIcon picture = RowPicture(QString::fromStdString(m_s.resourceFolder), record.cyclic ? 0 : 1, type);
    return m_rowIcons.emplace(key, picture).first->second;
}

void TTickmindSearchingForm::WorkerHit(int index) {
    const SearchRecord& record = (*m_records)[static_cast<std::size_t>(index)];
    // A task holding only the text, used just to get TextSummary's summary for the second column.
    TTask shown;
    shown.Text = record.text;
    const int row = m_hitList->rowCount();
    m_hitList->insertRow(row);
    auto* name = new QTableWidgetItem(RowIcon(record), ShownText(record.name));
    // The task ID is stored with the name cell.
    name->setData(Qt::UserRole, record.id);
    m_hitList->setItem(row, 0, name);
    m_hitList->setItem(row, 1, new QTableWidgetItem(ShownText(TextSummary(shown))));
    // Row and result are appended together, so row n and result position n are the same task.
    m_results.Add(record.id);
}

void TTickmindSearchingForm::WorkerFinished(bool stopped) {
    // The same restoring as in StopSearch, skipped when StopSearch has already done it.
    if (m_running) {
        m_running = false;
        m_searchButton->setText(m_searchCaption);
        m_searchButton->setEnabled(!m_searchBox->currentText().isEmpty());
    }
    m_progress->setVisible(false);
    // A search the user stopped says nothing more.
    if (!stopped && m_hitList->rowCount() == 0)
        MessageDialog(this, MessageCaption(),
                      QString::fromStdString(m_s.language.GetMessageText(MsgNothingFound)),
                      MsgKind::Information, MsgButton::OK, MrOk, m_s.language, m_s.sound);
}

void TTickmindSearchingForm::lvSearchDblClick() {
    const int row = m_hitList->currentRow();
    // currentRow is -1 when nothing is selected; SetPosition refuses rows outside the results.
    if (row < 0 || !m_results.SetPosition(row)) return;
    done(MrOk);
}

void TTickmindSearchingForm::done(int result) {
    // The worker is stopped before the settings are written and the dialog closes.
    StopSearch();
    ++m_generation; // nothing that was still queued reaches a closing window
    WriteSettings();
    AnimatedDialog::done(result);
}

void TTickmindSearchingForm::showEvent(QShowEvent* event) {
    // Nothing is added to the base class's show handling.
    AnimatedDialog::showEvent(event);
}

} // namespace tickmind
