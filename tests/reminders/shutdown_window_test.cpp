// The shutdown countdown window driven through its controls and ticks, with the fake service;
// and the dry run of the logind service, which sends nothing and prints one line.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "config/language.h"
#include "core/date_time.h"
#include "platform/shutdown_service.h"
#include "reminders/shutdown_window.h"
#include "support/fake_shutdown_service.h"
#include "support/language_files.h"

namespace tickmind {
namespace {

// The same three marker bytes and blank as the command prefix; the window tests append the flag
// number.
const std::string P = "\x95\x95\x95 ";

// Holds the time fixed, so the Start of a warning task can be compared exactly with m_clock.now.
class FixedClock final : public Clock {
  public:
    TDateTime Now() const override { return now; }
    TDateTime now = ComposeDateTime(2024, 3, 13, 12, 0, 0, 0);
};

class ShutdownWindowTest : public ::testing::Test {
  protected:
    // Every window text is looked up in the loaded language, so the fixture loads a test language
    // whose entries read as "wnd#12:" followed by their index.
    ShutdownWindowTest() { m_language.LoadLanguageText(test::MakeLanguageText()); }

    // Each call replaces the form and destroys the previous one, so a test may open several
    // windows in turn. The callback receives any task the form hands over, such as a warning, and
    // keeps it in m_added.
    TTickmindShutdownForm& Open(const std::string& command) {
        m_form = std::make_unique<TTickmindShutdownForm>(
            m_language, m_clock, m_service, command,
            [this](std::unique_ptr<TTask> task) { m_added.push_back(std::move(task)); });
        return *m_form;
    }
    // Looks up a child widget by its object name and returns null if the form has none of that
    // name.
    template <class T> T* Find(const char* name) { return m_form->findChild<T*>(QLatin1String(name)); }
    // Drives the countdown one second per call without a timer, so tests step it
    // deterministically.
    void TickTimes(int n) {
        for (int i = 0; i < n; ++i)
            m_form->TickSecond();
    }

