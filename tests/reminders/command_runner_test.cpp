/*
 * Drives CommandRunner end to end with real shell scripts in a temporary folder. A job's command
 * line has %t and %n replaced by the task's text and name, is started in the background, and one
 * Finished signal reports whether it started. A failed test run from the editor (TryTaskId)
 * reaches the warning dialog through the TestRunFailed connection made in SetUp, while a fired
 * task's failure is only logged. Documents, folders and URLs go to an injectable opener. A
 * runMinimized job has its new window found and minimised through an injected DesktopWindows, and
 * MinimizeOthers and StartedWindowMinimizer are checked against a fake window list.
 */
#include "reminders/command_runner.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <unistd.h>

#include "core/messages.h"
#include "platform/desktop_windows.h"
#include "support/fake_desktop_windows.h"
#include "support/fake_event_sound.h"
#include "support/temp_dir.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

// A program that writes each argument after the first into <first>/argN and then <first>/done.
constexpr char ArgsScript[] = "#!/bin/sh\n"
                              "out=\"$1\"; shift; i=0\n"
                              "for a in \"$@\"; do i=$((i+1)); printf '%s' \"$a\" > \"$out/arg$i\"; done\n"
                              ": > \"$out/done\"\n";

// Fills only the four values the tests vary; every other CommandJob field, such as runMinimized,
// keeps its default unless a test sets it afterwards.
CommandJob Job(std::string command, std::string name, std::string text, int taskId) {
    CommandJob job;
    job.command = std::move(command);
    job.name = std::move(name);
    job.text = std::move(text);
    job.taskId = taskId;
    return job;
}

// Each test gets a fresh temporary folder holding an executable copy of ArgsScript and an empty
// out folder for the script's files, plus its own runner whose signals and timer are under test.
class CommandRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A dialog request left by an earlier test would break the "nothing shown" checks, so the
        // seam is cleared and primed with MrOk before every test.
        MessageDialogSeam::ClearLastRequest();
        MessageDialogSeam::SetNextAnswer(MrOk);
        m_script = m_dir.File("args.sh");
        test::WriteBytes(m_script, ArgsScript);
        // owner_all makes the script executable; without it the runner could not start it and
        // every ArgsScript test would see a failed start instead of the script's files.
        std::filesystem::permissions(m_script, std::filesystem::perms::owner_all);
        m_out = m_dir.File("out");
        std::filesystem::create_directory(m_out);
        // Stands in for the application's wiring: a failed test run becomes the warning built from
        // message 2015 of m_messages, with m_sound passed for its sound. Only TestRunFailed is
        // connected, so a fired task's failure opens no dialog here.
        QObject::connect(&m_runner, &CommandRunner::TestRunFailed, &m_runner, [this](const QString& command) {
            ShowCommandNotStarted(nullptr, command, m_messages, m_sound);
        });
    }
    // Clears the primed answer so it cannot leak into a later test's first dialog.
    void TearDown() override { MessageDialogSeam::ClearNextAnswer(); }

    // Runs the job and waits until the runner has reported it.
    bool RunAndWait(const CommandJob& job) {
        // The spy is made before Run so a Finished emitted during Run itself is still counted.
        QSignalSpy finished(&m_runner, &CommandRunner::Finished);
        m_runner.Run(job);
        // Waits up to ten seconds for a report, then accepts only exactly one Finished, so a
        // doubled report also fails.
        if (!QTest::qWaitFor([&] { return finished.count() > 0; }, 10000)) return false;
        return finished.count() == 1;
    }
    // First argument of the first Finished emission: whether the command or the opener was
    // started.
    bool Started(const QSignalSpy& finished) const { return finished.at(0).at(0).toBool(); }

    // Declared before m_runner, so the folder is removed only after the runner has been destroyed.
    test::TempDir m_dir;
    std::string m_script, m_out;
    CommandRunner m_runner;
    test::FakeEventSound m_sound;
    // Holds only message 2015; its %s receives the command as written, as
    // FailedTestRunShowsTheWarningARealRunStaysQuiet checks.
    MessageTable m_messages{{{2015, "The command cannot be run:\r\n%s"}}};
};

