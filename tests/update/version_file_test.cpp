// The version file, the newer-version rule, the names the program will write and the network
// settings: tables of cases, each row one way a server or a settings file can be.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/settings_keys.h"
#include "support/temp_dir.h"
#include "update/download_file.h"
#include "update/network_settings.h"
#include "update/version_file.h"

namespace tickmind {
namespace {

// version and fileName are compared only in the rows where ok is true.
struct VersionFileCase {
    const char* label;
    std::string body;
    bool ok;
    const char* version;
    const char* fileName;
};

TEST(VersionFile, OnlyTwoLinesOfTextGiveAVersion) {
    // The rows show the rule: one final line break is allowed, but a third line, a missing second
    // line or an empty first line fails, and so do a huge body, binary bytes or an HTML page.
    const VersionFileCase cases[] = {
        {"LF", "2.5\nTickmind25.exe", true, "2.5", "Tickmind25.exe"},
        {"CR LF, final break", "2.5 beta\r\nsetup.exe\r\n", true, "2.5 beta", "setup.exe"},
        {"final LF makes no third line", "2.5\nsetup.exe\n", true, "2.5", "setup.exe"},
        {"three lines", "2.5\nsetup.exe\nmore\n", false, "", ""},
        {"one line", "2.5\n", false, "", ""},
        {"empty first line", "\nsetup.exe", false, "", ""},
        {"empty body", "", false, "", ""},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), false, "", ""},
        {"10 MB", std::string(10 * 1024 * 1024, 'x') + "\nsetup.exe", false, "", ""},
        {"1,000-character version", std::string(1000, '9') + "\nsetup.exe", false, "", ""},
        {"an HTML error page", "<html>\n<body>Not here</body>\n</html>\n", false, "", ""},
    };
    for (const VersionFileCase& c : cases) {
        SCOPED_TRACE(c.label);
        const VersionFile file = ParseVersionFile(c.body);
        EXPECT_EQ(file.status == VersionFileStatus::Ok, c.ok);
        // A failed parse leaves offered unchecked.
        if (!c.ok) continue;
        EXPECT_EQ(file.offered.version, c.version);
        EXPECT_EQ(file.offered.fileName, c.fileName);
    }
}

// Everything after the first blank of the title is the version; a title with no blank gives the
// empty string.
TEST(VersionFile, OwnVersionIsTheTitleAfterItsFirstBlank) {
    EXPECT_EQ(OwnVersion("Tickmind 2.4"), "2.4");
    EXPECT_EQ(OwnVersion("Tickmind 2.4 beta"), "2.4 beta");
    EXPECT_EQ(OwnVersion("Tickmind"), "");
}

