// The task editor and the cycle editor, driven through their controls offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

#include "core/cycle.h"
#include "core/settings_keys.h"
#include "core/task_file.h"
#include "editing/cycle_window.h"
#include "editing/optional_date_edit.h"
#include "editing/task_editor_rules.h"
#include "editing/task_editor_window.h"
#include "editing/task_type_manager.h"
#include "editing/type_images.h"
#include "support/app_services_fixture.h"
#include "support/fake_sound_player.h"
#include "support/temp_dir.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

// A control found the way the language tables find it, by its objectName.
template <typename T> T* Control(const QObject& window, const char* name) {
    // findChild searches every descendant and not only direct children, so controls inside layouts
    // and group boxes are found too. A missing control is recorded as a non-fatal failure with its
    // name, and the null pointer is still returned.
    T* control = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Now carries 640 ms. NowSecond is the same moment with the milliseconds dropped, which is what
// the editor stores as a new task's Start and Activation.
const TDateTime Now = ComposeDateTime(2026, 11, 20, 14, 25, 37, 640);
const TDateTime NowSecond = ComposeDateTime(2026, 11, 20, 14, 25, 37, 0);

// Dates are compared as ISO text to the millisecond. A failure then prints readable dates, and day
// fractions that differ only below a millisecond still compare equal.
std::string Iso(TDateTime t) {
    return FormatIsoDateTime(t);
}

class EditorFixture : public ::testing::Test, public test::AppServicesFixture {
  protected:
    // The fixture's clock stands at Now, so every default the editors take from the current time
    // can be predicted. A language that fails to load is recorded, and the test still runs.
    EditorFixture() : AppServicesFixture(Now) { EXPECT_TRUE(LoadTestLanguage()); }
    // Reads one line of a language section, converting the int index to the size_t the table
    // takes.
    std::string Line(int section, int line) const {
        return *m_language.Line(section, static_cast<std::size_t>(line));
    }
};

// ---- the cycle editor ----

class CycleFormTest : public EditorFixture {
  protected:
    // Each call builds a fresh parentless window owned by the unique_ptr, so every loop case
    // starts from its own values and its window is destroyed at the end of that iteration.
    std::unique_ptr<TTickmindCycleForm> Open(const CycleValues& values) {
        return std::make_unique<TTickmindCycleForm>(m_language, m_sound, values, nullptr);
    }
};

TEST_F(CycleFormTest, OpensOnTheGivenValuesAndReturnsThemUnchanged) {
    // The fields are mode, cycle1, cycle2, noWeekend and a flag. Mode 1 pairs a unit with a count,
    // mode 2 takes a day index (LastDayIndex included), and mode 3 takes a weekday mask: 42 is
    // 2+8+32, the bits of days 1, 3 and 5, and 127 sets all seven days.
    const CycleValues cases[] = {
        {1, UnitHour, 12, -1, false},
        {1, UnitMonth, 3, 1, true},
        {1, UnitDay, 2, 0, false},
        {2, LastDayIndex, 3, 0, false},
        {2, 0, 1, 1, true},
        {3, 42, 2, -1, false},
        {3, 127, 100, -1, true},
        // Stored with the weekend rule on cycles whose box the editor would not offer.
        {1, UnitMinute, 30, 1, false},
        {1, UnitHour, 1, 0, true},
        {1, UnitDay, 1, 1, false},
    };
    // ChosenValues reads the controls as they stand, and Values is what OK commits. Both must
    // equal the input, so opening a cycle and accepting it untouched loses nothing, including
    // weekend rules the box would not offer.
    for (const CycleValues& v : cases) {
        auto form = Open(v);
        EXPECT_EQ(form->ChosenValues(), v) << v.mode << " " << v.cycle1 << " " << v.cycle2;
        form->btnOKClick();
        EXPECT_EQ(form->Values(), v) << v.mode << " " << v.cycle1 << " " << v.cycle2;
    }
    // Mode 3 enables the day button and disables the count spin box that mode 1 uses. The mask 42
    // must show exactly days 1, 3 and 5 checked.
    auto weekdays = Open({3, 42, 2, -1, false});
    EXPECT_TRUE(Control<QRadioButton>(*weekdays, "rbtnMode3")->isChecked());
    EXPECT_TRUE(Control<QToolButton>(*weekdays, "btnDays")->isEnabled());
    EXPECT_FALSE(Control<QSpinBox>(*weekdays, "LMDSpinEdit3")->isEnabled());
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(Control<QListWidget>(*weekdays, "chklbDays")->item(d)->checkState() == Qt::Checked,
                  d == 1 || d == 3 || d == 5);
}

TEST_F(CycleFormTest, NoCycleOpensAsEveryMinuteAndOkReturnsIt) {
    // NoCycle is mode 0, which has no radio button, so the form opens on mode 1. Accepting it
    // unchanged therefore commits a one-minute cycle rather than no cycle.
    auto form = Open(NoCycle());
    EXPECT_TRUE(Control<QRadioButton>(*form, "rbtnMode1")->isChecked());
    form->btnOKClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->Values(), (CycleValues{1, UnitMinute, 1, -1, false}));
}

