#include "keyring_key.h"

namespace tickmind {

std::string KeyringKey(KeyringPurpose purpose, std::string_view server, std::string_view user,
                       std::string_view canonicalFolder) {
    std::string key = purpose == KeyringPurpose::Smtp ? "smtp:" : "proxy:";
    key += server;
    key += ':';
    key += user;
    key += ':';
    key += canonicalFolder;
    return key;
}

} // namespace tickmind
