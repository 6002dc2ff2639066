#pragma once
// The SMS page of the settings window: the phone number and gateway the reminder e-mails go to,
// and the SMTP account they are sent through.
#include <QString>
#include <optional>
#include <vector>

#include "config/apply_language.h"
#include "mail/sms_gateways.h"
#include "widgets/kept_password.h"
#include "widgets/settings_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tickmind {

struct AppServices;

class TSmsF final : public SettingsPage {
  public:
    TSmsF(AppServices& services, QWidget* parent, const LanguageWarning& warn = {});

    void LoadSettings() override;
    bool StoreSettings() override;
    void ApplyTexts() override;

    const std::vector<TSMSGateway>& Gateways() const { return m_gateways; }
    // The recipient address the controls make now.
    std::string ComposedAddress() const;
    // The address reminders are sent to once the page is stored: the composed one, or the
    // stored one while its gateway is gone from SMS.dat and no part has been changed.
    std::string Address() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildControls();
    void cboxUseSMTPChange();
    void AddressPartChange();
    bool KeepsStoredAddress() const;
    // One of the page's messages from the language file, "^" as line breaks.
    QString Message(int line, const char* designText) const;
    QString Message(int line, const char* designText, const QString& why) const;
    std::string KeyringEntry() const; // the entry the shown server and user name
    void KeyringRead(const struct KeyringOutcome& out);
    // The SMTP password's keys: nothing, the keyring's marker, or the INI form. False: not stored
    // (refused, or kept back by the user), with the reason shown.
    bool StorePassword(bool& written);
    void ShowNote(const QString& text);

    AppServices& m_s;
    LanguageWarning m_warn;
    std::vector<TSMSGateway> m_gateways;
    QLineEdit* m_country = nullptr;
    QLineEdit* m_phone = nullptr;
    QComboBox* m_gatewayBox = nullptr;
    QCheckBox* m_useSmtp = nullptr;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_sender = nullptr;
    QLabel* m_address = nullptr;
    std::vector<QWidget*> m_smtpControls; // the five labels and edits "use SMTP" switches
    KeptPassword m_smtpPassword;
    QLabel* m_keyringNote = nullptr; // one line when the keyring does not answer
    // The password lies in the keyring under m_keyringEntry; what it gave at load, if it answered.
    bool m_inKeyring = false;
    std::string m_keyringEntry;
    std::optional<QString> m_keyringShown;
    int m_keyringReads = 0; // a read answered after a newer load is dropped
    // What load found when the stored gateway is not in SMS.dat: the stored gateway and address
    // stay, and the parts as shown, to tell when the user changes one.
    bool m_gatewayMissing = false;
    std::string m_storedGateway, m_storedAddress, m_shownCountry, m_shownPhone;
};

} // namespace tickmind
