/*
 * Rules the settings pages apply when they load or store values. They clamp stored indices, ports
 * and fonts to usable ones, convert between the reminder's alignment code and the page's radio
 * tags, and supply the report's colour schemes and charset list. No function here touches a window
 * or writes a setting, so each one can be checked on its own.
 */
#include "settings_values.h"

#include <cmath>

#include "core/values.h"

namespace tickmind {

int PageOfLastGroup(int stored, bool smsPageShown) {
    if (stored < 0 || stored >= SettingsPageCount) return PageStartup;
    // With no SMS page, a stored 2 would name a page without a node, so it opens Startup too.
    if (stored == PageSms && !smsPageShown) return PageStartup;
    return stored;
}

int JustificationOfTag(int tag) {
    // The index is the tag and the value is the code. Tag 1 (centre) gives 2, which the reminder
    // reads as centred; tag 2 (right) gives 1.
    constexpr int Codes[3] = {0, 2, 1};
    return tag >= 0 && tag < 3 ? Codes[tag] : 2;
}

int TagOfJustification(int justification) {
    // Inverse of JustificationOfTag: code 0 gives tag 0, code 1 gives tag 2, and any other code,
    // such as 2 or 5, gives tag 1.
    return justification == 0 ? 0 : justification == 1 ? 2 : 1;
}

std::optional<PeriodSpan> StoredPeriod(double days) {
    // 99 * 372 = 36828 days, so a stored 40000 yields nothing.
    constexpr double Longest = 99 * 372.0;
    if (!std::isfinite(days) || days <= 0 || days > Longest) return std::nullopt;
    return PeriodSpanOfDays(days, PeriodSpan{});
}

int ShownColorSchema(int stored) {
    return stored >= 0 && stored < ColorSchemaCount ? stored : 0;
}

const SchemaColors& ReportSchemaColors(int schema) {
    static constexpr SchemaColors Schemas[ColorSchemaCount] = {
        {0xffe6e6, 0x666666, 0xfff2f2, 0xfff7f7, 0xffd3d4}, // light pink
        {0xa9c6f5, 0x444444, 0xc4d8f9, 0xdae7fc, 0x95b8f2}, // blue
        {0xb7ffb7, 0x666666, 0xdfffdf, 0xeaffea, 0xb9ffb9}, // green
        {0xcb9a9a, 0x444444, 0xdab8b8, 0xe4cbcb, 0xbf8282}, // brown
    };
    // Indexed through ShownColorSchema, so a stored 7 or -1 gets scheme 0's colours.
    return Schemas[ShownColorSchema(schema)];
}

std::span<const std::string_view> ReportCharsets() {
    // iso-8859-12 was never published.
    static constexpr std::string_view Charsets[] = {
        "utf-8",        "iso-8859-1",   "iso-8859-2",   "iso-8859-3",   "iso-8859-4",
        "iso-8859-5",   "iso-8859-6",   "iso-8859-7",   "iso-8859-8",   "iso-8859-9",
        "iso-8859-10",  "iso-8859-11",  "iso-8859-13",  "iso-8859-14",  "iso-8859-15",
        "iso-8859-16",  "windows-1250", "windows-1251", "windows-1252", "windows-1253",
        "windows-1254", "windows-1255", "windows-1256", "windows-1257", "windows-1258",
    };
    return Charsets;
}

TFontSpec SaneFont(const TFontSpec& read, const TFontSpec& base) {
    TFontSpec font = read;
    // find_first_not_of finds nothing both for an empty name and for a name of only blanks, so
    // either one takes base's name.
    if (font.name.find_first_not_of(' ') == std::string::npos) font.name = base.name;
    if (font.size < 1 || font.size > 500) font.size = base.size;
    return font;
}

int ShownProxyPort(std::string_view text) {
    const auto port = ParseInteger(text);
    // Text that does not parse, or a number such as 70000 or -1, shows as 0.
    return port && *port >= 0 && *port <= 65535 ? *port : 0;
}

bool TranslationByAuthor(std::string_view translationInfo, std::string_view authorAddress) {
    // Without this check, an empty address would search for "()" and match any info that holds it.
    if (authorAddress.empty()) return false;
    return translationInfo.find("(" + std::string(authorAddress) + ")") != std::string_view::npos;
}

} // namespace tickmind
