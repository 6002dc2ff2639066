/*
 * Builds the SMS settings page and moves its values between the controls and the settings store.
 * The constructor reads the gateways from SMS.dat into the combo box. LoadSettings fills the
 * controls from the store, and StoreSettings writes them back, handling the password first through
 * StorePassword. The recipient address is recomposed whenever the country code, phone or gateway
 * changes, except that a stored address whose gateway SMS.dat no longer lists is kept while those
 * parts stay as loaded. The SMTP password lives either scrambled in the INI or in the desktop
 * keyring, which answers asynchronously; m_keyringReads lets a load drop answers meant for an
 * earlier load.
 */
#include "sms_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QUrl>

#include <QEventLoop>
#include <QPointer>

#include "core/file_io.h"
#include "core/format_message.h"
#include "core/keyring_key.h"
#include "core/password_form.h"
#include "core/settings_keys.h"
#include "platform/keyring.h"
#include "widgets/app_services.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

// Pairs language-file lines with the object names BuildControls gives its labels and the check
// box, so ApplyLanguage can find those controls and replace their captions.
constexpr LangBinding Table[] = {
    {26, "LMDLabel1", LangProp::Caption},   {27, "LMDLabel2", LangProp::Caption},
    {28, "cboxUseSMTP", LangProp::Caption}, {29, "LMDLabel3", LangProp::Caption},
    {30, "LMDLabel4", LangProp::Caption},   {31, "LMDLabel5", LangProp::Caption},
    {32, "Label1", LangProp::Caption},      {33, "Label2", LangProp::Caption},
    {34, "lblDescr", LangProp::Caption},
};

// The page's messages, after the lines of the other settings pages; an older language file
// without them shows the English text.
constexpr int LinePasswordRefused = 89;
constexpr int LineNotSaved = 90;
// "^" marks a line break for CaretToLineBreak; the "%s" in the keyring texts below takes the
// keyring's reason through the three-argument Message.
constexpr char DesignPasswordRefused[] = "The password may hold only the printable ASCII characters (letters "
                                         "a-z, A-Z, digits, blanks and punctuation).^The stored password is "
                                         "kept.";
constexpr char DesignNotSaved[] = "The SMS settings could not be saved in Tickmind.ini.";
constexpr int LineKeyringSilent = 91;
constexpr int LineKeyringLost = 92;
constexpr int LineKeyringRefused = 93;
constexpr int LineKeyringKeptIni = 94;
constexpr char DesignKeyringSilent[] =
    "The SMTP password is kept in the desktop's keyring, which does not answer "
    "now (%s). It stays there unless you type a new one.";
constexpr char DesignKeyringLost[] =
    "The SMTP password is not in the desktop's keyring any more: type it again.";
// StorePassword shows only the part before the line break in the note; the question appears in
// full only in the confirmation dialog.
constexpr char DesignKeyringRefused[] = "The desktop's keyring did not take the SMTP password (%s).^Keep it "
                                        "in Tickmind.ini, scrambled as before?";
constexpr char DesignKeyringKeptIni[] =
    "The desktop's keyring does not answer (%s): the SMTP password stays in Tickmind.ini.";

// Waits for the keyring's answer with the window painted but no input taken: OK must know
// whether the password was stored before it tells the settings window so.
KeyringOutcome AwaitKeyring(const std::function<void(Keyring::Done)>& call) {
    // Set by the callback; also tells whether the answer came back inside call, before the loop
    // could start.
    std::optional<KeyringOutcome> out;
    QEventLoop loop;
    call([&out, &loop](const KeyringOutcome& o) {
        out = o;
        loop.quit();
    });
    // A callback that ran at once has already called quit before exec, and that quit does not end
    // a loop started afterwards, so the loop runs only while no answer is in.
    if (!out) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *out;
}

// Each control gets an object name so the language table and ApplyLanguage can find it.
QLineEdit* Edit(const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    return e;
}

