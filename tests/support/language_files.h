#pragma once
// Synthetic language files: line k of section s reads "<section>:<k>", so a test can tell
// exactly which line reached which control.
#include <map>
#include <string>

#include "config/language.h"

namespace tickmind::test {

inline std::string MakeLanguageText(std::map<int, int> counts = {},
                                    std::string info = "[Info]\r\nLanguage=Test\r\nTickmindVersion=2.4\r\n") {
    std::string text = std::move(info);
    for (int s = 0; s < LangSectionCount; ++s) {
        const int n = counts.count(s) ? counts[s] : LangSectionLineCount(s);
        const std::string name(LangSectionName(s));
        text += "[" + name + "]\r\n";
        for (int k = 0; k < n; ++k)
            text += std::to_string(k) + "=" + name + ":" + std::to_string(k) + "\r\n";
    }
    return text;
}

} // namespace tickmind::test
