/*
 * Edits the templates file, where each section holds one task body under the template's name.
 * Names are read through IniDocument, while RemoveTemplate works on raw lines so that everything
 * else, including text before the first section and each line's ending, is kept byte for byte.
 * AppendTemplate writes a body with WriteTaskSection, and TaskFromTemplate reads it back by key
 * name into a new task that is not yet activated.
 */
#include "templates_file.h"

#include <algorithm>

#include "ini_file.h"
#include "values.h"

namespace tickmind {
namespace {

bool IsSectionLine(std::string_view line) {
    // Only a whole line in brackets counts: "[]" is a section line with an empty name, while "
    // [a]" with a leading blank is not.
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

} // namespace

std::vector<std::string> TemplateNames(std::string_view fileText) {
    const IniDocument doc{std::string(fileText)};
    std::vector<std::string> names;
    names.reserve(doc.Sections().size());
    for (const IniSection& s : doc.Sections())
        names.emplace_back(s.name);
    return names;
}

std::vector<std::string> SortedTemplateNames(std::string_view fileText) {
    std::vector<std::string> names = TemplateNames(fileText);
    // The order is case-insensitive through ASCII lower case and stable, so "Abc" and "abc" keep
    // their order in the file.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return LowerAscii(a) < LowerAscii(b);
    });
    return names;
}

std::string TrimTemplateName(std::string_view name) {
    // Only blanks and tabs are trimmed: "  a b\t" gives "a b", and a name of blanks alone gives
    // "".
    const std::size_t first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = name.find_last_not_of(" \t");
    return std::string(name.substr(first, last - first + 1));
}

bool TemplateNameFree(std::string_view name, const std::vector<std::string>& names) {
    const std::string trimmed = TrimTemplateName(name);
    // A line break would split the section's name line and lose the template in the file.
    if (trimmed.empty() || trimmed.find_first_of("\r\n") != std::string::npos) return false;
    // The comparison ignores case and uses the trimmed name, so "Daily " is taken when "daily"
    // already exists.
    return std::none_of(names.begin(), names.end(),
                        [&](const std::string& n) { return EqualsNoCase(n, trimmed); });
}

std::string AppendTemplate(std::string_view fileText, std::string_view name, const TTask& task,
                           const TaskFileFormat& format, const BuiltInNames& builtIn) {
    std::string out(fileText);
    // A file edited by hand may end without a line break; the new section starts on its own line.
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
    // The trimmed name is written, which is the same form TemplateNameFree compares.
    out.append("[").append(TrimTemplateName(name)).append("]\r\n");
    out += WriteTaskSection(task, true, format, builtIn);
    // The empty line after the body separates this template from one appended later.
    out += "\r\n";
    return out;
}

std::string RemoveTemplate(std::string_view fileText, std::string_view name) {
    std::string out;
    out.reserve(fileText.size());
    // Text before the first section line is always kept, because removing starts as false.
    bool removing = false;
    std::size_t pos = 0;
    while (pos < fileText.size()) {
        std::size_t end = fileText.find_first_of("\r\n", pos);
        std::size_t next = end;
        if (end == std::string_view::npos) {
            end = next = fileText.size();
        } else {
            next = end + 1;
            // CR LF counts as one break, and so does a lone CR or LF; each break is copied with
            // its line, so kept lines keep their own endings.
            if (fileText[end] == '\r' && next < fileText.size() && fileText[next] == '\n') ++next;
        }
        const std::string_view line = fileText.substr(pos, end - pos);
        if (IsSectionLine(line)) {
            // Every section of the name goes: a hand-edited later one, hidden behind the first
            // until now, would otherwise bring the deleted template back.
            removing = EqualsNoCase(line.substr(1, line.size() - 2), name);
        }
        if (!removing) out.append(fileText.substr(pos, next - pos));
        pos = next;
    }
    return out;
}

std::unique_ptr<TTask> TaskFromTemplate(std::string_view fileText, std::string_view name,
                                        const BuiltInNames& builtIn) {
    const IniDocument doc{std::string(fileText)};
    const IniSection* s = doc.FindSection(name);
    if (!s) return nullptr;
    // Keys are looked up by name, not position, so a template whose lines were reordered by hand
    // reads the same.
    auto text = [&](std::string_view key, std::string_view def) {
        return std::string(s->Find(key).value_or(def));
    };
    auto integer = [&](std::string_view key, std::int32_t def) {
        const auto v = s->Find(key);
        return v ? ReadInteger(*v, def) : def;
    };
    auto flag = [&](std::string_view key) {
        const auto v = s->Find(key);
        return v ? ReadFlag(*v, false) : false;
    };
    auto real = [&](std::string_view key, double def) {
        const auto v = s->Find(key);
        return v ? ReadReal(*v, def) : def;
    };
    auto t = std::make_unique<TTask>();
    // The template's ID key is not read, since the task is a new one.
    t->ID = IdPrefilledNew;
    t->Name = DecodeLine(text("Name", ""));
    t->Text = DecodeText(text("Text", ""));
    t->Type = DecodeType(DecodeLine(text("Type", "0")), builtIn);
    t->NoWindow = flag("NoWindow");
    t->Command = DecodeLine(text("Command", ""));
    t->RunMinimized = flag("RunMinimized");
    t->MinimizeOthers = flag("MinimizeOthers");
    t->SendSMS = flag("SendSMS");
    t->WaitForSMS = integer("WaitForSMS", 0);
    t->Start = real("Start", 0);
    t->Stop = real("Stop", 0);
    t->CycleMode = integer("CycleMode", 0);
    t->Cycle_1 = integer("Cycle_1", -1);
    t->Cycle_2 = integer("Cycle_2", 0);
    t->NoWeekend = integer("NoWeekend", -1);
    t->DontRemindWhenOvertime = flag("DontRemindWhenOvertime");
    t->Sound = DecodeLine(text("Sound", ""));
    t->ToHot = real("ToHot", 1);
    t->Ended = flag("Ended");
    t->Snoozed = flag("Snoozed");
    t->Removed = flag("Removed");
    t->PlaySndAgain = flag("PlaySndAgain");
    // Activation and Accepted are never taken from the template, so a stored activation does not
    // carry over.
    t->Activation = 0;
    t->Accepted = -1;
    return t;
}

} // namespace tickmind
