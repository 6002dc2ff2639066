#pragma once
// The catalogue of Tickmind.ini: every key the program reads or writes, declared once with its
// section, default and allowed range, so a caller writes Read(store, keys::ConfirmDelete) and can
// neither misspell a section nor give a second default. The settings window reads it too.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "settings_store.h"

namespace tickmind {

struct IntKey {
    std::string_view section, key;
    std::int32_t def;
    // A stored value outside [min, max] reads as the default.
    std::int32_t min = std::numeric_limits<std::int32_t>::min();
    std::int32_t max = std::numeric_limits<std::int32_t>::max();

    constexpr std::int32_t Checked(std::int32_t value) const {
        return value >= min && value <= max ? value : def;
    }
};

struct TextKey {
    std::string_view section, key, def;
};

struct FloatKey {
    std::string_view section, key;
    double def;
};

struct ColorKey {
    std::string_view section, key;
    TColor def;
};

// A font's default is the font of the control it styles: a read leaves that as it is.
struct FontKey {
    std::string_view section, key;
};

inline std::int32_t Read(const SettingsStore& store, const IntKey& k) {
    return k.Checked(store.ReadIntSetting(k.section, k.key, k.def));
}
inline std::string Read(const SettingsStore& store, const TextKey& k) {
    return store.ReadSetting(k.section, k.key, k.def);
}
inline double Read(const SettingsStore& store, const FloatKey& k) {
    return store.ReadFloatSetting(k.section, k.key, k.def);
}

inline TColor Read(const SettingsStore& store, const ColorKey& k) {
    return ReadColorSetting(store, k.section, k.key, k.def);
}
inline void Read(const SettingsStore& store, const FontKey& k, TFontSpec& font) {
    ReadFontFromSection(store, k.section, k.key, font);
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
inline bool Write(const SettingsStore& store, const ColorKey& k, TColor value) {
    return WriteColorSetting(store, k.section, k.key, value);
}
inline bool Write(const SettingsStore& store, const FontKey& k, const TFontSpec& font) {
    return WriteFontToSection(store, k.section, k.key, font);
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
// Seconds; the settings page and the main window read the same default, so the balloon lasts
// what the page shows before its first OK (0 would ask the desktop to keep it up for good).
inline constexpr IntKey BalloonTooltipHideTime{kTray, "BalloonTooltipHideTime", 10, 10, 60};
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
inline constexpr IntKey TabsPos{kCommon, "TabsPos", 2, 0, 3};
inline constexpr IntKey DefTabsFont{kCommon, "DefTabsFont", 1};
inline constexpr IntKey LegendVisible{kCommon, "LegendVisible", 1};
inline constexpr IntKey InfoVisible{kCommon, "InfoVisible", 1};
inline constexpr IntKey LogoVisible{kCommon, "LogoVisible", 1};
// The page shown at start: "0" Hot, "1" All, "2" Trash; anything else is All (ActivePageOf).
// TabsPos: 0 top, 1 bottom, 2 left, 3 right.
inline constexpr FontKey TabsFont{kCommon, "TabsFont"};
inline constexpr TextKey MainWindowPlacement{kCommon, "TickmindMainForm", ""}; // base64 of Qt's geometry
inline constexpr IntKey InfoHeight{kCommon, "InfoHeight", 0, 21, 150};         // 0: the panel's own

// The three tool bands in their order, top to bottom and left to right: which band stands there
// (BandTagOf), its width and whether it starts a new row.
struct BandKeys {
    TextKey band;
    IntKey width;
    IntKey newLine;
};
inline constexpr BandKeys Bands[3] = {
    {{kCommon, "Band0", "3"}, {kCommon, "Band0Width", 128, 1, 4999}, {kCommon, "Band0NewLine", 0}},
    {{kCommon, "Band1", "1"}, {kCommon, "Band1Width", 73, 1, 4999}, {kCommon, "Band1NewLine", 0}},
    {{kCommon, "Band2", "2"}, {kCommon, "Band2Width", 403, 1, 4999}, {kCommon, "Band2NewLine", 0}},
};
// Band tags: 3 the task band, 1 the clipboard band, 2 the others band.
inline constexpr int TaskBandTag = 3, ClipboardBandTag = 1, OthersBandTag = 2;

// The keys of one task list, the same family in Common\Hot, Common\All and Common\Trash.
struct ListKeys {
    std::string_view section;
    static constexpr int ColumnCount = 5;

    // Column widths are keyed by the column's number.
    constexpr IntKey ColumnWidth(int column) const {
        constexpr std::string_view names[ColumnCount] = {"0", "1", "2", "3", "4"};
        return {section, names[column], 100, 35, 3000};
    }
    // 0 icons, 1 small icons, 2 list, 3 report (the table).
    constexpr IntKey Style() const { return {section, "Style", 3, 0, 3}; }
    constexpr IntKey GridLines() const { return {section, "Grid lines", 1}; }
    constexpr ColorKey Background() const { return {section, "BgColor", clWindow}; }
    constexpr IntKey DefaultFont() const { return {section, "DefFont", 1}; }
    constexpr FontKey Font() const { return {section, "Font"}; }
    // -1: unsorted; else the column sorted by.
    constexpr IntKey SortColumn() const { return {section, "SortByCol", -1, -1, 2}; }
    constexpr IntKey Ascending() const { return {section, "AscSort", 1}; }
    // All only.
    constexpr IntKey SpecialSort() const { return {section, "SpecialSort", 0}; }
};
inline constexpr ListKeys Lists[3] = {{"Common\\Hot"}, {"Common\\All"}, {"Common\\Trash"}};

// The types window's column widths, keyed by the column's number.
inline constexpr std::string_view kUserTypes = "Common\\UserTypes";
constexpr IntKey TypeColumnWidth(int column) {
    constexpr std::string_view names[4] = {"0", "1", "2", "3"};
    return {kUserTypes, names[column], 100};
}
inline constexpr IntKey ConfirmDeleteTaskType{kConfirmation, "ConfirmDeleteTaskType", 0};
inline constexpr TextKey UserTaskTypesRecentDir{kCommon, "UserTaskTypesRecentDir", ""};

// The reminder window: snooze remembered as "count:unit", fonts, flashing name, text alignment
// (0 left, 1 right, else centred).
inline constexpr TextKey DefSoozeTime{kCommon, "DefSoozeTime", "15:1"};
inline constexpr FontKey FontForName{kRemind, "FontForName"};
inline constexpr FontKey FontForText{kRemind, "FontForText"};
inline constexpr IntKey FlashingFont{kRemind, "FlashingFont", 1};
inline constexpr IntKey Justification{kRemind, "Justification", 2};

// Mail of a fired task over SMTP. The port is text: a value that is no port number reads as 25.
inline constexpr TextKey SmtpServer{kSms, "ServerIP", ""};
inline constexpr TextKey SmtpPort{kSms, "Port", "25"};
inline constexpr TextKey SmtpUser{kSms, "UserID", ""};
inline constexpr TextKey SmtpPassword{kSms, "AddCount", ""}; // in its stored, scrambled form
inline constexpr TextKey SmtpSender{kSms, "Sender", ""};
inline constexpr IntKey DebugSMTP{kSms, "DebugSMTP", 0, 0, 1};
// 1: the SMTP password lies in the desktop's keyring and AddCount holds nothing.
inline constexpr IntKey SmtpPasswordInKeyring{kSms, "PasswordInKeyring", 0, 0, 1};
// The SMS page: the parts the recipient address is composed of.
inline constexpr TextKey CountryCode{kSms, "CountryCode", "0"};
inline constexpr TextKey PhoneNumber{kSms, "PhoneNumber", ""};
inline constexpr TextKey SMSGateway{kSms, "SMSGateway", ""};

// The task editor's defaults and the folders its file dialogs open in.
inline constexpr FloatKey DefTaskPeriod{kOthers, "DefTaskPeriod", 0};
inline constexpr FloatKey DefTaskStartAddition{kOthers, "DefTaskStartAddition", 0};
inline constexpr TextKey NewTaskDefSound{kSounds, "NewTaskDefSound", ""};
inline constexpr TextKey SoundRecentDir{kCommon, "SoundRecentDir", ""};
inline constexpr TextKey CommandRecentDir{kCommon, "CommandRecentDir", ""};
inline constexpr TextKey ImportRecentDir{kCommon, "ImportRecentDir", ""};
inline constexpr TextKey ImportRecentFilename{kCommon, "ImportRecentFilename", "task.dat"};
// The folder and name the export dialog offers: those of the last export.
inline constexpr TextKey ExportRecentDir{kCommon, "ExportRecentDir", ""};
inline constexpr TextKey ExportRecentFilename{kCommon, "ExportRecentFilename", "tasks.dat"};

// The settings window: the page it shows, the proxy of the version check (ProxyData holds the
// password in its stored form) and the update server's base URL. The report's defaults follow.
inline constexpr std::string_view kSettings = "Settings";
inline constexpr std::string_view kNetwork = "Settings\\Network";
inline constexpr IntKey LastGroup{kSettings, "LastGroup", 0};
inline constexpr IntKey UseProxy{kNetwork, "UseProxy", 0};
inline constexpr TextKey ProxyServer{kNetwork, "Server", ""};
inline constexpr IntKey ProxyPort{kNetwork, "Port", 0, 0, 65535};
inline constexpr TextKey ProxyUser{kNetwork, "User", ""};
inline constexpr TextKey ProxyData{kNetwork, "ProxyData", ""};
inline constexpr TextKey UpdateURL{kNetwork, "UpdateURL", ""};

// The activation report: its defaults (the settings window's Report page) and its window.
inline constexpr std::string_view kReport = "Settings\\Report";
inline constexpr std::string_view kCommonReport = "Common\\Report";
inline constexpr FloatKey DefReportStartAddition{kReport, "DefReportStartAddition", 0};
inline constexpr FloatKey DefReportPeriod{kReport, "DefReportPeriod", 0}; // 0: one week
inline constexpr IntKey ColorSchema{kReport, "ColorSchema", 0};           // 0..3; any other value is pink
inline constexpr TextKey Charset{kReport, "Charset", ""};                 // "": UTF-8
inline constexpr TextKey ReportTaskTypes{kCommonReport, "MRTaskTypes", ""};
inline constexpr TextKey ReportSaveRecentDir{kCommonReport, "SaveRecentDir", ""};
// The report list's columns "0".."2", grid lines, colour and font: the task lists' family.
inline constexpr ListKeys ReportList{kCommonReport};

// The month view and its day window.
inline constexpr std::string_view kTasksByMonth = "Common\\TasksByMonth";
inline constexpr IntKey MonthWindowState{kTasksByMonth, "WindowState", 0}; // 2 maximised
inline constexpr IntKey MonthWindowLeft{kTasksByMonth, "WindowLeft", 0};
inline constexpr IntKey MonthWindowTop{kTasksByMonth, "WindowTop", 0};
inline constexpr IntKey MonthWindowWidth{kTasksByMonth, "WindowWidth", 0};
inline constexpr IntKey MonthWindowHeight{kTasksByMonth, "WindowHeight", 0};
inline constexpr TextKey MonthTaskTypes{kTasksByMonth, "MRTaskTypes", ""};
inline constexpr IntKey CalendarColor{kTasksByMonth, "CalendarColor", 0};
inline constexpr IntKey AlphaBlend{kTasksByMonth, "AlphaBlend", 255};

// The folder the download window offers: that of the last download.
inline constexpr TextKey DownloadRecentInitialDir{kCommon, "DownloadRecentInitialDir", ""};

// The search window: options, the type selection and its hit list's look.
inline constexpr std::string_view kSearch = "Common\\Search";
inline constexpr TextKey SearchFor{kSearch, "SearchFor", ""};
inline constexpr IntKey SearchCaseSensitive{kSearch, "CaseSensitive", 0};
inline constexpr IntKey SearchInNames{kSearch, "SearchInNames", 1};
inline constexpr IntKey SearchInTexts{kSearch, "SearchInTexts", 1};
inline constexpr IntKey SearchInTrash{kSearch, "SearchInTrash", 0};
inline constexpr TextKey SearchTaskTypes{kSearch, "MRTaskTypes", ""};
constexpr IntKey SearchColumnWidth(int column) {
    constexpr std::string_view names[2] = {"0", "1"};
    return {kSearch, names[column], 100, 20, 3000};
}
inline constexpr IntKey SearchGridLines{kSearch, "Grid lines", 1};
inline constexpr ColorKey SearchBgColor{kSearch, "BgColor", clWindow};
inline constexpr IntKey SearchDefFont{kSearch, "DefFont", 1};
inline constexpr FontKey SearchFont{kSearch, "Font"};

} // namespace keys

// The stored page number as the page shown: 0 Hot, 1 All, 2 Trash; anything else is All.
int ActivePageOf(std::string_view stored);
// A stored band: its name ("Task", "Clipboard", "Others") or its tag as a number; else 0.
int BandTagOf(std::string_view stored);
} // namespace tickmind
