/*
 * Drives RunTick with a fixed clock over small task lists and checks three things: which tasks
 * fire, which enter the Hot list, and what a tick reports about commands, imports and midnight.
 * ChooseSound and KindOfCommand are checked directly. Add builds tasks and returns a reference
 * into the list, so a test can adjust fields after appending. Tick maps the fired and newly Hot
 * ids back to names. Ticks change task state such as InReminder and Activation, so tests that tick
 * more than once depend on the order of their calls.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/cycle.h"
#include "engine/scheduler.h"

namespace tickmind {
namespace {

// Every test's reference instant; the other times are offsets from it in days, minutes or seconds.
const TDateTime Now = ComposeDateTime(2026, 12, 12, 12, 0, 0, 0);

// Start and Activation begin equal. A ToHot of 0.5 is what lets a task due a quarter day ahead
// enter Hot while one three days ahead does not.
TTask& Add(TaskList& list, const std::string& name, TDateTime activation) {
    auto t = std::make_unique<TTask>();
    t->Name = name;
    t->Start = t->Activation = activation;
    t->ToHot = 0.5;
    return list.Append(std::move(t));
}

struct TickRun {
    TickOutcome outcome;
    std::vector<std::string> firedNames, hotNames;
};

// hotRows holds the ids already shown in the Hot list, and the file-exists stub treats any path
// containing "missing" as absent. Names are read right after the tick, so each reported id is
// looked up and must still be in the list.
TickRun Tick(TaskList& tasks, TDateTime now, TickSettings settings = {},
             std::set<std::int32_t> hotRows = {}) {
    FixedClock clock(now);
    TickRun r;
    r.outcome = RunTick(
        tasks, now, settings, clock, [&](std::int32_t id) { return hotRows.count(id) > 0; },
        [](const std::string& path) { return path.find("missing") == std::string::npos; });
    for (const FiredTask& f : r.outcome.fired)
        r.firedNames.push_back(tasks.FindTask(f.id)->Name);
    for (std::int32_t id : r.outcome.enteredHot)
        r.hotNames.push_back(tasks.FindTask(id)->Name);
    return r;
}

TEST(Scheduler, AtMostThreeFirePerTickInListOrder) {
    TaskList tasks;
    // Listed out of time order on purpose: list order decides.
    for (const char* n : {"e", "b", "a", "d", "c"})
        Add(tasks, n, Now - (n[0] - 'a') * OneMinute);
    // Activations run from Now (a) back to four minutes before it (e), so every task is due. The
    // first tick still takes e, b, a as listed, leaving the older d and c for the next one.
    const TickRun first = Tick(tasks, Now);
    EXPECT_EQ(first.firedNames, (std::vector<std::string>{"e", "b", "a"}));
    // Firing puts a task in its reminder, which is what keeps it from firing again on the
    // following ticks.
    for (const FiredTask& f : first.outcome.fired)
        EXPECT_TRUE(tasks.FindTask(f.id)->InReminder);
    // Ten seconds later the first three are still open, so only the remaining two fire.
    const TickRun second = Tick(tasks, Now + 10 * OneSecond);
    EXPECT_EQ(second.firedNames, (std::vector<std::string>{"d", "c"}));
    EXPECT_TRUE(Tick(tasks, Now + 20 * OneSecond).firedNames.empty()); // all in their reminders
}

TEST(Scheduler, SkippedTasks) {
    TaskList tasks;
    // An activation of 0 counts as none. Each of the next four is skipped for its flag or its id
    // even though it is due, and "later" is a day ahead. "due" fires because an activation equal
    // to now counts.
    Add(tasks, "no activation", 0);
    Add(tasks, "ended", Now - 1).Ended = true;
    Add(tasks, "removed", Now - 1).Removed = true;
    Add(tasks, "open", Now - 1).InReminder = true;
    Add(tasks, "gone", Now - 1).ID = IdRemovedForGood;
    Add(tasks, "later", Now + 1);
    Add(tasks, "due", Now);
    const TickRun r = Tick(tasks, Now);
    EXPECT_EQ(r.firedNames, std::vector<std::string>{"due"});
    EXPECT_EQ(r.hotNames, std::vector<std::string>{"due"}); // fired and entering Hot in one tick
}

TEST(Scheduler, EnteringHotOnlyOnceTheHotListLacksIt) {
    TaskList tasks;
    Add(tasks, "soon", Now + 0.25);
    Add(tasks, "shown", Now + 0.25);
    Add(tasks, "far", Now + 3);
    // Both near tasks are a quarter day ahead and not yet due, so nothing fires. Hot row 1 is
    // "shown", the second appended, so only "soon" is reported as entering.
    const TickRun r = Tick(tasks, Now, {}, {1});
    EXPECT_EQ(r.hotNames, std::vector<std::string>{"soon"});
    EXPECT_TRUE(r.firedNames.empty());
}

TEST(Scheduler, SoundChoice) {
    auto exists = [](const std::string& p) { return p.find("missing") == std::string::npos; };
    struct Case {
        std::string sound, favourite;
        bool again, noWindow;
        SoundChoice expected;
    };
    // The marker byte the special values start with: one alone gives System, two use the favourite
    // file, three followed by a number pick a melody.
    const std::string b = "\x95";
    // Each row gives the task's sound, the favourite path, PlaySndAgain and NoWindow, then the
    // expected choice. Quotes around a path are stripped, and an unknown or non-numeric melody
    // gives 0. The repeat flag is dropped when NoWindow is set, and a path the stub reports
    // missing falls back to System.
    const Case cases[] = {
        {"", "", false, false, {}},
        {b, "", false, false, {SoundChoice::System, 0, "", false}},
        {b + b + b + "7", "", false, false, {SoundChoice::Melody, 7, "", false}},
        {b + b + b + "x", "", false, false, {SoundChoice::Melody, 0, "", false}},
        {b + b, "/snd/fav.wav", false, false, {SoundChoice::File, 0, "/snd/fav.wav", false}},
        {b + b, "", false, false, {SoundChoice::System, 0, "", false}},
        {"\"/snd/a b.wav\"", "", true, false, {SoundChoice::File, 0, "/snd/a b.wav", true}},
        {"/snd/a.wav", "", true, true, {SoundChoice::File, 0, "/snd/a.wav", false}},
        {"/snd/missing.wav", "", true, false, {SoundChoice::System, 0, "", false}},
        {"\"", "", false, false, {SoundChoice::System, 0, "", false}},
        {b + b + b + "20", "", false, false, {SoundChoice::Melody, 0, "", false}}, // no such melody: "OK"
        {"\"/snd/a.wav", "", false, false, {SoundChoice::File, 0, "/snd/a.wav", false}}, // unclosed quote
        {b + b, "\"/snd/fav.wav\"", false, false, {SoundChoice::File, 0, "/snd/fav.wav", false}},
    };
    for (const Case& c : cases) {
        TTask t;
        t.Sound = c.sound;
        t.PlaySndAgain = c.again;
        t.NoWindow = c.noWindow;
        // Streaming c.sound labels a failing row with its sound string.
        EXPECT_EQ(ChooseSound(t, c.favourite, exists), c.expected) << c.sound;
    }
}

TEST(Scheduler, ShutdownCommandsSettleTheirTaskAtOnce) {
    // toTrash is the second TickSettings value; with it set, the ended single task is also marked
    // Removed.
    for (bool toTrash : {false, true}) {
        TaskList tasks;
        TTask& single = Add(tasks, "halt", Now - OneMinute);
        single.Command = ShutdownCommandPrefix + "2";
        TTask& cyclic = Add(tasks, "daily halt", ComposeDateTime(2026, 12, 1, 11, 59, 0, 0));
        cyclic.Command = ShutdownCommandPrefix + "1";
        // Accepted starts at 0 so the check below shows the tick moved it along with Activation.
        cyclic.CycleMode = 1, cyclic.Cycle_1 = UnitDay, cyclic.Cycle_2 = 1, cyclic.Accepted = 0;
        cyclic.Activation = Now - OneMinute;
        const TickRun r = Tick(tasks, Now, {"", toTrash});
        ASSERT_EQ(r.firedNames.size(), 2u);
        EXPECT_EQ(r.outcome.fired[0].command, CommandKind::Shutdown);
        EXPECT_TRUE(r.outcome.saveForCommand);
        EXPECT_TRUE(single.Ended);
        EXPECT_EQ(single.Removed, toTrash);
        // Its occurrence at 11:59 on the 12th was a minute past when it fired at noon, so the next
        // daily one is 11:59 on the 13th. The cyclic task moves on instead of ending.
        EXPECT_EQ(cyclic.Activation, ComposeDateTime(2026, 12, 13, 11, 59, 0, 0));
        EXPECT_EQ(cyclic.Accepted, cyclic.Activation);
        EXPECT_FALSE(cyclic.Ended);
    }
}

TEST(Scheduler, AShutdownTaskThatFiredOnTimeIsNotEndedAsOvertime) {
    // Every 2 days from Wednesday: Sunday's occurrence moves back to Friday, which has just passed.
    const TDateTime friday = ComposeDateTime(2026, 12, 11, 9, 0, 0, 0);
    TaskList tasks;
    TTask& t = Add(tasks, "halt", friday - 2);
    t.Command = ShutdownCommandPrefix + "1";
    t.CycleMode = 1, t.Cycle_1 = UnitDay, t.Cycle_2 = 2, t.NoWeekend = 1;
    t.DontRemindWhenOvertime = true;
    t.Activation = friday;
    // One second after the Friday activation, the task fires despite DontRemindWhenOvertime and
    // must move on rather than end. Two-day steps from Wednesday give Friday, then Sunday (pulled
    // back to the passed Friday), then Tuesday.
    ASSERT_EQ(Tick(tasks, friday + OneSecond).firedNames.size(), 1u);
    EXPECT_FALSE(t.Ended);
    EXPECT_EQ(t.Activation, friday + 4); // Tuesday
}

TEST(Scheduler, AnImportCommandEndsTheTick) {
    TaskList tasks;
    // The walk stops after the import task, so "next", due at the same instant, waits for the
    // following tick.
    Add(tasks, "import", Now).Command = ImportCommandPrefix + "2:/home/u/tasks.dat";
    Add(tasks, "next", Now);
    const TickRun r = Tick(tasks, Now);
    EXPECT_EQ(r.firedNames, std::vector<std::string>{"import"});
    EXPECT_TRUE(r.outcome.endedByImport);
    EXPECT_TRUE(r.outcome.enteredHot.empty()); // the walk stopped there
    EXPECT_EQ(Tick(tasks, Now + 10 * OneSecond).firedNames, std::vector<std::string>{"next"});

    // A command without a recognised prefix is a command line, and an empty one is no command.
    EXPECT_EQ(KindOfCommand("xdg-open /tmp"), CommandKind::CommandLine);
    EXPECT_EQ(KindOfCommand(""), CommandKind::None);
}

TEST(Scheduler, ADamagedShutdownOrImportFiresAsAPlainReminder) {
    TaskList tasks;
    TTask& shutdown = Add(tasks, "no kind", Now);
    // Shutdown and import values the tick cannot use come back as Unusable. The task fires as an
    // ordinary reminder and the walk goes on to "next".
    shutdown.Command = ShutdownCommandPrefix + "16";
    Add(tasks, "no mode", Now).Command = ImportCommandPrefix + "4:/x.dat";
    Add(tasks, "next", Now);
    const TickRun r = Tick(tasks, Now, {"", true});
    EXPECT_EQ(r.firedNames, (std::vector<std::string>{"no kind", "no mode", "next"}));
    EXPECT_EQ(r.outcome.fired[0].command, CommandKind::Unusable);
    EXPECT_EQ(r.outcome.fired[1].command, CommandKind::Unusable);
    EXPECT_FALSE(r.outcome.endedByImport);
    EXPECT_FALSE(shutdown.Ended); // nothing goes down, so the reminder's answer settles it
    EXPECT_FALSE(shutdown.Removed);
    // A value whose kind bits are clear above "force" is the same order the editor shows.
    EXPECT_EQ(KindOfCommand(ShutdownCommandPrefix + "36"), CommandKind::Shutdown);
    EXPECT_EQ(KindOfCommand(ShutdownCommandPrefix + "0004"), CommandKind::Shutdown);
}

TEST(Scheduler, FirstMinuteAfterMidnight) {
    TaskList tasks;
    // Half a minute past midnight is inside the first minute and a full minute past is not; an
    // empty list still gets the flag.
    EXPECT_TRUE(Tick(tasks, ComposeDateTime(2026, 12, 13, 0, 0, 30, 0)).outcome.midnightMinute);
    EXPECT_FALSE(Tick(tasks, ComposeDateTime(2026, 12, 13, 0, 1, 0, 0)).outcome.midnightMinute);
}

} // namespace
} // namespace tickmind
