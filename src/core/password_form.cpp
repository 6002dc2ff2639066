#include "password_form.h"

#include <cstdint>

namespace tickmind {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> EncodePassword(std::string_view plain, int firstCode, int lastCode) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string stored;
    for (char c : plain) {
        const int code = static_cast<unsigned char>(c);
        if (code < firstCode || code > lastCode) return std::nullopt;
        // The doubled signed byte, as a 32-bit value in hexadecimal without leading zeros.
        const auto value = static_cast<std::uint32_t>(2 * static_cast<int>(static_cast<signed char>(c)));
        std::string digits;
        for (std::uint32_t v = value; v != 0; v >>= 4)
            digits.insert(digits.begin(), Digits[v & 0xF]);
        stored += digits.empty() ? "0" : digits;
    }
    return stored;
}

std::string DecodePassword(std::string_view stored) {
    std::string plain;
    for (std::size_t i = 0; i + 1 < stored.size(); i += 2) {
        const int high = HexDigit(stored[i]), low = HexDigit(stored[i + 1]);
        if (high < 0 || low < 0) break;
        plain += static_cast<char>((high * 16 + low) / 2);
    }
    return plain;
}

} // namespace tickmind
