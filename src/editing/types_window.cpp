/*
 * A dialog that edits the list of user task types on screen and writes it to types.dat on OK. Each
 * row keeps the type's name and file as bytes in data roles and shows them through ShownText. The
 * fields below the list edit one type, and m_changing decides whether Add appends a new row or
 * rewrites the selected one. Selecting a row fills the fields and switches Add to its change
 * caption, and New clears them. The file field reloads the picture strip on each change, so the
 * strip's row equals the icon index. OK writes the rows and only then hands them to the type
 * manager.
 */
#include "types_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/format_message.h"
#include "core/settings_keys.h"
#include "widgets/app_services.h"
#include "widgets/message_dialog.h"
#include "widgets/shown_text.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

using keys::ConfirmDeleteTaskType;
using keys::UserTaskTypesRecentDir;
constexpr int ColumnCount = 4;
// The language lines of the four column captions, in column order.
constexpr int ColumnLines[ColumnCount] = {2, 3, 4, 5};
// Fallback captions, kept when the language has no line for a column.
constexpr const char* DesignColumns[ColumnCount] = {"Name", "File", "Index", "Extra info"};
enum Column { ColName = 0, ColFile = 1, ColIndex = 2, ColExtra = 3 };

// Message numbers handed to GetMessageText: the Add button's add and change captions, two refusals
// and the delete confirmation.
constexpr int MsgAddCaption = 2500;
constexpr int MsgChangeCaption = 2501;
constexpr int MsgTypeExists = 2502;
constexpr int MsgBuiltInName = 2503;
constexpr int MsgDeleteType = 2504;
// Lines 17 to 21 are messages read by number; line 22, added later, falls back to English.
constexpr int LastNumberedMessageLine = 21;
constexpr int LineNameNotStorable = 22;

// The display text can differ from the stored bytes, so RowType reads name and file from these
// roles and never from the text.
constexpr int NameRole = Qt::UserRole;     // the name's bytes
constexpr int FileRole = Qt::UserRole + 1; // the file's bytes

// The mark of an anniversary type: the byte 0x95 as the Windows versions show it.
const QString ExtraMark = QStringLiteral("\u2022");

constexpr char DesignFilter[] =
    "Executable files (*.exe, *.dll)|*.exe;*.dll|Icons (*.ico, *.icl)|*.ico;*.icl|All files (*.*)|*.*";

constexpr LangBinding Table[] = {
    {0, "TTickmindTypesForm", LangProp::Title}, {1, "GroupBox1", LangProp::Caption},
    {6, "Label1", LangProp::Caption},           {7, "Label3", LangProp::Caption},
    {8, "Label2", LangProp::Caption},           {9, "btnNew", LangProp::Caption},
    {10, "btnAdd", LangProp::Caption},          {11, "btnDelete", LangProp::Caption},
    {12, "btnOK", LangProp::Caption},           {13, "btnCancel", LangProp::Caption},
    {14, "edFileName", LangProp::Filter},       {15, "chkbShowExtraInfo", LangProp::Caption},
    {16, "chkbShowExtraInfo", LangProp::Hint},
};

QString FolderOf(const QString& file) {
    // Only a path with a slash gives a folder, so a theme name leaves the remembered start folder
    // alone.
    return file.contains(QLatin1Char('/')) ? QFileInfo(file).absolutePath() : QString();
}

std::string Bytes(const QString& text) {
    // The UTF-8 bytes of the text, used for new names and for message arguments.
    return text.toStdString();
}

// Sets the busy cursor for its lifetime and restores it on any way out of the scope. Copying is
// refused, so each set is matched by exactly one restore.
class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

std::span<const LangBinding> TypesFormLanguage() {
    return Table;
}

