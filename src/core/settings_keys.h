#pragma once
// The settings that start-up and the main window read, each declared once with its default,
// so a caller writes Read(store, keys::ConfirmDelete) and cannot misspell a section.
#include <cstdint>
#include <string_view>

#include "settings_store.h"

namespace tickmind {

struct IntKey {
    std::string_view section, key;
    std::int32_t def;
};

struct TextKey {
    std::string_view section, key, def;
};

struct FloatKey {
    std::string_view section, key;
    double def;
};

inline std::int32_t Read(const SettingsStore& store, const IntKey& k) {
    return store.ReadIntSetting(k.section, k.key, k.def);
}
inline std::string Read(const SettingsStore& store, const TextKey& k) {
    return store.ReadSetting(k.section, k.key, k.def);
}
inline double Read(const SettingsStore& store, const FloatKey& k) {
    return store.ReadFloatSetting(k.section, k.key, k.def);
}

inline bool Write(const SettingsStore& store, const IntKey& k, std::int32_t value) {
    return store.WriteIntSetting(k.section, k.key, value);
}
inline bool Write(const SettingsStore& store, const TextKey& k, std::string_view value) {
    return store.WriteSetting(k.section, k.key, value);
}
inline bool Write(const SettingsStore& store, const FloatKey& k, double value) {
    return store.WriteFloatSetting(k.section, k.key, value);
}

namespace keys {

inline constexpr std::string_view kStartup = "Settings\\Startup";
inline constexpr std::string_view kConfirmation = "Settings\\Confirmation";
inline constexpr std::string_view kTray = "Settings\\Tray";
inline constexpr std::string_view kSounds = "Settings\\Sounds";
inline constexpr std::string_view kOthers = "Settings\\Others";
inline constexpr std::string_view kSms = "Settings\\SMS";
inline constexpr std::string_view kRemind = "Settings\\Remind";
inline constexpr std::string_view kCommon = "Common";

inline constexpr TextKey LangFile{kOthers, "LangFile", "english.lng"};

inline constexpr IntKey RunMinimized{kStartup, "RunMinimized", 0};
inline constexpr IntKey BackupTaskFile{kStartup, "BackupTaskFile", 0};
inline constexpr IntKey CheckForNewerVersion{kStartup, "CheckForNewerVersion", 0};

inline constexpr IntKey ConfirmDelete{kConfirmation, "ConfirmDelete", 0};
inline constexpr IntKey ConfirmDeleteTemplate{kConfirmation, "ConfirmDeleteTemplate", 1};
inline constexpr IntKey ConfirmExit{kConfirmation, "ConfirmExit", 0};

inline constexpr IntKey EnhancedTooltip{kTray, "EnhancedTooltip", 0};
inline constexpr IntKey FlashingTrayIcon{kTray, "FlashingTrayIcon", 0};
inline constexpr IntKey BalloonTooltip{kTray, "BalloonTooltip", 0};
inline constexpr IntKey BalloonTooltipHideTime{kTray, "BalloonTooltipHideTime", 0};
inline constexpr IntKey HideToTrayOnClose{kTray, "HideToTrayOnClose", 0};
inline constexpr IntKey MinimizeToTray{kTray, "MinimizeToTray", 0};

inline constexpr TextKey FavouriteSound{kSounds, "FavouriteSound", ""};

inline constexpr IntKey MoveFinishedToTrash{kOthers, "MoveFinishedToTrash", 0};
inline constexpr IntKey ShowTooltipForTask{kOthers, "ShowTooltipForTask", 1};
inline constexpr IntKey AnimatedWindows{kOthers, "AnimatedWindows", 0};

inline constexpr IntKey UseSMTP{kSms, "UseSMTP", 0};
inline constexpr TextKey SMSAddress{kSms, "SMSAddress", ""};

inline constexpr IntKey ShowMsgWndOnTaskbar{kRemind, "ShowMsgWndOnTaskbar", 1};

inline constexpr TextKey ActivePage{kCommon, "ActivePage", "1"};
inline constexpr IntKey TabsPos{kCommon, "TabsPos", 2};
inline constexpr IntKey DefTabsFont{kCommon, "DefTabsFont", 1};
inline constexpr IntKey LegendVisible{kCommon, "LegendVisible", 1};
inline constexpr IntKey InfoVisible{kCommon, "InfoVisible", 1};
inline constexpr IntKey LogoVisible{kCommon, "LogoVisible", 1};

} // namespace keys
} // namespace tickmind
