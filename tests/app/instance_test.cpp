#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/single_instance.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

// Real processes of the program on a temporary data folder, on the offscreen platform.
class InstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(m_resources.Path() / "language");
        // The shipped English file: the messages looked for below are its lines.
        std::filesystem::copy_file(TICKMIND_RESOURCES "/language/english.lng",
                                   m_resources.File("language/english.lng"));
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
        m_env.insert("TICKMIND_HOME", Folder());
        m_env.insert("TICKMIND_RESOURCES", QString::fromStdString(m_resources.Path().string()));
    }
    void TearDown() override {
        for (QProcess* p : m_started) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
    }
    QString Folder() const { return QString::fromStdString(m_data.Path().string()); }

    // noDisplay: as from a logout script, without any display to connect to.
    QProcess* Start(const QStringList& args = {}, bool noDisplay = false) {
        auto* p = new QProcess;
        QProcessEnvironment env = m_env;
        if (noDisplay)
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                env.remove(QLatin1String(name));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(TICKMIND_BINARY), args);
        m_started.push_back(p);
        EXPECT_TRUE(p->waitForStarted(20000));
        return p;
    }
    // Waits, with a deadline, until an instance answers on the data folder's socket.
    bool WaitForListener() {
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            QLocalSocket socket;
            socket.connectToServer(SingleInstance::ServerName(Folder()));
            if (socket.waitForConnected(200)) return true;
            QThread::msleep(50);
        }
        return false;
    }

    test::TempDir m_data, m_resources;
    QProcessEnvironment m_env;
    std::vector<QProcess*> m_started;
};

