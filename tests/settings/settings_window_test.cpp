// The settings window driven through its controls over a temporary Tickmind.ini: every page's
// keys shown and stored, junk shown as defaults, the alignment code, the proxy password form,
// the log-in entry, backup deletion, and the About window's texts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "core/autostart_entry.h"
#include "core/format_message.h"
#include "core/settings_keys.h"
#include "core/values.h"
#include "mail/sms_page.h"
#include "settings/about_window.h"
#include "settings/settings_language.h"
#include "settings/settings_window.h"
#include "support/app_services_fixture.h"
#include "support/language_files.h"
#include "support/temp_dir.h"
#include "widgets/app_services.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

namespace fs = std::filesystem;

// Each test gets the fixture's own data folder and Tickmind.ini, so values written before Open are
// the ones the window reads.
class SettingsWindowTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    void SetUp() override {
        // Both seam slots are cleared so that an answer queued or a request recorded by an earlier
        // test cannot leak into this one.
        MessageDialogSeam::ClearNextAnswer();
        MessageDialogSeam::ClearLastRequest();
        // Without english.lng the expected texts would be wrong, so the test stops here.
        ASSERT_TRUE(LoadShippedLanguage());
        // The autostart folder is derived from XDG_CONFIG_HOME, so log-in entries land inside the
        // temporary folder and not in the user's configuration.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_dir.File("config")));
    }
    // An answer that one test queued but never used must not answer a dialog in the next test.
    void TearDown() override { MessageDialogSeam::ClearNextAnswer(); }

    // Default hooks give no SMS page and no language-switch callback. The form is shown because
    // several tests check visibility after OK or Escape, and the remind page's timer depends on
    // what is shown.
    std::unique_ptr<TTickmindSettingsForm> Open(TTickmindSettingsForm::Hooks hooks = {}) {
        auto form = std::make_unique<TTickmindSettingsForm>(m_services, nullptr, std::move(hooks));
        form->show();
        return form;
    }
    // A control of one page: the pages reuse names, so the search starts at the page.
    template <typename T> static T* On(TTickmindSettingsForm& form, int page, const char* name) {
        // findChild searches the page recursively, so a name that another page also uses is not
        // picked up; a missing control is reported with its page and name.
        T* child = form.Page(page)->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << page << " " << name;
        return child;
    }
    static void Ok(TTickmindSettingsForm& form) {
        // A real click goes through the button's own handler, with its checks, storing and
        // closing, just as when the user clicks it.
        QTest::mouseClick(form.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    }
    std::string Ini(std::string_view section, std::string_view key) const {
        // The "<missing>" default tells an absent key apart from one stored empty.
        return m_settings.ReadSetting(section, key, "<missing>");
    }
    // A period key read back as days through the typed reader.
    double Days(const FloatKey& key) const { return Read(m_settings, key); }
};

// The synthetic language's expected texts name a section and a line, so each check shows which
// line reached which control.
TEST_F(SettingsWindowTest, EveryLanguageLineReachesItsControl) {
    Language synthetic;
    ASSERT_TRUE(synthetic.LoadLanguageText(test::MakeLanguageText()));
    AppServices services = Services(synthetic);
    TTickmindSettingsForm form(services, nullptr, {});
    EXPECT_EQ(form.windowTitle(), "Tickmind - wnd#07:0");
    for (const LangBinding& b : SettingsFormLanguage())
        EXPECT_TRUE(b.line == 0 || form.findChild<QObject*>(QLatin1String(b.objectName))) << b.objectName;
    for (int page = 0; page < SettingsPageCount; ++page) {
        if (page == PageSms) continue; // the SMS page comes from elsewhere
        ASSERT_NE(form.Page(page), nullptr) << page;
        for (const LangBinding& b : SettingsPageLanguage(page))
            EXPECT_NE(form.Page(page)->findChild<QObject*>(QLatin1String(b.objectName)), nullptr)
                << page << " " << b.objectName;
    }
    auto* tree = form.findChild<QTreeWidget*>("tvGroups");
    // With no smsPage hook there are eight nodes rather than nine.
    ASSERT_EQ(tree->topLevelItemCount(), 8); // no SMS page here
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "wnd#07:4");
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "wnd#07:7"); // Tray, after the missing SMS node
    EXPECT_EQ(tree->topLevelItem(7)->text(0), "wnd#07:12");
    // Tray and Others both have an LMDCheckBox2 with a different text, which is why On starts its
    // search at the page.
    EXPECT_EQ(On<QCheckBox>(form, PageTray, "LMDCheckBox2")->text(), "wnd#07:37");
    EXPECT_EQ(On<QCheckBox>(form, PageOthers, "LMDCheckBox2")->text(), "wnd#07:74");
    EXPECT_EQ(On<QComboBox>(form, PageOthers, "cboxDefPeriod_2")->itemText(5), "data:10");
}

