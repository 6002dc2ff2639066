#pragma once
// Real local peers for the HTTP tests: tests/peers/http_peer.py serving a folder, and tinyproxy.
// Both listen on 127.0.0.1 only and are stopped by the process they were started as.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QThread>
#include <string>

#include "support/temp_dir.h"

namespace tickmind::test {

// Waits for a condition while letting events run; gives up after about 20 seconds.
template <typename Condition> bool WaitFor(Condition done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return done();
}

class HttpPeer {
  public:
    // root: the folder served; the request log lies beside it.
    explicit HttpPeer(const std::string& root) : m_root(root) {
        const QString portFile = QString::fromStdString(root) + QStringLiteral(".port");
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments({QStringLiteral(TICKMIND_TESTS_DIR "/peers/http_peer.py"),
                                QStringLiteral("--root"), QString::fromStdString(root),
                                QStringLiteral("--port-file"), portFile});
        // Its own messages (errors, broken connections) go to a log a failing test can print.
        m_process.setStandardErrorFile(QString::fromStdString(root) + QStringLiteral(".stderr"));
        m_process.start();
        WaitFor([&] { return QFile::exists(portFile) || m_process.state() == QProcess::NotRunning; });
        QFile file(portFile);
        if (file.open(QIODevice::ReadOnly)) m_port = file.readAll().trimmed().toInt();
    }
    ~HttpPeer() {
        m_process.kill();
        m_process.waitForFinished();
    }
    int Port() const { return m_port; }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::string RequestLog() const { return ReadBytes(m_root + "/../http_requests.log"); }
    // What a failing test prints: the requests served and the peer's own messages.
    std::string Logs() const {
        return "--- http peer requests:\n" + RequestLog() + "--- http peer messages:\n" +
               ReadBytes(m_root + ".stderr");
    }

  private:
    std::string m_root;
    QProcess m_process;
    int m_port = 0;
};

class TinyProxy {
  public:
    // basicAuth: "user pass", or empty for an open proxy.
    TinyProxy(const TempDir& dir, const std::string& basicAuth)
        : m_log(dir.File("tinyproxy.log")), m_output(dir.File("tinyproxy.out")) {
        // The free port found may be taken by another program before tinyproxy binds it: tinyproxy
        // then ends at once, and another port is tried.
        for (int attempt = 0; attempt < 5 && !m_running; ++attempt)
            m_running = Start(dir, basicAuth);
    }
    ~TinyProxy() {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool Running() const { return m_running; }
    int Port() const { return m_port; }
    // What a failing test prints: tinyproxy's log (each connection and request) and its own output.
    std::string Log() const {
        return "--- tinyproxy log:\n" + ReadBytes(m_log) + "--- tinyproxy output:\n" + ReadBytes(m_output);
    }

  private:
    // tinyproxy's last line before it serves (LogLevel Info).
    static constexpr const char* ReadyLine = "Starting main loop. Accepting connections.";

    bool Start(const TempDir& dir, const std::string& basicAuth) {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        const std::string conf = dir.File("tinyproxy.conf");
        std::string text = "Port " + std::to_string(m_port) +
                           "\nListen 127.0.0.1\nAllow 127.0.0.1\nViaProxyName \"tickmind-test\"\nTimeout 30\n"
                           "LogLevel Info\nMaxClients 10\nLogFile \"" +
                           m_log + "\"\n";
        if (!basicAuth.empty()) text += "BasicAuth " + basicAuth + "\n";
        WriteBytes(conf, text);
        const std::size_t logStart = ReadBytes(m_log).size();
        m_process.setProgram(QStringLiteral("tinyproxy"));
        m_process.setArguments({QStringLiteral("-d"), QStringLiteral("-c"), QString::fromStdString(conf)});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(QString::fromStdString(m_output), QIODevice::Append);
        m_process.start();
        // Until it is waited for, state() says Starting, not Running, however long tinyproxy runs.
        if (!m_process.waitForStarted()) return false;
        // Ready when tinyproxy itself says so: a test connection could reach whoever else took the
        // port. A port taken before tinyproxy binds it ends tinyproxy ("Could not create listening
        // sockets").
        const bool ready = WaitFor([&] {
            return m_process.state() == QProcess::NotRunning ||
                   ReadBytes(m_log).find(ReadyLine, logStart) != std::string::npos;
        });
        if (ready && m_process.state() == QProcess::Running) return true;
        m_process.kill();
        m_process.waitForFinished();
        return false;
    }

    std::string m_log;
    std::string m_output;
    QProcess m_process;
    int m_port = 0;
    bool m_running = false;
};

} // namespace tickmind::test