QLabel* Label(const char* name, const char* text) {
    auto* l = new QLabel(QLatin1String(text));
    l->setObjectName(QLatin1String(name));
    return l;
}

std::string Text(const QLineEdit* e) {
    return e->text().toStdString();
}

} // namespace

// The controls must exist before ApplyTexts looks them up by name, and the gateways must be in the
// combo box before LoadSettings searches it for the stored one.
TSmsF::TSmsF(AppServices& services, QWidget* parent, const LanguageWarning& warn)
    : SettingsPage(parent), m_s(services), m_warn(warn) {
    setObjectName(QStringLiteral("FSms"));
    BuildControls();
    ApplyTexts();
    // A missing or unreadable SMS.dat leaves the list empty: the address is then empty too.
    const ReadResult file = ReadWholeFile(FindDataFile(m_s, GatewaysFileName));
    if (file.ok()) m_gateways = ReadGateways(file.bytes);
    for (const TSMSGateway& g : m_gateways)
        m_gatewayBox->addItem(QString::fromStdString(g.Name));
    // Adding the first item makes it current; -1 leaves no gateway chosen, so the address stays
    // empty until LoadSettings picks the stored one.
    m_gatewayBox->setCurrentIndex(-1);
    // The box starts unchecked, so all ten SMTP controls start disabled.
    cboxUseSMTPChange();
}

void TSmsF::ApplyTexts() {
    ApplyLanguage(this, Wnd07, Table, m_s.language, m_warn);
}

void TSmsF::BuildControls() {
    auto* grid = new QGridLayout(this);
    m_country = Edit("edCountry");
    // At most three digits, starting at "0"; the validator also accepts an empty field.
    m_country->setMaxLength(3);
    m_country->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
    m_country->setText(QStringLiteral("0"));
    m_country->setMaximumWidth(60);
    m_phone = Edit("edPhoneNo");
    m_gatewayBox = new QComboBox;
    m_gatewayBox->setObjectName(QStringLiteral("cboxGateways"));
    m_useSmtp = new QCheckBox(QStringLiteral("use SMTP"));
    m_useSmtp->setObjectName(QStringLiteral("cboxUseSMTP"));
    m_server = Edit("edServer");
    m_port = Edit("edPort");
    // Digits only, at most five; the text is written to the store as typed.
    m_port->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), this));
    m_port->setMaximumWidth(80);
    m_user = Edit("edUserID");
    m_password = Edit("edPasswd");
    m_password->setEchoMode(QLineEdit::Password);
    m_sender = Edit("edSender");
    m_address = new QLabel;
    m_address->setObjectName(QStringLiteral("lblEMail"));
    QFont bold = m_address->font();
    bold.setBold(true);
    m_address->setFont(bold);
    QPalette grey = m_address->palette();
    grey.setColor(QPalette::WindowText, Qt::darkGray);
    m_address->setPalette(grey);
    // The composed address can be selected and copied but not edited.
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* phoneRow = new QHBoxLayout;
    phoneRow->addWidget(m_country);
    phoneRow->addWidget(m_phone, 1);
    QLabel* server = Label("LMDLabel3", "server:");
    QLabel* port = Label("LMDLabel4", "port:");
    QLabel* user = Label("LMDLabel5", "user:");
    QLabel* password = Label("Label1", "password:");
    QLabel* sender = Label("Label2", "sender:");
    auto* descr =
        Label("lblDescr", "To know how to send e-mails: click any of phone fields and then press F1.");
    descr->setWordWrap(true);

    int row = 0;
    grid->addWidget(Label("LMDLabel1", "phone:"), row, 0);
    grid->addLayout(phoneRow, row++, 1);
    grid->addWidget(Label("LMDLabel2", "gateway:"), row, 0);
    grid->addWidget(m_gatewayBox, row++, 1);
    grid->addWidget(m_address, row++, 1);
    grid->addWidget(m_useSmtp, row++, 0, 1, 2);
    // Each SMTP row is a label and its edit; both go into m_smtpControls, so the check box greys
    // the whole row.
    const std::pair<QLabel*, QLineEdit*> smtp[] = {
        {server, m_server}, {port, m_port}, {user, m_user}, {password, m_password}, {sender, m_sender}};
    for (const auto& [label, edit] : smtp) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1);
        m_smtpControls.push_back(label);
        m_smtpControls.push_back(edit);
    }
    m_keyringNote = new QLabel;
    m_keyringNote->setObjectName(QStringLiteral("lblKeyring"));
    m_keyringNote->setWordWrap(true);
    m_keyringNote->hide();
    // Spans both columns and stays hidden until ShowNote gets a non-empty text.
    grid->addWidget(m_keyringNote, row++, 0, 1, 2);
    grid->addWidget(descr, row++, 0, 1, 2);
    // The empty row under the last control takes the spare height, keeping the rows at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    // Every change to a part of the address recomposes the shown one, including the programmatic
    // changes LoadSettings makes.
    connect(m_useSmtp, &QCheckBox::toggled, this, &TSmsF::cboxUseSMTPChange);
    connect(m_country, &QLineEdit::textChanged, this, &TSmsF::AddressPartChange);
    connect(m_phone, &QLineEdit::textChanged, this, &TSmsF::AddressPartChange);
    connect(m_gatewayBox, &QComboBox::currentIndexChanged, this, &TSmsF::AddressPartChange);
}

