// The download window and the start-up check against tests/peers/http_peer.py (and tinyproxy):
// what the window says for each answer of the server, and that a download lands whole in the
// chosen folder or not at all.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>

#include "core/settings_keys.h"
#include "platform/http_client.h"
#include "support/app_services_fixture.h"
#include "support/http_peers.h"
#include "support/language_files.h"
#include "support/temp_dir.h"
#include "update/download_window.h"
#include "update/version_check.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

namespace fs = std::filesystem;

class DownloadWindowTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    // The number is handed to AppServicesFixture as it stands.
    DownloadWindowTest() : AppServicesFixture(46000) {}
    void SetUp() override {
        ASSERT_TRUE(LoadTestLanguage());
        // The plain version file, in CR LF lines: version 2.5 and setup.bin.
        Serve("tickmind/version", "2.5\r\nsetup.bin\r\n");
        // The Polish version file names setup_pl.bin, which is never served, so a download of it
        // fails.
        Serve("tickmind/version_pl", "2.6\nsetup_pl.bin\n");
        // 300,000 bytes of 'R'; the download tests compare the saved file against this whole body.
        Serve("tickmind/Files/setup.bin", std::string(300000, 'R'));
        // Each prefixed copy breaks the two-line rule in one way: a third line, an empty version,
        // or a 1,000-character version.
        Serve("three/tickmind/version", "2.5\nsetup.bin\nmore\n");
        Serve("same/tickmind/version", "2.4\nsetup.bin\n");
        Serve("empty/tickmind/version", "\nsetup.bin\n");
        Serve("long/tickmind/version", std::string(1000, '9') + "\nsetup.bin\n");
        fs::create_directories(m_target);
        m_peer = std::make_unique<test::HttpPeer>(m_root);
        ASSERT_NE(m_peer->Port(), 0) << m_peer->Logs();
        // Needs m_peer, so it must come after the peer has started; the empty prefix points the
        // update URL at the peer's root.
        SetServer("");
        // Each test starts with no recorded dialog, so LastRequest reports only what that test
        // caused.
        MessageDialogSeam::ClearLastRequest();
    }
    // The queued dialog answer is dropped so it cannot answer a box in the next test.
    void TearDown() override { MessageDialogSeam::ClearNextAnswer(); }

    void Serve(const std::string& path, const std::string& body) {
        // The parent folders are made first because the ofstream in WriteBytes does not create
        // them.
        fs::create_directories(fs::path(m_root + "/" + path).parent_path());
        test::WriteBytes(m_root + "/" + path, body);
    }
    // The prefix goes to the peer's Url; the tests use prefixes such as /status/404, /slow/30 or
    // /length/abc to pick how the peer answers.
    void SetServer(const std::string& prefix) { Write(m_settings, keys::UpdateURL, m_peer->Url(prefix)); }

    std::unique_ptr<TTickmindDownloadForm> Make() {
        // The folder dialog is replaced by a lambda that always returns m_target, so no dialog
        // opens. The form is shown because several checks read isVisible.
        auto form = std::make_unique<TTickmindDownloadForm>(m_services, *m_http, nullptr);
        form->SetFolderChooser(
            [this](QWidget*, const QString&, const QString&) { return QString::fromStdString(m_target); });
        form->show();
        return form;
    }
    static QString Text(const TTickmindDownloadForm& form, const char* name) {
        return form.findChild<QLabel*>(QLatin1String(name))->text();
    }
    static QPushButton* Button(const TTickmindDownloadForm& form, const char* name) {
        return form.findChild<QPushButton*>(QLatin1String(name));
    }
    static bool Idle(const TTickmindDownloadForm& form) { return !form.Busy(); }
    // Presses a button and waits until the transfer it started has ended.
    static void Press(TTickmindDownloadForm& form, const char* name) {
        // An ASSERT inside a void helper returns only from the helper, so the test goes on after a
        // timeout and its own checks then fail.
        QTest::mouseClick(Button(form, name), Qt::LeftButton);
        ASSERT_TRUE(test::WaitFor([&] { return Idle(form); }));
    }
    std::vector<std::string> TargetFiles() const {
        std::vector<std::string> names;
        // directory_iterator gives no order, so the tests compare only against lists of at most
        // one name.
        for (const auto& entry : fs::directory_iterator(m_target))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // m_dir comes from the base fixture, which is built before these members, so both paths can be
    // taken from it here.
    std::string m_root = m_dir.File("www");
    std::string m_target = m_dir.File("downloads");
    // One client for the whole test, shared by every form and start-up check it makes.
    std::unique_ptr<HttpClient> m_http = CreateQtHttpClient();
    std::unique_ptr<test::HttpPeer> m_peer;
};

