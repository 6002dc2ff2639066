#pragma once
// The stored form of a mail or proxy password: each character as the lowercase hexadecimal
// digits of twice its code ("ab" is stored as "c2c4"). It hides the password from a glance only.
#include <optional>
#include <string>
#include <string_view>

namespace tickmind {

// nullopt when a character lies outside 0x20-0x7E: such a password has no stored form.
std::optional<std::string> EncodePassword(std::string_view plain);

// Two digits at a time, halved; a pair that is no hexadecimal number, or a lone last digit, ends
// the password.
std::string DecodePassword(std::string_view stored);

} // namespace tickmind
