// A fired task's command: which of minimising, the shutdown countdown and the command line runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/language.h"
#include "core/date_time.h"
#include "core/task.h"
#include "reminders/fired_command.h"
#include "support/fake_desktop_windows.h"
#include "support/fake_shutdown_service.h"
#include "support/language_files.h"

namespace tickmind {
namespace {

// Prefix that turns a task's command into a shutdown order; what follows decides it, as the tests
// show: "20" gives a reboot with the flag set, while "0", "abc" and "12" give nothing.
const std::string P = "\x95\x95\x95 ";

// Pins the time so a fired command never depends on the real clock.
class FixedClock final : public Clock {
  public:
    TDateTime Now() const override { return ComposeDateTime(2024, 3, 13, 12, 0, 0, 0); }
};

class FiredCommandTest : public ::testing::Test {
  protected:
    FiredCommandTest() { m_language.LoadLanguageText(test::MakeLanguageText()); }

    // Builds task 7 with RunMinimized set and hands it to RunFiredCommand with services that
    // record each background job and each added task instead of acting. 4242 matches the pid of
    // the fake window that stands for the program itself.
    void Fire(const std::string& command, bool minimizeOthers = false) {
        TTask task;
        task.ID = 7;
        task.Name = "Backup";
        task.Text = "nightly";
        task.Command = command;
        task.MinimizeOthers = minimizeOthers;
        task.RunMinimized = true;
        const FiredCommandServices services{
            m_language,
            m_clock,
            m_shutdown,
            m_desktop,
            [this](const CommandJob& job) { m_jobs.push_back(job); },
            [this](std::unique_ptr<TTask> t) { m_added.push_back(std::move(t)); },
            4242,
            0};
        RunFiredCommand(services, task);
    }

    Language m_language;
    FixedClock m_clock;
    test::FakeShutdownService m_shutdown;
    test::FakeDesktopWindows m_desktop{
        {{.id = 1, .pid = 100, .title = "Editor", .visible = true, .owned = false},
         {.id = 2, .pid = 4242, .title = "Tickmind", .visible = true, .owned = false}}};
    std::vector<CommandJob> m_jobs;
    std::vector<std::unique_ptr<TTask>> m_added;
};

TEST_F(FiredCommandTest, CommandLineStartsInTheBackgroundWithTheTaskValues) {
    Fire("xdg-open /tmp/report.pdf");
    ASSERT_EQ(m_jobs.size(), 1u);
    EXPECT_EQ(m_jobs[0].command, "xdg-open /tmp/report.pdf");
    EXPECT_EQ(m_jobs[0].name, "Backup");
    EXPECT_EQ(m_jobs[0].text, "nightly");
    EXPECT_TRUE(m_jobs[0].runMinimized);
    EXPECT_EQ(m_jobs[0].taskId, 7);
    EXPECT_FALSE(m_jobs[0].IsTestRun());
    EXPECT_TRUE(m_shutdown.requests.empty());
    EXPECT_TRUE(m_desktop.minimized.empty());
}

TEST_F(FiredCommandTest, ShutdownCommandRunsTheCountdownAndNoCommandLine) {
    Fire(P + "20");
    ASSERT_EQ(m_shutdown.requests.size(), 1u);
    EXPECT_EQ(m_shutdown.requests[0], (ShutdownOrder{ShutdownKind::Reboot, true}));
    EXPECT_TRUE(m_jobs.empty());
    EXPECT_TRUE(m_added.empty());
}

TEST_F(FiredCommandTest, RefusedShutdownLeavesAWarningTask) {
    // The fake service refuses with a reason; the refusal has to surface as a task named WARNING.
    m_shutdown.answer = {false, "Access denied"};
    Fire(P + "2");
    ASSERT_EQ(m_added.size(), 1u);
    EXPECT_EQ(m_added[0]->Name, "WARNING");
}

TEST_F(FiredCommandTest, ShutdownPrefixWithoutAKindRunsNothingAtAll) {
    // Never handed to the shell as a command line either.
    for (const std::string& command : {P + "0", P + "abc", P + "12"})
        Fire(command);
    EXPECT_TRUE(m_shutdown.requests.empty());
    EXPECT_TRUE(m_jobs.empty());
}

TEST_F(FiredCommandTest, OtherWindowsAreMinimisedFirstEvenWithoutACommand) {
    // With an empty command only window 1 is minimised, since window 2 carries pid 4242, and no
    // job is made; the second fire minimises it again and passes minimizeOthers on in its job.
    Fire("", true);
    EXPECT_EQ(m_desktop.minimized, std::vector<std::uint64_t>{1});
    EXPECT_TRUE(m_jobs.empty());
    Fire("true", true);
    EXPECT_EQ(m_desktop.minimized, (std::vector<std::uint64_t>{1, 1}));
    ASSERT_EQ(m_jobs.size(), 1u);
    EXPECT_TRUE(m_jobs[0].minimizeOthers);
}

} // namespace
} // namespace tickmind
