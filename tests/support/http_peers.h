#pragma once
// Real local peers for the HTTP tests: tests/peers/http_peer.py serving a folder, and tinyproxy.
// Both listen on 127.0.0.1 only and are stopped by the process they were started as.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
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
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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

  private:
    std::string m_root;
    QProcess m_process;
    int m_port = 0;
};

class TinyProxy {
  public:
    // basicAuth: "user pass", or empty for an open proxy.
    TinyProxy(const TempDir& dir, const std::string& basicAuth) {
        // The free port found may be taken by another test before tinyproxy binds it: try again.
        for (int attempt = 0; attempt < 5 && !m_running; ++attempt)
            m_running = Start(dir, basicAuth);
    }
    ~TinyProxy() {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool Running() const { return m_running; }
    int Port() const { return m_port; }

  private:
    bool Start(const TempDir& dir, const std::string& basicAuth) {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        const std::string conf = dir.File("tinyproxy.conf");
        std::string text = "Port " + std::to_string(m_port) +
                           "\nListen 127.0.0.1\nAllow 127.0.0.1\nViaProxyName \"tickmind-test\"\nTimeout 30\n"
                           "LogLevel Critical\nMaxClients 10\n";
        if (!basicAuth.empty()) text += "BasicAuth " + basicAuth + "\n";
        WriteBytes(conf, text);
        m_process.setProgram(QStringLiteral("tinyproxy"));
        m_process.setArguments({QStringLiteral("-d"), QStringLiteral("-c"), QString::fromStdString(conf)});
        m_process.start();
        WaitFor([&] {
            if (m_process.state() == QProcess::NotRunning) return true;
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_port));
            return socket.waitForConnected(100);
        });
        if (m_process.state() == QProcess::Running) return true;
        m_process.waitForFinished();
        return false;
    }

    QProcess m_process;
    int m_port = 0;
    bool m_running = false;
};

} // namespace tickmind::test
