#pragma once
// The Startup page: starting at log-in (an XDG autostart entry), starting minimised, the version
// check, the dated backups of the task file and deleting them.
#include <string>

#include "widgets/settings_page.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tickmind {

struct AppServices;

class TStartupF final : public SettingsPage {
  public:
    TStartupF(AppServices& services, QWidget* parent);

    void LoadSettings() override;
    bool StoreSettings() override;
    // The count and size of the backup copies, in the current language.
    void RefreshBackupStat();

    const std::string& AutostartPath() const { return m_autostartPath; }

  private:
    void btnDeleteAllClick();

    AppServices& m_services;
    std::string m_autostartPath;
    std::string m_executable;
    std::string m_dataFolderArgument; // empty for the default folder
    QCheckBox* m_autostartBox = nullptr;
    QLabel* m_backupStat = nullptr;
    QPushButton* m_deleteAllButton = nullptr;
};

} // namespace tickmind