TEST_F(CycleFormTest, TheFridayRuleFollowsModeUnitAndCount) {
    // This follows WeekendRuleApplies. A unit of days with a count of 1 gives -1 and a disabled
    // box, while a count of 2 enables the box: unchecked gives 0 and checked gives 1. Hour units
    // give -1 again, mode 2 enables the box, and mode 3 gives -1.
    auto form = Open({1, UnitDay, 1, -1, false});
    EXPECT_FALSE(Control<QCheckBox>(*form, "cboxNoWeekend")->isEnabled());
    EXPECT_EQ(form->ChosenValues().noWeekend, -1);
    Control<QSpinBox>(*form, "LMDSpinEdit3")->setValue(2);
    EXPECT_TRUE(Control<QCheckBox>(*form, "cboxNoWeekend")->isEnabled());
    EXPECT_EQ(form->ChosenValues().noWeekend, 0);
    Control<QCheckBox>(*form, "cboxNoWeekend")->setChecked(true);
    EXPECT_EQ(form->ChosenValues().noWeekend, 1);
    Control<QComboBox>(*form, "LMDComboBox2")->setCurrentIndex(UnitHour);
    EXPECT_EQ(form->ChosenValues().noWeekend, -1);
    form->SelectMode(2);
    EXPECT_TRUE(Control<QCheckBox>(*form, "cboxNoWeekend")->isEnabled());
    form->SelectMode(3);
    EXPECT_EQ(form->ChosenValues().noWeekend, -1); // weekday cycles choose their days themselves

    // A stored rule stays with the cycle it was stored with; another cycle follows the rule above.
    auto stored = Open({1, UnitMinute, 30, 1, false});
    // A stored minute cycle with rule 1 keeps the box enabled even though minute units never take
    // the rule. Changing the unit drops the rule to -1, and returning to exactly the stored unit
    // and count brings the stored 1 back.
    EXPECT_TRUE(Control<QCheckBox>(*stored, "cboxNoWeekend")->isEnabled());
    Control<QComboBox>(*stored, "LMDComboBox2")->setCurrentIndex(UnitHour);
    EXPECT_EQ(stored->ChosenValues().noWeekend, -1);
    Control<QComboBox>(*stored, "LMDComboBox2")->setCurrentIndex(UnitMinute);
    EXPECT_EQ(stored->ChosenValues().noWeekend, 1);
}

// Unchecking all seven days makes the weekday mask -1, which IsCycleComplete refuses.
// SetNextAnswer answers the message in place of the user, and LastRequest records what would have
// been shown.
TEST_F(CycleFormTest, AnIncompleteCycleIsRefusedAndNoCycleClearsEverything) {
    auto form = Open({3, 42, 2, -1, true});
    for (int d = 0; d < 7; ++d)
        Control<QListWidget>(*form, "chklbDays")->item(d)->setCheckState(Qt::Unchecked);
    MessageDialogSeam::SetNextAnswer(MrOk);
    form->btnOKClick();
    const auto request = MessageDialogSeam::LastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, MsgKind::Error);
    EXPECT_EQ(request->caption, QStringLiteral("!Tickmind 2.4"));
    EXPECT_EQ(request->text.toStdString(), m_language.GetMessageText(2200));
    // After the refusal the dialog is not accepted, and Values still holds the opening values
    // because OK committed nothing.
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->Values(), (CycleValues{3, 42, 2, -1, true})); // still the given values

    // The no-cycle button accepts the dialog and commits NoCycle whatever the controls hold, even
    // right after a refused OK.
    form->btnNoCycleClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->Values(), NoCycle());
}

// The language text sets the window title after the "Tickmind - " prefix. It also refills the day
// list with numbered entries from "1." to "31." followed by the two language-named entries, the
// six-entry unit list and the seven weekday items.
TEST_F(CycleFormTest, TheLanguageCaptionsTheWindowAndRebuildsItsLists) {
    auto form = Open(NoCycle());
    EXPECT_EQ(form->windowTitle().toStdString(), "Tickmind - " + Line(Wnd05, 0));
    EXPECT_EQ(Control<QCheckBox>(*form, "cboxNoWeekend")->text().toStdString(), Line(Wnd05, 16));
    ASSERT_EQ(Control<QComboBox>(*form, "LMDComboBox1")->count(), DayListSize);
    EXPECT_EQ(Control<QComboBox>(*form, "LMDComboBox1")->itemText(0), QStringLiteral("1."));
    EXPECT_EQ(Control<QComboBox>(*form, "LMDComboBox1")->itemText(30), QStringLiteral("31."));
    EXPECT_EQ(Control<QComboBox>(*form, "LMDComboBox1")->itemText(NextToLastDayIndex).toStdString(),
              Line(Wnd05, 11));
    EXPECT_EQ(Control<QComboBox>(*form, "LMDComboBox1")->itemText(LastDayIndex).toStdString(),
              Line(Wnd05, 12));
    ASSERT_EQ(Control<QComboBox>(*form, "LMDComboBox2")->count(), 6);
    EXPECT_EQ(Control<QComboBox>(*form, "LMDComboBox2")->itemText(UnitYear).toStdString(), Line(SecData, 10));
    EXPECT_EQ(Control<QListWidget>(*form, "chklbDays")->item(6)->text().toStdString(), Line(Wnd05, 9));
}