    Language m_language;
    FixedClock m_clock;
    test::FakeShutdownService m_service;
    std::vector<std::unique_ptr<TTask>> m_added;
    std::unique_ptr<TTickmindShutdownForm> m_form;
};

// Flags 20 is a forced Reboot and shows the same text as 4, since force changes nothing on screen.
// The message index runs from 2 for Halt to 5 for LogOff, and the counter label starts at 31.
TEST_F(ShutdownWindowTest, TextsPerKindComeFromTheLanguageFile) {
    struct Row {
        int flags;
        const char* message;
    };
    const Row rows[] = {{1, "wnd#12:2"}, {2, "wnd#12:3"}, {4, "wnd#12:4"}, {8, "wnd#12:5"}, {20, "wnd#12:4"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flags);
        Open(P + std::to_string(r.flags));
        EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Tickmind - wnd#12:0"));
        EXPECT_EQ(Find<QPushButton>("btnCancel")->text(), QStringLiteral("wnd#12:1"));
        EXPECT_EQ(Find<QLabel>("Label2")->text(), QLatin1String(r.message));
        EXPECT_EQ(Find<QLabel>("Label1")->text(), QStringLiteral("31"));
    }
    EXPECT_TRUE(m_added.empty());
}

// Flags 20 asks for a forced Reboot, and the window must stay on top while it counts.
TEST_F(ShutdownWindowTest, CountsDownAndRequestsOnceAtTheEnd) {
    Open(P + "20");
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    EXPECT_TRUE(m_form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // After 30 ticks the label shows 1, nothing has been sent and the window is still open.
    TickTimes(30);
    EXPECT_EQ(Find<QLabel>("Label1")->text(), QStringLiteral("1"));
    EXPECT_TRUE(m_service.requests.empty());
    EXPECT_TRUE(m_form->isVisible());

    // The 31st tick sends the one request and closes the dialog as accepted.
    TickTimes(1);
    ASSERT_EQ(m_service.requests.size(), 1u);
    EXPECT_EQ(m_service.requests[0].kind, ShutdownKind::Reboot);
    EXPECT_TRUE(m_service.requests[0].force);
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(m_form->result(), QDialog::Accepted);

    // Further ticks and a later reject must not send a second request.
    TickTimes(5);
    m_form->reject();
    EXPECT_EQ(m_service.requests.size(), 1u);
    EXPECT_TRUE(m_added.empty());
}

TEST_F(ShutdownWindowTest, CancelButtonAndEscapeRequestNothing) {
    // Three ways to cancel: the button, Escape and closing the window. Each must end in the
    // Cancelled state.
    const std::vector<std::function<void()>> cancels = {
        [this] { QTest::mouseClick(Find<QPushButton>("btnCancel"), Qt::LeftButton); },
        [this] { QTest::keyClick(m_form.get(), Qt::Key_Escape); },
        [this] { m_form->close(); },
    };
    for (std::size_t i = 0; i < cancels.size(); ++i) {
        SCOPED_TRACE(i);
        // Flags 2 is a PowerOff. The fake service is shared across rounds, so its requests stay
        // empty only if no round sends one.
        Open(P + "2");
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        TickTimes(10);
        cancels[i]();
        EXPECT_FALSE(m_form->isVisible());
        EXPECT_EQ(m_form->State(), ShutdownCountdown::State::Cancelled);
        TickTimes(40);
        EXPECT_TRUE(m_service.requests.empty());
    }
}

TEST_F(ShutdownWindowTest, RefusedRequestBecomesAWarningTask) {
    // The fake service refuses, and the form must turn the error into a task.
    m_service.answer = {false, "Access denied"};
    Open(P + "8");
    m_form->show();
    TickTimes(31);
    ASSERT_EQ(m_service.requests.size(), 1u);
    ASSERT_EQ(m_added.size(), 1u);
    const TTask& warning = *m_added[0];
    // The warning is a task named WARNING, started at the fixed time, with Type "-1" and an ID
    // outside the task list. Its text here is entry 10 of the section.
    EXPECT_EQ(warning.Name, "WARNING");
    EXPECT_EQ(warning.Text, "wnd#12:10");
    EXPECT_EQ(warning.Start, m_clock.now);
    EXPECT_EQ(warning.Type, "-1");
    EXPECT_EQ(warning.ID, IdNotInList);
}

TEST_F(ShutdownWindowTest, RefusalIsWordedByTheLanguageFileOrInEnglishByAnOlderOne) {
    struct Row {
        std::string language; // the file's text
        const char* command;
        const char* warning;
        const char* cancelHint;
    };
    // The file is read as raw bytes, so its UTF-8 text reaches LoadLanguageText unchanged.
    std::string polish;
    {
        std::ifstream in(std::string(TICKMIND_RESOURCES) + "/language/polski.lng", std::ios::binary);
        polish.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The warning is the language's refusal text for the kind, then ": ", the service error and a
    // full stop. The sections built with six entries stand for an older file: they open without a
    // language warning, and the refusal text and the cancel tooltip fall back to the English
    // wording.
    const Row rows[] = {
        {polish, "1", "Tickmind nie mógł zamknąć systemu: Access denied.",
         "Przerywa zamykanie systemu lub wylogowanie i zamyka to okno."},
        {polish, "8", "Tickmind nie mógł wylogować użytkownika: Access denied.",
         "Przerywa zamykanie systemu lub wylogowanie i zamyka to okno."},
        {test::MakeLanguageText({{Wnd12, 6}}), "4", "Tickmind could not restart the system: Access denied.",
         "Cancels shutdown/logoff process and closes this window."},
        {test::MakeLanguageText({{Wnd12, 6}}), "2", "Tickmind could not power off the system: Access denied.",
         "Cancels shutdown/logoff process and closes this window."},
    };
    m_service.answer = {false, "Access denied"};
    for (const Row& row : rows) {
        ASSERT_TRUE(m_language.LoadLanguageText(row.language));
        // Cleared for each row, so exactly one warning, the refusal, is counted after the 31
        // ticks.
        m_added.clear();
        Open(P + row.command);
        EXPECT_TRUE(m_added.empty()) << "an older file is not faulty";
        EXPECT_EQ(Find<QPushButton>("btnCancel")->toolTip().toStdString(), row.cancelHint);
        m_form->show();
        TickTimes(31);
        ASSERT_EQ(m_added.size(), 1u) << row.command;
        EXPECT_EQ(m_added[0]->Text, row.warning);
    }
}

TEST_F(ShutdownWindowTest, ShortLanguageSectionHandsOneLanguageWarning) {
    // A section with a single entry is too short for the window. Opening hands over one warning
    // task whose text names the section, before any tick.
    m_language.LoadLanguageText(test::MakeLanguageText({{Wnd12, 1}}));
    Open(P + "1");
    ASSERT_EQ(m_added.size(), 1u);
    EXPECT_EQ(m_added[0]->Name, "WARNING");
    EXPECT_NE(m_added[0]->Text.find("wnd#12"), std::string::npos) << m_added[0]->Text;
}

TEST_F(ShutdownWindowTest, ModalRunEndsInOneRequest) {
    // The real timer and modal loop, with the second shortened to nothing.
    TTickmindShutdownForm form(m_language, m_clock, m_service, P + "20", {}, 0);
    // exec returns only after the countdown ends, and Accepted shows the request went through.
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    ASSERT_EQ(m_service.requests.size(), 1u);
    EXPECT_EQ(m_service.requests[0], (ShutdownOrder{ShutdownKind::Reboot, true}));
}

TEST_F(ShutdownWindowTest, CommandWithoutKindShowsNothing) {
    // None of these gives a kind: abc reads as flags 0, 16 is force alone, and 12 sets both Reboot
    // and LogOff. RunShutdownCommand then returns false and no request is sent.
    for (const std::string& command : {P + "abc", P + "0", P + "16", P + "12"}) {
        EXPECT_FALSE(RunShutdownCommand(m_language, m_clock, m_service, command, {})) << command;
    }
    EXPECT_TRUE(m_service.requests.empty());
}

// Runs f with standard error going to a temporary file and returns what was written.
template <class F> std::string CaptureStderr(F f) {
    // Flushing first keeps earlier buffered error output out of the captured file.
    std::fflush(stderr);
    FILE* file = std::tmpfile();
    // Descriptor 2 is duplicated so it can be put back after f runs.
    const int saved = ::dup(2);
    ::dup2(::fileno(file), 2);
    f();
    // Flushed before restoring, so all of f's buffered output lands in the file and not on the
    // terminal.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string text;
    // After writing, the file position is at the end; rewinding lets the loop read from the start.
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// With TICKMIND_SHUTDOWN_DRYRUN set, each of these requests returns ok and prints one line naming
// the kind, with " force" appended when asked.
TEST(LogindShutdownServiceTest, DryRunSendsNothingAndPrintsOneLine) {
    struct Row {
        ShutdownKind kind;
        bool force;
        const char* line;
    };
    const Row rows[] = {
        {ShutdownKind::Halt, false, "tickmind: dry run: Halt\n"},
        {ShutdownKind::PowerOff, false, "tickmind: dry run: PowerOff\n"},
        {ShutdownKind::Reboot, true, "tickmind: dry run: Reboot force\n"},
        {ShutdownKind::LogOff, false, "tickmind: dry run: LogOff\n"},
        {ShutdownKind::LogOff, true, "tickmind: dry run: LogOff force\n"},
    };
    // The variable is set before the service is made and removed after the loop.
    ASSERT_EQ(::setenv("TICKMIND_SHUTDOWN_DRYRUN", "1", 1), 0);
    LogindShutdownService service;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        ShutdownResult result;
        const std::string printed = CaptureStderr([&] { result = service.Request(r.kind, r.force); });
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(printed, r.line);
    }
    ::unsetenv("TICKMIND_SHUTDOWN_DRYRUN");
}

// Even in a dry run, a request without a kind fails with an error message and prints nothing.
TEST(LogindShutdownServiceTest, NoKindIsRefusedBeforeAnythingIsSent) {
    ASSERT_EQ(::setenv("TICKMIND_SHUTDOWN_DRYRUN", "1", 1), 0);
    LogindShutdownService service;
    ShutdownResult result;
    const std::string printed = CaptureStderr([&] { result = service.Request(ShutdownKind::None, true); });
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(printed, "");
    ::unsetenv("TICKMIND_SHUTDOWN_DRYRUN");
}

} // namespace
} // namespace tickmind
