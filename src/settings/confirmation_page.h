#pragma once
// The Confirmation page: which deletions and the exit are asked about first.
#include "widgets/settings_page.h"

namespace tickmind {

struct AppServices;

class TConfirmationF final : public SettingsPage {
  public:
    TConfirmationF(AppServices& services, QWidget* parent);
    void LoadSettings() override;
    bool StoreSettings() override;

  private:
    AppServices& m_services;
};

} // namespace tickmind
