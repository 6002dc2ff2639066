/*
 * Expands printf-like specifiers against integer or string arguments in one pass over the format.
 * Plain text is copied as it is. Each specifier takes the next argument, unless an index says
 * where counting continues. Widths and precisions are capped, so untrusted format text cannot ask
 * for huge output.
 */
#include "format_message.h"

#include <algorithm>
#include <vector>

namespace tickmind {
namespace {

constexpr int MaxWidth = 1000;

std::string ToHex(std::uint64_t v) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), digits[v & 15]);
        v >>= 4;
    } while (v);
    return out;
}

} // namespace

std::string FormatMessage(std::string_view format, std::initializer_list<FormatArg> argList) {
    const std::vector<FormatArg> args(argList);
    std::string out;
    std::size_t next = 0;
    std::size_t i = 0;
    auto readNumber = [&](std::size_t& pos, int& value) {
        bool any = false;
        value = 0;
        while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
            value = std::min(value * 10 + (format[pos] - '0'), MaxWidth); // untrusted widths stay small
            ++pos;
            any = true;
        }
        return any;
    };
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            ++i;
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        std::size_t pos = i + 1;
        int number = 0;
        std::size_t save = pos;
        // Digits followed by ':' are an index: "%1:s" takes argument 1, and the next plain
        // specifier takes argument 2. Otherwise the position is reset and the digits are read
        // again as a width.
        if (readNumber(pos, number) && pos < format.size() && format[pos] == ':') {
            next = static_cast<std::size_t>(number);
            ++pos;
        } else {
            pos = save;
        }
        bool left = false;
        if (pos < format.size() && format[pos] == '-') left = true, ++pos;
        int width = 0, precision = -1;
        readNumber(pos, width);
        if (pos < format.size() && format[pos] == '.') {
            ++pos;
            readNumber(pos, precision);
        }
        if (pos >= format.size()) { // an unfinished specifier stays as written
            out.append(format.substr(i));
            break;
        }
        // Folds ASCII case, so %D and %S act as %d and %s.
        const char type = static_cast<char>(format[pos] | 0x20);
        std::string piece;
        const FormatArg* arg = next < args.size() ? &args[next] : nullptr;
        if (type == 'd' || type == 'u' || type == 'x' || type == 's') {
            // The argument is used up even when it is missing, so later specifiers keep their
            // positions. A missing argument formats as empty text.
            ++next;
            if (arg) {
                if (const auto* n = std::get_if<std::int64_t>(arg)) {
                    // %x shows two's-complement bits, so -1 gives FFFFFFFFFFFFFFFF. Precision pads
                    // with zeros after the sign and counts the sign: %.3d of -7 gives "-07".
                    piece = type == 'x' ? ToHex(static_cast<std::uint64_t>(*n)) : std::to_string(*n);
                    if (type != 's' && precision > 0 && static_cast<int>(piece.size()) < precision)
                        piece.insert(piece.front() == '-' ? 1 : 0,
                                     static_cast<std::size_t>(precision) - piece.size(), '0');
                } else {
                    // A string is taken for any of the four types. Only %s cuts it to the
                    // precision: %.2s of "abc" gives "ab".
                    piece = std::get<std::string>(*arg);
                    if (type == 's' && precision >= 0 && static_cast<std::size_t>(precision) < piece.size())
                        piece.resize(static_cast<std::size_t>(precision));
                }
            }
        } else {
            // No argument is consumed here, so the next specifier gets the one this would have
            // taken.
            piece = std::string(format.substr(i, pos - i + 1)); // unknown: keep the text
        }
        // Width pads with blanks counted in bytes, on the right when '-' is given: %-5s of "ab"
        // gives "ab   ".
        if (static_cast<int>(piece.size()) < width)
            piece.insert(left ? piece.size() : 0, static_cast<std::size_t>(width) - piece.size(), ' ');
        out += piece;
        i = pos + 1;
    }
    return out;
}

} // namespace tickmind
