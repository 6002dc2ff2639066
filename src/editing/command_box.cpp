/*
 * Builds the task editor's Command group and keeps its value in one of three shown forms: a plain
 * command line, a shutdown order or an import order. Load parses the stored value and fills either
 * the shutdown fields or the import fields, or keeps the raw text. The menus change those fields
 * and rewrite the line. ShownForm chooses the form by comparing the line with the text the fields
 * would produce, so any edit of a special text turns it plain. Command turns the shown form back
 * into its stored value, and edCommandChange enables Try and run minimized only for a command
 * line.
 */
#include "command_box.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "core/settings_keys.h"
#include "editing/name_history.h"
#include "editing/task_editor_rules.h"
#include "widgets/app_icons.h"
#include "widgets/app_services.h"
#include "widgets/kept_text.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

using keys::CommandRecentDir;
using keys::ImportRecentDir;
using keys::ImportRecentFilename;

constexpr int MsgImportFilter = 2313;

} // namespace

CommandBox::CommandBox(AppServices& services, FileChooser chooseFile, TryCommand tryCommand, QWidget* parent)
    : QGroupBox(QStringLiteral("Command"), parent), m_s(services), m_chooseFile(std::move(chooseFile)),
      m_tryCommand(std::move(tryCommand)) {
    setObjectName(QStringLiteral("gboxCommand"));
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    m_commandEdit = Named(new QLineEdit, "edCommand");
    m_browseButton = Named(new QToolButton, "edCommandBrowse");
    m_browseButton->setIcon(
        AppIcon(resources, QStringLiteral("document-open"), QStringLiteral("action-open.svg")));
    m_shutdownButton = Named(new QToolButton, "btnShutdown");
    m_shutdownButton->setIcon(
        AppIcon(resources, QStringLiteral("system-shutdown"), QStringLiteral("action-shutdown.svg")));
    // With InstantPopup a click opens the menu instead of acting as a button.
    m_shutdownButton->setPopupMode(QToolButton::InstantPopup);
    m_tryButton = Named(new QToolButton, "btnTryCmd");
    m_tryButton->setIcon(AppIcon(resources, QStringLiteral("system-run"), QStringLiteral("action-try.svg")));
    // Try and run minimized stay disabled until a text change shows a command line.
    m_tryButton->setEnabled(false);
    m_runMinimizedBox = Named(new QCheckBox(QStringLiteral("run minimized")), "chkRunMinimized");
    m_runMinimizedBox->setEnabled(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_commandEdit, 0, 0);
    layout->addWidget(m_browseButton, 0, 1);
    layout->addWidget(m_shutdownButton, 0, 2);
    layout->addWidget(m_tryButton, 0, 3);
    layout->addWidget(m_runMinimizedBox, 1, 0, 1, 4);
    layout->setColumnStretch(0, 1);

    auto add = [](QMenu* menu, const char* name, const char* caption, bool checkable = false) {
        QAction* a = Named(menu->addAction(QString::fromUtf8(caption)), name);
        a->setCheckable(checkable);
        return a;
    };
    m_shutdownMenu = Named(new QMenu(this), "CmdShutdownMenu");
    const char* kinds[4][2] = {{"MnuItmShutdown", "Shutdown (and that's all)"},
                               {"MnuItmShutdownAndPoweroff", "Shutdown and poweroff"},
                               {"MnuItmShutdownAndRestart", "Shutdown and restart"},
                               {"MnuItmLogoffOnly", "Logoff only"}};
    // The tag is the item's position, 0 to 3, which ShutdownOrderOfItem turns into an order.
    for (int tag = 0; tag < 4; ++tag) {
        QAction* item = add(m_shutdownMenu, kinds[tag][0], kinds[tag][1]);
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { ShutdownSelected(tag); });
    }
    m_shutdownMenu->addSeparator();
    connect(add(m_shutdownMenu, "MnuItmForce", "Force (do not ask others apps)", true), &QAction::triggered,
            this, &CommandBox::MnuItmForceClick);
    m_shutdownMenu->addSeparator();
    QMenu* others = Named(m_shutdownMenu->addMenu(QStringLiteral("Others")), "MnuItmOthers");
    QMenu* import = Named(others->addMenu(QStringLiteral("Import")), "MnuItmImport");
    const char* imports[3][2] = {{"MnuItmImport1", "&delete all existing..."},
                                 {"MnuItmImport2", "&add all..."},
                                 {"MnuItmImport3", "&skip the same..."}};
    // Import modes start at 1 because m_importMode 0 means no import has been chosen.
    for (int mode = 1; mode <= 3; ++mode) {
        QAction* item = add(import, imports[mode - 1][0], imports[mode - 1][1]);
        item->setData(mode);
        connect(item, &QAction::triggered, this, [this, mode] { ImportMnuItmClick(mode); });
    }
    m_shutdownButton->setMenu(m_shutdownMenu);

    connect(m_commandEdit, &QLineEdit::textChanged, this, &CommandBox::edCommandChange);
    connect(m_browseButton, &QToolButton::clicked, this, &CommandBox::BrowseCommand);
    connect(m_tryButton, &QToolButton::clicked, this, &CommandBox::btnTryCmdClick);
}

