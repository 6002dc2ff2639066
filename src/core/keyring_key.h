#pragma once
// The names of the program's keyring entries: what the password is for, then the data folder's
// canonical path, so that two data folders with the same account keep separate entries.
#include <string>
#include <string_view>

namespace tickmind {

enum class KeyringPurpose { Smtp, Proxy };

// "smtp:<server>:<user>:<folder>" or "proxy:<host>:<user>:<folder>".
std::string KeyringKey(KeyringPurpose purpose, std::string_view server, std::string_view user,
                       std::string_view canonicalFolder);

} // namespace tickmind