TEST_F(InstanceTest, SecondStartHandsOverAndQuitClosesTheFirst) {
    test::WriteBytes(m_data.File("tasks.dat"),
                     "[Tickmind]\r\nVersion=2.4\r\n\r\n[Task 0]\r\nName=Still here\r\n");
    QProcess* first = Start();
    ASSERT_TRUE(WaitForListener()) << first->readAllStandardError().toStdString();

    QProcess* second = Start();
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    QProcess* quit = Start({"--quit"}, true);
    ASSERT_TRUE(quit->waitForFinished(20000));
    EXPECT_EQ(quit->exitCode(), 0);
    EXPECT_EQ(quit->readAllStandardOutput().trimmed(), "666");
    ASSERT_TRUE(first->waitForFinished(20000));
    EXPECT_EQ(first->exitCode(), 0);
    EXPECT_NE(test::ReadBytes(m_data.File("tasks.dat")).find("Name=Still here\r\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(m_data.Path() / "Tickmind.ini")); // the view settings

    QProcess* nobody = Start({"--quit"}, true);
    ASSERT_TRUE(nobody->waitForFinished(20000));
    EXPECT_EQ(nobody->exitCode(), 1);
    EXPECT_NE(nobody->readAllStandardError().indexOf("no running instance"), -1);
}

TEST_F(InstanceTest, TerminationSignalSavesLikeAQuit) {
    QProcess* running = Start();
    ASSERT_TRUE(WaitForListener());
    running->terminate(); // SIGTERM, as a logout sends it
    ASSERT_TRUE(running->waitForFinished(20000));
    EXPECT_EQ(running->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running->exitCode(), 0);
    EXPECT_EQ(test::ReadBytes(m_data.File("tasks.dat")), "[Tickmind]\r\nVersion=2.4\r\n");
}

// A task due at once, whose reminder stays open, and one far ahead with fractional dates.
constexpr const char* DueAndLaterTasks =
    "[Tickmind]\r\nVersion=2.4\r\n\r\n"
    "[Task 0]\r\nID=0\r\nName=Due now\r\nStart=46000.5\r\nStop=0\r\nActivation=46000.5\r\nAccepted=-1\r\n\r\n"
    "[Task 1]\r\nID=1\r\nName=Later\r\nStart=73000.375\r\nStop=0\r\nActivation=73000.375\r\nToHot=1.5\r\n"
    "Accepted=-1\r\n";

struct WayOut {
    const char* name;
    const char* locale;
    bool signal; // else tickmind --quit
};
void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.name;
}

class WayOutTest : public InstanceTest, public ::testing::WithParamInterface<WayOut> {};

// With an unanswered reminder open, under a decimal-comma locale, each way out ends the program
// within seconds; the save keeps every date and the open reminder is stored snoozed.
TEST_P(WayOutTest, EndsTheProgramWithAReminderOpenAndSaves) {
    const WayOut& way = GetParam();
    test::WriteBytes(m_data.File("tasks.dat"), DueAndLaterTasks);
    m_env.insert("LANG", QString::fromLatin1(way.locale));
    m_env.remove("LC_ALL");
    QProcess* running = Start();
    ASSERT_TRUE(WaitForListener());
    // The tick saves right after the task fires; its reminder window follows from the event loop.
    const QDeadlineTimer fired(20000);
    while (test::ReadBytes(m_data.File("tasks.dat")).find("Snoozed=1") == std::string::npos &&
           !fired.hasExpired())
        QThread::msleep(50);
    ASSERT_FALSE(fired.hasExpired()) << "the due task did not fire";
    QThread::msleep(500);

    if (way.signal) {
        running->terminate();
    } else {
        QProcess* quit = Start({"--quit"}, true);
        ASSERT_TRUE(quit->waitForFinished(20000));
        EXPECT_EQ(quit->readAllStandardOutput().trimmed(), "666");
    }
    ASSERT_TRUE(running->waitForFinished(20000)) << "the program did not end";
    EXPECT_EQ(running->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running->exitCode(), 0);
    const std::string saved = test::ReadBytes(m_data.File("tasks.dat"));
    const std::string due = saved.substr(0, saved.find("[Task 1]")),
                      later = saved.substr(saved.find("[Task 1]"));
    EXPECT_NE(due.find("Snoozed=1\r\n"), std::string::npos) << saved;
    EXPECT_NE(due.find("Start=46000,5\r\n"), std::string::npos) << saved;
    for (const char* line :
         {"Start=73000,375\r\n", "Activation=73000,375\r\n", "ToHot=1,5\r\n", "Accepted=-1\r\n"})
        EXPECT_NE(later.find(line), std::string::npos) << line << saved;
}

INSTANTIATE_TEST_SUITE_P(Ways, WayOutTest,
                         ::testing::Values(WayOut{"QuitRequestUnderPolish", "pl_PL.UTF-8", false},
                                           WayOut{"TerminationSignalUnderGerman", "de_DE.UTF-8", true}),
                         [](const ::testing::TestParamInfo<WayOut>& p) { return std::string(p.param.name); });

// A modal message (here: the dated backup could not be made) does not hold the program up.
TEST_F(InstanceTest, QuitEndsTheProgramWhileAMessageIsOpen) {
    test::WriteBytes(m_data.File("tasks.dat"), DueAndLaterTasks);
    test::WriteBytes(m_data.File("Tickmind.ini"), "[Settings\\Startup]\r\nBackupTaskFile=1\r\n");
    test::WriteBytes(m_data.File("backup"), "a file where the folder belongs");
    QProcess* running = Start();
    ASSERT_TRUE(WaitForListener());
    QByteArray error;
    const QDeadlineTimer shown(20000);
    const QByteArray backupMessage = "dated backup";
    while (!error.contains(backupMessage) && !shown.hasExpired()) {
        running->waitForReadyRead(200);
        error += running->readAllStandardError();
    }
    ASSERT_TRUE(error.contains(backupMessage)) << error.toStdString();
    QProcess* quit = Start({"--quit"}, true);
    ASSERT_TRUE(quit->waitForFinished(20000));
    ASSERT_TRUE(running->waitForFinished(20000)) << "the program did not end";
    EXPECT_EQ(running->exitCode(), 0);
    EXPECT_NE(test::ReadBytes(m_data.File("tasks.dat")).find("Start=73000.375\r\n"), std::string::npos);
}

// A task file that exists but cannot be read (left root-owned by a run under sudo) is reported
// and left as it is: the program ends without writing the task file or the settings.
TEST_F(InstanceTest, AnUnreadableTaskFileIsNeverWrittenOver) {
    const std::string tasks = m_data.File("tasks.dat");
    test::WriteBytes(tasks, DueAndLaterTasks);
    ::chmod(tasks.c_str(), 0600);
    QStringList program;
    if (::geteuid() == 0) { // root reads everything: the program runs as nobody instead
        ::chown(m_data.Path().c_str(), 65534, 65534);
        ::chmod(m_resources.Path().c_str(), 0755);
        ::chmod((m_resources.Path() / "language").c_str(), 0755);
        ::chmod(m_resources.File("language/english.lng").c_str(), 0644);
        m_env.insert("HOME", Folder());
        // A copy that nobody can reach, wherever the build folder lies.
        const std::string copy = m_resources.File("tickmind");
        std::filesystem::copy_file(TICKMIND_BINARY, copy);
        ::chmod(copy.c_str(), 0755);
        program = {"--reuid=65534", "--regid=65534", "--clear-groups", QString::fromStdString(copy)};
    } else {
        ::chmod(tasks.c_str(), 0);
    }
    auto* p = new QProcess;
    m_started.push_back(p);
    p->setProcessEnvironment(m_env);
    if (program.isEmpty())
        p->start(QStringLiteral(TICKMIND_BINARY), {});
    else
        p->start(QStringLiteral("setpriv"), program);
    ASSERT_TRUE(p->waitForStarted(20000));
    // The message names the file; the test answers it as a logout would.
    QByteArray error;
    const QDeadlineTimer shown(20000);
    while (!error.contains("cannot read its task file") && !shown.hasExpired() &&
           p->state() == QProcess::Running) {
        p->waitForReadyRead(200);
        error += p->readAllStandardError();
    }
    EXPECT_TRUE(error.contains(tasks.c_str())) << error.toStdString();
    p->terminate();
    ASSERT_TRUE(p->waitForFinished(20000));
    EXPECT_EQ(p->exitCode(), 1);
    ::chmod(tasks.c_str(), 0600);
    EXPECT_EQ(test::ReadBytes(tasks), DueAndLaterTasks);
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_data.Path()))
        files.insert(entry.path().filename());
    EXPECT_EQ(files, std::set<std::string>{"tasks.dat"});
}

