/*
 * Exercises TTickmindMainForm built on AppServicesFixture, which supplies settings, language,
 * clock and a temporary directory, with MessageDialogSeam answering and recording message boxes
 * instead of showing them. Each test builds a window with Make, optionally passing MainFormParts
 * callbacks in place of the other windows. It then finds widgets by object name and checks texts,
 * settings writes, the task file and the tray. The seam's queued answer and last request are
 * cleared around each test, so one test's dialog cannot show up in the next.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <filesystem>

#include "core/settings_keys.h"
#include "core/values.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_actions.h"
#include "mainwindow/main_window_language.h"
#include "mainwindow/tray_signal.h"
#include "support/app_services_fixture.h"
#include "support/language_files.h"
#include "support/task_file_text.h"
#include "support/temp_dir.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

class MainWindowTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    // The seam is cleared before the language is loaded, so LastRequest only reports dialogs
    // raised by this test; a language that fails to load stops the test.
    void SetUp() override {
        MessageDialogSeam::ClearNextAnswer();
        MessageDialogSeam::ClearLastRequest();
        ASSERT_TRUE(LoadTestLanguage());
    }
    void TearDown() override { MessageDialogSeam::ClearNextAnswer(); }

    // Each call builds a fresh window, so a second Make in one test reads whatever the first one
    // wrote to settings.
    std::unique_ptr<TTickmindMainForm> Make(MainFormParts parts = {}) {
        return std::make_unique<TTickmindMainForm>(Services(), std::move(parts));
    }
    // The task file the window loads on construction and, as the quitting tests show, writes back
    // when it is destroyed.
    std::string TasksFile() const { return m_dir.File("tasks.dat"); }
};

TEST_F(MainWindowTest, EveryLanguageLineHasItsControl) {
    auto w = Make();
    // Every binding must name an object under the window, so a renamed widget is reported together
    // with its language line.
    for (const LangBinding& b : MainFormLanguage())
        EXPECT_NE(w->findChild<QObject*>(QLatin1String(b.objectName)), nullptr)
            << b.line << " " << b.objectName;
}

TEST_F(MainWindowTest, TextsComeFromTheLanguageFile) {
    auto w = Make();
    EXPECT_EQ(w->windowTitle(), "Tickmind 2.4");
    auto action = [&](const char* n) { return w->findChild<QAction*>(QLatin1String(n)); };
    // The test language returns each line as its section and number, so every expected value shows
    // which line feeds which property.
    EXPECT_EQ(action("ActionAdd")->text(), "wnd#01:3");
    EXPECT_EQ(action("ActionAdd")->toolTip(), "wnd#01:4");
    EXPECT_EQ(action("ActionAbout")->toolTip(), "wnd#01:32");
    EXPECT_EQ(action("ActionExit")->text(), "wnd#01:90");
    EXPECT_EQ(action("MnuItmShowGridLines")->text(), "wnd#01:75");
    // Both grid-line menu items take the same line.
    EXPECT_EQ(action("MnuItmShowGridLines1")->text(), "wnd#01:75");
    EXPECT_EQ(w->findChild<QMenu*>("MnuItmAppearance")->title(), "wnd#01:63");
    EXPECT_EQ(w->findChild<QToolBar*>("PageScroller1")->windowTitle(), "wnd#01:1");
    // The save dialog's title puts the program name before the line.
    EXPECT_EQ(w->findChild<QObject*>("SaveDialog1")->property("title").toString(), "Tickmind - wnd#01:40");
    EXPECT_EQ(w->findChild<QObject*>("OpenDialog1")->property("filter").toString(), "wnd#01:43");
    auto* pages = w->findChild<QTabWidget*>("pcPagesCtrl");
    EXPECT_EQ(pages->tabText(0), "wnd#01:48");
    EXPECT_EQ(pages->tabText(2), "wnd#01:50");
    EXPECT_EQ(pages->currentIndex(), 1); // All, by default
    auto header = [&](const char* list, int c) {
        return w->findChild<QTableView*>(list)->model()->headerData(c, Qt::Horizontal).toString();
    };
    EXPECT_EQ(header("lvHot", 3), "wnd#01:99");
    EXPECT_EQ(header("lvTrash", 3), "wnd#01:101");
    EXPECT_EQ(header("lvAll", 4), "wnd#01:100");
    // Commands whose windows are not there yet cannot be used; adding and leaving can.
    EXPECT_FALSE(action("ActionCopy")->isEnabled());
    EXPECT_TRUE(action("ActionAdd")->isEnabled());
    EXPECT_TRUE(action("ActionExit")->isEnabled());
}

TEST_F(MainWindowTest, AFaultySectionAddsOneWarningTask) {
    // Loading with the given wnd#01 entry reports failure, which puts a faulty section in place
    // for this window.
    ASSERT_FALSE(LoadTestLanguage({{Wnd01, 50}}));
    auto w = Make();
    ASSERT_EQ(w->Tasks().Size(), 1u);
    EXPECT_EQ(w->Tasks()[0].Name, "WARNING");
    EXPECT_EQ(w->Tasks()[0].Text,
              "Something wrong with languge file (section wnd#01) - reinstalling Tickmind may help.");
    // Applying the language again fails again, but no second warning task is added.
    EXPECT_FALSE(w->ApplyMainLanguage());
    EXPECT_EQ(w->Tasks().Size(), 1u); // once per load
    // Listed at once, not only when it fires.
    EXPECT_EQ(w->findChild<QTableView*>("lvAll")->model()->rowCount(), 1);
}

TEST_F(MainWindowTest, QuittingWritesTheViewSettingsAndThenTheTaskFile) {
    test::WriteBytes(TasksFile(),
                     "[Tickmind]\r\nVersion=2.4\r\n\r\n[Task 0]\r\nName=Keep me\r\nStart=46000\r\n"
                     "[Task 1]\r\nName=Gone\r\nStart=46000\r\n");
    auto w = Make();
    ASSERT_EQ(w->Tasks().Size(), 2u);
    // Marking the second task as removed for good keeps it out of the saved file.
    w->Tasks()[1].ID = IdRemovedForGood;
    w->findChild<QTabWidget*>("pcPagesCtrl")->setCurrentIndex(2);
    w->show();
    // Counting file writes from here isolates the writes caused by closing.
    const std::size_t writes = m_settings.FileWrites();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(m_settings.FileWrites(), writes + 1); // every view setting in one write
    EXPECT_EQ(Read(m_settings, keys::ActivePage), "2");
    EXPECT_EQ(m_settings.ReadIntSetting("Common\\Hot", "0", 0),
              w->findChild<QTableView*>("lvHot")->horizontalHeader()->sectionSize(0));
    // Overwriting the file before destruction shows that the window writes its own task list
    // instead of keeping what is on disk.
    test::WriteBytes(TasksFile(), "changed on disk meanwhile");
    w.reset();
    const std::string saved = test::ReadBytes(TasksFile());
    EXPECT_NE(saved.find("Name=Keep me"), std::string::npos);
    EXPECT_EQ(saved.find("Name=Gone"), std::string::npos);
    EXPECT_FALSE(MessageDialogSeam::LastRequest()); // nothing asked
}

TEST_F(MainWindowTest, ExitQuestionAndItsCheckBox) {
    Write(m_settings, keys::ConfirmExit, 1);
    auto w = Make();
    w->show();
    // The seam answers No with the check box ticked. No keeps the window open, and the ticked box
    // turns the confirmation setting off.
    MessageDialogSeam::SetNextAnswer(MrNo, true);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    const auto asked = MessageDialogSeam::LastRequest();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->text, "Messages:4");
    EXPECT_EQ(asked->caption, "!Tickmind 2.4");
    EXPECT_TRUE(asked->withCheckBox);
    EXPECT_EQ(Read(m_settings, keys::ConfirmExit), 0); // the box was ticked
    EXPECT_FALSE(w->ExitRequested());

    // With the question turned on again, answering Yes lets RequestExit hide the window.
    Write(m_settings, keys::ConfirmExit, 1);
    MessageDialogSeam::SetNextAnswer(MrYes);
    w->RequestExit();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindowTest, CloseRequestFromOutsideAsksNothing) {
    Write(m_settings, keys::ConfirmExit, 1);
    auto w = Make();
    w->show();
    // A close sent by message skips the exit question even though confirmation is on.
    w->CloseByMessage();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(MessageDialogSeam::LastRequest());
}

TEST_F(MainWindowTest, AFailedSaveIsShownAndKeepsThePreviousFile) {
    test::WriteBytes(TasksFile(), "[Tickmind]\r\nVersion=2.4\r\n\r\n[Task 0]\r\nName=Old\r\n");
    auto w = Make();
    // A directory at the path of the temporary file, the task file name plus a dollar sign, makes
    // writing it fail, so the real file is never replaced.
    std::filesystem::create_directory(TasksFile() + "$"); // the temporary file cannot be written
    MessageDialogSeam::SetNextAnswer(MrOk);
    EXPECT_FALSE(w->SaveTaskFile());
    const auto shown = MessageDialogSeam::LastRequest();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, MsgKind::Error);
    EXPECT_TRUE(shown->text.startsWith("Messages:0"));
    EXPECT_EQ(test::ReadBytes(TasksFile()), "[Tickmind]\r\nVersion=2.4\r\n\r\n[Task 0]\r\nName=Old\r\n");
    // Removed so that later writes in this directory are not blocked.
    std::filesystem::remove(TasksFile() + "$");
}

// At quit no window may open any more (a full disk at logout would hold the program up for
// good): the failure is only reported, and the previous file stays.
TEST_F(MainWindowTest, AFailedSaveAtQuitAsksNothing) {
    test::WriteBytes(TasksFile(), "[Tickmind]\r\nVersion=2.4\r\n\r\n[Task 0]\r\nName=Old\r\n");
    auto w = Make();
    w->show();
    // Closing by message puts the window into quitting. The save at destruction must then raise no
    // dialog, even though an answer is queued.
    w->CloseByMessage();
    std::filesystem::create_directory(TasksFile() + "$"); // the temporary file cannot be written
    MessageDialogSeam::ClearLastRequest();
    MessageDialogSeam::SetNextAnswer(MrOk);
    w.reset();
    EXPECT_FALSE(MessageDialogSeam::LastRequest());
    EXPECT_EQ(test::ReadBytes(TasksFile()), "[Tickmind]\r\nVersion=2.4\r\n\r\n[Task 0]\r\nName=Old\r\n");
    std::filesystem::remove(TasksFile() + "$");
}

TEST_F(MainWindowTest, HideShowAnswersAnOpenMessageFirst) {
    auto w = Make();
    w->show();
    QWidget message;
    message.setWindowTitle("!Tickmind 2.4");
    // A top-level widget titled like the program's own messages is enough for HideOrShow to find
    // it.
    message.show();
    w->HideOrShow(); // brings the message forward, leaves the window as it is
    EXPECT_FALSE(w->isMinimized());
    message.hide();
    // With no message open, HideOrShow minimises a shown window, and the next call restores it.
    w->HideOrShow();
    EXPECT_TRUE(w->isMinimized());
    w->HideOrShow();
    EXPECT_FALSE(w->isMinimized());
}

TEST_F(MainWindowTest, PanelSwitchesAreKeptAtOnce) {
    auto w = Make();
    w->show();
    QAction* legend = w->findChild<QAction*>("ActionShowLegend");
    ASSERT_TRUE(legend->isChecked());
    // Triggering the action writes the setting at once, not at quit, so a second window built
    // right after reads it.
    legend->trigger();
    EXPECT_EQ(Read(m_settings, keys::LegendVisible), 0);
    EXPECT_FALSE(w->findChild<QWidget*>("pnlLegend")->isVisible());
    auto again = Make();
    EXPECT_FALSE(again->findChild<QAction*>("ActionShowLegend")->isChecked());
}

// The tray menu: Hide (the default) and Show, then the shown items of the table in its order,
// each running the window's action; while a modal window is open only Exit is offered.
TEST_F(MainWindowTest, TrayMenuRunsTheWindowsActions) {
    int typesOpened = 0;
    bool typesOffered = true;
    QMenu* menu = nullptr;
    MainFormParts parts;
    parts.openTypesWindow = [&](TTickmindMainForm& owner) {
        ++typesOpened;
        // The callback emits the tray menu's aboutToShow while the types window counts as open,
        // recording what the menu offers during a modal window.
        Q_EMIT menu->aboutToShow();
        typesOffered = owner.findChild<QAction*>("TrayActionTaskTypes")->isEnabled();
        EXPECT_FALSE(owner.findChild<QAction*>("MnuItmHide")->isEnabled());
        EXPECT_TRUE(owner.findChild<QAction*>("TrayActionExit")->isEnabled());
        return false;
    };
    auto w = Make(std::move(parts));
    menu = w->findChild<QMenu*>("TrayMenu");
    ASSERT_NE(menu, nullptr);
    // Expected order: Hide and Show, then every shown table item. Separators appear as "-", and
    // actions are named Tray plus the action's declared name.
    std::vector<std::string> expected = {"MnuItmHide", "MnuItmShow"};
    for (const TrayMenuItem& item : TrayMenuItems())
        if (item.shown) expected.push_back(item.separator ? "-" : "Tray" + std::string(DeclOf(item.id).name));
    std::vector<std::string> names;
    for (QAction* a : menu->actions())
        names.push_back(a->isSeparator() ? "-" : a->objectName().toStdString());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.back(), "TrayActionExit");
    EXPECT_NE(std::find(names.begin(), names.end(), "TrayActionTaskTypes"), names.end());
    // Before the window is shown or minimised, Hide is the default item.
    EXPECT_EQ(menu->defaultAction(), w->findChild<QAction*>("MnuItmHide"));

    Q_EMIT menu->aboutToShow();
    QAction* types = w->findChild<QAction*>("TrayActionTaskTypes");
    EXPECT_TRUE(types->isEnabled());
    EXPECT_EQ(types->text(), "wnd#01:29"); // the action's caption from the language file
    types->trigger();
    EXPECT_EQ(typesOpened, 1);
    // typesOffered was read while the types window was open, so false means the item was disabled
    // during it.
    EXPECT_FALSE(typesOffered);

    w->show();
    // Minimising makes Show the default, and Hide is hidden.
    w->showMinimized();
    EXPECT_EQ(menu->defaultAction(), w->findChild<QAction*>("MnuItmShow"));
    EXPECT_TRUE(w->findChild<QAction*>("MnuItmShow")->isVisible());
    EXPECT_FALSE(w->findChild<QAction*>("MnuItmHide")->isVisible());
}

TEST_F(MainWindowTest, WithoutANextTaskTheInformationLineIsEmpty) {
    auto w = Make();
    EXPECT_TRUE(w->findChild<QLabel*>("lblNextTask")->text().isEmpty());
}

// The day line names the day and month in the language in use.
TEST_F(MainWindowTest, DayLineSpeaksTheLanguageInUse) {
    {
        auto w = Make();
        // The fixture clock's day is a Saturday.
        EXPECT_TRUE(w->findChild<QLabel*>("lblDayLine")->text().contains("Saturday"));
    }
    // A language whose Info section names polski changes the day and month names in the next
    // window built.
    ASSERT_TRUE(m_language.LoadLanguageText(
        test::MakeLanguageText({}, "[Info]\r\nLanguage=polski\r\nTickmindVersion=2.4\r\n")));
    auto w = Make();
    const QString line = w->findChild<QLabel*>("lblDayLine")->text();
    EXPECT_TRUE(line.contains("sobota")) << line.toStdString();
    EXPECT_TRUE(line.contains("grudnia")) << line.toStdString();
}

// The panels' pop-up menu holds the three switches; a double click on the information panel's
// picture hides it; its stored height comes back within 21 to 150 pixels.
TEST_F(MainWindowTest, PanelsMenuPictureAndHeight) {
    // 90 lies inside the allowed range, so it is used unchanged.
    m_settings.WriteIntSetting("Common", "InfoHeight", 90);
    auto w = Make();
    w->resize(800, 600);
    w->show();
    std::vector<std::string> names;
    for (QAction* a : w->findChild<QMenu*>("pmnuPanels")->actions())
        names.push_back(a->objectName().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"ActionShowLegend", "ActionInfo", "ActionLogo"}));
    auto* info = w->findChild<QWidget*>("pnlInfo");
    EXPECT_EQ(info->height(), 90);

    auto* picture = w->findChild<QLabel*>("Image4");
    QTest::mouseDClick(picture, Qt::LeftButton, {}, picture->rect().center());
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(Read(m_settings, keys::InfoVisible), 0);

    // 400 is above the limit, so the panel returns no taller than 150 pixels.
    m_settings.WriteIntSetting("Common", "InfoHeight", 400);
    m_settings.WriteIntSetting("Common", "InfoVisible", 1);
    auto again = Make();
    again->resize(800, 600);
    again->show();
    EXPECT_LE(again->findChild<QWidget*>("pnlInfo")->height(), 150);
}

// A click in the Hot list stops the tray signal, on its row or on the empty space below it, in
// the table and in the icon view alike; one in All leaves it going.
TEST_F(MainWindowTest, AClickInTheHotListStopsTheTraySignal) {
    // Due an hour ago, so the task is overdue and listed in Hot.
    const TDateTime due = m_clock.Now() - 1.0 / 24;
    WriteTasks({test::TaskSection(0, "Overdue", due, "Activation=" + FormatReal(due) + "\r\n")});
    m_settings.WriteIntSetting("Settings\\Tray", "FlashingTrayIcon", 1);
    struct Case {
        int tab; // 0 Hot, 1 All
        bool onRow;
        bool stops;
    };
    for (const int style : {3, 0}) { // the table, the icons
        m_settings.WriteIntSetting("Common\\Hot", "Style", style);
        m_settings.WriteIntSetting("Common\\All", "Style", style);
        auto w = Make();
        w->TickTimer()->stop(); // the overdue task stays in Hot, no reminder over the list
        w->resize(800, 600);
        w->show();
        auto* animator = w->findChild<TrayAnimator*>();
        ASSERT_NE(animator, nullptr);
        for (const Case c :
             {Case{1, true, false}, Case{1, false, false}, Case{0, true, true}, Case{0, false, true}}) {
            const std::string what = std::string(c.tab == 0 ? "Hot" : "All") +
                                     (style == 3 ? " table" : " icons") +
                                     (c.onRow ? ", on the row" : ", below the rows");
            w->findChild<QTabWidget*>("pcPagesCtrl")->setCurrentIndex(c.tab);
            QAbstractItemView* view = w->ActiveList();
            ASSERT_EQ(view->model()->rowCount(), 1) << what;
            // The signal is restarted before every click, so each case starts from a running
            // animation.
            w->TraySignal(QStringLiteral("near"));
            ASSERT_TRUE(animator->IsAnimating());
            // For the empty space, the point is five pixels above the viewport's bottom; the next
            // assertion confirms no row lies there.
            const QPoint at = c.onRow ? view->visualRect(view->model()->index(0, 0)).center()
                                      : QPoint(view->viewport()->width() / 2, view->viewport()->height() - 5);
            ASSERT_EQ(view->indexAt(at).isValid(), c.onRow) << what;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            EXPECT_EQ(animator->IsAnimating(), !c.stops) << what;
        }
    }
}

// Closing with hide-to-tray leaves Show as the tray's default; unticking minimise-to-tray in the
// settings then brings the hidden window back, as nothing else could reach it without the icon.
TEST_F(MainWindowTest, LeavingTheTrayInTheSettingsBringsTheHiddenWindowBack) {
    Write(m_settings, keys::HideToTrayOnClose, 1);
    Write(m_settings, keys::MinimizeToTray, 1);
    MainFormParts parts;
    // The settings callback turns minimise-to-tray off, as if it had been unticked in the window.
    parts.openSettings = [this](TTickmindMainForm&) { Write(m_settings, keys::MinimizeToTray, 0); };
    auto w = Make(std::move(parts));
    w->show();
    w->TrayIcon()->setVisible(true);
    auto* menu = w->findChild<QMenu*>("TrayMenu");
    EXPECT_EQ(menu->defaultAction()->objectName(), "MnuItmHide");

    // With hide-to-tray on close, closing only hides the window and makes Show the tray's default.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(menu->defaultAction()->objectName(), "MnuItmShow");

    w->findChild<QAction*>("ActionSettings")->trigger();
    EXPECT_FALSE(w->TrayIcon()->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(menu->defaultAction()->objectName(), "MnuItmHide");
}

TEST_F(MainWindowTest, AnEmptyAllListSaysThatInsertAddsATask) {
    Language older; // a file from before the line: the English text, and no warning task
    ASSERT_TRUE(older.LoadLanguageText(test::MakeLanguageText({{Wnd01, LineAllListEmpty}})));
    struct Case {
        const char* what;
        Language& language;
        QString hint;
    };
    // The current language has the line and shows it as it is; the older one falls back to the
    // built-in English text.
    const Case cases[] = {{"the file's line", m_language, QStringLiteral("wnd#01:119")},
                          {"an older file", older, QString::fromLatin1(AllListEmptyText)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(TasksFile()); // the previous window saved its task
        // The window is built on the language chosen for this case.
        auto w = std::make_unique<TTickmindMainForm>(Services(c.language));
        w->TickTimer()->stop();
        EXPECT_EQ(w->Tasks().Size(), 0u);
        TaskListPage& all = w->ListPage(ListKind::All);
        auto* hint = all.Table()->viewport()->findChild<QLabel*>("lblEmptyHint");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text(), c.hint);
        EXPECT_TRUE(all.EmptyHintShown());
        // Only the All page shows the hint; Hot and Trash do not, although they are empty too.
        EXPECT_FALSE(w->ListPage(ListKind::Hot).EmptyHintShown());
        EXPECT_FALSE(w->ListPage(ListKind::Trash).EmptyHintShown());

        // One task, in either look of the list, and the line goes; without it the line is back.
        TTask& task = AddTask(w->Tasks(), MakeWarningTask("a task", m_clock.Now()));
        // Adding the task does not update the views by itself; RefreshList refills Hot and All.
        w->RefreshList(TTickmindMainForm::Refill::HotAndAll);
        for (int style : {3, 0}) {
            all.SetStyle(style);
            EXPECT_FALSE(all.EmptyHintShown()) << style;
        }
        // Moving the only task to Trash empties All again, yet Trash still shows no hint.
        w->AddToTrash(task);
        w->RefreshList(TTickmindMainForm::Refill::HotAndAll);
        EXPECT_TRUE(all.EmptyHintShown());
        EXPECT_FALSE(w->ListPage(ListKind::Trash).EmptyHintShown());
    }
}

TEST_F(MainWindowTest, TheVersionCheckStartsWhenTheWindowIsFirstShown) {
    // Runs once with the check asked for and once without.
    for (const int asked : {1, 0}) {
        SCOPED_TRACE(asked);
        Write(m_settings, keys::CheckForNewerVersion, asked);
        int started = 0;
        MainFormParts parts;
        parts.startVersionCheck = [&] { ++started; };
        auto w = Make(std::move(parts));
        w->TickTimer()->stop();
        // Hidden in the tray after a log-in start: no check.
        w->TrayIcon()->setVisible(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(started, 0);
        w->show();
        EXPECT_EQ(started, asked);
        w->hide();
        w->show();
        EXPECT_EQ(started, asked); // once per run
    }
}

TEST_F(MainWindowTest, ANewerVersionFoundWhileInTheTrayWaitsForTheWindow) {
    QString offered;
    MainFormParts parts;
    parts.openDownload = [&](TTickmindMainForm&, const QString& version, const QString&) {
        offered = version;
    };
    bool aboutShown = false;
    parts.openAbout = [&](TTickmindMainForm&) { aboutShown = true; };
    auto w = Make(std::move(parts));
    w->TickTimer()->stop();
    w->show();
    w->TrayIcon()->setVisible(true);
    w->hide(); // into the tray
    MessageDialogSeam::ClearLastRequest();
    MessageDialogSeam::SetNextAnswer(MrYes);
    // The found version is held back while the window is hidden, so there is no question and no
    // download window yet.
    w->NewerVersionFound(QStringLiteral("2.5"), QStringLiteral("setup.bin"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(MessageDialogSeam::LastRequest());
    EXPECT_TRUE(offered.isEmpty());
    // A modal window opened and closed from the tray meanwhile does not bring it up either.
    w->findChild<QAction*>("ActionAbout")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(aboutShown);
    EXPECT_FALSE(MessageDialogSeam::LastRequest());
    EXPECT_FALSE(w->isVisible());

    // Showing the window releases the held offer. qWaitFor processes events until the download
    // callback runs, after the question the seam answers with Yes.
    w->BringToFront(); // the tray's Show
    ASSERT_TRUE(QTest::qWaitFor([&] { return !offered.isEmpty(); }));
    EXPECT_EQ(offered, QStringLiteral("2.5"));
    EXPECT_TRUE(MessageDialogSeam::LastRequest());
}

} // namespace
} // namespace tickmind