// Each flag shown as stored and stored as toggled.
TEST_F(SettingsWindowTest, FlagsShowAndStoreTheirKeys) {
    // Each row ties a check box on a page to the integer key it shows and stores.
    struct Flag {
        int page;
        const char* box;
        IntKey key;
    };
    const Flag flags[] = {
        {PageStartup, "LMDCheckBox3", keys::RunMinimized},
        {PageStartup, "LMDCheckBox4", keys::CheckForNewerVersion},
        {PageStartup, "chkboxBackupTaskFile", keys::BackupTaskFile},
        {PageConfirmation, "LMDCheckBox2", keys::ConfirmDelete},
        {PageConfirmation, "LMDCheckBox1", keys::ConfirmExit},
        {PageConfirmation, "cboxConfirmDeleteType", keys::ConfirmDeleteTaskType},
        {PageConfirmation, "cboxConfirmDeleteTemplate", keys::ConfirmDeleteTemplate},
        {PageTray, "LMDCheckBox1", keys::EnhancedTooltip},
        {PageTray, "LMDCheckBox5", keys::MinimizeToTray},
        {PageTray, "LMDCheckBox2", keys::HideToTrayOnClose},
        {PageTray, "LMDCheckBox3", keys::FlashingTrayIcon},
        {PageTray, "LMDCheckBox4", keys::BalloonTooltip},
        {PageNetwork, "cboxUseProxy", keys::UseProxy},
        {PageRemind, "cboxFlashing", keys::FlashingFont},
        {PageOthers, "LMDCheckBox2", keys::AnimatedWindows},
        {PageOthers, "LMDCheckBox4", keys::MoveFinishedToTrash},
        {PageOthers, "CheckBox1", keys::ShowTooltipForTask},
    };
    // Each key is stored as the opposite of its default, so a box that showed the default instead
    // of the stored value would fail the check below.
    for (const Flag& f : flags)
        Write(m_settings, f.key, f.key.def ? 0 : 1);
    {
        auto form = Open();
        for (const Flag& f : flags) {
            auto* box = On<QCheckBox>(*form, f.page, f.box);
            // Because the stored value is the opposite of the default, a box is ticked exactly
            // when its default is 0.
            EXPECT_EQ(box->isChecked(), f.key.def == 0) << f.box;
            box->setEnabled(true); // the tray's dependent boxes may be greyed
            // Toggling turns every box back to its key's default.
            box->setChecked(!box->isChecked());
        }
        // OK stores the values and closes; the scope then destroys the form before the keys are
        // read.
        Ok(*form);
        EXPECT_FALSE(form->isVisible());
    }
    // Each key should hold its default again, as 1 for any nonzero default and 0 otherwise.
    for (const Flag& f : flags)
        EXPECT_EQ(Read(m_settings, f.key), f.key.def ? 1 : 0) << f.box;
}

