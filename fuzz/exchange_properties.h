#pragma once
// Properties of the clipboard parser and the exchange file import that must hold for any bytes.
// Shared by the fuzz target (which aborts on a failure) and the replay test (which reports it).
#include <string>

#include "core/exchange_file.h"
#include "core/task_clipboard.h"
#include "task_file_properties.h"

namespace tickmind::fuzz {

inline std::string CompareTasks(const TTask& a, const TTask& b) {
    if (!SameTask(a, b)) return "a field changed";
    if (a.Activation != b.Activation) return "the activation changed";
    if (a.Accepted != b.Accepted || a.Snoozed != b.Snoozed) return "Accepted or Snoozed changed";
    return {};
}

// Pasted text that gives a task, copied and pasted again, gives the same task.
inline std::string CheckClipboardRoundTrip(const std::string& input) {
    const BuiltInNames builtIn = EnglishCoreMessages().BuiltInTypeNames();
    const PastedTask first = ParsePastedTask(input, "Copy of", builtIn, false);
    if (CanPaste(input) != (first.task != nullptr || !first.badKey.empty()))
        return "the paste check and the parser disagree";
    if (!first.task) return {};
    const std::string copied = TaskClipboardText(*first.task, {}, builtIn);
    if (!CanPaste(copied)) return "copied text fails the paste check: " + Quote(copied.substr(0, 120));
    PastedTask second = ParsePastedTask(copied, "Copy of", builtIn, false);
    if (!second.task) return "copied text does not paste: " + second.badKey;
    if (second.task->Name != "Copy of " + first.task->Name) return "the name did not get its prefix once";
    second.task->Name = first.task->Name;
    if (const std::string diff = CompareTasks(*first.task, *second.task); !diff.empty())
        return "clipboard round trip: " + diff;
    return {};
}

// An accepted exchange file, exported again and imported, gives the same tasks.
inline std::string CheckExchangeRoundTrip(const std::string& input) {
    if (!ExchangeFileVersion(input)) return {};
    const MessageSource& messages = EnglishCoreMessages();
    const BuiltInNames builtIn = messages.BuiltInTypeNames();
    TaskList first;
    const ImportCounts n = ImportTaskText(first, input, true, messages, FuzzClock());
    std::vector<const TTask*> all;
    for (const auto& t : first)
        all.push_back(t.get());
    const std::string exported = ExchangeFileText(all, {}, builtIn);
    if (!ExchangeFileVersion(exported)) return "an exported file is refused";
    TaskList second;
    const ImportCounts again = ImportTaskText(second, exported, false, messages, FuzzClock());
    if (again.added != n.added)
        return "re-import gave " + std::to_string(again.added) + " tasks instead of " +
               std::to_string(n.added);
    for (std::size_t i = 0; i < first.Size(); ++i)
        if (const std::string diff = CompareTasks(first[i], second[i]); !diff.empty())
            return "exchange round trip, task " + std::to_string(i) + ": " + diff;
    // Skipping the same: nothing of the file is new a second time.
    if (ImportTaskText(second, exported, true, messages, FuzzClock()).added != 0)
        return "importing the same file again with \"skip the same\" added tasks";
    return {};
}

} // namespace tickmind::fuzz
