#pragma once
// The Tray page: the tray tooltip, minimising and hiding to the tray, and what a task entering
// Hot does there (a flashing icon, a balloon for some seconds).
#include "widgets/settings_page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace tickmind {

struct AppServices;

class TTrayF final : public SettingsPage {
  public:
    TTrayF(AppServices& services, QWidget* parent);
    void LoadSettings() override;
    bool StoreSettings() override;

  private:
    // "minimize to tray" enables the rest; "balloon" enables its seconds.
    void UpdateDependencies();

    AppServices& m_services;
    QCheckBox* m_minimizeToTray = nullptr;
    QCheckBox* m_hideOnClose = nullptr;
    QGroupBox* m_hotGroup = nullptr;
    QCheckBox* m_balloon = nullptr;
    QLabel* m_hideAfterLabel = nullptr;
    QSpinBox* m_balloonSeconds = nullptr;
    QLabel* m_secondsLabel = nullptr;
};

} // namespace tickmind