TEST(VersionFile, IsNewer) {
    // Byte order stands in for the locale's comparison; the GUI passes the collator's.
    const CollateCompare compare = [](std::string_view a, std::string_view b) { return a.compare(b); };
    struct Case {
        const char* own;
        const char* offered;
        bool newer;
    } const cases[] = {
        {"2.4", "2.5", true},       {"2.4", "2.4", false},
        {"2.5", "2.4", false},      {"2.4 beta", "2.4", true},
        {"2.4", "2.4 beta", false}, {"2.4 alpha", "2.4 beta", true},
        {"2.4", "2.10", true},      {"2.10", "2.4", false},
        {"2.4", "2.4.1", true},     {"2.4.0", "2.4", false},
        {"2.4", "3", true},         {"2.4", "2.4a", true},
        {"2.4a", "2.4", false},     {"2.4", "", false},
        {"2.4", "10.0 rc", true},   {"2.4", "99999999999999999999.1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewer(c.own, c.offered, compare), c.newer) << c.own << " -> " << c.offered;
}

TEST(VersionFile, PathByLanguage) {
    // Only the language name "polski", in any letter case, picks the _pl file; "polskie" does not.
    EXPECT_EQ(VersionPath("English"), "/tickmind/version");
    EXPECT_EQ(VersionPath("polski"), "/tickmind/version_pl");
    EXPECT_EQ(VersionPath("POLSKI"), "/tickmind/version_pl");
    EXPECT_EQ(VersionPath("polskie"), "/tickmind/version");
}

TEST(VersionFile, OnlyPlainNamesAreWritten) {
    struct Case {
        std::string name;
        bool safe;
    } const cases[] = {
        {"Tickmind25.exe", true},
        {"tickmind_2.5_amd64.deb", true},
        {"a%2Fb", true},
        {"setup.bin.", true},
        {"..x", false}, // hidden names would land among the folder's dotfiles
        {".bashrc", false},
        {".config", false},
        {"../x", false},
        {"/tmp/x", false},
        {"..", false},
        {".", false},
        {"", false},
        {"a/b", false},
        {"a\\b", false},
        {"a\nb", false},
        {std::string("a\0b", 3), false},
        {std::string(300, 'a'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSafeFileName(c.name), c.safe) << c.name;
}

TEST(VersionFile, ContentLength) {
    struct Case {
        const char* value;
        std::optional<long long> length;
    } const cases[] = {
        {"123", 123},
        {" 42 ", 42},
        {"0", 0},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseContentLength(c.value), c.length) << c.value;
}

TEST(NetworkSettings, ProxyAndServerFromTheSettingsFile) {
    test::TempDir dir;
    // The settings file does not exist yet, so every value is read at its default.
    const SettingsStore store(dir.File("Tickmind.ini"));
    auto direct = ReadNetworkSettings(store);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->baseUrl, ""); // no server until the user names one
    EXPECT_FALSE(direct->proxy.use);

    // The URL has blanks and a trailing slash, and JoinUrl still gives a single slash before the
    // path.
    ASSERT_TRUE(Write(store, keys::UpdateURL, " http://127.0.0.1:8080/ "));
    ASSERT_TRUE(Write(store, keys::UseProxy, 1));
    ASSERT_TRUE(Write(store, keys::ProxyServer, "127.0.0.1"));
    ASSERT_TRUE(store.WriteSetting(keys::ProxyPort.section, keys::ProxyPort.key, "3128"));
    ASSERT_TRUE(Write(store, keys::ProxyUser, "me"));
    ASSERT_TRUE(Write(store, keys::ProxyData, "c2c4"));
    const auto proxied = ReadNetworkSettings(store);
    ASSERT_TRUE(proxied);
    EXPECT_EQ(JoinUrl(proxied->baseUrl, "/tickmind/version"), "http://127.0.0.1:8080/tickmind/version");
    EXPECT_EQ(proxied->proxy.host, "127.0.0.1");
    EXPECT_EQ(proxied->proxy.port, 3128);
    EXPECT_EQ(proxied->proxy.user, "me");
    // The stored form "c2c4" reads back as the password "ab".
    EXPECT_EQ(proxied->proxy.password, "ab");

    // An empty port, a non-number, 0, a value above 65535 or a negative port makes the whole read
    // fail.
    for (const char* port : {"", "abc", "0", "70000", "-1"}) {
        ASSERT_TRUE(store.WriteSetting(keys::ProxyPort.section, keys::ProxyPort.key, port));
        EXPECT_FALSE(ReadNetworkSettings(store)) << port;
    }
}

TEST(DownloadFile, LandsWholeOrNotAtAll) {
    test::TempDir dir;
    test::WriteBytes(dir.File("setup.exe"), "old release");
    {
        DownloadFile file;
        ASSERT_TRUE(file.Open(dir.Path().string(), "setup.exe"));
        ASSERT_TRUE(file.Write("half of the new"));
        // Dropped: a cut transfer or Cancel.
    }
    EXPECT_EQ(test::ReadBytes(dir.File("setup.exe")), "old release");
    // One entry means that the part file was removed too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    {
        // Without the user's word an existing file stays, even one that appeared meanwhile.
        DownloadFile file;
        ASSERT_TRUE(file.Open(dir.Path().string(), "setup.exe"));
        ASSERT_TRUE(file.Write("unasked"));
        // Commit(false) refuses to replace a file that is already there, and its error names that
        // file's full path.
        EXPECT_FALSE(file.Commit(false));
        EXPECT_NE(file.Error().find(dir.File("setup.exe")), std::string::npos) << file.Error();
    }
    EXPECT_EQ(test::ReadBytes(dir.File("setup.exe")), "old release");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    DownloadFile file;
    ASSERT_TRUE(file.Open(dir.Path().string(), "setup.exe"));
    ASSERT_TRUE(file.Write("new "));
    ASSERT_TRUE(file.Write("release"));
    // Commit(true) replaces the old file with the written bytes, "new release", and leaves no part
    // behind.
    ASSERT_TRUE(file.Commit(true)) << file.Error();
    EXPECT_EQ(test::ReadBytes(dir.File("setup.exe")), "new release");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    DownloadFile outside;
    // Open refuses the name before it creates anything, so nothing appears in the parent folder.
    EXPECT_FALSE(outside.Open(dir.Path().string(), "../escape"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "escape"));
}

TEST(DownloadFile, AFullDiskKeepsTheOldFile) {
    test::TempDir dir;
    test::WriteBytes(dir.File("setup.exe"), "old release");
    // A file size limit fails writes with EFBIG exactly as a full disk does.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Without ignoring SIGXFSZ, the signal would kill the child instead of the write failing
        // with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        // 1,024 bytes is below the 4,096-byte block, so the first write must fail.
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        DownloadFile file;
        // Exit code 2 tells a failed Open apart from a write that unexpectedly succeeded.
        if (!file.Open(dir.Path().string(), "setup.exe")) _exit(2);
        const std::string block(4096, 'x');
        const bool wrote = file.Write(block);
        const bool committed = file.Commit(true);
        // _exit leaves the process without running gtest's exit handlers and destructors in the
        // child; 0 means that both the write and the commit failed.
        _exit(!wrote && !committed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // After the failed commit the old file is unchanged and is the only entry left.
    EXPECT_EQ(test::ReadBytes(dir.File("setup.exe")), "old release");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

} // namespace
} // namespace tickmind