// The junk goes into the ini as raw text, past the typed writers, so what is tested is the form's
// own reading and repair.
TEST_F(SettingsWindowTest, JunkShowsSaneValuesAndOkStoresThem) {
    const std::pair<const char*, const char*> junk[] = {
        {"DefTaskPeriod", "abc"},
        {"DefTaskStartAddition", "nan"},
        {"DefReportStartAddition", "-3"},
        {"DefReportPeriod", "1e300"},
        {"ColorSchema", "7"},
        {"BalloonTooltipHideTime", "500"},
        {"FontForName", ","},
        {"Justification", "junk"},
        {"FlashingFont", "2"},
        {"Port", "99999"},
        {"LastGroup", "12"},
    };
    // sections[i] is the section for junk[i]; the two arrays must keep the same order and length.
    const std::string sections[] = {"Settings\\Others",  "Settings\\Others", "Settings\\Report",
                                    "Settings\\Report",  "Settings\\Report", "Settings\\Tray",
                                    "Settings\\Remind",  "Settings\\Remind", "Settings\\Remind",
                                    "Settings\\Network", "Settings"};
    for (std::size_t i = 0; i < std::size(junk); ++i)
        m_settings.WriteSetting(sections[i], junk[i].first, junk[i].second);
    auto form = Open();
    // LastGroup 12 lies outside the pages, so the startup page opens.
    EXPECT_EQ(form->CurrentPage(), PageStartup);
    // The unreadable task period shows as endless, with the greyed spin and unit at one year, and
    // OK stores it as 0.
    EXPECT_TRUE(On<QCheckBox>(*form, PageOthers, "cboxEndless")->isChecked());
    EXPECT_EQ(On<QSpinBox>(*form, PageOthers, "spinDefPeriod_1")->value(), 1);
    EXPECT_EQ(On<QComboBox>(*form, PageOthers, "cboxDefPeriod_2")->currentIndex(), UnitYear);
    // "nan" shows as one hour, and OK stores 1/24 of a day.
    EXPECT_EQ(On<QComboBox>(*form, PageOthers, "cboxDefStart_2")->currentIndex(), UnitHour);
    // A negative start addition leaves plus unticked and is stored as 0.
    EXPECT_FALSE(On<QCheckBox>(*form, PageReport, "cboxPlus")->isChecked());
    // 1e300 days shows as one week and is stored as 7 days.
    EXPECT_EQ(On<QComboBox>(*form, PageReport, "cboxDefTo_2")->currentIndex(), UnitWeek);
    EXPECT_TRUE(On<QRadioButton>(*form, PageReport, "rbColorSchema0")->isChecked());
    // The out-of-range hide time shows as 10 and is stored as 10.
    EXPECT_EQ(On<QSpinBox>(*form, PageTray, "SpinEdit1")->value(), 10);
    // The "," font still leaves the name sample a family and a positive size.
    EXPECT_FALSE(On<QLabel>(*form, PageRemind, "lblFading")->font().family().isEmpty());
    EXPECT_GT(On<QLabel>(*form, PageRemind, "lblFading")->font().pointSize(), 0);
    // "junk" shows as centred, and OK stores centre's code, 2.
    EXPECT_TRUE(On<QRadioButton>(*form, PageRemind, "rbtnCenter")->isChecked());
    EXPECT_FALSE(On<QCheckBox>(*form, PageRemind, "cboxFlashing")->isChecked()); // as the reminder: steady
    // A port above 65535 shows as 0.
    EXPECT_EQ(On<QLineEdit>(*form, PageNetwork, "edPort")->text(), "0");
    Ok(*form);
    EXPECT_EQ(Days(keys::DefTaskPeriod), 0);
    EXPECT_NEAR(Days(keys::DefTaskStartAddition), 1.0 / 24, 1e-12); // 15 digits stored
    EXPECT_EQ(Days(keys::DefReportStartAddition), 0);
    EXPECT_DOUBLE_EQ(Days(keys::DefReportPeriod), 7);
    EXPECT_EQ(Ini("Settings\\Report", "ColorSchema"), "0");
    EXPECT_EQ(Ini("Settings\\Tray", "BalloonTooltipHideTime"), "10");
    EXPECT_EQ(Ini("Settings\\Remind", "Justification"), "2");
    EXPECT_EQ(Ini("Settings\\Remind", "FlashingFont"), "0");
}

// The report period is stored as 8 days and its start addition as 2 hours.
TEST_F(SettingsWindowTest, PeriodsAsNumberAndUnit) {
    Write(m_settings, keys::DefReportPeriod, 8.0);
    Write(m_settings, keys::DefReportStartAddition, 2.0 / 24);
    auto form = Open();
    // Eight days show as one week (the conversion keeps the largest unit that fits).
    EXPECT_EQ(On<QSpinBox>(*form, PageReport, "spinDefTo_1")->value(), 1);
    EXPECT_EQ(On<QComboBox>(*form, PageReport, "cboxDefTo_2")->currentIndex(), UnitWeek);
    // A positive start addition ticks plus and enables its spin.
    EXPECT_TRUE(On<QCheckBox>(*form, PageReport, "cboxPlus")->isChecked());
    EXPECT_TRUE(On<QSpinBox>(*form, PageReport, "spinDefFrom_1")->isEnabled());
    EXPECT_EQ(On<QSpinBox>(*form, PageReport, "spinDefFrom_1")->value(), 2);
    EXPECT_EQ(On<QComboBox>(*form, PageReport, "cboxDefFrom_2")->currentIndex(), UnitHour);
    // Endless by default; unchecking it stores one year.
    auto* endless = On<QCheckBox>(*form, PageOthers, "cboxEndless");
    EXPECT_FALSE(On<QSpinBox>(*form, PageOthers, "spinDefPeriod_1")->isEnabled());
    // Unticking endless enables the period spin, and its shown one year is stored as 372 days.
    endless->setChecked(false);
    EXPECT_TRUE(On<QSpinBox>(*form, PageOthers, "spinDefPeriod_1")->isEnabled());
    // With plus unticked, OK stores a start addition of 0.
    On<QCheckBox>(*form, PageReport, "cboxPlus")->setChecked(false);
    Ok(*form);
    EXPECT_DOUBLE_EQ(Days(keys::DefTaskPeriod), 372);
    EXPECT_NEAR(Days(keys::DefTaskStartAddition), 1.0 / 24, 1e-12); // 15 digits stored
    EXPECT_EQ(Days(keys::DefReportStartAddition), 0);
    // 7, not 8: OK writes back the shown number and unit, not the day count read at opening.
    EXPECT_DOUBLE_EQ(Days(keys::DefReportPeriod), 7);
}