// ---- the task editor ----

class TaskEditorTest : public EditorFixture {
  protected:
    // The user type is added after the built-in names, and the images are rebuilt after the type
    // list changes. The recording sound player goes into the services, so playback is recorded
    // rather than heard.
    TaskEditorTest() : m_types(m_language.BuiltInTypeNames()), m_images(TICKMIND_RESOURCES) {
        m_types.SetUserTypes(std::vector<TUserType>{{"Garden", "", 0, false}});
        m_images.Rebuild(m_types);
        m_services.soundPlayer = &m_player;
    }
    // Open wires two seams. The try-command callback collects jobs in m_tried instead of running
    // them. The file chooser records its start path and filter and returns m_chosenFile, so tests
    // set m_chosenFile before triggering a chooser. LoadTask(nullptr) opens a new task.
    std::unique_ptr<TTickmindAddForm> Open(TTask* task) {
        auto form =
            std::make_unique<TTickmindAddForm>(m_services, m_types, m_images, nullptr,
                                               [this](const CommandJob& job) { m_tried.push_back(job); });
        form->SetFileChooser([this](const QString&, const QString& start, const QString& filter) {
            m_dialogStarts.push_back(start);
            m_dialogFilters.push_back(filter);
            return m_chosenFile;
        });
        form->LoadTask(task);
        return form;
    }
    static TTask Cyclic() {
        TTask t;
        t.Name = "Rent";
        t.Start = ComposeDateTime(2026, 12, 1, 9, 0, 0, 0);
        t.Activation = t.Start;
        t.CycleMode = 1;
        t.Cycle_1 = UnitMonth;
        t.Cycle_2 = 1;
        t.Type = "data:2";
        t.ID = 7;
        return t;
    }
    // Serialises the task into its task-file section, so a whole task can be compared before and
    // after as one string.
    std::string Section(const TTask& t) const {
        return WriteTaskSection(t, false, {}, m_language.BuiltInTypeNames());
    }

    test::FakeSoundPlayer m_player;
    TTaskTypeManager m_types;
    TypeImages m_images;
    // Holds every CommandJob sent by the try button, in order.
    std::vector<CommandJob> m_tried;
    // Holds the start path and the filter of every file chooser call, in call order.
    std::vector<QString> m_dialogStarts;
    std::vector<QString> m_dialogFilters;
    // The path that each chooser call returns.
    QString m_chosenFile;
};

TEST_F(TaskEditorTest, ANewTaskWithoutDefaultsStartsNowWithADayInHotAndTheDefaultSound) {
    // No start or period defaults are written, so the start is the current time without its
    // milliseconds and the end date stays unchecked. Hot defaults to one day, which is stored as
    // 1.0 days.
    auto form = Open(nullptr);
    EXPECT_EQ(form->windowTitle().toStdString(), "Tickmind - " + Line(Wnd06, 0));
    EXPECT_FALSE(Control<OptionalDateEdit>(*form, "dtEndDate")->IsChecked());
    EXPECT_FALSE(Control<QTimeEdit>(*form, "dtEndTime")->isEnabled());
    EXPECT_TRUE(Control<OptionalDateEdit>(*form, "dtEndDate")->isEnabled());
    EXPECT_EQ(Control<QSpinBox>(*form, "spinToHot_1")->value(), 1);
    EXPECT_EQ(Control<QComboBox>(*form, "cboxToHot_2")->currentIndex(), HotDay);
    EXPECT_EQ(Control<QLabel>(*form, "lblSound")->text().toStdString(), m_language.GetMessageText(2300));
    EXPECT_EQ(Control<QLabel>(*form, "lblCycle")->text().toStdString(), m_language.GetMessageText(2303));
    EXPECT_EQ(Control<QComboBox>(*form, "cboxType")->currentText().toStdString(), Line(SecData, 0));
    EXPECT_EQ(Control<QComboBox>(*form, "cboxType")->count(), 6); // five built-in types and the user's one

    Control<QComboBox>(*form, "cboxName")->setEditText(QStringLiteral("Dentist"));
    // OK on a new task fills the editor's working copy. Accepted -1 means no confirmation, and ID
    // IdNotInList marks a task that is in no list yet.
    form->btnOKClick();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    const TTask& t = form->WorkingTask();
    EXPECT_EQ(Iso(t.Start), Iso(NowSecond));
    EXPECT_EQ(t.Stop, 0);
    EXPECT_EQ(t.ToHot, 1.0);
    EXPECT_EQ(t.Sound, "\x95");
    EXPECT_EQ(t.Type, Line(SecData, 0));
    EXPECT_EQ(t.Name, "Dentist");
    EXPECT_EQ(t.Accepted, -1);
    EXPECT_EQ(t.CycleMode, 0);
    EXPECT_EQ(t.ID, IdNotInList);
    EXPECT_EQ(Iso(t.Activation), Iso(NowSecond));
}

