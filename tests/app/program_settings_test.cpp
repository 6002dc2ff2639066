// The settings window in the running program: Apply reaches the main window at once, and a
// switch to polski renames the tasks' built-in types and turns the main window and an open
// reminder Polish; a language file that does not load changes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "app/program_settings.h"
#include "core/settings_keys.h"
#include "core/values.h"
#include "editing/task_type_manager.h"
#include "editing/type_images.h"
#include "mainwindow/main_window.h"
#include "reminders/reminder_settings.h"
#include "reminders/reminder_window.h"
#include "settings/settings_window.h"
#include "support/app_services_fixture.h"
#include "support/fake_sound_player.h"
#include "support/temp_dir.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

// Fixed "now" handed to the fixture; the task in SetUp is due an hour later.
const TDateTime Now = ComposeDateTime(2026, 12, 12, 12, 0, 0, 0);

class ProgramSettingsTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    ProgramSettingsTest() : AppServicesFixture(Now) {}
    void SetUp() override {
        // Clears any answer or request left by another test, so each test sees only its own
        // dialogs.
        MessageDialogSeam::ClearNextAnswer();
        MessageDialogSeam::ClearLastRequest();
        // Points XDG_CONFIG_HOME into the test folder, so configuration written there during the
        // test stays inside it.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_dir.File("config")));
        ASSERT_TRUE(LoadShippedLanguage());
        // A meeting (built-in type 3) in an hour: in Hot, and the next task of the tray.
        WriteTasks({test::TaskSection(0, "Review", Now + 1.0 / 24, "Text=Slides\r\nType=3\r\n")});
        m_window = std::make_unique<TTickmindMainForm>(m_services);
        // Stopped so the timer's ticks do not run during the test while windows and settings
        // change.
        m_window->TickTimer()->stop();
        // Seeded with the current language's built-in names, so the language switch test can check
        // that they were renamed.
        m_types = std::make_unique<TTaskTypeManager>(m_language.BuiltInTypeNames());
        m_parts =
            std::make_unique<ProgramParts>(ProgramParts{m_services, *m_window, *m_types, m_images, {}, {}});
    }
    void TearDown() override { MessageDialogSeam::ClearNextAnswer(); }

    std::unique_ptr<TTickmindSettingsForm> OpenSettings() {
        auto form = std::make_unique<TTickmindSettingsForm>(m_services, m_window.get(),
                                                            ProgramSettingsHooks(*m_parts));
        form->show();
        return form;
    }
    static void Press(TTickmindSettingsForm& form, const char* button) {
        QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    static void ChooseLanguage(TTickmindSettingsForm& form, const QString& name) {
        auto* list = form.Page(PageOthers)->findChild<QComboBox*>("cboxLanguage");
        const int index = list->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        list->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the test emits it to act like one.
        Q_EMIT list->activated(index);
    }
    QString RowTooltip() const {
        TaskListModel* all = m_window->Model(ListKind::All);
        // Tooltip of the first row of the All list; the Apply test expects it empty while
        // CheckBox1 is off.
        return all->data(all->index(0, 0), Qt::ToolTipRole).toString();
    }
    QString ActionText(const char* name) const { return m_window->findChild<QAction*>(name)->text(); }

    test::FakeSoundPlayer m_player;
    std::unique_ptr<TTickmindMainForm> m_window;
    std::unique_ptr<TTaskTypeManager> m_types;
    TypeImages m_images{TICKMIND_RESOURCES};
    std::unique_ptr<ProgramParts> m_parts;
};

TEST_F(ProgramSettingsTest, CommandsOpenTheWindowsMarkedOpen) {
    int settings = 0, about = 0;
    MainFormParts parts;
    // Each hook checks that the main window marks its window open while the hook runs.
    parts.openSettings = [&](TTickmindMainForm& owner) {
        ++settings;
        EXPECT_TRUE(owner.IsModalOpen(TTickmindMainForm::ModalWindow::Settings));
    };
    parts.openAbout = [&](TTickmindMainForm& owner) {
        ++about;
        EXPECT_TRUE(owner.IsModalOpen(TTickmindMainForm::ModalWindow::About));
    };
    m_window = std::make_unique<TTickmindMainForm>(m_services, std::move(parts));
    m_window->findChild<QAction*>("ActionSettings")->trigger();
    m_window->findChild<QAction*>("ActionAbout")->trigger();
    // Double-clicking the logo is a second way to About, hence two calls.
    QTest::mouseDClick(m_window->findChild<QWidget*>("pnlLogo"), Qt::LeftButton);
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(about, 2);
    // The marks are cleared once the hooks return.
    EXPECT_FALSE(m_window->AnyModalOpen());
}

