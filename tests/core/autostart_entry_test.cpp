// The log-in entry: Exec quoting that reads back, which entries count as ours, and the file as
// written and removed in a temporary configuration folder, checked by desktop-file-validate.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/autostart_entry.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

TEST(AutostartEntry, PathFollowsXdgConfigHome) {
    EXPECT_EQ(AutostartEntryPath("/cfg", "/home/u"), "/cfg/autostart/tickmind.desktop");
    EXPECT_EQ(AutostartEntryPath("", "/home/u"), "/home/u/.config/autostart/tickmind.desktop");
    // A relative value is invalid by the base directory rules and ignored.
    EXPECT_EQ(AutostartEntryPath("cfg", "/home/u"), "/home/u/.config/autostart/tickmind.desktop");
}

TEST(AutostartEntry, ExecArgumentsSurviveQuoting) {
    const std::vector<std::vector<std::string>> commands = {
        {"/usr/bin/tickmind"},
        {"/opt/My Apps/tickmind", "--data-dir", "/home/u/My Tasks"},
        {"/x/tick\"mind", "--data-dir", "/d/$HOME/`id`/back\\slash/100%/it's"},
        {"/x/a;b|c&d", "--data-dir", "/tmp/new\nline\ttab"},
        {"/x/tickmind", "--data-dir", ""},
    };
    for (const auto& command : commands)
        EXPECT_EQ(SplitExecValue(ExecValue(command)), command) << ExecValue(command);
    EXPECT_EQ(ExecValue({"/opt/My Apps/tickmind", "100%"}), "\"/opt/My Apps/tickmind\" 100%%");
    EXPECT_EQ(ExecValue({"/a\\b"}), "\"/a\\\\\\\\b\""); // quoted backslash, then the string escape
    EXPECT_TRUE(SplitExecValue("\"/unterminated").empty());
}

TEST(AutostartEntry, OnlyAVisibleEntryRunningThisProgramCounts) {
    const std::string exe = "/opt/tick mind/tickmind";
    struct Case {
        std::string text;
        bool runs;
    };
    const Case cases[] = {
        {AutostartEntryText(exe, ""), true},
        {AutostartEntryText(exe, "/data"), true},
        {AutostartEntryText(exe, "") + "Hidden=true\n", false},
        {AutostartEntryText(exe, "") + "Hidden=false\n", true},
        {AutostartEntryText("/usr/bin/other", ""), false},
        {"[Desktop Entry]\nType=Application\nName=T\n", false},
        {"[Other Group]\nExec=\"/opt/tick mind/tickmind\"\n", false},
        {"[Desktop Entry]\n Exec = \"/opt/tick mind/tickmind\" --x\n", true},
        {"[Desktop Entry]\nExec=\"/opt/tick mind/tickmind\n", false},
        {"\x01\x02\xFF binary", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutostartEntryRuns(c.text, exe), c.runs) << c.text;
}

TEST(AutostartEntry, WrittenEntryIsValidAndRemovedOnlyWhenOurs) {
    test::TempDir dir;
    const std::string path = AutostartEntryPath(dir.Path().string(), "/nowhere");
    const std::string exe = "/opt/My Apps/tickmind";
    EXPECT_FALSE(ReadAutostartEntry(path, exe).exists);

    ASSERT_EQ(WriteAutostartEntry(path, exe, "/home/u/Task data"), "");
    EXPECT_TRUE(ReadAutostartEntry(path, exe).runsUs);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string validate = "desktop-file-validate '" + path + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(validate.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    EXPECT_EQ(::pclose(pipe), 0) << output;
    EXPECT_EQ(output, "");

    // Someone else's entry under our name stays.
    test::WriteBytes(path, AutostartEntryText("/usr/bin/other", ""));
    EXPECT_EQ(RemoveAutostartEntry(path, exe), "");
    EXPECT_TRUE(std::filesystem::exists(path));

    ASSERT_EQ(WriteAutostartEntry(path, exe, ""), "");
    EXPECT_EQ(RemoveAutostartEntry(path, exe), "");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(AutostartEntry, AFolderThatCannotBeMadeIsReported) {
    test::TempDir dir;
    test::WriteBytes(dir.File("autostart"), "a file where the folder should be");
    const std::string path = dir.File("autostart") + "/tickmind.desktop";
    EXPECT_NE(WriteAutostartEntry(path, "/usr/bin/tickmind", ""), "");
}

} // namespace
} // namespace tickmind
