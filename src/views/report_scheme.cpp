/*
 * Fills the stylesheet template with one scheme's five colours and turns its line ends into CR LF.
 * ReportSchemeOf picks the scheme and falls back to the first one. ReportStylesheet copies the
 * template character by character, putting each placeholder's colour in its place.
 */
#include "report_scheme.h"

namespace tickmind {
namespace {

// {table}, {ink}, {rowA}, {rowB} and {break} stand for the scheme's colours.
constexpr std::string_view StylesheetText =
    "body { background: #ffffff; font: 8px Tahoma,Arial,sans-serif;}\n"
    "\n"
    ".R_table { background: {table};}\n"
    "\n"
    ".R_title           { color: {ink}; font: 16px Tahoma,Arial,sans-serif; letter-spacing: 3px; "
    "text-decoration: underline; }\n"
    ".R_title_period    { color: {ink}; font: 16px Tahoma,Arial,sans-serif; letter-spacing: 3px; }\n"
    ".R_title_period_hs { color: {ink}; font: 14px Tahoma,Arial,sans-serif; letter-spacing: 3px; }\n"
    "\n"
    ".R_header { color: {ink}; font: 12px bold Tahoma,Arial,sans-serif; letter-spacing: 3px; }\n"
    "\n"
    ".R_rowA   { background: {rowA}; }\n"
    ".R_rowB   { background: {rowB}; }\n"
    ".R_break  { background: {break}; font: 1px}\n"
    ".R_count  { color: {ink}; font: 10px Tahoma,Arial,sans-serif; }\n"
    ".R_name   { color: {ink}; font: 12px Tahoma,Arial,sans-serif; }\n"
    ".R_activ  { color: {ink}; font: 12px bold Tahoma,Arial,sans-serif; }\n"
    ".R_text   { color: {ink}; font: 12px Tahoma,Arial,sans-serif; }\n"
    ".R_others { color: {ink}; font: 10px Tahoma,Arial,sans-serif; }\n"
    "\n"
    ".R_footer          { color: {ink}; font: 10px Tahoma,Arial,sans-serif; }\n"
    "A.R_footer:link    { color: {ink}; font: 10px Tahoma,Arial,sans-serif; text-decoration: none;}\n"
    "A.R_footer:hover   { color: {ink}; font: 10px Tahoma,Arial,sans-serif; text-decoration: underline;}\n"
    "A.R_footer:visited { color: {ink}; font: 10px Tahoma,Arial,sans-serif; text-decoration: none;}\n"
    "\n";

} // namespace

// A negative or too large index gives scheme 0 instead of reading outside the table.
const ReportScheme& ReportSchemeOf(int colorSchema) {
    return colorSchema >= 0 && colorSchema < ReportSchemeCount
               ? ReportSchemes[static_cast<std::size_t>(colorSchema)]
               : ReportSchemes[0];
}

std::string ReportStylesheet(int colorSchema) {
    const ReportScheme& s = ReportSchemeOf(colorSchema);
    // Each placeholder maps to one scheme field; {break} takes separator.
    const std::pair<std::string_view, std::string_view> fields[] = {{"{table}", s.table},
                                                                    {"{ink}", s.ink},
                                                                    {"{rowA}", s.rowA},
                                                                    {"{rowB}", s.rowB},
                                                                    {"{break}", s.separator}};
    std::string out;
    // Doubling leaves room for the CR added per line and for colours longer than their
    // placeholders, such as "{ink}" (5) becoming "#666666" (7).
    out.reserve(StylesheetText.size() * 2);
    std::size_t i = 0;
    while (i < StylesheetText.size()) {
        const char c = StylesheetText[i];
        // Each LF becomes CR LF.
        if (c == '\n') {
            out += "\r\n";
            ++i;
            continue;
        }
        bool replaced = false;
        // Only a '{' that starts one of the five exact names is replaced. The CSS rule braces, as
        // in "{ color", match none and are copied as they are. With scheme 1, "{rowA}" becomes
        // "#c4d8f9".
        if (c == '{') {
            for (const auto& [name, colour] : fields) {
                if (StylesheetText.substr(i, name.size()) == name) {
                    out += colour;
                    i += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        // When nothing matched, the copy advances one character, so the loop always moves forward.
        if (!replaced) out += StylesheetText[i++];
    }
    return out;
}

} // namespace tickmind