TTickmindTypesForm::TTickmindTypesForm(AppServices& services, TTaskTypeManager& manager, QWidget* mainWindow,
                                       const LanguageWarning& warn)
    : AnimatedDialog(mainWindow, services), m_services(services), m_manager(manager),
      m_images(services.resourceFolder) {
    setObjectName(QStringLiteral("TTickmindTypesForm"));
    setWindowTitle(QLatin1String(WindowTitlePrefix) + QStringLiteral("Edit task types"));
    // Loads the generic picture into m_images before the rows are filled, as FillRow falls back to
    // it for files that give no icon.
    m_images.Rebuild(m_manager);

    m_typesGroup = new QGroupBox(QStringLiteral("User's task types"), this);
    m_typesGroup->setObjectName(QStringLiteral("GroupBox1"));
    m_typeList = new QTreeWidget(m_typesGroup);
    m_typeList->setObjectName(QStringLiteral("lvUserTypes"));
    m_typeList->setRootIsDecorated(false);
    m_typeList->setUniformRowHeights(true);
    m_typeList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_typeList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows change only through the fields below the list, never in place.
    m_typeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_typeList->setIconSize(QSize(SmallTypeImageSize, SmallTypeImageSize));
    m_typeList->setColumnCount(ColumnCount);
    m_typeList->header()->setStretchLastSection(false);
    QStringList captions;
    for (const char* caption : DesignColumns)
        captions << QLatin1String(caption);
    m_typeList->setHeaderLabels(captions);
    auto* groupLayout = new QVBoxLayout(m_typesGroup);
    groupLayout->addWidget(m_typeList);

    m_nameLabel = new QLabel(QStringLiteral("Name:"), this);
    m_nameLabel->setObjectName(QStringLiteral("Label1"));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("edName"));
    m_nameLabel->setBuddy(m_nameEdit);

    m_fileLabel = new QLabel(QStringLiteral("File:"), this);
    m_fileLabel->setObjectName(QStringLiteral("Label3"));
    m_fileEdit = new QLineEdit(this);
    m_fileEdit->setObjectName(QStringLiteral("edFileName"));
    m_fileEdit->setProperty("filter", QLatin1String(DesignFilter));
    m_fileLabel->setBuddy(m_fileEdit);
    m_browseButton = new QToolButton(this);
    m_browseButton->setObjectName(QStringLiteral("btnBrowse"));
    m_browseButton->setText(QStringLiteral("..."));
    m_browseButton->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));

    m_pictureLabel = new QLabel(QStringLiteral("Image:"), this);
    m_pictureLabel->setObjectName(QStringLiteral("Label2"));
    m_pictureStrip = new QListWidget(this);
    m_pictureStrip->setObjectName(QStringLiteral("imgscrlImages"));
    m_pictureStrip->setViewMode(QListView::IconMode);
    m_pictureStrip->setFlow(QListView::LeftToRight);
    m_pictureStrip->setWrapping(false);
    m_pictureStrip->setMovement(QListView::Static);
    m_pictureStrip->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pictureStrip->setIconSize(QSize(BigTypeImageSize, BigTypeImageSize));
    m_pictureStrip->setGridSize(QSize(BigTypeImageSize + 8, BigTypeImageSize + 8));
    m_pictureStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pictureStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Leaves room for one row of big icons plus the horizontal scroll bar that is always shown, so
    // the strip scrolls sideways and never wraps.
    m_pictureStrip->setFixedHeight(BigTypeImageSize + 16 +
                                   m_pictureStrip->horizontalScrollBar()->sizeHint().height());
    m_pictureLabel->setBuddy(m_pictureStrip);

    m_extraInfoBox = new QCheckBox(QStringLiteral("show info in tooltip as for 'Anniversary'"), this);
    m_extraInfoBox->setObjectName(QStringLiteral("chkbShowExtraInfo"));

    // setAutoDefault(false) keeps Qt from making any of these buttons the dialog's default button.
    auto makeButton = [this](const char* name, const char* caption) {
        auto* button = new QPushButton(QLatin1String(caption), this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        return button;
    };
    m_newButton = makeButton("btnNew", "&New");
    m_addButton = makeButton("btnAdd", "A&dd");
    m_deleteButton = makeButton("btnDelete", "D&elete");
    m_okButton = makeButton("btnOK", "&OK");
    m_cancelButton = makeButton("btnCancel", "&Cancel");
    // Add waits for a typed name or a selected row; Delete waits for a selected row.
    m_addButton->setEnabled(false);
    m_deleteButton->setEnabled(false);

    auto* fields = new QGridLayout;
    fields->addWidget(m_nameLabel, 0, 0);
    fields->addWidget(m_nameEdit, 0, 1, 1, 2);
    fields->addWidget(m_fileLabel, 1, 0);
    fields->addWidget(m_fileEdit, 1, 1);
    fields->addWidget(m_browseButton, 1, 2);
    fields->addWidget(m_pictureLabel, 2, 0);
    fields->addWidget(m_pictureStrip, 2, 1, 1, 2);
    fields->addWidget(m_extraInfoBox, 3, 1, 1, 2);
    fields->setColumnStretch(1, 1);

    auto* editButtons = new QHBoxLayout;
    editButtons->addWidget(m_newButton);
    editButtons->addWidget(m_addButton);
    editButtons->addWidget(m_deleteButton);
    editButtons->addStretch();
    auto* closeButtons = new QHBoxLayout;
    closeButtons->addStretch();
    closeButtons->addWidget(m_okButton);
    closeButtons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_typesGroup, 1);
    layout->addLayout(fields);
    layout->addLayout(editButtons);
    layout->addLayout(closeButtons);
    resize(520, 460);

    // FormCreate: language, column widths, the rows of types.dat, the starting folder.
    Language& language = m_services.language;
    if (ApplyLanguage(this, Wnd08, Table, language, warn)) {
        // A section without the messages read by number is faulty too.
        if (!language.Line(Wnd08, LastNumberedMessageLine) && warn && language.ClaimLanguageWarning())
            warn(LangSectionName(Wnd08));
    }
    for (int c = 0; c < ColumnCount; ++c)
        if (const auto line = language.Line(Wnd08, static_cast<std::size_t>(ColumnLines[c])))
            m_typeList->headerItem()->setText(c, QString::fromStdString(*line));
    for (int c = 0; c < ColumnCount; ++c)
        m_typeList->setColumnWidth(c, Read(m_services.settings, keys::TypeColumnWidth(c)));
    // The rows come from types.dat on disk, not from the manager, so the dialog starts from what
    // was last written.
    for (const TUserType& type : ReadTypesFile(TypesFilePath()))
        FillRow(new QTreeWidgetItem(m_typeList), type);
    m_startFolder = QString::fromStdString(Read(m_services.settings, UserTaskTypesRecentDir));

    connect(m_typeList, &QTreeWidget::itemSelectionChanged, this, &TTickmindTypesForm::lvUserTypesSelectItem);
    connect(m_newButton, &QPushButton::clicked, this, &TTickmindTypesForm::btnNewClick);
    connect(m_addButton, &QPushButton::clicked, this, &TTickmindTypesForm::btnAddClick);
    connect(m_deleteButton, &QPushButton::clicked, this, &TTickmindTypesForm::btnDeleteClick);
    connect(m_okButton, &QPushButton::clicked, this, &TTickmindTypesForm::btnOKClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &TTickmindTypesForm::reject);
    // Each change of the file text rebuilds the picture strip, whether it was typed or set by
    // selection or browsing.
    connect(m_fileEdit, &QLineEdit::textChanged, this, &TTickmindTypesForm::edFileNameChange);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &TTickmindTypesForm::edNameChange);
    connect(m_browseButton, &QToolButton::clicked, this, &TTickmindTypesForm::BrowseFile);
}