void TSmsF::cboxUseSMTPChange() {
    const bool on = m_useSmtp->isChecked();
    for (QWidget* w : m_smtpControls)
        w->setEnabled(on); // the style greys a disabled edit and its label
}

std::string TSmsF::ComposedAddress() const {
    // No gateway chosen (-1) or an index past the list gives a null gateway, which
    // ComposeSmsAddress turns into an empty address.
    const int index = m_gatewayBox->currentIndex();
    const TSMSGateway* gateway = index >= 0 && index < static_cast<int>(m_gateways.size())
                                     ? &m_gateways[static_cast<std::size_t>(index)]
                                     : nullptr;
    return ComposeSmsAddress(Text(m_country), Text(m_phone), gateway);
}

bool TSmsF::KeepsStoredAddress() const {
    // True only when load found the stored gateway absent from SMS.dat, no gateway has been chosen
    // since, and the country code and phone still read as loaded.
    return m_gatewayMissing && m_gatewayBox->currentIndex() < 0 && Text(m_country) == m_shownCountry &&
           Text(m_phone) == m_shownPhone;
}

// Example: the stored gateway is gone and the fields are untouched, so this gives the stored
// address; once a digit of the phone changes, it gives the composed one, which is empty without a
// gateway.
std::string TSmsF::Address() const {
    return KeepsStoredAddress() ? m_storedAddress : ComposedAddress();
}

void TSmsF::AddressPartChange() {
    m_address->setText(QString::fromStdString(Address()));
}

