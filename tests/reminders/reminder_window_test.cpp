// The reminder window and its thread driven through their controls: what each answer writes
// into the task, the snooze controls, the language lines, the sound and the answer signal.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "core/cycle.h"
#include "core/settings_keys.h"
#include "reminders/reminder_thread.h"
#include "reminders/reminder_window.h"
#include "support/app_services_fixture.h"
#include "support/fake_sound_player.h"

namespace tickmind {
namespace {

// The clock's values count days, so a minute is 1/1440 and an hour 1/24 of one.
constexpr double Minute = 1.0 / 1440;
constexpr double Hour = 1.0 / 24;

// Task 7 started a minute before the fixed noon clock, so it is due when the window opens; it has
// no e-mail and no cycle unless a test sets them.
class ReminderWindowTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    ReminderWindowTest() : AppServicesFixture(ComposeDateTime(2024, 3, 13, 12, 0, 0, 0)) {
        LoadTestLanguage();
        m_task.ID = 7;
        m_task.Name = "Call home";
        m_task.Text = "first\r\nsecond";
        m_task.Start = m_clock.Now() - Minute;
        m_task.Activation = m_task.Start;
    }

    // Builds the window without showing it; tests that need it visible call show or go through the
    // thread.
    TMsgFrm& Open() {
        m_window = std::make_unique<TMsgFrm>(m_services, m_player, m_task, ReadReminderSettings(m_settings),
                                             nullptr);
        m_spy = std::make_unique<QSignalSpy>(m_window.get(), &TMsgFrm::answered);
        return *m_window;
    }
    // Looks a child up by object name; null if no child has that name.
    template <class T> T* Find(const char* name) { return m_window->findChild<T*>(QLatin1String(name)); }
    // Sets the unit before the count, so the count is judged against the chosen unit, and the
    // window may then correct either of them.
    void Choose(int count, int unit) {
        Find<QComboBox>("cboxSnooze")->setCurrentIndex(unit);
        Find<QSpinBox>("spinSnooze")->setValue(count);
    }
    // One answered signal carrying the task ID and the edit flag, the sound stopped once, the
    // window hidden and InReminder cleared.
    void ExpectAnsweredOnce(bool edit) {
        ASSERT_EQ(m_spy->count(), 1);
        EXPECT_EQ(m_spy->at(0).at(0).value<std::int32_t>(), 7);
        EXPECT_EQ(m_spy->at(0).at(1).toBool(), edit);
        EXPECT_EQ(m_player.stops, 1);
        EXPECT_FALSE(m_window->isVisible());
        EXPECT_FALSE(m_task.InReminder);
    }

