#pragma once
// A task file for a test to start from: the header, then one section a task.
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/values.h"

namespace tickmind::test {

// A task's ID, name and start, then any further lines of its own ("Key=value\r\n" each).
inline std::string TaskSection(int id, const std::string& name, TDateTime start,
                               const std::string& extra = "") {
    return "[Task " + std::to_string(id) + "]\r\nName=" + name + "\r\nStart=" + FormatReal(start) + "\r\n" +
           extra;
}

inline std::string TaskFileText(const std::vector<std::string>& sections = {}) {
    std::string text = "[Tickmind]\r\nVersion=2.4\r\n\r\n";
    for (const std::string& section : sections)
        text += section;
    return text;
}

} // namespace tickmind::test
