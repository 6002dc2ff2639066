// The SMS page on its own over a temporary Tickmind.ini and SMS.dat: load, the address as the
// parts change, the SMTP switch, store, and what it refuses.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <memory>

#include "core/keyring_key.h"
#include "core/password_form.h"
#include "core/settings_keys.h"
#include "mail/sms_page.h"
#include "support/app_services_fixture.h"
#include "support/fake_keyring.h"
#include "support/temp_dir.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

// Each test gets a data folder holding a two-gateway SMS.dat and settings for phone 48 123 on
// bare.example, with SMTP off and password c2c4. The resource folder is empty, so the gateway list
// comes from the data folder alone.
class SmsPageTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    SmsPageTest() : AppServicesFixture(45000) {
        m_services.resourceFolder = m_empty.Path().string();
        LoadTestLanguage();
        test::WriteBytes(m_dir.File("SMS.dat"), "; shipped gateways\r\n[plus.example]\r\nAddPlus=1\r\n"
                                                "[bare.example]\r\nAddPlus=0\r\nPostfix=x\r\n");
        Store(keys::CountryCode, "48");
        Store(keys::PhoneNumber, "123");
        Store(keys::SMSGateway, "bare.example");
        static_cast<void>(Write(m_settings, keys::UseSMTP, 0));
        Store(keys::SmtpServer, "smtp.example.org");
        Store(keys::SmtpPort, "587");
        Store(keys::SmtpUser, "me");
        Store(keys::SmtpPassword, "c2c4");
        Store(keys::SmtpSender, "me@example.org");
        // Clears the recorded dialog, so each test sees only the requests its own steps make.
        MessageDialogSeam::ClearLastRequest();
    }
    // Drops any queued answer so it cannot reach a later test.
    ~SmsPageTest() override { MessageDialogSeam::ClearNextAnswer(); }

    // Write's result is discarded; the tests read back the values they check.
    void Store(const TextKey& key, const std::string& value) {
        static_cast<void>(Write(m_settings, key, value));
    }
    std::string Stored(const TextKey& key) { return Read(m_settings, key); }
    // Each call replaces the page, so a test can reopen it to see what was stored.
    TSmsF& Open() {
        m_page = std::make_unique<TSmsF>(m_services, nullptr);
        m_page->LoadSettings();
        return *m_page;
    }
    template <class T> T* Find(const char* name) { return m_page->findChild<T*>(QLatin1String(name)); }
    // lblEMail shows the composed SMS address.
    QString Address() { return Find<QLabel>("lblEMail")->text(); }

    test::TempDir m_empty; // a resource folder without SMS.dat
    std::unique_ptr<TSmsF> m_page;
};

TEST_F(SmsPageTest, LoadShowsTheStoredValuesAndWritesTheAddressAtOnce) {
    Store(keys::SMSAddress, "stale@old.example");
    Open();
    auto* gateways = Find<QComboBox>("cboxGateways");
    ASSERT_EQ(gateways->count(), 2);
    EXPECT_EQ(gateways->itemText(0), "plus.example");
    EXPECT_EQ(gateways->currentText(), "bare.example");
    EXPECT_EQ(Find<QLineEdit>("edCountry")->text(), "48");
    EXPECT_EQ(Find<QLineEdit>("edPhoneNo")->text(), "123");
    EXPECT_EQ(Find<QLineEdit>("edPasswd")->text(), "ab");
    EXPECT_EQ(Find<QLineEdit>("edPasswd")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Address(), "48123x@bare.example");
    EXPECT_EQ(Stored(keys::SMSAddress), "48123x@bare.example"); // even if the window is cancelled
    for (const char* name : {"edServer", "edPort", "edUserID", "edPasswd", "edSender"})
        EXPECT_FALSE(Find<QLineEdit>(name)->isEnabled()) << name;
    EXPECT_EQ(Find<QLineEdit>("edServer")->text(), "smtp.example.org");
}

