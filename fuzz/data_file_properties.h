#pragma once
// Properties of the readers of the smaller data files (language file, Tickmind.ini through the key
// catalogue, types.dat, tasks.tpl, commands.dat, searches.dat, names.dat, info.dat, SMS.dat) and of
// the stored value forms they hold, for any input bytes. Shared by the fuzz target (which aborts on
// a failure) and the replay test (which reports it). Each check returns "" or what went wrong.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "config/language.h"
#include "core/command_approvals.h"
#include "core/format_message.h"
#include "core/ini_file.h"
#include "core/period_span.h"
#include "core/settings_keys.h"
#include "core/task_values.h"
#include "core/templates_file.h"
#include "core/text_encoding.h"
#include "core/type_filter.h"
#include "editing/name_history.h"
#include "editing/task_type_manager.h"
#include "mail/sms_gateways.h"
#include "mainwindow/info_dat.h"
#include "reminders/snooze.h"
#include "search/search_history.h"
#include "task_file_properties.h"

namespace tickmind::fuzz {

// Lines of the input used as names, captions and stored values: a bounded number, so one input
// stays quick however many lines it has.
inline std::vector<std::string_view> SomeLines(std::string_view input, std::size_t most = 32) {
    std::vector<std::string_view> lines = SplitLines(input);
    if (lines.size() > most) lines.resize(most);
    return lines;
}

inline std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Every message of a loaded language file is formatted as a format string with mixed arguments;
// the result is bounded by what the format may ask for, and the file's text is UTF-8.
inline std::string CheckLanguage(const std::string& input) {
    if (!IsValidUtf8(LanguageFileText(input))) return "a language file's text is not UTF-8";
    Language language;
    static_cast<void>(language.LoadLanguageText(input));
    const std::string longArg(300, 'w');
    std::size_t formatted = 0;
    auto format = [&](std::string_view text) -> std::string {
        if (++formatted > 400) return {};
        const std::string out = FormatMessage(text, {std::int64_t{-42}, std::string("name"), INT64_MIN,
                                                     longArg, std::int64_t{7}, std::string()});
        // Each specifier gives at most a width of 1000 or its argument, plus its own text.
        const std::size_t bound = text.size() * 1001 + (text.size() / 2 + 1) * (longArg.size() + 24);
        if (out.size() > bound)
            return "FormatMessage(" + Quote(text) + ") gave " + std::to_string(out.size()) + " bytes";
        static_cast<void>(FormatMessage(text, {}));
        return {};
    };
    for (int number = 1000; number <= 3100; ++number) {
        const std::string text = language.GetMessageText(number);
        if (std::string failure = format(text); !failure.empty()) return failure;
    }
    for (int n = 0; n <= 14; ++n)
        static_cast<void>(language.GetMelodyName(n));
    for (int section = 0; section < LangSectionCount; ++section)
        for (const std::string& line : language.Lines(section))
            if (std::string failure = format(CaretToLineBreak(line)); !failure.empty()) return failure;
    for (std::string_view line : SomeLines(input, 8))
        if (std::string failure = format(line); !failure.empty()) return failure;
    return {};
}

// types.dat: what the types window writes back from the parsed list reads as the same list, and
// writing that again gives the same bytes.
inline std::string CheckTypesFile(const std::string& input) {
    const std::vector<TUserType> first = ParseTypesFile(input);
    const std::string text = ComposeTypesFile(first);
    const std::vector<TUserType> second = ParseTypesFile(text);
    if (first != second) {
        for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i)
            if (!(first[i] == second[i]))
                return "types.dat round trip changed type " + std::to_string(i) + " " + Quote(first[i].name);
        return "types.dat round trip gave " + std::to_string(second.size()) + " types instead of " +
               std::to_string(first.size());
    }
    if (ComposeTypesFile(second) != text) return "types.dat written twice differs";
    return {};
}

