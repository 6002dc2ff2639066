#pragma once
// The type selection of the report, the month view and the search, and its stored form: every
// entry followed by "^"; the checked built-in types first as their tokens (0x95, the digit,
// 0x95) in the order 0 to 4, then the checked user types by name in menu order. Tokens rather
// than names keep a built-in type selected after a switch of language.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tickmind {

inline constexpr int BuiltInTypeCount = 5;

struct TypeFilterEntry {
    std::string caption;
    int builtIn = -1; // 0 to 4, or -1 for a user type
    bool checked = true;
    bool operator==(const TypeFilterEntry&) const = default;
};

using CaptionEquality = std::function<bool(std::string_view, std::string_view)>;

std::string BuiltInTypeToken(int type);
// The stored entries; empty ones are dropped.
std::vector<std::string> SplitTypeFilter(std::string_view stored);
// Sets the check marks from a stored value: an empty value checks everything when allWhenEmpty
// is set; otherwise an entry is checked when its caption is listed (equal by sameCaption,
// ASCII case-insensitive by default), and each built-in entry exactly when its token is listed.
void LoadTypeFilter(std::vector<TypeFilterEntry>& entries, std::string_view stored, bool allWhenEmpty,
                    const CaptionEquality& sameCaption = {});
// The stored form of the check marks; empty when nothing is checked.
std::string StoreTypeFilter(const std::vector<TypeFilterEntry>& entries);
// The names a task's Type is compared with: builtInNames[digit] for each checked built-in type
// (the current language's names), then the checked user types' captions.
std::vector<std::string> CheckedTypeNames(const std::vector<TypeFilterEntry>& entries,
                                          const std::vector<std::string>& builtInNames);

} // namespace tickmind