    test::FakeSoundPlayer m_player;
    TTask m_task;
    std::unique_ptr<TMsgFrm> m_window;
    std::unique_ptr<QSignalSpy> m_spy;
};

TEST_F(ReminderWindowTest, EveryLanguageLineReachesItsControl) {
    Open();
    for (const LangBinding& b : MsgFormLanguage()) {
        const QString expected = QStringLiteral("wnd#04:%1").arg(b.line);
        QObject* o =
            b.line == 0 ? m_window.get() : m_window->findChild<QObject*>(QLatin1String(b.objectName));
        ASSERT_NE(o, nullptr) << b.objectName;
        QString shown;
        if (b.prop == LangProp::Title)
            shown = m_window->windowTitle();
        else if (b.prop == LangProp::Hint)
            shown = qobject_cast<QWidget*>(o)->toolTip();
        else if (auto* a = qobject_cast<QAction*>(o))
            shown = a->text();
        else if (auto* m = qobject_cast<QMenu*>(o))
            shown = m->title();
        else if (auto* btn = qobject_cast<QAbstractButton*>(o))
            shown = btn->text();
        else if (auto* l = qobject_cast<QLabel*>(o))
            shown = l->text();
        // The title carries a fixed prefix before the language line; every other property shows
        // the line as it is.
        EXPECT_EQ(shown, b.prop == LangProp::Title ? "Tickmind - " + expected : expected) << b.objectName;
    }
    auto* units = Find<QComboBox>("cboxSnooze");
    ASSERT_EQ(units->count(), 5);
    EXPECT_EQ(units->itemText(0), "");
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(units->itemText(i), QStringLiteral("data:%1").arg(4 + i));
    EXPECT_EQ(units->currentIndex(), -1);
}

TEST_F(ReminderWindowTest, ShowsNameTimesAndTextAndWaitsForAnAnswer) {
    Open();
    EXPECT_EQ(Find<QLabel>("lblFading")->text(), "Call home");
    // The label shows whatever TimesLine builds from the task's times.
    EXPECT_EQ(Find<QLabel>("RxLabel1")->text(), m_window->TimesLine());
    // The CR LF of the stored text becomes one line break.
    EXPECT_EQ(Find<QTextEdit>("mmoTekst")->toPlainText(), "first\nsecond");
    EXPECT_TRUE(m_task.InReminder);
    EXPECT_FALSE(Find<QAction>("MnuItmEnd")->isEnabled()); // a single task
    EXPECT_FALSE(Find<QCheckBox>("cboxRemember")->isEnabled());
    EXPECT_EQ(Find<QAction>("MnuItmDefSnooze")->text(), "15 data:5");
    // The window stays on top and has no close button, so it can only be left by an answer.
    EXPECT_TRUE(m_window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(m_window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(m_spy->count(), 0);
}

TEST_F(ReminderWindowTest, NameAndTextOfAnOldWindows1250FileShowTheirLetters) {
    m_task.Name = "Zap\xB3"
                  "a\xE6 czynsz"; // "Zapłać czynsz" in Windows-1250
    m_task.Text = "\xA3\xF3"
                  "d\x9F\r\nnowa \xBF\xF3\xB3ta"; // "Łódź", "nowa żółta"
    Open();
    EXPECT_EQ(Find<QLabel>("lblFading")->text(), QStringLiteral("Zapłać czynsz"));
    EXPECT_EQ(Find<QTextEdit>("mmoTekst")->toPlainText(), QStringLiteral("Łódź\nnowa żółta"));
}

TEST_F(ReminderWindowTest, OkOnASingleTaskEndsItAndAnswersOnce) {
    Open();
    // A real click at (5, 5), inside the button.
    QTest::mouseClick(Find<QToolButton>("btnOK"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(m_task.Ended);
    ExpectAnsweredOnce(false);
    m_window->btnOKClick(); // a second answer is no answer
    EXPECT_EQ(m_spy->count(), 1);
}

TEST_F(ReminderWindowTest, SnoozeWithRememberSetsActivationAndLength) {
    Open();
    // Two hours; choosing a unit enables the remember box and the "select as default" item.
    Choose(2, SnoozeHours);
    auto* remember = Find<QCheckBox>("cboxRemember");
    ASSERT_TRUE(remember->isEnabled());
    EXPECT_TRUE(Find<QAction>("MnuItmSelAsDefault")->isEnabled());
    remember->setChecked(true);
    m_window->btnOKClick();
    // Activation becomes now plus two hours, noon becoming 14:00 on the same day, and SnoozeLength
    // keeps the two hours for the next time.
    EXPECT_DOUBLE_EQ(m_task.Activation, m_clock.Now() + 2 * Hour);
    EXPECT_TRUE(m_task.Snoozed);
    EXPECT_DOUBLE_EQ(m_task.SnoozeLength, 2 * Hour);
    EXPECT_FALSE(m_task.Ended);
    ExpectAnsweredOnce(false);

    // The snoozed reminder comes back showing what was remembered.
    m_clock.Set(m_task.Activation);
    // Reopened at the new activation time, the controls show the remembered two hours with
    // remember still ticked.
    Open();
    EXPECT_EQ(Find<QSpinBox>("spinSnooze")->value(), 2);
    EXPECT_EQ(Find<QComboBox>("cboxSnooze")->currentIndex(), SnoozeHours);
    EXPECT_TRUE(Find<QCheckBox>("cboxRemember")->isChecked());
    EXPECT_TRUE(Find<QAction>("MnuItmSelAsDefault")->isEnabled());
}

TEST_F(ReminderWindowTest, EditAcknowledgesIgnoringTheSnoozeAndAsksForTheEditor) {
    Open();
    // A snooze is chosen, yet Edit must ignore it.
    Choose(10, SnoozeMinutes);
    Find<QAction>("MnuItmEdit")->trigger();
    EXPECT_TRUE(m_task.Ended);
    EXPECT_FALSE(m_task.Snoozed);
    EXPECT_TRUE(m_window->EditRequested());
    ExpectAnsweredOnce(true);
}

TEST_F(ReminderWindowTest, EndThisTaskEndsACyclicTask) {
    // A cycle on the task enables "end this task", which a single task has disabled.
    m_task.CycleMode = 1;
    m_task.Cycle_1 = UnitHour;
    m_task.Cycle_2 = 1;
    Open();
    auto* end = Find<QAction>("MnuItmEnd");
    ASSERT_TRUE(end->isEnabled());
    end->trigger();
    EXPECT_TRUE(m_task.Ended);
    ExpectAnsweredOnce(false);
}

TEST_F(ReminderWindowTest, CountAndUnitAreCorrectedWithABeep) {
    Open();
    // 60 minutes is turned into 1 hour, with one beep.
    Choose(60, SnoozeMinutes);
    EXPECT_EQ(Find<QSpinBox>("spinSnooze")->value(), 1);
    EXPECT_EQ(Find<QComboBox>("cboxSnooze")->currentIndex(), SnoozeHours);
    EXPECT_EQ(m_sound.played.size(), 1u);

    // With no unit the count is not corrected, and remember is disabled.
    Find<QComboBox>("cboxSnooze")->setCurrentIndex(SnoozeNone);
    Find<QSpinBox>("spinSnooze")->setValue(9);
    EXPECT_FALSE(Find<QCheckBox>("cboxRemember")->isEnabled());
    // Choosing days then brings the 9 down to 6, with a second beep.
    Find<QComboBox>("cboxSnooze")->setCurrentIndex(SnoozeDays);
    EXPECT_EQ(Find<QSpinBox>("spinSnooze")->value(), 6);
    EXPECT_EQ(m_sound.played.size(), 2u);
}

TEST_F(ReminderWindowTest, PresetsAndTheDefaultSnoozeFillTheControls) {
    Open();
    auto* menu = Find<QMenu>("PopupMenu2");
    // Only actions carrying data are presets; each one's data picks the SnoozePreset its controls
    // must show.
    for (QAction* a : menu->findChildren<QAction*>()) {
        if (!a->data().isValid()) continue;
        a->trigger();
        const SnoozeChoice want = SnoozePreset(a->data().toInt());
        EXPECT_EQ(Find<QSpinBox>("spinSnooze")->value(), want.count) << a->objectName().toStdString();
        EXPECT_EQ(Find<QComboBox>("cboxSnooze")->currentIndex(), want.unit) << a->objectName().toStdString();
        EXPECT_TRUE(Find<QCheckBox>("cboxRemember")->isEnabled());
    }
    // Presets never need a correction, so no beep was played.
    EXPECT_TRUE(m_sound.played.empty());

    Choose(3, SnoozeDays);
    Find<QAction>("MnuItmSelAsDefault")->trigger();
    // Stored as count:unit, so 3 days give "3:3".
    EXPECT_EQ(m_settings.ReadSetting("Common", "DefSoozeTime", ""), "3:3");
    EXPECT_EQ(Find<QAction>("MnuItmDefSnooze")->text(), "3 data:7");
    Choose(1, SnoozeMinutes);
    // Applying the default brings back the stored 3 days over the 1 minute chosen just before.
    Find<QAction>("MnuItmDefSnooze")->trigger();
    EXPECT_EQ(Find<QSpinBox>("spinSnooze")->value(), 3);
    EXPECT_EQ(Find<QComboBox>("cboxSnooze")->currentIndex(), SnoozeDays);
}

TEST_F(ReminderWindowTest, FontsFlashingAndAlignmentComeFromTheSettings) {
    // The stored font string gives the text size 14 and italic.
    m_settings.WriteSetting("Settings\\Remind", "FontForText", "Serif,14,clBlue,0,1,0,0");
    m_settings.WriteIntSetting("Settings\\Remind", "FlashingFont", 0);
    // 1 aligns the text to the right.
    m_settings.WriteIntSetting("Settings\\Remind", "Justification", 1);
    Open();
    auto* text = Find<QTextEdit>("mmoTekst");
    EXPECT_EQ(text->font().pointSize(), 14);
    EXPECT_TRUE(text->font().italic());
    EXPECT_EQ(text->document()->defaultTextOption().alignment(), Qt::AlignRight);
    EXPECT_FALSE(Find<QLabel>("lblFading")->property("flashing").toBool());
}

// Without stored fonts the name is bold, two points larger than a label's font and red, the text
// bold: the settings page's samples show the same and leave the keys unwritten.
TEST_F(ReminderWindowTest, WithoutStoredFontsNameAndTextAreBold) {
    // Flashing off, so the name's colour is read steady.
    m_settings.WriteIntSetting("Settings\\Remind", "FlashingFont", 0);
    Open();
    auto* name = Find<QLabel>("lblFading");
    EXPECT_TRUE(name->font().bold());
    // Two points larger than the default font of a plain label.
    EXPECT_EQ(name->font().pointSize(), QLabel().font().pointSize() + 2);
    EXPECT_EQ(name->palette().color(QPalette::WindowText).rgb(), QColor(Qt::red).rgb());
    EXPECT_TRUE(Find<QTextEdit>("mmoTekst")->font().bold());
}

// Only 1 (also the default) makes the name blink away and back; any other value, like the
// settings page's unticked box, leaves it steady.
TEST_F(ReminderWindowTest, NameFlashesOnlyWhenFlashingFontIsOne) {
    // A missing key flashes like 1; every other value, 0 and 2 alike, stays steady.
    const std::pair<const char*, bool> cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"2", false}};
    for (const auto& [stored, flashes] : cases) {
        const std::string name = stored ? stored : "absent";
        // Open builds a new window each pass, which reads the setting written just before it.
        if (stored) m_settings.WriteSetting("Settings\\Remind", "FlashingFont", stored);
        Open();
        auto* label = Find<QLabel>("lblFading");
        auto* timer = Find<QTimer>("FlashTimer");
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->isActive(), flashes) << name;
        EXPECT_EQ(label->property("flashing").toBool(), flashes) << name;
        const QColor steady = label->palette().color(QPalette::WindowText);
        EXPECT_EQ(steady.alpha(), 255) << name;
        if (!flashes) continue;
        // One tick hides the name by making its colour fully transparent while keeping its RGB;
        // the next tick brings back the exact colour.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        const QColor away = label->palette().color(QPalette::WindowText);
        EXPECT_EQ(away.alpha(), 0) << name;
        EXPECT_EQ(away.rgb(), steady.rgb()) << name;
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), steady) << name;
        // Answering stops the flash timer.
        m_window->btnOKClick();
        EXPECT_FALSE(timer->isActive()) << name;
    }
}