TEST_F(TaskEditorTest, StartAndStopDefaultsComeFromTheSettings) {
    struct Case {
        double addition, period;
        TDateTime now;
        std::string start, stop; // empty stop: unchecked
    } const cases[] = {
        {1.0 / 24, 0, Now, "2026-11-20 15:25:37.000", ""},
        {0.5, 0, Now, "2026-11-21 02:25:37.000", ""},
        {3.7, 1.0 / 24, Now, "2026-11-23 14:25:37.000", "2026-11-23 15:25:37.000"},
        {10, 400, Now, "2026-11-27 14:25:37.000", "2027-11-27 14:25:37.000"},
        {40, 0, Now, "2026-12-20 14:25:37.000", ""},
        {0, 40, ComposeDateTime(2027, 1, 31, 8, 0, 0, 0), "2027-01-31 08:00:00.000",
         "2027-02-28 08:00:00.000"},
    };
    // The clock and both float settings are set before Open because the editor reads them while
    // loading. The start follows DefaultStart: 1/24 adds an hour, 0.5 adds twelve hours, 3.7 gives
    // three whole days, 10 one week and 40 one month.
    for (const Case& c : cases) {
        m_clock.Set(c.now);
        m_settings.WriteFloatSetting("Settings\\Others", "DefTaskStartAddition", c.addition);
        m_settings.WriteFloatSetting("Settings\\Others", "DefTaskPeriod", c.period);
        auto form = Open(nullptr);
        form->btnOKClick();
        EXPECT_EQ(Iso(form->WorkingTask().Start), c.start) << c.addition;
        EXPECT_EQ(Control<OptionalDateEdit>(*form, "dtEndDate")->IsChecked(), !c.stop.empty()) << c.period;
        // Stop is the start moved by AddDefaultPeriod, and a period of 0 leaves the end unchecked.
        // In the last case Jan 31 plus one month gives Feb 28 because February lacks a 31st.
        if (!c.stop.empty()) {
            EXPECT_EQ(Iso(form->WorkingTask().Stop), c.stop) << c.period;
        }
    }
}

TEST_F(TaskEditorTest, ChangingATaskShowsItsOwnTimesAndATemplateKeepsTheNewOnes) {
    TTask task = Cyclic();
    task.Stop = ComposeDateTime(2027, 6, 30, 18, 0, 0, 0);
    task.ToHot = 3 * OneHour;
    auto form = Open(&task);
    EXPECT_EQ(form->windowTitle().toStdString(), "Tickmind - " + Line(Wnd06, 1));
    EXPECT_EQ(Control<QDateEdit>(*form, "dtStartDate")->date(), QDate(2026, 12, 1));
    EXPECT_EQ(Control<QTimeEdit>(*form, "dtStartTime")->time(), QTime(9, 0));
    EXPECT_TRUE(Control<OptionalDateEdit>(*form, "dtEndDate")->IsChecked());
    EXPECT_TRUE(Control<QTimeEdit>(*form, "dtEndTime")->isEnabled());
    EXPECT_EQ(Control<OptionalDateEdit>(*form, "dtEndDate")->Date(), QDate(2027, 6, 30));
    EXPECT_EQ(Control<QSpinBox>(*form, "spinToHot_1")->value(), 3);
    EXPECT_EQ(Control<QComboBox>(*form, "cboxToHot_2")->currentIndex(), HotHour);
    EXPECT_EQ(Control<QLabel>(*form, "lblCycle")->text().toStdString(), DescribeCycle(task, m_language));
    EXPECT_EQ(Control<QComboBox>(*form, "cboxType")->currentText().toStdString(), Line(SecData, 2));

    TTask prefilled = Cyclic();
    prefilled.ID = IdPrefilledNew;
    // IdPrefilledNew opens as a new task: it takes the new-task title and today's date from the
    // fixture clock instead of the task's December start, but keeps the prefilled name.
    auto pasted = Open(&prefilled);
    EXPECT_EQ(pasted->windowTitle().toStdString(), "Tickmind - " + Line(Wnd06, 0));
    EXPECT_EQ(Control<QDateEdit>(*pasted, "dtStartDate")->date(), QDate(2026, 11, 20));
    EXPECT_EQ(Control<QComboBox>(*pasted, "cboxName")->currentText(), QStringLiteral("Rent"));
}

TEST_F(TaskEditorTest, OkWritesIntoTheChangedTaskAndCancelLeavesItAsItWas) {
    TTask task = Cyclic();
    // These flags are set only so that OK's reset of them can be seen.
    task.Snoozed = true;
    task.Ended = true;
    task.Removed = true;
    const std::string before = Section(task);
    {
        auto form = Open(&task);
        Control<QComboBox>(*form, "cboxName")->setEditText(QStringLiteral("Other"));
        Control<QPlainTextEdit>(*form, "mmoText")->setPlainText(QStringLiteral("changed"));
        // The edits reach only the editor's working copy, so after cancel the task's section must
        // match byte for byte.
        form->reject();
        EXPECT_EQ(form->result(), 2);
    }
    EXPECT_EQ(Section(task), before);

    auto form = Open(&task);
    Control<QComboBox>(*form, "cboxName")->setEditText(QStringLiteral("Rent, new flat"));
    // OK writes into the task passed to LoadTask and keeps its ID. Activation is taken from the
    // December start, and the stored type reference is replaced by the language line it showed.
    form->btnOKClick();
    EXPECT_EQ(form->OriginalTask(), &task);
    EXPECT_EQ(task.Name, "Rent, new flat");
    EXPECT_EQ(task.ID, 7);
    EXPECT_FALSE(task.Snoozed || task.Ended || task.Removed); // every OK brings a task back
    EXPECT_EQ(Iso(task.Activation), "2026-12-01 09:00:00.000");
    EXPECT_EQ(task.Type, Line(SecData, 2));
}