// Starts at the same moment on a new data folder: one runs, the others hand over to it; none
// stops at a false "cannot use its data folder".
TEST_F(InstanceTest, SimultaneousStartsLeaveOneRunning) {
    const std::string folder = m_data.File("fresh");
    m_env.insert("TICKMIND_HOME", QString::fromStdString(folder));
    std::vector<QProcess*> starts;
    for (int i = 0; i < 5; ++i) {
        auto* p = new QProcess;
        m_started.push_back(p);
        p->setProcessEnvironment(m_env);
        starts.push_back(p);
    }
    for (QProcess* p : starts)
        p->start(QStringLiteral(TICKMIND_BINARY), {});
    int running = 0;
    for (QProcess* p : starts) {
        ASSERT_TRUE(p->waitForStarted(20000));
        if (!p->waitForFinished(8000)) {
            ++running;
            continue;
        }
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(running, 1);
    for (QProcess* p : starts)
        EXPECT_EQ(p->readAllStandardError().indexOf("cannot use its data folder"), -1);
    QProcess* quit = Start({"--quit"}, true);
    ASSERT_TRUE(quit->waitForFinished(20000));
    for (QProcess* p : starts)
        ASSERT_TRUE(p->state() == QProcess::NotRunning || p->waitForFinished(20000));
    std::set<std::string> probes;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find("write-test") != std::string::npos)
            probes.insert(entry.path().filename());
    EXPECT_TRUE(probes.empty());
}