TEST_F(ProgramSettingsTest, ApplyReachesTheRunningMainWindow) {
    EXPECT_FALSE(RowTooltip().isEmpty());
    const QString plainHint = m_window->TrayIcon()->toolTip();
    auto form = OpenSettings();
    form->Page(PageOthers)->findChild<QCheckBox*>("CheckBox1")->setChecked(false);
    form->Page(PageTray)->findChild<QCheckBox*>("LMDCheckBox1")->setChecked(true);
    Press(*form, "btnApply");
    // Apply keeps the settings window open, and OK below closes it; both pass the changes on at
    // once.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(RowTooltip().isEmpty());
    EXPECT_NE(m_window->TrayIcon()->toolTip(), plainHint);
    form->Page(PageOthers)->findChild<QCheckBox*>("CheckBox1")->setChecked(true);
    Press(*form, "btnOK");
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(RowTooltip().isEmpty());
}

TEST_F(ProgramSettingsTest, SwitchingLanguageTurnsOpenWindowsPolishAndBack) {
    TTask& task = m_window->Tasks()[0];
    ASSERT_EQ(task.Type, "Meeting");
    // Opened before the switch so that its title can be checked to follow the language both ways.
    TMsgFrm reminder(m_services, m_player, task, ReadReminderSettings(m_settings), m_window.get());
    reminder.show();
    const QString englishTitle = reminder.windowTitle();
    const QString englishAdd = ActionText("ActionAdd");

    auto form = OpenSettings();
    ChooseLanguage(*form, "polski");
    Press(*form, "btnApply");
    // The stored key holds the language file's name.
    EXPECT_EQ(Read(m_settings, keys::LangFile), "polski.lng");
    EXPECT_EQ(m_language.LanguageName(), "polski");
    // The task's type string is renamed because it is built-in type 3.
    EXPECT_EQ(task.Type, "Spotkanie");
    EXPECT_EQ(m_types->BuiltInTypeNames()[3], "Spotkanie");
    EXPECT_NE(ActionText("ActionAdd"), englishAdd);
    EXPECT_NE(reminder.windowTitle(), englishTitle);
    EXPECT_EQ(form->findChild<QPushButton*>("btnCancel")->text(), "&Anuluj");
    // The new type name reached the task file too.
    EXPECT_NE(test::ReadBytes(m_dir.File("tasks.dat")).find("Type=3"), std::string::npos);

    // Switching back with OK instead of Apply must undo every name and text.
    ChooseLanguage(*form, "English");
    Press(*form, "btnOK");
    EXPECT_EQ(task.Type, "Meeting");
    EXPECT_EQ(ActionText("ActionAdd"), englishAdd);
    EXPECT_EQ(reminder.windowTitle(), englishTitle);
}

TEST_F(ProgramSettingsTest, ALanguageFileThatDoesNotLoadChangesNothing) {
    std::filesystem::create_directories(m_dir.Path() / "language");
    test::WriteBytes(m_dir.File("language/broken.lng"),
                     std::string("[Info]\r\nLanguage=Broken\r\nTickmindVersion=2.4\r\n\x01\x02\xFF\x00", 46));
    const QString englishAdd = ActionText("ActionAdd");
    // Captured before the attempt, to show that the loaded language table is left as it was.
    const std::string message = m_language.GetMessageText(2402);
    auto form = OpenSettings();
    ChooseLanguage(*form, "Broken");
    // Answers the error message in advance, so the modal dialog does not hold up the test.
    MessageDialogSeam::SetNextAnswer(MrOk);
    Press(*form, "btnOK");
    ASSERT_TRUE(MessageDialogSeam::LastRequest());
    EXPECT_EQ(MessageDialogSeam::LastRequest()->kind, MsgKind::Error);
    // The stored language file stays the old one when the new file fails to load.
    EXPECT_EQ(Read(m_settings, keys::LangFile), "english.lng");
    EXPECT_EQ(m_language.LanguageName(), "English");
    EXPECT_EQ(m_language.GetMessageText(2402), message);
    EXPECT_EQ(ActionText("ActionAdd"), englishAdd);
    EXPECT_EQ(m_window->Tasks()[0].Type, "Meeting");
}

// A language file that names no help page, or one that is not there, gets the shipped page.
TEST_F(ProgramSettingsTest, AMissingHelpPageFallsBackToTheShippedOne) {
    const std::string shipped = std::filesystem::path(TICKMIND_RESOURCES) / "help" / "index.html";
    const std::string lng = m_dir.File("other.lng");
    // Two cases: a HelpFile entry whose page is absent, and no HelpFile entry at all.
    for (const char* info : {"[Info]\r\nHelpFile=help/missing.html\r\n", "[Info]\r\n"}) {
        test::WriteBytes(lng, info);
        // Normalised, so a returned path with "." or ".." parts still compares equal to the
        // shipped page.
        EXPECT_EQ(std::filesystem::path(LanguageHelpFile(m_services, lng)).lexically_normal(), shipped)
            << info;
    }
}

} // namespace
} // namespace tickmind