void TSmsF::LoadSettings() {
    const SettingsStore& s = m_s.settings;
    m_storedGateway = Read(s, keys::SMSGateway);
    m_storedAddress = Read(s, keys::SMSAddress);
    // Exact, case-sensitive match on the gateway's name; -1 when SMS.dat no longer lists it.
    const int gateway = m_gatewayBox->findText(QString::fromStdString(m_storedGateway),
                                               Qt::MatchFixedString | Qt::MatchCaseSensitive);
    m_gatewayMissing = gateway < 0;
    // These setText calls fire AddressPartChange with partly loaded state; the call after the
    // sender field below shows the final address.
    m_country->setText(QString::fromStdString(Read(s, keys::CountryCode)));
    m_phone->setText(QString::fromStdString(Read(s, keys::PhoneNumber)));
    // These are the parts as loaded, the baseline KeepsStoredAddress compares with. They are taken
    // before the gateway index is set, so its change signal already sees them.
    m_shownCountry = Text(m_country);
    m_shownPhone = Text(m_phone);
    m_gatewayBox->setCurrentIndex(gateway);
    // Any non-zero stored value counts as checked.
    m_useSmtp->setChecked(Read(s, keys::UseSMTP) != 0);
    cboxUseSMTPChange();
    m_server->setText(QString::fromStdString(Read(s, keys::SmtpServer)));
    m_port->setText(QString::fromStdString(Read(s, keys::SmtpPort)));
    m_user->setText(QString::fromStdString(Read(s, keys::SmtpUser)));
    m_inKeyring = Read(s, keys::SmtpPasswordInKeyring) != 0;
    // Drops the previous load's keyring answer and note before this load reads again.
    m_keyringShown.reset();
    m_keyringNote->hide();
    // Numbers this load; a keyring answer carries this number and is dropped unless it is still
    // the newest.
    const int read = ++m_keyringReads;
    if (!m_inKeyring) {
        m_password->setText(m_smtpPassword.Load(Read(s, keys::SmtpPassword)));
    } else {
        // The field fills in when the keyring answers, unless the user has typed meanwhile.
        m_password->setText(m_smtpPassword.Load({}));
        // The entry is named from server and user, so it is taken only after those fields are
        // filled.
        m_keyringEntry = KeyringEntry();
        if (!m_s.keyring) {
            // Without a keyring service the page shows the same note as for a keyring that does
            // not answer.
            KeyringRead({KeyringOutcome::Kind::NoService, {}, QStringLiteral("no keyring")});
        } else {
            // The guarded pointer turns null if the page is destroyed before the keyring answers;
            // the answer is then ignored.
            QPointer<TSmsF> self(this);
            m_s.keyring->Read(QString::fromStdString(m_keyringEntry),
                              [self, read](const KeyringOutcome& out) {
                                  if (self && read == self->m_keyringReads) self->KeyringRead(out);
                              });
        }
    }
    m_sender->setText(QString::fromStdString(Read(s, keys::SmtpSender)));
    AddressPartChange();
    // The address follows the stored parts even when the settings are then cancelled; parts that
    // compose nothing (their gateway left SMS.dat) must not erase an address that works.
    if (!KeepsStoredAddress()) static_cast<void>(Write(s, keys::SMSAddress, ComposedAddress()));
}

// Changing the server or user field names a different entry; StorePassword compares this with
// m_keyringEntry to notice that.
std::string TSmsF::KeyringEntry() const {
    return KeyringKey(KeyringPurpose::Smtp, Text(m_server), Text(m_user), m_s.dataFolder);
}

void TSmsF::ShowNote(const QString& text) {
    m_keyringNote->setText(text);
    // An empty text hides the note, so ShowNote({}) clears it.
    m_keyringNote->setVisible(!text.isEmpty());
}

void TSmsF::KeyringRead(const KeyringOutcome& out) {
    if (out.kind == KeyringOutcome::Kind::Ok) {
        // A password the user typed while waiting wins over the keyring's.
        if (!m_password->text().isEmpty()) return;
        m_keyringShown = out.secret;
        m_password->setText(out.secret);
        // Records the keyring's password as the kept one, with no INI form to go with it.
        m_smtpPassword.Stored(out.secret, {});
        return;
    }
    if (out.kind == KeyringOutcome::Kind::NotFound) {
        ShowNote(Message(LineKeyringLost, DesignKeyringLost));
        return;
    }
    // Any other outcome, NoService included, counts as a keyring that does not answer; the
    // password field stays empty.
    ShowNote(Message(LineKeyringSilent, DesignKeyringSilent, out.error));
}

