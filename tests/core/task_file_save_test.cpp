#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/task_file.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

const BuiltInNames& BuiltIn() {
    static const BuiltInNames names = EnglishCoreMessages().BuiltInTypeNames();
    return names;
}

// count cyclic tasks with texts of textLines lines; the tag makes the bytes of two lists differ.
TaskList MakeTasks(int count, const std::string& tag, int textLines = 2) {
    std::string text = "first line";
    for (int line = 2; line <= textLines; ++line)
        text += "\r\nline " + std::to_string(line) + " of the text of " + tag;
    TaskList tasks;
    for (int i = 0; i < count; ++i) {
        tasks.Append(std::make_unique<TTask>(tag + " task " + std::to_string(i), text, 46000.375 + i, 0,
                                             false, "", -1, 1, 2, 1 + i % 5, 0, "", false, false, false, 0,
                                             -1, std::to_string(i % 5), false, i % 2 == 0));
    }
    return tasks;
}

std::string Bytes(const TaskList& tasks) {
    return BuildTaskFileText(tasks, {}, BuiltIn());
}

WriteResult Save(const TaskList& tasks, const std::string& path) {
    return SaveTaskFile(tasks, path, {}, BuiltIn());
}

// Reads a whole file in one go; the kill test reads megabytes after every kill.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<std::string> FilesIn(const test::TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.insert(entry.path().filename().string());
    return names;
}

// What the child of a full-disk case saw, one bit each; 0 is the expected outcome.
enum ChildReport { SaveClaimedSuccess = 1, ErrorTextEmpty = 2, ListChanged = 4, CannotSetLimit = 8 };

// In a forked child: a file size limit makes writes past it fail with EFBIG, as on a full disk.
[[noreturn]] void SaveUnderSizeLimit(const TaskList& tasks, const std::string& path, rlim_t limit) {
    const rlimit rl{limit, limit};
    if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(CannotSetLimit);
    const std::string before = Bytes(tasks);
    const WriteResult result = Save(tasks, path);
    int report = 0;
    if (result.ok) report |= SaveClaimedSuccess;
    if (result.error.empty()) report |= ErrorTextEmpty;
    if (Bytes(tasks) != before) report |= ListChanged;
    _exit(report);
}

TEST(TaskFileSave, FullDiskKeepsThePreviousFiles) {
    const TaskList big = MakeTasks(200, "new");
    const std::size_t newSize = Bytes(big).size();
    const TaskList older = MakeTasks(1, "older"), previous = MakeTasks(2, "previous");
    ASSERT_LT(Bytes(previous).size(), 4096u);

    struct Case {
        const char* what;
        bool previousFiles;
        rlim_t limit;
    };
    const Case cases[] = {
        {"no byte fits, previous file", true, 0},
        {"a page fits, previous file", true, 4096},
        {"all but the last byte fit, previous file", true, newSize - 1},
        {"no byte fits, no previous file", false, 0},
        {"a page fits, no previous file", false, 4096},
        {"all but the last byte fit, no previous file", false, newSize - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string path = dir.File("tasks.dat");
        if (c.previousFiles) {
            ASSERT_TRUE(Save(older, path).ok);
            ASSERT_TRUE(Save(previous, path).ok);
        }
        const std::set<std::string> filesBefore = FilesIn(dir);

        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) SaveUnderSizeLimit(big, path, c.limit);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "the child died, status " << status;
        const int report = WEXITSTATUS(status);
        ASSERT_EQ(report & CannotSetLimit, 0);
        EXPECT_EQ(report & SaveClaimedSuccess, 0) << "the save reported success";
        EXPECT_EQ(report & ErrorTextEmpty, 0) << "the failure came without an error text";
        EXPECT_EQ(report & ListChanged, 0) << "the task list changed";

        // No temporary file of any name stays behind, and the old files keep their bytes.
        EXPECT_EQ(FilesIn(dir), filesBefore);
        if (c.previousFiles) {
            EXPECT_EQ(test::ReadBytes(path), Bytes(previous));
            EXPECT_EQ(test::ReadBytes(path + ".bak"), Bytes(older));
        }
    }
}

TEST(TaskFileSave, BackupHoldsTheVersionBeforeTheLastSave) {
    test::TempDir dir;
    const std::string path = dir.File("tasks.dat");
    const TaskList a = MakeTasks(3, "A"), b = MakeTasks(2, "B");
    ASSERT_TRUE(Save(a, path).ok);
    EXPECT_FALSE(FileExists(path + ".bak"));
    ASSERT_TRUE(Save(b, path).ok);
    EXPECT_EQ(test::ReadBytes(path), Bytes(b));
    EXPECT_EQ(test::ReadBytes(path + ".bak"), Bytes(a));
    ASSERT_TRUE(Save(a, path).ok);
    EXPECT_EQ(test::ReadBytes(path), Bytes(a));
    EXPECT_EQ(test::ReadBytes(path + ".bak"), Bytes(b));
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"tasks.dat", "tasks.dat.bak"}));
}

