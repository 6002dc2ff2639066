/*
 * Escapes one output field byte by byte into a new string, keeping printable UTF-8 unchanged.
 */
#include "escaped_field.h"

namespace tickmind::cli {

std::string EscapedField(std::string_view utf8) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            const auto low = static_cast<unsigned char>(utf8[++i]);
            out += "\\u00";
            out += Hex[low >> 4];
            out += Hex[low & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace tickmind::cli