// Each row is one kind of server answer: the status line, the detail line and whether the download
// button appears.
TEST_F(DownloadWindowTest, CheckSaysWhatTheServerOffers) {
    struct Case {
        const char* prefix;
        const char* status;
        const char* detail;
        bool download;
    } const cases[] = {
        {"", "wnd#02:2", "wnd#02:10", true},          // 2.5 offered: newer, in dark red
        {"/same", "wnd#02:2", "wnd#02:11", true},     // 2.4: the newest already
        {"/redirect", "wnd#02:2", "wnd#02:10", true}, // followed to the same server
        {"/three", "wnd#02:12", "", false},
        {"/empty", "wnd#02:12", "", false},
        {"/long", "wnd#02:12", "", false},
        {"/garbage", "wnd#02:12", "", false},
        {"/status/404", "wnd#02:12", "", false},
        {"/status/500", "wnd#02:12", "", false},
        {"/loop", "wnd#02:12", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        SetServer(c.prefix);
        // A failing case may raise an error box; the queued MrOk answers it at once so the loop
        // does not block.
        MessageDialogSeam::SetNextAnswer(MrOk);
        // A fresh form for each case, so no state carries over from the case before.
        auto form = Make();
        Press(*form, "btnCheck");
        EXPECT_EQ(Text(*form, "LMDLabel1").toStdString(), c.status);
        EXPECT_EQ(Text(*form, "LMDLabel2").toStdString(), c.detail);
        EXPECT_EQ(Button(*form, "btnDownload")->isVisible(), c.download);
        // Only the newer-version case is checked for the dark red of 128, 0, 0.
        if (std::string_view(c.detail) == "wnd#02:10") {
            EXPECT_EQ(
                form->findChild<QLabel*>(QStringLiteral("LMDLabel2"))->palette().color(QPalette::WindowText),
                QColor(128, 0, 0));
        }
    }
    // The peer's log collects the requests of every case above.
    const std::string log = m_peer->RequestLog();
    EXPECT_NE(log.find("User-Agent=Mozilla/3.0 (compatible) Accept=image/gif, image/x-xbitmap, image/jpeg, "
                       "image/pjpeg, */*"),
              std::string::npos);
    // A Via entry would mean the request went through a proxy; the check is a direct request
    // whatever the environment says.
    EXPECT_EQ(log.find("Via=tickmind"), std::string::npos); // directly, whatever http_proxy says
}

TEST_F(DownloadWindowTest, APolishLanguageAsksForThePolishFile) {
    // Language=POLSKI in the [Info] section selects the _pl version path.
    ASSERT_TRUE(m_language.LoadLanguageText(
        test::MakeLanguageText({}, "[Info]\r\nLanguage=POLSKI\r\nTickmindVersion=2.4\r\n")));
    auto form = Make();
    Press(*form, "btnCheck");
    EXPECT_NE(m_peer->RequestLog().find("GET /tickmind/version_pl "), std::string::npos);
    // The Polish file offers setup_pl.bin, which the peer does not have.
    Press(*form, "btnDownload");
    // setup_pl.bin is not on the server: 404, nothing written.
    EXPECT_EQ(Text(*form, "LMDLabel1").toStdString(), "wnd#02:12");
    EXPECT_TRUE(TargetFiles().empty());
}

TEST_F(DownloadWindowTest, ADownloadLandsWholeInTheChosenFolder) {
    auto form = Make();
    Press(*form, "btnCheck");
    Press(*form, "btnDownload");
    EXPECT_EQ(Text(*form, "LMDLabel1").toStdString(), "wnd#02:13");
    EXPECT_EQ(TargetFiles(), std::vector<std::string>{"setup.bin"});
    EXPECT_EQ(test::ReadBytes(m_target + "/setup.bin"), std::string(300000, 'R'));
    // The bar ends at the byte count, 300,000, because the peer announces the length.
    EXPECT_EQ(form->findChild<QProgressBar*>(QStringLiteral("PBar1"))->value(), 300000);
    EXPECT_TRUE(Button(*form, "btnCheck")->isEnabled());
    // The chosen folder is stored so that the next folder dialog starts there.
    EXPECT_EQ(Read(m_settings, keys::DownloadRecentInitialDir), m_target);
}

TEST_F(DownloadWindowTest, AFailedDownloadKeepsTheOldFileAndLeavesNoPart) {
    struct Case {
        const char* prefix;
        const char* fileName;
        bool errorBox;
    } const cases[] = {
        {"/truncated", "setup.bin", true},     // status 200, half the body
        {"/length/400000", "setup.bin", true}, // more announced than sent
        {"/status/404", "setup.bin", false},   // an error status: the status line says it
        {"", "../setup.bin", true},            // names that would leave the folder
        {"", "/tmp/setup.bin", true},
        {"", "..", true},
        {"", ".bashrc", true}, // a dotfile of the folder, such as a shell's start-up file
    };
    // Written once before all the cases. Every case must leave exactly this file with these bytes.
    test::WriteBytes(m_target + "/setup.bin", "the release downloaded before");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " " + c.fileName);
        SetServer(c.prefix);
        MessageDialogSeam::ClearLastRequest();
        MessageDialogSeam::SetNextAnswer(MrOk);
        auto form = Make();
        // Replacing the release downloaded before is agreed to; it stays all the same.
        form->SetReplaceQuestion([](QWidget*, const QString&) { return true; });
        // SetOfferedVersion skips the check, so even names that would leave the folder reach the
        // download step.
        form->SetOfferedVersion(QStringLiteral("2.5"), QString::fromLatin1(c.fileName),
                                QStringLiteral("offered"));
        Press(*form, "btnDownload");
        EXPECT_EQ(Text(*form, "LMDLabel1").toStdString(), "wnd#02:12");
        // The 404 row expects no box: an error status shows only in the status line.
        EXPECT_EQ(MessageDialogSeam::LastRequest().has_value(), c.errorBox);
        EXPECT_EQ(TargetFiles(), std::vector<std::string>{"setup.bin"});
        EXPECT_EQ(test::ReadBytes(m_target + "/setup.bin"), "the release downloaded before");
    }
    // m_target is m_dir/downloads, so "../setup.bin" would have landed here, in m_dir.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "setup.bin"));
}

