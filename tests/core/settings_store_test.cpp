/*
 * Tests the settings layer at three levels. SetIniValue rewrites one key in INI text.
 * SettingsStore applies such edits to a real file in a temporary folder. Colour, font, TSettings
 * and declared-key helpers turn typed values into the strings the store keeps, and back. Writer
 * cases pin exact output bytes, while store cases inspect the file's bytes, inode and mode after
 * each call. Reads see other stores' writes and outside edits at once. While a
 * SettingsStore::Batch is alive, writes stay in memory; the outermost batch writes the file once
 * when it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

#include "core/ini_file.h"
#include "core/settings_keys.h"
#include "core/settings_store.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// --- The INI writer: one key changes, every other byte stays. ---

TEST(IniWriter, SetsOneKeyAndKeepsTheRest) {
    // Each case gives the input text, the section, key and value to set, and the exact text
    // expected back.
    struct Case {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
        const char* value;
        std::string expected;
    };
    // Together the cases fix the writer's rules. Section and key match ignoring ASCII case, and a
    // replaced line takes the caller's spelling (Key becomes KEY). Only the first same-named
    // section and the first line of a key count. A new key goes after the section's last non-blank
    // line, which may be a comment. New lines copy the file's line ending, with CRLF for empty
    // text. An unterminated last line gets an ending before anything is appended.
    const Case cases[] = {
        {"key in another case is replaced in place", "[A]\r\nKey=1\r\nb=2\r\n", "a", "KEY", "9",
         "[A]\r\nKEY=9\r\nb=2\r\n"},
        {"only the first line of a repeated key", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "9",
         "[S]\r\nk=9\r\nk=2\r\n"},
        {"empty value", "[S]\r\nk=1\r\n", "S", "k", "", "[S]\r\nk=\r\n"},
        {"value kept verbatim", "[S]\r\n", "S", "k", " a=b ", "[S]\r\nk= a=b \r\n"},
        {"a spaced key is another key", "[S]\r\n key =1\r\n", "S", "key", "v", "[S]\r\n key =1\r\nkey=v\r\n"},
        {"new key before the blank line and the next section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "k",
         "v", "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
        {"new key after a comment that ends the section", "[A]\r\nx=1\r\n;note\r\n[B]\r\n", "A", "k", "v",
         "[A]\r\nx=1\r\n;note\r\nk=v\r\n[B]\r\n"},
        {"first of two sections with one name", "[S]\r\na=1\r\n[s]\r\nk=old\r\n", "S", "k", "new",
         "[S]\r\na=1\r\nk=new\r\n[s]\r\nk=old\r\n"},
        {"a key before any section is no section's", "k=0\r\n[S]\r\n", "S", "k", "v",
         "k=0\r\n[S]\r\nk=v\r\n"},
        {"new section at the end", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"unterminated last key line", "[A]\r\nx=1", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
        {"unterminated last line before a new section", "[A]\r\nx=1", "B", "k", "v",
         "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"unterminated section line", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
        {"LF file", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
        {"CR file", "[A]\rx=1\r", "A", "k", "v", "[A]\rx=1\rk=v\r"},
        {"empty text", "", "Settings\\Others", "k", "v", "[Settings\\Others]\r\nk=v\r\n"},
    };
    for (const Case& c : cases) {
        // The result is the whole new text, or nullopt when the request is refused.
        const auto out = SetIniValue(c.text, c.section, c.key, c.value);
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(*out, c.expected) << c.what;
        // Reading back through IniDocument checks that the written line parses as intended. The
        // "<missing>" default differs from every case value, so an empty value that reads as ""
        // proves the key is present.
        EXPECT_EQ(IniDocument(*out).ReadString(c.section, c.key, "<missing>"), c.value) << c.what;
    }
}

// Each refused input would not survive a single line. A line break would split it, '=' in a key
// would move the value boundary, and '[' or ']' would look like a section header. An empty key is
// refused too.
TEST(IniWriter, RefusesWhatCannotBeStoredOnOneLine) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // The text already holds k=1, so a refusal cannot come from the key being absent.
    for (const Case& c : {Case{"S", "k", "a\rb"}, Case{"S", "k", "a\nb"}, Case{"S", "k", "a\r\n"},
                          Case{"S", "", "v"}, Case{"S", "a=b", "v"}, Case{"S", "[k", "v"},
                          Case{"S", "k\n", "v"}, Case{"a]b", "k", "v"}, Case{"a\nb", "k", "v"}})
        EXPECT_EQ(SetIniValue("[S]\r\nk=1\r\n", c.section, c.key, c.value), std::nullopt)
            << c.section << "/" << c.key << "/" << c.value;
}

// --- The settings store over a real file. ---

class SettingsStoreTest : public ::testing::Test {
  protected:
    // Members initialise in declaration order: the folder exists before path names a file inside
    // it, and the store is built on that path. The file itself is not created here.
    TempDir dir;
    std::string path = dir.File("Tickmind.ini");
    SettingsStore store{path};
};

TEST_F(SettingsStoreTest, EveryReadGivesItsDefaultWhenTheValueIsAbsent) {
    struct Case {
        const char* what;
        // nullopt writes nothing. Combined with folderInstead, it puts a directory where the file
        // should be, so the read fails.
        std::optional<std::string> file; // nullopt: no file at all
        bool folderInstead = false;
    };
    // A key above the first header belongs to no section. Only the first section of a name is
    // read, so k in the later "settings\\others" is absent.
    const Case cases[] = {
        {"missing file", std::nullopt},
        {"empty file", ""},
        {"other section only", "[Settings\\Tray]\r\nk=5\r\n"},
        {"section without the key", "[Settings\\Others]\r\nother=5\r\n"},
        {"key before any section", "k=5\r\n[Settings\\Others]\r\n"},
        {"key in a later section of the same name", "[Settings\\Others]\r\n[settings\\others]\r\nk=5\r\n"},
        {"unreadable: a folder in its place", std::nullopt, true},
    };
    for (const Case& c : cases) {
        // remove_all clears both a file and a folder left by the previous case.
        std::filesystem::remove_all(path);
        if (c.file) WriteBytes(path, *c.file);
        if (c.folderInstead) std::filesystem::create_directory(path);
        EXPECT_EQ(store.ReadSetting("Settings\\Others", "k", "dflt"), "dflt") << c.what;
        EXPECT_EQ(store.ReadIntSetting("Settings\\Others", "k", 42), 42) << c.what;
        EXPECT_EQ(store.ReadFloatSetting("Settings\\Others", "k", 2.5), 2.5) << c.what;
        EXPECT_EQ(ReadColorSetting(store, "Settings\\Others", "k", clWindow), clWindow) << c.what;
        // Every field differs from TFontSpec's defaults, so any field a failed read touched would
        // show up.
        TFontSpec font{"Arial", 10, clRed, true, false, true, false};
        const TFontSpec before = font;
        ReadFontFromSection(store, "Settings\\Others", "k", font);
        EXPECT_EQ(font, before) << c.what;
        // Declared keys carry their own defaults, seen here as "english.lng", 1 and 2.
        EXPECT_EQ(Read(store, keys::LangFile), "english.lng") << c.what;
        EXPECT_EQ(Read(store, keys::ConfirmDeleteTemplate), 1) << c.what;
        EXPECT_EQ(Read(store, keys::TabsPos), 2) << c.what;
    }
}

// Sections are created in first-write order and new keys are appended within them; the file does
// not exist before the first write.
TEST_F(SettingsStoreTest, WritesCreateTheFileSectionAndKeyAndReadBack) {
    EXPECT_TRUE(store.WriteSetting("Settings\\Others", "LangFile", "polski.lng"));
    EXPECT_TRUE(store.WriteIntSetting("Settings\\Others", "Count", -17));
    EXPECT_TRUE(store.WriteFloatSetting("Common", "Ratio", 38423.5));
    // The default separator is '.', so 38423.5 is written as "38423.5".
    EXPECT_EQ(ReadBytes(path), "[Settings\\Others]\r\nLangFile=polski.lng\r\nCount=-17\r\n"
                               "[Common]\r\nRatio=38423.5\r\n");
    // Lookup ignores case in both the section and the key.
    EXPECT_EQ(store.ReadSetting("settings\\others", "langfile", ""), "polski.lng");
    EXPECT_EQ(store.ReadIntSetting("Settings\\Others", "Count", 0), -17);
    EXPECT_EQ(store.ReadFloatSetting("Common", "Ratio", 0), 38423.5);

    // No cache: another store on the same file, and an edit from outside, are seen at once.
    const SettingsStore other(path);
    // other is const yet writes, so the store keeps no state that a write changes or that could go
    // stale.
    EXPECT_TRUE(other.WriteIntSetting("Settings\\Others", "Count", 5));
    EXPECT_EQ(store.ReadIntSetting("Settings\\Others", "Count", 0), 5);
    WriteBytes(path, "[Settings\\Others]\r\nCount=6\r\n");
    EXPECT_EQ(store.ReadIntSetting("Settings\\Others", "Count", 0), 6);
}

// Accepted forms are signed decimal and 0x or 0X hex. A leading space, a fraction, empty text or
// letters all give the default 7.
TEST_F(SettingsStoreTest, IntegersReadDecimalOrHexAndOtherwiseTheDefault) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    for (const Case& c : {Case{"0x1F", 31}, Case{"0X1f", 31}, Case{"2", 2}, Case{"-3", -3}, Case{"abc", 7},
                          Case{"", 7}, Case{" 5", 7}, Case{"1.5", 7}}) {
        WriteBytes(path, std::string("[S]\r\nk=") + c.text + "\r\n");
        EXPECT_EQ(store.ReadIntSetting("S", "k", 7), c.value) << c.text;
    }
    WriteBytes(path, "[S]\r\nflag=2\r\noff=0\r\n");
    // A stored 2 reads back as non-zero, so code testing a flag against zero sees it as set.
    EXPECT_NE(Read(store, IntKey{"S", "flag", 0}), 0);
    EXPECT_EQ(Read(store, IntKey{"S", "off", 1}), 0);
}

// The second constructor argument is the separator used when writing; reading accepts '.' or ','.
TEST_F(SettingsStoreTest, RealsUseTheStoresSeparatorAndReadEitherOne) {
    const SettingsStore comma(path, ',');
    EXPECT_TRUE(comma.WriteFloatSetting("S", "x", 2.5));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nx=2,5\r\n");
    EXPECT_EQ(comma.ReadFloatSetting("S", "x", 0), 2.5);
    // A store whose separator is '.' still reads "2,5" as 2.5.
    EXPECT_EQ(store.ReadFloatSetting("S", "x", 0), 2.5);

    EXPECT_TRUE(store.WriteFloatSetting("S", "x", 0.25));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nx=0.25\r\n");
    EXPECT_EQ(comma.ReadFloatSetting("S", "x", 0), 0.25);

    EXPECT_TRUE(store.WriteSetting("S", "x", "abc"));
    // Text that is not a number gives the caller's default whatever the separator.
    EXPECT_EQ(comma.ReadFloatSetting("S", "x", -1), -1);
}

// Each odd line here must survive a write: a comment before any section, a spaced key, a blank
// line, a second same-named section in another case, and a line holding the 0x1A byte.
TEST_F(SettingsStoreTest, AWriteKeepsEveryOtherLineByteForByte) {
    const std::string before = "; settings\r\n"
                               "[Settings\\Others]\r\n"
                               ";x\r\n"
                               "  key = v\r\n"
                               "LangFile=polski.lng\r\n"
                               "\r\n"
                               "[Common\\Hot]\r\n"
                               "BgColor=clInfoBk\r\n"
                               "[settings\\others]\r\n"
                               "LangFile=ignored.lng\r\n"
                               "Extra=1\r\n"
                               "\x1A\r\n";
    WriteBytes(path, before);

    EXPECT_TRUE(store.WriteSetting("Settings\\Others", "LangFile", "deutsch.lng"));
    std::string expected = before;
    // 10 is the length of "polski.lng", so only the value bytes change.
    expected.replace(expected.find("polski.lng"), 10, "deutsch.lng");
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(store.ReadSetting("Settings\\Others", "LangFile", ""), "deutsch.lng");

    // A key only the later section of that name has is new to the first one.
    EXPECT_TRUE(store.WriteIntSetting("SETTINGS\\OTHERS", "Extra", 2));
    // 13 is the length of "deutsch.lng\r\n". Extra=2 goes right after the LangFile line, the first
    // section's last non-blank line, and before the blank line. The Extra=1 in the later
    // same-named section is not this section's key.
    expected.insert(expected.find("deutsch.lng\r\n") + 13, "Extra=2\r\n");
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(store.ReadIntSetting("Settings\\Others", "Extra", 0), 2);
    // The key is the exact text before '=' and the value everything after it, so "  key = v" reads
    // with key "  key " and value " v".
    EXPECT_EQ(store.ReadSetting("Settings\\Others", "  key ", ""), " v");
}

TEST_F(SettingsStoreTest, AValueWithALineBreakIsRefusedAndChangesNothing) {
    // Each break is refused before the disk is touched, so no file appears.
    for (const char* value : {"two\r\nlines", "a\nb", "a\r"}) {
        EXPECT_FALSE(store.WriteSetting("S", "k", value)) << value;
        EXPECT_FALSE(std::filesystem::exists(path)) << value;
    }
    const std::string before = "[S]\r\nk=1\r\n";
    WriteBytes(path, before);
    EXPECT_FALSE(store.WriteSetting("S", "k", "a\nb"));
    // A refused write leaves an existing file byte for byte.
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(SettingsStoreTest, AFailedWriteReturnsFalseAndLeavesNothingBehind) {
    // The parent folder is missing, so no file can be created there.
    const SettingsStore nowhere(dir.File("missing-folder") + "/Tickmind.ini");
    EXPECT_FALSE(nowhere.WriteSetting("S", "k", "v"));
    EXPECT_FALSE(nowhere.WriteIntSetting("S", "k", 1));
    EXPECT_FALSE(WriteColorSetting(nowhere, "S", "k", clRed));
    // The empty folder shows that no partial or temporary file was left anywhere.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

    // A file that cannot be read is not replaced by one holding a single key.
    std::filesystem::create_directory(path);
    // path is now a directory with content, so reading it fails and the write must stop before
    // replacing it.
    WriteBytes(path + "/inside", "kept");
    EXPECT_FALSE(store.WriteSetting("S", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(ReadBytes(path + "/inside"), "kept");
    // No file named with a trailing '$' is left beside it.
    EXPECT_FALSE(std::filesystem::exists(path + "$"));

    // Renaming over a link would replace the link, so the read failure alone must stop it.
    std::filesystem::remove_all(path);
    std::filesystem::create_directory(dir.File("elsewhere"));
    // A link to a directory reads as unreadable; the failed read alone stops the write, and the
    // link stays.
    std::filesystem::create_directory_symlink(dir.File("elsewhere"), path);
    EXPECT_FALSE(store.WriteSetting("S", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

// Comparing inodes tells an in-place write apart from a rename over the file.
TEST_F(SettingsStoreTest, AnUnchangedValueDoesNotRewriteTheFile) {
    auto inode = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_ino;
    };
    ASSERT_TRUE(store.WriteIntSetting("S", "k", 1));
    const auto first = inode();
    // Writing the value already stored leaves the inode unchanged, so the file was not rewritten.
    EXPECT_TRUE(store.WriteIntSetting("S", "k", 1));
    EXPECT_EQ(inode(), first);
    EXPECT_TRUE(store.WriteIntSetting("S", "k", 2));
    // A changed value gives a new inode, so a new file took the old one's name.
    EXPECT_NE(inode(), first); // replaced through a temporary file
    EXPECT_EQ(store.ReadIntSetting("S", "k", 0), 2);
}

// A password in its stored form makes the file private, written directly or in a batch, through
// a link too; a file without one keeps its mode.
TEST_F(SettingsStoreTest, AFileHoldingAPasswordIsMadePrivate) {
    // The mask keeps permission, setuid, setgid and sticky bits and drops the file-type bits.
    auto mode = [](const std::string& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0);
        return st.st_mode & 07777;
    };
    // A non-empty stored password anywhere in the file makes it 0600, even when the write concerns
    // another key. An empty password leaves the mode as it was.
    struct Case {
        const char* what;
        std::string before; // written 0644 by an older version
        const TextKey* key;
        const char* value;
        mode_t after;
    } const cases[] = {
        {"an older file holding the proxy password, an unchanged write",
         "[Settings\\Network]\r\nProxyData=e6ca\r\n[Common]\r\nX=1\r\n", &keys::ProxyData, "e6ca", 0600},
        {"an older file holding the mail password, another key written",
         "[Settings\\SMS]\r\nAddCount=c2c4\r\n", &keys::ExportRecentDir, "/home", 0600},
        {"a password written into a file without one", "[Common]\r\nX=1\r\n", &keys::SmtpPassword, "c2c4",
         0600},
        {"no password", "[Common]\r\nX=1\r\n", &keys::ExportRecentDir, "/home", 0644},
        {"an empty password", "[Settings\\Network]\r\nProxyData=\r\n", &keys::ExportRecentDir, "/home", 0644},
    };
    std::filesystem::create_directory(dir.File("elsewhere"));
    const std::string real = dir.File("elsewhere/real.ini");
    // Each case runs four ways: direct or batched, on a plain file or through a symlink.
    for (const bool batched : {false, true}) {
        for (const bool linked : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) + (batched ? ", batched" : "") +
                             (linked ? ", through a link" : ""));
                // remove deletes a link itself, not its target; the target is rewritten on the
                // next line.
                std::filesystem::remove(path);
                const std::string file = linked ? real : path;
                WriteBytes(file, c.before);
                ::chmod(file.c_str(), 0644);
                if (linked) std::filesystem::create_symlink(real, path);
                {
                    // The batch lives only inside these braces, so the file is written when the
                    // block closes, before the mode is checked.
                    std::optional<SettingsStore::Batch> batch;
                    if (batched) batch.emplace(store);
                    EXPECT_TRUE(Write(store, *c.key, c.value));
                }
                // The mode is checked on the real file, so a link path must lead the change to its
                // target.
                EXPECT_EQ(mode(file), c.after);
                EXPECT_EQ(Read(store, *c.key), c.value);
                // The link must still be a link after the write, not a file put in its place.
                EXPECT_EQ(std::filesystem::is_symlink(path), linked);
            }
        }
    }
}

TEST_F(SettingsStoreTest, ABatchWritesTheFileOnceWhenItEnds) {
    ASSERT_TRUE(store.WriteIntSetting("Common", "Kept", 1));
    // FileWrites counts the times the store wrote the file to disk.
    const std::size_t before = store.FileWrites();
    const std::string original = ReadBytes(path);
    // TSettings prefixes "Settings\\", so this copy writes to "Settings\\Startup".
    const TSettings copy(store, "Startup"); // a copy of the store joins the batch
    {
        const SettingsStore::Batch batch(store);
        {
            // Nested batches: the inner one ending writes nothing.
            const SettingsStore::Batch inner(store); // only the outermost batch writes
            for (int i = 0; i < 40; ++i)
                EXPECT_TRUE(store.WriteIntSetting("Common\\Hot", std::to_string(i), 100 + i));
        }
        EXPECT_TRUE(copy.WriteInteger("RunMinimized", 1));
        // Reads inside the batch see pending values that are not yet on disk.
        EXPECT_EQ(store.ReadIntSetting("Common\\Hot", "39", 0), 139); // reads see the batch
        EXPECT_EQ(copy.ReadInteger("RunMinimized", 0), 1);
        // Neither the file bytes nor the write count change while the batch is alive.
        EXPECT_EQ(ReadBytes(path), original);
        EXPECT_EQ(store.FileWrites(), before);
    }
    // Forty-two changed values reach disk in exactly one write.
    EXPECT_EQ(store.FileWrites(), before + 1);
    // A new store reads only the file, so it proves the batch's values were written.
    const SettingsStore fresh(path);
    EXPECT_EQ(fresh.ReadIntSetting("Common", "Kept", 0), 1);
    EXPECT_EQ(fresh.ReadIntSetting("Common\\Hot", "0", 0), 100);
    EXPECT_EQ(fresh.ReadIntSetting("Common\\Hot", "39", 0), 139);
    EXPECT_EQ(fresh.ReadIntSetting("Settings\\Startup", "RunMinimized", 0), 1);

    {
        // The same values again: nothing to write.
        const SettingsStore::Batch batch(store);
        // Every value equals what is stored, so ending this batch adds no write.
        for (int i = 0; i < 40; ++i)
            EXPECT_TRUE(store.WriteIntSetting("Common\\Hot", std::to_string(i), 100 + i));
    }
    EXPECT_EQ(store.FileWrites(), before + 1);

    // A file that cannot be read takes no value in a batch either.
    std::filesystem::remove(path);
    // The file is now a directory, so the write inside the batch fails at once rather than when
    // the batch ends.
    std::filesystem::create_directory(path);
    {
        const SettingsStore::Batch batch(store);
        EXPECT_FALSE(store.WriteIntSetting("Common", "Kept", 2));
    }
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // The failed batch adds no write and leaves the directory in place.
    EXPECT_EQ(store.FileWrites(), before + 1);
}

// --- Colours and fonts in their text forms. ---

TEST(ColorText, NamesAndHexadecimalForms) {
    struct Case {
        TColor color;
        const char* text;
    };
    // Named colours write as their name; other values as '$' plus eight upper-case hex digits. For
    // example SystemColor(25) writes as $FF000019.
    for (const Case& c :
         {Case{clRed, "clRed"}, Case{clBlack, "clBlack"}, Case{clWhite, "clWhite"}, Case{clBlue, "clBlue"},
          Case{clWindow, "clWindow"}, Case{clWindowText, "clWindowText"}, Case{clBtnFace, "clBtnFace"},
          Case{clNone, "clNone"}, Case{clDefault, "clDefault"}, Case{0x123456, "$00123456"},
          Case{0x00ABCDEF, "$00ABCDEF"}, Case{-1, "$FFFFFFFF"}, Case{SystemColor(25), "$FF000019"},
          Case{SystemColor(31), "$FF00001F"}}) {
        EXPECT_EQ(ColorToString(c.color), c.text) << c.text;
        EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
    }
}

TEST(ColorText, EveryNameStandsForOneValueBothWays) {
    // Every table entry round-trips, and its lower-case name reads too.
    for (const ColorName& c : ColorNames()) {
        EXPECT_EQ(ColorToString(c.value), c.name);
        EXPECT_EQ(StringToColor(c.name), c.value) << c.name;
        EXPECT_EQ(StringToColor(LowerAscii(c.name)), c.value) << c.name;
    }
    // The entry count is pinned, so adding or removing a name shows here.
    EXPECT_EQ(ColorNames().size(), 52u);
}

TEST(ColorText, ReadsOtherFormsAndRejectsTheRest) {
    struct Case {
        const char* text;
        std::optional<TColor> color;
    };
    // Accepted: any case of a name, '$' with one to eight hex digits, 0x hex, and signed decimal.
    // For example -16777201 is 0xFF00000F as a 32-bit value, which is SystemColor(15). Rejected:
    // bare '$', nine digits even with leading zeros, a sign or space after '$', surrounding
    // spaces, unknown names and '#'.
    for (const Case& c :
         {Case{"CLRED", clRed}, Case{"$00FF0000", clBlue}, Case{"$ff", 0xFF}, Case{"$1", 1},
          Case{"255", 0xFF}, Case{"0xFF0000", clBlue}, Case{"-16777201", SystemColor(15)}, Case{"", {}},
          Case{"$", {}}, Case{"$123456789", {}}, Case{"$000000001", {}}, Case{"$12G", {}}, Case{"$-1", {}},
          Case{"$ 1", {}}, Case{"clPink", {}}, Case{" clRed", {}}, Case{"clRed ", {}}, Case{"#FF0000", {}}})
        EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
}

TEST(FontText, WritesAllSevenFieldsAndReadsThemBack) {
    TFontSpec bold;
    bold.bold = true;
    // A default TFontSpec is Tahoma, size 8, clWindowText, all flags clear; the flags are written
    // as 1 or 0 in field order.
    EXPECT_EQ(FontToString(bold), "Tahoma,8,clWindowText,1,0,0,0");

    const TFontSpec arial{"Arial", 10, clRed, false, true, false, true};
    EXPECT_EQ(FontToString(arial), "Arial,10,clRed,0,1,0,1");
    TFontSpec read;
    ReadFontValue(FontToString(arial), read);
    EXPECT_EQ(read, arial);

    const TFontSpec odd{"DejaVu Sans Mono", 72, 0x123456, true, true, true, true};
    // A colour without a name uses the '$' form inside the font text.
    EXPECT_EQ(FontToString(odd), "DejaVu Sans Mono,72,$00123456,1,1,1,1");
    ReadFontValue(FontToString(odd), read);
    EXPECT_EQ(read, odd);
}

TEST(FontText, ReadsFieldsByTheCommaRule) {
    // The starting font has every field set, so a field that is read shows as a change.
    const TFontSpec start{"Start", 20, clBlue, true, true, true, true};
    struct Case {
        const char* text;
        TFontSpec expected;
    };
    // Each of the first six fields takes the text up to the next comma, or reads as empty once no
    // comma is left; the seventh is the remainder. Thus "Arial,12" gives name Arial and seventh
    // "12". An empty size or one that is not a number reads as 8, while 0x10 reads as 16 and -3 is
    // kept. An empty or unknown colour keeps the old one. Among the flags, only "1" reads as set;
    // "yes", "2" and "1 " read as clear. Empty text leaves the font untouched.
    const Case cases[] = {
        {"", start},
        // With no comma the text is the seventh field; every field before it reads as empty.
        {"Arial", {"", 8, clBlue, false, false, false, false}},
        {"1", {"", 8, clBlue, false, false, false, true}},
        {"Arial,12", {"Arial", 8, clBlue, false, false, false, false}},
        {"Arial,12,", {"Arial", 12, clBlue, false, false, false, false}},
        {"Arial,12,clRed,1", {"Arial", 12, clRed, false, false, false, true}},
        {"Arial,12,clRed,1,1,1,1", {"Arial", 12, clRed, true, true, true, true}},
        {"Arial,12,clRed,1,0,0,0,extra", {"Arial", 12, clRed, true, false, false, false}},
        {"Arial,12,clRed,0,0,0,1,0", {"Arial", 12, clRed, false, false, false, true}},
        {"Arial,x,nocolour,yes,2,1 ,1", {"Arial", 8, clBlue, false, false, false, true}},
        {"Arial,0x10,$000000FF,0,0,1,0", {"Arial", 16, clRed, false, false, true, false}},
        {"Arial,-3,,1,0,0,0", {"Arial", -3, clBlue, true, false, false, false}},
        {",,,,,,", {"", 8, clBlue, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Each case starts again from the full starting font.
        TFontSpec font = start;
        ReadFontValue(c.text, font);
        EXPECT_EQ(font, c.expected) << '"' << c.text << '"';
    }
}

// --- Option sections, colours and fonts in the file, declared keys. ---

TEST_F(SettingsStoreTest, TSettingsKeepsItsOptionsUnderSettings) {
    const TSettings tray(store, "Tray");
    // TSettings keeps its options under "Settings\\" plus the name given.
    EXPECT_EQ(tray.Section(), "Settings\\Tray");
    // Defaults when omitted are "" for strings and 0 for reals.
    EXPECT_EQ(tray.ReadString("Name"), "");
    EXPECT_EQ(tray.ReadFloat("Ratio"), 0);
    EXPECT_EQ(tray.ReadInteger("Count", 4), 4);

    EXPECT_TRUE(tray.WriteInteger("Count", 3));
    EXPECT_TRUE(tray.WriteString("Name", "v"));
    EXPECT_TRUE(tray.WriteFloat("Ratio", 0.5));
    EXPECT_EQ(ReadBytes(path), "[Settings\\Tray]\r\nCount=3\r\nName=v\r\nRatio=0.5\r\n");
    // The declared MinimizeToTray key lives in this section; it reads its default until set.
    EXPECT_EQ(Read(store, keys::MinimizeToTray), 0);

    EXPECT_TRUE(store.WriteSetting("settings\\TRAY", "minimizetotray", "1"));
    EXPECT_EQ(tray.ReadInteger("MinimizeToTray", 0), 1);
    EXPECT_EQ(Read(store, keys::MinimizeToTray), 1);

    // Built from a path and a separator, TSettings makes its own store; its ',' shows in the raw
    // text below.
    const TSettings byPath(path, "Tray", ',');
    EXPECT_TRUE(byPath.WriteFloat("Ratio", 1.5));
    EXPECT_EQ(store.ReadSetting("Settings\\Tray", "Ratio", ""), "1,5");
    EXPECT_EQ(tray.ReadFloat("Ratio"), 1.5);
}

TEST_F(SettingsStoreTest, ColoursAndFontsInAnySection) {
    EXPECT_EQ(ReadColorSetting(store, "Common\\Hot", "BgColor", clWindow), clWindow);
    EXPECT_TRUE(WriteColorSetting(store, "Common\\Hot", "BgColor", 0x123456));
    EXPECT_EQ(store.ReadSetting("Common\\Hot", "BgColor", ""), "$00123456");
    EXPECT_EQ(ReadColorSetting(store, "Common\\Hot", "BgColor", clWindow), 0x123456);
    EXPECT_TRUE(store.WriteSetting("Common\\Hot", "BgColor", "clinfobk"));
    // The lower-case name "clinfobk" reads as SystemColor(24).
    EXPECT_EQ(ReadColorSetting(store, "Common\\Hot", "BgColor", clWindow), SystemColor(24));
    EXPECT_TRUE(store.WriteSetting("Common\\Hot", "BgColor", "pink"));
    // An unknown name gives the caller's default.
    EXPECT_EQ(ReadColorSetting(store, "Common\\Hot", "BgColor", clWindow), clWindow);

    const TFontSpec arial{"Arial", 10, clRed, false, true, false, true};
    EXPECT_TRUE(WriteFontToSection(store, "Common\\Hot", "Font", arial));
    EXPECT_EQ(store.ReadSetting("Common\\Hot", "Font", ""), "Arial,10,clRed,0,1,0,1");
    TFontSpec font;
    // Section and key match in any case for fonts too.
    ReadFontFromSection(store, "common\\hot", "font", font);
    EXPECT_EQ(font, arial);

    const TSettings remind(store, "Remind");
    EXPECT_TRUE(remind.WriteFont("MsgFont", arial));
    EXPECT_EQ(store.ReadSetting("Settings\\Remind", "MsgFont", ""), "Arial,10,clRed,0,1,0,1");
    TFontSpec viaName;
    // ReadFontSetting takes the short name and adds "Settings\\" as TSettings does.
    ReadFontSetting(store, "Remind", "MsgFont", viaName);
    EXPECT_EQ(viaName, arial);
    TFontSpec untouched = arial;
    // A missing key leaves the font as it was.
    remind.ReadFont("NoSuchFont", untouched);
    EXPECT_EQ(untouched, arial);
}

TEST_F(SettingsStoreTest, DeclaredKeysReadAndWriteTheirOwnPlace) {
    EXPECT_TRUE(Write(store, keys::LangFile, "polski.lng"));
    EXPECT_TRUE(Write(store, keys::ConfirmDelete, 1));
    EXPECT_TRUE(Write(store, keys::ActivePage, "3"));
    // Each declared key writes its own section; sections appear in first-write order.
    EXPECT_EQ(ReadBytes(path), "[Settings\\Others]\r\nLangFile=polski.lng\r\n"
                               "[Settings\\Confirmation]\r\nConfirmDelete=1\r\n"
                               "[Common]\r\nActivePage=3\r\n");
    EXPECT_EQ(Read(store, keys::LangFile), "polski.lng");
    EXPECT_EQ(Read(store, keys::ConfirmDelete), 1);
    // ConfirmExit is absent and reads its declared default of 0.
    EXPECT_EQ(Read(store, keys::ConfirmExit), 0);

    // A locally declared FloatKey carries its own default of 1.25 until written.
    const FloatKey zoom{"Common", "Zoom", 1.25};
    EXPECT_EQ(Read(store, zoom), 1.25);
    EXPECT_TRUE(Write(store, zoom, 2.0));
    EXPECT_EQ(Read(store, zoom), 2.0);
}

} // namespace
} // namespace tickmind
