/*
 * Checks how InfoDat turns a day-information file into a prefix and text for each day, and how
 * DayLine and DayLineTracker use it to show the date line once per calendar day. A parameterised
 * table runs ForDay lookups against one fixture file. Single tests cover a damaged file, a missing
 * file, the formatted line and the tracker. The last test reads the shipped resource file through
 * IniDocument and checks each entry against the prefixes section and the calendar.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "core/file_io.h"
#include "core/text_encoding.h"
#include "mainwindow/info_dat.h"

namespace tickmind {
namespace {

// Readable names for the cases of a table.
struct CaseName {
    // Reports each instantiated case under its own name field instead of a running index, so every
    // name in the table must be unique and made of valid test-name characters.
    template <typename T> std::string operator()(const ::testing::TestParamInfo<T>& p) const {
        return p.param.name;
    }
};

// The trailing slash lets fixture file names be appended directly.
const std::string Fixtures = std::string(TICKMIND_TEST_DATA) + "/info/";

// One lookup: the month and day asked of ForDay, and the prefix and text expected back. An empty
// string stands for an absent part.
struct DayCase {
    const char* name;
    int month, day;
    const char* prefix;
    const char* text;
};

// Lets googletest print a failing case by its name rather than as the raw bytes of the struct.
void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.name;
}

class InfoDatDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(InfoDatDay, PrefixAndTextWithCaretsAsBlanks) {
    const DayCase& c = GetParam();
    const InfoDat info = InfoDat::Load(Fixtures + "info.dat");
    // Prefix and text are compared together as one DayText, so a case fails when either part
    // differs.
    EXPECT_EQ(info.ForDay(c.month, c.day), (DayText{c.prefix, c.text}));
}

// Cases cover a prefix key found in the prefixes section, the default prefix, carets turned into
// blanks, an unknown key giving an empty prefix, an entry with only a prefix, a value with two
// colons split at the first, and days or months without an entry giving both parts empty.
INSTANTIATE_TEST_SUITE_P(Cases, InfoDatDay,
                         ::testing::Values(DayCase{"NamedPrefix", 1, 1, " - Feast: ", "New Year's Day"},
                                           DayCase{"DefaultPrefix", 1, 2, " - ", "Plain day"},
                                           DayCase{"BlanksKeptAsWritten", 2, 14, " - ", "Valentine's Day"},
                                           DayCase{"TrailingCaret", 2, 29, "  ", "Leap day "},
                                           DayCase{"UnknownPrefixKey", 12, 24, "", "Unknown prefix"},
                                           DayCase{"PrefixWithoutText", 12, 25, " - Feast: ", ""},
                                           DayCase{"SplitAtTheFirstColon", 12, 26, "", "b:c"},
                                           DayCase{"NoEntry", 1, 3, "", ""},
                                           DayCase{"NoMonthSection", 7, 4, "", ""}),
                         CaseName());

TEST(InfoDat, DamagedFileKeepsWhatIsReadable) {
    const InfoDat info = InfoDat::Load(Fixtures + "damaged.dat");
    // Lines under a broken section header belong to no section.
    EXPECT_EQ(info.ForDay(3, 1), DayText{});
    // The first of two equal keys counts; a Windows-1250 byte shows as UTF-8; no prefixes section.
    EXPECT_EQ(info.ForDay(3, 8), (DayText{"", "Dzie\xC5\x84 Kobiet"}));
    // A second section of the same name is ignored.
    EXPECT_EQ(info.ForDay(3, 9), DayText{});
    // A file with no prefixes section still yields its texts, with an empty prefix.
    EXPECT_EQ(info.ForDay(4, 1), (DayText{"", "no prefixes at all"}));
    // A bare carriage return still ends a line, since this entry is found.
    EXPECT_EQ(info.ForDay(5, 1), (DayText{"", "lone CR line end"}));
}

TEST(InfoDat, MissingFileGivesEmptyDays) {
    const InfoDat info = InfoDat::Load(Fixtures + "no-such-file.dat");
    EXPECT_EQ(info.ForDay(1, 1), DayText{});
    // A missing file is not an error. DayLine still emits the date followed by an empty bold pair,
    // so the bold markup appears whatever the file holds.
    EXPECT_EQ(DayLine(ComposeDateTime(2025, 1, 1, 9, 30, 0, 0), info, "d MMMM yyyy"),
              "1 January 2025<b></b>");
}

TEST(DayLine, LongDateThenPrefixAndTextInBold) {
    const InfoDat info = InfoDat::Load(Fixtures + "info.dat");
    // The date is formatted with the given pattern, then the prefix and text are appended inside
    // one bold element; 1 January 2025 is a Wednesday.
    EXPECT_EQ(DayLine(ComposeDateTime(2025, 1, 1, 23, 59, 0, 0), info, "dddd, d MMMM yyyy"),
              "Wednesday, 1 January 2025<b> - Feast: New Year's Day</b>");
    // Only two names are replaced. 14 February 2025 is a Friday, so index 5 of longDays and index
    // 1 of longMonths are the entries DayLine must read for this date.
    DateNames polish;
    polish.longDays[5] = "pi\xC4\x85tek";
    polish.longMonths[1] = "lutego";
    EXPECT_EQ(DayLine(ComposeDateTime(2025, 2, 14, 0, 0, 0, 0), info, "dddd, d MMMM yyyy", polish),
              "pi\xC4\x85tek, 14 lutego 2025<b> - Valentine's Day</b>");
}

TEST(DayLine, DueOnceForEachCalendarDay) {
    DayLineTracker tracker;
    const TDateTime evening = ComposeDateTime(2025, 3, 8, 23, 59, 50, 0);
    // The first call on a fresh tracker reports a new day.
    EXPECT_TRUE(tracker.IsNewDay(evening));
    // Five seconds later, at 23:59:55, it is still 8 March, so this is not a new day.
    EXPECT_FALSE(tracker.IsNewDay(evening + 5 * OneSecond));
    // 23:59:59.9996 is midnight already, as every date decomposes.
    EXPECT_TRUE(tracker.IsNewDay(ComposeDateTime(2025, 3, 9, 0, 0, 0, 0) - 0.0004 * OneSecond));
    EXPECT_FALSE(tracker.IsNewDay(ComposeDateTime(2025, 3, 9, 0, 0, 10, 0)));
    EXPECT_FALSE(tracker.IsNewDay(ComposeDateTime(2025, 3, 9, 12, 0, 0, 0)));
    // The clock set back a day is another day too.
    EXPECT_TRUE(tracker.IsNewDay(evening));
    // Reset forgets the last day seen, so the same evening counts as new again.
    tracker.Reset();
    EXPECT_TRUE(tracker.IsNewDay(evening));
}

// The shipped file: every entry names a real day, uses a known prefix and has a text.
TEST(ShippedInfoDat, EveryEntryIsARealDayWithAKnownPrefix) {
    // Reads the raw file instead of going through InfoDat, so each entry is checked as written.
    const ReadResult read = ReadWholeFile(std::string(TICKMIND_RESOURCES) + "/info.dat");
    ASSERT_TRUE(read.ok()) << read.error;
    const IniDocument doc(read.bytes);
    const IniSection* prefixes = doc.FindSection("prefixes");
    ASSERT_NE(prefixes, nullptr);
    ASSERT_TRUE(prefixes->Find("0"));
    std::set<int> monthsWithEntries;
    std::size_t entries = 0;
    for (const IniSection& section : doc.Sections()) {
        if (section.name == "prefixes") continue;
        // Every section other than prefixes must be named by a month number. std::stoi throws on a
        // non-numeric name, and googletest reports the exception as a failure.
        const int month = std::stoi(std::string(section.name));
        ASSERT_GE(month, 1) << section.name;
        ASSERT_LE(month, 12) << section.name;
        for (const IniEntry& e : section.entries) {
            const int day = std::stoi(std::string(e.key));
            EXPECT_GE(day, 1) << month << "/" << e.key;
            // 2024 is a leap year, so 29 February passes.
            EXPECT_LE(day, DaysInMonth(2024, month)) << month << "/" << e.key;
            // Without a colon the whole value is the text. With one, the part before the colon
            // must be a key in prefixes and the part after it is the text; for example "1:Feast"
            // needs key 1 and has the text "Feast".
            const std::size_t colon = e.value.find(':');
            if (colon != std::string_view::npos) {
                EXPECT_TRUE(prefixes->Find(e.value.substr(0, colon))) << e.value;
            }
            EXPECT_FALSE(e.value.substr(colon == std::string_view::npos ? 0 : colon + 1).empty()) << e.value;
            EXPECT_TRUE(IsValidUtf8(std::string(e.value)));
            ++entries;
        }
        monthsWithEntries.insert(month);
    }
    // At least 40 entries overall, and all twelve months represented.
    EXPECT_GE(entries, 40u);
    EXPECT_EQ(monthsWithEntries.size(), 12u);
}

} // namespace
} // namespace tickmind