// A task file kept elsewhere through a link (a synced folder) keeps receiving the saves, and a
// private file stays private; a new one is made private.
TEST(TaskFileSave, SavesWriteThroughLinksAndKeepTheMode) {
    test::TempDir dir, elsewhere;
    const std::string path = dir.File("tasks.dat"), target = elsewhere.File("real.dat");
    const TaskList a = MakeTasks(3, "A"), b = MakeTasks(2, "B");
    auto mode = [](const std::string& p) { return std::filesystem::status(p).permissions(); };
    using std::filesystem::perms;

    ASSERT_TRUE(Save(a, path).ok);
    EXPECT_EQ(mode(path), perms::owner_read | perms::owner_write);

    ASSERT_TRUE(Save(a, target).ok);
    std::filesystem::permissions(target, perms::owner_read | perms::owner_write | perms::group_read);
    std::filesystem::remove(path);
    std::filesystem::create_symlink("../" + elsewhere.Path().filename().string() + "/real.dat", path);
    ASSERT_TRUE(Save(b, path).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(test::ReadBytes(target), Bytes(b));
    EXPECT_EQ(mode(target), perms::owner_read | perms::owner_write | perms::group_read);
    EXPECT_EQ(test::ReadBytes(path + ".bak"), Bytes(a)); // a copy, not a link to the saved file
    EXPECT_FALSE(std::filesystem::is_symlink(path + ".bak"));
    ASSERT_TRUE(Save(a, path).ok);
    EXPECT_EQ(test::ReadBytes(path + ".bak"), Bytes(b));
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"tasks.dat", "tasks.dat.bak"}));
    EXPECT_EQ(FilesIn(elsewhere), (std::set<std::string>{"real.dat"}));
}

// A file left root-owned and private by a run under sudo: the user's program can rename over
// it in its own folder, but it must not, since it never saw the tasks inside.
TEST(TaskFileSave, AFileThatCannotBeReadIsNeverReplaced) {
    test::TempDir dir;
    const std::string path = dir.File("tasks.dat");
    const TaskList theirs = MakeTasks(3, "theirs"), ours = MakeTasks(1, "ours");
    ASSERT_TRUE(Save(theirs, path).ok);
    ::chmod(dir.Path().c_str(), 0777);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        // Root reads everything: the writer runs as nobody, else the file is made unreadable.
        if (::geteuid() == 0 ? ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0
                             : ::chmod(path.c_str(), 0) != 0)
            _exit(3);
        const WriteResult result = Save(ours, path);
        _exit(result.ok ? 1 : result.error.find("cannot read " + path) == std::string::npos ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ::chmod(path.c_str(), 0600);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child report " << WEXITSTATUS(status);
    EXPECT_EQ(test::ReadBytes(path), Bytes(theirs));
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"tasks.dat"}));
}

TEST(TaskFileSave, NextSaveClearsWhatAKilledSaveLeft) {
    const TaskList a = MakeTasks(2, "A"), b = MakeTasks(1, "B");
    // Longer than the new file, so a temporary file reused without truncation would show.
    const std::string junk(Bytes(a).size() * 3, 'x');
    struct Case {
        const char* what;
        void (*leave)(const std::string& path, const std::string& filler);
    };
    const Case cases[] = {
        {"killed while writing both temporary files",
         [](const std::string& path, const std::string& filler) {
             test::WriteBytes(path + "$", filler);
             test::WriteBytes(path + ".bak$", filler);
         }},
        {"killed after the backup step, before the replace: the backup is a link to the file",
         [](const std::string& path, const std::string& filler) {
             test::WriteBytes(path + "$", filler);
             std::filesystem::remove(path + ".bak");
             std::filesystem::create_hard_link(path, path + ".bak");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string path = dir.File("tasks.dat");
        ASSERT_TRUE(Save(b, path).ok);
        ASSERT_TRUE(Save(a, path).ok);
        c.leave(path, junk);
        ASSERT_TRUE(Save(b, path).ok);
        EXPECT_EQ(test::ReadBytes(path), Bytes(b));
        EXPECT_EQ(test::ReadBytes(path + ".bak"), Bytes(a));
        EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"tasks.dat", "tasks.dat.bak"}));
    }
}

TEST(TaskFileSave, KillAtRandomMomentsLeavesOneCompleteVersion) {
    test::TempDir dir;
    const std::string path = dir.File("tasks.dat");
    const TaskList a = MakeTasks(1000, "A", 20), b = MakeTasks(1000, "B", 20);
    const std::string bytesA = Bytes(a), bytesB = Bytes(b);
    const std::set<std::string> settled = {"tasks.dat", "tasks.dat.bak"};
    auto isAOrB = [&](const std::string& bytes) { return bytes == bytesA || bytes == bytesB; };

    // Kills are spread over about two saves, so they land in every step of one; the time is
    // measured, not assumed, because a sync costs very different times on different disks.
    ASSERT_TRUE(Save(b, path).ok);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Save(a, path).ok);
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    const std::int64_t maxDelay = std::clamp<std::int64_t>(2 * saveTime.count(), 2000, 250000);

    std::mt19937 rng(20261212);
    std::uniform_int_distribution<std::int64_t> delay(0, maxDelay);
    int interrupted = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            for (int i = attempt;; ++i)
                if (!Save(i % 2 ? b : a, path).ok) _exit(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "a save failed, status " << status;

        const std::string current = FileBytes(path);
        ASSERT_TRUE(FileExists(path));
        ASSERT_TRUE(isAOrB(current)) << "tasks.dat is neither version, " << current.size() << " bytes";
        if (FileExists(path + ".bak")) {
            ASSERT_TRUE(isAOrB(FileBytes(path + ".bak")));
        }
        if (FilesIn(dir) == settled) continue;

        // A temporary file stayed behind; the next complete save must clear it.
        ++interrupted;
        const bool wasA = current == bytesA;
        ASSERT_TRUE(Save(wasA ? b : a, path).ok);
        EXPECT_EQ(FileBytes(path), wasA ? bytesB : bytesA);
        EXPECT_EQ(FileBytes(path + ".bak"), current);
        ASSERT_EQ(FilesIn(dir), settled);
    }
    RecordProperty("SaveMicroseconds", std::to_string(saveTime.count()));
    RecordProperty("MaxDelayMicroseconds", std::to_string(maxDelay));
    RecordProperty("InterruptedSaves", interrupted);
}

} // namespace
} // namespace tickmind
