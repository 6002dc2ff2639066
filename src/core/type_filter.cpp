/*
 * Converts the type selection between its check marks and the stored "^"-separated text, and turns
 * the check marks into the names a task's Type is compared with. LoadTypeFilter splits the stored
 * text with SplitTypeFilter and sets each entry's mark. StoreTypeFilter writes the marks back:
 * built-in tokens ordered by type number, then user captions in entry order. CheckedTypeNames
 * keeps that same order but puts the current language's built-in names in place of the tokens.
 */
#include "type_filter.h"

#include <algorithm>

#include "ini_file.h"

namespace tickmind {

std::string BuiltInTypeToken(int type) {
    // The digit is '0' plus the type, so type 3 gives the bytes 0x95, '3', 0x95.
    return std::string("\x95") + static_cast<char>('0' + type) + '\x95';
}

std::vector<std::string> SplitTypeFilter(std::string_view stored) {
    std::vector<std::string> items;
    while (!stored.empty()) {
        // find gives npos when no '^' is left; clamping it to the size lets the last item run to
        // the end of the text.
        const std::size_t end = std::min(stored.find('^'), stored.size());
        // A zero length means two carets in a row or a leading caret, so "a^^b" gives only "a" and
        // "b".
        if (end > 0) items.emplace_back(stored.substr(0, end));
        // end + 1 also drops the caret; the clamp keeps remove_prefix in range when the last item
        // had no caret after it.
        stored.remove_prefix(std::min(end + 1, stored.size()));
    }
    return items;
}

void LoadTypeFilter(std::vector<TypeFilterEntry>& entries, std::string_view stored, bool allWhenEmpty,
                    const CaptionEquality& sameCaption) {
    const std::vector<std::string> items = SplitTypeFilter(stored);
    if (items.empty() && allWhenEmpty) {
        for (TypeFilterEntry& e : entries)
            e.checked = true;
        return;
    }
    auto listed = [&](std::string_view text, bool byCaption) {
        return std::any_of(items.begin(), items.end(), [&](const std::string& item) {
            if (!byCaption) return item == text;
            return sameCaption ? sameCaption(item, text) : EqualsNoCase(item, text);
        });
    };
    for (TypeFilterEntry& e : entries) {
        // A built-in entry's caption match is replaced by the token test on the next line whenever
        // anything is stored, so a built-in type is checked only through its token.
        e.checked = listed(e.caption, true);
        if (e.builtIn >= 0 && !items.empty()) e.checked = listed(BuiltInTypeToken(e.builtIn), false);
    }
}

std::string StoreTypeFilter(const std::vector<TypeFilterEntry>& entries) {
    std::string stored;
    // The outer loop over type numbers fixes the stored order to 0 to 4, whatever the entries'
    // order.
    for (int type = 0; type < BuiltInTypeCount; ++type)
        for (const TypeFilterEntry& e : entries)
            if (e.checked && e.builtIn == type) stored += BuiltInTypeToken(type) + '^';
    for (const TypeFilterEntry& e : entries)
        if (e.checked && e.builtIn < 0) stored += e.caption + '^';
    return stored;
}

std::vector<std::string> CheckedTypeNames(const std::vector<TypeFilterEntry>& entries,
                                          const std::vector<std::string>& builtInNames) {
    std::vector<std::string> names;
    for (int type = 0; type < BuiltInTypeCount; ++type)
        for (const TypeFilterEntry& e : entries)
            if (e.checked && e.builtIn == type && static_cast<std::size_t>(type) < builtInNames.size())
                names.push_back(builtInNames[static_cast<std::size_t>(type)]);
    for (const TypeFilterEntry& e : entries)
        if (e.checked && e.builtIn < 0) names.push_back(e.caption);
    return names;
}

} // namespace tickmind
