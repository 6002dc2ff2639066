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

// Pasted text that gives a task, copied and pasted again, gives the same task from then on (the
// first copy may round a value to the 15 digits every stored number has, as a save does).
inline std::string CheckClipboardRoundTrip(const std::string& input) {
    const BuiltInNames builtIn = EnglishCoreMessages().BuiltInTypeNames();
    const PastedTask first = ParsePastedTask(input, "Copy of", builtIn, false);
    if (CanPaste(input) != (first.task != nullptr || !first.badKey.empty()))
        return "the paste check and the parser disagree";
    if (!first.task) return {};
    PastedTask generations[2];
    const TTask* previous = first.task.get();
    for (PastedTask& next : generations) {
        const std::string copied = TaskClipboardText(*previous, {}, builtIn);
        if (!CanPaste(copied)) return "copied text fails the paste check: " + Quote(copied.substr(0, 120));
        next = ParsePastedTask(copied, "Copy of", builtIn, false);
        if (!next.task) return "copied text does not paste: " + next.badKey;
        if (next.task->Name != "Copy of " + previous->Name) return "the name did not get its prefix once";
        next.task->Name = previous->Name;
        previous = next.task.get();
    }
    if (const std::string diff = CompareTasks(*generations[0].task, *generations[1].task); !diff.empty())
        return "clipboard round trip: " + diff;
    return {};
}

// An accepted exchange file, exported and imported again, is a fixed point: the same bytes, the
// same tasks, and nothing new to a "skip the same" import.
inline std::string CheckExchangeRoundTrip(const std::string& input) {
    if (!ExchangeFileVersion(input)) return {};
    const MessageSource& messages = EnglishCoreMessages();
    const BuiltInNames builtIn = messages.BuiltInTypeNames();
    auto exportAll = [&](const TaskList& tasks) {
        std::vector<const TTask*> all;
        for (const auto& t : tasks)
            all.push_back(t.get());
        return ExchangeFileText(all, {}, builtIn);
    };
    TaskList first;
    const ImportCounts n = ImportTaskText(first, input, true, messages, FuzzClock());
    const std::string text1 = exportAll(first);
    if (!ExchangeFileVersion(text1)) return "an exported file is refused";
    TaskList second;
    const ImportCounts again = ImportTaskText(second, text1, false, messages, FuzzClock());
    if (again.added != n.added)
        return "re-import gave " + std::to_string(again.added) + " tasks instead of " +
               std::to_string(n.added);
    const std::string text2 = exportAll(second);
    TaskList third;
    static_cast<void>(ImportTaskText(third, text2, false, messages, FuzzClock()));
    if (exportAll(third) != text2) return "the exported file is no fixed point";
    for (std::size_t i = 0; i < second.Size(); ++i)
        if (const std::string diff = CompareTasks(second[i], third[i]); !diff.empty())
            return "exchange round trip, task " + std::to_string(i) + ": " + diff;
    if (ImportTaskText(third, text2, true, messages, FuzzClock()).added != 0)
        return "importing the same file again with \"skip the same\" added tasks";
    return {};
}

} // namespace tickmind::fuzz
