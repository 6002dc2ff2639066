#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <map>

#include "core/settings_keys.h"
#include "core/values.h"
#include "mainwindow/main_window.h"
#include "mainwindow/task_list_model.h"
#include "mainwindow/tick_driver.h"
#include "support/app_services_fixture.h"
#include "support/fake_sound_player.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

using test::TaskSection;

const TDateTime Now = ComposeDateTime(2026, 12, 12, 12, 0, 0, 0);

class TickTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    TickTest() : AppServicesFixture(Now) {}
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage()); }
    std::unique_ptr<TTickmindMainForm> Make() {
        AppServices services = Services();
        services.soundPlayer = &m_player;
        MainFormParts parts;
        parts.makeReminder = [this](TTask& t, TTickmindMainForm&) {
            m_reminded.push_back(t.Name);
            auto* reminder = new QObject;
            m_reminders.push_back(reminder);
            return reminder;
        };
        parts.runCommand = [this](TTask& t, TTickmindMainForm&) {
            if (m_commands) m_commands(t);
        };
        auto w = std::make_unique<TTickmindMainForm>(services, std::move(parts));
        w->TickTimer()->stop(); // the test drives the ticks
        return w;
    }
    std::string Saved() const { return test::ReadBytes(m_dir.File("tasks.dat")); }

    test::FakeSoundPlayer m_player;
    std::vector<std::string> m_reminded;
    std::vector<QPointer<QObject>> m_reminders;
    std::function<void(TTask&)> m_commands; // what a test does with fired tasks' commands
};

TEST_F(TickTest, DueTasksFireThreeAtATimeWithTheirSounds) {
    WriteTasks({TaskSection(0, "a", Now - OneMinute, "Sound=\x95\r\n"),
                TaskSection(1, "b", Now - OneMinute, "Sound=\x95\x95\x95\x33\r\n"),
                TaskSection(2, "c", Now - OneMinute, "Sound=/nowhere/missing.wav\r\n"),
                TaskSection(3, "d", Now - OneMinute), TaskSection(4, "e", Now - OneMinute),
                TaskSection(5, "later", Now + 3)});
    auto w = Make();
    w->Tick();
    EXPECT_EQ(m_reminded, (std::vector<std::string>{"a", "b", "c"}));
    // Stored melody 3 is the fourth, "Emergency".
    EXPECT_EQ(m_player.played, (std::vector<std::string>{"system", "melody:4", "system"}));
    EXPECT_EQ(w->OpenReminderCount(), 3);
    EXPECT_EQ(w->TickTimer()->interval(), 10000);
    // Written at once: open reminders are stored as snoozed, so they fire again after a restart.
    EXPECT_NE(Saved().find("Name=a\r\n"), std::string::npos);
    TaskList reread;
    LoadTaskText(reread, Saved(), false, m_language, m_clock);
    EXPECT_TRUE(reread[0].Snoozed && reread[1].Snoozed && reread[2].Snoozed);
    EXPECT_FALSE(reread[3].Snoozed);

    m_clock.Advance(10 * OneSecond);
    w->Tick();
    EXPECT_EQ(m_reminded, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    w->Tick();
    EXPECT_EQ(m_reminded.size(), 5u); // nothing fires twice while its reminder is open
}

TEST_F(TickTest, AnswersBringTheListsAndTheFileUpToDate) {
    Write(m_settings, keys::MoveFinishedToTrash, 1);
    WriteTasks({TaskSection(0, "once", Now - OneMinute), TaskSection(1, "other", Now + 5)});
    auto w = Make();
    w->Tick();
    ASSERT_EQ(m_reminders.size(), 1u);
    // The reminder acknowledged the single task before it answered.
    TTask& once = *w->FindTask(0, false);
    once.InReminder = false;
    once.Ended = true;
    w->ReminderAnswered(0, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_reminders[0].isNull());
    EXPECT_TRUE(once.Removed);
    EXPECT_EQ(w->Model(ListKind::Trash)->rowCount(), 1);
    EXPECT_EQ(w->OpenReminderCount(), 0);
    TaskList reread;
    LoadTaskText(reread, Saved(), false, m_language, m_clock);
    EXPECT_TRUE(reread[0].Removed);
    EXPECT_FALSE(reread[0].Snoozed);

    // An answer for a task that is gone changes nothing else and still saves.
    w->FindTask(1, false)->ID = IdRemovedForGood;
    w->ReminderAnswered(1, false);
    EXPECT_EQ(Saved().find("Name=other"), std::string::npos);
}

TEST_F(TickTest, TasksEnteringHotAreSignalled) {
    WriteTasks({TaskSection(0, "soon", Now + 2)});
    auto w = Make();
    EXPECT_EQ(w->Model(ListKind::Hot)->rowCount(), 0);
    m_clock.Advance(1.5); // now half a day before its activation
    w->Tick();
    EXPECT_EQ(w->Model(ListKind::Hot)->rowCount(), 1);
    EXPECT_TRUE(m_reminded.empty());
}

// Idle, with nothing due, the GUI thread sleeps between ticks: no timer of the window, its tray,
// panels or lists (nor a Qt timer behind them) fires in between, and the tick's is the only one
// running.
TEST_F(TickTest, IdleWindowRunsNoTimerBetweenTicks) {
    std::vector<std::string> sections;
    for (int i = 0; i < 1000; ++i)
        sections.push_back(TaskSection(i, "task " + std::to_string(i), Now + 30 + i));
    WriteTasks(sections);
    auto w = Make();
    w->show();
    w->Tick();         // and the timer runs again, ten seconds ahead
    QTest::qWait(300); // what showing the window scheduled is over

    struct TimerEvents : QObject {
        std::map<std::string, int> byReceiver;
        bool eventFilter(QObject* receiver, QEvent* event) override {
            if (event->type() == QEvent::Timer) ++byReceiver[receiver->metaObject()->className()];
            return false;
        }
    } timerEvents;
    qApp->installEventFilter(&timerEvents);
    QTest::qWait(1500);
    qApp->removeEventFilter(&timerEvents);
    for (const auto& [receiver, count] : timerEvents.byReceiver)
        ADD_FAILURE() << count << " timer events for " << receiver;
    for (const QTimer* timer : w->findChildren<QTimer*>())
        EXPECT_TRUE(!timer->isActive() || timer == w->TickTimer()) << timer->objectName().toStdString();
    EXPECT_TRUE(w->TickTimer()->isActive());
}

} // namespace
} // namespace tickmind

