#include "reminder_settings.h"

#include <charconv>

#include "core/settings_keys.h"

namespace tickmind {

std::string DecodeMailPassword(std::string_view stored) {
    std::string out;
    for (std::size_t i = 0; i < stored.size(); i += 2) {
        const std::string_view pair = stored.substr(i, 2);
        unsigned value = 0;
        const auto [ptr, ec] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
        if (ec != std::errc()) break;
        (void)ptr;
        out.push_back(static_cast<char>(value / 2));
    }
    return out;
}

ReminderSettings ReadReminderSettings(const SettingsStore& store) {
    ReminderSettings s;
    s.address = Read(store, keys::SMSAddress);
    s.useSmtp = Read(store, keys::UseSMTP) != 0;
    s.showOnTaskbar = Read(store, keys::ShowMsgWndOnTaskbar) != 0;
    if (!s.useSmtp) return s;
    s.server = Read(store, keys::SmtpServer);
    const std::string port = Read(store, keys::SmtpPort);
    const auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), s.port);
    if (ec != std::errc() || ptr != port.data() + port.size()) s.port = 25;
    s.userId = Read(store, keys::SmtpUser);
    s.password = DecodeMailPassword(Read(store, keys::SmtpPassword));
    s.sender = Read(store, keys::SmtpSender);
    return s;
}

} // namespace tickmind