// The final save fails (a full disk, here a file size limit): the program says so on standard
// error and ends, keeping the previous task file, however it is asked to end.
TEST_F(InstanceTest, AFailedSaveAtQuitIsReportedAndTheProgramEnds) {
    // Tasks far ahead, so nothing fires and nothing is saved before the quit.
    std::string tasks = "[Tickmind]\r\nVersion=2.4\r\n";
    for (int i = 0; i < 200; ++i)
        tasks += "\r\n[Task " + std::to_string(i) + "]\r\nID=" + std::to_string(i) + "\r\nName=Task number " +
                 std::to_string(i) + " with a name long enough\r\nStart=73000.5\r\nActivation=73000.5\r\n";
    for (const bool signal : {false, true}) {
        SCOPED_TRACE(signal ? "termination signal" : "quit request");
        test::WriteBytes(m_data.File("tasks.dat"), tasks);
        auto* p = new QProcess;
        m_started.push_back(p);
        p->setProcessEnvironment(m_env);
        // Writes past 16 KB fail with EFBIG, as on a full disk; the task file is larger.
        p->setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{16384, 16384};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        p->start(QStringLiteral(TICKMIND_BINARY), {});
        ASSERT_TRUE(p->waitForStarted(20000));
        ASSERT_TRUE(WaitForListener()) << p->readAllStandardError().toStdString();
        if (signal) {
            p->terminate();
        } else {
            QProcess* quit = Start({"--quit"}, true);
            ASSERT_TRUE(quit->waitForFinished(20000));
            EXPECT_EQ(quit->readAllStandardOutput().trimmed(), "666");
        }
        ASSERT_TRUE(p->waitForFinished(20000)) << "the program did not end";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        const QByteArray error = p->readAllStandardError();
        EXPECT_NE(error.indexOf("could not be saved"), -1) << error.toStdString();
        EXPECT_NE(error.indexOf(m_data.File("tasks.dat").c_str()), -1) << error.toStdString();
        EXPECT_EQ(test::ReadBytes(m_data.File("tasks.dat")), tasks);
        EXPECT_FALSE(std::filesystem::exists(m_data.File("tasks.dat$")));
    }
}

// Three spellings of one folder would otherwise run three instances that fire every reminder
// three times and overwrite each other's saves.
TEST_F(InstanceTest, OneNameForEverySpellingOfTheFolder) {
    const std::filesystem::path folder = m_data.Path() / "data";
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(folder, m_data.Path() / "link");
    const QString name = SingleInstance::ServerName(QString::fromStdString(folder.string()));
    const QString saved = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(m_data.Path().string()));
    for (const char* spelling : {"data", "./data/", "link", "link/../data"})
        EXPECT_EQ(SingleInstance::ServerName(QString::fromLatin1(spelling)), name) << spelling;
    QDir::setCurrent(saved);
    EXPECT_EQ(SingleInstance::ServerName(QString::fromStdString((m_data.Path() / "link").string())), name);
    EXPECT_NE(SingleInstance::ServerName(QString::fromStdString(m_resources.Path().string())), name);
}

TEST_F(InstanceTest, BadArgumentsGiveUsage) {
    QProcess* bad = Start({"--bogus"});
    ASSERT_TRUE(bad->waitForFinished(20000));
    EXPECT_EQ(bad->exitCode(), 2);
    EXPECT_NE(bad->readAllStandardError().indexOf("usage: tickmind"), -1);

    QProcess* help = Start({"--help"}, true); // from a terminal without a display
    ASSERT_TRUE(help->waitForFinished(20000));
    EXPECT_EQ(help->exitCode(), 0);
    EXPECT_TRUE(help->readAllStandardOutput().startsWith("usage: tickmind"));
}

} // namespace
} // namespace tickmind
