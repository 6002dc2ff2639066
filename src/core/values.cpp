/*
 * Reads and writes the integer, flag and real forms of the text files. ParseInteger and ParseReal
 * reject leftover characters and out-of-range values with nullopt, and the Read functions put a
 * default in its place. FormatReal rebuilds the 15-digit general form from the scientific output
 * of to_chars. ParseReal normalises the text and then reads it with from_chars, or with strtod_l
 * in the C locale when from_chars reports out of range. LocaleDecimalSeparator gives the separator
 * that display code can pass to FormatReal.
 */
#include "values.h"

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace tickmind {

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    bool negative = false;
    std::size_t pos = 0;
    // Only '-' makes the value negative; a '+' is consumed and ignored.
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
    std::string_view digits = text.substr(pos);
    int base = 10;
    // The size test needs at least one digit after the prefix, so "0x" alone stays decimal and
    // then fails because from_chars stops at the 'x'.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    // from_chars on an unsigned type takes no sign of its own, so "-+5" fails here, and a value
    // past 64 bits gives an error code.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFull) return std::nullopt;
        auto pattern =
            static_cast<std::int64_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude)));
        return static_cast<std::int32_t>(negative ? -pattern : pattern);
    }
    // The negative bound is one larger so "-2147483648" parses; the negation happens in 64 bits.
    if (magnitude > (negative ? 2147483648ull : 2147483647ull)) return std::nullopt;
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t ReadInteger(std::string_view text, std::int32_t defaultValue) {
    return ParseInteger(text).value_or(defaultValue);
}

bool ReadFlag(std::string_view text, bool defaultValue) {
    const auto value = ParseInteger(text);
    // "abc" gives the default, "0x0" false and "-1" true.
    return value ? *value != 0 : defaultValue;
}

std::string FormatInteger(std::int64_t value) {
    return std::to_string(value);
}

std::string FormatReal(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Zero and negative zero both give "0", so the digit handling below never sees zero.
    if (value == 0) return "0";
    // Fifteen significant digits, correctly rounded: d.dddddddddddddde±XX. to_chars ignores the
    // process locale, whose decimal comma would otherwise end up among the digits.
    char buf[40];
    // Fourteen digits after the point make fifteen significant digits.
    const auto printed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string_view s(buf, static_cast<std::size_t>(printed.ptr - buf));
    const bool negative = s[0] == '-';
    if (negative) s.remove_prefix(1);
    const std::size_t ePos = s.find('e');
    std::string digits;
    for (char c : s.substr(0, ePos))
        if (c != '.') digits += c;
    int exponent = 0;
    // from_chars for an int takes no '+', so it is skipped. Example: 123.45 prints as
    // "1.23450000000000e+02", giving digits "123450000000000" and exponent 2.
    std::from_chars(s.data() + ePos + (s[ePos + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    // Trailing zeros go, but one digit always stays: "123450000000000" becomes "12345".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += '0';
            out += decimalSeparator;
            // Example: 0.00012 has exponent -4 and digits "12", giving "0", the separator, "000"
            // and "12".
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const auto intDigits = static_cast<std::size_t>(exponent) + 1;
            // Example: 1200 has digits "12" and exponent 3, so four integer digits are padded to
            // "1200"; 123.45 splits into "123" and "45".
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, intDigits);
                out += decimalSeparator;
                out += digits.substr(intDigits);
            }
        }
    } else {
        // Example: 1.5e-7 gives "1.5E-7" and 1e20 gives "1E20"; the exponent has no '+' and no
        // leading zeros.
        out += digits[0];
        if (digits.size() > 1) {
            out += decimalSeparator;
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

std::optional<double> ParseReal(std::string_view text) {
    // sign? digits* ([.,] digits*)? ([eE] sign? digits+)?, with at least one mantissa digit
    std::string normal;
    // normal is the C form of the text: a '+' dropped and ',' turned into '.', since from_chars
    // accepts neither.
    normal.reserve(text.size());
    std::size_t pos = 0, mantissaDigits = 0;
    auto digitsRun = [&] {
        std::size_t n = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            normal += text[pos++], ++n;
        return n;
    };
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        if (text[pos] == '-') normal += '-';
        ++pos;
    }
    mantissaDigits += digitsRun();
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        normal += '.';
        ++pos;
        mantissaDigits += digitsRun();
    }
    // A lone separator or a bare exponent such as "e5" is rejected; "5." and ".5" are accepted.
    if (mantissaDigits == 0) return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        normal += 'e';
        ++pos;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) normal += text[pos++];
        if (digitsRun() == 0) return std::nullopt;
    }
    // Any character left over, including a blank, rejects the whole text.
    if (pos != text.size()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Tiny values underflow to subnormals or zero and still read back; huge ones do not.
        static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
        value = strtod_l(normal.c_str(), nullptr, cLocale);
        if (std::isfinite(value)) return value;
        // The largest doubles, written with 15 digits, round up past the largest double.
        const long double wide = strtold_l(normal.c_str(), nullptr, cLocale);
        // The bound is the largest double written with 15 digits. Values between DBL_MAX and that
        // bound are clamped to ±DBL_MAX, so FormatReal's output for DBL_MAX reads back; anything
        // larger fails.
        if (std::fabs(wide) <= 1.79769313486232E308L)
            return std::copysign(DBL_MAX, static_cast<double>(wide));
        return std::nullopt;
    }
    if (ec != std::errc() || end != normal.data() + normal.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double ReadReal(std::string_view text, double defaultValue) {
    return ParseReal(text).value_or(defaultValue);
}

char LocaleDecimalSeparator() {
    // The empty name takes LC_NUMERIC from the environment; if that locale cannot be made, '.' is
    // used.
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!loc) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    // Only ',' or '.' can come out; any other radix character gives '.'.
    const char separator = radix && radix[0] == ',' ? ',' : '.';
    freelocale(loc);
    return separator;
}

} // namespace tickmind