TEST_F(ReminderWindowTest, HiddenFromTheTaskBarWhenAsked) {
    m_settings.WriteIntSetting("Settings\\Remind", "ShowMsgWndOnTaskbar", 0);
    Open();
    // Only the window type is compared, with the flags masked off.
    EXPECT_EQ(m_window->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

TEST_F(ReminderWindowTest, CountdownElapsesForATaskWithEmail) {
    m_task.SendSMS = true;
    m_task.WaitForSMS = 5;
    Open();
    auto* timer = Find<QTimer>("Timer1");
    ASSERT_TRUE(timer->isActive());
    // Five minutes of wait is 300000 ms.
    EXPECT_EQ(timer->interval(), 5 * 60000);
    QSignalSpy elapsed(m_window.get(), &TMsgFrm::countdownElapsed);
    // The timeout emits countdownElapsed once, records it and stops the timer.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_EQ(elapsed.count(), 1);
    EXPECT_TRUE(m_window->CountdownElapsed());
    EXPECT_FALSE(timer->isActive());
}

// --- the thread ------------------------------------------------------------------------------

TEST_F(ReminderWindowTest, ThreadBuildsThenShowsTheWindowFromTheEventLoop) {
    // The constructor builds no window; it appears later from the event loop, hence the QTRY wait.
    TMsgThread thread(m_services, m_player, m_task, nullptr);
    QSignalSpy answered(&thread, &TMsgThread::answered);
    EXPECT_EQ(thread.Window(), nullptr);
    EXPECT_EQ(thread.TaskId(), 7);
    QTRY_VERIFY(thread.Window() && thread.Window()->isVisible());
    EXPECT_TRUE(m_task.InReminder);
    thread.Window()->btnOKClick();
    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(answered.at(0).at(0).value<std::int32_t>(), 7);
}

TEST_F(ReminderWindowTest, NoWindowTaskIsSettledAndAnsweredWithoutShowing) {
    m_task.NoWindow = true;
    m_task.SendSMS = true;
    // No window and no wait: the thread settles the task by itself.
    m_task.WaitForSMS = 0;
    TMsgThread thread(m_services, m_player, m_task, nullptr);
    QSignalSpy answered(&thread, &TMsgThread::answered);
    QTRY_COMPARE(answered.count(), 1);
    // Answered without an edit request; the window exists but is never shown, the countdown counts
    // as elapsed and the task is ended.
    EXPECT_EQ(answered.at(0).at(1).toBool(), false);
    ASSERT_NE(thread.Window(), nullptr);
    EXPECT_FALSE(thread.Window()->isVisible());
    EXPECT_TRUE(thread.Window()->CountdownElapsed());
    EXPECT_TRUE(m_task.Ended);
    EXPECT_FALSE(m_task.InReminder);
}

TEST_F(ReminderWindowTest, NoWindowTaskWithAWaitSendsNothing) {
    m_task.NoWindow = true;
    m_task.SendSMS = true;
    // A wait with no window to count it down means no send at all.
    m_task.WaitForSMS = 3;
    TMsgThread thread(m_services, m_player, m_task, nullptr);
    QSignalSpy answered(&thread, &TMsgThread::answered);
    QTRY_COMPARE(answered.count(), 1);
    // The countdown never elapsed, and Timer1 was never started.
    EXPECT_FALSE(thread.Window()->CountdownElapsed());
    EXPECT_FALSE(thread.Window()->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

// A long name is cut with an ellipsis in a window of fixed size, whose unit list drops down as
// wide as its items need, not wider than the window.
TEST_F(ReminderWindowTest, LongNameEllipsisFixedFrameAndNarrowUnitList) {
    std::string name;
    // Forty repeats make 640 characters, far wider than the window.
    for (int i = 0; i < 40; ++i)
        name += "Call the office ";
    m_task.Name = name;
    Open();
    m_window->show();
    auto* label = Find<QLabel>("lblFading");
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    // The cut text fits inside the label's content width.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    // The tooltip keeps the whole name.
    EXPECT_EQ(label->toolTip(), QString::fromStdString(name));
    // Equal minimum and maximum sizes fix the frame.
    EXPECT_EQ(m_window->minimumSize(), m_window->maximumSize());
    // The unit list's popup stays narrower than the window.
    EXPECT_LT(Find<QComboBox>("cboxSnooze")->view()->minimumWidth(), m_window->width());

    // The default-snooze button shows a picture and says which snooze it applies.
    auto* button = Find<QToolButton>("LMDSpeedButton1");
    // The button shows an icon and its tooltip repeats the default snooze item's text.
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->toolTip(), Find<QAction>("MnuItmDefSnooze")->text());
}

// Leaving an emptied count gives a beep and 1, not the count it had before.
TEST_F(ReminderWindowTest, AnEmptiedCountBecomesOneWithABeep) {
    Open();
    auto* spin = Find<QSpinBox>("spinSnooze");
    spin->setValue(5);
    // Clearing the spin box's editor leaves no count at all.
    spin->findChild<QLineEdit*>()->clear();
    // The focus-out is sent directly, since the window is not shown and cannot really lose focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(spin, &out);
    // The emptied count becomes 1, not the 5 it had, with one beep.
    EXPECT_EQ(spin->value(), 1);
    EXPECT_EQ(spin->text(), "1");
    EXPECT_EQ(m_sound.played.size(), 1u);
}

} // namespace
} // namespace tickmind