TEST_F(CommandRunnerTest, SubstitutedTextArrivesAsOneLiteralArgument) {
    // A file that the shell would create if any part of the text were run as a command; it must
    // never appear.
    const std::string pwned = m_dir.File("pwned");
    // Spaces, a semicolon, command substitution in both forms, quotes, a backslash, a glob, a pipe
    // and a newline all in one text.
    const std::string text =
        "a b; touch " + pwned + " $(touch " + pwned + ") `touch " + pwned + "` \"q\" 's' \\ * |\nline2";
    QSignalSpy failed(&m_runner, &CommandRunner::TestRunFailed);
    // %t must reach the script as exactly one argument, arg1, and the quoted "[%n]" as arg2 with
    // the name put in.
    ASSERT_TRUE(RunAndWait(Job(m_script + " " + m_out + " %t \"[%n]\"", "Call", text, TryTaskId)));
    // Finished only reports the start, so the test waits for the script's done marker before
    // reading the files it wrote.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(m_out + "/done"); }, 10000));
    EXPECT_EQ(test::ReadBytes(m_out + "/arg1"), text);
    EXPECT_EQ(test::ReadBytes(m_out + "/arg2"), "[Call]");
    // No arg3 shows that the text was not split at its spaces or its newline.
    EXPECT_FALSE(std::filesystem::exists(m_out + "/arg3"));
    EXPECT_FALSE(std::filesystem::exists(pwned));
    // A working command tried in the editor shows nothing.
    EXPECT_EQ(failed.count(), 0);
    EXPECT_FALSE(MessageDialogSeam::LastRequest().has_value());
}

// Every case cannot start: a missing program as a test run and as fired task 7, an unclosed quote,
// and an empty command.
TEST_F(CommandRunnerTest, FailedTestRunShowsTheWarningARealRunStaysQuiet) {
    const std::string missing = m_dir.File("no-such-program") + " arg";
    struct Case {
        std::string command;
        int taskId;
        bool shown;
    };
    // Only the TryTaskId cases expect the dialog; task 7 stands for a reminder that fired on its
    // own.
    for (const Case& c : {Case{missing, TryTaskId, true}, Case{missing, 7, false},
                          Case{"prog 'unclosed", TryTaskId, true}, Case{"", TryTaskId, true}}) {
        MessageDialogSeam::ClearLastRequest();
        MessageDialogSeam::SetNextAnswer(MrOk);
        QSignalSpy finished(&m_runner, &CommandRunner::Finished);
        m_runner.Run(Job(c.command, "n", "t", c.taskId));
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 10000)) << c.command;
        // None of the cases started, whether or not a dialog follows.
        EXPECT_FALSE(Started(finished)) << c.command;
        const auto request = MessageDialogSeam::LastRequest();
        ASSERT_EQ(request.has_value(), c.shown) << c.command;
        if (!request) continue;
        // Caption, text, kind and buttons are all fixed: message 2015 with the whole command,
        // arguments included, in place of %s, as a warning with OK alone.
        EXPECT_EQ(request->caption, QStringLiteral("!Tickmind 2.4"));
        EXPECT_EQ(request->text,
                  QStringLiteral("The command cannot be run:\r\n") + QString::fromStdString(c.command));
        EXPECT_EQ(request->kind, MsgKind::Warning);
        EXPECT_EQ(request->buttons, MsgButtons(MsgButton::OK));
    }
}

// Messages of the program's log category, caught while a test runs.
std::vector<std::string>* g_logged = nullptr;
// Keeps only messages of the "tickmind" category, and only while g_logged points at a vector; all
// others are dropped rather than passed to the previous handler.
void CatchLog(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (g_logged && context.category && std::string_view(context.category) == "tickmind")
        g_logged->push_back(message.toStdString());
}

TEST_F(CommandRunnerTest, AFiredCommandThatDidNotStartIsLogged) {
    const std::string missing = m_dir.File("no-such-program") + " arg";
    std::vector<std::string> logged;
    g_logged = &logged;
    // Installed before both runs and restored after them, so just these two runs are caught and
    // later tests log normally.
    const QtMessageHandler previous = qInstallMessageHandler(CatchLog);
    const bool firedReported = RunAndWait(Job(missing, "n", "t", 7));
    const bool triedReported = RunAndWait(Job(missing, "n", "t", TryTaskId)); // shown, not logged
    qInstallMessageHandler(previous);
    g_logged = nullptr;
    ASSERT_TRUE(firedReported);
    ASSERT_TRUE(triedReported);
    // Exactly one message: the fired task's failure is logged, the tried one is shown instead, and
    // the logged text holds the full command.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(missing), std::string::npos) << logged[0];
}