std::string TTickmindTypesForm::TypesFilePath() const {
    return m_services.dataFolder + "/" + std::string(TypesFileName);
}

// The rows in list order become the user types in position order once OK hands them to the
// manager.
std::vector<TUserType> TTickmindTypesForm::Rows() const {
    std::vector<TUserType> rows;
    for (int i = 0; i < m_typeList->topLevelItemCount(); ++i)
        rows.push_back(RowType(m_typeList->topLevelItem(i)));
    return rows;
}

TUserType TTickmindTypesForm::RowType(const QTreeWidgetItem* item) const {
    TUserType type;
    type.name = item->data(ColName, NameRole).toByteArray().toStdString();
    type.file = item->data(ColFile, FileRole).toByteArray().toStdString();
    type.index = item->text(ColIndex).toInt();
    // Any text in the column counts as the mark, since FillRow writes either ExtraMark or nothing.
    type.extraInfo = !item->text(ColExtra).isEmpty();
    return type;
}

void TTickmindTypesForm::FillRow(QTreeWidgetItem* item, const TUserType& type) {
    item->setText(ColName, ShownText(type.name));
    item->setData(ColName, NameRole, QByteArray::fromStdString(type.name));
    item->setText(ColFile, ShownText(type.file));
    item->setData(ColFile, FileRole, QByteArray::fromStdString(type.file));
    item->setText(ColIndex, QString::number(type.index));
    item->setText(ColExtra, type.extraInfo ? ExtraMark : QString());
    // Uses the same fallback as the main window's type pictures: the generic picture when the file
    // gives no icon at that index.
    item->setIcon(ColName, m_images.UserTypeIcon(type.file, type.index));
}

void TTickmindTypesForm::SetAddCaption(bool changing) {
    m_changing = changing;
    // m_changing drives btnAddClick: true rewrites the selected row, and false appends a new one.
    m_addButton->setText(QString::fromStdString(
        m_services.language.GetMessageText(changing ? MsgChangeCaption : MsgAddCaption)));
}

