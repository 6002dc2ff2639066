// The stored password form: known values, the refused characters, and every code it carries
// coming back unchanged.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/password_form.h"

namespace tickmind {
namespace {

struct EncodeCase {
    std::string plain;
    std::optional<std::string> stored;
};

TEST(PasswordForm, EncodesDoubledSignedBytesWithoutLeadingZeros) {
    const EncodeCase cases[] = {
        {"ab", "c2c4"},
        {"", ""},
        {"\x08", "10"},               // the lowest code kept
        {"\x7F", "fe"},               // the highest
        {"A1 ~", "826240fc"},         // 'A' 65, '1' 49, ' ' 32, '~' 126
        {"\x07", std::nullopt},       // one digit: would not read back
        {"x\x80", std::nullopt},      // negative as a signed byte
        {"za\xC5\xBC", std::nullopt}, // "zaż" in UTF-8
    };
    for (const EncodeCase& c : cases)
        EXPECT_EQ(EncodePassword(c.plain), c.stored) << c.plain;
}

TEST(PasswordForm, EveryCarriedCodeComesBack) {
    std::string all;
    for (int code = ProxyPasswordFirstCode; code <= ProxyPasswordLastCode; ++code)
        all += static_cast<char>(code);
    const std::optional<std::string> stored = EncodePassword(all);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 2 * all.size());
    EXPECT_EQ(DecodePassword(*stored), all);
}

TEST(PasswordForm, TheMailPasswordIsPrintableAsciiOnly) {
    auto mail = [](std::string_view plain) {
        return EncodePassword(plain, MailPasswordFirstCode, MailPasswordLastCode);
    };
    EXPECT_EQ(mail(" "), "40");
    EXPECT_EQ(mail("P@ss w0rd!"), "a080e6e640ee60e4c842");
    for (const char* plain : {"tab\there", "new\nline", "\x7F", "\x1F"})
        EXPECT_EQ(mail(plain), std::nullopt) << plain;
}

TEST(PasswordForm, DecodingJunkStopsAtTheFirstBadPair) {
    EXPECT_EQ(DecodePassword("c2c4"), "ab");
    EXPECT_EQ(DecodePassword("C2C4"), "ab");
    EXPECT_EQ(DecodePassword("c2zzc4"), "a");
    EXPECT_EQ(DecodePassword("c2c"), "a"); // an odd digit at the end is dropped
    EXPECT_EQ(DecodePassword(""), "");
}

} // namespace
} // namespace tickmind
