#pragma once
// What the version check and the download read from Settings\Network: the update server's base
// address and the proxy, with the password decoded.
#include <optional>
#include <string>
#include <string_view>

#include "core/settings_store.h"

namespace tickmind {

struct ProxySettings {
    bool use = false;
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
};

struct NetworkSettings {
    std::string baseUrl; // empty: no update server configured
    ProxySettings proxy;
};

// Nothing when a proxy is asked for but its host is empty or its port is not a number from 1 to
// 65535: the proxy settings cannot be used.
std::optional<NetworkSettings> ReadNetworkSettings(const SettingsStore& store);

// The base address and a path ("/tickmind/version") as one URL: one "/" between them.
std::string JoinUrl(std::string_view base, std::string_view path);

} // namespace tickmind
