#pragma once
// The names of the program's keyring entries: what the password is for, then the data folder's
// canonical path, so that two data folders with the same account keep separate entries.
#include <string>
#include <string_view>

namespace tickmind {

enum class KeyringPurpose { Smtp, Proxy };

// "smtp:<server>:<user>:<folder>" or "proxy:<host>:<user>:<folder>", the folder canonical
// however it is spelt (relative, through a symbolic link).
std::string KeyringKey(KeyringPurpose purpose, std::string_view server, std::string_view user,
                       const std::string& dataFolder);

} // namespace tickmind
