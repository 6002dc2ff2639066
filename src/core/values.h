#pragma once
// Value forms shared by every text file of the system: decimal integers with the "0x" rule,
// flags, and real numbers in the 15-significant-digit general form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tickmind {

// Optional sign and decimal digits, or "0x"/"0X" and hexadecimal digits (up to 32 bits,
// taken as a signed 32-bit pattern). Anything else, or a value out of range, gives nullopt.
std::optional<std::int32_t> ParseInteger(std::string_view text);
std::int32_t ReadInteger(std::string_view text, std::int32_t defaultValue);
// A flag is true for any integer other than 0.
bool ReadFlag(std::string_view text, bool defaultValue);

std::string FormatInteger(std::int64_t value);
inline std::string FormatFlag(bool value) {
    return value ? "1" : "0";
}

// General form, at most 15 significant digits, trailing zeros dropped; fixed notation for
// magnitudes from 0.00001 to below 10^15, else mantissa "E" exponent (1E20, 1.5E-7).
std::string FormatReal(double value, char decimalSeparator = '.');
// Accepts "." or "," as the separator so a file moved between locales keeps its dates;
// rejects blanks, thousands separators, "nan" and "inf".
std::optional<double> ParseReal(std::string_view text);
double ReadReal(std::string_view text, double defaultValue);

// The decimal separator of the user's locale (LC_NUMERIC from the environment).
char LocaleDecimalSeparator();

} // namespace tickmind
