/*
 * Builds the Startup settings page and moves its state between the widgets and three places: the
 * XDG autostart entry, the settings store for the three flag boxes, and the backup copies in the
 * data folder. The constructor works out once, from the environment, where the entry lives and
 * what it must run. LoadSettings asks AutostartOn for the entry's real state instead of reading a
 * stored flag. StoreSettings touches the entry only when the box differs from that state.
 * RefreshBackupStat keeps the label and the Delete all button in step with the files on disk.
 */
#include "startup_page.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/autostart_entry.h"
#include "core/backup_files.h"
#include "core/data_folder.h"
#include "core/file_io.h"
#include "core/format_message.h"
#include "settings/flag_boxes.h"
#include "settings/settings_texts.h"
#include "widgets/app_services.h"
#include "widgets/message_dialog.h"
#include "widgets/qt_values.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// Each entry pairs a widget object name with a settings key and the box's text. The constructor,
// LoadFlagBoxes and StoreFlagBoxes all walk this same array, so a row added here shows up on the
// page and is loaded and stored.
constexpr FlagBox Flags[] = {
    {"LMDCheckBox3", keys::RunMinimized, "start minimized"},
    {"LMDCheckBox4", keys::CheckForNewerVersion, "check for newer version at startup"},
    {"chkboxBackupTaskFile", keys::BackupTaskFile, "back up the task file at every startup"},
};

constexpr int MsgBackupStat = 2400;
constexpr int MsgNoBackups = 2401;
constexpr int MsgDeleteBackups = 2402;

// An unset variable gives an empty string, and the autostart and data-folder helpers receive it as
// is.
std::string Env(const char* name) {
    return qEnvironmentVariable(name).toStdString();
}

} // namespace

TStartupF::TStartupF(AppServices& services, QWidget* parent) : SettingsPage(parent), m_services(services) {
    setObjectName(QStringLiteral("FStartup"));
    // This place is computed once from the environment, so a later change to this process's
    // environment is not seen by the page.
    m_autostartPlace = {AutostartFolderPath(Env("XDG_CONFIG_HOME"), Env("HOME")),
                        CurrentDesktops(Env("XDG_CURRENT_DESKTOP"))};
    // An entry names the data folder only when a start without arguments would not find it;
    // the log-in session need not have this one's TICKMIND_HOME.
    m_autostartTarget = {QCoreApplication::applicationFilePath().toStdString(), services.dataFolder,
                         ResolveDataFolder("", {"", Env("XDG_DATA_HOME"), Env("HOME")}), Env("HOME")};

    m_autostartBox = Named(new QCheckBox(QStringLiteral("start when I log in"), this), "LMDCheckBox2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_autostartBox);
    for (const FlagBox& flag : Flags)
        layout->addWidget(MakeFlagBox(this, flag));
    layout->addSpacing(12);
    m_backupStat = Named(new QLabel(this), "lblBackupStat");
    m_backupStat->setWordWrap(true);
    layout->addWidget(m_backupStat);
    m_deleteAllButton = Named(new QPushButton(QStringLiteral("&Delete all"), this), "btnDeleteAll");
    auto* row = new QHBoxLayout;
    row->addWidget(m_deleteAllButton);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(m_deleteAllButton, &QPushButton::clicked, this, &TStartupF::btnDeleteAllClick);
}

void TStartupF::LoadSettings() {
    // The box shows what AutostartOn finds for this place and target, not a value kept in the
    // settings store.
    m_autostartBox->setChecked(AutostartOn(m_autostartPlace, m_autostartTarget));
    LoadFlagBoxes(this, Flags, m_services.settings);
    RefreshBackupStat();
}

bool TStartupF::StoreSettings() {
    // Only a change of the box touches the entries: what the desktop wrote stays as it is.
    const bool on = m_autostartBox->isChecked();
    // When the box already matches AutostartOn, SetAutostart is not called, and this
    // default-constructed value is what the check below sees.
    AutostartChange change;
    if (on != AutostartOn(m_autostartPlace, m_autostartTarget))
        change = SetAutostart(m_autostartPlace, m_autostartTarget, on);
    // The flags are stored even when the autostart change failed. Only that failure makes the page
    // return false, after an error box that names the entry's path and the error text.
    StoreFlagBoxes(this, Flags, m_services.settings);
    if (change.error.empty()) return true;
    MessageDialog(this, MessageCaption(),
                  SettingsMessage(m_services.language, TextAutostartFailed,
                                  QString::fromStdString(change.path), QString::fromStdString(change.error)),
                  MsgKind::Error, MsgButton::OK, MrOk, m_services.language, m_services.sound);
    return false;
}

void TStartupF::RefreshBackupStat() {
    const BackupFiles backups = ListBackupFiles(m_services.dataFolder);
    const auto count = static_cast<std::int64_t>(backups.paths.size());
    // With no copies, a message without numbers is shown. Otherwise the format gets two numbers:
    // three copies totalling 52480 bytes, for example, give the values 3 and 52480.
    const std::string text = count == 0 ? m_services.language.GetMessageText(MsgNoBackups)
                                        : FormatMessage(m_services.language.GetMessageText(MsgBackupStat),
                                                        {count, static_cast<std::int64_t>(backups.bytes)});
    m_backupStat->setText(QString::fromStdString(text));
    // Delete all is disabled while the list is empty, so btnDeleteAllClick runs only when the last
    // refresh found at least one copy.
    m_deleteAllButton->setEnabled(count > 0);
}

void TStartupF::btnDeleteAllClick() {
    const QString question = QString::fromStdString(m_services.language.GetMessageText(MsgDeleteBackups));
    // MrNo is passed as the default result, and any answer but Yes leaves the files in place.
    if (MessageDialog(this, MessageCaption(), question, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No,
                      MrNo, m_services.language, m_services.sound) != MrYes)
        return;
    const BackupDeletion deletion = DeleteBackupFiles(m_services.dataFolder);
    // The refresh comes before any error box, so the label already counts the copies that could
    // not be removed.
    RefreshBackupStat();
    if (deletion.failed.empty()) return;
    QString failed;
    // Each failed path goes on its own line after a leading newline: two paths a and b give
    // "\na\nb".
    for (const std::string& f : deletion.failed)
        failed += QLatin1Char('\n') + QString::fromStdString(f);
    MessageDialog(this, MessageCaption(), SettingsMessage(m_services.language, TextBackupsNotDeleted, failed),
                  MsgKind::Error, MsgButton::OK, MrOk, m_services.language, m_services.sound);
}

} // namespace tickmind
