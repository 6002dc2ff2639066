/*
 * Reads and writes the task file's INI text. WriteTaskSection turns a task into 25 key lines in a
 * fixed order, and EncodeLine, EncodeText and EncodeType keep every value on one line;
 * ReadTaskSection maps a parsed section back through the matching decoders. BuildTaskFileText puts
 * the sections of live tasks behind a header, and SaveTaskFile hands the result to an atomic
 * write. LoadTaskText walks the sections one at a time and skips the header. It can drop tasks
 * already present by comparing their stored forms, appends the rest through TaskList::Append,
 * which renumbers them by index, and recomputes their activations.
 */
#include "task_file.h"

#include <optional>
#include <unordered_set>

#include "cycle.h"
#include "ini_file.h"
#include "values.h"

namespace tickmind {
namespace {

// The enumerators index KeyNames and the values array in ReadTaskSection, so their order is the
// file's key order; KeyCount is 25.
enum Key {
    KeyID,
    KeyName,
    KeyText,
    KeyType,
    KeyNoWindow,
    KeyCommand,
    KeyRunMinimized,
    KeyMinimizeOthers,
    KeySendSMS,
    KeyWaitForSMS,
    KeyStart,
    KeyStop,
    KeyCycleMode,
    KeyCycle1,
    KeyCycle2,
    KeyNoWeekend,
    KeyActivation,
    KeyDontRemind,
    KeySound,
    KeyToHot,
    KeyEnded,
    KeySnoozed,
    KeyAccepted,
    KeyRemoved,
    KeyPlaySndAgain,
    KeyCount
};

constexpr std::string_view KeyNames[KeyCount] = {
    "ID",           "Name",           "Text",    "Type",       "NoWindow",   "Command",
    "RunMinimized", "MinimizeOthers", "SendSMS", "WaitForSMS", "Start",      "Stop",
    "CycleMode",    "Cycle_1",        "Cycle_2", "NoWeekend",  "Activation", "DontRemindWhenOvertime",
    "Sound",        "ToHot",          "Ended",   "Snoozed",    "Accepted",   "Removed",
    "PlaySndAgain"};

constexpr std::string_view CrLf = "\r\n";

TTask ReadTaskSection(const IniSection& s, const BuiltInNames& builtIn) {
    // Each key's first line, found in one pass: files written by us keep the keys in order.
    constexpr std::size_t None = KeyCount;
    // An empty optional means the key never appeared, and the lambdas below then fall back to
    // their default.
    std::optional<std::string_view> values[KeyCount];
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        const std::string_view key = s.entries[i].key;
        // Fast path: entry i is first compared with the i-th key name, so a section in written
        // order needs one comparison per entry. For example, a hand-edited section whose "Text"
        // line comes first fails the fast check at index 0, and the inner loop finds it at index
        // 2. Keys that match no name are ignored.
        std::size_t k = i < KeyCount && EqualsNoCase(key, KeyNames[i]) ? i : None;
        for (std::size_t j = 0; k == None && j < KeyCount; ++j)
            if (EqualsNoCase(key, KeyNames[j])) k = j;
        // Only the first occurrence of a repeated key is kept.
        if (k != None && !values[k]) values[k] = s.entries[i].value;
    }
    TTask t;
    auto text = [&](Key k) { return values[k]; };
    auto integer = [&](Key k, std::int32_t def) {
        const auto v = text(k);
        return v ? ReadInteger(*v, def) : def;
    };
    auto flag = [&](Key k) {
        const auto v = text(k);
        return v ? ReadFlag(*v, false) : false;
    };
    auto real = [&](Key k, double def) {
        const auto v = text(k);
        return v ? ReadReal(*v, def) : def;
    };
    // Defaults for missing keys: Cycle_1 and NoWeekend -1, ToHot 1, Accepted -1, and 0, false or
    // empty for the rest.
    t.ID = integer(KeyID, 0);
    t.Name = DecodeLine(text(KeyName).value_or(""));
    t.Text = DecodeText(text(KeyText).value_or(""));
    // Decoding runs WriteTaskSection's encoding backwards: escapes are undone first, then a single
    // digit becomes a built-in name; a missing Type reads as "0", the first built-in name.
    t.Type = DecodeType(DecodeLine(text(KeyType).value_or("0")), builtIn);
    t.NoWindow = flag(KeyNoWindow);
    t.Command = DecodeLine(text(KeyCommand).value_or(""));
    t.RunMinimized = flag(KeyRunMinimized);
    t.MinimizeOthers = flag(KeyMinimizeOthers);
    t.SendSMS = flag(KeySendSMS);
    t.WaitForSMS = integer(KeyWaitForSMS, 0);
    t.Start = real(KeyStart, 0);
    t.Stop = real(KeyStop, 0);
    t.CycleMode = integer(KeyCycleMode, 0);
    t.Cycle_1 = integer(KeyCycle1, -1);
    t.Cycle_2 = integer(KeyCycle2, 0);
    t.NoWeekend = integer(KeyNoWeekend, -1);
    t.Activation = real(KeyActivation, 0);
    t.DontRemindWhenOvertime = flag(KeyDontRemind);
    t.Sound = DecodeLine(text(KeySound).value_or(""));
    t.ToHot = real(KeyToHot, 1);
    t.Ended = flag(KeyEnded);
    t.Snoozed = flag(KeySnoozed);
    t.Accepted = real(KeyAccepted, -1);
    t.Removed = flag(KeyRemoved);
    t.PlaySndAgain = flag(KeyPlaySndAgain);
    return t;
}

// The live tasks by the fields SameTask compares, so skipping the same is not a pairwise scan.
struct SameTaskHasher {
    std::size_t operator()(const TTask* t) const { return SameTaskHash(*t); }
};
// The set holds pointers, so the tasks they point at must outlive it; LoadTaskText keeps them in
// storedForms for the whole call.
struct SameTaskEqual {
    bool operator()(const TTask* a, const TTask* b) const { return SameTask(*a, *b); }
};
using SameTaskIndex = std::unordered_set<const TTask*, SameTaskHasher, SameTaskEqual>;

} // namespace

