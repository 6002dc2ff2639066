#pragma once
// What the three task lists show: which task goes into which list, the texts of a row, its
// state picture, and the order of rows. Logic only; the list model shows it.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/messages.h"
#include "core/task.h"

namespace tickmind {

enum class ListKind { Hot = 0, All = 1, Trash = 2 };

// Trash: removed tasks; All: every other live task.
bool InTrash(const TTask& t);
bool InAll(const TTask& t);
// Hot when Hot and All are refilled together.
bool InHotWithAll(const TTask& t, TDateTime now);
// Hot when only Hot is refilled; also the quick test before such a refill.
bool BelongsInHot(const TTask& t, TDateTime now);

// State pictures: 0 cyclic, 1 single, 2 ended cyclic, 3 ended single.
int StateImage(const TTask& t);

struct RowTexts {
    std::array<std::string, 5> columns; // Name, Start, Stop, Activation or Text, Cycle
};

// datePattern: the locale's short date pattern; dates are followed by " hh:nn".
RowTexts MakeRowTexts(const TTask& t, ListKind list, const MessageSource& messages,
                      std::string_view datePattern);

// Sort column: -1 Name, 0 Start, 1 Stop, 2 Activation.
struct SortState {
    int column = -1;
    bool ascending = true;
    bool special = false; // the All list only
    bool operator==(const SortState&) const = default;
};

// Negative when a comes first. compareNames compares the two row captions (locale-aware,
// case-sensitive); dates run the other way round from names, and the special sort puts
// ended tasks last, each group earliest first.
int CompareRows(const TTask& a, const TTask& b, const SortState& sort, ListKind list,
                const std::function<int(const TTask&, const TTask&)>& compareNames);

// The sort column a header caption stands for (the captions of Name, Start, Stop and
// Activation), or nothing for another column.
int SortColumnOfCaption(std::string_view caption, const std::array<std::string, 6>& columnCaptions,
                        bool* found);

} // namespace tickmind
