/*
 * Picks the About texts by language name. Each byte of the name is lowered and compared with
 * "polski", so any case matches but the lengths must agree; an empty or any other name gives
 * English. Both pairs are function statics, so the returned reference stays valid.
 */
#include "about_texts.h"

#include <algorithm>
#include <cctype>

namespace tickmind {

const AboutTexts& AboutTextsFor(std::string_view languageName) {
    static constexpr AboutTexts English{
        "The Tickmind project", "No licence chosen yet: all rights reserved by the Tickmind project."};
    static constexpr AboutTexts Polish{"Projekt Tickmind",
                                       "Licencja nie została jeszcze wybrana: wszelkie prawa zastrzeżone "
                                       "przez projekt Tickmind."};
    constexpr std::string_view Polski = "polski";
    const bool polish =
        std::equal(languageName.begin(), languageName.end(), Polski.begin(), Polski.end(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return polish ? Polish : English;
}

} // namespace tickmind