// Returns false only when the user must act: the keyring refused and the user declined the INI, or
// the password has no INI form. A failed settings write still returns true with written false, so
// StoreSettings reports it with the other keys.
bool TSmsF::StorePassword(bool& written) {
    const SettingsStore& s = m_s.settings;
    const QString typed = m_password->text();
    const std::string entry = KeyringEntry();
    // Untouched in the keyring: what it gave under the same entry, or an empty field while
    // it did not answer (the entry stays as it is).
    if (m_inKeyring && ((m_keyringShown && typed == *m_keyringShown && entry == m_keyringEntry) ||
                        (!m_keyringShown && typed.isEmpty())))
        return true;
    // True when the password is in the INI and still reads as loaded.
    const bool untouchedIni = !m_inKeyring && m_smtpPassword.Untouched(typed);
    // A stored form this page could not write again (another program's, or damaged) stays as
    // it is: its text would not reach the keyring unchanged.
    const std::string storedForm = Read(s, keys::SmtpPassword);
    // An unchanged INI password moves to the keyring only if decoding and re-encoding its stored
    // form gives that form back; a changed one always may.
    const bool movable = !untouchedIni || EncodePassword(DecodePassword(storedForm), MailPasswordFirstCode,
                                                         MailPasswordLastCode) == storedForm;
    // An empty field, no keyring service or an immovable stored form skips the keyring, and the
    // password goes to the INI.
    if (m_s.keyring && !typed.isEmpty() && movable) {
        const KeyringOutcome out = AwaitKeyring([&](Keyring::Done done) {
            m_s.keyring->Store(QString::fromStdString(entry), typed, std::move(done));
        });
        if (out.kind == KeyringOutcome::Kind::Ok) {
            // The marker first, the INI form only then: a password is never in neither place.
            written = Write(s, keys::SmtpPasswordInKeyring, 1);
            // With the marker unwritten, the INI keys and the page's state are left as they were;
            // written false lets StoreSettings report the failure.
            if (!written) return true;
            written = Write(s, keys::SmtpPassword, std::string());
            const std::string old = m_inKeyring ? m_keyringEntry : std::string();
            // The server or user changed, so the password now lies under a new entry and the old
            // one is removed; that answer is ignored.
            if (!old.empty() && old != entry)
                m_s.keyring->Remove(QString::fromStdString(old), [](const auto&) {});
            m_inKeyring = true;
            m_keyringEntry = entry;
            m_keyringShown = typed;
            m_smtpPassword.Stored(typed, {});
            ShowNote({});
            return true;
        }
        if (untouchedIni) {
            // An older file's password stays where it works; the next OK tries again.
            ShowNote(Message(LineKeyringKeptIni, DesignKeyringKeptIni, out.error));
            return true;
        }
        // The note keeps the text before the first "\r\n", the reason without the question; the
        // dialog below asks it.
        ShowNote(Message(LineKeyringRefused, DesignKeyringRefused, out.error)
                     .section(QStringLiteral("\r\n"), 0, 0));
        // Yes falls through to storing the password in the INI; any other answer keeps the page
        // open with the stored password unchanged.
        if (MessageDialog(this, MessageCaption(),
                          Message(LineKeyringRefused, DesignKeyringRefused, out.error), MsgKind::Confirmation,
                          MsgButton::Yes | MsgButton::No, MrYes, m_s.language, m_s.sound) != MrYes) {
            m_password->setFocus();
            return false;
        }
    }
    // A password the keyring gave has no stored form to keep: it is encoded afresh.
    const std::optional<std::string> password =
        m_inKeyring ? EncodePassword(typed.toStdString(), MailPasswordFirstCode, MailPasswordLastCode)
                    : m_smtpPassword.StoredForm(typed, MailPasswordFirstCode, MailPasswordLastCode);
    if (!password) {
        // Only printable ASCII has a stored form: the old password stays until the user mends it.
        MessageDialog(this, MessageCaption(), Message(LinePasswordRefused, DesignPasswordRefused),
                      MsgKind::Warning, MsgButton::OK, MrOk, m_s.language, m_s.sound);
        // The field goes back to the text KeptPassword shows for the stored password.
        m_password->setText(m_smtpPassword.Shown());
        m_password->setFocus();
        return false;
    }
    // Both writes run even when the first fails; written stays true only if both succeed.
    written = Write(s, keys::SmtpPassword, *password);
    if (m_inKeyring) written = Write(s, keys::SmtpPasswordInKeyring, 0) && written;
    // On a failed write the keyring entry and the page's state stay as they were.
    if (!written) return true;
    // The INI holds it now: an entry left in the keyring would only be stale.
    if (m_inKeyring && m_s.keyring)
        m_s.keyring->Remove(QString::fromStdString(m_keyringEntry), [](const auto&) {});
    m_inKeyring = false;
    m_keyringShown.reset();
    // KeptPassword now holds the typed text together with its new INI form.
    m_smtpPassword.Stored(typed, *password);
    return true;
}

