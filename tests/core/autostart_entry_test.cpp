// The log-in entry: Exec quoting that reads back, which entries count as ours, and the file as
// written and removed in a temporary configuration folder, checked by desktop-file-validate;
// entries read as the desktop reads them, switched on and off keeping what others wrote, and
// one entry per data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/autostart_entry.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

// The first argument is the XDG configuration folder. When it is empty, the path falls back to the
// home folder's .config.
TEST(AutostartEntry, PathFollowsXdgConfigHome) {
    EXPECT_EQ(AutostartEntryPath("/cfg", "/home/u"), "/cfg/autostart/tickmind.desktop");
    EXPECT_EQ(AutostartEntryPath("", "/home/u"), "/home/u/.config/autostart/tickmind.desktop");
    // A relative value is invalid by the base directory rules and ignored.
    EXPECT_EQ(AutostartEntryPath("cfg", "/home/u"), "/home/u/.config/autostart/tickmind.desktop");
}

// Each command must split back into the same arguments after quoting. The commands hold spaces,
// quotes, shell characters, a percent sign, a backslash, a newline, a tab and an empty argument.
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
    // An argument with a space is quoted, and a percent sign is doubled whether quoted or not.
    EXPECT_EQ(ExecValue({"/opt/My Apps/tickmind", "100%"}), "\"/opt/My Apps/tickmind\" 100%%");
    // One backslash becomes two inside quotes, then the key-file string escape doubles each again,
    // giving four in the file (eight in this literal).
    EXPECT_EQ(ExecValue({"/a\\b"}), "\"/a\\\\\\\\b\""); // quoted backslash, then the string escape
    // Text that cannot be split gives no arguments, not a partial list.
    EXPECT_TRUE(SplitExecValue("\"/unterminated").empty());
}

// Only an Exec under the [Desktop Entry] group counts, and Hidden=true makes the entry not run.
// Spaces around the key and the equals sign are allowed, and so are further arguments after the
// program.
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