void TTickmindTypesForm::lvUserTypesSelectItem() {
    const QList<QTreeWidgetItem*> selected = m_typeList->selectedItems();
    if (selected.isEmpty()) {
        m_deleteButton->setEnabled(false);
        // With no selection there is nothing to change. In new mode, Add keeps the state that
        // edNameChange gave it.
        if (m_changing) m_addButton->setEnabled(false);
        return;
    }
    const QTreeWidgetItem* item = selected.front();
    m_nameEdit->setText(item->text(ColName));
    m_nameEdit->setEnabled(false); // a type keeps its name: tasks refer to it
    // Setting the file text runs edFileNameChange first, which refills the strip and selects row
    // 0; only then can the stored index be selected below.
    m_fileEdit->setText(item->text(ColFile));
    // The folder of the selected row's file becomes the start folder of the Browse dialog.
    if (const QString folder = FolderOf(item->text(ColFile)); !folder.isEmpty()) m_startFolder = folder;
    const int index = item->text(ColIndex).toInt();
    if (index >= 0 && index < m_pictureStrip->count())
        m_pictureStrip->setCurrentRow(index);
    else
        m_pictureStrip->clearSelection();
    m_extraInfoBox->setChecked(!item->text(ColExtra).isEmpty());
    SetAddCaption(true);
    m_addButton->setEnabled(true);
    m_deleteButton->setEnabled(true);
}

void TTickmindTypesForm::btnNewClick() {
    m_changing = false;
    // Clearing the selection runs lvUserTypesSelectItem with nothing selected. Since m_changing is
    // already false, that only disables Delete.
    m_typeList->clearSelection();
    m_nameEdit->setEnabled(true);
    // Clearing the name runs edNameChange, which also leaves Add disabled until a name is typed.
    m_nameEdit->clear();
    m_fileEdit->clear();
    m_pictureStrip->clear();
    m_extraInfoBox->setChecked(false);
    SetAddCaption(false);
    m_addButton->setEnabled(false);
    m_nameEdit->setFocus();
}

void TTickmindTypesForm::edFileNameChange() {
    m_pictureStrip->clear();
    const QString file = m_fileEdit->text();
    // A file that offers no icons leaves the strip empty, so a new type then gets index 0 from
    // btnAddClick.
    if (TypeIconCount(file) == 0) return;
    const BusyCursor busy;
    for (const QIcon& icon : LoadTypeIcons(file))
        m_pictureStrip->addItem(new QListWidgetItem(icon, QString()));
    // A freshly loaded file preselects its first icon.
    m_pictureStrip->setCurrentRow(0);
}

void TTickmindTypesForm::edNameChange() {
    // A name of spaces only keeps Add disabled, matching the trimming in btnAddClick.
    m_addButton->setEnabled(!m_nameEdit->text().trimmed().isEmpty());
}

void TTickmindTypesForm::ShowInformation(const std::string& text) {
    MessageDialog(this, MessageCaption(), QString::fromStdString(text), MsgKind::Information, MsgButton::OK,
                  MrOk, m_services.language, m_services.sound);
}

bool TTickmindTypesForm::CheckName(const QString& name, const QTreeWidgetItem* changing) {
    // The checks run in this order and stop at the first refusal. First, a row with the same shown
    // name, where case counts and the row being changed is excluded. Second, a built-in name in
    // any case. Third, a name the task file cannot store.
    for (int i = 0; i < m_typeList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_typeList->topLevelItem(i);
        if (row != changing && row->text(ColName) == name) {
            ShowInformation(FormatMessage(m_services.language.GetMessageText(MsgTypeExists), {Bytes(name)}));
            return false;
        }
    }
    for (const std::string& builtIn : m_services.language.BuiltInTypeNames()) {
        if (ShownText(builtIn).compare(name, Qt::CaseInsensitive) != 0) continue;
        // The message shows the typed name with its first letter raised, so "anniversary" typed
        // against a built-in "Anniversary" reads "Anniversary".
        const QString shown = name.left(1).toUpper() + name.mid(1);
        ShowInformation(FormatMessage(m_services.language.GetMessageText(MsgBuiltInName), {Bytes(shown)}));
        return false;
    }
    // For instance, "3" or "Home^Work" is refused here.
    if (!IsStorableTypeName(Bytes(name))) {
        const QString format = LanguageLineOr(m_services.language, Wnd08, LineNameNotStorable,
                                              "%s cannot be the name of a task type: a single digit from 0 "
                                              "to 4 and the character ^ are kept for the task files.");
        ShowInformation(FormatMessage(format.toStdString(), {Bytes(name)}));
        return false;
    }
    return true;
}