// The folder dialog never opens in the working folder (home, when started from the menu), and the
// window names the file the server chose before anything is written.
TEST_F(DownloadWindowTest, TheFolderDialogStartsInTheDownloadFolderAndTheFileIsNamed) {
    ASSERT_TRUE(LoadTestLanguage({{Wnd02, 17}})); // a file older than the file-name line
    QStringList starts;
    // Each form records the folder that its chooser was asked to start in.
    auto make = [&] {
        auto form = std::make_unique<TTickmindDownloadForm>(m_services, *m_http, nullptr);
        form->SetFolderChooser([&](QWidget*, const QString&, const QString& start) {
            starts << start;
            return QString::fromStdString(m_target);
        });
        form->show();
        return form;
    };
    auto form = make();
    Press(*form, "btnCheck");
    const QLabel* name = form->findChild<QLabel*>(QStringLiteral("lblFileName"));
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->isVisible());
    // The label names the file the server offered before the download starts.
    EXPECT_EQ(name->text().toStdString(), "File: setup.bin");
    Press(*form, "btnDownload");
    // The next time in the folder chosen before (the file is there now: not replaced).
    MessageDialogSeam::SetNextAnswer(MrNo);
    auto again = make();
    again->SetOfferedVersion(QStringLiteral("2.5"), QStringLiteral("setup.bin"), QStringLiteral("offered"));
    Press(*again, "btnDownload");
    // The chooser opened once for each download.
    ASSERT_EQ(starts.size(), 2);
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    EXPECT_FALSE(downloads.isEmpty());
    // The first time it opens in the system's download folder.
    EXPECT_EQ(starts[0], downloads);
    // The second time it opens in the folder chosen the first time.
    EXPECT_EQ(starts[1].toStdString(), m_target);
}