TEST_F(TaskEditorTest, EverySoundAndCommandFormIsStoredBackUnchanged) {
    struct Case {
        std::string sound;
        bool loop;
        std::string command;
        bool noWindow;
        std::string soundLabel; // UTF-8
        std::string commandText;
    } const cases[] = {
        {"\x95", true, "", false, m_language.GetMessageText(2300), ""},
        {"\x95\x95", false, "/usr/bin/gedit \"%n\"", false, m_language.GetMessageText(2301),
         "/usr/bin/gedit \"%n\""},
        {"\x95\x95\x95"
         "5",
         true, "\x95\x95\x95 20", false, m_language.GetMessageText(2302) + " " + m_language.GetMelodyName(6),
         "\u2022\u2022\u2022 " + m_language.GetMessageText(2306) + " " + m_language.GetMessageText(2308) +
             " \u2022\u2022\u2022"},
        {"/snd/\xB9 bell.wav", false, "\xFF\xFF\xFF 3:/home/u/t.dat", true, "/snd/\xC4\x85 bell.wav",
         "\u02D9\u02D9\u02D9 " + m_language.GetMessageText(2312) + " \u00BB /home/u/t.dat"},
        {"/snd/b.wav", true, "notepad C:\\\xB9.txt", false, "/snd/b.wav", "notepad C:\\\xC4\x85.txt"},
        {"\x95", false, "\x95\x95\x95 3", false, m_language.GetMessageText(2300), "\u2022\u2022\u2022 3"},
    };
    // For each stored sound and command, the label and the command box show derived text that
    // differs from the stored bytes, yet OK must write back the original bytes. A melody value
    // with the number 5 shows melody name 6, one higher, as in the rules test.
    for (const Case& c : cases) {
        TTask task = Cyclic();
        task.Sound = c.sound;
        task.PlaySndAgain = c.loop;
        task.Command = c.command;
        task.NoWindow = c.noWindow;
        task.Name = "Rent \xB9"; // Windows-1250 bytes stay as they are when untouched
        auto form = Open(&task);
        EXPECT_EQ(Control<QLabel>(*form, "lblSound")->text().toStdString(), c.soundLabel) << c.sound;
        EXPECT_EQ(Control<QLineEdit>(*form, "edCommand")->text().toStdString(), c.commandText) << c.command;
        form->btnOKClick();
        EXPECT_EQ(task.Sound, c.sound);
        EXPECT_EQ(task.PlaySndAgain, c.loop) << c.sound;
        EXPECT_EQ(task.Command, c.command);
        EXPECT_EQ(task.NoWindow, c.noWindow) << c.command;
        EXPECT_EQ(task.Name, "Rent \xB9");
    }
    TTask silent = Cyclic();
    // An empty Sound shows the default label, and OK stores the value that ParseSound reads as the
    // Default form.
    auto form = Open(&silent); // no sound stored: the default one from now on
    EXPECT_EQ(Control<QLabel>(*form, "lblSound")->text().toStdString(), m_language.GetMessageText(2300));
    form->btnOKClick();
    EXPECT_EQ(silent.Sound, "\x95");
}

