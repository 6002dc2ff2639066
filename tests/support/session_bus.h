#pragma once
// A private session bus for one test program, and on it, when asked, a real Secret Service
// (gnome-keyring-daemon with a login keyring unlocked by a known password). HOME and
// XDG_RUNTIME_DIR point into a temporary folder, so the user's own keyring is never touched.
// Both daemons are stopped by the process ids they were started with. The bus must exist
// before the program first talks to D-Bus: the libraries keep their first connection.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace tickmind::test {

class SessionBus {
  public:
    // Empty when the machine lacks what the bus or the keyring needs: the test skips with it.
    static std::string Missing(bool withKeyring) {
        for (const char* tool :
             {"/usr/bin/dbus-daemon", "/usr/bin/gnome-keyring-daemon", "/usr/bin/secret-tool"}) {
            if (!withKeyring && std::string(tool) != "/usr/bin/dbus-daemon") continue;
            if (access(tool, X_OK) != 0) return std::string(tool) + " is not installed (scripts/deps.sh)";
        }
        return {};
    }

    explicit SessionBus(bool withKeyring) {
        const auto home = m_dir.Path() / "home";
        const auto run = m_dir.Path() / "run";
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(run);
        std::filesystem::permissions(run, std::filesystem::perms::owner_all);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        // The keyring library picks its back end by the desktop: the Secret Service here.
        for (const char* v :
             {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION"})
            unsetenv(v);
        // No service activation: a name nobody owns stays absent instead of starting a daemon.
        const std::string config = m_dir.File("bus.conf");
        WriteBytes(
            config,
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
            "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:dir=" +
                run.string() +
                "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                "<allow eavesdrop=\"true\"/>"
                "<allow own=\"*\"/></policy></busconfig>\n");
        const std::string addressFile = m_dir.File("address");
        m_bus = Spawn({"/usr/bin/dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=3"},
                      addressFile);
        std::string address;
        for (int i = 0; i < 500 && address.find('\n') == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            address = ReadBytes(addressFile);
        }
        if (address.find('\n') == std::string::npos) throw std::runtime_error("dbus-daemon named no address");
        address.erase(address.find('\n'));
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        if (withKeyring) StartKeyring();
    }
    ~SessionBus() {
        Stop(m_keyring);
        Stop(m_bus);
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // secret-tool's answer for the program's entry under key, or nothing when it finds none.
    std::optional<std::string> Lookup(const std::string& service, const std::string& key) const {
        const std::string out = m_dir.File("lookup");
        const pid_t pid = Spawn({"/usr/bin/secret-tool", "lookup", "server", service, "user", key}, {}, out);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        return ReadBytes(out);
    }

  private:
    void StartKeyring() {
        const std::string password = m_dir.File("unlock");
        WriteBytes(password, "keyring-test-password");
        m_keyring =
            Spawn({"/usr/bin/gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"}, {},
                  m_dir.File("keyring.log"), password);
        // Ready once the daemon owns the Secret Service's name on the bus.
        for (int i = 0; i < 500; ++i) {
            const pid_t probe = Spawn({"/usr/bin/dbus-send", "--session", "--print-reply",
                                       "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus.GetNameOwner", "string:org.freedesktop.secrets"},
                                      {}, m_dir.File("probe"));
            int status = 0;
            waitpid(probe, &status, 0);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        throw std::runtime_error("gnome-keyring-daemon did not appear on the bus: " +
                                 ReadBytes(m_dir.File("keyring.log")));
    }

    // fd 3 (for dbus-daemon's address) or standard output go to a file; standard input from one.
    static pid_t Spawn(const std::vector<std::string>& args, const std::string& fd3File,
                       const std::string& outFile = {}, const std::string& inFile = {}) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!fd3File.empty())
            posix_spawn_file_actions_addopen(&actions, 3, fd3File.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0600);
        if (!outFile.empty()) {
            posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0600);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        }
        if (!inFile.empty()) posix_spawn_file_actions_addopen(&actions, 0, inFile.c_str(), O_RDONLY, 0);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
        return pid;
    }
    static void Stop(pid_t& pid) {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = 0;
    }

    TempDir m_dir;
    pid_t m_bus = 0;
    pid_t m_keyring = 0;
};

} // namespace tickmind::test
