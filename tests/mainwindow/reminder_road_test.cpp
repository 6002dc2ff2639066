/*
 * Follows one reminder end to end with the real TMsgThread and TMsgFrm. Start writes a single task
 * and routes makeReminder through the test, so the thread is created here and remembered in
 * m_thread; it then runs one Tick and lets queued events build and show the window. Each test
 * answers in the reminder window, Answered drains the queued answer and deferred deletes, and
 * Reread loads the saved task file to check what the main window wrote. The answer reaches
 * ReminderAnswered through a queued connection, so its results appear only after the event loop
 * runs.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "core/values.h"
#include "mainwindow/main_window.h"
#include "reminders/reminder_thread.h"
#include "reminders/reminder_window.h"
#include "support/app_services_fixture.h"
#include "support/fake_sound_player.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

// A fixed instant, so start and activation times in the task text are relative to a known clock.
const TDateTime Now = ComposeDateTime(2026, 12, 12, 12, 0, 0, 0);

// The road of one reminder with the real reminder threads and windows: the tick fires the
// task, the window answers, the main window brings the lists and the file up to date.
class ReminderRoad : public ::testing::Test, public test::AppServicesFixture {
  protected:
    ReminderRoad() : AppServicesFixture(Now) {}
    void SetUp() override { ASSERT_TRUE(LoadShippedLanguage()); }
    std::unique_ptr<TTickmindMainForm> Start(const std::string& task) {
        WriteTasks({task});
        m_services.soundPlayer = &m_player;
        MainFormParts parts;
        // m_thread is a QPointer, so it becomes null once the thread object is deleted; the OK
        // test relies on this to see that the reminder has gone.
        parts.makeReminder = [this](TTask& t, TTickmindMainForm& owner) -> QObject* {
            auto* reminder = new TMsgThread(m_services, m_player, t, &owner);
            QObject::connect(reminder, &TMsgThread::answered, &owner, &TTickmindMainForm::ReminderAnswered,
                             Qt::QueuedConnection);
            m_thread = reminder;
            return reminder;
        };
        auto w = std::make_unique<TTickmindMainForm>(m_services, std::move(parts));
        // The timer is stopped so that only the Tick call below fires reminders.
        w->TickTimer()->stop();
        w->Tick();
        QCoreApplication::processEvents(); // the queued steps build and show the window
        QCoreApplication::processEvents();
        return w;
    }
    TTask Reread() {
        TaskList list;
        // Parses the file as written, with the fixture language and clock; every test here holds a
        // single task, read at index 0.
        LoadTaskText(list, test::ReadBytes(m_dir.File("tasks.dat")), false, m_language, m_clock);
        return list[0];
    }
    void Answered() {
        // Several passes let the queued answer, the main window's handling and its save all run;
        // deferred deletes are then delivered so the thread object is really destroyed.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    test::FakeSoundPlayer m_player;
    QPointer<TMsgThread> m_thread;
};

TEST_F(ReminderRoad, OkEndsASingleTaskAndTheFileSaysSo) {
    auto w = Start("[Task 0]\r\nName=Dentist\r\nText=Bring the card\r\nStart=" + FormatReal(Now - OneMinute) +
                   "\r\nSound=\x95\r\n");
    ASSERT_TRUE(m_thread);
    TMsgFrm* window = m_thread->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(w->FindTask(0, false)->InReminder);
    EXPECT_TRUE(Reread().Snoozed); // an open reminder is kept across a restart
    // The fake player records every name played, and exactly one play is expected here.
    EXPECT_EQ(m_player.played, std::vector<std::string>{"system"});
    window->findChild<QAbstractButton*>("btnOK")->click();
    Answered();
    EXPECT_TRUE(m_thread.isNull());
    const TTask saved = Reread();
    EXPECT_TRUE(saved.Ended);
    EXPECT_FALSE(saved.Snoozed);
    EXPECT_EQ(w->OpenReminderCount(), 0);
    EXPECT_GE(m_player.stops, 1); // the window stops the sound when it goes
}

TEST_F(ReminderRoad, EndingACycleAndSnoozingFiveMinutes) {
    // Snoozed until a minute ago, so it is due now.
    const std::string cyclic = "[Task 0]\r\nName=Stand-up\r\nStart=" + FormatReal(Now - 2) +
                               "\r\nCycleMode=1\r\nCycle_1=2\r\nCycle_2=1\r\nSnoozed=1\r\nActivation=" +
                               FormatReal(Now - OneMinute) + "\r\n";
    {
        auto w = Start(cyclic);
        ASSERT_TRUE(m_thread && m_thread->Window());
        // Ending the cycle ends the task even though it repeats.
        m_thread->Window()->EndCycleClick();
        Answered();
        EXPECT_TRUE(Reread().Ended);
    }
    {
        auto w = Start(cyclic);
        ASSERT_TRUE(m_thread && m_thread->Window());
        // The five-minute snooze is picked before OK, so OK snoozes instead of ending. The new
        // activation is exactly Now plus five minutes because the fixture clock does not move.
        m_thread->Window()->findChild<QAction*>("N5minutes1")->trigger();
        m_thread->Window()->findChild<QAbstractButton*>("btnOK")->click();
        Answered();
        const TTask saved = Reread();
        EXPECT_TRUE(saved.Snoozed);
        EXPECT_FALSE(saved.Ended);
        EXPECT_EQ(FormatIsoDateTime(saved.Activation), FormatIsoDateTime(Now + 5 * OneMinute));
    }
}

} // namespace
} // namespace tickmind