namespace tickmind {
namespace {

TEST_F(TickTest, CommandsGoToTheHandlerAfterTheSave) {
    WriteTasks({TaskSection(0, "line", Now - OneMinute, "Command=touch /tmp/x\r\n"),
                TaskSection(1, "halt", Now - OneMinute, "Command=\x95\x95\x95 2\r\n"),
                TaskSection(2, "minimise", Now - OneMinute, "MinimizeOthers=1\r\n")});
    auto w = Make();
    std::vector<std::string> handled;
    m_commands = [&](TTask& t) {
        handled.push_back(t.Name);
        // The file already holds the settled shutdown task when the countdown would open.
        if (t.Name == "halt") {
            EXPECT_NE(Saved().find("Ended=1"), std::string::npos);
            // While the countdown is open, the task fired after it has no reminder yet.
            EXPECT_EQ(m_reminded, (std::vector<std::string>{"line", "halt"}));
        }
    };
    w->Tick();
    // A task without a command still goes to the handler, which minimises other windows for it.
    EXPECT_EQ(handled, (std::vector<std::string>{"line", "halt", "minimise"}));
}

TEST_F(TickTest, AnImportEndsTheTickAfterTheCommandsOfTasksFiredBeforeIt) {
    WriteTasks({TaskSection(0, "line", Now - OneMinute, "Command=touch /tmp/x\r\n"),
                TaskSection(1, "halt", Now - OneMinute, "Command=\x95\x95\x95 2\r\n"),
                TaskSection(2, "import", Now - OneMinute, "Command=\xFF\xFF\xFF 1:/nowhere/in.dat\r\n"),
                TaskSection(3, "after", Now - OneMinute, "Command=touch /tmp/y\r\n")});
    auto w = Make();
    std::vector<std::string> handled;
    m_commands = [&](TTask& t) { handled.push_back(t.Name); };
    w->Tick();
    EXPECT_EQ(m_reminded, (std::vector<std::string>{"line", "halt", "import"}));
    EXPECT_EQ(handled, (std::vector<std::string>{"line", "halt"}));
    // The shutdown task was settled and saved before its countdown was handed over.
    TaskList reread;
    LoadTaskText(reread, Saved(), false, m_language, m_clock);
    EXPECT_TRUE(reread[1].Ended);

    m_clock.Advance(10 * OneSecond);
    w->Tick(); // the task after the import waited for this tick
    EXPECT_EQ(handled, (std::vector<std::string>{"line", "halt", "after"}));
}

} // namespace
} // namespace tickmind