// Each button is clicked on a fresh form, the code is checked in the ini, and a new form must show
// the same button.
TEST_F(SettingsWindowTest, JustificationStoresTheReminderCode) {
    struct Case {
        const char* button;
        const char* stored;
    };
    for (const Case c : {Case{"rbtnLeft", "0"}, Case{"rbtnCenter", "2"}, Case{"rbtnRight", "1"}}) {
        {
            auto form = Open();
            // The remind page is selected first, so the button is on show when it is clicked.
            form->SelectPage(PageRemind);
            QTest::mouseClick(On<QRadioButton>(*form, PageRemind, c.button), Qt::LeftButton);
            Ok(*form);
        }
        EXPECT_EQ(Ini("Settings\\Remind", "Justification"), c.stored) << c.button;
        auto again = Open();
        EXPECT_TRUE(On<QRadioButton>(*again, PageRemind, c.button)->isChecked()) << c.button;
    }
}

// A font the user did not pick is not written: a missing key keeps the reminder's own bold, larger,
// red name (the sample shows it so), and a stored font keeps its text, whatever form it has.
TEST_F(SettingsWindowTest, RemindFontsMerelyShownAreNotRewritten) {
    struct Case {
        const char* name; // stored values; null: the key is missing
        const char* text;
    };
    // A default label's font is the baseline: with the key missing, the name sample is two points
    // larger.
    const QFont plain = QLabel().font();
    // The missing case first: the fixture's Tickmind.ini starts without the keys.
    for (const Case c :
         {Case{nullptr, nullptr}, Case{"Arial,14,$000000FF,1,0,0,0", "Courier,10,$00FF0000,0,1,0,0"}}) {
        SCOPED_TRACE(c.name ? c.name : "missing");
        if (c.name) m_settings.WriteSetting("Settings\\Remind", "FontForName", c.name);
        if (c.text) m_settings.WriteSetting("Settings\\Remind", "FontForText", c.text);
        auto form = Open();
        auto* name = On<QLabel>(*form, PageRemind, "lblFading");
        // In both cases the name sample is bold and red.
        EXPECT_TRUE(name->font().bold());
        EXPECT_EQ(name->palette().color(QPalette::WindowText).rgb(), QColor(Qt::red).rgb());
        if (!c.name) {
            EXPECT_EQ(name->font().pointSize(), plain.pointSize() + 2);
        }
        if (!c.text) {
            EXPECT_TRUE(On<QWidget>(*form, PageRemind, "mmoTekst")->font().bold());
        }
        // OK with the fonts untouched writes neither key: a missing key stays missing and a stored
        // one keeps its exact text.
        Ok(*form);
        EXPECT_EQ(Ini("Settings\\Remind", "FontForName"), c.name ? c.name : "<missing>");
        EXPECT_EQ(Ini("Settings\\Remind", "FontForText"), c.text ? c.text : "<missing>");
    }
}