TEST_F(CommandRunnerTest, DocumentsFoldersAndUrlsGoToTheOpener) {
    const std::string notes = m_dir.File("notes.txt");
    test::WriteBytes(notes, "n");
    std::vector<QUrl> opened;
    bool answer = true;
    // Records each URL and returns answer, which decides whether the runner counts the open as
    // started.
    m_runner.SetOpener([&](const QUrl& url) {
        opened.push_back(url);
        return answer;
    });
    struct Case {
        std::string command;
        QUrl expected;
        bool accepted;
    };
    // A file and a folder become file URLs; a URL keeps its form with %n replaced by the name
    // "Call"; the last URL is refused by the opener.
    for (const Case& c :
         {Case{notes, QUrl::fromLocalFile(QString::fromStdString(notes)), true},
          Case{m_out, QUrl::fromLocalFile(QString::fromStdString(m_out)), true},
          Case{"https://example.org/?q=%n", QUrl(QStringLiteral("https://example.org/?q=Call")), true},
          Case{"https://example.org/refused", QUrl(QStringLiteral("https://example.org/refused")), false}}) {
        opened.clear();
        answer = c.accepted;
        MessageDialogSeam::ClearLastRequest();
        MessageDialogSeam::SetNextAnswer(MrOk);
        QSignalSpy finished(&m_runner, &CommandRunner::Finished);
        // A TryTaskId job, so a refused open goes through the test-run warning.
        m_runner.Run(Job(c.command, "Call", "", TryTaskId));
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 10000)) << c.command;
        // The opener is asked exactly once per job, with the expected URL.
        EXPECT_EQ(opened, std::vector<QUrl>{c.expected}) << c.command;
        EXPECT_EQ(Started(finished), c.accepted) << c.command;
        // A dialog appears exactly when the opener refuses.
        EXPECT_EQ(MessageDialogSeam::LastRequest().has_value(), !c.accepted) << c.command;
    }
}

using test::FakeDesktopWindows;

// Of the seven windows only 1, 6 and 7 qualify: 2 is owned by another window, 3 is hidden, 4 has
// no title and 5 belongs to own. Window 6, with pid 0, is still minimised, so an unknown pid is
// not taken as the program's own.
TEST(MinimizeOthers, MinimizesVisibleTitledUnownedWindowsOfOtherPrograms) {
    constexpr pid_t own = 4242;
    FakeDesktopWindows windows({
        {.id = 1, .pid = 100, .title = "Editor", .visible = true, .owned = false},
        {.id = 2, .pid = 100, .title = "Save as", .visible = true, .owned = true},
        {.id = 3, .pid = 101, .title = "Hidden", .visible = false, .owned = false},
        {.id = 4, .pid = 102, .title = "", .visible = true, .owned = false},
        {.id = 5, .pid = own, .title = "Tickmind", .visible = true, .owned = false},
        {.id = 6, .pid = 0, .title = "No pid given", .visible = true, .owned = false},
        {.id = 7, .pid = 103, .title = "Browser", .visible = true, .owned = false},
    });
    MinimizeOthers(windows, own);
    EXPECT_EQ(windows.minimized, (std::vector<std::uint64_t>{1, 6, 7}));
}

