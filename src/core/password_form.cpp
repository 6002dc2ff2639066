/*
 * Turns a stored password back into text by halving each two-digit hexadecimal value.
 */
#include "password_form.h"

#include <charconv>

namespace tickmind {

std::string DecodePassword(std::string_view stored) {
    std::string out;
    for (std::size_t i = 0; i < stored.size(); i += 2) {
        const std::string_view pair = stored.substr(i, 2);
        unsigned value = 0;
        const auto [ptr, ec] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
        // A pair that is not entirely hexadecimal ends decoding: "c2zz" gives "a" (0xc2 = 194,
        // halved 97).
        if (ec != std::errc() || ptr != pair.data() + pair.size()) break;
        out.push_back(static_cast<char>(value / 2));
    }
    return out;
}

} // namespace tickmind