// After a language switch with Apply the SMS page speaks the new language like the others.
TEST_F(SettingsWindowTest, LanguageSwitchWithApplyReachesTheSmsPage) {
    TTickmindSettingsForm::Hooks hooks;
    // The SMS page comes from the hook and is built over the same services as the window.
    hooks.smsPage = [this](QWidget* parent) { return new TSmsF(m_services, parent); };
    hooks.switchLanguage = [this](const std::string&) {
        // LangFile is read inside the hook, so it sees the value Apply stored just before the
        // call.
        return LoadShippedLanguage(Read(m_settings, keys::LangFile));
    };
    auto form = Open(std::move(hooks));
    auto* phone = On<QLabel>(*form, PageSms, "LMDLabel1");
    auto* tray = On<QCheckBox>(*form, PageTray, "LMDCheckBox2");
    const QString english = phone->text();
    auto* list = On<QComboBox>(*form, PageOthers, "cboxLanguage");
    // MatchFixedString makes the search ignore case.
    const int polski = list->findText("polski", Qt::MatchFixedString);
    ASSERT_GE(polski, 0);
    list->setCurrentIndex(polski);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it to run the form's handler.
    Q_EMIT list->activated(polski);
    QTest::mouseClick(form->findChild<QPushButton*>("btnApply"), Qt::LeftButton);
    ASSERT_EQ(Read(m_settings, keys::LangFile), "polski.lng");
    // Both the window's own tray page and the hosted SMS page now show lines of the language the
    // hook reloaded into m_language.
    EXPECT_EQ(tray->text(), LanguageLineOr(m_language, Wnd07, 37, "")); // the window's own pages
    EXPECT_EQ(phone->text(), LanguageLineOr(m_language, Wnd07, 26, ""));
    // The label must have changed from the English text, not just match a line that happens to be
    // the same.
    EXPECT_NE(phone->text(), english);
}

// The flashing sample runs its timer only while its page is shown.
TEST_F(SettingsWindowTest, RemindSampleFlashesOnlyWhileItsPageIsShown) {
    // Flashing is on, so the sample has a reason to run its timer.
    Write(m_settings, keys::FlashingFont, 1);
    auto form = Open();
    // The timer is looked up as a child of the remind page.
    auto* twinkle = form->Page(PageRemind)->findChild<QTimer*>();
    ASSERT_NE(twinkle, nullptr);
    // The form opens on another page, so the timer is idle even though flashing is on.
    EXPECT_FALSE(twinkle->isActive());
    form->SelectPage(PageRemind);
    EXPECT_TRUE(twinkle->isActive());
    auto* flashing = On<QCheckBox>(*form, PageRemind, "cboxFlashing");
    // Unticking stops the timer at once; ticking it again restarts it while the page is shown.
    flashing->setChecked(false);
    EXPECT_FALSE(twinkle->isActive());
    flashing->setChecked(true);
    EXPECT_TRUE(twinkle->isActive());
    form->SelectPage(PageStartup);
    EXPECT_FALSE(twinkle->isActive());
    form->SelectPage(PageRemind);
    // Hiding the window stops the timer even with the remind page selected.
    form->hide();
    EXPECT_FALSE(twinkle->isActive());
}

TEST_F(SettingsWindowTest, ProxyPasswordInItsStoredForm) {
    {
        auto form = Open();
        auto* useProxy = On<QCheckBox>(*form, PageNetwork, "cboxUseProxy");
        auto* password = On<QLineEdit>(*form, PageNetwork, "edProxyPasswd");
        // The password field stays greyed until Use proxy is ticked.
        EXPECT_FALSE(password->isEnabled());
        useProxy->setChecked(true);
        EXPECT_TRUE(password->isEnabled());
        password->setText("ab");
        // A URL with a port and a path is stored as typed.
        On<QLineEdit>(*form, PageNetwork, "edUpdateURL")->setText("http://127.0.0.1:8000/tickmind/");
        Ok(*form);
    }
    // The password is stored in its encoded form and shown decoded when the window opens again.
    EXPECT_EQ(Ini("Settings\\Network", "ProxyData"), "c2c4");
    EXPECT_EQ(Ini("Settings\\Network", "UpdateURL"), "http://127.0.0.1:8000/tickmind/");
    auto form = Open();
    EXPECT_EQ(On<QLineEdit>(*form, PageNetwork, "edProxyPasswd")->text(), "ab");
    // A character the form cannot carry: told, the old password kept, the window stays open.
    On<QLineEdit>(*form, PageNetwork, "edProxyPasswd")->setText(QStringLiteral("za\u017C"));
    // The queued answer closes the warning, so the test does not wait on a dialog.
    MessageDialogSeam::SetNextAnswer(MrOk);
    Ok(*form);
    EXPECT_TRUE(form->isVisible());
    ASSERT_TRUE(MessageDialogSeam::LastRequest());
    EXPECT_EQ(MessageDialogSeam::LastRequest()->kind, MsgKind::Warning);
    // The refused password leaves the stored value as it was.
    EXPECT_EQ(Ini("Settings\\Network", "ProxyData"), "c2c4");
}

