#pragma once
// What a reminder takes from the settings file when it fires: the e-mail settings, read once
// so a reminder keeps the values it started with, and whether it gets a task-bar button.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings_store.h"

namespace tickmind {

struct ReminderSettings {
    bool useSmtp = false;
    std::string server;
    std::int32_t port = 0;
    std::string userId;
    std::string address;            // the recipient, one address per line
    std::string password;           // empty while it lies in the keyring
    bool passwordInKeyring = false; // read from the keyring when the mail is sent
    std::string sender;
    bool showOnTaskbar = true;
    bool debugSmtp = false; // the SMTP dialogue goes to __debug.log in the data folder
};

// Without SMTP the server values stay empty and the port 0; a port that is no number, or no
// port number (1-65535), is 25.
ReminderSettings ReadReminderSettings(const SettingsStore& store);

} // namespace tickmind
