/*
 * Pins the value conversions behind the task file. ParseInteger and ParseReal return no value,
 * rather than a partial one, for text they cannot read whole. FormatReal writes up to fifteen
 * significant digits with '.' whatever the process locale. The file also checks how FormatMessage
 * fills placeholders and how DisplayText tells UTF-8 from Windows-1250 bytes.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "core/format_message.h"
#include "core/text_encoding.h"
#include "core/values.h"
#include "support/comma_locale.h"

namespace tickmind {
namespace {

// ParseInteger accepts an optional sign and decimal or 0x hexadecimal digits, and only the whole
// text. Hex is read as a 32-bit pattern, so 0xFFFFFFFF is -1, while decimal 2147483648 and nine
// hex digits are rejected. Blanks, fractions and a bare 0x give no value.
TEST(Values, Integers) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    for (const Case& c :
         {Case{"0", 0}, Case{"-17", -17}, Case{"+5", 5}, Case{"0x1F", 31}, Case{"0X1f", 31},
          Case{"0xFFFFFFFF", -1}, Case{"-0x10", -16}, Case{"2147483647", 2147483647},
          Case{"-2147483648", std::numeric_limits<std::int32_t>::min()}, Case{"2147483648", {}},
          Case{"0x100000000", {}}, Case{"", {}}, Case{" 5", {}}, Case{"5 ", {}}, Case{"1F", {}},
          Case{"0x", {}}, Case{"abc", {}}, Case{"1.5", {}}, Case{"99999999999999999999", {}}})
        EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;
    // ReadInteger falls back to the given default when parsing fails.
    EXPECT_EQ(ReadInteger("junk", 42), 42);
    // ReadFlag treats any nonzero number as true and keeps the default for text that is not a
    // number.
    EXPECT_TRUE(ReadFlag("2", false));
    EXPECT_FALSE(ReadFlag("0", true));
    EXPECT_TRUE(ReadFlag("x", true));
}

struct RealCase {
    double value;
    const char* text;
};
// Each value is paired with the exact text FormatReal must give. Trailing zeros are dropped and
// negative zero becomes 0. An exponent with a capital E is used once the value is below 1E-5 or
// has sixteen or more integer digits, as with 1E15.
constexpr RealCase RealCases[] = {{38421.876388888889, "38421.8763888889"},
                                  {38423.5, "38423.5"},
                                  {1, "1"},
                                  {15.0 / 1440, "0.0104166666666667"},
                                  {-1, "-1"},
                                  {0, "0"},
                                  {-0.0, "0"},
                                  {0.00001, "0.00001"},
                                  {0.000001, "1E-6"},
                                  {1.5e-7, "1.5E-7"},
                                  {999999999999999, "999999999999999"},
                                  {1e15, "1E15"},
                                  {1e20, "1E20"},
                                  {-2.5e300, "-2.5E300"},
                                  {123456789.123456789, "123456789.123457"},
                                  {0.1 + 0.2, "0.3"}};

TEST(Values, RealsAreWrittenInTheGeneralForm) {
    for (const RealCase& c : RealCases)
        EXPECT_EQ(FormatReal(c.value), c.text) << c.value;
    // The optional second argument replaces the decimal point.
    EXPECT_EQ(FormatReal(38423.5, ','), "38423,5");
}

// The desktop program runs under the user's locale: a decimal comma there must not reach the
// digits of a stored number, nor stop one from being read.
TEST(Values, StoredRealsIgnoreADecimalCommaLocale) {
    const test::CommaLocale comma;
    // CommaLocale sets a locale whose decimal separator is a comma; without it the checks below
    // would prove nothing.
    ASSERT_TRUE(comma.Active()) << "pl_PL.UTF-8 could not be loaded from LOCPATH";
    for (const RealCase& c : RealCases) {
        EXPECT_EQ(FormatReal(c.value), c.text) << c.value;
        // value_or(-7) turns a failed parse into a wrong text instead of dereferencing an empty
        // optional.
        EXPECT_EQ(FormatReal(ParseReal(c.text).value_or(-7)), c.text) << c.text;
    }
    EXPECT_EQ(FormatReal(38423.5, ','), "38423,5");
    for (const char* text : {"38423.5", "38423,5"})
        EXPECT_EQ(ParseReal(text), 38423.5) << text;
    // The edges read through the C library.
    EXPECT_EQ(ParseReal("4,94065645841247E-324"), 4.94065645841247E-324);
    EXPECT_EQ(ParseReal("1,79769313486232E308"), DBL_MAX);
}

// ParseReal takes one point or comma, an optional exponent, and digits on at least one side of the
// separator. NaN, infinity, grouping, blanks and overflow give no value. DBL_MAX's fifteen-digit
// text lies just above DBL_MAX yet still reads as DBL_MAX, while 1.79769313486233E308 is rejected.
TEST(Values, RealsReadWithEitherSeparator) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    for (const Case& c : {Case{"38423.5", 38423.5},
                          Case{"38423,5", 38423.5},
                          Case{"-1", -1.0},
                          Case{"1E-6", 1e-6},
                          Case{"2.5e3", 2500.0},
                          Case{".5", 0.5},
                          Case{"5.", 5.0},
                          Case{"", {}},
                          Case{"nan", {}},
                          Case{"inf", {}},
                          Case{"1,000.5", {}},
                          Case{" 1", {}},
                          Case{"1e400", {}},
                          Case{"1e", {}},
                          Case{"-", {}},
                          Case{".", {}},
                          Case{"4.94065645841247E-324", 4.94065645841247E-324},
                          Case{"1.79769313486232E308", DBL_MAX},
                          Case{"-1.79769313486232E308", -DBL_MAX},
                          Case{"1.79769313486233E308", {}}})
        EXPECT_EQ(ParseReal(c.text), c.value) << c.text;
    // Fifteen digits survive a round trip, so a second write gives the same text.
    for (double v :
         {38421.876388888889, 1.0 / 3, 46000.000694444444, 2958465.999988426, 1e-300, DBL_MAX, -DBL_MAX}) {
        const std::string once = FormatReal(v);
        EXPECT_EQ(FormatReal(*ParseReal(once)), once);
    }
}

// FormatMessage fills %d, %s and %x in order, or by index with %n:. It honours width, '-'
// alignment and precision, writes hex in capitals and turns %% into %. A missing argument gives
// empty text, a string under %d prints as is, and unknown or unfinished specifiers stay literal. A
// huge width yields exactly 1000 characters.
TEST(FormatMessage, FillsPlaceholdersSafely) {
    EXPECT_EQ(FormatMessage("every %d %s", {std::int64_t{3}, std::string("day(s)")}), "every 3 day(s)");
    EXPECT_EQ(FormatMessage("%1:s before %0:s", {std::string("a"), std::string("b")}), "b before a");
    EXPECT_EQ(FormatMessage("100%% %5d|%-4s|", {std::int64_t{42}, std::string("ab")}), "100%    42|ab  |");
    EXPECT_EQ(FormatMessage("%x %.3d", {std::int64_t{255}, std::int64_t{7}}), "FF 007");
    // Untrusted formats: missing and mismatched arguments, unknown and unfinished specifiers.
    EXPECT_EQ(FormatMessage("%s and %s and %d", {std::string("one")}), "one and  and ");
    EXPECT_EQ(FormatMessage("%d", {std::string("text")}), "text");
    EXPECT_EQ(FormatMessage("%q %", {}), "%q %");
    EXPECT_EQ(FormatMessage("%99999999999d", {std::int64_t{1}}).size(), 1000u);
}

// DisplayText keeps each valid UTF-8 sequence and reads every other byte on its own as
// Windows-1250, even inside UTF-8 text. A cut sequence and an encoded surrogate therefore each
// become one character per byte.
TEST(TextEncoding, Utf8StaysAndOtherBytesReadAsWindows1250) {
    EXPECT_EQ(DisplayText("plain"), "plain");
    EXPECT_EQ(DisplayText("Zażółć"), "Zażółć");
    EXPECT_EQ(DisplayText("\x95"), "•");
    EXPECT_EQ(DisplayText("Za\xbf\xf3\xb3\xe6"), "Zażółć"); // Windows-1250
    EXPECT_EQ(DisplayText("ż\x95ż"), "ż•ż");                // a marker inside UTF-8 text
    EXPECT_EQ(DisplayText("\xC3"), "Ă");                    // a cut sequence
    EXPECT_EQ(DisplayText("\xED\xA0\x80"), "í\u00A0€");     // a surrogate is not UTF-8
    EXPECT_TRUE(IsValidUtf8("Zażółć"));
    EXPECT_FALSE(IsValidUtf8("\x95"));
}

} // namespace
} // namespace tickmind
