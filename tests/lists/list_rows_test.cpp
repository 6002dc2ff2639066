/*
 * Checks the list-row helpers against a fixed Now, then checks window snapping to a work area. The
 * helpers are list membership (trash, all, hot with all, hot alone), the column texts and state
 * image of a row, row comparison under each sort setting, and the sort column of a caption. Every
 * case builds its task with Task, which makes Start and Activation one moment. Each case then
 * changes a single field, so each expectation rests on that one change.
 */
#include <gtest/gtest.h>

#include "lists/list_rows.h"

namespace tickmind {
namespace {

// Fixed moment for every time check. Offsets are in days: Now + 0.5 is twelve hours later and Now
// + 7 a week later.
const TDateTime Now = ComposeDateTime(2026, 12, 12, 12, 0, 0, 0);

// A nonzero mode makes the task cyclic with Cycle_1 = 2 and Cycle_2 = 1, which the row test below
// expects to read as every 1 day(s).
TTask Task(const char* name, TDateTime activation, int mode = 0) {
    TTask t;
    // ID stays 0 unless a case sets IdRemovedForGood, which takes a removed task out of the trash
    // list as well.
    t.ID = 0;
    t.Name = name;
    t.Start = t.Activation = activation;
    t.CycleMode = mode;
    if (mode) t.Cycle_1 = 2, t.Cycle_2 = 1;
    return t;
}

// Each case changes one field of a task due twelve hours after Now. Removed tasks leave All, and
// only a plainly removed one is in Trash. ToHot = 10 pulls a task due in a week into hot. An
// overdue task with DontRemindWhenOvertime still belongs in hot alone, but not in hot with all.
TEST(ListRows, WhichListATaskIsIn) {
    struct Case {
        const char* name;
        std::function<void(TTask&)> change;
        // Expected results of InTrash, InAll, InHotWithAll and BelongsInHot, in that order.
        bool trash, all, hotWithAll, hotOnly;
    };
    const Case cases[] = {
        {"soon", [](TTask&) {}, false, true, true, true},
        {"in a week", [](TTask& t) { t.Activation = Now + 7; }, false, true, false, false},
        {"lead time of ten days", [](TTask& t) { t.Activation = Now + 7, t.ToHot = 10; }, false, true, true,
         true},
        {"removed", [](TTask& t) { t.Removed = true; }, true, false, false, true},
        {"removed for good", [](TTask& t) { t.Removed = true, t.ID = IdRemovedForGood; }, false, false, false,
         true},
        {"ended", [](TTask& t) { t.Ended = true; }, false, true, false, false},
        {"in reminder", [](TTask& t) { t.InReminder = true; }, false, true, false, false},
        {"no activation", [](TTask& t) { t.Activation = 0; }, false, true, false, true},
        {"overdue, not late", [](TTask& t) { t.Activation = Now - 1, t.DontRemindWhenOvertime = true; },
         false, true, false, true},
        {"overdue", [](TTask& t) { t.Activation = Now - 1; }, false, true, true, true},
    };
    for (const Case& c : cases) {
        // A fresh task for each case, so no change leaks into the next one.
        TTask t = Task("x", Now + 0.5);
        c.change(t);
        EXPECT_EQ(InTrash(t), c.trash) << c.name;
        EXPECT_EQ(InAll(t), c.all) << c.name;
        EXPECT_EQ(InHotWithAll(t, Now), c.hotWithAll) << c.name;
        EXPECT_EQ(BelongsInHot(t, Now), c.hotOnly) << c.name;
    }
}

// Columns are name, start, stop, a fourth column and cycle. The fourth shows activation with its
// weekday, except in Trash, where it shows the first line of Text.
TEST(ListRows, RowTextsOfEachList) {
    // en is the shipped English table. messages holds only the ids these rows need: the endless
    // text, two weekday names, the cycle pattern and its unit.
    const auto& en = EnglishCoreMessages();
    MessageTable messages({{1010, "<< Endless >>"},
                           {1100, "Sunday"},
                           {1102, "Tuesday"},
                           {2201, "every %d %s"},
                           {3007, "day(s)"}});
    TTask cyclic = Task("Water plants", ComposeDateTime(2026, 12, 15, 8, 30, 0, 0), 1);
    cyclic.Text = "First line  \r\nsecond";
    // The cyclic task has no Stop set, so its stop column shows message 1010 in Hot and in Trash
    // alike.
    const RowTexts hot = MakeRowTexts(cyclic, ListKind::Hot, messages, "dd.MM.yyyy");
    EXPECT_EQ(hot.columns[0], "Water plants");
    // The date format comes from the last argument and the time follows as hours and minutes: 15
    // December 2026 08:30 gives 15.12.2026 08:30.
    EXPECT_EQ(hot.columns[1], "15.12.2026 08:30");
    EXPECT_EQ(hot.columns[2], "<< Endless >>");
    // 15 December 2026 is a Tuesday, so message 1102 is added in parentheses.
    EXPECT_EQ(hot.columns[3], "15.12.2026 08:30 (Tuesday)");
    EXPECT_EQ(hot.columns[4], "every 1 day(s)");
    const RowTexts trash = MakeRowTexts(cyclic, ListKind::Trash, messages, "dd.MM.yyyy");
    EXPECT_EQ(trash.columns[2], "<< Endless >>");
    // Only the first line of Text is kept, the blanks before its CR LF are dropped, and three dots
    // are appended.
    EXPECT_EQ(trash.columns[3], "First line...");

    TTask single = Task("Dentist", ComposeDateTime(2026, 12, 13, 9, 0, 0, 0));
    single.Stop = ComposeDateTime(2026, 12, 20, 10, 0, 0, 0);
    single.Snoozed = true;
    // With d/M/yy, 13 December 2026 9:00 gives 13/12/26 09:00.
    const RowTexts all = MakeRowTexts(single, ListKind::All, messages, "d/M/yy");
    EXPECT_EQ(all.columns[2], ""); // a single task has no Stop in Hot and All
    // This snoozed single task shows an asterisk between time and weekday; the unsnoozed cyclic
    // task above shows none.
    EXPECT_EQ(all.columns[3], "13/12/26 09:00 * (Sunday)");
    EXPECT_EQ(all.columns[4], "");
    // Trash does show a single task's Stop in the same date format. Once Stop is zero, that column
    // is empty.
    EXPECT_EQ(MakeRowTexts(single, ListKind::Trash, en, "d/M/yy").columns[2], "20/12/26 10:00");
    single.Stop = 0;
    EXPECT_EQ(MakeRowTexts(single, ListKind::Trash, en, "d/M/yy").columns[2], "");

    // Names and texts of files from the Windows versions (Windows-1250) are shown as UTF-8.
    TTask old = Task("Zap\xB3"
                     "a\xE6 czynsz",
                     ComposeDateTime(2026, 12, 13, 9, 0, 0, 0));
    old.Text = "\xA3\xF3"
               "d\x9F\r\nmore";
    // The Trash row's fourth column goes through the same conversion before it is cut at the first
    // line break.
    const RowTexts oldRow = MakeRowTexts(old, ListKind::Trash, messages, "d/M/yy");
    EXPECT_EQ(oldRow.columns[0], "Zapłać czynsz");
    EXPECT_EQ(oldRow.columns[3], "Łódź...");

    // The image is 0 for cyclic and 1 for single, and two higher once Ended: cyclic 0 becomes 2,
    // single 1 becomes 3.
    EXPECT_EQ(StateImage(cyclic), 0);
    EXPECT_EQ(StateImage(single), 1);
    cyclic.Ended = single.Ended = true;
    EXPECT_EQ(StateImage(cyclic), 2);
    EXPECT_EQ(StateImage(single), 3);
}

// A sort setting is {column, ascending, special}. Column -1 uses the name comparer passed in, and
// other numbers pick a date column.
TEST(ListRows, SortOrders) {
    auto byName = [](const TTask& a, const TTask& b) { return a.Name.compare(b.Name); };
    // early is named Beta and comes a day before Alpha, so name order and date order disagree.
    // Each assertion therefore shows which order was used.
    const TTask early = Task("Beta", Now), late = Task("Alpha", Now + 1);
    TTask endedEarly = Task("Gamma", Now - 1);
    endedEarly.Ended = true;
    // Names: ascending is A to Z.
    EXPECT_GT(CompareRows(early, late, {-1, true, false}, ListKind::All, byName), 0);
    EXPECT_LT(CompareRows(early, late, {-1, false, false}, ListKind::All, byName), 0);
    // Dates the other way round: ascending puts the latest first.
    EXPECT_GT(CompareRows(early, late, {2, true, false}, ListKind::All, byName), 0);
    EXPECT_LT(CompareRows(early, late, {2, false, false}, ListKind::All, byName), 0);
    EXPECT_EQ(CompareRows(early, early, {0, true, false}, ListKind::Hot, byName), 0);
    // The special sort: ended tasks last, each group earliest first, whatever the direction.
    for (bool asc : {true, false}) {
        // endedEarly lies a day before early yet sorts after it because it is ended, in both
        // directions.
        EXPECT_GT(CompareRows(endedEarly, early, {2, asc, true}, ListKind::All, byName), 0);
        EXPECT_LT(CompareRows(early, late, {2, asc, true}, ListKind::All, byName), 0);
    }
    // Only the All list sorts specially.
    EXPECT_LT(CompareRows(endedEarly, early, {2, false, true}, ListKind::Hot, byName), 0);

    const std::array<std::string, 6> captions = {"Name", "Start", "Stop", "Activation", "Cycle", "Text"};
    bool found = false;
    // The result is one less than the caption's position, so Name, the first caption, gives -1 and
    // Activation, the fourth, gives 2.
    EXPECT_EQ(SortColumnOfCaption("Name", captions, &found), -1);
    EXPECT_TRUE(found);
    EXPECT_EQ(SortColumnOfCaption("Activation", captions, &found), 2);
    // Cycle and Text are not sortable, so found turns false; the returned value is not checked.
    SortColumnOfCaption("Cycle", captions, &found);
    EXPECT_FALSE(found);
    SortColumnOfCaption("Text", captions, &found);
    EXPECT_FALSE(found);
}

} // namespace
} // namespace tickmind

