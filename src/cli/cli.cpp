/*
 * Implements tickmind-cli. Run parses the arguments into Options, resolves and checks the data
 * folder, and picks a fixed or system clock. It loads the task file with the English core messages
 * and hands it to list, occurrences or report. list prints each task's fields as one tab-separated
 * line; occurrences streams activation rows through a buffered writer; report builds the report
 * page and writes its files into --out. Errors go to err with a "tickmind-cli: " prefix and map to
 * ExitOk, ExitDataError (data or output trouble) or ExitUsage (bad arguments, missing output
 * folder, report too large).
 */
#include "cli.h"

#include <memory>
#include <optional>
#include <ostream>
#include <span>

#include "config/language.h"
#include "core/activation_rows.h"
#include "core/date_time.h"
#include "core/file_io.h"
#include "core/format_message.h"
#include "core/messages.h"
#include "core/task_file.h"
#include "core/text_encoding.h"
#include "core/values.h"
#include "escaped_field.h"
#include "row_lines.h"
#include "views/report_page.h"
#include "views/report_rows.h"

namespace tickmind::cli {
namespace {

constexpr std::string_view EnglishLanguageFile = "english.lng";

constexpr const char* Usage =
    "usage: tickmind-cli [--data-dir DIR] [--now \"YYYY-MM-DD hh:mm[:ss[.zzz]]\"] list\n"
    "       tickmind-cli [--data-dir DIR] [--now ...] occurrences --from T1 --to T2 [--type NAME]...\n"
    "       tickmind-cli [--data-dir DIR] [--now ...] report --from T1 --to T2 [--type NAME]... [--scheme "
    "0-3]\n"
    "                    --out DIR\n"
    "\n"
    "  list          one tab-separated line per task: ID, name, type, activation, raw activation,\n"
    "                Ended, Removed, Snoozed, CycleMode, Cycle_1, Cycle_2, NoWeekend\n"
    "  occurrences   the activations from T1 to T2 in time order, then \"N tasks, M rows\";\n"
    "                --type takes a type name or a built-in type digit 0-4 and may repeat\n";

struct Options {
    std::string command;
    std::string dataDir;
    // An empty optional means "not given". Parse's final checks rely on that to tell a missing
    // --from or --to from any real time.
    std::optional<TDateTime> now, from, to;
    std::vector<std::string> types;
    std::string out;
    // 0 is both the default and a valid value, so an explicit "--scheme 0" passes the report-only
    // check for any command.
    int scheme = 0;
};

std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The lambda advances the loop's own index, so a value is consumed and never read again as
        // an argument. At the end of args it sets error and gives nullopt.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        auto time = [&](std::optional<TDateTime>& slot) {
            const auto v = value();
            if (!v) return false;
            // A repeated option overwrites the earlier slot, and a failed parse leaves the slot
            // empty.
            slot = ParseIsoDateTime(*v);
            if (!slot)
                error = a + ": \"" + *v + "\" is not a date-time of the form YYYY-MM-DD hh:mm[:ss[.zzz]]";
            return slot.has_value();
        };
        if (a == "--data-dir") {
            const auto v = value();
            if (!v) return std::nullopt;
            // The comma operator sets error and returns nullopt in one statement; the same idiom
            // recurs below.
            if (v->empty()) return error = "--data-dir needs a folder", std::nullopt;
            o.dataDir = *v;
        } else if (a == "--now") {
            if (!time(o.now)) return std::nullopt;
        } else if (a == "--from") {
            if (!time(o.from)) return std::nullopt;
        } else if (a == "--to") {
            if (!time(o.to)) return std::nullopt;
        } else if (a == "--type") {
            const auto v = value();
            if (!v) return std::nullopt;
            o.types.push_back(*v);
        } else if (a == "--out") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (v->empty()) return error = "--out needs a folder", std::nullopt;
            o.out = *v;
        } else if (a == "--scheme") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (v->size() != 1 || (*v)[0] < '0' || (*v)[0] > '3')
                return error = "--scheme takes 0, 1, 2 or 3", std::nullopt;
            o.scheme = (*v)[0] - '0';
        } else if (!a.empty() && a[0] == '-') {
            return error = "unknown option " + a, std::nullopt;
        } else if (o.command.empty()) {
            // The first bare word becomes the command; any later bare word is an error.
            o.command = a;
        } else {
            return error = "unexpected argument " + a, std::nullopt;
        }
    }
    if (o.command != "list" && o.command != "occurrences" && o.command != "report")
        return error = o.command.empty() ? "no command given" : "unknown command " + o.command, std::nullopt;
    // Period options given to list are refused rather than silently ignored.
    const bool periodOptions = o.from || o.to || !o.types.empty();
    if (o.command == "list" && periodOptions)
        return error = "list takes no --from, --to or --type", std::nullopt;
    if ((!o.out.empty() || o.scheme != 0) && o.command != "report")
        return error = "only report takes --out and --scheme", std::nullopt;
    if (o.command == "report" && o.out.empty()) return error = "report needs --out", std::nullopt;
    if (o.command != "list") {
        if (!o.from || !o.to) return error = o.command + " needs --from and --to", std::nullopt;
        // Equal --from and --to pass, giving a period of zero width.
        if (*o.from > *o.to) return error = "--from lies after --to", std::nullopt;
    }
    return o;
}

