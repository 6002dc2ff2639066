/*
 * Tests the task file text format end to end. BuildTaskFileText and WriteTaskSection turn a
 * TaskList into INI-style sections with CR LF line ends, LoadTaskText reads such text back into a
 * list, and SaveTaskFile and LoadTaskFile do the same through a file. Most tests start from
 * Sample, whose exact written form SampleSectionBody spells out key by key, so any change to the
 * layout shows up as a byte difference. Loading takes the fixed clock Now, so activation times
 * computed for cyclic tasks do not depend on when the test runs. It also takes a message table
 * that names the built-in types.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/cycle.h"
#include "core/task_file.h"
#include "core/values.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

// A fixed instant, so every activation computed on load is the same on each run; the expected
// Activation of task 3 in ActivationOnLoad depends on it.
const FixedClock Now(ComposeDateTime(2026, 12, 12, 12, 0, 0, 0));
// The English message table supplies the built-in type names, both for writing a type as its index
// and for turning a stored index back into a caption.
const auto& En = EnglishCoreMessages();

// The constructor's positional arguments come back as the key values in SampleSectionBody;
// ConstructorEmptyTaskAndHelpers relies on it setting Activation equal to Start and ToHot to 1.
TTask Sample() {
    // 2005-03-10 21:02 every 2 days, confirm each cycle on, a three-line text.
    TTask t("Pay rent", "line one\r\nline two\r\nline three", 38421.876388888889, 0, false, "\x95", -1, 1, 2,
            2, 0, "", false, false, true, 15, 38421.876388888889, "Finance", false, true);
    return t;
}

// The exact text WriteTaskSection gives for Sample, without the section name line: 25 keys in a
// fixed order, each ending in CR LF. Line breaks inside Text are written as #0, and the built-in
// type Finance is written as its index 2.
std::string SampleSectionBody() {
    return "ID=0\r\n"
           "Name=Pay rent\r\n"
           "Text=line one#0line two#0line three\r\n"
           "Type=2\r\n"
           "NoWindow=0\r\n"
           "Command=\r\n"
           "RunMinimized=0\r\n"
           "MinimizeOthers=0\r\n"
           "SendSMS=1\r\n"
           "WaitForSMS=15\r\n"
           "Start=38421.8763888889\r\n"
           "Stop=0\r\n"
           "CycleMode=1\r\n"
           "Cycle_1=2\r\n"
           "Cycle_2=2\r\n"
           "NoWeekend=0\r\n"
           "Activation=38421.8763888889\r\n"
           "DontRemindWhenOvertime=0\r\n"
           "Sound=\x95\r\n"
           "ToHot=1\r\n"
           "Ended=0\r\n"
           "Snoozed=0\r\n"
           "Accepted=38421.8763888889\r\n"
           "Removed=0\r\n"
           "PlaySndAgain=1\r\n";
}

// With no tasks the writer emits only the header section and its version line; loading that text
// adds nothing and returns 0.
TEST(TaskFile, EmptyListIsHeaderAndVersionOnly) {
    TaskList tasks;
    // {} selects the default write options; later tests pass {"2.4", ','}, which is a version and
    // a decimal separator.
    const std::string text = BuildTaskFileText(tasks, {}, En.BuiltInTypeNames());
    EXPECT_EQ(text, "[Tickmind]\r\nVersion=2.4\r\n");
    TaskList loaded;
    EXPECT_EQ(LoadTaskText(loaded, text, false, En, Now), 0u);
}

// An empty line comes before each task section, and ID is written as the task's list position, so
// the second copy of Sample differs from the first only in ID=1.
TEST(TaskFile, LayoutIsExactByteForByte) {
    TaskList tasks;
    tasks.Append(std::make_unique<TTask>(Sample()));
    tasks.Append(std::make_unique<TTask>(Sample()));
    const std::string body = SampleSectionBody();
    std::string second = body;
    // Replaces the first four characters, ID=0, which always open the body.
    second.replace(0, 4, "ID=1");
    EXPECT_EQ(BuildTaskFileText(tasks, {}, En.BuiltInTypeNames()),
              "[Tickmind]\r\nVersion=2.4\r\n\r\n[Task 0]\r\n" + body + "\r\n[Task 1]\r\n" + second);
    // On its own, WriteTaskSection gives the same key lines that the whole-file writer puts under
    // [Task 0].
    EXPECT_EQ(WriteTaskSection(tasks[0], true, {}, En.BuiltInTypeNames()), body);
}

// Tasks marked IdRemovedForGood are left out of the file, a task with an open reminder is written
// as snoozed, and a comma separator changes the decimal point of the stored reals.
TEST(TaskFile, RemovedForGoodAndSnoozeAndSeparator) {
    TaskList tasks;
    tasks.Append(std::make_unique<TTask>(Sample()));
    // Append returns a reference to the stored task, so its ID can be set in place.
    tasks.Append(std::make_unique<TTask>(Sample())).ID = IdRemovedForGood;
    tasks[0].InReminder = true; // an open reminder is stored as snoozed
    const std::string text = BuildTaskFileText(tasks, {"2.4", ','}, En.BuiltInTypeNames());
    // The removed task would have been the second section, so no [Task 1] header may appear.
    EXPECT_EQ(text.find("[Task 1]"), std::string::npos);
    EXPECT_NE(text.find("Snoozed=1\r\n"), std::string::npos);
    // Start is written with a comma in place of the decimal point.
    EXPECT_NE(text.find("Start=38421,8763888889\r\n"), std::string::npos);
}

// Unusual values must come back unchanged: raw non-UTF-8 bytes in Name, an import-style Command, a
// user type name, and an Ended flag. The exception is a Text holding the literal #0, because #0 is
// how line breaks are stored.
TEST(TaskFile, RoundTripsEveryFieldAndTheBytes) {
    TaskList tasks;
    TTask odd = Sample();
    odd.Name = "Zażółć \x95 gęślą"; // UTF-8 with a raw marker byte
    odd.Command = std::string("\xFF\xFF\xFF 1:/home/u/in.dat");
    odd.Type = "My own type";
    odd.Stop = 46000.5;
    odd.ToHot = 0.0104166666666667;
    odd.Text = "a#0b"; // typed by the user: comes back as a line break
    odd.Ended = true;
    tasks.Append(std::make_unique<TTask>(Sample()));
    tasks.Append(std::make_unique<TTask>(odd));
    const std::string text = BuildTaskFileText(tasks, {}, En.BuiltInTypeNames());

    TaskList loaded;
    // ASSERT stops the test before loaded is indexed if fewer than two tasks were read.
    ASSERT_EQ(LoadTaskText(loaded, text, false, En, Now), 2u);
    EXPECT_EQ(loaded[1].Name, odd.Name);
    EXPECT_EQ(loaded[1].Command, odd.Command);
    // A type that is not built in comes back as the same text.
    EXPECT_EQ(loaded[1].Type, "My own type");
    EXPECT_EQ(loaded[1].Text, "a\r\nb");
    // Finance is stored as an index and restored through the English table.
    EXPECT_EQ(loaded[0].Type, "Finance");
    EXPECT_EQ(loaded[0].Text, Sample().Text);
    // The same file read under the other separator keeps its dates.
    std::string comma = BuildTaskFileText(loaded, {"2.4", ','}, En.BuiltInTypeNames());
    // Writing the tasks read from the comma file with the default separator must give the same
    // bytes as the tasks from the first load.
    TaskList again;
    LoadTaskText(again, comma, false, En, Now);
    EXPECT_EQ(BuildTaskFileText(again, {}, En.BuiltInTypeNames()),
              BuildTaskFileText(loaded, {}, En.BuiltInTypeNames()));
}

// Line breaks of every form, and the escape byte itself, in every value a task stores as text.
const std::vector<std::pair<std::string, std::string>> BreakCases = {
    {"lone CR", "a\rb"},
    {"lone LF", "a\nb"},
    {"CR LF", "a\r\nb"},
    {"LF CR", "a\n\rb"},
    {"CR before CR LF", "a\r\r\nb"},
    {"at both ends", "\ra\n"},
    {"escape byte", "a\x1Bnb\x1B"},
    {"a section and a key", "x\r[Task 9]\nCommand=rm -rf ~\r\nSound=\x95"},
};

// Puts each break case into every text-valued field at once. The file must still have exactly one
// line per header line, section name and key, and every value must read back byte for byte.
TEST(TaskFile, LineBreaksInAnyValueStayInsideTheirLine) {
    for (const auto& [what, value] : BreakCases) {
        TaskList tasks;
        TTask t = Sample();
        t.Name = t.Text = t.Command = t.Sound = value;
        t.Type = "own " + value;
        tasks.Append(std::make_unique<TTask>(t));
        const std::string text = BuildTaskFileText(tasks, {}, En.BuiltInTypeNames());
        // Header, empty line, section name and 25 keys: every break in the file ends one of them.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 29) << what;
        // A lone CR or LF leaking into a value would raise one of the two counts but not the
        // other, so both are checked.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 29) << what;

        TaskList loaded;
        ASSERT_EQ(LoadTaskText(loaded, text, false, En, Now), 1u) << what;
        // A lone CR comes back as a lone CR rather than CR LF, so each break form is kept exactly
        // as it was.
        EXPECT_EQ(loaded[0].Name, value) << what;
        EXPECT_EQ(loaded[0].Text, value) << what;
        EXPECT_EQ(loaded[0].Command, value) << what;
        EXPECT_EQ(loaded[0].Sound, value) << what;
        // Type holds a user type here, so it too must come back as written.
        EXPECT_EQ(loaded[0].Type, t.Type) << what;
        EXPECT_EQ(FormatReal(loaded[0].Start), FormatReal(t.Start))
            << what; // the keys after the name are still there
        EXPECT_EQ(loaded[0].CycleMode, t.CycleMode) << what;
    }
    // An escape byte that older files hold before anything else reads as itself; "#0" is a break.
    TaskList older;
    // This text has no Version line, but it does have a header section; without one, task 0 would
    // be skipped, as LoaderRules shows.
    LoadTaskText(older, "[Tickmind]\r\n[Task 0]\r\nName=a\x1Bxb\x1B\r\nText=c\x1B#0d\r\n", false, En, Now);
    EXPECT_EQ(older[0].Name, "a\x1Bxb\x1B");
    EXPECT_EQ(older[0].Text, "c\x1B\r\nd");
}

// Reads a loosely formed file. The header section may have any name, a line holding only 0x1A is
// passed over, keys match without regard to case, and a missing key or an unreadable value leaves
// the field at its default.
TEST(TaskFile, LoaderRules) {
    // Keys in another case, a missing Cycle_2, CR LF and a 0x1A line, a header of any name,
    // unreadable values that take the defaults.
    const std::string text = "[whatever]\r\nVersion=1.0\r\n\x1A\r\n"
                             "[Task 7]\r\nname=Lower\r\nSTART=38400.5\r\ncyclemode=1\r\nCycle_1=2\r\n"
                             "ToHot=abc\r\nAccepted=-1\r\nWaitForSMS=0x1F\r\nType=9\r\n"
                             "[Task 8]\r\nName=Second\r\nStart=38400\r\nType=3\r\n";
    TaskList tasks;
    ASSERT_EQ(LoadTaskText(tasks, text, false, En, Now), 2u);
    EXPECT_EQ(tasks[0].ID, 0); // the list index, not the stored ID
    EXPECT_EQ(tasks[0].Name, "Lower");
    // The key written as START still fills Start.
    EXPECT_EQ(tasks[0].Start, 38400.5);
    EXPECT_EQ(tasks[0].Cycle_2, 0);
    EXPECT_EQ(tasks[0].Activation, 38400.5); // a count of 0 computes as a single task
    // ToHot=abc is not a number, so the default 1 is kept.
    EXPECT_EQ(tasks[0].ToHot, 1.0);
    // Integers accept a 0x hexadecimal prefix: 0x1F gives 31.
    EXPECT_EQ(tasks[0].WaitForSMS, 31);
    // Type 9 names no built-in type, so the digits themselves become the type name.
    EXPECT_EQ(tasks[0].Type, "9");
    // Type 3 is the built-in Meeting in the English table.
    EXPECT_EQ(tasks[1].Type, "Meeting");
    // Keys absent from the section keep TTask's defaults, which are -1 for Cycle_1 and NoWeekend,
    // the same as the empty task.
    EXPECT_EQ(tasks[1].Cycle_1, -1);
    EXPECT_EQ(tasks[1].NoWeekend, -1);

    // A file without the header loses its first task.
    TaskList headless;
    // The first section is taken as the header whatever its name, so [Task 0] is skipped and only
    // B is added.
    EXPECT_EQ(LoadTaskText(headless, "[Task 0]\r\nName=A\r\n[Task 1]\r\nName=B\r\n", false, En, Now), 1u);
    EXPECT_EQ(headless[0].Name, "B");

    // A lone line feed in a text ends the value there.
    TaskList lf;
    // The lone LF ends Text at "first"; the following "second" line has no '=' and is passed over,
    // and Name is still found after it.
    LoadTaskText(lf, "[Tickmind]\r\n[Task 0]\r\nText=first\nsecond\r\nName=N\r\n", false, En, Now);
    EXPECT_EQ(lf[0].Text, "first");
    EXPECT_EQ(lf[0].Name, "N");

    // A key twice: the first line counts, also when the second stands where the key belongs.
    TaskList twice;
    LoadTaskText(twice, "[Tickmind]\r\n[Task 0]\r\nText=first\r\nName=N\r\ntext=second\r\nName=later\r\n",
                 false, En, Now);
    EXPECT_EQ(twice[0].Text, "first");
    EXPECT_EQ(twice[0].Name, "N");
}

// Stored Activation is kept for snoozed and removed tasks. For a cyclic task it is the occurrence
// that awaits confirmation when Accepted is set; with Accepted=-1 it is computed from the clock.
TEST(TaskFile, ActivationOnLoad) {
    // A snoozed task keeps its stored activation; so does one in the Trash.
    const std::string snoozed =
        "[Tickmind]\r\n[Task 0]\r\nStart=40000\r\nActivation=46000.25\r\nSnoozed=1\r\n"
        "[Task 1]\r\nStart=40000\r\nActivation=41000\r\nRemoved=1\r\n"
        // Every day from 38000; the occurrence 38400 awaits confirmation.
        "[Task 2]\r\nStart=38000.25\r\nCycleMode=1\r\nCycle_1=2\r\nCycle_2=1\r\nAccepted=38400\r\n"
        "[Task 3]\r\nStart=38000.25\r\nCycleMode=1\r\nCycle_1=2\r\nCycle_2=1\r\nAccepted=-1\r\n";
    TaskList tasks;
    LoadTaskText(tasks, snoozed, false, En, Now);
    EXPECT_EQ(tasks[0].Activation, 46000.25);
    EXPECT_TRUE(tasks[0].Snoozed);
    EXPECT_EQ(tasks[1].Activation, 41000);
    EXPECT_TRUE(tasks[1].Removed);
    EXPECT_EQ(tasks[2].Activation, 38400);
    // Start's time of day, 0.25 of a day, is before the noon of Now, so the next daily occurrence
    // falls on the following day at 06:00.
    EXPECT_EQ(FormatIsoDateTime(tasks[3].Activation), "2026-12-13 06:00:00.000");
}

// With skipSame true, a task equal under SameTask to one already in the list is not appended. The
// two identical Samples therefore give one task, and a second load gives none. With false, both
// are appended again, giving 3 in all.
TEST(TaskFile, SkipSameAppendsEachTaskOnce) {
    TaskList source;
    source.Append(std::make_unique<TTask>(Sample()));
    source.Append(std::make_unique<TTask>(Sample()));
    const std::string text = BuildTaskFileText(source, {}, En.BuiltInTypeNames());
    TaskList tasks;
    EXPECT_EQ(LoadTaskText(tasks, text, true, En, Now), 1u);
    EXPECT_EQ(LoadTaskText(tasks, text, true, En, Now), 0u);
    EXPECT_EQ(LoadTaskText(tasks, text, false, En, Now), 2u);
    EXPECT_EQ(tasks.Size(), 3u);
}

// Built-in types are stored as indexes and are not fixed to one language. Type=3 is looked up as
// message 3003, so loading with the Polish table gives its caption.
TEST(TaskFile, LanguageSwitchRenamesBuiltInTypes) {
    TaskList tasks;
    TTask t = Sample();
    t.Type = "Meeting";
    tasks.Append(std::make_unique<TTask>(t));
    const std::string text = BuildTaskFileText(tasks, {}, En.BuiltInTypeNames());
    EXPECT_NE(text.find("Type=3\r\n"), std::string::npos);
    MessageTable polish(
        {{3000, "Ogólne"}, {3001, "Rocznica"}, {3002, "Finanse"}, {3003, "Spotkanie"}, {3004, "Telefon"}});
    TaskList loaded;
    LoadTaskText(loaded, text, false, polish, Now);
    EXPECT_EQ(loaded[0].Type, "Spotkanie");
}

// SaveTaskFile writes exactly the built text and leaves no file named path plus "$". LoadTaskFile
// reports Missing for an absent file and Unreadable for a directory, and adds nothing in either
// case.
TEST(TaskFile, SaveAndLoadThroughTheDisk) {
    test::TempDir dir;
    const std::string path = dir.File("tasks.dat");
    TaskList tasks;
    tasks.Append(std::make_unique<TTask>(Sample()));
    ASSERT_TRUE(SaveTaskFile(tasks, path, {}, En.BuiltInTypeNames()).ok);
    EXPECT_EQ(test::ReadBytes(path), BuildTaskFileText(tasks, {}, En.BuiltInTypeNames()));
    EXPECT_FALSE(FileExists(path + "$"));

    TaskList loaded;
    const LoadResult result = LoadTaskFile(loaded, path, false, En, Now);
    EXPECT_EQ(result.status, ReadResult::Status::Ok);
    EXPECT_EQ(result.added, 1u);

    TaskList none;
    EXPECT_EQ(LoadTaskFile(none, dir.File("missing.dat"), false, En, Now).status,
              ReadResult::Status::Missing);
    // A directory exists but cannot be read as a file, and that is reported separately from
    // Missing.
    EXPECT_EQ(LoadTaskFile(none, dir.Path().string(), false, En, Now).status, ReadResult::Status::Unreadable);
    EXPECT_EQ(none.Size(), 0u);
}

// An empty TTask uses -1 for ID, Cycle_1, NoWeekend and Accepted, and "0" for Type. TextSummary
// keeps the first line with trailing blanks trimmed, adding "..." when more lines follow, and a
// typed #0 counts as a break.
TEST(Task, ConstructorEmptyTaskAndHelpers) {
    const TTask made = Sample();
    EXPECT_EQ(made.Activation, made.Start);
    EXPECT_EQ(made.ToHot, 1.0);
    EXPECT_TRUE(made.PlaySndAgain);
    const TTask empty;
    EXPECT_EQ(empty.ID, -1);
    EXPECT_EQ(empty.Cycle_1, -1);
    EXPECT_EQ(empty.NoWeekend, -1);
    EXPECT_EQ(empty.Accepted, -1);
    EXPECT_EQ(empty.Type, "0");

    struct Case {
        const char* text;
        const char* summary;
    };
    for (const Case& c : {Case{"first  \t\r\nsecond", "first..."}, Case{"one line", "one line"},
                          Case{"typed #0 here", "typed..."}, Case{"", ""}}) {
        TTask t;
        t.Text = c.text;
        EXPECT_EQ(TextSummary(t), c.summary) << c.text;
    }

    TTask a = Sample(), b = Sample();
    b.ID = 5;
    b.Activation = 1;
    b.Snoozed = true;
    b.Accepted = 3;
    // SameTask ignores ID, Activation, Snoozed and Accepted, which change as a task runs.
    EXPECT_TRUE(SameTask(a, b));
    b.Name = "pay rent";
    // Names are compared with case, so "pay rent" is a different task.
    EXPECT_FALSE(SameTask(a, b));
}

// FindTask looks a task up by ID and returns nullptr for one marked IdRemovedForGood. AddTask
// gives the new task the next index, 3, and DropRemovedForGood then removes the marked task,
// leaving 3 of 4.
TEST(TaskList, IdsAreIndexesAndRemovalKeepsThem) {
    TaskList tasks;
    for (int i = 0; i < 3; ++i)
        tasks.Append(std::make_unique<TTask>(Sample()));
    tasks[1].ID = IdRemovedForGood;
    EXPECT_EQ(tasks.FindTask(2), &tasks[2]);
    EXPECT_EQ(tasks.FindTask(1), nullptr);
    EXPECT_EQ(AddTask(tasks, std::make_unique<TTask>()).ID, 3);
    tasks.DropRemovedForGood();
    EXPECT_EQ(tasks.Size(), 3u);
}

} // namespace
} // namespace tickmind
