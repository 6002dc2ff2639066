#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <filesystem>

#include "platform/single_instance.h"
#include "support/language_files.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

// Real processes of the program on a temporary data folder, on the offscreen platform.
class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_resources.Path() / "language");
        test::WriteBytes(m_resources.File("language/english.lng"), test::MakeLanguageText());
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
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QLatin1String(name));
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
    test::WriteBytes(m_data.File("tasks.dat"), "[Tickmind]\r\nVersion=2.4\r\n\r\n[Task 0]\r\nName=Still here\r\n");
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
}

} // namespace
} // namespace tickmind
