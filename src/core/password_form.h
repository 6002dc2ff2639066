#pragma once
// The stored form of a password in the settings file: each character as the hexadecimal digits
// of twice its code ("ab" is stored as "c2c4"). Not secret, only not readable at a glance.
#include <string>
#include <string_view>

namespace tickmind {

// Two digits at a time, halved; stops at the first pair that is not hexadecimal.
std::string DecodePassword(std::string_view stored);

} // namespace tickmind
