/*
 * Builds the Network settings page: a proxy switch with server, port, user and password rows, and
 * the update address. LoadSettings fills the fields and keeps the raw strings it read;
 * StoreSettings hands each back to KeptText with the edited text, and writes the password only
 * when it changed and its stored form can be made. UpdateProxyFields enables the four proxy rows
 * only while the switch is on; it runs after building, on each toggle and after each load.
 */
#include "network_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/password_form.h"
#include "core/settings_keys.h"
#include "core/values.h"
#include "settings/settings_texts.h"
#include "settings/settings_values.h"
#include "widgets/app_services.h"
#include "widgets/kept_text.h"
#include "widgets/message_dialog.h"
#include "widgets/qt_values.h"
#include "widgets/shown_text.h"
#include "widgets/window_helpers.h"

namespace tickmind {

TNetworkF::TNetworkF(AppServices& services, QWidget* parent) : SettingsPage(parent), m_services(services) {
    setObjectName(QStringLiteral("FNetwork"));
    auto* layout = new QVBoxLayout(this);
    m_useProxy = Named(new QCheckBox(QStringLiteral("use proxy"), this), "cboxUseProxy");
    layout->addWidget(m_useProxy);
    auto* form = new QFormLayout;
    form->setContentsMargins(20, 0, 0, 0);
    constexpr const char* LabelNames[4] = {"Label1", "Label2", "Label3", "Label4"};
    constexpr const char* Captions[4] = {"server:", "port:", "user:", "password:"};
    m_server = Named(new QLineEdit(this), "edServer");
    m_port = Named(new QLineEdit(this), "edPort");
    // The validator limits typed input to 0 to 65535, yet an empty field still passes; what is
    // written comes from ShownProxyPort.
    m_port->setValidator(new QIntValidator(0, 65535, m_port));
    m_user = Named(new QLineEdit(this), "edProxyUser");
    m_password = Named(new QLineEdit(this), "edProxyPasswd");
    m_password->setEchoMode(QLineEdit::Password);
    QLineEdit* fields[4] = {m_server, m_port, m_user, m_password};
    // Labels and fields pair by index, so LabelNames, Captions and fields must keep one order;
    // setBuddy lets a label's mnemonic focus its field.
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = Named(new QLabel(QString::fromUtf8(Captions[i]), this), LabelNames[i]);
        m_labels[i]->setBuddy(fields[i]);
        form->addRow(m_labels[i], fields[i]);
    }
    layout->addLayout(form);
    layout->addSpacing(12);
    auto* update = new QFormLayout;
    m_updateUrlLabel = Named(new QLabel(this), "lblUpdateURL");
    m_updateUrl = Named(new QLineEdit(this), "edUpdateURL");
    m_updateUrlLabel->setBuddy(m_updateUrl);
    update->addRow(m_updateUrlLabel, m_updateUrl);
    layout->addLayout(update);
    layout->addStretch(1);
    // The box starts unchecked, so this first call leaves the proxy rows disabled until a load or
    // toggle.
    ApplyTexts();
    connect(m_useProxy, &QCheckBox::toggled, this, &TNetworkF::UpdateProxyFields);
    UpdateProxyFields();
}

void TNetworkF::ApplyTexts() {
    m_updateUrlLabel->setText(SettingsLine(m_services.language, TextUpdateUrlLabel));
}

void TNetworkF::LoadSettings() {
    const SettingsStore& s = m_services.settings;
    m_useProxy->setChecked(Read(s, keys::UseProxy) != 0);
    // The raw strings are kept so StoreSettings can give each to KeptText together with the edited
    // text.
    m_loadedServer = Read(s, keys::ProxyServer);
    m_loadedUser = Read(s, keys::ProxyUser);
    m_loadedUpdateUrl = Read(s, keys::UpdateURL);
    m_server->setText(ShownText(m_loadedServer));
    m_port->setText(QString::number(Read(s, keys::ProxyPort)));
    m_user->setText(ShownText(m_loadedUser));
    // m_proxyPassword remembers what it loaded, so StoreSettings can tell an untouched password
    // from a new one.
    m_password->setText(m_proxyPassword.Load(Read(s, keys::ProxyData)));
    m_updateUrl->setText(ShownText(m_loadedUpdateUrl));
    UpdateProxyFields();
}

bool TNetworkF::StoreSettings() {
    const SettingsStore& s = m_services.settings;
    Write(s, keys::UseProxy, m_useProxy->isChecked() ? 1 : 0);
    Write(s, keys::ProxyServer, KeptText(m_loadedServer, m_server->text()));
    Write(s, keys::ProxyPort, ShownProxyPort(m_port->text().toStdString()));
    Write(s, keys::ProxyUser, KeptText(m_loadedUser, m_user->text()));
    Write(s, keys::UpdateURL, KeptText(m_loadedUpdateUrl, m_updateUrl->text().trimmed()));
    const QString password = m_password->text();
    // An unchanged password leaves ProxyData as it was loaded, so no refusal can arise.
    if (m_proxyPassword.Untouched(password)) return true;
    // No stored form comes back when the password has a character outside the allowed code range;
    // the other fields above are already written by then.
    const std::optional<std::string> stored =
        m_proxyPassword.StoredForm(password, ProxyPasswordFirstCode, ProxyPasswordLastCode);
    if (stored) {
        Write(s, keys::ProxyData, *stored);
        m_proxyPassword.Stored(password, *stored);
        return true;
    }
    // The text marks line breaks with '^'. Returning false with focus on the field keeps the user
    // on the page to correct the password.
    MessageDialog(this, MessageCaption(),
                  SettingsLine(m_services.language, TextProxyPasswordRefused)
                      .replace(QLatin1Char('^'), QLatin1Char('\n')),
                  MsgKind::Warning, MsgButton::OK, MrOk, m_services.language, m_services.sound);
    m_password->setFocus();
    return false;
}

void TNetworkF::UpdateProxyFields() {
    const bool on = m_useProxy->isChecked();
    for (QLabel* label : m_labels)
        label->setEnabled(on);
    for (QLineEdit* field : {m_server, m_port, m_user, m_password})
        field->setEnabled(on);
}

} // namespace tickmind