// tasks.tpl: every listed template gives a task, a template stored and read again is the same task,
// a removed template is gone and leaves the others in order, and a name the window accepts is
// stored under exactly that name.
inline std::string CheckTemplates(const std::string& input) {
    const BuiltInNames builtIn = EnglishCoreMessages().BuiltInTypeNames();
    const TaskFileFormat format;
    const std::vector<std::string> names = TemplateNames(input);
    auto sameName = [](std::string_view a) {
        return [a](const std::string& b) { return EqualsNoCase(a, b); };
    };
    TTask sample;
    sample.Name = "sample";
    for (std::size_t i = 0; i < names.size() && i < 6; ++i) {
        const std::unique_ptr<TTask> task = TaskFromTemplate(input, names[i], builtIn);
        if (!task) return "listed template " + Quote(names[i]) + " gives no task";
        if (i == 0) sample = *task;
        // The first store may round a value to the digits the file keeps; after that it is fixed.
        const auto once = TaskFromTemplate(AppendTemplate({}, "t", *task, format, builtIn), "t", builtIn);
        const auto twice = TaskFromTemplate(AppendTemplate({}, "t", *once, format, builtIn), "t", builtIn);
        if (!once || !twice || !SameTask(*once, *twice))
            return "template " + Quote(names[i]) + " changes when stored";
        const std::string removed = RemoveTemplate(input, names[i]);
        std::vector<std::string> expected = names;
        expected.erase(std::remove_if(expected.begin(), expected.end(), sameName(names[i])), expected.end());
        if (TemplateNames(removed) != expected)
            return "removing template " + Quote(names[i]) + " does not leave exactly the others";
    }
    const std::vector<std::string_view> firstLines = SomeLines(input, 4);
    std::vector<std::string> candidates(firstLines.begin(), firstLines.end());
    // A name pasted from several lines.
    if (const std::size_t cut = std::min(input.size(), std::size_t{200}); cut > 0)
        candidates.push_back(input.substr(0, cut));
    for (const std::string& candidate : candidates) {
        if (!TemplateNameFree(candidate, names)) continue;
        const std::string stored = AppendTemplate(input, candidate, sample, format, builtIn);
        std::vector<std::string> expected = names;
        expected.push_back(TrimTemplateName(candidate));
        if (TemplateNames(stored) != expected)
            return "a template stored as " + Quote(candidate) + " is not listed under that name";
        const auto back = TaskFromTemplate(stored, expected.back(), builtIn);
        const auto direct = TaskFromTemplate(AppendTemplate({}, "t", sample, format, builtIn), "t", builtIn);
        if (!back || !direct || !SameTask(*back, *direct))
            return "the template stored as " + Quote(candidate) + " reads back as another task";
    }
    return {};
}

// commands.dat: the approvals written and read again are the same, in the same bytes.
inline std::string CheckApprovedCommands(const std::string& input) {
    const auto first = ParseApprovalsFile(input);
    const std::string text = ApprovalsFileText(first);
    if (ParseApprovalsFile(text) != first) return "commands.dat round trip changed the approvals";
    if (ApprovalsFileText(ParseApprovalsFile(text)) != text) return "commands.dat written twice differs";
    return {};
}

// searches.dat and names.dat: bounded, clean entries that read back as themselves.
inline std::string CheckHistories(const std::string& input) {
    SearchHistory searches(AsciiUpper);
    searches.Parse(input);
    if (searches.Entries().size() > MaxSearchEntries) return "searches.dat gave too many entries";
    for (const std::string& e : searches.Entries())
        if (e.empty() || e.size() > MaxSearchLength || e.find_first_of("\r\n") != std::string::npos)
            return "searches.dat kept the entry " + Quote(e);
    SearchHistory again(AsciiUpper);
    again.Parse(searches.Compose());
    if (again.Entries() != searches.Entries()) return "searches.dat round trip changed the entries";

    const NameHistory names = NameHistory::Parse(input);
    for (std::size_t i = 0; i < names.Names().size(); ++i) {
        const std::string& n = names.Names()[i];
        if (n.empty() || n.find_first_of("\r\n") != std::string::npos) return "names.dat kept " + Quote(n);
        if (i > 0 && EqualsNoCase(names.Names()[i - 1], n)) return "names.dat kept a duplicate " + Quote(n);
        if (!names.Contains(n)) return "names.dat does not find its own name " + Quote(n);
    }
    if (NameHistory::Parse(names.Compose()).Names() != names.Names())
        return "names.dat round trip changed the names";
    return {};
}