bool TSmsF::StoreSettings() {
    // StorePassword sets this false when a password key could not be written; it stays true when
    // no key was touched.
    bool passwordWritten = true;
    // A refused password stops the whole store before any other key is written.
    if (!StorePassword(passwordWritten)) return false;
    const SettingsStore& s = m_s.settings;
    // Each Write comes before "&& ok", so every key is tried even after one fails, and ok ends
    // false if any failed.
    bool ok = Write(s, keys::CountryCode, Text(m_country));
    ok = Write(s, keys::PhoneNumber, Text(m_phone)) && ok;
    const std::string gateway =
        KeepsStoredAddress() ? m_storedGateway : m_gatewayBox->currentText().toStdString();
    const std::string address = Address();
    ok = Write(s, keys::SMSGateway, gateway) && ok;
    ok = Write(s, keys::UseSMTP, m_useSmtp->isChecked() ? 1 : 0) && ok;
    ok = Write(s, keys::SmtpServer, Text(m_server)) && ok;
    ok = Write(s, keys::SmtpPort, Text(m_port)) && ok;
    ok = Write(s, keys::SmtpUser, Text(m_user)) && ok;
    ok = passwordWritten && ok;
    ok = Write(s, keys::SmtpSender, Text(m_sender)) && ok;
    ok = Write(s, keys::SMSAddress, address) && ok;
    if (!ok) {
        // The page's baseline is not updated, so a later attempt still compares with the last
        // successful store.
        MessageDialog(this, MessageCaption(), Message(LineNotSaved, DesignNotSaved), MsgKind::Error,
                      MsgButton::OK, MrOk, m_s.language, m_s.sound);
        return false;
    }
    // What is stored now is what a later Apply compares with.
    m_gatewayMissing = m_gatewayBox->currentIndex() < 0;
    m_storedGateway = gateway;
    m_storedAddress = address;
    m_shownCountry = Text(m_country);
    m_shownPhone = Text(m_phone);
    return true;
}

QString TSmsF::Message(int line, const char* designText) const {
    // Falls back to designText when the language file lacks the line.
    return QString::fromStdString(
        CaretToLineBreak(LanguageLineOr(m_s.language, Wnd07, line, designText).toStdString()));
}

QString TSmsF::Message(int line, const char* designText, const QString& why) const {
    const std::string format = LanguageLineOr(m_s.language, Wnd07, line, designText).toStdString();
    // why fills the single %s of the format.
    return QString::fromStdString(CaretToLineBreak(FormatMessage(format, {why.toStdString()})));
}

void TSmsF::keyPressEvent(QKeyEvent* event) {
    // F1 in the phone fields opens the help page at its part on e-mail.
    if (event->key() == Qt::Key_F1 && (m_country->hasFocus() || m_phone->hasFocus()) &&
        !m_s.helpFile.empty()) {
        QUrl url = QUrl::fromLocalFile(QString::fromStdString(m_s.helpFile));
        url.setFragment(QStringLiteral("e-mail"));
        QDesktopServices::openUrl(url);
        return;
    }
    // Any other key goes to the settings page's own handling.
    SettingsPage::keyPressEvent(event);
}

} // namespace tickmind
