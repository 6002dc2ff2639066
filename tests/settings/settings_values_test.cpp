// The settings pages' rules for stored values, junk included, and the About window's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "settings/about_texts.h"
#include "settings/settings_values.h"

namespace tickmind {
namespace {

// The tag is the radio button's place on the page and the code is the stored value; centre and
// right swap between the two orders, so a table that mixes them up fails here.
TEST(SettingsValues, JustificationRoundTrip) {
    // Tags: 0 left, 1 centre, 2 right. Codes: 0 left, 1 right, 2 centre.
    EXPECT_EQ(JustificationOfTag(0), 0);
    EXPECT_EQ(JustificationOfTag(1), 2);
    EXPECT_EQ(JustificationOfTag(2), 1);
    // Each tag comes back from its code: tag 1 gives code 2, and code 2 gives tag 1 again.
    for (int tag = 0; tag < 3; ++tag)
        EXPECT_EQ(TagOfJustification(JustificationOfTag(tag)), tag);
    // The reminder centres anything else, and so does the page.
    for (int junk : {-1, 3, 7, 1000})
        EXPECT_EQ(TagOfJustification(junk), 1) << junk;
}

// A stored group number maps to a page; without an SMS page the SMS group falls back to the
// startup page, like the out-of-range 9 and -1.
TEST(SettingsValues, LastGroupOutsideThePagesOpensTheFirst) {
    // Group 4 still opens the sounds page when there is no SMS page, so the group numbers do not
    // shift when that page is absent.
    EXPECT_EQ(PageOfLastGroup(4, false), PageSounds);
    EXPECT_EQ(PageOfLastGroup(8, true), PageOthers);
    EXPECT_EQ(PageOfLastGroup(2, true), PageSms);
    EXPECT_EQ(PageOfLastGroup(2, false), PageStartup); // no SMS page to show
    EXPECT_EQ(PageOfLastGroup(9, true), PageStartup);
    EXPECT_EQ(PageOfLastGroup(-1, true), PageStartup);
}

// Each case pairs a stored day count with the number and unit the page should show, or with
// nullopt where the value is refused and the page shows its default instead.
TEST(SettingsValues, StoredPeriodsAndJunk) {
    struct Case {
        double days;
        std::optional<PeriodSpan> shown;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A year counts as 372 days here, so 99 * 372 days is the largest accepted value and one day
    // more is refused; 8 days shows as one week because the largest unit that fits is kept.
    const Case cases[] = {
        {0, std::nullopt},
        {-7, std::nullopt},
        {nan, std::nullopt},
        {inf, std::nullopt},
        {1e300, std::nullopt},
        {99 * 372.0 + 1, std::nullopt},
        {8, PeriodSpan{1, UnitWeek}},
        {1.0 / 24, PeriodSpan{1, UnitHour}},
        {372, PeriodSpan{1, UnitYear}},
        {30.0 / 1440, PeriodSpan{30, UnitMinute}},
        {99 * 372.0, PeriodSpan{99, UnitYear}},
    };
    for (const Case& c : cases) {
        const std::optional<PeriodSpan> shown = StoredPeriod(c.days);
        // ASSERT rather than EXPECT: on a mismatch the test ends before the comparison below
        // dereferences an empty optional.
        ASSERT_EQ(shown.has_value(), c.shown.has_value()) << c.days;
        if (shown) {
            EXPECT_EQ(*shown, *c.shown) << c.days;
        }
    }
}

// Out-of-range colour schemas show schema 0, and the port reader gives 0 for text that is not a
// number in 0..65535, empty text included.
TEST(SettingsValues, OutOfRangeValuesShowTheirDefaults) {
    EXPECT_EQ(ShownColorSchema(7), 0);
    EXPECT_EQ(ShownColorSchema(-1), 0);
    EXPECT_EQ(ShownColorSchema(3), 3);
    // A schema past the table gets schema 0's colours.
    EXPECT_EQ(ReportSchemaColors(7).table, ReportSchemaColors(0).table);
    EXPECT_EQ(ReportSchemaColors(1).table, 0xa9c6f5u);
    EXPECT_EQ(ShownProxyPort("8080"), 8080);
    EXPECT_EQ(ShownProxyPort("65536"), 0);
    EXPECT_EQ(ShownProxyPort("abc"), 0);
    EXPECT_EQ(ShownProxyPort(""), 0);
}

// ReadFontValue changes only the fields it can parse, so "," leaves the base name; SaneFont swaps
// in the base's value for a blank name or a size of 0 or 100000, one field at a time.
TEST(SettingsValues, SaneFontKeepsTheBaseForJunkFields) {
    const TFontSpec base{"DejaVu Sans", 10, clRed, false, false, false, false};
    TFontSpec read = base;
    ReadFontValue(",", read);
    EXPECT_EQ(SaneFont(read, base).name, "DejaVu Sans");
    TFontSpec junk = base;
    junk.name = " ";
    junk.size = 0;
    EXPECT_EQ(SaneFont(junk, base), base);
    junk.size = 100000;
    EXPECT_EQ(SaneFont(junk, base).size, 10);
    TFontSpec good = base;
    // A fully parsed font with a usable name and size passes through SaneFont unchanged.
    ReadFontValue("Liberation Serif,14,clBlue,1,0,0,0", good);
    EXPECT_EQ(SaneFont(good, base), good);
}

TEST(SettingsValues, CharsetsStartWithUtf8) {
    const auto charsets = ReportCharsets();
    ASSERT_FALSE(charsets.empty());
    EXPECT_EQ(charsets.front(), "utf-8");
    EXPECT_EQ(charsets.back(), "windows-1258");
}

// The whole name must match, in any case: "POLSKI" counts, while "polskie" and the empty name get
// the English texts.
TEST(AboutTexts, PolishOnlyForPolski) {
    EXPECT_EQ(AboutTextsFor("polski").author, "Projekt Tickmind");
    EXPECT_EQ(AboutTextsFor("POLSKI").author, "Projekt Tickmind");
    EXPECT_EQ(AboutTextsFor("English").author, "The Tickmind project");
    EXPECT_EQ(AboutTextsFor("polskie").author, "The Tickmind project");
    EXPECT_EQ(AboutTextsFor("").author, "The Tickmind project");
}

// The author gets the credit only when the address stands in parentheses, and an empty address
// never matches, not even an empty "()".
TEST(AboutTexts, CreditByTheAuthorNamesTheAddressInParentheses) {
    EXPECT_TRUE(TranslationByAuthor("Tickmind team (team@example.org)", "team@example.org"));
    EXPECT_FALSE(TranslationByAuthor("Tickmind team team@example.org", "team@example.org"));
    EXPECT_FALSE(TranslationByAuthor("Someone (other@example.org)", "team@example.org"));
    // No address yet: no credit can name it.
    EXPECT_FALSE(TranslationByAuthor("Anything ()", ""));
}

} // namespace
} // namespace tickmind