std::string TypeFilterName(const std::string& type, const BuiltInNames& builtIn) {
    // A single digit 0 to 4 picks a built-in type name by index, so "--type 2" filters by
    // builtIn[2]. Any other text, "5" or "02" included, is used as a type name as it stands.
    if (type.size() == 1 && type[0] >= '0' && type[0] <= '4')
        return builtIn[static_cast<std::size_t>(type[0] - '0')];
    return type;
}

void PrintList(const TaskList& tasks, std::ostream& out) {
    for (const auto& entry : tasks) {
        const TTask& t = *entry;
        out << t.ID << '\t' << EscapedField(DisplayText(t.Name)) << '\t' << EscapedField(DisplayText(t.Type))
            << '\t' << FormatIsoDateTime(t.Activation) << '\t' << FormatReal(t.Activation, '.') << '\t'
            << t.Ended << '\t' << t.Removed << '\t' << t.Snoozed << '\t' << t.CycleMode << '\t' << t.Cycle_1
            << '\t' << t.Cycle_2 << '\t' << t.NoWeekend << '\n';
    }
}

void PrintOccurrences(const TaskList& tasks, const Options& o, const Clock& clock, std::ostream& out) {
    // Digits map to the English core table's names, the same table Run loads the tasks with.
    const BuiltInNames builtIn = EnglishCoreMessages().BuiltInTypeNames();
    std::vector<std::string> types;
    for (const std::string& t : o.types)
        types.push_back(TypeFilterName(t, builtIn));
    ActivationRows rows(tasks, *o.from, *o.to, types, clock);
    // Each task's "\tID\tname\n", made when it gives its first row.
    std::vector<std::string> endings(tasks.Size());
    RowLineWriter lines(out);
    std::span<const ActivationRow> batch;
    while (rows.NextBatch(batch)) {
        for (const ActivationRow& row : batch) {
            std::string& ending = endings[row.task];
            if (ending.empty()) {
                const std::int32_t id = tasks[row.task].ID;
                ending = '\t' + std::to_string(id) + '\t' +
                         EscapedField(DisplayText(tasks.FindTask(id)->Name)) + '\n';
            }
            // Per row only the time is formatted; the task's cached ending is reused for all of
            // its later rows.
            lines.Add(row.activation, ending);
        }
        // Output that cannot be written (a full disk) ends the work instead of going on unseen.
        if (!out) return;
    }
    // The totals are read only after NextBatch has run dry, so they cover every row.
    lines.Append(std::to_string(rows.TaskCount()) + " tasks, " + std::to_string(rows.RowCount()) + " rows\n");
    // The Flush result is not checked here; Run's flush and stream check afterwards report a
    // failed write.
    lines.Flush();
}

