/*
 * Tests the tickmind-cli entry point, cli::Run, by passing it an argument vector and string
 * streams and then checking the exit code and the exact text written. CliTest saves four tasks to
 * a temporary tasks.dat, and the list, occurrences and report subcommands are run against it, with
 * --now fixing the current time so that next activations do not depend on the clock. The exit
 * codes follow one pattern: 0 on success, 1 when data or output cannot be read or written, and 2
 * for usage errors, which also print the usage text. Other tests cover control-character escaping,
 * the report row limit, task files that must not be read, how the data folder is found, and files
 * from the Windows versions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

#include "cli/cli.h"
#include "core/file_io.h"
#include "core/task_file.h"
#include "support/temp_dir.h"
#include "views/report_rows.h"

namespace tickmind {
namespace {

struct Outcome {
    int code;
    std::string out, err;
};

// Runs the command with captured streams; the default DataFolderEnv is empty, so tests that rely
// on the folder pass --data-dir.
Outcome RunCli(std::vector<std::string> args, DataFolderEnv env = {}) {
    std::ostringstream out, err;
    const int code = cli::Run(args, env, out, err);
    return {code, out.str(), err.str()};
}

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TaskList tasks;
        // Builds one task with Start and Activation equal and returns a reference to the stored
        // task, so a caller can set more fields on it.
        auto add = [&](const char* name, TDateTime start, int mode, int c1, int c2,
                       const char* type) -> TTask& {
            auto t = std::make_unique<TTask>();
            t->Name = name;
            t->Start = t->Activation = start;
            t->CycleMode = mode;
            t->Cycle_1 = c1;
            t->Cycle_2 = c2;
            t->Type = type;
            return tasks.Append(std::move(t));
        };
        add("Daily stand-up", ComposeDateTime(2026, 12, 1, 9, 30, 0, 0), 1, 2, 1, "Meeting");
        // The 10th of January 2027 is a Sunday, and NoWeekend moves that activation to Friday the
        // 8th, as the list output shows.
        add("Pay rent", ComposeDateTime(2026, 11, 10, 8, 0, 0, 0), 2, 9, 1, "Finance").NoWeekend = 1;
        add("Dentist", ComposeDateTime(2026, 12, 14, 15, 0, 0, 0), 0, -1, 0, "Gardening");
        add("Old call", ComposeDateTime(2026, 12, 1, 10, 0, 0, 0), 0, -1, 0, "Phone").Removed = true;
        const auto written =
            SaveTaskFile(tasks, m_dir.File("tasks.dat"), {}, EnglishCoreMessages().BuiltInTypeNames());
        ASSERT_TRUE(written.ok);
    }
    std::string Dir() const { return m_dir.Path().string(); }
    test::TempDir m_dir;
};

TEST_F(CliTest, ListPrintsEveryTaskInListOrder) {
    // Options may come before or after the subcommand; the occurrences tests put --data-dir after
    // it.
    const Outcome r = RunCli({"--data-dir", Dir(), "--now", "2026-12-12 12:00", "list"});
    EXPECT_EQ(r.code, 0) << r.err;
    // Each row gives the index, name, type, next activation and the same time as a day number. For
    // example, 9:30 is 9.5/24 = 0.3958333 of a day. The removed task keeps its stored 1 December
    // activation.
    EXPECT_EQ(r.out,
              "0\tDaily stand-up\tMeeting\t2026-12-13 09:30:00.000\t46369.3958333333\t0\t0\t0\t1\t2\t1\t-1\n"
              "1\tPay rent\tFinance\t2027-01-08 08:00:00.000\t46395.3333333333\t0\t0\t0\t2\t9\t1\t1\n"
              "2\tDentist\tGardening\t2026-12-14 15:00:00.000\t46370.625\t0\t0\t0\t0\t-1\t0\t-1\n"
              "3\tOld call\tPhone\t2026-12-01 10:00:00.000\t46357.4166666667\t0\t1\t0\t0\t-1\t0\t-1\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, OccurrencesOfAPeriodWithTypeFilters) {
    const Outcome all = RunCli(
        {"occurrences", "--data-dir", Dir(), "--from", "2026-12-12 00:00", "--to", "2026-12-15 00:00"});
    EXPECT_EQ(all.code, 0) << all.err;
    // The stand-up repeats daily at 09:30. The --to bound excludes 15 December, and the summary
    // counts distinct tasks (2) and rows (4).
    EXPECT_EQ(all.out, "2026-12-12 09:30:00.000\t0\tDaily stand-up\n"
                       "2026-12-13 09:30:00.000\t0\tDaily stand-up\n"
                       "2026-12-14 09:30:00.000\t0\tDaily stand-up\n"
                       "2026-12-14 15:00:00.000\t2\tDentist\n"
                       "2 tasks, 4 rows\n");
    // A built-in digit and a user type's name in another case; the 10th of January is a Sunday.
    const Outcome some = RunCli({"--data-dir", Dir(), "occurrences", "--from", "2026-12-12 00:00", "--to",
                                 "2027-01-31 00:00", "--type", "2", "--type", "gardening"});
    EXPECT_EQ(some.out, "2026-12-14 15:00:00.000\t2\tDentist\n"
                        "2027-01-08 08:00:00.000\t1\tPay rent\n"
                        "2 tasks, 2 rows\n");
}

TEST(Cli, ControlCharactersOfNamesAreEscaped) {
    test::TempDir dir;
    TaskList tasks;
    auto t = std::make_unique<TTask>();
    // Clears a terminal, hides a tab and a line break; a C1 CSI; a backslash that must stay unambiguous.
    t->Name = "a\x1B[2J\x1B[3Jb\tc\rd\ne\x7F\xC2\x9B"
              "31m\\x";
    t->Type = "own\x07";
    t->Start = t->Activation = ComposeDateTime(2026, 12, 14, 15, 0, 0, 0);
    tasks.Append(std::move(t));
    ASSERT_TRUE(SaveTaskFile(tasks, dir.File("tasks.dat"), {}, EnglishCoreMessages().BuiltInTypeNames()).ok);
    const std::string shown = "a\\x1b[2J\\x1b[3Jb\\tc\\rd\\ne\\x7f\\u009b31m\\\\x";

    const Outcome list = RunCli({"--data-dir", dir.Path().string(), "list"});
    EXPECT_EQ(list.out.substr(0, list.out.find("\t2026")), "0\t" + shown + "\town\\x07");
    const Outcome rows = RunCli({"--data-dir", dir.Path().string(), "occurrences", "--from",
                                 "2026-12-14 00:00", "--to", "2026-12-15 00:00"});
    EXPECT_EQ(rows.out, "2026-12-14 15:00:00.000\t0\t" + shown + "\n1 tasks, 1 rows\n");
    // Whatever the names hold, the output may contain no control byte other than the tab and
    // newline separators.
    for (const Outcome* r : {&list, &rows})
        for (char c : r->out)
            EXPECT_TRUE(c == '\t' || c == '\n' || static_cast<unsigned char>(c) >= 0x20)
                << static_cast<int>(c);
}

TEST_F(CliTest, OutputThatCannotBeWrittenEndsWithAMessage) {
    // A stream that takes nothing, as on a full disk: exit 1 and why, not a silent success.
    struct Full : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
        std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    } full;
    std::ostream out(&full);
    std::ostringstream err;
    const int code = cli::Run(
        {"--data-dir", Dir(), "occurrences", "--from", "2000-01-01 00:00", "--to", "2100-01-01 00:00"}, {},
        out, err);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err.str(), "tickmind-cli: the output could not be written\n");
}

TEST_F(CliTest, NeverWritesAFile) {
    // Records every file name and its content in the data folder, so any created, changed or
    // removed file alters the string.
    auto snapshot = [&] {
        std::string s;
        for (const auto& e : std::filesystem::directory_iterator(m_dir.Path()))
            s += e.path().filename().string() + ":" + test::ReadBytes(e.path().string()) + "\n";
        return s;
    };
    const std::string before = snapshot();
    RunCli({"--data-dir", Dir(), "list"});
    RunCli({"--data-dir", Dir(), "occurrences", "--from", "2026-01-01 00:00", "--to", "2027-01-01 00:00"});
    EXPECT_EQ(snapshot(), before);
}

// The report writes the same three files as the window's Save, and nothing into the data folder.
TEST_F(CliTest, ReportWritesThePageStylesheetAndPicture) {
    test::TempDir out;
    std::ostringstream o, e;
    // Scheme 3 and the Meeting filter leave only the stand-up, with three rows from 12 to 14
    // December. TICKMIND_RESOURCES gives the folder the stylesheet and picture come from.
    const int code = cli::Run({"--data-dir", Dir(), "--now", "2026-12-12 12:00", "report", "--from",
                               "2026-12-12 00:00", "--to", "2026-12-15 00:00", "--type", "Meeting",
                               "--scheme", "3", "--out", out.Path().string()},
                              {}, o, e, TICKMIND_RESOURCES);
    EXPECT_EQ(code, 0) << e.str();
    EXPECT_EQ(o.str(), "1 tasks, 3 rows\n");
    const std::string page = test::ReadBytes(out.File("TickmindReport.html"));
    EXPECT_NE(page.find("&nbsp;Daily stand-up</td>"), std::string::npos);
    EXPECT_NE(page.find("<title>Tickmind - Activation report</title>"), std::string::npos);
    // The type filter must keep Dentist off the page.
    EXPECT_EQ(page.find("Dentist"), std::string::npos);
    EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(test::ReadBytes(out.File("TickmindReport.css")).find("#cb9a9a"), std::string::npos);
    EXPECT_EQ(test::ReadBytes(out.File("dot.bmp")).size(), 122u);

    // A folder that is not there is a usage error; nothing is written anywhere.
    std::ostringstream o2, e2;
    // A missing --out folder is a usage error (exit 2), not a write failure.
    EXPECT_EQ(cli::Run({"--data-dir", Dir(), "report", "--from", "2026-12-12 00:00", "--to",
                        "2026-12-15 00:00", "--out", out.File("missing")},
                       {}, o2, e2, TICKMIND_RESOURCES),
              2);
    EXPECT_NE(e2.str().find("missing"), std::string::npos);
}

// A one-minute task fills a month's report; five years of it are refused with the window's words
// and nothing is written.
TEST(Cli, AReportPastTheRowLimitIsRefused) {
    test::TempDir data;
    TaskList tasks;
    auto t = std::make_unique<TTask>();
    t->ID = 0;
    t->Name = "Every minute";
    t->Type = "General";
    t->Start = t->Activation = ComposeDateTime(2026, 12, 1, 0, 0, 0, 0);
    t->CycleMode = 1;
    t->Cycle_1 = 0; // minutes
    t->Cycle_2 = 1;
    tasks.Append(std::move(t));
    ASSERT_TRUE(SaveTaskFile(tasks, data.File("tasks.dat"), {}, EnglishCoreMessages().BuiltInTypeNames()).ok);
    struct Case {
        const char* to;
        int code;
    };
    for (const Case c : {Case{"2027-01-01 00:00", 0}, Case{"2031-12-01 00:00", 2}}) {
        test::TempDir out;
        std::ostringstream o, e;
        const int code = cli::Run({"--data-dir", data.Path().string(), "--now", "2026-12-01 00:00", "report",
                                   "--from", "2026-12-01 00:00", "--to", c.to, "--out", out.Path().string()},
                                  {}, o, e, TICKMIND_RESOURCES);
        EXPECT_EQ(code, c.code) << c.to << ": " << e.str();
        const bool written = std::filesystem::exists(out.File("TickmindReport.html"));
        EXPECT_EQ(written, c.code == 0) << c.to;
        if (c.code != 0) {
            EXPECT_NE(e.str().find("too large"), std::string::npos) << e.str();
            EXPECT_NE(e.str().find(std::to_string(ReportRowLimit)), std::string::npos) << e.str();
            // A refused report writes none of its three files.
            EXPECT_TRUE(std::filesystem::is_empty(out.Path())) << c.to;
        }
    }
}

// Each vector breaks one rule: an empty or misspelled command, a stray argument, an option the
// command does not take, a missing or unparseable value, an unknown option, a missing bound, a
// reversed range, 30 February, --out outside report, report without --out or --from, and scheme 4.
TEST(Cli, BadArgumentsGiveUsageAndExitTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{},
          {"lisst"},
          {"list", "extra"},
          {"list", "--from", "2026-01-01 00:00"},
          {"--now"},
          {"--now", "yesterday", "list"},
          {"--data-dir"},
          {"--bogus", "list"},
          {"occurrences", "--from", "2026-01-01 00:00"},
          {"occurrences", "--from", "2026-02-01 00:00", "--to", "2026-01-01 00:00"},
          {"occurrences", "--from", "2026-02-30 00:00", "--to", "2026-03-01 00:00"},
          {"occurrences", "--from", "2026-01-01 00:00", "--to", "2026-02-01 00:00", "--out", "/tmp"},
          {"report", "--from", "2026-01-01 00:00", "--to", "2026-02-01 00:00"},
          {"report", "--from", "2026-01-01 00:00", "--to", "2026-02-01 00:00", "--out", "/tmp", "--scheme",
           "4"},
          {"report", "--to", "2026-02-01 00:00", "--out", "/tmp"}}) {
        const Outcome r = RunCli(args);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: tickmind-cli"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
    // --help is the only call here that prints usage and still succeeds.
    EXPECT_EQ(RunCli({"--help"}).code, 0);
}

TEST(Cli, DataFolderProblems) {
    test::TempDir dir;
    // No such folder: a clear message and exit 1.
    const Outcome missing = RunCli({"--data-dir", dir.File("nowhere"), "list"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("nowhere"), std::string::npos);
    // A folder without tasks.dat has no tasks, as at start-up.
    const Outcome empty = RunCli({"--data-dir", dir.Path().string(), "occurrences", "--from",
                                  "2026-01-01 00:00", "--to", "2026-02-01 00:00"});
    EXPECT_EQ(empty.code, 0);
    EXPECT_EQ(empty.out, "0 tasks, 0 rows\n");
    // A tasks.dat that cannot be read.
    std::filesystem::create_directory(dir.File("tasks.dat"));
    const Outcome unreadable = RunCli({"--data-dir", dir.Path().string(), "list"});
    EXPECT_EQ(unreadable.code, 1);
    EXPECT_NE(unreadable.err.find("tasks.dat"), std::string::npos);
}

// A task file that is no file, or far too large, ends the run with a message naming it; none of
// them is read into memory or written.
TEST(Cli, TaskFilesThatCannotBeLoadedAreNamed) {
    // Each case makes tasks.dat something that must be refused before it is read: a link to an
    // endless device, a pipe with no writer that a plain read would wait on forever, and a file
    // one byte over MaxReadFileSize.
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    } const cases[] = {
        {"a link to /dev/zero",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"larger than any task file",
         [](const std::string& path) {
             test::WriteBytes(path, "[Tickmind]\r\nVersion=2.4\r\n");
             std::filesystem::resize_file(path, MaxReadFileSize + 1); // sparse: no disk is used
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string path = dir.File("tasks.dat");
        c.make(path);
        const Outcome r = RunCli({"--data-dir", dir.Path().string(), "list"});
        EXPECT_EQ(r.code, 1);
        // The message names the full path, and nothing reaches standard output.
        EXPECT_NE(r.err.find("cannot read " + path), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(Cli, DataFolderComesFromTheEnvironment) {
    // The explicit folder wins and loses its trailing slash. Otherwise the first field is used as
    // given, then an absolute second field plus /tickmind, then the third plus
    // /.local/share/tickmind; a relative second field is skipped.
    EXPECT_EQ(ResolveDataFolder("/x/", {"/home/t", "/xdg", "/h"}), "/x");
    EXPECT_EQ(ResolveDataFolder("", {"/home/t/", "/xdg", "/h"}), "/home/t");
    EXPECT_EQ(ResolveDataFolder("", {"", "/xdg", "/h"}), "/xdg/tickmind");
    EXPECT_EQ(ResolveDataFolder("", {"", "relative", "/h"}), "/h/.local/share/tickmind");
    EXPECT_EQ(ResolveDataFolder("", {"", "", "/h"}), "/h/.local/share/tickmind");
    test::TempDir dir;
    // With no --data-dir the folder comes from the first field, and an empty folder lists without
    // error.
    const Outcome r = RunCli({"list"}, {dir.Path().string(), "", ""});
    EXPECT_EQ(r.code, 0);
}

TEST(Cli, ReadsTaskFilesOfTheWindowsVersions) {
    // Windows-1250 text, CR LF lines and comma decimals.
    const Outcome r =
        RunCli({"--data-dir", TICKMIND_TEST_DATA "/legacy", "--now", "2005-03-01 12:00", "list"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The day fraction for 21:02 is 1262 / 1440 = 0.8763889.
    EXPECT_EQ(
        r.out,
        "0\tUrodziny Łucji\tAnniversary\t2005-03-10 21:02:00.000\t38421.8763888889\t0\t0\t0\t1\t5\t1\t-1\n"
        // the 10th of April 2005 is a Sunday: Friday the 8th
        "1\tZapłacić czynsz\tFinance\t2005-04-08 09:00:00.000\t38450.375\t0\t0\t0\t2\t9\t1\t1\n"
        // in the Trash: the stored activation stays
        "2\tStare spotkanie\tMeeting\t2005-02-17 12:00:00.000\t38400.5\t0\t1\t0\t0\t-1\t0\t-1\n");
}

} // namespace
} // namespace tickmind
