#pragma once
// The settings window's rules that need no window: which page a stored LastGroup opens, how
// stored periods, schemes and times show, the reminder text's alignment code, the report's
// charsets and the About window's texts.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/period_span.h"
#include "core/settings_store.h"

namespace tickmind {

inline constexpr int SettingsPageCount = 9;
enum SettingsPageIndex {
    PageStartup = 0,
    PageConfirmation,
    PageSms,
    PageTray,
    PageSounds,
    PageNetwork,
    PageReport,
    PageRemind,
    PageOthers,
};

// A stored LastGroup outside 0..8, or naming a page that is not there, opens the first page.
int PageOfLastGroup(int stored, bool smsPageShown);

// The reminder reads Justification as 0 left, 1 right, anything else centred; the page's radio
// buttons are tagged 0 left, 1 centre, 2 right.
int JustificationOfTag(int tag);
int TagOfJustification(int justification);

// A stored period (days) as count and unit; nothing when it is not a usable length (0, negative,
// not a number, or longer than 99 years), so the caller shows its own default.
std::optional<PeriodSpan> StoredPeriod(double days);

// A scheme outside 0..3 shows as light pink, the stylesheet the report then uses.
inline constexpr int ColorSchemaCount = 4;
int ShownColorSchema(int stored);

// The colours of the report's stylesheets: table, ink, rows A and B, break (0xRRGGBB).
struct SchemaColors {
    unsigned table, ink, rowA, rowB, rowBreak;
};
const SchemaColors& ReportSchemaColors(int schema);

// The report page's charset choices: utf-8 first, then the ISO and Windows code pages.
std::span<const std::string_view> ReportCharsets();

// A stored font as read over base: a blank name or a size outside 1..500 keeps base's.
TFontSpec SaneFont(const TFontSpec& read, const TFontSpec& base);

// A proxy port: 0..65535, else 0.
int ShownProxyPort(std::string_view text);

// The About window: credit by the program's own author (its address in parentheses).
bool TranslationByAuthor(std::string_view translationInfo, std::string_view authorAddress);

} // namespace tickmind