#include "mainwindow/work_area_snap.h"

namespace tickmind {
namespace {

// An edge within twenty pixels of the area's matching edge, on either side, is moved onto it. For
// example, x 15 becomes 0 while x 25 stays. The right edge 870 + 400 = 1270 lies 10 short of 1280,
// so x becomes 880. At 850 + 400 = 1250 it is 30 off and stays.
TEST(WorkAreaSnap, EdgesWithinTwentyPixels) {
    struct Case {
        int x, y, expectX, expectY;
    };
    const SnapRect area{0, 0, 1280, 770}; // a panel of 30 pixels at the bottom of an 800-pixel screen
    // The window is 400 x 300.
    for (const Case& c : {Case{15, 100, 0, 100}, Case{25, 100, 25, 100}, Case{-15, 100, 0, 100},
                          Case{870, 100, 880, 100}, Case{850, 100, 850, 100}, Case{300, 455, 300, 470},
                          Case{300, 10, 300, 0}, Case{895, 485, 880, 470}}) {
        int x = c.x, y = c.y;
        // The bottom edge 455 + 300 = 755 is 15 above 770, so y becomes 470. In the last case both
        // axes snap: 895 + 400 = 1295 gives x 880, and 485 + 300 = 785 gives y 470.
        SnapToWorkArea(x, y, 400, 300, area);
        EXPECT_EQ(x, c.expectX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.expectY) << c.x << "," << c.y;
    }
}

} // namespace
} // namespace tickmind
