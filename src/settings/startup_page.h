#pragma once
// The Startup page: starting at log-in (an XDG autostart entry), starting minimised, the version
// check, the dated backups of the task file and deleting them.
#include <string>

#include "core/autostart_entry.h"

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

  private:
    void btnDeleteAllClick();

    AppServices& m_services;
    AutostartPlace m_autostartPlace;
    AutostartTarget m_autostartTarget;
    QCheckBox* m_autostartBox = nullptr;
    QLabel* m_backupStat = nullptr;
    QPushButton* m_deleteAllButton = nullptr;
};

} // namespace tickmind
