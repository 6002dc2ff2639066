// The stored type selection: tokens for built-in types, names for user types, and the check
// marks a stored value gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/type_filter.h"

namespace tickmind {
namespace {

// Builds a menu of the five built-in types, each carrying its index in builtIn, followed by user
// types with builtIn -1, all checked.
std::vector<TypeFilterEntry> Menu(std::vector<std::string> builtIns, std::vector<std::string> users) {
    std::vector<TypeFilterEntry> entries;
    for (int i = 0; i < 5; ++i)
        entries.push_back({builtIns[static_cast<std::size_t>(i)], i, true});
    for (const std::string& u : users)
        entries.push_back({u, -1, true});
    return entries;
}

// Collects the checked flags in menu order, for comparison with a whole expected vector.
std::vector<bool> Marks(const std::vector<TypeFilterEntry>& entries) {
    std::vector<bool> marks;
    for (const TypeFilterEntry& e : entries)
        marks.push_back(e.checked);
    return marks;
}

const std::vector<std::string> English = {"Other", "Birthday", "Meeting", "Phone call", "Important"};
const std::vector<std::string> Polish = {"Inne", "Urodziny", "Spotkanie", "Telefon", "Ważne"};

// Checked built-in types are stored as marker-framed index tokens, and checked user types by
// caption, in menu order, each followed by ^. An empty string means nothing is checked.
// CheckedTypeNames takes built-in captions from the list it is given.
TEST(TypeFilter, TheStoredFormListsTokensThenUserTypes) {
    auto entries = Menu(English, {"Gym", "Bills"});
    for (TypeFilterEntry& e : entries)
        e.checked = e.builtIn == 2 || e.builtIn == 0 || e.caption == "Bills";
    EXPECT_EQ(StoreTypeFilter(entries), "\x95"
                                        "0\x95^\x95"
                                        "2\x95^Bills^");
    EXPECT_EQ(CheckedTypeNames(entries, Polish), (std::vector<std::string>{"Inne", "Spotkanie", "Bills"}));
    for (TypeFilterEntry& e : entries)
        e.checked = false;
    EXPECT_EQ(StoreTypeFilter(entries), "");
}

// An empty stored value checks every entry or none, depending on allWhenEmpty. Otherwise only
// entries named by a token, or user types named by caption without regard to case, are checked,
// and empty or unknown parts are skipped.
TEST(TypeFilter, StoredValuesSetTheMarks) {
    const std::string two = "\x95"
                            "2\x95^";
    const struct {
        const char* what;
        std::string stored;
        bool allWhenEmpty;
        std::vector<bool> expected; // five built-ins, then "Gym", "Bills"
    } cases[] = {
        {"nothing stored, all asked for", "", true, {1, 1, 1, 1, 1, 1, 1}},
        {"nothing stored, none asked for", "", false, {0, 0, 0, 0, 0, 0, 0}},
        {"a token", two, true, {0, 0, 1, 0, 0, 0, 0}},
        {"a user type without regard to case", "gYM^", true, {0, 0, 0, 0, 0, 1, 0}},
        {"a built-in's caption alone does not check it", "Meeting^", true, {0, 0, 0, 0, 0, 0, 0}},
        {"no trailing separator, empty entries", "^^Bills", true, {0, 0, 0, 0, 0, 0, 1}},
        {"junk", "\xFF\x01^zz", true, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto entries = Menu(English, {"Gym", "Bills"});
        LoadTypeFilter(entries, c.stored, c.allWhenEmpty);
        EXPECT_EQ(Marks(entries), c.expected) << c.what;
    }
}

// The stored form holds the index rather than the caption, so entry 2 stays checked when the
// captions change language.
TEST(TypeFilter, ABuiltInTypeStaysSelectedAcrossALanguageSwitch) {
    auto english = Menu(English, {});
    for (TypeFilterEntry& e : english)
        e.checked = e.builtIn == 2;
    const std::string stored = StoreTypeFilter(english);
    auto polish = Menu(Polish, {});
    LoadTypeFilter(polish, stored, true);
    EXPECT_EQ(Marks(polish), (std::vector<bool>{0, 0, 1, 0, 0}));
    // SplitTypeFilter returns the stored parts without their ^ separators; here that is the single
    // token for index 2.
    EXPECT_EQ(SplitTypeFilter(stored), std::vector<std::string>{BuiltInTypeToken(2)});
}

} // namespace
} // namespace tickmind