TEST(StartedWindowMinimizer, MinimizesEachMappedWindowOfTheWatchedProgramOnce) {
    FakeDesktopWindows windows({
        {.id = 1, .pid = 100, .title = "Other", .visible = true},
        {.id = 2, .pid = 200, .title = "Splash", .visible = true},
        {.id = 3, .pid = 200, .title = "Not mapped yet", .visible = false},
        {.id = 4, .pid = 200, .title = "Its dialog", .visible = true, .owned = true},
    });
    // Nothing is watched until Watch is called, so the first Poll reports false.
    StartedWindowMinimizer minimizer(windows);
    EXPECT_FALSE(minimizer.Poll()); // nothing watched
    // After Watch(200, 3) the first two Polls report true and the third reports false and ends the
    // watch.
    minimizer.Watch(200, 3);
    // Only window 2 is minimised: 1 belongs to another pid, 3 is not visible yet and 4 is owned.
    EXPECT_TRUE(minimizer.Poll());
    EXPECT_EQ(windows.minimized, (std::vector<std::uint64_t>{2}));
    EXPECT_TRUE(minimizer.Poll()); // restored by the user meanwhile: left alone
    EXPECT_EQ(windows.minimized, (std::vector<std::uint64_t>{2}));
    EXPECT_FALSE(minimizer.Poll()); // the watch is over
    EXPECT_FALSE(minimizer.Watching());
    // A pid of 0 is refused, so Watching stays false.
    minimizer.Watch(0, 3); // a program whose process ID is unknown is never watched
    EXPECT_FALSE(minimizer.Watching());
}

// A program started with runMinimized is watched under its own process ID: the script writes
// its ID and becomes the long-running program itself.
class PidFileWindows final : public DesktopWindows {
  public:
    explicit PidFileWindows(std::string pidFile) : m_pidFile(std::move(pidFile)) {}
    // One visible window, id 9, under the pid written in the file, or none while the file reads
    // empty; std::stoll stops at the newline echo leaves after the number.
    std::vector<WindowInfo> TopLevelWindows() override {
        const std::string pid = test::ReadBytes(m_pidFile);
        if (pid.empty()) return {};
        return {{.id = 9, .pid = std::stoll(pid), .title = "Started", .visible = true}};
    }
    void Minimize(std::uint64_t id) override { minimized.push_back(id); }
    std::vector<std::uint64_t> minimized;

  private:
    std::string m_pidFile;
};

TEST_F(CommandRunnerTest, RunMinimizedMinimizesTheStartedProgramsWindow) {
    for (const bool runMinimized : {false, true}) {
        const std::string pidFile = m_dir.File(runMinimized ? "min.pid" : "normal.pid");
        test::WriteBytes(m_dir.File("program.sh"),
                         "#!/bin/sh\necho $$ > \"$1.tmp\"; mv \"$1.tmp\" \"$1\"\nexec sleep 30\n");
        std::filesystem::permissions(m_dir.File("program.sh"), std::filesystem::perms::owner_all);
        PidFileWindows windows(pidFile);
        m_runner.SetDesktopWindows(&windows);
        // Task ID 5 makes this a fired run, not a test run.
        CommandJob job = Job(m_dir.File("program.sh") + " " + pidFile, "n", "t", 5);
        job.runMinimized = runMinimized;
        QSignalSpy finished(&m_runner, &CommandRunner::Finished);
        m_runner.Run(job);
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 10000));
        ASSERT_TRUE(Started(finished));
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(pidFile); }, 10000));
        // Read for the SIGTERM that stops the sleeping program at the end of each pass.
        const pid_t pid = static_cast<pid_t>(std::stol(test::ReadBytes(pidFile)));
        if (runMinimized) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !windows.minimized.empty(); }, 10000));
            EXPECT_EQ(windows.minimized, (std::vector<std::uint64_t>{9}));
        } else {
            // Nothing is watched: the window is never even looked for.
            EXPECT_FALSE(m_runner.findChild<QTimer*>(QStringLiteral("minimizeTimer"))->isActive());
        }
        // Detaches the windows object, which lives only for this pass, before it goes out of
        // scope.
        m_runner.SetDesktopWindows(nullptr);
        ::kill(pid, SIGTERM);
    }
}

// Runs only on the offscreen platform, where CreateDesktopWindows must list no windows, so
// MinimizeOthers with this process's own pid has nothing to act on.
TEST(DesktopWindows, OffscreenHasNoWindowsAndMinimizesNothing) {
    // Never touch the windows of a real display.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) GTEST_SKIP();
    const auto windows = CreateDesktopWindows();
    EXPECT_TRUE(windows->TopLevelWindows().empty());
    MinimizeOthers(*windows, getpid());
}

} // namespace
} // namespace tickmind