TEST_F(TaskEditorTest, ShutdownAndImportMenusMakeTheirValues) {
    auto form = Open(nullptr);
    // Force only modifies an order that a shutdown item has already chosen, so when it is
    // triggered first it stays unchecked.
    form->Item("MnuItmForce")->trigger(); // nothing to force yet
    EXPECT_FALSE(form->Item("MnuItmForce")->isChecked());
    form->Item("MnuItmShutdownAndRestart")->trigger();
    form->Item("MnuItmForce")->trigger();
    // A shutdown value is not a command line, so the box shows its message text and both the try
    // button and run-minimized are disabled. The stored value equals
    // ShutdownCommandValue(ShutdownOrderOfItem(2, true)) from the rules test.
    EXPECT_EQ(Control<QLineEdit>(*form, "edCommand")->text().toStdString(),
              "\u2022\u2022\u2022 " + m_language.GetMessageText(2306) + " " +
                  m_language.GetMessageText(2308) + " \u2022\u2022\u2022");
    EXPECT_FALSE(Control<QToolButton>(*form, "btnTryCmd")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(*form, "chkRunMinimized")->isEnabled());
    form->btnOKClick();
    EXPECT_EQ(form->WorkingTask().Command, "\x95\x95\x95 20");

    auto importing = Open(nullptr);
    m_chosenFile = QStringLiteral("/tmp/exchange/t.dat");
    // The import item opens the chooser and stores ImportCommandValue(3, path) with NoWindow set.
    // The chosen path is saved to the settings as a folder and a file name.
    importing->Item("MnuItmImport3")->trigger();
    EXPECT_EQ(m_dialogStarts.back(), QStringLiteral("task.dat"));
    EXPECT_EQ(m_dialogFilters.back().toStdString(), m_language.GetMessageText(2313));
    importing->btnOKClick();
    EXPECT_EQ(importing->WorkingTask().Command, "\xFF\xFF\xFF 3:/tmp/exchange/t.dat");
    EXPECT_TRUE(importing->WorkingTask().NoWindow);
    EXPECT_EQ(m_settings.ReadSetting("Common", "ImportRecentDir", ""), "/tmp/exchange");
    EXPECT_EQ(m_settings.ReadSetting("Common", "ImportRecentFilename", ""), "t.dat");

    // Typing over a special value makes it a plain command again.
    auto typed = Open(nullptr);
    typed->Item("MnuItmShutdown")->trigger();
    // Appending a character means the text no longer matches the special value it showed, so it
    // becomes a plain command line and the try button comes back.
    Control<QLineEdit>(*typed, "edCommand")
        ->setText(Control<QLineEdit>(*typed, "edCommand")->text() + QStringLiteral("x"));
    EXPECT_TRUE(Control<QToolButton>(*typed, "btnTryCmd")->isEnabled());
}

TEST_F(TaskEditorTest, SoundMenuChoicesAndPlaying) {
    auto form = Open(nullptr);
    // The favourite item is hidden while no favourite sound is set.
    EXPECT_FALSE(form->Item("MnuItmFavourite")->isVisible()); // no favourite sound set
    form->Item("MnuItmLoop")->trigger();
    EXPECT_TRUE(form->Item("MnuItmLoop")->isChecked());
    EXPECT_FALSE(Control<QLabel>(*form, "imgLoop")->isHidden());
    // A built-in melody unchecks and disables loop and hides its icon. The label is message 2302
    // followed by the melody's name.
    form->Item("MnuItmPCS_Call")->trigger();
    EXPECT_FALSE(form->Item("MnuItmLoop")->isChecked());
    EXPECT_FALSE(form->Item("MnuItmLoop")->isEnabled());
    EXPECT_TRUE(Control<QLabel>(*form, "imgLoop")->isHidden());
    EXPECT_EQ(Control<QLabel>(*form, "lblSound")->text().toStdString(),
              m_language.GetMessageText(2302) + " " + Line(Wnd06, 66));
    Control<QToolButton>(*form, "btnSndPlay")->click();

    m_chosenFile = m_dir.File("bell.wav").c_str();
    test::WriteBytes(m_dir.File("bell.wav"), "RIFF");
    // The sound button opens the chooser itself with filter 2314, re-enables loop for a file and
    // stores the file's folder as the recent sound folder. The file is written first so that it
    // exists.
    Control<QToolButton>(*form, "btnSound")->click(); // the button itself chooses a file
    EXPECT_TRUE(form->Item("MnuItmLoop")->isEnabled());
    EXPECT_EQ(m_dialogFilters.back().toStdString(), m_language.GetMessageText(2314));
    EXPECT_EQ(m_settings.ReadSetting("Common", "SoundRecentDir", ""), m_dir.Path().string());
    Control<QToolButton>(*form, "btnSndPlay")->click();
    form->Item("MnuItmDefault")->trigger();
    Control<QToolButton>(*form, "btnSndPlay")->click();
    form->btnOKClick();
    // Each play button press records one entry: the melody, the chosen file and the system
    // default, in that order.
    EXPECT_EQ(m_player.played,
              (std::vector<std::string>{"melody:6", "file:" + m_dir.File("bell.wav"), "system"}));
    EXPECT_EQ(m_player.stops, 1); // closing stops what it played
    EXPECT_EQ(form->WorkingTask().Sound, "\x95");
}

