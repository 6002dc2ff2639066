#pragma once
// The stored form of a password in Tickmind.ini: each character c becomes the lower-case
// hexadecimal digits of 2 × c, c taken as a signed byte, without leading zeros ("ab" is "c2c4").
// Only characters whose doubled value has exactly two digits come back unchanged.
#include <optional>
#include <string>
#include <string_view>

namespace tickmind {

// The codes the Network page's proxy password may hold.
inline constexpr int ProxyPasswordFirstCode = 8;
inline constexpr int ProxyPasswordLastCode = 127;
// The mail password is sent to the server as typed: printable ASCII only.
inline constexpr int MailPasswordFirstCode = 0x20;
inline constexpr int MailPasswordLastCode = 0x7E;

// Nothing when a character lies outside [firstCode, lastCode]: its stored form would not read
// back as the same password.
std::optional<std::string> EncodePassword(std::string_view plain, int firstCode = ProxyPasswordFirstCode,
                                          int lastCode = ProxyPasswordLastCode);
// Two digits per character; a pair that is no hexadecimal number ends the password there.
std::string DecodePassword(std::string_view stored);

} // namespace tickmind
