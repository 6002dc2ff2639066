#pragma once
// What the About window says about the project: its name and its licence, in English or, when
// the loaded language is Polish, in Polish; the web and mail addresses once there are any.
#include <string_view>

namespace tickmind {

// Empty until the project has them: the rows stay hidden and nothing is linked.
inline constexpr std::string_view ProjectWebAddress = "";
inline constexpr std::string_view ProjectMailAddress = "";

struct AboutTexts {
    std::string_view author;  // who makes the program
    std::string_view licence; // who holds the rights, and on which terms
};

// "polski" (any case) gives the Polish texts.
const AboutTexts& AboutTextsFor(std::string_view languageName);

} // namespace tickmind