// info.dat and SMS.dat: every day's text is UTF-8 for showing, and a day line with any date pattern
// is made; every gateway has a name that finds it and an address on one line.
inline std::string CheckInfoAndGateways(const std::string& input) {
    const InfoDat info(input);
    for (int month = 0; month <= 13; ++month)
        for (int day = 0; day <= 32; ++day) {
            const DayText text = info.ForDay(month, day);
            if (!IsValidUtf8(text.prefix) || !IsValidUtf8(text.text))
                return "info.dat day " + std::to_string(month) + "/" + std::to_string(day) + " is not UTF-8";
        }
    const TDateTime today = ComposeDateTime(2026, 2, 28, 9, 30, 0, 0);
    for (std::string_view pattern : SomeLines(input, 4))
        static_cast<void>(DayLine(today, info, pattern));

    const std::vector<TSMSGateway> gateways = ReadGateways(input);
    for (const TSMSGateway& g : gateways) {
        if (g.Name.empty()) return "SMS.dat gave a gateway without a name";
        const TSMSGateway* found = FindGateway(gateways, g.Name);
        if (!found || found->Name != g.Name) return "SMS.dat gateway " + Quote(g.Name) + " is not found";
        if (ComposeSmsAddress("48", "600100200", &g).find_first_of("\r\n") != std::string::npos)
            return "SMS.dat gateway " + Quote(g.Name) + " puts a line break into the address";
    }
    return {};
}

// The Sound and Command values: parsed, composed and parsed again they keep their meaning, and the
// composed form is a fixed point.
inline std::string CheckTaskValue(std::string_view value) {
    const SoundValue sound = ParseSound(value);
    if (sound.form == SoundValue::Melody && (sound.melody < 0 || sound.melody >= MelodyCount))
        return "Sound " + Quote(value) + " gave melody " + std::to_string(sound.melody);
    const std::string soundText = ComposeSound(sound);
    if (ParseSound(soundText) != sound) return "Sound " + Quote(value) + " changes when composed";
    if (ComposeSound(ParseSound(soundText)) != soundText)
        return "Sound " + Quote(value) + " composes unstably";
    static_cast<void>(
        ChooseSound(value, "fav.wav", true, [](const std::string& p) { return p.size() % 2 == 0; }));

    const CommandValue command = ParseCommand(value);
    std::string commandText;
    if (command.form == CommandValue::Shutdown) {
        if (command.shutdown.kind == ShutdownKind::None)
            return "Command " + Quote(value) + " shuts down nothing";
        if (ParseShutdownCommand(value) != command.shutdown)
            return "Command " + Quote(value) + ": two shutdown readings";
        commandText = ShutdownCommandValue(command.shutdown);
    } else if (command.form == CommandValue::Import) {
        if (command.importMode < 1 || command.importMode > 3)
            return "Command " + Quote(value) + " gave import mode " + std::to_string(command.importMode);
        commandText = ImportCommandValue(command.importMode, command.importFile);
    } else {
        commandText = std::string(value);
    }
    if (ParseCommand(commandText) != command) return "Command " + Quote(value) + " changes when composed";
    return {};
}

inline std::string CheckTaskValues(const std::string& input) {
    for (std::string_view line : SomeLines(input))
        if (std::string failure = CheckTaskValue(line); !failure.empty()) return failure;
    return {};
}

