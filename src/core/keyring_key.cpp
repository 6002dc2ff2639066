/*
 * Joins a purpose prefix, the server, the user and the resolved data folder with colons into one
 * keyring entry name.
 */
#include "keyring_key.h"

#include <filesystem>

namespace tickmind {

std::string KeyringKey(KeyringPurpose purpose, std::string_view server, std::string_view user,
                       const std::string& dataFolder) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(dataFolder, ec);
    std::string key = purpose == KeyringPurpose::Smtp ? "smtp:" : "proxy:";
    key += server;
    key += ':';
    key += user;
    key += ':';
    // When resolving the folder fails, its text is used as given instead.
    key += ec ? dataFolder : canonical.string();
    return key;
}

} // namespace tickmind