// Each part recomposes the address at once, and plus.example gives a leading plus and no postfix.
// Turning SMTP off again disables the edits but keeps their values, which StoreSettings writes
// along with every other key.
TEST_F(SmsPageTest, AddressFollowsEveryPartAndStoreWritesEveryKey) {
    Open();
    Find<QComboBox>("cboxGateways")->setCurrentIndex(0);
    EXPECT_EQ(Address(), "+48123@plus.example");
    Find<QLineEdit>("edPhoneNo")->setText("600700800");
    EXPECT_EQ(Address(), "+48600700800@plus.example");
    auto* country = Find<QLineEdit>("edCountry");
    country->clear();
    // Only digits are taken, up to three: 4, 4 and 1, so the final 2 is dropped.
    QTest::keyClicks(country, "4a4x12"); // digits only, at most three
    EXPECT_EQ(country->text(), "441");
    EXPECT_EQ(Address(), "+441600700800@plus.example");

    auto* smtp = Find<QCheckBox>("cboxUseSMTP");
    smtp->setChecked(true);
    // The two labels follow the SMTP switch together with the edits.
    for (const char* name : {"edServer", "edPort", "edUserID", "edPasswd", "edSender", "LMDLabel3", "Label2"})
        EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
    Find<QLineEdit>("edPasswd")->setText("abc");
    Find<QLineEdit>("edServer")->setText("mail.example.org");
    smtp->setChecked(false); // the values stay and are stored
    ASSERT_TRUE(m_page->StoreSettings());
    EXPECT_EQ(Stored(keys::CountryCode), "441");
    EXPECT_EQ(Stored(keys::PhoneNumber), "600700800");
    EXPECT_EQ(Stored(keys::SMSGateway), "plus.example");
    EXPECT_EQ(Read(m_settings, keys::UseSMTP), 0);
    EXPECT_EQ(Stored(keys::SmtpServer), "mail.example.org");
    // The port was not edited and keeps 587, while the typed abc is stored in its encoded form
    // c2c4c6.
    EXPECT_EQ(Stored(keys::SmtpPort), "587");
    EXPECT_EQ(Stored(keys::SmtpPassword), "c2c4c6");
    EXPECT_EQ(Stored(keys::SMSAddress), "+441600700800@plus.example");
}

// A stored gateway that left SMS.dat, or no SMS.dat at all: the address that works stays when
// the window is cancelled and when OK stores it unchanged; only a changed part composes anew.
TEST_F(SmsPageTest, GatewayGoneOrNoListKeepsTheWorkingAddressUntilAPartChanges) {
    const std::string working = "48123x@closed.example";
    for (const bool listGone : {false, true}) {
        SCOPED_TRACE(listGone ? "no SMS.dat" : "gateway gone");
        // The second pass deletes the data folder's SMS.dat. With an empty resource folder there
        // is then no list at all.
        if (listGone) std::filesystem::remove(m_dir.File("SMS.dat"));
        Store(keys::SMSGateway, "closed.example");
        Store(keys::SMSAddress, working);
        Store(keys::PhoneNumber, "123");
        Open(); // and cancelled: nothing more is stored
        // closed.example is in no list, so nothing is selected and the index is -1.
        EXPECT_EQ(Find<QComboBox>("cboxGateways")->currentIndex(), -1);
        EXPECT_EQ(Address().toStdString(), working);
        EXPECT_EQ(Stored(keys::SMSAddress), working);
        ASSERT_TRUE(m_page->StoreSettings());
        EXPECT_EQ(Stored(keys::SMSAddress), working);
        EXPECT_EQ(Stored(keys::SMSGateway), "closed.example");

        // A changed phone with no selected gateway composes an empty address.
        Find<QLineEdit>("edPhoneNo")->setText("999");
        EXPECT_EQ(Address(), "");
        if (!listGone) {
            Find<QComboBox>("cboxGateways")->setCurrentIndex(0);
            EXPECT_EQ(Address(), "+48999@plus.example");
        }
        ASSERT_TRUE(m_page->StoreSettings());
        EXPECT_EQ(Stored(keys::SMSAddress), Address().toStdString());
        // Storing then writes the new address. The gateway is empty without a list, and is the
        // newly picked one with a list.
        EXPECT_EQ(Stored(keys::SMSGateway), listGone ? "" : "plus.example");
    }
}

// A stored password this page could not write again (a Polish letter stored by the Windows
// program, a damaged form) stays byte for byte while its field is untouched, and blocks nothing.
TEST_F(SmsPageTest, UntouchedPasswordKeepsAStoredFormThePageCannotWrite) {
    // For each of these stored forms, storing with only the phone changed keeps the form as it
    // was, stores the phone and asks nothing.
    for (const char* stored : {"ffffff72", "c2zz", "c2c", "0e"}) {
        Store(keys::SmtpPassword, stored);
        Store(keys::PhoneNumber, "123");
        Open();
        Find<QLineEdit>("edPhoneNo")->setText("999");
        // An answer is queued so a dialog could not block; what matters is that none was asked.
        MessageDialogSeam::SetNextAnswer(MrOk);
        EXPECT_TRUE(m_page->StoreSettings()) << stored;
        EXPECT_FALSE(MessageDialogSeam::LastRequest().has_value()) << stored;
        EXPECT_EQ(Stored(keys::SmtpPassword), stored);
        EXPECT_EQ(Stored(keys::PhoneNumber), "999") << stored;
    }
    // Typed anew, the password takes the stored form of what was typed.
    Find<QLineEdit>("edPasswd")->setText("abc");
    ASSERT_TRUE(m_page->StoreSettings());
    EXPECT_EQ(Stored(keys::SmtpPassword), "c2c4c6");
}

