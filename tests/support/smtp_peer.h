/*
 * Starts and stops the local Python SMTP peer and the helpers its tests need: spawning programs
 * with this process's environment, making a self-signed certificate with openssl, and finding a
 * free loopback port. SmtpPeer's constructor blocks until the peer writes its port file, and Files
 * reads back the messages the peer captured.
 */
#pragma once
// The local SMTP peer (tests/peers/smtp_peer.py) on 127.0.0.1: started with port 0, ready once
// its port file appears, stopped by the process id it was started with.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace tickmind::test {

inline pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // args[0] must be a full path, because posix_spawn does not search PATH.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    return pid;
}

inline int RunToEnd(const std::vector<std::string>& args) {
    const pid_t pid = Spawn(args);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, so a crashed tool never counts as a zero exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A self-signed certificate for 127.0.0.1 and localhost: cert.pem and key.pem in dir.
inline void MakeCertificate(const std::filesystem::path& dir) {
    const int rc =
        RunToEnd({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                  (dir / "key.pem").string(), "-out", (dir / "cert.pem").string(), "-days", "30", "-subj",
                  "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-batch"});
    if (rc != 0) throw std::runtime_error("openssl could not make a certificate");
}

class SmtpPeer {
  public:
    SmtpPeer(const std::filesystem::path& dir, std::vector<std::string> options) : m_out(dir / "mail") {
        const std::string portFile = (dir / "port").string();
        // A port file left from an earlier peer in the same folder would otherwise count as ready
        // at once.
        std::filesystem::remove(portFile);
        std::vector<std::string> args{"/usr/bin/python3",
                                      std::string(TICKMIND_TESTS_DIR) + "/peers/smtp_peer.py",
                                      "--dir",
                                      m_out.string(),
                                      "--port-file",
                                      portFile};
        args.insert(args.end(), options.begin(), options.end());
        m_pid = Spawn(args);
        // Polls every 20 ms for up to 1000 rounds, about 20 seconds. A peer that exits early is
        // reaped and reported at once, without waiting out the time.
        for (int i = 0; i < 1000 && !std::filesystem::exists(portFile); ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                throw std::runtime_error("the SMTP peer ended at start");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!std::filesystem::exists(portFile)) {
            // Killed and reaped here because a constructor that throws never runs the destructor,
            // so nothing else would stop the stray peer.
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = 0;
            throw std::runtime_error("the SMTP peer named no port within 20 seconds");
        }
        // std::stoi stops at the first non-digit, so a trailing newline in the port file does no
        // harm.
        m_port = std::stoi(ReadBytes(portFile));
    }
    ~SmtpPeer() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    SmtpPeer(const SmtpPeer&) = delete;
    SmtpPeer& operator=(const SmtpPeer&) = delete;

    int Port() const { return m_port; }
    // The captured messages and their envelopes (NNNN.eml, NNNN.json), in order.
    std::vector<std::string> Files(const std::string& extension) const {
        // The extension is compared with its dot, as in ".eml". A folder the peer never made gives
        // an empty list.
        std::vector<std::string> out;
        if (!std::filesystem::exists(m_out)) return out;
        for (const auto& e : std::filesystem::directory_iterator(m_out))
            if (e.path().extension() == extension) out.push_back(ReadBytes(e.path().string()));
        return out;
    }

  private:
    std::filesystem::path m_out;
    pid_t m_pid = 0;
    int m_port = 0;
};

// A port nobody listens on: bound by the kernel's choice, then closed again.
inline int FreePort() {
    // Binding to port 0 lets the kernel choose a port, and getsockname reads it back. Once the
    // socket is closed, another program may take that port before the test uses it.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

} // namespace tickmind::test