TTask StoredForm(const TTask& task, const BuiltInNames& builtIn) {
    // The default TaskFileFormat writes reals with '.', and the "[Task]" line gives the body a
    // section, so Sections().front() is the task just written.
    const IniDocument doc("[Task]\r\n" + WriteTaskSection(task, true, {}, builtIn));
    return ReadTaskSection(doc.Sections().front(), builtIn);
}

TTask& TaskList::Append(std::unique_ptr<TTask> task) {
    // The ID is the size before the push, so it equals the new entry's index; any ID the task
    // carried is overwritten.
    task->ID = static_cast<std::int32_t>(m_tasks.size());
    m_tasks.push_back(std::move(task));
    return *m_tasks.back();
}

TTask* TaskList::FindTask(std::int32_t id) {
    // Negative IDs, the removed-for-good ID among them, never match, so such entries are never
    // returned.
    if (id < 0) return nullptr;
    // A task's ID is its index; the scan only serves a list whose entries were dropped.
    const auto index = static_cast<std::size_t>(id);
    // After DropRemovedForGood shifts entries, an index and its ID can differ, and the loop below
    // then finds the task by ID.
    if (index < m_tasks.size() && m_tasks[index] && m_tasks[index]->ID == id) return m_tasks[index].get();
    for (const auto& t : m_tasks)
        if (t && t->ID == id) return t.get();
    return nullptr;
}

const TTask* TaskList::FindTask(std::int32_t id) const {
    // The non-const overload changes nothing, so casting away const only reuses its lookup.
    return const_cast<TaskList*>(this)->FindTask(id);
}

void TaskList::DropRemovedForGood() {
    // Null entries are dropped too; later entries move down, so their IDs no longer equal their
    // indices.
    std::erase_if(m_tasks, [](const auto& t) { return !t || t->ID == IdRemovedForGood; });
}

namespace {

constexpr char Escape = '\x1B';

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        // Example: "a\rb" becomes "a", ESC, "r", "b"; every other byte is copied unchanged.
        if (c == '\r' || c == '\n' || c == Escape) {
            out += Escape;
            out += c == '\r' ? 'r' : c == '\n' ? 'n' : Escape;
        } else {
            out += c;
        }
    }
}

// Undoes AppendEscaped at value[i]; an escape byte before anything else stays as it is.
bool TakeEscaped(std::string_view value, std::size_t& i, std::string& out) {
    // On false, i is left unchanged and the caller copies the byte itself; this covers an ESC at
    // the very end and an ESC before, say, "x".
    if (value[i] != Escape || i + 1 >= value.size()) return false;
    const char next = value[i + 1];
    if (next != 'r' && next != 'n' && next != Escape) return false;
    out += next == 'r' ? '\r' : next == 'n' ? '\n' : Escape;
    i += 2;
    return true;
}

} // namespace