// The same three files as the report window's Save, with the English texts and ISO dates.
int WriteReport(const TaskList& tasks, const Options& o, const Clock& clock, const std::string& resources,
                std::ostream& out, std::ostream& err) {
    if (!DirectoryExists(o.out)) {
        err << "tickmind-cli: the folder " << o.out << " does not exist or is not a folder\n";
        return ExitUsage;
    }
    // The page's texts come from the shipped English language file; the core's own table
    // lacks them.
    Language english;
    // An empty resources folder means there is no shipped file to load, so loading is not even
    // tried.
    const bool loaded = !resources.empty() &&
                        english.LoadLanguageFile(resources + "/language/" + std::string(EnglishLanguageFile));
    if (!loaded) err << "tickmind-cli: the English language file was not found among the shipped files\n";
    // A missing English file only warns, and the report still runs on the core table.
    const MessageSource& messages =
        loaded ? static_cast<const MessageSource&>(english) : EnglishCoreMessages();
    const BuiltInNames builtIn = messages.BuiltInTypeNames();
    std::vector<std::string> types;
    for (const std::string& t : o.types)
        types.push_back(TypeFilterName(t, builtIn));
    constexpr const char* DatePattern = "yyyy-MM-dd";
    const Report report =
        CollectReport(tasks, *o.from, *o.to, types, clock, ReportRowTexts::From(messages, DatePattern), {});
    if (report.tooLarge) {
        // The same limit as the report window's, in the same words, and nothing is written.
        const std::string text = loaded ? english.Line(Wnd10, LineReportTooLarge).value_or(ReportTooLargeText)
                                        : std::string(ReportTooLargeText);
        // The row limit is passed as a 64-bit integer argument for the message's placeholder.
        err << "tickmind-cli: " << FormatMessage(text, {static_cast<std::int64_t>(ReportRowLimit)}) << "\n";
        return ExitUsage;
    }
    const std::string html = ReportHtmlBytes(report, ReportPageTexts::From(messages, DatePattern),
                                             {*o.from, *o.to, clock.Now()}, "");
    // Without a resources folder the picture path stays empty and is handed to WriteReportFiles as
    // such.
    const std::string dot = resources.empty() ? std::string() : resources + "/" + std::string(ReportDotName);
    const WriteResult written = WriteReportFiles(o.out, ReportHtmlName, html, o.scheme, dot);
    if (!written.ok) {
        err << "tickmind-cli: the report could not be written: " << written.error << "\n";
        return ExitDataError;
    }
    // Checked after the write, so a missing picture only warns and the exit code stays ExitOk.
    if (!FileExists(dot))
        err << "tickmind-cli: " << ReportDotName << " was not found among the shipped files\n";
    out << report.TaskCount() << " tasks, " << report.RowCount() << " rows\n";
    return ExitOk;
}

} // namespace

int Run(const std::vector<std::string>& args, const DataFolderEnv& env, std::ostream& out, std::ostream& err,
        const std::string& resources) {
    // Help is recognised only as the sole argument; "--help list" fails later as an unknown
    // option.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << Usage;
        return ExitOk;
    }
    std::string error;
    const auto options = Parse(args, error);
    if (!options) {
        err << "tickmind-cli: " << error << "\n" << Usage;
        return ExitUsage;
    }
    // An empty dataDir leaves the choice of folder to ResolveDataFolder and the environment.
    const std::string folder = ResolveDataFolder(options->dataDir, env);
    if (!DirectoryExists(folder)) {
        err << "tickmind-cli: the data folder " << folder << " does not exist or is not a folder\n";
        return ExitDataError;
    }
    std::unique_ptr<Clock> clock;
    // A --now time makes runs repeatable; the same clock serves loading and every command.
    if (options->now)
        clock = std::make_unique<FixedClock>(*options->now);
    else
        clock = std::make_unique<SystemClock>();

    TaskList tasks;
    const std::string path = DataFile(folder, std::string(TaskFileName));
    const LoadResult loaded = LoadTaskFile(tasks, path, false, EnglishCoreMessages(), *clock);
    // Only an unreadable file stops the run. Any other status, a missing file among them, goes on
    // with whatever the list holds.
    if (loaded.status == ReadResult::Status::Unreadable) {
        err << "tickmind-cli: " << loaded.error << "\n";
        return ExitDataError;
    }
    if (options->command == "list")
        PrintList(tasks, out);
    else if (options->command == "report")
        return WriteReport(tasks, *options, *clock, resources, out, err);
    else
        PrintOccurrences(tasks, *options, *clock, out);
    // Flushing before the check catches write errors still held in the stream's buffer, such as a
    // full disk. list and occurrences end here, while report returns its own code earlier.
    out.flush();
    if (out) return ExitOk;
    err << "tickmind-cli: the output could not be written\n";
    return ExitDataError;
}

} // namespace tickmind::cli
