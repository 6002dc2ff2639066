// Reading and saving files that others may have put in the way: links, pipes, devices, huge files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/file_io.h"
#include "core/settings_store.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;
constexpr uid_t Daemon = 1; // owns the shared folder: neither the saver nor the link's maker

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(ReadWholeFile, ReadsRegularFilesUpToTheLimit) {
    test::TempDir dir;
    const std::string path = dir.File("data");
    struct Case {
        std::size_t size;
        std::size_t limit;
        bool ok;
    } const cases[] = {{0, 10, true}, {10, 10, true}, {11, 10, false}, {70000, 65536, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
        test::WriteBytes(path, std::string(c.size, 'x'));
        const ReadResult read = ReadWholeFile(path, c.limit);
        EXPECT_EQ(read.ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(read.bytes.size(), c.size);
        } else {
            EXPECT_EQ(read.status, ReadResult::Status::Unreadable);
            EXPECT_TRUE(read.bytes.empty());
            EXPECT_NE(read.error.find("cannot read " + path + ": larger than"), std::string::npos)
                << read.error;
        }
    }
}

// The settings store never replaces a file it could not read, whatever kept it from reading.
TEST(ReadWholeFile, WhatCannotBeReadIsNeverWrittenOver) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    } const cases[] = {
        {"too large",
         [](const std::string& path) {
             test::WriteBytes(path, "[Common]\r\nTabsPos=1\r\n");
             fs::resize_file(path, MaxReadFileSize + 1); // sparse
         }},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string path = dir.File("Tickmind.ini");
        c.make(path);
        const auto before = fs::symlink_status(path).type();
        const SettingsStore store(path);
        EXPECT_EQ(store.ReadIntSetting("Common", "TabsPos", 7), 7);
        EXPECT_FALSE(store.WriteIntSetting("Common", "TabsPos", 2));
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        if (before == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(path), MaxReadFileSize + 1);
        }
        EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"Tickmind.ini"});
    }
}

// A link left under the temporary name (by another user, in a folder both can write to) is
// replaced, never written through.
TEST(WriteFileAtomically, ALinkInPlaceOfTheTemporaryFileIsNotFollowed) {
    test::TempDir dir, elsewhere;
    const std::string victim = elsewhere.File("victim"), path = dir.File("report.html");
    test::WriteBytes(victim, "the victim's file");
    fs::create_symlink(victim, path + "$");
    ASSERT_TRUE(WriteFileAtomically(path, "the report").ok);
    EXPECT_EQ(test::ReadBytes(victim), "the victim's file");
    EXPECT_EQ(test::ReadBytes(path), "the report");
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"report.html"});
}

// A sticky folder that others can write to, owned by a third user, as /tmp or a shared folder.
class SharedFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Links of another user need a second user: made by root, read by the saver as nobody.
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's link";
        m_shared = m_dir.Path() / "shared";
        fs::create_directory(m_shared);
        ASSERT_EQ(::chown(m_shared.c_str(), Daemon, Daemon), 0);
        ASSERT_EQ(::chmod(m_shared.c_str(), 01777), 0);
        // The victim's folder takes the saver's temporary files when a link may be followed.
        ASSERT_EQ(::chmod(m_dir.Path().c_str(), 0777), 0);
        m_victim = m_dir.File("victim");
        test::WriteBytes(m_victim, "the victim's file");
        ::chmod(m_victim.c_str(), 0666); // so only the link rule stands between the saver and it
    }
    std::string Shared(const std::string& name) const { return (m_shared / name).string(); }

    // Saves as nobody in a child; its exit code says what the save reported.
    static int SaveAsNobody(const std::string& path, const std::string& bytes, std::string* error = nullptr) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            if (::setresgid(Nobody, Nobody, Nobody) != 0 || ::setresuid(Nobody, Nobody, Nobody) != 0)
                _exit(3);
            const WriteResult result = WriteFileAtomically(path, bytes);
            (void)!::write(pipeFds[1], result.error.data(), result.error.size());
            _exit(result.ok ? 0 : 1);
        }
        ::close(pipeFds[1]);
        std::string text;
        char buf[512];
        for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (error) *error = text;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    test::TempDir m_dir;
    fs::path m_shared;
    std::string m_victim;
};

TEST_F(SharedFolderTest, ALinkIsFollowedOnlyWhenTheSaverOrTheFolderOwnerMadeIt) {
    struct Case {
        const char* what;
        uid_t linkOwner;
        bool sharedFolder;
        uid_t saver;
        bool followed;
    } const cases[] = {
        {"another user's link in a shared folder", 0, true, Nobody, false},
        {"the saver's own link in a shared folder", Nobody, true, Nobody, true},
        {"the folder owner's link in a shared folder", Daemon, true, Nobody, true},
        {"another user's link in a folder of the saver's", 0, false, Nobody, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string link = c.sharedFolder ? Shared("report.html") : m_dir.File("report.html");
        fs::remove(link);
        fs::create_symlink(m_victim, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        std::string error;
        const auto target = SaveTargetFor(link, c.saver, error);
        EXPECT_EQ(target.has_value(), c.followed);
        if (c.followed) {
            EXPECT_EQ(*target, m_victim);
        } else {
            EXPECT_NE(error.find(link), std::string::npos) << error;
        }
    }
}

TEST_F(SharedFolderTest, ASaveNeverWritesThroughAnotherUsersLink) {
    const std::string link = Shared("report.html");
    fs::create_symlink(m_victim, link); // root's
    std::string error;
    EXPECT_EQ(SaveAsNobody(link, "the report", &error), 1);
    EXPECT_NE(error.find(link), std::string::npos) << error;
    EXPECT_EQ(test::ReadBytes(m_victim), "the victim's file");
    EXPECT_EQ(fs::symlink_status(link).type(), fs::file_type::symlink);

    // The saver's own link keeps receiving its saves.
    ASSERT_EQ(::lchown(link.c_str(), Nobody, Nobody), 0);
    EXPECT_EQ(SaveAsNobody(link, "the report"), 0);
    EXPECT_EQ(test::ReadBytes(m_victim), "the report");
    EXPECT_EQ(fs::symlink_status(link).type(), fs::file_type::symlink);
}

// The saver may not remove another user's name in a sticky folder: the temporary file gets a
// fresh name instead, and the planted link stays untouched.
TEST_F(SharedFolderTest, APlantedTemporaryNameThatCannotBeRemovedIsSteppedAround) {
    const std::string path = Shared("report.html");
    fs::create_symlink(m_victim, path + "$"); // root's
    EXPECT_EQ(SaveAsNobody(path, "the report"), 0);
    EXPECT_EQ(test::ReadBytes(m_victim), "the victim's file");
    EXPECT_EQ(test::ReadBytes(path), "the report");
    EXPECT_EQ(FilesIn(m_shared), (std::set<std::string>{"report.html", "report.html$"}));
}

} // namespace
} // namespace tickmind
