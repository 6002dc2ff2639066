/*
 * Checks how IniDocument parses text with CRLF, LF-only and CR-only line ends. It also checks that
 * ForEachIniSection streams the same sections as a whole parse, that IniSection::Find returns the
 * first of a duplicated key whatever hint it gets, and that huge or malformed input is parsed
 * without losing the values before it.
 */
#include <gtest/gtest.h>

#include "core/ini_file.h"

namespace tickmind {
namespace {

TEST(IniReader, ReadsByTheFormatsRules) {
    const IniDocument doc("stray=before any section\r\n"
                          "[First]\r\n"
                          " key = spaced \r\n"
                          "a=b=c\r\n"
                          "\x1A\r\n"
                          "no equals sign\r\n"
                          "dup=1\r\n"
                          "dup=2\r\n"
                          "[second]\nx=lf only\r"
                          "y=cr only\r\n"
                          "[FIRST]\r\n"
                          "late=ignored\r\n"
                          "[Third]\r\n"
                          "empty=\r\n"
                          "[Last]");
    // The repeated [FIRST] adds no section, and the final [Last] counts even with no line end
    // after it.
    ASSERT_EQ(doc.Sections().size(), 4u);
    EXPECT_EQ(doc.Sections()[0].name, "First");
    EXPECT_EQ(doc.Sections()[1].name, "second");
    EXPECT_EQ(doc.Sections()[2].name, "Third");
    EXPECT_EQ(doc.Sections()[3].name, "Last");
    // Section and key match without regard to case but with their spaces, so " KEY " finds " key
    // ", and the value keeps its spaces too.
    EXPECT_EQ(doc.ReadString("first", " KEY ", "-"), " spaced ");
    // Only the first '=' splits a line.
    EXPECT_EQ(doc.ReadString("First", "a", "-"), "b=c");
    EXPECT_EQ(doc.ReadString("First", "dup", "-"), "1");
    // Keys under a later repeat of a section name are dropped, not merged into the first one.
    EXPECT_EQ(doc.ReadString("First", "late", "-"), "-");
    EXPECT_EQ(doc.ReadString("First", "stray", "-"), "-");
    EXPECT_EQ(doc.ReadString("Second", "x", "-"), "lf only");
    EXPECT_EQ(doc.ReadString("Second", "y", "-"), "cr only");
    EXPECT_EQ(doc.ReadString("Third", "empty", "-"), "");
    EXPECT_EQ(doc.ReadString("Missing", "x", "default"), "default");
    // 4 is the number of lines with '=' in the first [First] block: " key ", "a" and both dup
    // lines.
    EXPECT_EQ(doc.FindSection("First")->KeyCount(), 4u);
}

// Section by section the reader gives the same sections, names and lines as the whole document.
TEST(IniReader, SectionBySectionEqualsTheWholeDocument) {
    // These cover an empty text, keys before any section, the document above, repeats differing in
    // case, blank lines, empty or bracketed names, lone '=' lines and a trailing CR.
    const char* texts[] = {
        "",
        "no section=at all\r\n",
        "stray=before any section\r\n[First]\r\n key = spaced \r\na=b=c\r\n\x1A\r\nno equals sign\r\n"
        "dup=1\r\ndup=2\r\n[second]\nx=lf only\ry=cr only\r\n[FIRST]\r\nlate=ignored\r\n[Third]\r\n"
        "empty=\r\n[Last]",
        "[A]\r\n[a]\r\nk=v\r\n[B]\r\nk=1\r\n[A]\r\nk=2\r\n[C]\r\n\r\n\r\nk=3",
        "[]\r\n[[x]]\r\n=\r\n==\r\n[tail]\r",
    };
    for (const char* text : texts) {
        const IniDocument doc{std::string(text)};
        std::vector<std::string> whole, streamed;
        // Flattens a section to one string, such as "[A] k=v;", so one mismatch shows the whole
        // section.
        auto describe = [](const IniSection& s, std::vector<std::string>& out) {
            std::string line = "[" + std::string(s.name) + "]";
            for (const IniEntry& e : s.entries)
                line += " " + std::string(e.key) + "=" + std::string(e.value) + ";";
            out.push_back(line);
        };
        for (const IniSection& s : doc.Sections())
            describe(s, whole);
        ForEachIniSection(text, [&](const IniSection& s) { describe(s, streamed); });
        EXPECT_EQ(streamed, whole) << text;
    }
}

TEST(IniReader, TheFirstOfADuplicatedKeyCountsWhateverTheHint) {
    const IniDocument doc("[S]\r\nID=1\r\nName=first\r\nNAME=second\r\nStart=5\r\n");
    const IniSection& s = doc.Sections()[0];
    // The section holds 4 entries, so hints 0 to 3 point at each of them and 4 and 5 point past
    // the end; the hint must never yield "second".
    for (std::size_t hint = 0; hint < 6; ++hint) {
        EXPECT_EQ(s.Find("name", hint).value_or("-"), "first") << "hint " << hint;
        EXPECT_EQ(s.Find("Start", hint).value_or("-"), "5") << "hint " << hint;
        EXPECT_FALSE(s.Find("Stop", hint)) << "hint " << hint;
    }
}

TEST(IniReader, HostileInputStaysBounded) {
    std::string big = "[S]\r\nk=" + std::string(1 << 20, 'v') + "\r\n[";
    big += std::string(1000, ']');
    // The length-taking constructor keeps the embedded NULs that a plain literal would cut off.
    big += std::string("\0\0\xff", 3);
    const IniDocument doc(big);
    EXPECT_EQ(doc.ReadString("S", "k", "").size(), std::size_t{1} << 20);
    EXPECT_EQ(IniDocument("").Sections().size(), 0u);
    // An empty section name and an empty key are still found, here by empty strings.
    EXPECT_EQ(IniDocument("[]\r\n=v\r\n").ReadString("", "", "-"), "v");
}

} // namespace
} // namespace tickmind