TEST_F(TaskEditorTest, CycleMenuAndCycleEditorSetTheCycleFields) {
    auto form = Open(nullptr);
    // The weekend item is set first, so the month item produces QuickCycleValues(EveryMonth, true,
    // false), which is {1, 4, 1, 1, false}. A cycle disables the don't-remind box.
    form->Item("MnuItmNoWeekend")->trigger();
    form->Item("MnuItmEveryOneMonth")->trigger();
    EXPECT_EQ(form->Cycle(), (CycleValues{1, UnitMonth, 1, 1, false}));
    EXPECT_TRUE(Control<OptionalDateEdit>(*form, "dtEndDate")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(*form, "chkDontRemind")->isEnabled());
    form->Item("MnuItmConfirmEveryCycle")->trigger();
    form->btnOKClick();
    const TTask& t = form->WorkingTask();
    EXPECT_EQ(t.CycleMode, 1);
    EXPECT_EQ(t.Cycle_1, UnitMonth);
    EXPECT_EQ(t.NoWeekend, 1);
    // With confirm-each-cycle on, OK sets Accepted equal to the new Activation.
    EXPECT_EQ(t.Accepted, t.Activation); // confirm each cycle

    auto other = Open(nullptr);
    // SetCycleEditor replaces the cycle dialog with this lambda. It receives the current values,
    // NoCycle for a new task, and returning true applies the values written into v. Their last
    // field set to true shows as the confirm item checked.
    other->SetCycleEditor([](CycleValues& v) {
        EXPECT_EQ(v, NoCycle());
        v = {3, 42, 2, -1, true};
        return true;
    });
    Control<QToolButton>(*other, "btnCycle")->click();
    EXPECT_TRUE(other->Item("MnuItmConfirmEveryCycle")->isChecked());
    EXPECT_NE(Control<QLabel>(*other, "lblCycle")->text().toStdString(), m_language.GetMessageText(2303));
    // The no-cycle item clears the cycle and the confirm item, restores the no-cycle label and
    // disables the end date.
    other->Item("MnuItmNoCycle")->trigger();
    EXPECT_EQ(other->Cycle(), NoCycle());
    EXPECT_FALSE(other->Item("MnuItmConfirmEveryCycle")->isChecked());
    EXPECT_EQ(Control<QLabel>(*other, "lblCycle")->text().toStdString(), m_language.GetMessageText(2303));
    EXPECT_FALSE(Control<OptionalDateEdit>(*other, "dtEndDate")->isEnabled());
}

TEST_F(TaskEditorTest, StopBeforeStartIsPulledUpAndHotCountsCarry) {
    TTask task = Cyclic();
    auto form = Open(&task);
    // The end is set to Nov 2 at 8:00, before the Dec 1 9:00 start, and the editor pulls both the
    // end date and time up to the start.
    Control<OptionalDateEdit>(*form, "dtEndDate")->SetChecked(true);
    Control<QTimeEdit>(*form, "dtEndTime")->setTime(QTime(8, 0));
    Control<OptionalDateEdit>(*form, "dtEndDate")->SetDate(QDate(2026, 11, 2));
    EXPECT_EQ(Control<OptionalDateEdit>(*form, "dtEndDate")->Date(), QDate(2026, 12, 1));
    EXPECT_EQ(Control<QTimeEdit>(*form, "dtEndTime")->time(), QTime(9, 0));

    Control<QComboBox>(*form, "cboxToHot_2")->setCurrentIndex(HotMinute);
    // In minutes, 60 carries to 1 hour through CarryHotCount. Then 20 hours stays in hours, and
    // switching to days clamps 20 to the six-day maximum through ClampHotCount. The carry and the
    // clamp each play one default sound through m_sound, which is separate from m_player.
    Control<QSpinBox>(*form, "spinToHot_1")->setValue(60);
    EXPECT_EQ(Control<QSpinBox>(*form, "spinToHot_1")->value(), 1);
    EXPECT_EQ(Control<QComboBox>(*form, "cboxToHot_2")->currentIndex(), HotHour);
    Control<QSpinBox>(*form, "spinToHot_1")->setValue(20);
    EXPECT_EQ(Control<QComboBox>(*form, "cboxToHot_2")->currentIndex(), HotHour);
    Control<QComboBox>(*form, "cboxToHot_2")->setCurrentIndex(HotDay);
    EXPECT_EQ(Control<QSpinBox>(*form, "spinToHot_1")->value(), 6);
    EXPECT_EQ(m_sound.played, std::vector<SoundEvent>(2, SoundEvent::Default)); // the carry, the clamp

    // An emptied count, left, is 1 with a beep rather than the count it had.
    auto* hot = Control<QSpinBox>(*form, "spinToHot_1");
    // The spin box's inner line edit is cleared, and the focus-out event is sent directly because
    // offscreen windows receive no real focus changes.
    hot->findChild<QLineEdit*>()->clear();
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(hot, &out);
    EXPECT_EQ(hot->value(), 1);
    EXPECT_EQ(m_sound.played.size(), 3u);
    hot->setValue(6);
    // Six days are stored as ToHot 6.0, and the stop that was pulled up is stored as the start
    // time.
    form->btnOKClick();
    EXPECT_EQ(task.ToHot, 6.0);
    EXPECT_EQ(Iso(task.Stop), "2026-12-01 09:00:00.000");
}

TEST_F(TaskEditorTest, NamesAreRememberedSortedOnce) {
    // Each OK adds its name to the history. "ZETA" matches "Zeta" without regard to case and is
    // dropped, so the file holds three names, sorted without regard to case, in CRLF lines.
    for (const char* name : {"Zeta", "alpha", "ZETA", "Mid"}) {
        auto form = Open(nullptr);
        Control<QComboBox>(*form, "cboxName")->setEditText(QString::fromUtf8(name));
        form->btnOKClick();
    }
    EXPECT_EQ(test::ReadBytes(m_dir.File("names.dat")), "alpha\r\nMid\r\nZeta\r\n");
    auto form = Open(nullptr);
    ASSERT_EQ(Control<QComboBox>(*form, "cboxName")->count(), 3);
    EXPECT_EQ(Control<QComboBox>(*form, "cboxName")->itemText(0), QStringLiteral("alpha"));
}

