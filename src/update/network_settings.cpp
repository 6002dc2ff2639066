/*
 * Turns the stored network settings into the base address and proxy used for update requests,
 * trimming blanks and tabs from the typed address and host, and joins the base address with
 * request paths.
 */
#include "network_settings.h"

#include <charconv>

#include "core/password_form.h"
#include "core/settings_keys.h"

namespace tickmind {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<NetworkSettings> ReadNetworkSettings(const SettingsStore& store) {
    NetworkSettings settings;
    settings.baseUrl = std::string(Trimmed(Read(store, keys::UpdateURL)));
    ProxySettings& proxy = settings.proxy;
    proxy.use = Read(store, keys::UseProxy) != 0;
    // Without a proxy the host and port are not read, so leftover proxy values never make the
    // settings unusable.
    if (!proxy.use) return settings;
    proxy.host = std::string(Trimmed(Read(store, keys::ProxyServer)));
    // Junk and ports outside 1-65535 read as 0: no usable proxy.
    const int port = Read(store, keys::ProxyPort);
    if (proxy.host.empty() || port < 1) return std::nullopt;
    proxy.port = port;
    proxy.user = Read(store, keys::ProxyUser);
    proxy.password = DecodePassword(Read(store, keys::ProxyData));
    return settings;
}

std::string JoinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    return std::string(base) + "/" + std::string(path);
}

} // namespace tickmind
