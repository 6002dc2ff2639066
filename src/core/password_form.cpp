#include "password_form.h"

#include <charconv>

namespace tickmind {

std::optional<std::string> EncodePassword(std::string_view plain) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(plain.size() * 2);
    for (const char c : plain) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code > 0x7E) return std::nullopt;
        const unsigned twice = code * 2u; // 0x40..0xFC: always two digits
        out.push_back(Digits[twice >> 4]);
        out.push_back(Digits[twice & 0xF]);
    }
    return out;
}

std::string DecodePassword(std::string_view stored) {
    std::string out;
    for (std::size_t i = 0; i + 2 <= stored.size(); i += 2) {
        const std::string_view pair = stored.substr(i, 2);
        unsigned value = 0;
        const auto [ptr, ec] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
        if (ec != std::errc() || ptr != pair.data() + pair.size()) break;
        out.push_back(static_cast<char>(value / 2));
    }
    return out;
}

} // namespace tickmind