TEST_F(TaskEditorTest, WhateverIsTypedKeepsTheTaskFileWhole) {
    auto form = Open(nullptr);
    // The name is 10000 characters with a line break. The text mixes LF, CR, CRLF and control
    // characters and ends in something that looks like a section header.
    const QString longName(10000, QLatin1Char('n'));
    Control<QComboBox>(*form, "cboxName")->setEditText(longName + QStringLiteral("\nsecond"));
    Control<QPlainTextEdit>(*form, "mmoText")
        ->setPlainText(QStringLiteral("one\ntwo\rthree\r\n\x01\x07\x1b end [Task 9]"));
    Control<QLineEdit>(*form, "edCommand")->setText(QStringLiteral("\"/opt/my tools/run.sh\" 'a b' \"%n\""));
    Control<QCheckBox>(*form, "chkRunMinimized")->setChecked(true);
    // The try button sends the command exactly as typed, with TryTaskId and the run-minimized
    // flag.
    Control<QToolButton>(*form, "btnTryCmd")->click();
    ASSERT_EQ(m_tried.size(), 1u);
    EXPECT_EQ(m_tried[0].command, "\"/opt/my tools/run.sh\" 'a b' \"%n\"");
    EXPECT_EQ(m_tried[0].taskId, TryTaskId);
    EXPECT_TRUE(m_tried[0].runMinimized);
    form->btnOKClick();

    // The round trip through BuildTaskFileText and LoadTaskText must give back exactly one task.
    // The name's line break becomes a space, as SingleLine does, and each line ending in the text
    // becomes CRLF, as CrLfLines does.
    TaskList list;
    AddTask(list, std::make_unique<TTask>(form->WorkingTask()));
    const std::string text = BuildTaskFileText(list, {}, m_language.BuiltInTypeNames());
    TaskList reread;
    LoadTaskText(reread, text, false, m_language, m_clock);
    ASSERT_EQ(reread.Size(), 1u);
    EXPECT_EQ(reread[0].Name, longName.toStdString() + " second");
    EXPECT_EQ(reread[0].Text, "one\r\ntwo\r\nthree\r\n\x01\x07\x1b end [Task 9]");
    EXPECT_EQ(reread[0].Command, form->WorkingTask().Command);
}

TEST_F(TaskEditorTest, TheShippedLanguagesCaptionEveryControlOfBothEditors) {
    // Every binding in a language table must name either the window itself or one of its
    // descendants.
    const auto names = [](const QObject* window, std::span<const LangBinding> table) {
        for (const LangBinding& b : table)
            EXPECT_TRUE(window->objectName() == QLatin1String(b.objectName) ||
                        window->findChild<QObject*>(QLatin1String(b.objectName)))
                << b.objectName;
    };
    for (const char* file : {"english.lng", "polski.lng"}) {
        ASSERT_TRUE(LoadShippedLanguage(file));
        int warnings = 0;
        // Every language warning raised while the windows are built is counted, and each shipped
        // language must raise none.
        auto countWarning = [&warnings](std::string_view) { ++warnings; };
        TTickmindAddForm editor(m_services, m_types, m_images, nullptr, {}, countWarning);
        editor.LoadTask(nullptr);
        names(&editor, AddFormLanguage());
        TTickmindCycleForm cycle(m_language, m_sound, NoCycle(), nullptr, countWarning);
        names(&cycle, CycleFormLanguage());
        EXPECT_EQ(warnings, 0) << file;
        EXPECT_EQ(editor.Item("MnuItmPCS_Climb")->text().toStdString(), m_language.GetMelodyName(13)) << file;
        // The last-day entry must be rebuilt from the language just loaded, not kept from the one
        // loaded before.
        EXPECT_EQ(Control<QComboBox>(cycle, "LMDComboBox1")->itemText(LastDayIndex).toStdString(),
                  Line(Wnd05, 12))
            << file;
    }
}

// The name history follows the collation of the language in use, letter case aside: a name
// with an accented capital sorts among its letter, not before "A" or after "Z".
TEST(CollatedNameOrder, AccentedNamesSortAmongTheirLetter) {
    for (const char* language : {"English", "polski"}) {
        // The history is parsed with the collation of each language. Lower-case "alfa" still sorts
        // first, and the accented capital sorts after "Beta" and before "Dom".
        NameHistory names = NameHistory::Parse("Zebra\r\n\xC4\x86wiczenia\r\nalfa\r\nDom\r\nBeta\r\n",
                                               CollatedNameOrder(language));
        EXPECT_EQ(names.Names(),
                  (std::vector<std::string>{"alfa", "Beta", "\xC4\x86wiczenia", "Dom", "Zebra"}))
            << language;
        // A duplicate is refused whatever its case, and "chleb" lands at index 2, between "Beta"
        // and the accented name. Contains ignores case for the accented letter too.
        EXPECT_FALSE(names.Add("BETA"));
        EXPECT_TRUE(names.Add("chleb"));
        EXPECT_EQ(names.Names()[2], "chleb") << language;
        EXPECT_TRUE(names.Contains("\xC4\x86WICZENIA")) << language;
    }
}

} // namespace
} // namespace tickmind
