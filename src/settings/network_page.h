#pragma once
// The Network page: the HTTP proxy of the version check (its password in the stored password
// form) and the update server's address.
#include <QString>
#include <string>

#include "widgets/kept_password.h"
#include "widgets/settings_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tickmind {

struct AppServices;

class TNetworkF final : public SettingsPage {
  public:
    TNetworkF(AppServices& services, QWidget* parent);
    void LoadSettings() override;
    // Refuses a password with characters the stored form cannot carry: the old one stays.
    bool StoreSettings() override;
    void ApplyTexts() override;

  private:
    void UpdateProxyFields();

    AppServices& m_services;
    QCheckBox* m_useProxy = nullptr;
    QLabel* m_labels[4] = {};
    QLineEdit* m_server = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_updateUrlLabel = nullptr;
    QLineEdit* m_updateUrl = nullptr;
    std::string m_loadedServer, m_loadedUser, m_loadedUpdateUrl;
    KeptPassword m_proxyPassword;
};

} // namespace tickmind