std::string EncodeLine(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    AppendEscaped(out, value);
    return out;
}

std::string DecodeLine(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();)
        if (!TakeEscaped(value, i, out)) out += value[i++];
    return out;
}

std::string EncodeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    // Each CR LF pair becomes "#0" and is skipped as two bytes, while a lone CR or LF inside a
    // segment is escaped. Example: "a\r\nb\nc" gives "a#0b", ESC, "n", "c". A literal "#0" in the
    // text is not escaped and reads back as a line break.
    for (std::size_t hit; (hit = text.find(CrLf, pos)) != std::string_view::npos; pos = hit + 2) {
        AppendEscaped(out, text.substr(pos, hit - pos));
        out.append("#0");
    }
    AppendEscaped(out, text.substr(pos));
    return out;
}

std::string DecodeText(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        // "#0" is tested before escapes, so it always reads as CR LF.
        if (value[i] == '#' && i + 1 < value.size() && value[i + 1] == '0') {
            out.append(CrLf);
            i += 2;
        } else if (!TakeEscaped(value, i, out)) {
            out += value[i++];
        }
    }
    return out;
}

std::string EncodeType(std::string_view type, const BuiltInNames& builtIn) {
    for (std::size_t i = 0; i < builtIn.size(); ++i)
        if (type == builtIn[i]) return std::string(1, static_cast<char>('0' + i));
    return std::string(type);
}

std::string DecodeType(std::string_view value, const BuiltInNames& builtIn) {
    // Only a single digit from 0 to 4 counts, so "7" or "12" stay as type names.
    if (value.size() == 1 && value[0] >= '0' && value[0] <= '4')
        return builtIn[static_cast<std::size_t>(value[0] - '0')];
    return std::string(value);
}

std::string WriteTaskSection(const TTask& t, bool bodyOnly, const TaskFileFormat& format,
                             const BuiltInNames& builtIn) {
    std::string out;
    // The reserve covers the fixed part plus the four free-text fields, so most sections never
    // need to grow the string.
    out.reserve(512 + t.Name.size() + t.Text.size() + t.Command.size() + t.Sound.size());
    auto line = [&](Key k, std::string_view value) {
        // Each line is Key=value ending in CR LF; the value has already been encoded and holds no
        // line break.
        out.append(KeyNames[k]).append("=").append(value).append(CrLf);
    };
    // Only reals use the format's separator; integers and flags are written the same way in every
    // format.
    auto real = [&](double v) { return FormatReal(v, format.decimalSeparator); };
    if (!bodyOnly) out.append("[Task ").append(FormatInteger(t.ID)).append("]").append(CrLf);
    line(KeyID, FormatInteger(t.ID));
    line(KeyName, EncodeLine(t.Name));
    line(KeyText, EncodeText(t.Text));
    line(KeyType, EncodeLine(EncodeType(t.Type, builtIn)));
    line(KeyNoWindow, FormatFlag(t.NoWindow));
    line(KeyCommand, EncodeLine(t.Command));
    line(KeyRunMinimized, FormatFlag(t.RunMinimized));
    line(KeyMinimizeOthers, FormatFlag(t.MinimizeOthers));
    line(KeySendSMS, FormatFlag(t.SendSMS));
    line(KeyWaitForSMS, FormatInteger(t.WaitForSMS));
    line(KeyStart, real(t.Start));
    line(KeyStop, real(t.Stop));
    line(KeyCycleMode, FormatInteger(t.CycleMode));
    line(KeyCycle1, FormatInteger(t.Cycle_1));
    line(KeyCycle2, FormatInteger(t.Cycle_2));
    line(KeyNoWeekend, FormatInteger(t.NoWeekend));
    line(KeyActivation, real(t.Activation));
    line(KeyDontRemind, FormatFlag(t.DontRemindWhenOvertime));
    line(KeySound, EncodeLine(t.Sound));
    line(KeyToHot, real(t.ToHot));
    line(KeyEnded, FormatFlag(t.Ended));
    // An open reminder is stored as snoozed so that it fires again after a restart.
    line(KeySnoozed, FormatFlag(t.Snoozed || t.InReminder));
    line(KeyAccepted, real(t.Accepted));
    line(KeyRemoved, FormatFlag(t.Removed));
    line(KeyPlaySndAgain, FormatFlag(t.PlaySndAgain));
    // The empty line after the last key separates this section from the next in the whole file.
    if (!bodyOnly) out.append(CrLf);
    return out;
}

