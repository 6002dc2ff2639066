#pragma once
// The colours of the report page's four schemes and the stylesheet made from them. One table,
// so the settings window's samples and the written stylesheet can never disagree.
#include <array>
#include <string>
#include <string_view>

namespace tickmind {

struct ReportScheme {
    std::string_view table, ink, rowA, rowB, separator; // "#rrggbb"
};

inline constexpr int ReportSchemeCount = 4; // 0 light pink, 1 blue, 2 green, 3 brown

inline constexpr std::array<ReportScheme, ReportSchemeCount> ReportSchemes = {{
    {"#ffe6e6", "#666666", "#fff2f2", "#fff7f7", "#ffd3d4"},
    {"#a9c6f5", "#444444", "#c4d8f9", "#dae7fc", "#95b8f2"},
    {"#b7ffb7", "#666666", "#dfffdf", "#eaffea", "#b9ffb9"},
    {"#cb9a9a", "#444444", "#dab8b8", "#e4cbcb", "#bf8282"},
}};

// Any value outside 0..3 is the light pink scheme.
const ReportScheme& ReportSchemeOf(int colorSchema);

// TickmindReport.css in the scheme's colours: CR LF line ends, ending with an empty line.
std::string ReportStylesheet(int colorSchema);

} // namespace tickmind
