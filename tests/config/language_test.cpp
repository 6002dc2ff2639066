/*
 * Builds language files from the test helper's generated text, sometimes edited in place, and
 * checks what a loaded Language returns. A load must fail when the column captions or the built-in
 * type names are short, but gaps elsewhere only give placeholders. The tests cover reading a
 * section's lines by key number, mapping message and melody numbers to section keys, turning a
 * caret into a line break, remembering the previous load's type names, a warning claimed once per
 * load, Windows-1250 input and the exact version check. The last test merges the language files of
 * several folders.
 */
#include <gtest/gtest.h>

#include "config/language.h"
#include "support/language_files.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

// Each map entry gives one section its own key count; an empty map leaves every section as the
// helper makes it by default.
std::string MakeFile(std::map<int, int> counts = {}) {
    return test::MakeLanguageText(std::move(counts));
}

// Only key 2 is absent, so the third of the three lines becomes the placeholder "?" instead of
// shifting "three" down into that place.
TEST(Language, LineRuleCountsKeysAndReadsThemByNumber) {
    // Keys 0, 1 and 3: three lines, the third read as "?"; a later section of the same name is ignored.
    std::string text = MakeFile({{Wnd03, 0}});
    // The offset 10 is the length of "[wnd#03]\r\n", so the three keys go straight after that
    // header and before any later section.
    text.replace(text.find("[wnd#03]\r\n") + 10, 0, "0=zero\r\n1=one\r\n3=three\r\n");
    // The header differs from "[wnd#03]" only in case, yet it counts as the same name: key 0 still
    // reads "zero", not "late".
    text += "[WND#03]\r\n0=late\r\n";
    Language lang;
    ASSERT_TRUE(lang.LoadLanguageText(text));
    EXPECT_EQ(lang.Lines(Wnd03), (std::vector<std::string>{"zero", "one", "?"}));
}

// Column captions are wnd#01 keys 96 to 101, so 101 keys (0 to 100) lack key 101 and fail, while
// 102 keys pass. A data section of only four keys fails too.
TEST(Language, LoadNeedsTheColumnCaptionsAndTheTypeNames) {
    Language lang;
    EXPECT_FALSE(lang.LoadLanguageText(MakeFile({{Wnd01, 101}})));
    EXPECT_FALSE(lang.LoadLanguageText(MakeFile({{SecData, 4}})));
    // A file that cannot be opened fails the same way as text that is short.
    EXPECT_FALSE(lang.LoadLanguageFile("/nonexistent/file.lng"));

    ASSERT_TRUE(lang.LoadLanguageText(MakeFile({{Wnd01, 102}})));
    EXPECT_EQ(lang.ColumnCaptions()[0], "wnd#01:96");
    EXPECT_EQ(lang.ColumnCaptions()[5], "wnd#01:101");
    // These numbers read keys that are missing or past key 101, such as 1010 reading wnd#01:102.
    // They give MissingMessage but do not fail the load.
    for (int n : {1010, 1100, 1106, 1110, 1112, 2007, 2016, 2019, 2020})
        EXPECT_EQ(lang.GetMessageText(n), MissingMessage) << n;
    EXPECT_EQ(lang.GetMessageText(1001), "wnd#01:40");
}