TEST_F(DownloadWindowTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    // The file is rewritten on each pass, so the pass that keeps it and the pass that replaces it
    // both start from the old bytes.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "keep");
        test::WriteBytes(m_target + "/setup.bin", "the release downloaded before");
        auto form = Make();
        QStringList asked;
        form->SetReplaceQuestion([&](QWidget*, const QString& path) {
            asked << path;
            return replace;
        });
        form->SetOfferedVersion(QStringLiteral("2.5"), QStringLiteral("setup.bin"),
                                QStringLiteral("offered"));
        Press(*form, "btnDownload");
        // Asked exactly once, with the whole path.
        EXPECT_EQ(asked, QStringList{QString::fromStdString(m_target + "/setup.bin")});
        EXPECT_EQ(test::ReadBytes(m_target + "/setup.bin"),
                  replace ? std::string(300000, 'R') : "the release downloaded before");
        EXPECT_EQ(TargetFiles(), std::vector<std::string>{"setup.bin"});
    }
    // Asked for once: after the yes.
    const std::string log = m_peer->RequestLog();
    const std::string get = "GET /tickmind/Files/setup.bin";
    ASSERT_NE(log.find(get), std::string::npos);
    // If the first and last GET are at the same place in the log, there was only one. The "keep"
    // pass therefore never fetched the file.
    EXPECT_EQ(log.find(get), log.rfind(get));
}

// The question itself names the whole path and leaves the file when not answered yes.
TEST_F(DownloadWindowTest, TheReplaceQuestionNamesThePath) {
    ASSERT_TRUE(LoadTestLanguage({{Wnd02, 17}})); // a file older than the question's line
    test::WriteBytes(m_target + "/setup.bin", "the release downloaded before");
    // This answers the Confirmation box that the window raises itself when no replace question is
    // set.
    MessageDialogSeam::SetNextAnswer(MrNo);
    auto form = Make();
    form->SetOfferedVersion(QStringLiteral("2.5"), QStringLiteral("setup.bin"), QStringLiteral("offered"));
    Press(*form, "btnDownload");
    const auto question = MessageDialogSeam::LastRequest();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->kind, MsgKind::Confirmation);
    EXPECT_EQ(question->text.toStdString(),
              m_target + "/setup.bin already exists in this folder. Replace it?");
    EXPECT_EQ(test::ReadBytes(m_target + "/setup.bin"), "the release downloaded before");
}

// ParseContentLength rejects both values, so the window cannot size the bar from the header.
TEST_F(DownloadWindowTest, ContentLengthThatIsNoNumberCountsAgainstAHundred) {
    for (const char* length : {"abc", "-5"}) {
        SCOPED_TRACE(length);
        // Removed so that no replace question interrupts the download.
        fs::remove(m_target + "/setup.bin");
        SetServer(std::string("/length/") + length);
        auto form = Make();
        form->SetOfferedVersion(QStringLiteral("2.5"), QStringLiteral("setup.bin"),
                                QStringLiteral("offered"));
        Press(*form, "btnDownload");
        // The body runs to the end of the connection; the bar counts it against 100.
        EXPECT_EQ(Text(*form, "LMDLabel1").toStdString(), "wnd#02:13");
        // With no usable length the bar's maximum stays at 100.
        EXPECT_EQ(form->findChild<QProgressBar*>(QStringLiteral("PBar1"))->maximum(), 100);
        EXPECT_EQ(test::ReadBytes(m_target + "/setup.bin"), std::string(300000, 'R'));
    }
}

TEST_F(DownloadWindowTest, CancelAbortsASlowDownloadAtOnce) {
    // /slow/30 keeps the transfer running long enough to cancel it midway.
    SetServer("/slow/30");
    auto form = Make();
    form->SetOfferedVersion(QStringLiteral("2.5"), QStringLiteral("setup.bin"), QStringLiteral("offered"));
    QTest::mouseClick(Button(*form, "btnDownload"), Qt::LeftButton);
    // Checked right after the click, without waiting: the transfer is still under way.
    ASSERT_TRUE(form->Busy());
    // The one file is the part being written, not setup.bin.
    ASSERT_EQ(TargetFiles().size(), 1u); // the part being written
    QTest::keyClick(form.get(), Qt::Key_Escape);
    // Checked with no wait after Escape, so the abort, the closing of the window and the removal
    // of the part all happen within the key press.
    EXPECT_FALSE(form->Busy());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // A cancel raises no error box.
    EXPECT_FALSE(MessageDialogSeam::LastRequest());
    EXPECT_TRUE(TargetFiles().empty());
}

TEST_F(DownloadWindowTest, NoServerConfiguredMeansNoRequest) {
    // An empty update URL means that no server is configured.
    Write(m_settings, keys::UpdateURL, "");
    auto form = Make();
    EXPECT_FALSE(Button(*form, "btnCheck")->isEnabled());
    EXPECT_EQ(Text(*form, "LMDLabel1").toStdString(), "wnd#02:16");

    // The start-up check reads the same settings and refuses to start, so the request log stays
    // empty.
    StartupVersionCheck check(*m_http, m_settings, "English");
    EXPECT_FALSE(check.Start());
    EXPECT_EQ(m_peer->RequestLog(), "");
}

