#pragma once
// The format operation applied to "Fmt" messages: %s and %d (also %u, %x, %%, an index
// such as %1:s, and width, "-" and precision). Text from a language file is not trusted:
// a missing or mismatched argument never crashes, it formats as well as it can.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace tickmind {

using FormatArg = std::variant<std::int64_t, std::string>;

std::string FormatMessage(std::string_view format, std::initializer_list<FormatArg> args);

} // namespace tickmind