// Each number maps to a fixed section key. The data range runs 3000 to 3025 as data:0 to data:25,
// and numbers with no mapping give an empty string.
TEST(Language, MessageTable) {
    Language lang;
    ASSERT_TRUE(lang.LoadLanguageText(MakeFile()));
    struct Case {
        int number;
        const char* text;
    };
    for (const Case& c : {Case{1002, "wnd#01:42"},
                          Case{1003, "wnd#02:1"},
                          Case{1005, "wnd#06:1"},
                          Case{1010, "wnd#01:102"},
                          Case{1100, "wnd#01:104"},
                          Case{1106, "wnd#01:110"},
                          Case{1111, "wnd#01:112"},
                          Case{2000, "Messages:0"},
                          Case{2004, "Messages:4"},
                          Case{2006, "wnd#02:2"},
                          Case{2007, "wnd#01:114"},
                          Case{2008, "Messages:6"},
                          Case{2014, "Messages:12"},
                          Case{2015, "Messages:14"},
                          Case{2018, "wnd#01:117"},
                          Case{2020, "wnd#01:103"},
                          Case{2021, "Messages:15"},
                          Case{2022, "Messages:16"},
                          Case{2023, "Messages:17"},
                          Case{2031, "Messages:25"},
                          Case{2107, "wnd#02:15"},
                          Case{2108, "Messages:13"},
                          Case{2200, "wnd#05:26"},
                          Case{2204, "wnd#05:30"},
                          Case{2205, "wnd#05:11"},
                          Case{2206, "wnd#05:12"},
                          Case{2302, "wnd#06:58"},
                          Case{2303, "wnd#06:41"},
                          Case{2307, "wnd#06:88"},
                          Case{2308, "wnd#06:89"},
                          Case{2309, "wnd#06:29"},
                          Case{2312, "wnd#06:92"},
                          Case{2313, "wnd#06:93"},
                          Case{2314, "wnd#06:74"},
                          Case{2400, "wnd#07:17"},
                          Case{2401, "wnd#07:18"},
                          Case{2402, "wnd#07:21"},
                          Case{2500, "wnd#08:10"},
                          Case{2501, "wnd#08:17"},
                          Case{2505, "wnd#08:21"},
                          Case{2700, "wnd#04:9"},
                          Case{2701, "wnd#04:10"},
                          Case{2811, "wnd#10:40"},
                          Case{2812, "wnd#10:0"},
                          Case{2816, "wnd#10:44"},
                          Case{2901, "wnd#11:31"},
                          Case{2953, "wnd#12:5"},
                          Case{2975, "wnd#13:17"},
                          Case{2976, "wnd#13:18"},
                          Case{3000, "data:0"},
                          Case{3025, "data:25"},
                          Case{1234, ""},
                          Case{2101, "wnd#02:9"},
                          Case{3026, ""},
                          Case{999, ""}})
        EXPECT_EQ(lang.GetMessageText(c.number), c.text) << c.number;
    // Melody n reads wnd#06 key 60+n: 1 gives key 61 and 13 gives key 73, while 14 has no key.
    EXPECT_EQ(lang.GetMelodyName(1), "wnd#06:61");
    EXPECT_EQ(lang.GetMelodyName(13), "wnd#06:73");
    EXPECT_EQ(lang.GetMelodyName(14), "");
}

TEST(Language, CaretIsALineBreakInMessagesOnly) {
    std::string text = MakeFile();
    // Key 4 of the Messages section is message 2004 in the table above.
    const std::string from = "4=Messages:4";
    text.replace(text.find(from), from.size(), "4=Quit?^Really");
    Language lang;
    ASSERT_TRUE(lang.LoadLanguageText(text));
    EXPECT_EQ(lang.GetMessageText(2004), "Quit?\r\nReally");
    // Line returns the stored text unchanged, so the caret becomes a CR LF only on the
    // GetMessageText path.
    EXPECT_EQ(*lang.Line(SecMessages, 4), "Quit?^Really");
}

// Names are empty before any load. After a reload, the names the earlier load read stay available
// next to the new ones.
TEST(Language, BuiltInNamesRememberThePreviousLoad) {
    Language lang;
    EXPECT_EQ(lang.BuiltInTypeNames()[0], "");
    ASSERT_TRUE(lang.LoadLanguageText(MakeFile()));
    EXPECT_EQ(lang.BuiltInTypeNames()[3], "data:3");
    std::string other = MakeFile();
    // Eight characters is the length of "3=data:3".
    other.replace(other.find("3=data:3"), 8, "3=Spotkanie");
    ASSERT_TRUE(lang.LoadLanguageText(other));
    EXPECT_EQ(lang.BuiltInTypeNames()[3], "Spotkanie");
    EXPECT_EQ(lang.PreviousBuiltInTypeNames()[3], "data:3");
}

