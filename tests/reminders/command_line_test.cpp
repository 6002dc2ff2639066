/*
 * Tests how a reminder's command becomes something to run. SubstituteCommand fills in %n and %t,
 * and SplitCommandLine breaks a line into words by shell quoting rules without expanding anything.
 * PlanCommand combines the two, then either opens the result as a document, folder or URL, runs it
 * as a program with arguments, or fails. LooksLikeUrl is checked on its own at the end.
 */
#include "reminders/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "support/temp_dir.h"

namespace tickmind {
namespace {

using Words = std::vector<std::string>;

// Builds a job with only the three fields these tests set; every other field keeps its default.
CommandJob Job(std::string command, std::string name = "", std::string text = "") {
    CommandJob job;
    job.command = std::move(command);
    job.name = std::move(name);
    job.text = std::move(text);
    return job;
}

struct SubstituteCase {
    const char* what;
    std::string command, name, text, expected;
};
// Lets gtest label each parameterized case by its description instead of printing the struct's
// bytes.
void PrintTo(const SubstituteCase& c, std::ostream* os) {
    *os << c.what;
}

class SubstituteTest : public ::testing::TestWithParam<SubstituteCase> {};

TEST_P(SubstituteTest, ReplacesNameThenText) {
    const SubstituteCase& c = GetParam();
    EXPECT_EQ(SubstituteCommand(c.command, c.name, c.text), c.expected);
}

// A name or text that itself holds %n or %t leaves the command untouched. The name pass does not
// rescan its own output, so "%nn" with name "a%" stays "a%n". The text pass does run over that
// output, so "%nt" becomes "a%t" and then "aT".
INSTANTIATE_TEST_SUITE_P(
    Cases, SubstituteTest,
    ::testing::Values(SubstituteCase{"text in a file name", "edit %t.txt", "Call", "plan", "edit plan.txt"},
                      SubstituteCase{"every marker", "%n-%n %t/%t", "a", "b", "a-a b/b"},
                      SubstituteCase{"name holds %t: guard", "edit %t.txt", "x%ty", "plan", "edit %t.txt"},
                      SubstituteCase{"name holds %n: guard", "say %n %t", "%n", "plan", "say %n %t"},
                      SubstituteCase{"text holds %n: guard", "say %n %t", "Call", "a%nb", "say %n %t"},
                      SubstituteCase{"text holds %t: guard", "say %n %t", "Call", "%t", "say %n %t"},
                      SubstituteCase{"no markers", "true", "n", "t", "true"},
                      SubstituteCase{"empty values", "[%n][%t]", "", "", "[][]"},
                      SubstituteCase{"replaced name not searched again", "%nn", "a%", "T", "a%n"},
                      SubstituteCase{"name forms %t with the command", "%nt", "a%", "T", "aT"}));

struct SplitCase {
    const char* what;
    std::string line;
    Words words;
};
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.what;
}

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsLikeAShell) {
    const SplitCase& c = GetParam();
    const SplitResult result = SplitCommandLine(c.line);
    // A successful split reports an empty error string.
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.words, c.words);
}

// Inside double quotes a backslash escapes only ", \, $ and `, and is otherwise kept. A
// backslash–newline pair vanishes, and a final lone backslash stays as itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    ::testing::Values(SplitCase{"blanks tabs newlines", " a  b\tc\nd ", {"a", "b", "c", "d"}},
                      SplitCase{"double and single quotes", R"("a b" 'c d')", {"a b", "c d"}},
                      SplitCase{"quotes join a word", R"(a"b c"d'e f')", {"ab cde f"}},
                      SplitCase{"empty quotes are a word", R"(a "" '' b)", {"a", "", "", "b"}},
                      SplitCase{"backslash escapes a blank", R"(a\ b \"c)", {"a b", "\"c"}},
                      SplitCase{"single quotes keep backslashes", R"('a\b\')", {"a\\b\\"}},
                      SplitCase{"double quotes escape only four", R"("\"\\\$\`\a")", {"\"\\$`\\a"}},
                      SplitCase{"no expansion",
                                "echo $HOME ; `id` $(id) * ~ |x",
                                {"echo", "$HOME", ";", "`id`", "$(id)", "*", "~", "|x"}},
                      SplitCase{"line continuation", "a\\\nb", {"ab"}},
                      SplitCase{"trailing backslash stays", "a\\", {"a\\"}},
                      SplitCase{"nothing", "  \t ", {}}));

TEST(SplitCommandLine, UnclosedQuoteIsAnError) {
    // In the last line the backslash escapes the closing quote, so the quote stays open; on any
    // error no words are returned.
    for (const char* line : {"\"abc", "'abc", "a \"b c", "a 'b\" c", "\"a\\\""}) {
        const SplitResult result = SplitCommandLine(line);
        EXPECT_NE(result.error, "") << line;
        EXPECT_TRUE(result.words.empty()) << line;
    }
}

// Whatever the task's text holds, it ends up as data inside the one word it was written in.
TEST(PlanCommand, SubstitutedTextStaysOneArgument) {
    const std::vector<std::string> texts = {"a b",    "\"quoted\" 'single'", "; rm -rf ~", "$(touch x)",
                                            "`id`",   "line1\nline2",        "\\",         "*",
                                            "a' \"b", "&& || > < |",         "",           "%"};
    for (const std::string& text : texts) {
        // %t appears once as a bare word and once inside single quotes, and each must come out as
        // exactly the text. Blanks, quotes, shell signs, newlines and backslashes in the text
        // never split or end the word, and an empty text still yields an empty word.
        const CommandJob job = Job("prog %t '--text=%t' x", "N", text);
        const CommandPlan plan = PlanCommand(job);
        EXPECT_EQ(plan.action, CommandAction::Run) << text;
        EXPECT_EQ(plan.words, (Words{"prog", text, "--text=" + text, "x"})) << text;
    }
}