std::string BuildTaskFileText(const TaskList& tasks, const TaskFileFormat& format,
                              const BuiltInNames& builtIn) {
    std::string out = "[Tickmind]\r\nVersion=" + format.version + "\r\n\r\n";
    out.reserve(out.size() + tasks.Size() * 420);
    for (const auto& t : tasks)
        if (t && t->ID != IdRemovedForGood) out += WriteTaskSection(*t, false, format, builtIn);
    // With no live tasks this removes the blank line after the header, so the file ends with the
    // Version line's CR LF.
    out.resize(out.size() - 2); // the file ends with the CR LF of the last key line
    return out;
}

WriteResult SaveTaskFile(const TaskList& tasks, const std::string& path, const TaskFileFormat& format,
                         const BuiltInNames& builtIn) {
    return WriteFileAtomically(path, BuildTaskFileText(tasks, format, builtIn), path + ".bak");
}

std::size_t LoadTaskText(TaskList& tasks, std::string bytes, bool skipSame, const MessageSource& messages,
                         const Clock& clock, const std::function<bool(const TTask&)>& refuse) {
    const BuiltInNames builtIn = messages.BuiltInTypeNames();
    // Tasks are compared as the file stores them: a start set in this run is not yet rounded to
    // its 15 digits, and would otherwise never equal the same task read back from an export.
    SameTaskIndex known;
    // Entries are popped only when the last one pushed turns out to be a duplicate that was never
    // inserted, so no pointer in the set ever dangles.
    std::vector<std::unique_ptr<TTask>> storedForms; // what `known` points at
    auto storedForm = [&](const TTask& t) {
        return storedForms.emplace_back(std::make_unique<TTask>(StoredForm(t, builtIn))).get();
    };
    if (skipSame) {
        known.reserve(tasks.Size());
        storedForms.reserve(tasks.Size());
        for (const auto& entry : tasks)
            if (entry && entry->ID != IdRemovedForGood) known.insert(storedForm(*entry));
    }
    std::size_t added = 0;
    bool header = true;
    // Section by section: a large file never stands in memory twice over.
    ForEachIniSection(bytes, [&](const IniSection& section) {
        if (header) { // the first section is the header, whatever its name
            header = false;
            return;
        }
        auto task = std::make_unique<TTask>(ReadTaskSection(section, builtIn));
        // The stored form is built before Append and is the last entry of storedForms, which is
        // why a duplicate can be freed with pop_back.
        const TTask* form = skipSame ? storedForm(*task) : nullptr;
        if (skipSame && known.contains(form)) {
            storedForms.pop_back();
            return;
        }
        // A refused task is never put into known, so a later identical section is offered to
        // refuse again.
        if (refuse && refuse(*task)) return;
        // Append replaces the ID read from the file with the new index.
        TTask& t = tasks.Append(std::move(task));
        if (skipSame) known.insert(form); // a task twice in one file is added once
        ++added;
        if (t.Removed || t.Snoozed) return; // the Trash and snoozes keep their stored activation
        // Every other task gets its activation computed anew from the clock.
        RecomputeActivation(t, clock);
        // A cycle that passed while the program was not running and awaits confirmation fires at once.
        if (t.Accepted != -1 && t.Accepted < t.Activation) t.Activation = t.Accepted;
    });
    return added;
}

LoadResult LoadTaskFile(TaskList& tasks, const std::string& path, bool skipSame,
                        const MessageSource& messages, const Clock& clock) {
    ReadResult read = ReadWholeFile(path);
    // A failed read leaves added at 0 and passes the status and error on.
    LoadResult result{read.status, read.error, 0};
    if (read.ok()) result.added = LoadTaskText(tasks, std::move(read.bytes), skipSame, messages, clock);
    return result;
}

TTask& AddTask(TaskList& tasks, std::unique_ptr<TTask> task) {
    // Append gives the task its index as ID; the activation stays as the caller set it.
    return tasks.Append(std::move(task));
}

} // namespace tickmind