// The check runs against a temporary folder, so the entry's path is built from it and the home
// argument is never used.
TEST(AutostartEntry, WrittenEntryIsValidAndRemovedOnlyWhenOurs) {
    test::TempDir dir;
    const std::string path = AutostartEntryPath(dir.Path().string(), "/nowhere");
    const std::string exe = "/opt/My Apps/tickmind";
    EXPECT_FALSE(ReadAutostartEntry(path, exe).exists);

    ASSERT_EQ(WriteAutostartEntry(path, exe, "/home/u/Task data"), "");
    EXPECT_TRUE(ReadAutostartEntry(path, exe).runsUs);
    // The written file must be readable and writable by its owner only, 0600, with no bits for
    // group or others.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The path is single-quoted for the shell, which holds only while the temporary path has no
    // single quote.
    const std::string validate = "desktop-file-validate '" + path + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(validate.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // The validator must both exit with 0 and print nothing, so warnings fail the test as well as
    // errors.
    EXPECT_EQ(::pclose(pipe), 0) << output;
    EXPECT_EQ(output, "");

    // Someone else's entry under our name stays.
    test::WriteBytes(path, AutostartEntryText("/usr/bin/other", ""));
    // Removing another program's entry is not an error: the empty string comes back and the file
    // stays.
    EXPECT_EQ(RemoveAutostartEntry(path, exe), "");
    EXPECT_TRUE(std::filesystem::exists(path));

    ASSERT_EQ(WriteAutostartEntry(path, exe, ""), "");
    EXPECT_EQ(RemoveAutostartEntry(path, exe), "");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(AutostartEntry, AFolderThatCannotBeMadeIsReported) {
    test::TempDir dir;
    // A plain file named autostart stands where the folder must be made, so writing has to return
    // a non-empty error.
    test::WriteBytes(dir.File("autostart"), "a file where the folder should be");
    const std::string path = dir.File("autostart") + "/tickmind.desktop";
    EXPECT_NE(WriteAutostartEntry(path, "/usr/bin/tickmind", ""), "");
}

namespace fs = std::filesystem;

// The first match is replaced. A missing match fails the test and returns the text unchanged, so
// later comparisons still run.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Here the entry counts as this program by its program name, so a bare "tickmind" or another
// folder's "tickmind" still matches. An Exec with no --data-dir means the default folder, and a
// relative --data-dir is taken from home. A trailing slash does not change the folder.
TEST(AutostartEntry, EntriesAreReadAsTheDesktopReadsThem) {
    const AutostartTarget byDefault{"/opt/tick mind/tickmind", "/home/u/.local/share/tickmind",
                                    "/home/u/.local/share/tickmind", "/home/u"};
    AutostartTarget other = byDefault;
    other.dataFolder = "/srv/tasks";
    const std::vector<std::string> desktops = {"ubuntu", "GNOME"};
    const std::string menu = "[Desktop Entry]\nType=Application\nName=Tickmind\nExec=tickmind\n";
    struct Case {
        std::string text;
        bool startsDefault, startsOther, enabled;
    };
    // Enabled means no false GNOME switch, no true Hidden (written "true" or "1"), an OnlyShowIn
    // that names a current desktop and a NotShowIn that names none. The names are compared without
    // case, so "gnome" matches "GNOME".
    const Case cases[] = {
        {menu, true, false, true},
        {menu + "X-GNOME-Autostart-enabled=false\n", true, false, false},
        {menu + "X-GNOME-Autostart-enabled=true\n", true, false, true},
        {menu + "Hidden=true\n", true, false, false},
        {menu + "Hidden=1\n", true, false, false},
        {menu + "OnlyShowIn=KDE;XFCE;\n", true, false, false},
        {menu + "OnlyShowIn=KDE;gnome;\n", true, false, true},
        {menu + "NotShowIn=GNOME;\n", true, false, false},
        {menu + "NotShowIn=KDE;\n", true, false, true},
        {"[Desktop Entry]\nExec=\"/opt/tick mind/tickmind\" --data-dir /srv/tasks/\n", false, true, true},
        {"[Desktop Entry]\nExec=/usr/bin/tickmind --data-dir /home/u/.local/share/tickmind\n", true, false,
         true},
        {"[Desktop Entry]\nExec=tickmind --data-dir .local/share/tickmind\n", true, false, true},
        {"[Desktop Entry]\nExec=/usr/bin/other --data-dir /srv/tasks\n", false, false, true},
        {"[Desktop Entry]\nExec=tickmind-cli\n", false, false, true},
        {"[Desktop Action New]\nExec=tickmind\n", false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutostartEntryStarts(c.text, byDefault), c.startsDefault) << c.text;
        EXPECT_EQ(AutostartEntryStarts(c.text, other), c.startsOther) << c.text;
        EXPECT_EQ(AutostartEntryEnabled(c.text, desktops), c.enabled) << c.text;
    }
    // The value is split on colons, and an empty value gives no desktops.
    EXPECT_EQ(CurrentDesktops("ubuntu:GNOME"), desktops);
    EXPECT_TRUE(CurrentDesktops("").empty());
}

// Switching an entry the desktop or the user wrote changes only its switches; every other line,
// comment, group and line ending stays.
TEST(AutostartEntry, SwitchingAnEntryChangesOnlyTheKeysItMust) {
    test::TempDir dir;
    const AutostartPlace place{dir.File("autostart"), {"GNOME"}};
    fs::create_directories(place.folder);
    const AutostartTarget target{"/usr/bin/tickmind", dir.File("data"), dir.File("data"), "/"};
    const std::string path = place.folder + "/tickmind.desktop";
    const std::string managed = "# written by the desktop\n[Desktop Entry]\nType=Application\nName=Tickmind\n"
                                "Name[pl]=Tickmind\nExec=tickmind\nX-GNOME-Autostart-enabled=false\n"
                                "X-Mine=keep me\n\n[Desktop Action New]\nName=New\nExec=tickmind\n";
    test::WriteBytes(path, managed);
    // The entry runs this program but is off because of its GNOME switch.
    EXPECT_FALSE(AutostartOn(place, target));
    ASSERT_EQ(SetAutostart(place, target, true).error, "");
    EXPECT_TRUE(AutostartOn(place, target));
    // Switching on flips only that switch's value in place, and the comment, the Name[pl] line,
    // X-Mine and the action group stay byte for byte.
    const std::string on = Replaced(managed, "enabled=false", "enabled=true");
    EXPECT_EQ(test::ReadBytes(path), on);
    ASSERT_EQ(SetAutostart(place, target, false).error, "");
    EXPECT_FALSE(AutostartOn(place, target));
    // Switching off restores the GNOME switch to false and adds Hidden=true as the last key of the
    // entry group, before the blank line and the action group.
    EXPECT_EQ(test::ReadBytes(path), Replaced(managed, "keep me\n", "keep me\nHidden=true\n"));
    ASSERT_EQ(SetAutostart(place, target, true).error, "");
    // Switching on again keeps the Hidden line but sets it to false, instead of removing it.
    EXPECT_EQ(test::ReadBytes(path), Replaced(on, "keep me\n", "keep me\nHidden=false\n"));

    // The desktop lists and a file with CR LF line ends: switched on by the least change.
    struct Case {
        std::string before, after;
    };
    const std::string head = "[Desktop Entry]\r\nExec=tickmind\r\n";
    // GNOME is added to OnlyShowIn and dropped from NotShowIn. A NotShowIn left empty loses its
    // whole line, and every line keeps its CR LF.
    const Case cases[] = {
        {head + "OnlyShowIn=KDE;\r\n", head + "OnlyShowIn=KDE;GNOME;\r\n"},
        {head + "NotShowIn=XFCE;GNOME;\r\n", head + "NotShowIn=XFCE;\r\n"},
        {head + "NotShowIn=GNOME;\r\nX-A=b\r\n", head + "X-A=b\r\n"},
        {head + "Hidden=true\r\n# mine\r\n", head + "Hidden=false\r\n# mine\r\n"},
    };
    for (const Case& c : cases) {
        test::WriteBytes(path, c.before);
        ASSERT_EQ(SetAutostart(place, target, true).error, "") << c.before;
        EXPECT_EQ(test::ReadBytes(path), c.after) << c.before;
        EXPECT_TRUE(AutostartOn(place, target)) << c.before;
    }
    // Switched off, a file of this program's own as it wrote it goes; one the user changed stays.
    test::WriteBytes(path, AutostartEntryText(target.executable, "") + "# mine\n");
    ASSERT_EQ(SetAutostart(place, target, false).error, "");
    EXPECT_NE(test::ReadBytes(path).find("Hidden=true"), std::string::npos);
    ASSERT_EQ(SetAutostart(place, target, true).error, "");
    // Text identical to what this program writes is deleted when switched off, rather than hidden.
    test::WriteBytes(path, AutostartEntryText(target.executable, ""));
    ASSERT_EQ(SetAutostart(place, target, false).error, "");
    EXPECT_FALSE(fs::exists(path));
}

// Each data folder has an entry of its own, named the same however the folder is spelt; an entry
// of another folder under the default name (as older versions wrote it) is kept, not taken.
TEST(AutostartEntry, EachDataFolderHasAnEntryOfItsOwn) {
    // A symbolic link and a trailing slash must name the same folder as its canonical path.
    test::TempDir dir;
    const AutostartPlace place{dir.File("autostart"), {}};
    fs::create_directories(place.folder);
    fs::create_directories(dir.File("default"));
    fs::create_directories(dir.File("work"));
    fs::create_directory_symlink(dir.File("work"), dir.File("link"));
    const std::string exe = "/usr/bin/tickmind";
    const AutostartTarget byDefault{exe, dir.File("default"), dir.File("default"), "/"};
    AutostartTarget work = byDefault;
    work.dataFolder = fs::canonical(dir.File("work")).string();
    AutostartTarget workByLink = byDefault;
    workByLink.dataFolder = dir.File("link") + "/";
    const std::string defaultName = place.folder + "/tickmind.desktop";

    // The default file name holds an entry for the work folder, as older versions wrote it.
    test::WriteBytes(defaultName, AutostartEntryText(exe, work.dataFolder));
    // The link path with its slash is resolved to the work folder, so the entry counts for it and
    // not for the default folder.
    EXPECT_TRUE(AutostartOn(place, workByLink));
    EXPECT_FALSE(AutostartOn(place, byDefault));
    // Switching the default folder on writes a file of another name and leaves the work entry
    // untouched.
    const AutostartChange made = SetAutostart(place, byDefault, true);
    ASSERT_EQ(made.error, "");
    EXPECT_NE(made.path, defaultName);
    EXPECT_EQ(test::ReadBytes(defaultName), AutostartEntryText(exe, work.dataFolder));
    EXPECT_TRUE(AutostartOn(place, byDefault));
    // The default folder's entry carries no --data-dir argument at all.
    EXPECT_EQ(test::ReadBytes(made.path).find("--data-dir"), std::string::npos);

    // Switching work off removes its entry even under the default name, while the default folder's
    // own file keeps it on.
    ASSERT_EQ(SetAutostart(place, workByLink, false).error, "");
    EXPECT_FALSE(fs::exists(defaultName));
    EXPECT_TRUE(AutostartOn(place, byDefault));
    // Switched on again, the work folder gets the file name made from its canonical path, not the
    // default name.
    const AutostartChange own = SetAutostart(place, workByLink, true);
    ASSERT_EQ(own.error, "");
    EXPECT_EQ(fs::path(own.path).filename(), AutostartFileName(work.dataFolder, false));
    EXPECT_TRUE(AutostartOn(place, work));

    // A fresh folder: the default one keeps the plain name, the others differ from it and each other.
    test::TempDir fresh;
    const AutostartPlace freshPlace{fresh.File("autostart"), {}};
    // In a fresh folder the default data folder takes the plain name.
    ASSERT_EQ(SetAutostart(freshPlace, byDefault, true).path, fresh.File("autostart") + "/tickmind.desktop");
    // The second argument marks the default folder. "/a" gets the plain name only as the default,
    // and the names of different folders differ.
    const std::string names[] = {AutostartFileName("/a", true), AutostartFileName("/a", false),
                                 AutostartFileName("/b", false)};
    EXPECT_EQ(names[0], "tickmind.desktop");
    for (std::size_t i = 0; i < std::size(names); ++i)
        for (std::size_t j = i + 1; j < std::size(names); ++j)
            EXPECT_NE(names[i], names[j]) << names[i];
}

} // namespace
} // namespace tickmind