TEST(PlanCommand, EmptyOrUnsplittableCommandFails) {
    // All of these fail with a message and no words: an empty command, a blank one, one left empty
    // after %n with an empty name, one with an empty first word, and one with an unclosed quote.
    const std::vector<CommandJob> jobs = {Job(""), Job("  \t"), Job("%n", ""), Job("'' arg"),
                                          Job("prog 'unclosed")};
    for (const CommandJob& job : jobs) {
        const CommandPlan plan = PlanCommand(job);
        EXPECT_EQ(plan.action, CommandAction::Fail) << job.command;
        EXPECT_NE(plan.error, "") << job.command;
        EXPECT_TRUE(plan.words.empty()) << job.command;
    }
}

TEST(PlanCommand, MegabyteCommand) {
    std::string command = "prog ";
    // 524288 copies of %n with a two-letter name must make one word of 1048576 letters.
    for (int i = 0; i < 512 * 1024; ++i)
        command += "%n";
    command += " tail";
    const CommandPlan plan = PlanCommand(Job(command, "ab", "t"));
    ASSERT_EQ(plan.action, CommandAction::Run);
    ASSERT_EQ(plan.words.size(), 3u);
    EXPECT_EQ(plan.words[1].size(), 1024u * 1024u);
    EXPECT_EQ(plan.words[1].find_first_not_of("ab"), std::string::npos);
    EXPECT_EQ(plan.words[2], "tail");
}

TEST(PlanCommand, OpensExistingDocumentsFoldersAndUrlsRunsTheRest) {
    test::TempDir dir;
    const std::string notes = dir.File("notes.txt");
    const std::string spaced = dir.File("my notes.txt");
    const std::string folder = dir.File("folder");
    const std::string program = dir.File("program.sh");
    const std::string spacedProgram = dir.File("My Tools/run.sh");
    std::filesystem::create_directory(dir.File("My Tools"));
    test::WriteBytes(spacedProgram, "#!/bin/sh\n");
    // owner_all includes execute permission, which makes this path a program to run rather than a
    // document to open.
    std::filesystem::permissions(spacedProgram, std::filesystem::perms::owner_all);
    test::WriteBytes(notes, "n");
    test::WriteBytes(spaced, "n");
    test::WriteBytes(program, "#!/bin/sh\n");
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    struct Case {
        std::string command, name;
        CommandAction action;
        std::string target;
        bool url;
        Words words;
    };
    const std::vector<Case> cases = {
        {notes, "", CommandAction::Open, notes, false, {}},
        {"'" + spaced + "'", "", CommandAction::Open, spaced, false, {}},
        {spaced, "", CommandAction::Open, spaced, false, {}},
        {dir.File("%n"), "notes.txt", CommandAction::Open, notes, false, {}},
        {folder, "", CommandAction::Open, folder, false, {}},
        {"https://example.org/?q=%n", "a b", CommandAction::Open, "https://example.org/?q=a b", true, {}},
        {"mailto:someone@example.org", "", CommandAction::Open, "mailto:someone@example.org", true, {}},
        {program, "", CommandAction::Run, "", false, {program}},
        {spacedProgram, "", CommandAction::Run, "", false, {spacedProgram}},
        {"www.example.com", "", CommandAction::Open, "http://www.example.com", true, {}},
        {"WWW.example.com/%n", "a", CommandAction::Open, "http://WWW.example.com/a", true, {}},
        {"www.example.com extra", "", CommandAction::Run, "", false, {"www.example.com", "extra"}},
        {notes + " extra", "", CommandAction::Run, "", false, {notes, "extra"}},
        {dir.File("missing.txt"), "", CommandAction::Run, "", false, {dir.File("missing.txt")}},
        {"C:\\x.txt", "", CommandAction::Run, "", false, {"C:x.txt"}},
        {"edit %t.txt", "", CommandAction::Run, "", false, {"edit", "plan.txt"}},
    };
    for (const Case& c : cases) {
        const CommandPlan plan = PlanCommand(Job(c.command, c.name, "plan"));
        EXPECT_EQ(plan.action, c.action) << c.command;
        EXPECT_EQ(plan.openTarget, c.target) << c.command;
        EXPECT_EQ(plan.openTargetIsUrl, c.url) << c.command;
        // Words matter only for Run, so they are compared only then.
        if (c.action == CommandAction::Run) {
            EXPECT_EQ(plan.words, c.words) << c.command;
        }
    }
}

TEST(LooksLikeUrl, SchemesAndNonSchemes) {
    struct Case {
        const char* text;
        bool url;
    };
    // Schemes match regardless of case but need something after them. An unknown scheme, a drive
    // letter, a leading digit, a plain path or empty text is not a URL.
    for (const Case c : {Case{"http://x", true}, Case{"HTTPS://x/y", true}, Case{"file:///tmp", true},
                         Case{"mailto:a@b", true}, Case{"MailTo:a@b", true}, Case{"https://", false},
                         Case{"mailto:", false}, Case{"C:\\x", false}, Case{"foo:bar", false},
                         Case{"1http://x", false}, Case{"/usr/bin/x", false}, Case{"", false}})
        EXPECT_EQ(LooksLikeUrl(c.text), c.url) << c.text;
}

} // namespace
} // namespace tickmind