// A stored proxy password the page could not write again stays as stored while untouched.
TEST_F(SettingsWindowTest, UntouchedProxyPasswordKeepsItsStoredForm) {
    // Stored values the page could not write itself; saving another network field must leave each
    // one as it is.
    for (const char* stored : {"ffffff72", "c2zz", "0e"}) {
        m_settings.WriteSetting("Settings\\Network", "ProxyData", stored);
        auto form = Open();
        On<QLineEdit>(*form, PageNetwork, "edServer")->setText("proxy.example");
        // An answer is queued in case a dialog appears, but the form must still close.
        MessageDialogSeam::SetNextAnswer(MrOk);
        Ok(*form);
        EXPECT_FALSE(form->isVisible()) << stored;
        EXPECT_EQ(Ini("Settings\\Network", "ProxyData"), stored);
        EXPECT_EQ(Ini("Settings\\Network", "Server"), "proxy.example");
    }
}

TEST_F(SettingsWindowTest, LastGroupOpensItsPageAndKeepsTheLastOne) {
    Write(m_settings, keys::LastGroup, 4);
    auto form = Open();
    EXPECT_EQ(form->CurrentPage(), PageSounds);
    // The stack shows the sounds page, which was opened from LastGroup 4.
    EXPECT_EQ(form->findChild<QStackedWidget*>("pageArea")->currentWidget()->objectName(), "FSounds");
    form->SelectPage(PageOthers);
    // Escape closes the window without OK, yet the page last shown is still stored: Others, as
    // group 8.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Ini("Settings", "LastGroup"), "8");
}

TEST_F(SettingsWindowTest, TrayDependencies) {
    Write(m_settings, keys::MinimizeToTray, 1);
    auto form = Open();
    auto* toTray = On<QCheckBox>(*form, PageTray, "LMDCheckBox5");
    auto* balloon = On<QCheckBox>(*form, PageTray, "LMDCheckBox4");
    EXPECT_TRUE(On<QGroupBox>(*form, PageTray, "GroupBox1")->isEnabled());
    // Balloon tooltips are off, so the hide-time spin is greyed even though the group is enabled.
    EXPECT_FALSE(On<QSpinBox>(*form, PageTray, "SpinEdit1")->isEnabled());
    balloon->setChecked(true);
    EXPECT_TRUE(On<QSpinBox>(*form, PageTray, "SpinEdit1")->isEnabled());
    // Unticking minimize-to-tray greys the hide-on-close box, the group and the spin, whatever
    // balloon says.
    toTray->setChecked(false);
    EXPECT_FALSE(On<QCheckBox>(*form, PageTray, "LMDCheckBox2")->isEnabled());
    EXPECT_FALSE(On<QGroupBox>(*form, PageTray, "GroupBox1")->isEnabled());
    EXPECT_FALSE(On<QSpinBox>(*form, PageTray, "SpinEdit1")->isEnabled());
}

TEST_F(SettingsWindowTest, LogInBoxAddsAndRemovesTheEntry) {
    // The test's data folder is not the default one: its entry has a name of its own.
    const std::string entry = AutostartFolderPath(m_dir.File("config"), "") + "/" +
                              AutostartFileName(fs::canonical(m_dir.Path()).string(), false);
    const std::string exe = QCoreApplication::applicationFilePath().toStdString();
    {
        auto form = Open();
        auto* box = On<QCheckBox>(*form, PageStartup, "LMDCheckBox2");
        EXPECT_FALSE(box->isChecked());
        box->setChecked(true);
        Ok(*form);
    }
    // The entry must start this test's executable.
    ASSERT_TRUE(ReadAutostartEntry(entry, exe).runsUs);
    // The test's data folder is not the default one, so the entry names it.
    EXPECT_NE(test::ReadBytes(entry).find("--data-dir " + m_dir.Path().string()), std::string::npos);
    {
        auto form = Open();
        auto* box = On<QCheckBox>(*form, PageStartup, "LMDCheckBox2");
        EXPECT_TRUE(box->isChecked());
        box->setChecked(false);
        Ok(*form);
    }
    // Unticking removes the file the window wrote.
    EXPECT_FALSE(fs::exists(entry));
    // A folder that cannot be made: a message, and the window stays open.
    test::WriteBytes(m_dir.File("blocked"), "a file, not a folder");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_dir.File("blocked")));
    auto form = Open();
    On<QCheckBox>(*form, PageStartup, "LMDCheckBox2")->setChecked(true);
    MessageDialogSeam::SetNextAnswer(MrOk);
    Ok(*form);
    EXPECT_TRUE(form->isVisible());
    ASSERT_TRUE(MessageDialogSeam::LastRequest());
    // An error that names the blocked path, and the window stays open.
    EXPECT_EQ(MessageDialogSeam::LastRequest()->kind, MsgKind::Error);
    EXPECT_TRUE(
        MessageDialogSeam::LastRequest()->text.contains(QString::fromStdString(m_dir.File("blocked"))));
}

