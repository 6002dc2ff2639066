// The stored password form: both ways, and what has no stored form or is damaged.
#include <gtest/gtest.h>

#include "core/password_form.h"

namespace tickmind {
namespace {

TEST(PasswordForm, EncodesAndDecodesPrintableAscii) {
    const struct {
        std::string plain, stored;
    } cases[] = {
        {"", ""},    {"ab", "c2c4"}, {"abc", "c2c4c6"},
        {" ", "40"}, {"~", "fc"},    {"P@ss w0rd!", "a080e6e640ee60e4c842"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodePassword(c.plain), c.stored) << c.plain;
        EXPECT_EQ(DecodePassword(c.stored), c.plain) << c.stored;
    }
}

TEST(PasswordForm, CharactersOutsidePrintableAsciiHaveNoStoredForm) {
    for (const char* plain : {"tab\there", "new\nline", "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "\x7F", "\x1F"})
        EXPECT_EQ(EncodePassword(plain), std::nullopt) << plain;
}

TEST(PasswordForm, DamagedStoredFormsDecodeWithoutHarm) {
    EXPECT_EQ(DecodePassword("c2c"), "a");    // a lone last digit ends it
    EXPECT_EQ(DecodePassword("c2zzc4"), "a"); // a pair that is no number ends it
    EXPECT_EQ(DecodePassword("+1c2"), "");
    EXPECT_EQ(DecodePassword("C2C4"), "ab"); // upper-case digits read the same
    EXPECT_EQ(DecodePassword("ff"), "\x7F");
}

} // namespace
} // namespace tickmind