TEST_F(DownloadWindowTest, UnusableProxySettingsSay2108) {
    Write(m_settings, keys::UseProxy, 1);
    Write(m_settings, keys::ProxyServer, "127.0.0.1");
    // The port is written as raw text because it is not a number.
    m_settings.WriteSetting(keys::ProxyPort.section, keys::ProxyPort.key, "no port");
    MessageDialogSeam::SetNextAnswer(MrOk);
    auto form = Make();
    // The error box comes up while the window is being built, before any button is pressed.
    ASSERT_TRUE(MessageDialogSeam::LastRequest());
    EXPECT_EQ(MessageDialogSeam::LastRequest()->text.toStdString(), "Messages:13");
    EXPECT_EQ(MessageDialogSeam::LastRequest()->kind, MsgKind::Error);
    EXPECT_FALSE(Button(*form, "btnCheck")->isEnabled());
}

TEST_F(DownloadWindowTest, StartupCheckSpeaksOnlyOfANewerVersion) {
    struct Case {
        const char* prefix;
        bool asks;
    } const cases[] = {
        {"", true}, {"/same", false}, {"/three", false}, {"/status/404", false}, {"/garbage", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        SetServer(c.prefix);
        StartupVersionCheck check(*m_http, m_settings, "English");
        QSignalSpy found(&check, &StartupVersionCheck::newerVersionFound);
        QSignalSpy ended(&check, &StartupVersionCheck::checkEnded);
        ASSERT_TRUE(check.Start());
        // Waits for checkEnded, so newerVersionFound is counted only after the check has finished.
        ASSERT_TRUE(test::WaitFor([&] { return ended.count() == 1; }));
        ASSERT_EQ(found.count(), c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_EQ(found[0][0].toString(), QStringLiteral("2.5"));
            EXPECT_EQ(found[0][1].toString(), QStringLiteral("setup.bin"));
        }
    }
}

// A client whose one transfer the test feeds block by block.
class ScriptedHttp final : public HttpClient {
  public:
    // Finishes only when the test calls Finish or the code calls Abort. Data arrives only through
    // dataReceived, emitted by the test.
    class Transfer final : public HttpTransfer {
      public:
        void Abort() override {
            // A second Abort, or an Abort after Finish, emits no second finished.
            if (finishedOnce) return;
            aborted = true;
            Finish(HttpOutcome::Kind::Aborted);
        }
        void Finish(HttpOutcome::Kind kind) {
            // Set before the emit, so an Abort called from a finished handler returns at once.
            finishedOnce = true;
            HttpOutcome outcome;
            outcome.kind = kind;
            Q_EMIT finished(outcome);
        }
        bool aborted = false;
        bool finishedOnce = false;
    };
    std::unique_ptr<HttpTransfer> Get(const HttpRequestSpec&) override {
        auto transfer = std::make_unique<Transfer>();
        // last is a QPointer and turns null when the caller deletes the transfer; feed stops on
        // that.
        last = transfer.get();
        return transfer;
    }
    // Always the most recent transfer; each Get replaces it.
    QPointer<Transfer> last;
};

// A server that sends a body without end: the transfer is ended once the body is longer than
// any version file, rather than kept in memory however long it runs.
TEST_F(DownloadWindowTest, AnEndlessVersionFileIsCutOff) {
    ScriptedHttp http;
    const QByteArray block(1000, '9');
    auto feed = [&] {
        int sent = 0;
        // Stops when the transfer is gone, when it has finished, or after 100 blocks (100,000
        // bytes), so the loop ends even if nothing cuts the body off.
        while (http.last && !http.last->finishedOnce && sent < 100) {
            Q_EMIT http.last->dataReceived(block);
            ++sent;
        }
        return sent;
    };
    {
        SCOPED_TRACE("download window");
        auto form = std::make_unique<TTickmindDownloadForm>(m_services, http, nullptr);
        form->show();
        QTest::mouseClick(Button(*form, "btnCheck"), Qt::LeftButton);
        ASSERT_TRUE(http.last);
        // Kept apart because http.last moves on to the next transfer that Get returns.
        QPointer<ScriptedHttp::Transfer> transfer = http.last;
        // The transfer must end by the block that crosses MaxVersionFileSize: at most the whole
        // 1,000-byte blocks below the limit, plus that one.
        EXPECT_LE(feed(), static_cast<int>(MaxVersionFileSize / block.size()) + 1);
        ASSERT_TRUE(transfer);
        EXPECT_TRUE(transfer->aborted);
        EXPECT_FALSE(form->Busy());
        EXPECT_EQ(Text(*form, "LMDLabel1").toStdString(), "wnd#02:12");
        EXPECT_TRUE(Button(*form, "btnCheck")->isEnabled());
        // The aborted transfer shows only in the status line.
        EXPECT_FALSE(MessageDialogSeam::LastRequest()); // no error box: the status line says it
    }
    {
        SCOPED_TRACE("start-up check");
        StartupVersionCheck check(http, m_settings, "English");
        QSignalSpy found(&check, &StartupVersionCheck::newerVersionFound);
        QSignalSpy ended(&check, &StartupVersionCheck::checkEnded);
        // The same scripted client is used; Start makes a new transfer, which http.last now points
        // to.
        ASSERT_TRUE(check.Start());
        QPointer<ScriptedHttp::Transfer> transfer = http.last;
        EXPECT_LE(feed(), static_cast<int>(MaxVersionFileSize / block.size()) + 1);
        ASSERT_TRUE(transfer);
        EXPECT_TRUE(transfer->aborted);
        EXPECT_EQ(ended.count(), 1);
        EXPECT_EQ(found.count(), 0);
    }
}

class ProxyTest : public DownloadWindowTest {
  protected:
    void UseProxy(const test::TinyProxy& proxy, const char* user, const char* storedPassword) {
        Write(m_settings, keys::UseProxy, 1);
        Write(m_settings, keys::ProxyServer, "127.0.0.1");
        // The port goes in as text through WriteSetting, the way the settings file holds it.
        m_settings.WriteSetting(keys::ProxyPort.section, keys::ProxyPort.key, std::to_string(proxy.Port()));
        Write(m_settings, keys::ProxyUser, user);
        Write(m_settings, keys::ProxyData, storedPassword);
    }
};

TEST_F(ProxyTest, TheDownloadGoesThroughTheProxyWithItsCredentials) {
    // The proxy is started with the credentials it accepts.
    test::TinyProxy proxy(m_dir, "tick secret");
    ASSERT_TRUE(proxy.Running()) << proxy.Log();
    // "secret" in its stored form: each character's code doubled, in hexadecimal.
    UseProxy(proxy, "tick", "e6cac6e4cae8");
    auto form = Make();
    // A failure's error box answers at once, so a failed transfer fails the checks below, never hangs.
    MessageDialogSeam::SetNextAnswer(MrOk);
    Press(*form, "btnCheck");
    MessageDialogSeam::SetNextAnswer(MrOk);
    Press(*form, "btnDownload");
    const auto error = MessageDialogSeam::LastRequest();
    EXPECT_EQ(Text(*form, "LMDLabel1").toStdString(), "wnd#02:13")
        << (error ? error->text.toStdString() : "no error box") << "\n"
        << proxy.Log() << m_peer->Logs();
    EXPECT_TRUE(test::ReadBytes(m_target + "/setup.bin") == std::string(300000, 'R'));
    // The proxy's Via header in the peer's log shows that the download passed through the proxy,
    // with status 200.
    EXPECT_NE(m_peer->RequestLog().find("GET /tickmind/Files/setup.bin code=200 Via=1.1 tickmind-test"),
              std::string::npos);
}

TEST_F(ProxyTest, AProxyRefusingTheCredentialsGivesNoInformation) {
    test::TinyProxy proxy(m_dir, "tick secret");
    ASSERT_TRUE(proxy.Running()) << proxy.Log();
    for (const char* stored : {"", "e6cac6e4cae6"}) { // none, and "secres"
        SCOPED_TRACE(stored);
        UseProxy(proxy, "tick", stored);
        MessageDialogSeam::SetNextAnswer(MrOk);
        auto form = Make();
        Press(*form, "btnCheck");
        // A refused login ends like any other failure: the failure status and no download button.
        EXPECT_EQ(Text(*form, "LMDLabel1").toStdString(), "wnd#02:12");
        EXPECT_FALSE(Button(*form, "btnDownload")->isVisible());
    }
    // The proxy refused both attempts before forwarding them, so the peer never saw a request.
    EXPECT_EQ(m_peer->RequestLog(), "");
}

} // namespace
} // namespace tickmind
