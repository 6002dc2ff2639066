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
constexpr int ColumnLines[ColumnCount] = {2, 3, 4, 5};
constexpr const char* DesignColumns[ColumnCount] = {"Name", "File", "Index", "Extra info"};
enum Column { ColName = 0, ColFile = 1, ColIndex = 2, ColExtra = 3 };

constexpr int MsgAddCaption = 2500;
constexpr int MsgChangeCaption = 2501;
constexpr int MsgTypeExists = 2502;
constexpr int MsgBuiltInName = 2503;
constexpr int MsgDeleteType = 2504;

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
    return file.contains(QLatin1Char('/')) ? QFileInfo(file).absolutePath() : QString();
}

std::string Bytes(const QString& text) {
    return text.toStdString();
}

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
    : QDialog(mainWindow), m_services(services), m_manager(manager), m_mainWindow(mainWindow),
      m_images(services.resourceFolder),
      m_animatedWindows(Read(services.settings, keys::AnimatedWindows) != 0) {
    setObjectName(QStringLiteral("TTickmindTypesForm"));
    setWindowTitle(QLatin1String(WindowTitlePrefix) + QStringLiteral("Edit task types"));
    m_images.Rebuild(m_manager);

    GroupBox1 = new QGroupBox(QStringLiteral("User's task types"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    lvUserTypes = new QTreeWidget(GroupBox1);
    lvUserTypes->setObjectName(QStringLiteral("lvUserTypes"));
    lvUserTypes->setRootIsDecorated(false);
    lvUserTypes->setUniformRowHeights(true);
    lvUserTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    lvUserTypes->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvUserTypes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvUserTypes->setIconSize(QSize(SmallTypeImageSize, SmallTypeImageSize));
    lvUserTypes->setColumnCount(ColumnCount);
    lvUserTypes->header()->setStretchLastSection(false);
    QStringList captions;
    for (const char* caption : DesignColumns)
        captions << QLatin1String(caption);
    lvUserTypes->setHeaderLabels(captions);
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->addWidget(lvUserTypes);

    Label1 = new QLabel(QStringLiteral("Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    Label1->setBuddy(edName);

    Label3 = new QLabel(QStringLiteral("File:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    edFileName = new QLineEdit(this);
    edFileName->setObjectName(QStringLiteral("edFileName"));
    edFileName->setProperty("filter", QLatin1String(DesignFilter));
    Label3->setBuddy(edFileName);
    btnBrowse = new QToolButton(this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setText(QStringLiteral("..."));
    btnBrowse->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));

    Label2 = new QLabel(QStringLiteral("Image:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    imgscrlImages = new QListWidget(this);
    imgscrlImages->setObjectName(QStringLiteral("imgscrlImages"));
    imgscrlImages->setViewMode(QListView::IconMode);
    imgscrlImages->setFlow(QListView::LeftToRight);
    imgscrlImages->setWrapping(false);
    imgscrlImages->setMovement(QListView::Static);
    imgscrlImages->setSelectionMode(QAbstractItemView::SingleSelection);
    imgscrlImages->setIconSize(QSize(BigTypeImageSize, BigTypeImageSize));
    imgscrlImages->setGridSize(QSize(BigTypeImageSize + 8, BigTypeImageSize + 8));
    imgscrlImages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    imgscrlImages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    imgscrlImages->setFixedHeight(BigTypeImageSize + 16 +
                                  imgscrlImages->horizontalScrollBar()->sizeHint().height());
    Label2->setBuddy(imgscrlImages);

    chkbShowExtraInfo = new QCheckBox(QStringLiteral("show info in tooltip as for 'Anniversary'"), this);
    chkbShowExtraInfo->setObjectName(QStringLiteral("chkbShowExtraInfo"));

    auto makeButton = [this](const char* name, const char* caption) {
        auto* button = new QPushButton(QLatin1String(caption), this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        return button;
    };
    btnNew = makeButton("btnNew", "&New");
    btnAdd = makeButton("btnAdd", "A&dd");
    btnDelete = makeButton("btnDelete", "D&elete");
    btnOK = makeButton("btnOK", "&OK");
    btnCancel = makeButton("btnCancel", "&Cancel");
    btnAdd->setEnabled(false);
    btnDelete->setEnabled(false);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(edName, 0, 1, 1, 2);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(edFileName, 1, 1);
    fields->addWidget(btnBrowse, 1, 2);
    fields->addWidget(Label2, 2, 0);
    fields->addWidget(imgscrlImages, 2, 1, 1, 2);
    fields->addWidget(chkbShowExtraInfo, 3, 1, 1, 2);
    fields->setColumnStretch(1, 1);

    auto* editButtons = new QHBoxLayout;
    editButtons->addWidget(btnNew);
    editButtons->addWidget(btnAdd);
    editButtons->addWidget(btnDelete);
    editButtons->addStretch();
    auto* closeButtons = new QHBoxLayout;
    closeButtons->addStretch();
    closeButtons->addWidget(btnOK);
    closeButtons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(fields);
    layout->addLayout(editButtons);
    layout->addLayout(closeButtons);
    resize(520, 460);

    // FormCreate: language, column widths, the rows of types.dat, the starting folder.
    Language& language = m_services.language;
    if (ApplyLanguage(this, Wnd08, Table, language, warn)) {
        // Lines 17 to 21 are messages read by number; a section without them is faulty too.
        const auto lastLine = static_cast<std::size_t>(LangSectionLineCount(Wnd08) - 1);
        if (!language.Line(Wnd08, lastLine) && warn && language.ClaimLanguageWarning())
            warn(LangSectionName(Wnd08));
    }
    for (int c = 0; c < ColumnCount; ++c)
        if (const auto line = language.Line(Wnd08, static_cast<std::size_t>(ColumnLines[c])))
            lvUserTypes->headerItem()->setText(c, QString::fromStdString(*line));
    for (int c = 0; c < ColumnCount; ++c)
        lvUserTypes->setColumnWidth(c, Read(m_services.settings, keys::TypeColumnWidth(c)));
    for (const TUserType& type : ReadTypesFile(TypesFilePath()))
        FillRow(new QTreeWidgetItem(lvUserTypes), type);
    m_startFolder = QString::fromStdString(Read(m_services.settings, UserTaskTypesRecentDir));

    connect(lvUserTypes, &QTreeWidget::itemSelectionChanged, this,
            &TTickmindTypesForm::lvUserTypesSelectItem);
    connect(btnNew, &QPushButton::clicked, this, &TTickmindTypesForm::btnNewClick);
    connect(btnAdd, &QPushButton::clicked, this, &TTickmindTypesForm::btnAddClick);
    connect(btnDelete, &QPushButton::clicked, this, &TTickmindTypesForm::btnDeleteClick);
    connect(btnOK, &QPushButton::clicked, this, &TTickmindTypesForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TTickmindTypesForm::reject);
    connect(edFileName, &QLineEdit::textChanged, this, &TTickmindTypesForm::edFileNameChange);
    connect(edName, &QLineEdit::textChanged, this, &TTickmindTypesForm::edNameChange);
    connect(btnBrowse, &QToolButton::clicked, this, &TTickmindTypesForm::BrowseFile);
}

std::string TTickmindTypesForm::TypesFilePath() const {
    return m_services.dataFolder + "/" + std::string(TypesFileName);
}

std::vector<TUserType> TTickmindTypesForm::Rows() const {
    std::vector<TUserType> rows;
    for (int i = 0; i < lvUserTypes->topLevelItemCount(); ++i)
        rows.push_back(RowType(lvUserTypes->topLevelItem(i)));
    return rows;
}

TUserType TTickmindTypesForm::RowType(const QTreeWidgetItem* item) const {
    TUserType type;
    type.name = item->data(ColName, NameRole).toByteArray().toStdString();
    type.file = item->data(ColFile, FileRole).toByteArray().toStdString();
    type.index = item->text(ColIndex).toInt();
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
    item->setIcon(ColName, m_images.UserTypeIcon(type.file, type.index));
}

void TTickmindTypesForm::SetAddCaption(bool changing) {
    m_changing = changing;
    btnAdd->setText(QString::fromStdString(
        m_services.language.GetMessageText(changing ? MsgChangeCaption : MsgAddCaption)));
}

void TTickmindTypesForm::lvUserTypesSelectItem() {
    const QList<QTreeWidgetItem*> selected = lvUserTypes->selectedItems();
    if (selected.isEmpty()) {
        btnDelete->setEnabled(false);
        if (m_changing) btnAdd->setEnabled(false);
        return;
    }
    const QTreeWidgetItem* item = selected.front();
    edName->setText(item->text(ColName));
    edName->setEnabled(false); // a type keeps its name: tasks refer to it
    edFileName->setText(item->text(ColFile));
    if (const QString folder = FolderOf(item->text(ColFile)); !folder.isEmpty()) m_startFolder = folder;
    const int index = item->text(ColIndex).toInt();
    if (index >= 0 && index < imgscrlImages->count())
        imgscrlImages->setCurrentRow(index);
    else
        imgscrlImages->clearSelection();
    chkbShowExtraInfo->setChecked(!item->text(ColExtra).isEmpty());
    SetAddCaption(true);
    btnAdd->setEnabled(true);
    btnDelete->setEnabled(true);
}

void TTickmindTypesForm::btnNewClick() {
    m_changing = false;
    lvUserTypes->clearSelection();
    edName->setEnabled(true);
    edName->clear();
    edFileName->clear();
    imgscrlImages->clear();
    chkbShowExtraInfo->setChecked(false);
    SetAddCaption(false);
    btnAdd->setEnabled(false);
    edName->setFocus();
}

void TTickmindTypesForm::edFileNameChange() {
    imgscrlImages->clear();
    const QString file = edFileName->text();
    if (TypeIconCount(file) == 0) return;
    const BusyCursor busy;
    for (const QIcon& icon : LoadTypeIcons(file))
        imgscrlImages->addItem(new QListWidgetItem(icon, QString()));
    imgscrlImages->setCurrentRow(0);
}

void TTickmindTypesForm::edNameChange() {
    btnAdd->setEnabled(!edName->text().trimmed().isEmpty());
}

void TTickmindTypesForm::ShowInformation(const std::string& text) {
    MessageDialog(this, MessageCaption(), QString::fromStdString(text), MsgKind::Information, MsgButton::OK,
                  MrOk, m_services.language, m_services.sound);
}

bool TTickmindTypesForm::CheckName(const QString& name, const QTreeWidgetItem* changing) {
    for (int i = 0; i < lvUserTypes->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvUserTypes->topLevelItem(i);
        if (row != changing && row->text(ColName) == name) {
            ShowInformation(FormatMessage(m_services.language.GetMessageText(MsgTypeExists), {Bytes(name)}));
            return false;
        }
    }
    for (const std::string& builtIn : m_services.language.BuiltInTypeNames()) {
        if (ShownText(builtIn).compare(name, Qt::CaseInsensitive) != 0) continue;
        const QString shown = name.left(1).toUpper() + name.mid(1);
        ShowInformation(FormatMessage(m_services.language.GetMessageText(MsgBuiltInName), {Bytes(shown)}));
        return false;
    }
    return true;
}

void TTickmindTypesForm::btnAddClick() {
    QTreeWidgetItem* item = nullptr;
    TUserType type;
    if (m_changing) {
        const QList<QTreeWidgetItem*> selected = lvUserTypes->selectedItems();
        if (selected.isEmpty()) return;
        item = selected.front();
        type = RowType(item);
        if (!CheckName(item->text(ColName), item)) return;
    } else {
        const QString name = edName->text().trimmed();
        if (name.isEmpty() || !CheckName(name, nullptr)) return;
        type.name = Bytes(name);
    }
    // A file left as shown keeps its bytes, which need not be UTF-8.
    const QString file = edFileName->text();
    const bool sameFile = item && file == ShownText(type.file);
    if (!sameFile) type.file = QFile::encodeName(file).toStdString();
    const int selectedIcon = imgscrlImages->currentRow();
    if (selectedIcon >= 0 && !imgscrlImages->selectedItems().isEmpty())
        type.index = selectedIcon;
    else if (!sameFile)
        type.index = 0;
    type.extraInfo = chkbShowExtraInfo->isChecked();
    if (!item) item = new QTreeWidgetItem(lvUserTypes);
    FillRow(item, type);
}

void TTickmindTypesForm::btnDeleteClick() {
    const QList<QTreeWidgetItem*> selected = lvUserTypes->selectedItems();
    if (selected.isEmpty()) return;
    QTreeWidgetItem* item = selected.front();
    const SettingsStore& settings = m_services.settings;
    if (Read(settings, ConfirmDeleteTaskType) != 0) {
        int result = MrNo;
        bool dontShow = false;
        const std::string text =
            FormatMessage(m_services.language.GetMessageText(MsgDeleteType), {Bytes(item->text(ColName))});
        NoMoreMessageDialog(this, MessageCaption(), QString::fromStdString(text), MsgKind::Confirmation,
                            MsgButton::Yes | MsgButton::No, result, dontShow, m_services.language,
                            m_services.sound);
        Write(settings, ConfirmDeleteTaskType, dontShow ? 0 : 1);
        if (result != MrYes) return;
    }
    delete item;
    btnNewClick();
}

void TTickmindTypesForm::btnOKClick() {
    if (const QString folder = FolderOf(edFileName->text()); !folder.isEmpty())
        Write(m_services.settings, UserTaskTypesRecentDir, Bytes(folder));
    const std::vector<TUserType> rows = Rows();
    const WriteResult written = WriteTypesFile(TypesFilePath(), rows);
    if (!written.ok) {
        // The old types.dat is intact; the user may retry or cancel.
        MessageDialog(this, MessageCaption(), QString::fromStdString(written.error), MsgKind::Error,
                      MsgButton::OK, MrOk, m_services.language, m_services.sound);
        return;
    }
    m_manager.SetUserTypes(rows);
    done(MrOk);
}

void TTickmindTypesForm::BrowseFile() {
    const QString current = edFileName->text();
    const QString start = QFileInfo(current).isFile() ? current : m_startFolder;
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), start, FileDialogFilter(edFileName->property("filter").toString()));
    if (file.isEmpty()) return;
    m_startFolder = FolderOf(file);
    edFileName->setText(file);
}

void TTickmindTypesForm::done(int result) {
    for (int c = 0; c < ColumnCount; ++c)
        Write(m_services.settings, keys::TypeColumnWidth(c), lvUserTypes->columnWidth(c));
    AnimateWindow(this, AnimateClose, m_mainWindow, m_animatedWindows);
    QDialog::done(result);
}

void TTickmindTypesForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterWindow(this, m_mainWindow);
    AnimateWindow(this, AnimateOpen, m_mainWindow, m_animatedWindows);
}

} // namespace tickmind