QAction* CommandBox::Item(const char* objectName) const {
    return findChild<QAction*>(QLatin1String(objectName));
}

void CommandBox::Load(const std::string& command, bool runMinimized) {
    const CommandValue value = ParseCommand(command);
    if (value.form == CommandValue::Shutdown) {
        m_shutdown = value.shutdown;
        Item("MnuItmForce")->setChecked(m_shutdown.force);
        ShowShutdown();
    } else if (value.form == CommandValue::Import) {
        m_importMode = value.importMode;
        m_importFile = value.importFile;
        ShowImport();
    } else {
        // A damaged special value is shown and kept as it is.
        m_loadedCommand = command;
        m_commandEdit->setText(ShownText(command));
    }
    m_runMinimizedBox->setChecked(runMinimized);
}

void CommandBox::ShowShutdown() {
    m_commandEdit->setText(Text(ShutdownText(m_shutdown, m_s.language)));
}

void CommandBox::ShowImport() {
    m_commandEdit->setText(Text(ImportText(m_importMode, m_importFile, m_s.language)));
}

CommandBox::Shown CommandBox::ShownForm() const {
    const QString text = m_commandEdit->text();
    // A special form counts only while the line shows exactly its text in the current language;
    // the kind and mode tests keep an unset shutdown or import from matching.
    if (m_shutdown.kind != ShutdownKind::None && text == Text(ShutdownText(m_shutdown, m_s.language)))
        return Shown::Shutdown;
    if (m_importMode != 0 && text == Text(ImportText(m_importMode, m_importFile, m_s.language)))
        return Shown::Import;
    return Shown::Plain;
}

std::string CommandBox::Command() const {
    switch (ShownForm()) {
    case Shown::Shutdown:
        return ShutdownCommandValue(m_shutdown);
    case Shown::Import:
        return ImportCommandValue(m_importMode, m_importFile);
    case Shown::Plain:
        break;
    }
    // A value on one line of the task file never carries a line break into it.
    return SingleLine(KeptText(m_loadedCommand, m_commandEdit->text()));
}

bool CommandBox::RunMinimized() const {
    return m_runMinimizedBox->isChecked();
}

void CommandBox::RememberFolder() const {
    // Special values hold no path, so only a plain line can leave a folder.
    if (ShownForm() != Shown::Plain) return;
    const std::string folder = CommandRecentFolder(m_commandEdit->text().toStdString());
    if (!folder.empty()) Write(m_s.settings, CommandRecentDir, folder);
}

void CommandBox::edCommandChange() {
    // Only a command line can be tried: not a special value, nor a damaged one kept as text.
    const bool line = ParseCommand(Command()).form == CommandValue::Line;
    m_tryButton->setEnabled(line);
    m_runMinimizedBox->setEnabled(line);
}

void CommandBox::BrowseCommand() {
    const QString text = m_commandEdit->text();
    // Shutdown text is no path, so it starts at the remembered folder like an empty line does; any
    // other text is passed on as the start.
    const QString start = text.isEmpty() || ShownForm() == Shown::Shutdown
                              ? QString::fromStdString(Read(m_s.settings, CommandRecentDir))
                              : text;
    const QString path = m_chooseFile(QString(), start, m_commandEdit->property("filter").toString());
    if (!path.isEmpty()) m_commandEdit->setText(path);
}

void CommandBox::ShutdownSelected(int tag) {
    // The current Force mark is passed along, so picking another kind keeps the force setting.
    m_shutdown = ShutdownOrderOfItem(tag, Item("MnuItmForce")->isChecked());
    ShowShutdown();
}

void CommandBox::MnuItmForceClick() {
    QAction* force = Item("MnuItmForce");
    // The action has already toggled its mark when triggered fires; toggling it back leaves the
    // mark as it was while no shutdown is shown.
    if (ShownForm() != Shown::Shutdown) {
        force->setChecked(!force->isChecked()); // only a shutdown can be forced
        return;
    }
    m_shutdown.force = force->isChecked();
    ShowShutdown();
}

void CommandBox::ImportMnuItmClick(int mode) {
    const QString folder = QString::fromStdString(Read(m_s.settings, ImportRecentDir));
    const QString name = QString::fromStdString(Read(m_s.settings, ImportRecentFilename));
    const QString start = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    const QString path =
        m_chooseFile(QString(), start, QString::fromStdString(m_s.language.GetMessageText(MsgImportFilter)));
    // A cancelled dialog leaves the mode, file and remembered folder unchanged.
    if (path.isEmpty()) return;
    // Made into a single line because the stored value sits on one line of the task file.
    m_importFile = SingleLine(path.toStdString());
    Write(m_s.settings, ImportRecentDir, FolderOfPath(m_importFile));
    Write(m_s.settings, ImportRecentFilename, FileNameOfPath(m_importFile));
    m_importMode = mode;
    ShowImport();
}

void CommandBox::btnTryCmdClick() {
    // The enabled test keeps a call from running anything while the line is not a command line.
    if (m_tryCommand && m_tryButton->isEnabled()) m_tryCommand(Command(), RunMinimized());
}

} // namespace tickmind