// Entries the desktop manages: the box shows what the desktop will do, OK without a change
// leaves them as they are, and unticking switches one off keeping the lines it did not write.
TEST_F(SettingsWindowTest, LogInBoxReadsAndKeepsEntriesTheDesktopWrote) {
    // An entry the desktop wrote, in the same autostart folder, whose Exec names this test's data
    // folder.
    fs::create_directories(m_dir.File("config/autostart"));
    const std::string path = m_dir.File("config/autostart/desktop-made.desktop");
    const std::string menuCopy =
        "[Desktop Entry]\nType=Application\nName=Tickmind\nExec=tickmind --data-dir " +
        m_dir.Path().string() + "\nX-Mine=1\n";
    struct Case {
        std::string text;
        bool ticked;
    };
    // Only the first case is ticked: either of the two disabling lines turns it off, and an entry
    // for another data folder is not this program's entry.
    const Case cases[] = {
        {menuCopy, true},
        {menuCopy + "X-GNOME-Autostart-enabled=false\n", false},
        {menuCopy + "Hidden=true\n", false},
        {"[Desktop Entry]\nExec=tickmind --data-dir /elsewhere\n", false},
    };
    for (const Case& c : cases) {
        test::WriteBytes(path, c.text);
        {
            auto form = Open();
            EXPECT_EQ(On<QCheckBox>(*form, PageStartup, "LMDCheckBox2")->isChecked(), c.ticked) << c.text;
            Ok(*form);
            EXPECT_FALSE(form->isVisible());
        }
        // OK with no change leaves each file exactly as written.
        EXPECT_EQ(test::ReadBytes(path), c.text);
    }
    test::WriteBytes(path, menuCopy);
    {
        auto form = Open();
        On<QCheckBox>(*form, PageStartup, "LMDCheckBox2")->setChecked(false);
        Ok(*form);
    }
    // Unticking appends Hidden=true and keeps X-Mine and the other lines, instead of deleting the
    // file.
    EXPECT_EQ(test::ReadBytes(path), menuCopy + "Hidden=true\n");
    auto form = Open();
    EXPECT_FALSE(On<QCheckBox>(*form, PageStartup, "LMDCheckBox2")->isChecked());
}

// Two backup files of 100 and 250 bytes, and a file whose name is not a backup name.
TEST_F(SettingsWindowTest, BackupStatisticsAndDeleteAll) {
    fs::create_directories(m_dir.Path() / "backup");
    test::WriteBytes(m_dir.File("backup/2026-12-01_08_00_00__tasks.dat"), std::string(100, 'a'));
    test::WriteBytes(m_dir.File("backup/2026-12-02_08_00_00__tasks.dat"), std::string(250, 'b'));
    test::WriteBytes(m_dir.File("backup/keep.txt"), "not a backup");
    auto form = Open();
    auto* stat = On<QLabel>(*form, PageStartup, "lblBackupStat");
    auto* deleteAll = On<QPushButton>(*form, PageStartup, "btnDeleteAll");
    // Message 2400 filled with a count of 2 and 350 bytes; keep.txt is not counted.
    EXPECT_EQ(stat->text().toStdString(), FormatMessage(m_language.GetMessageText(2400), {2, 350}));
    EXPECT_TRUE(deleteAll->isEnabled());
    // Declining the confirmation deletes nothing.
    MessageDialogSeam::SetNextAnswer(MrNo);
    QTest::mouseClick(deleteAll, Qt::LeftButton);
    EXPECT_TRUE(fs::exists(m_dir.File("backup/2026-12-01_08_00_00__tasks.dat")));
    MessageDialogSeam::SetNextAnswer(MrYes);
    QTest::mouseClick(deleteAll, Qt::LeftButton);
    // After the deletion, message 2402 is the last one shown, and keep.txt survives.
    EXPECT_EQ(MessageDialogSeam::LastRequest()->text.toStdString(), m_language.GetMessageText(2402));
    EXPECT_FALSE(fs::exists(m_dir.File("backup/2026-12-01_08_00_00__tasks.dat")));
    EXPECT_TRUE(fs::exists(m_dir.File("backup/keep.txt")));
    EXPECT_EQ(stat->text().toStdString(), m_language.GetMessageText(2401));
    // With no backups left, the text switches to message 2401 and Delete all is greyed.
    EXPECT_FALSE(deleteAll->isEnabled());
}

