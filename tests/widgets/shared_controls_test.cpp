// The period box and the type filter menu as a user drives them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "support/fake_event_sound.h"
#include "widgets/count_spin_box.h"
#include "widgets/period_box.h"
#include "widgets/type_filter_menu.h"

namespace tickmind {
namespace {

// Shows the window and makes it active so that setFocus calls in the tests really move focus and
// the count box gets its focus-out.
struct PeriodFixture {
    QWidget window;
    CountSpinBox* count = new CountSpinBox(&window);
    QComboBox* unit = new QComboBox(&window);
    QLineEdit* other = new QLineEdit(&window); // somewhere for the focus to go
    test::FakeEventSound sound;
    // Declared after count, unit and sound because members are built in declaration order, so the
    // box only receives widgets that already exist.
    PeriodBox box{count, unit, sound, &window};
    PeriodFixture() {
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

TEST(PeriodBoxTest, TypingUpToTheNextUnitCarriesAndChoosingAUnitClamps) {
    PeriodFixture f;
    ASSERT_EQ(f.unit->count(), 6);
    QSignalSpy changed(&f.box, &PeriodBox::spanChanged);
    // A span set from code emits no spanChanged, so the spy stays at zero.
    f.box.SetSpan({4, UnitWeek});
    EXPECT_EQ(changed.count(), 0);
    // Raising 4 weeks to 5 reaches the next unit and is expected to become 1 month, which is 31
    // days.
    f.count->setValue(5); // as a click on the arrow does
    EXPECT_EQ(f.box.Span(), (PeriodSpan{1, UnitMonth}));
    EXPECT_DOUBLE_EQ(f.box.Days(), 31.0);
    f.box.SetSpan({40, UnitYear});
    // 40 years shown in days is expected to clamp to 6 days; the two signals counted come from the
    // carry and this unit change.
    f.unit->setCurrentIndex(UnitDay);
    EXPECT_EQ(f.box.Span(), (PeriodSpan{6, UnitDay}));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(f.sound.played, std::vector<SoundEvent>(2, SoundEvent::Default)); // one beep a correction
}

TEST(PeriodBoxTest, AnEmptiedCountBecomesOneWhenLeft) {
    PeriodFixture f;
    f.box.SetSpan({3, UnitHour});
    f.count->setFocus();
    // Selecting all before Backspace clears the whole editor, and the ASSERT confirms it is empty
    // before focus leaves.
    f.count->findChild<QLineEdit*>()->selectAll();
    QTest::keyClick(f.count->findChild<QLineEdit*>(), Qt::Key_Backspace);
    ASSERT_TRUE(f.count->findChild<QLineEdit*>()->text().isEmpty());
    // Leaving the empty field is what replaces it with 1 and plays one beep.
    f.other->setFocus();
    EXPECT_EQ(f.box.Span(), (PeriodSpan{1, UnitHour}));
    EXPECT_EQ(f.count->text(), QStringLiteral("1"));
    EXPECT_EQ(f.sound.played.size(), 1u);
}

TEST(PeriodBoxTest, JunkStoredDaysShowTheFallback) {
    PeriodFixture f;
    // A negative day count falls back to the given span, while 0.5 days is expected to show as 12
    // hours.
    f.box.SetDays(-2, {1, UnitWeek});
    EXPECT_EQ(f.box.Span(), (PeriodSpan{1, UnitWeek}));
    f.box.SetDays(0.5, {1, UnitWeek});
    EXPECT_EQ(f.box.Span(), (PeriodSpan{12, UnitHour}));
}

TEST(TypeFilterMenuTest, EntriesTogglesAndTheStoredForm) {
    QMenu menu;
    TypeFilterMenu types(&menu, nullptr);
    types.BuildTypeFilterMenu({"Other", "Birthday", "Meeting", "Phone call", "Important"},
                              {"Siłownia", "Bills"}, [](int) { return QIcon(); });
    const QList<QAction*> items = menu.actions();
    // Two commands, a separator, five built-in types and two user types make ten entries, so index
    // 8 is the first user type.
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("mnuitmCheckAll"));
    EXPECT_EQ(items[1]->objectName(), QStringLiteral("mnuitmInvChecking"));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[8]->text(), QStringLiteral("Siłownia"));

    // The upper-case user name is expected to match Siłownia.
    types.LoadTypeFilter("\x95"
                         "1\x95^SIŁOWNIA^",
                         true);
    EXPECT_EQ(types.CheckedTypeNames(), (std::vector<std::string>{"Birthday", "Siłownia"}));
    QSignalSpy changed(&types, &TypeFilterMenu::selectionChanged);
    // Inverting leaves the other five types checked.
    items[1]->trigger(); // inverse
    EXPECT_EQ(types.StoredTypeFilter(), "\x95"
                                        "0\x95^\x95"
                                        "2\x95^\x95"
                                        "3\x95^\x95"
                                        "4\x95^Bills^");
    items[9]->trigger(); // Bills off
    items[0]->trigger(); // all on
    EXPECT_EQ(types.CheckedTypeNames().size(), 7u);
    // Only the three triggers are counted, because the spy was made after loading.
    EXPECT_EQ(changed.count(), 3);
    types.LoadTypeFilter("", false);
    EXPECT_FALSE(types.AnyChecked());
}

} // namespace
} // namespace tickmind