TEST_F(SmsPageTest, PasswordWithoutAStoredFormIsRefusedAndTheOldOneKept) {
    Open();
    Find<QLineEdit>("edPasswd")->setText(QStringLiteral("hasło"));
    Find<QLineEdit>("edPhoneNo")->setText("999");
    MessageDialogSeam::SetNextAnswer(MrOk);
    EXPECT_FALSE(m_page->StoreSettings());
    const auto asked = MessageDialogSeam::LastRequest();
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->kind, MsgKind::Warning);
    EXPECT_EQ(asked->text, "wnd#07:89");
    EXPECT_EQ(Stored(keys::SmtpPassword), "c2c4");
    EXPECT_EQ(Stored(keys::PhoneNumber), "123"); // nothing is half stored
    EXPECT_EQ(Find<QLineEdit>("edPasswd")->text(), "ab");
}

TEST_F(SmsPageTest, UnwritableSettingsFileIsReportedNotTakenForStored) {
    Open();
    Find<QLineEdit>("edPhoneNo")->setText("999");
    std::filesystem::remove(m_dir.File("Tickmind.ini"));
    std::filesystem::create_directory(m_dir.File("Tickmind.ini")); // no file can replace it
    MessageDialogSeam::SetNextAnswer(MrOk);
    EXPECT_FALSE(m_page->StoreSettings());
    const auto asked = MessageDialogSeam::LastRequest();
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->kind, MsgKind::Error);
    EXPECT_EQ(asked->text, "wnd#07:90");
}

TEST_F(SmsPageTest, OlderLanguageFileWithoutThePageMessagesShowsEnglish) {
    m_language.LoadLanguageText(test::MakeLanguageText({{Wnd07, 89}}));
    Open();
    EXPECT_EQ(Find<QLabel>("lblDescr")->text(), "wnd#07:34"); // the file's own lines still apply
    Find<QLineEdit>("edPasswd")->setText(QStringLiteral("hasło"));
    MessageDialogSeam::SetNextAnswer(MrOk);
    EXPECT_FALSE(m_page->StoreSettings());
    const auto asked = MessageDialogSeam::LastRequest();
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->text, "The password may hold only the printable ASCII characters (letters a-z, A-Z, "
                           "digits, blanks and punctuation).\r\nThe stored password is kept.");
}

TEST_F(SmsPageTest, LanguageLinesReachTheirControls) {
    Open();
    const std::pair<int, const char*> lines[] = {{26, "LMDLabel1"}, {27, "LMDLabel2"}, {29, "LMDLabel3"},
                                                 {30, "LMDLabel4"}, {31, "LMDLabel5"}, {32, "Label1"},
                                                 {33, "Label2"},    {34, "lblDescr"}};
    for (const auto& [line, name] : lines)
        EXPECT_EQ(Find<QLabel>(name)->text(), QStringLiteral("wnd#07:%1").arg(line)) << name;
    EXPECT_EQ(Find<QCheckBox>("cboxUseSMTP")->text(), "wnd#07:28");
}

