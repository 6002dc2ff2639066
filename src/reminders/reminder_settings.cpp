/*
 * Builds a reminder's settings snapshot from the store. The recipient and the task-bar flag are
 * always read. The early return skips every SMTP key when SMTP is off, so those fields keep their
 * struct defaults.
 */
#include "reminder_settings.h"

#include <charconv>

#include "core/password_form.h"
#include "core/settings_keys.h"

namespace tickmind {

ReminderSettings ReadReminderSettings(const SettingsStore& store) {
    ReminderSettings s;
    s.address = Read(store, keys::SMSAddress);
    s.useSmtp = Read(store, keys::UseSMTP) != 0;
    s.showOnTaskbar = Read(store, keys::ShowMsgWndOnTaskbar) != 0;
    if (!s.useSmtp) return s;
    s.server = Read(store, keys::SmtpServer);
    const std::string port = Read(store, keys::SmtpPort);
    const auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), s.port);
    // from_chars must use the whole text and give a valid port: "587x" stops at the x, "0" and
    // "70000" are out of range, and an empty text fails to parse, so each of these gives 25.
    if (ec != std::errc() || ptr != port.data() + port.size() || s.port < 1 || s.port > 65535) s.port = 25;
    s.userId = Read(store, keys::SmtpUser);
    s.passwordInKeyring = Read(store, keys::SmtpPasswordInKeyring) != 0;
    if (!s.passwordInKeyring) s.password = DecodePassword(Read(store, keys::SmtpPassword));
    s.sender = Read(store, keys::SmtpSender);
    s.debugSmtp = Read(store, keys::DebugSMTP) != 0;
    return s;
}

} // namespace tickmind