void TTickmindTypesForm::btnAddClick() {
    QTreeWidgetItem* item = nullptr;
    TUserType type;
    // In change mode the name comes from the row, since the name field is disabled while a row is
    // selected.
    if (m_changing) {
        const QList<QTreeWidgetItem*> selected = m_typeList->selectedItems();
        if (selected.isEmpty()) return;
        item = selected.front();
        type = RowType(item);
        if (!CheckName(item->text(ColName), item)) return;
    } else {
        const QString name = m_nameEdit->text().trimmed();
        if (name.isEmpty() || !CheckName(name, nullptr)) return;
        type.name = Bytes(name);
    }
    // A file left as shown keeps its bytes, which need not be UTF-8.
    const QString file = m_fileEdit->text();
    // sameFile holds only when a row is being changed and its file text was not edited. Then the
    // stored bytes stay; otherwise the text is encoded as the file system names it.
    const bool sameFile = item && file == ShownText(type.file);
    if (!sameFile) type.file = QFile::encodeName(file).toStdString();
    // A selected strip icon wins. With none selected, a changed file resets the index to 0, and an
    // unchanged file keeps its index.
    const int selectedIcon = m_pictureStrip->currentRow();
    if (selectedIcon >= 0 && !m_pictureStrip->selectedItems().isEmpty())
        type.index = selectedIcon;
    else if (!sameFile)
        type.index = 0;
    type.extraInfo = m_extraInfoBox->isChecked();
    // A new type goes to the end of the list, which after OK is the end of the user type
    // positions.
    if (!item) item = new QTreeWidgetItem(m_typeList);
    FillRow(item, type);
}

void TTickmindTypesForm::btnDeleteClick() {
    const QList<QTreeWidgetItem*> selected = m_typeList->selectedItems();
    if (selected.isEmpty()) return;
    QTreeWidgetItem* item = selected.front();
    const SettingsStore& settings = m_services.settings;
    // The confirmation is shown only while the setting is nonzero.
    if (Read(settings, ConfirmDeleteTaskType) != 0) {
        int result = MrNo;
        bool dontShow = false;
        const std::string text =
            FormatMessage(m_services.language.GetMessageText(MsgDeleteType), {Bytes(item->text(ColName))});
        NoMoreMessageDialog(this, MessageCaption(), QString::fromStdString(text), MsgKind::Confirmation,
                            MsgButton::Yes | MsgButton::No, result, dontShow, m_services.language,
                            m_services.sound);
        // The setting is written whatever the answer, so ticking the box stops later confirmations
        // even when this deletion is refused.
        Write(settings, ConfirmDeleteTaskType, dontShow ? 0 : 1);
        if (result != MrYes) return;
    }
    // Deleting the item takes it out of the tree. Once OK has stored the list, tasks still naming
    // that type get the generic picture, as ImageIndex gives 3 for an unknown name.
    delete item;
    // Resets the fields so they no longer describe the deleted row.
    btnNewClick();
}

void TTickmindTypesForm::btnOKClick() {
    // The recent folder is stored before the write, so it is kept even when writing fails.
    if (const QString folder = FolderOf(m_fileEdit->text()); !folder.isEmpty())
        Write(m_services.settings, UserTaskTypesRecentDir, Bytes(folder));
    const std::vector<TUserType> rows = Rows();
    const WriteResult written = WriteTypesFile(TypesFilePath(), rows);
    if (!written.ok) {
        // The old types.dat is intact; the user may retry or cancel.
        MessageDialog(this, MessageCaption(), QString::fromStdString(written.error), MsgKind::Error,
                      MsgButton::OK, MrOk, m_services.language, m_services.sound);
        return;
    }
    // The manager changes only after the file was written, so the two stay in step.
    m_manager.SetUserTypes(rows);
    done(MrOk);
}

void TTickmindTypesForm::BrowseFile() {
    const QString current = m_fileEdit->text();
    // Starts at the current file when it exists, else at the remembered folder.
    const QString start = QFileInfo(current).isFile() ? current : m_startFolder;
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), start, FileDialogFilter(m_fileEdit->property("filter").toString()));
    // An empty result means the dialog was cancelled, and the fields stay as they were.
    if (file.isEmpty()) return;
    m_startFolder = FolderOf(file);
    // Setting the text reloads the picture strip through edFileNameChange.
    m_fileEdit->setText(file);
}

void TTickmindTypesForm::done(int result) {
    // The column widths are saved on every close that goes through done, OK included.
    for (int c = 0; c < ColumnCount; ++c)
        Write(m_services.settings, keys::TypeColumnWidth(c), m_typeList->columnWidth(c));
    AnimatedDialog::done(result);
}

void TTickmindTypesForm::showEvent(QShowEvent* event) {
    AnimatedDialog::showEvent(event);
}

} // namespace tickmind