TEST_F(SettingsWindowTest, LanguageOfAnotherVersionIsAskedAbout) {
    fs::create_directories(m_dir.Path() / "language");
    // A language file that declares an older program version than this one.
    test::WriteBytes(m_dir.File("language/old.lng"),
                     "[Info]\r\nLanguage=Old\r\nTickmindVersion=2.3\r\nFileVersion=2.3.1\r\n");
    auto form = Open();
    auto* list = On<QComboBox>(*form, PageOthers, "cboxLanguage");
    const int english = list->currentIndex();
    ASSERT_GE(english, 0);
    EXPECT_EQ(list->currentText(), "English");
    const int old = list->findText("Old");
    ASSERT_GE(old, 0);
    // The answer No refuses the older file; the question names old.lng and the list goes back to
    // English.
    MessageDialogSeam::SetNextAnswer(MrNo);
    list->setCurrentIndex(old);
    Q_EMIT list->activated(old);
    ASSERT_TRUE(MessageDialogSeam::LastRequest());
    EXPECT_TRUE(MessageDialogSeam::LastRequest()->text.contains("old.lng"));
    EXPECT_EQ(list->currentIndex(), english);
    // The version label shows the program's own version.
    EXPECT_EQ(On<QLabel>(*form, PageOthers, "lblVersion")->text(), "2.4.0");
    Ok(*form);
    // OK stores the language that is still selected.
    EXPECT_EQ(Ini("Settings\\Others", "LangFile"), "english.lng");
}

TEST_F(SettingsWindowTest, FailedLanguageSwitchKeepsAWorkingLangFile) {
    fs::create_directories(m_dir.Path() / "language");
    test::WriteBytes(m_dir.File("language/broken.lng"),
                     std::string("[Info]\r\nLanguage=Broken\r\nTickmindVersion=2.4\r\n\x01\x02\xFF", 46));
    bool asked = false;
    TTickmindSettingsForm::Hooks hooks;
    // The hook gets the previous file name while LangFile already holds broken.lng; returning
    // false reports that the switch failed.
    hooks.switchLanguage = [&](const std::string& previous) {
        asked = true;
        EXPECT_EQ(previous, "english.lng");
        EXPECT_EQ(Read(m_settings, keys::LangFile), "broken.lng");
        return false;
    };
    auto form = Open(std::move(hooks));
    auto* list = On<QComboBox>(*form, PageOthers, "cboxLanguage");
    list->setCurrentIndex(list->findText("Broken"));
    Q_EMIT list->activated(list->currentIndex());
    MessageDialogSeam::SetNextAnswer(MrOk);
    QTest::mouseClick(form->findChild<QPushButton*>("btnApply"), Qt::LeftButton);
    EXPECT_TRUE(asked);
    // After the failure the window stores english.lng again, selects it in the list, and shows a
    // message naming broken.lng.
    EXPECT_EQ(Read(m_settings, keys::LangFile), "english.lng");
    EXPECT_EQ(list->currentText(), "English");
    ASSERT_TRUE(MessageDialogSeam::LastRequest());
    EXPECT_TRUE(MessageDialogSeam::LastRequest()->text.contains("broken.lng"));
}

TEST_F(SettingsWindowTest, AboutTellsVersionAndSpeaksPolishForPolski) {
    {
        TTickmindAboutForm about(m_services, nullptr);
        EXPECT_EQ(about.findChild<QLabel*>("lblVer")->text(), "Version 2.4");
        EXPECT_EQ(about.findChild<QLabel*>("LMDLabel7")->text(), "The Tickmind project");
        EXPECT_EQ(about.findChild<QLabel*>("Label1")->text().toStdString(), m_language.TranslationInfo());
        EXPECT_EQ(about.RowsOffset(), 0);
        // isVisibleTo tells whether the label would show, even though this form is never shown.
        EXPECT_FALSE(about.findChild<QLabel*>("lblWeb")->isVisibleTo(&about)); // no address yet
    }
    Language polski;
    // The Polish file is loaded directly, and the About form is built over services that use it.
    ASSERT_TRUE(polski.LoadLanguageFile(std::string(TICKMIND_RESOURCES) + "/language/polski.lng"));
    AppServices services = Services(polski);
    TTickmindAboutForm about(services, nullptr);
    about.show();
    EXPECT_EQ(about.windowTitle(), "Tickmind - O programie");
    EXPECT_EQ(about.findChild<QLabel*>("LMDLabel7")->text(), "Projekt Tickmind");
    EXPECT_TRUE(about.findChild<QLabel*>("Label4")->text().startsWith("Licencja"));
    // Escape closes the About window.
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
} // namespace tickmind