// The page over a keyring: where the password goes on OK, what Tickmind.ini holds then, and
// what the user is told and offered when the keyring does not take it.
class SmsPageKeyringTest : public SmsPageTest {
  protected:
    using Kind = KeyringOutcome::Kind;
    // Every keyring test starts with SMTP on, the page using the fake keyring, and c2c4 still in
    // Tickmind.ini.
    SmsPageKeyringTest() {
        m_services.keyring = &m_keyring;
        static_cast<void>(Write(m_settings, keys::UseSMTP, 1));
    }
    // The keyring key for the fixture's server and user. A test that changes the user builds the
    // new key itself.
    QString Entry() const {
        return QString::fromStdString(
            KeyringKey(KeyringPurpose::Smtp, "smtp.example.org", "me", m_dir.Path().string()));
    }
    // Sets the state after a move to the keyring: the entry holds the password, the marker is 1
    // and the ini password is empty.
    void PutInKeyring(const QString& password) {
        m_keyring.entries[Entry()] = password;
        static_cast<void>(Write(m_settings, keys::SmtpPasswordInKeyring, 1));
        Store(keys::SmtpPassword, "");
    }
    bool Marker() { return Read(m_settings, keys::SmtpPasswordInKeyring) != 0; }
    // The page's reads and stores answer on the event loop.
    void Settle() {
        // Runs the event loop five times, so answers posted by the fake keyring are handled before
        // the test reads the page.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QLabel* Note() { return Find<QLabel>("lblKeyring"); }

    test::FakeKeyring m_keyring;
};

// On OK a typed password goes to the keyring entry. The marker is set, the ini password is emptied
// and no dialog appears. No file in the data folder may hold the password, nor its encoded form
// when one exists.
TEST_F(SmsPageKeyringTest, OkPutsATypedPasswordInTheKeyringAndNoFormOfItInTheDataFolder) {
    // Any characters: the keyring has no printable-ASCII rule.
    for (const QString& typed : {QStringLiteral("s3cret-Pass"), QStringLiteral("hasło żółw")}) {
        Open();
        Settle();
        Find<QLineEdit>("edPasswd")->setText(typed);
        ASSERT_TRUE(m_page->StoreSettings()) << typed.toStdString();
        EXPECT_EQ(m_keyring.entries.value(Entry()), typed);
        EXPECT_TRUE(Marker());
        EXPECT_EQ(Stored(keys::SmtpPassword), "");
        EXPECT_FALSE(MessageDialogSeam::LastRequest().has_value());
        // form is empty when the password has no encoded form, and then only the plain text is
        // searched for.
        const std::optional<std::string> form = EncodePassword(typed.toStdString(), 0, 255);
        for (const auto& file : std::filesystem::directory_iterator(m_dir.Path())) {
            const std::string bytes = test::ReadBytes(file.path().string());
            EXPECT_EQ(bytes.find(typed.toStdString()), std::string::npos) << file.path();
            if (form) {
                EXPECT_EQ(bytes.find(*form), std::string::npos) << file.path();
            }
        }
        // Shown again from the keyring, and kept as it is by an OK that did not touch it.
        Open();
        Settle();
        EXPECT_EQ(Find<QLineEdit>("edPasswd")->text(), typed);
        // An OK that leaves the field alone makes no keyring call, so the count stays the same.
        const int calls = m_keyring.calls;
        ASSERT_TRUE(m_page->StoreSettings());
        EXPECT_EQ(m_keyring.calls, calls);
        EXPECT_TRUE(Marker());
    }
}

// An ini password moves on the first OK: it is shown as ab, written to the keyring, removed from
// the ini, and the marker is set.
TEST_F(SmsPageKeyringTest, AnOlderFilesPasswordMovesToTheKeyringAtTheFirstOk) {
    Open(); // AddCount "c2c4" is "ab"
    Settle();
    EXPECT_EQ(Find<QLineEdit>("edPasswd")->text(), "ab");
    ASSERT_TRUE(m_page->StoreSettings());
    EXPECT_EQ(m_keyring.entries.value(Entry()), "ab");
    EXPECT_TRUE(Marker());
    EXPECT_EQ(Stored(keys::SmtpPassword), "");
}

// An unwritable stored form is not moved: it stays in the ini, no marker is set and the keyring
// stays empty.
TEST_F(SmsPageKeyringTest, AStoredFormThePageCannotWriteStaysInTheIniUntouched) {
    for (const char* stored : {"ffffff72", "c2zz", "c2c", "0e"}) {
        Store(keys::SmtpPassword, stored);
        Open();
        Settle();
        ASSERT_TRUE(m_page->StoreSettings()) << stored;
        EXPECT_EQ(Stored(keys::SmtpPassword), stored);
        EXPECT_FALSE(Marker()) << stored;
        EXPECT_TRUE(m_keyring.entries.isEmpty()) << stored;
    }
}

TEST_F(SmsPageKeyringTest, WithoutAKeyringAnOlderFilesPasswordStaysAndThePageSaysSo) {
    for (const Kind kind : {Kind::NoService, Kind::Refused}) {
        m_keyring.mode = kind;
        Open();
        Settle();
        Find<QLineEdit>("edPhoneNo")->setText("999");
        ASSERT_TRUE(m_page->StoreSettings());
        EXPECT_FALSE(MessageDialogSeam::LastRequest().has_value());
        EXPECT_EQ(Stored(keys::SmtpPassword), "c2c4");
        EXPECT_FALSE(Marker());
        EXPECT_EQ(Stored(keys::PhoneNumber), "999");
        EXPECT_TRUE(Note()->isVisibleTo(m_page.get()));
        EXPECT_EQ(Note()->text(), "wnd#07:94");
        // A file that never had a password in the keyring gains no marker either.
        EXPECT_EQ(test::ReadBytes(m_dir.File("Tickmind.ini")).find("PasswordInKeyring"), std::string::npos);
    }
}

// A typed password the keyring does not take raises question 93. Yes stores its ini form, where lp
// gives d8e0, together with the other keys. No stores nothing and returns false. Either way the
// field keeps lp and the marker stays off.
TEST_F(SmsPageKeyringTest, ATypedPasswordTheKeyringRefusesIsOfferedTheIniFormAndNeverDropped) {
    struct Case {
        Kind kind;
        int answer;
        bool stored;
        std::string addCount; // what Tickmind.ini holds afterwards
    };
    for (const Case& c :
         {Case{Kind::NoService, MrYes, true, "d8e0"}, Case{Kind::Refused, MrYes, true, "d8e0"},
          Case{Kind::NoService, MrNo, false, "c2c4"}, Case{Kind::Failed, MrNo, false, "c2c4"}}) {
        Store(keys::SmtpPassword, "c2c4");
        m_keyring.mode = c.kind;
        Open();
        Settle();
        Find<QLineEdit>("edPasswd")->setText("lp");
        Find<QLineEdit>("edPhoneNo")->setText("999");
        MessageDialogSeam::SetNextAnswer(c.answer);
        EXPECT_EQ(m_page->StoreSettings(), c.stored);
        const auto asked = MessageDialogSeam::LastRequest();
        ASSERT_TRUE(asked.has_value());
        EXPECT_EQ(asked->text, "wnd#07:93");
        EXPECT_EQ(Stored(keys::SmtpPassword), c.addCount);
        EXPECT_FALSE(Marker());
        EXPECT_EQ(Stored(keys::PhoneNumber), c.stored ? "999" : "123"); // nothing half stored
        EXPECT_EQ(Find<QLineEdit>("edPasswd")->text(), "lp");           // still there to try again
        EXPECT_TRUE(Note()->isVisibleTo(m_page.get()));
        MessageDialogSeam::ClearLastRequest();
        // Resets the phone for the next case, since a Yes case stored 999.
        Store(keys::PhoneNumber, "123");
    }
}

// With the marker set, a keyring with no service gives note 91, and one with no entry gives note
// 92, both with an empty field. OK keeps the marker, leaves the ini empty and changes no entry.
TEST_F(SmsPageKeyringTest, APasswordTheKeyringDoesNotGiveIsKeptWhereItIs) {
    struct Case {
        Kind mode;
        bool inKeyring;
        const char* note;
    };
    for (const Case& c : {Case{Kind::NoService, true, "wnd#07:91"}, Case{Kind::Ok, false, "wnd#07:92"}}) {
        PutInKeyring(QStringLiteral("kept"));
        if (!c.inKeyring) m_keyring.entries.clear();
        m_keyring.mode = c.mode;
        Open();
        Settle();
        EXPECT_EQ(Find<QLineEdit>("edPasswd")->text(), "");
        EXPECT_EQ(Note()->text(), c.note);
        ASSERT_TRUE(m_page->StoreSettings());
        EXPECT_TRUE(Marker());
        EXPECT_EQ(Stored(keys::SmtpPassword), "");
        EXPECT_EQ(m_keyring.entries.contains(Entry()), c.inKeyring);
    }
}

// A new user moves the entry to the key for that user and deletes the old one. An emptied password
// then removes the entry and clears the marker.
TEST_F(SmsPageKeyringTest, ANewServerOrUserMovesTheEntryAndAnEmptyPasswordLeavesTheKeyring) {
    PutInKeyring(QStringLiteral("pw"));
    Open();
    Settle();
    Find<QLineEdit>("edUserID")->setText("other");
    ASSERT_TRUE(m_page->StoreSettings());
    // The keyring work is answered on the event loop, so the entries are checked after settling.
    Settle();
    const QString moved = QString::fromStdString(
        KeyringKey(KeyringPurpose::Smtp, "smtp.example.org", "other", m_dir.Path().string()));
    EXPECT_EQ(m_keyring.entries.value(moved), "pw");
    EXPECT_FALSE(m_keyring.entries.contains(Entry()));

    Find<QLineEdit>("edPasswd")->setText("");
    ASSERT_TRUE(m_page->StoreSettings());
    Settle();
    EXPECT_FALSE(Marker());
    EXPECT_EQ(Stored(keys::SmtpPassword), "");
    EXPECT_TRUE(m_keyring.entries.isEmpty());
}

} // namespace
} // namespace tickmind