// The stored type filter: loaded into a menu of the built-in types and user types named by the
// input's lines, stored, loaded into a fresh menu and stored again, it is the same text.
inline std::string CheckTypeFilter(const std::string& input) {
    std::vector<TypeFilterEntry> entries;
    for (int i = 0; i < BuiltInTypeCount; ++i)
        entries.push_back({"built-in " + std::to_string(i), i, false});
    for (std::string_view line : SomeLines(input, 8)) {
        const bool clash = std::any_of(entries.begin(), entries.end(), [&](const TypeFilterEntry& e) {
            return EqualsNoCase(e.caption, line);
        });
        if (!line.empty() && IsStorableTypeName(line) && !clash)
            entries.push_back({std::string(line), -1, false});
    }
    for (const bool allWhenEmpty : {false, true}) {
        std::vector<TypeFilterEntry> first = entries;
        LoadTypeFilter(first, input, allWhenEmpty);
        const std::string stored = StoreTypeFilter(first);
        std::vector<TypeFilterEntry> second = entries;
        LoadTypeFilter(second, stored, false);
        if (second != first)
            return "the type filter " + Quote(stored) + " checks other entries when loaded again";
        if (StoreTypeFilter(second) != stored) return "the type filter " + Quote(stored) + " stores unstably";
    }
    return {};
}

// Tickmind.ini read through the key catalogue: integers within their ranges, colours, fonts and the
// default snooze that read back as themselves when written, spans inside the controls' limits.
inline std::string CheckSettingsFile(const SettingsStore& store) {
    for (const IntKey& k : {keys::BalloonTooltipHideTime, keys::TabsPos, keys::InfoHeight, keys::ProxyPort,
                            keys::DebugSMTP, keys::Lists[0].SortColumn(), keys::Lists[1].Style(),
                            keys::Lists[2].ColumnWidth(4), keys::Bands[1].width}) {
        const std::int32_t v = Read(store, k);
        if (v != k.def && (v < k.min || v > k.max))
            return std::string(k.key) + " read " + std::to_string(v) + " outside its range";
    }
    for (const ColorKey& k : {keys::Lists[0].Background(), keys::ReportList.Background()}) {
        const TColor c = Read(store, k);
        if (StringToColor(ColorToString(c)) != c) return std::string(k.key) + " colour does not read back";
    }
    for (const FontKey& k : {keys::TabsFont, keys::FontForName, keys::Lists[1].Font()}) {
        TFontSpec font;
        Read(store, k, font);
        TFontSpec back;
        back.name = "x";
        ReadFontValue(FontToString(font), back);
        if (font.name.find(',') == std::string::npos && !(back == font))
            return std::string(k.key) + " font " + Quote(FontToString(font)) + " does not read back";
    }
    for (const FloatKey& k : {keys::DefReportPeriod, keys::DefTaskPeriod}) {
        const PeriodSpan span = PeriodSpanOfDays(Read(store, k), PeriodSpan{});
        if (span.count < 1 || span.count > PeriodCountMax || span.unit < UnitMinute || span.unit > UnitYear)
            return std::string(k.key) + " gave the span " + std::to_string(span.count) + "/" +
                   std::to_string(span.unit);
    }
    const DefaultSnooze snooze = ParseDefSoozeTime(Read(store, keys::DefSoozeTime));
    if (ParseDefSoozeTime(FormatDefSoozeTime(snooze)) != snooze) return "DefSoozeTime does not read back";
    const int page = ActivePageOf(Read(store, keys::ActivePage));
    if (page < 0 || page > 2) return "ActivePage gave page " + std::to_string(page);
    static_cast<void>(BandTagOf(Read(store, keys::Bands[0].band)));
    return CheckTypeFilter(Read(store, keys::ReportTaskTypes));
}

// The store reads only files: the input is written to a private file for the check, then removed.
inline std::string CheckSettings(const std::string& input) {
    static const std::string path = "/tmp/tickmind-fuzz-" + std::to_string(::getpid()) + ".ini";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "cannot write " + path;
    const bool written = std::fwrite(input.data(), 1, input.size(), f) == input.size();
    if (std::fclose(f) != 0 || !written) return "cannot write " + path;
    std::string failure = CheckSettingsFile(SettingsStore(path));
    std::remove(path.c_str());
    return failure;
}

// Every check in turn; the first failure.
inline std::string CheckDataFiles(const std::string& input) {
    for (auto check : {CheckLanguage, CheckTypesFile, CheckTemplates, CheckApprovedCommands, CheckHistories,
                       CheckInfoAndGateways, CheckTaskValues, CheckTypeFilter, CheckSettings})
        if (std::string failure = check(input); !failure.empty()) return failure;
    return {};
}

} // namespace tickmind::fuzz