// The claim succeeds once and then refuses until the next load, which resets it.
TEST(Language, WarningOncePerLoad) {
    Language lang;
    ASSERT_TRUE(lang.LoadLanguageText(MakeFile()));
    EXPECT_TRUE(lang.ClaimLanguageWarning());
    EXPECT_FALSE(lang.ClaimLanguageWarning());
    ASSERT_TRUE(lang.LoadLanguageText(MakeFile()));
    EXPECT_TRUE(lang.ClaimLanguageWarning());

    // The task carries the given time as both Start and Activation, no cycle, type "-1" and a text
    // naming the section.
    const auto task = MakeLanguageWarningTask("wnd#07", 46000.5);
    EXPECT_EQ(task->Name, "WARNING");
    EXPECT_EQ(task->Text,
              "Something wrong with languge file (section wnd#07) - reinstalling Tickmind may help.");
    EXPECT_EQ(task->Start, 46000.5);
    EXPECT_EQ(task->Activation, 46000.5);
    EXPECT_EQ(task->Type, "-1");
    EXPECT_EQ(task->CycleMode, 0);
    EXPECT_FALSE(task->NoWindow);
}

TEST(Language, Windows1250FilesReadAsUtf8) {
    std::string text = MakeFile();
    // The single byte 0xF3 has to become the two-byte UTF-8 "ó" after loading.
    text.replace(text.find("0=data:0"), 8, "0=Og\xf3lne"); // Windows-1250
    Language lang;
    ASSERT_TRUE(lang.LoadLanguageText(text));
    EXPECT_EQ(lang.BuiltInTypeNames()[0], "Ogólne");
    EXPECT_EQ(lang.LanguageName(), "Test");
}

// The strings are compared exactly, so a trailing space fails, and NoVersionMatch matches no
// version.
TEST(Language, VersionCheckIsExact) {
    EXPECT_TRUE(LanguageVersionMatches("2.4", "2.4"));
    EXPECT_FALSE(LanguageVersionMatches("2.4 ", "2.4"));
    EXPECT_FALSE(LanguageVersionMatches(NoVersionMatch, "2.4"));
}

// Earlier folders win by file name, so data's english.lng hides the one in resources, and having
// no TickmindVersion it gets NoVersionMatch. A file with no sections is still listed with the
// language "?". Directories named .lng, files of other extensions and folders that do not exist
// are skipped.
TEST(Language, ListOfLanguageFiles) {
    test::TempDir data, resources;
    std::filesystem::create_directories(data.Path() / "language");
    std::filesystem::create_directories(resources.Path() / "language" / "folder.lng");
    test::WriteBytes(data.File("language/mine.lng"), "[Info]\r\nLanguage=Mine\r\nFileVersion=1\r\n");
    test::WriteBytes(data.File("language/english.lng"), "[Info]\r\nLanguage=Override\r\n");
    test::WriteBytes(resources.File("language/english.lng"),
                     "[Info]\r\nLanguage=English\r\nTickmindVersion=2.4\r\n");
    test::WriteBytes(resources.File("language/bare.lng"), "no sections at all");
    test::WriteBytes(resources.File("language/notes.txt"), "[Info]\r\nLanguage=No\r\n");
    const auto list =
        ListLanguageFiles({data.File("language"), resources.File("language"), data.File("nowhere")});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].fileName, "english.lng");
    EXPECT_EQ(list[0].language, "Override");
    EXPECT_EQ(list[0].tickmindVersion, NoVersionMatch);
    EXPECT_EQ(list[1].fileName, "mine.lng");
    EXPECT_EQ(list[1].fileVersion, "1");
    EXPECT_EQ(list[2].fileName, "bare.lng");
    EXPECT_EQ(list[2].language, "?");
}

} // namespace
} // namespace tickmind
