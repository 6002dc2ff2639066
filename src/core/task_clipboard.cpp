/*
 * Copies a task as text and turns pasted text back into a new task. The copy is the task section
 * that WriteTaskSection produces. A paste must give TaskKeyCount keys one per line in the fixed
 * KeyOrder, and ParsePastedTask reads each value by its index. When the paste came as plain text,
 * the marker bytes of Sound and Command arrive in their displayed Unicode forms, and
 * SoundFromPlainText and CommandFromPlainText turn them back before decoding.
 */
#include "task_clipboard.h"

#include "values.h"

namespace tickmind {
namespace {

// The index in this array is what ParsePastedTask uses: 10, 11 and 16 are the dates checked before
// anything is built.
constexpr std::string_view KeyOrder[TaskKeyCount] = {
    "ID",           "Name",           "Text",    "Type",       "NoWindow",   "Command",
    "RunMinimized", "MinimizeOthers", "SendSMS", "WaitForSMS", "Start",      "Stop",
    "CycleMode",    "Cycle_1",        "Cycle_2", "NoWeekend",  "Activation", "DontRemindWhenOvertime",
    "Sound",        "ToHot",          "Ended",   "Snoozed",    "Accepted",   "Removed",
    "PlaySndAgain"};

constexpr std::string_view Bullet = "\xE2\x80\xA2";      // U+2022, how 0x95 shows
constexpr std::string_view DotAbove = "\xCB\x99";        // U+02D9, how 0xFF shows
constexpr std::string_view LatinYDiaeresis = "\xC3\xBF"; // U+00FF, 0xFF read as Latin-1

// Replaces `count` leading copies of one of the shown forms by `count` marker bytes.
bool TakePrefix(std::string_view& value, std::initializer_list<std::string_view> forms, int count) {
    // Forms are tried one at a time, so copies are not mixed: one dot-above followed by two
    // y-diaeresis forms matches neither. value changes only on success, and only by stripping; the
    // callers add the marker bytes.
    for (std::string_view form : forms) {
        std::string_view rest = value;
        int n = 0;
        while (n < count && rest.starts_with(form)) {
            rest.remove_prefix(form.size());
            ++n;
        }
        // Success needs count leading copies; any further copies stay in value, so four bullets
        // with count 3 leave one bullet.
        if (n == count) {
            value = rest;
            return true;
        }
    }
    return false;
}

} // namespace

std::string TaskClipboardText(const TTask& task, const TaskFileFormat& format, const BuiltInNames& builtIn) {
    return WriteTaskSection(task, true, format, builtIn);
}

std::optional<std::array<std::string_view, TaskKeyCount>> SplitPastedLines(std::string_view text) {
    std::array<std::string_view, TaskKeyCount> values;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < TaskKeyCount; ++i) {
        // Every line, the last included, must end in a newline; text after the last expected line
        // is ignored.
        const std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) return std::nullopt;
        // Example: "Name=Lunch" gives "Lunch"; a line that is just the key gives empty.
        std::string_view line = text.substr(pos, end - pos);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.starts_with(KeyOrder[i])) return std::nullopt;
        // By position: whatever stands after the key name is the "=", then the value.
        values[i] = line.substr(std::min(line.size(), KeyOrder[i].size() + 1));
        pos = end + 1;
    }
    // The values are views into text, so text must outlive the returned array.
    return values;
}

std::string SoundFromPlainText(std::string_view value) {
    // The marker forms only: one bullet alone, two alone, three before a melody number.
    std::string_view rest = value;
    // Three bullets are tried first and keep whatever follows; two or one are taken only when
    // nothing follows, so "•x" stays as pasted.
    if (TakePrefix(rest, {Bullet}, 3)) return "\x95\x95\x95" + std::string(rest);
    rest = value;
    if (TakePrefix(rest, {Bullet}, 2) && rest.empty()) return "\x95\x95";
    rest = value;
    if (TakePrefix(rest, {Bullet}, 1) && rest.empty()) return "\x95";
    return std::string(value);
}

std::string CommandFromPlainText(std::string_view value) {
    std::string_view rest = value;
    // A command needs three markers followed by a space; bullets become 0x95 bytes, and the
    // dot-above or y-diaeresis forms become 0xFF bytes.
    if (TakePrefix(rest, {Bullet}, 3) && rest.starts_with(' ')) return "\x95\x95\x95" + std::string(rest);
    rest = value;
    if (TakePrefix(rest, {DotAbove, LatinYDiaeresis}, 3) && rest.starts_with(' '))
        return "\xFF\xFF\xFF" + std::string(rest);
    return std::string(value);
}

PastedTask ParsePastedTask(std::string_view text, std::string_view copyOf, const BuiltInNames& builtIn,
                           bool plainText) {
    PastedTask result;
    const auto lines = SplitPastedLines(text);
    // A paste that does not split gives a result with no task and no badKey.
    if (!lines) return result;
    const auto& v = *lines;
    auto integer = [&](std::size_t i, std::int32_t def) { return ReadInteger(v[i], def); };
    auto flag = [&](std::size_t i) { return ReadFlag(v[i], false); };
    auto t = std::make_unique<TTask>();
    // A date that is no number would give a task firing at a made-up time: nothing is added.
    for (std::size_t i : {10u, 11u, 16u}) {
        if (!ParseReal(v[i])) {
            result.badKey = std::string(KeyOrder[i]);
            return result;
        }
    }
    // ID is never read, so the pasted task keeps the ID the default constructor gives.
    t->Name = std::string(copyOf) + " " + DecodeLine(v[1]);
    t->Text = DecodeText(v[2]);
    t->Type = DecodeType(DecodeLine(v[3]), builtIn);
    t->NoWindow = flag(4);
    // Plain-text markers are restored before DecodeLine, so it sees the same bytes as a paste of
    // the stored form.
    t->Command = DecodeLine(plainText ? CommandFromPlainText(v[5]) : std::string(v[5]));
    t->RunMinimized = flag(6);
    t->MinimizeOthers = flag(7);
    t->SendSMS = flag(8);
    t->WaitForSMS = integer(9, 0);
    t->Start = *ParseReal(v[10]);
    t->Stop = *ParseReal(v[11]);
    t->CycleMode = integer(12, 0);
    t->Cycle_1 = integer(13, -1);
    t->Cycle_2 = integer(14, 0);
    // Missing or unreadable values take the defaults passed here, which differ from the class
    // defaults for NoWeekend, ToHot and Accepted.
    t->NoWeekend = integer(15, 0);
    t->Activation = *ParseReal(v[16]);
    t->DontRemindWhenOvertime = flag(17);
    t->Sound = DecodeLine(plainText ? SoundFromPlainText(v[18]) : std::string(v[18]));
    t->ToHot = ReadReal(v[19], 0);
    t->Ended = flag(20);
    t->Snoozed = flag(21);
    t->Accepted = ReadReal(v[22], 0);
    t->Removed = flag(23);
    t->PlaySndAgain = flag(24);
    result.task = std::move(t);
    return result;
}

} // namespace tickmind
