#pragma once
// A field of the tool's tab-separated output, made harmless for a terminal and for a reader that
// splits at tabs: a name may hold any byte, and an escape sequence in it could clear the screen.
#include <string>
#include <string_view>

namespace tickmind::cli {

// Tab, CR and LF as \t, \r and \n; the other controls (C0, DEL) as \xHH and the C1 range
// (U+0080 to U+009F) as \u00HH; a backslash as \\ so that every escape reads back one way.
// Everything else of the UTF-8 text stays.
std::string EscapedField(std::string_view utf8);

} // namespace tickmind::cli
