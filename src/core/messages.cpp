/*
 * Serves message texts from a fixed number-to-text map, where an unknown number gives an empty
 * string, and builds the English core table once, on first use.
 */
#include "messages.h"

namespace tickmind {

std::string MessageTable::GetMessageText(int number) const {
    const auto it = m_texts.find(number);
    return it == m_texts.end() ? std::string() : it->second;
}

BuiltInNames MessageTable::BuiltInTypeNames() const {
    BuiltInNames names;
    // These are five consecutive numbers from MsgBuiltInTypeFirst, so the array holds messages
    // 3000 to 3004 in that order.
    for (int i = 0; i < 5; ++i)
        names[static_cast<std::size_t>(i)] = GetMessageText(MsgBuiltInTypeFirst + i);
    return names;
}

const MessageTable& EnglishCoreMessages() {
    // As a function-local static it is built on the first call, and every later call returns that
    // same table.
    static const MessageTable table({
        {1100, "Sunday"},
        {1101, "Monday"},
        {1102, "Tuesday"},
        {1103, "Wednesday"},
        {1104, "Thursday"},
        {1105, "Friday"},
        {1106, "Saturday"},
        {2201, "every %d %s"},
        {2202, "each %s day every %d month(s)"},
        {2203, "every %d %s on %s"},
        {2204, "(on Friday if weekend)"},
        {2205, "next to last"},
        {2206, "last"},
        {3000, "General"},
        {3001, "Anniversary"},
        {3002, "Finance"},
        {3003, "Meeting"},
        {3004, "Phone"},
        {3005, "minute(s)"},
        {3006, "hour(s)"},
        {3007, "day(s)"},
        {3008, "week(s)"},
        {3009, "month(s)"},
        {3010, "year(s)"},
    });
    return table;
}

} // namespace tickmind
