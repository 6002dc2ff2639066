/*
 * Drives the whole main window against six tasks written to the test's task file. It checks which
 * rows the Hot, All and Trash lists show and in what order, and how header clicks sort and refill
 * them. It also checks that view options are saved on close and read back, what damaged settings
 * fall back to, and the list operations, panels, tooltips and type hooks. Each test builds a fresh
 * window from the fixture's services, and a window made later reads the settings that an earlier
 * one wrote when it closed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QTabWidget>
#include <QTableView>

#include "core/settings_keys.h"
#include "core/values.h"
#include "mainwindow/main_window.h"
#include "mainwindow/task_list_model.h"
#include "support/app_services_fixture.h"

namespace tickmind {
namespace {

// Fixed clock handed to the services; every task time below is relative to it.
const TDateTime Now = ComposeDateTime(2026, 12, 12, 12, 0, 0, 0);

using test::TaskSection;

class TaskListsTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    TaskListsTest() : AppServicesFixture(Now) {}
    void SetUp() override {
        // English collation is what puts "alpha" before "Bravo" in the All list.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // the collation of names
        ASSERT_TRUE(LoadShippedLanguage());
        // Late, two days overdue and not to be reminded when overtime, is the task that tells the
        // Hot-only refill apart from the full one below.
        WriteTasks({TaskSection(0, "Bravo", Now + 0.5),                               // Hot
                    TaskSection(1, "alpha", Now + 5),                                 // All only
                    TaskSection(2, "Charlie", Now + 0.2, "Ended=1\r\n"),              // ended
                    TaskSection(3, "Delta", Now - 1, "DontRemindWhenOvertime=0\r\n"), // overdue: Hot
                    TaskSection(4, "Echo", Now + 3, "Removed=1\r\n"),                 // Trash
                    TaskSection(5, "Late", Now - 2,
                                "DontRemindWhenOvertime=1\r\nSnoozed=1\r\nActivation=" + FormatReal(Now - 2) +
                                    "\r\n")});
    }
    std::unique_ptr<TTickmindMainForm> Make(MainFormParts parts = {}) {
        return std::make_unique<TTickmindMainForm>(Services(), std::move(parts));
    }
    // Reads column 0's display text row by row, so the names come in the model's current order.
    static std::vector<std::string> Names(TTickmindMainForm& w, ListKind list) {
        std::vector<std::string> names;
        TaskListModel* m = w.Model(list);
        for (int r = 0; r < m->rowCount(); ++r)
            names.push_back(m->data(m->index(r, 0), Qt::DisplayRole).toString().toStdString());
        return names;
    }
};

TEST_F(TaskListsTest, ListsAfterStartAndTheirOrder) {
    auto w = Make();
    // Bravo is due in half a day, and Delta is overdue but may still be reminded. Charlie is
    // ended, alpha is five days ahead, and Late is overdue without reminders.
    EXPECT_EQ(Names(*w, ListKind::Hot), (std::vector<std::string>{"Bravo", "Delta"}));
    // Name ascending, A to Z, case-sensitive by the locale's collation.
    EXPECT_EQ(Names(*w, ListKind::All),
              (std::vector<std::string>{"alpha", "Bravo", "Charlie", "Delta", "Late"}));
    EXPECT_EQ(Names(*w, ListKind::Trash), (std::vector<std::string>{"Echo"}));
    TaskListModel* all = w->Model(ListKind::All);
    EXPECT_EQ(all->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
    EXPECT_FALSE(all->headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    // Row 0 of All is alpha, whose ID is 1.
    EXPECT_EQ(all->data(all->index(0, 0), TaskListModel::IdRole).toInt(), 1);
}

TEST_F(TaskListsTest, HeaderClicksSortByCaption) {
    auto w = Make();
    w->HeaderClicked(ListKind::All, 3, false); // Activation, direction inverted: earliest first
    EXPECT_EQ(Names(*w, ListKind::All),
              (std::vector<std::string>{"Late", "Delta", "Charlie", "Bravo", "alpha"}));
    w->HeaderClicked(ListKind::All, 3, false); // again: latest first
    EXPECT_EQ(Names(*w, ListKind::All),
              (std::vector<std::string>{"alpha", "Bravo", "Charlie", "Delta", "Late"}));
    w->HeaderClicked(ListKind::All, 3, true); // Shift: ended tasks last, each group earliest first
    // By activation the order is Late, Delta, Charlie, Bravo, alpha; with Shift the ended Charlie
    // moves to the end.
    EXPECT_EQ(Names(*w, ListKind::All),
              (std::vector<std::string>{"Late", "Delta", "Bravo", "alpha", "Charlie"}));
    EXPECT_TRUE(w->Model(ListKind::All)->Sort().special);
    const SortState before = w->Model(ListKind::All)->Sort();
    w->HeaderClicked(ListKind::All, 4, false); // Cycle: nothing
    EXPECT_EQ(w->Model(ListKind::All)->Sort(), before);
    w->HeaderClicked(ListKind::Trash, 3, false); // Trash's Text column: nothing
    EXPECT_EQ(w->Model(ListKind::Trash)->Sort(), SortState{});
    // A header click refills Hot alone, by the Hot-only rule: the overdue task that may not come
    // late shows until the next full refill.
    w->HeaderClicked(ListKind::Hot, 0, false); // Name again, now Z to A
    // Late shows because the Hot-only rule skips the overtime check; the full refill that follows
    // applies it and drops Late.
    EXPECT_EQ(Names(*w, ListKind::Hot), (std::vector<std::string>{"Late", "Delta", "Bravo"}));
    w->RefreshList(TTickmindMainForm::Refill::HotAndAll);
    EXPECT_EQ(Names(*w, ListKind::Hot), (std::vector<std::string>{"Delta", "Bravo"}));
}

TEST_F(TaskListsTest, ViewOptionsAreKeptBetweenRuns) {
    {
        auto w = Make();
        w->show();
        w->findChild<QTabWidget*>("pcPagesCtrl")->setCurrentIndex(0);
        w->findChild<QAction*>("MnuItmShowAsIcons")->trigger();
        w->findChild<QAction*>("MnuItmShowGridLines")->trigger();
        w->findChild<QTableView*>("lvAll")->horizontalHeader()->resizeSection(2, 177);
        w->HeaderClicked(ListKind::All, 1, true);
        w->findChild<QAction*>("MnuItmRight")->trigger();
        // True means the window agreed to close; the settings it wrote on closing are checked
        // next.
        EXPECT_TRUE(w->close());
    }
    // Hot's section holds style 0, the icon view chosen from the menu, and grid lines off; All
    // keeps column 2's width and the default background colour.
    EXPECT_EQ(m_settings.ReadIntSetting("Common\\Hot", "Style", -1), 0);
    EXPECT_EQ(m_settings.ReadIntSetting("Common\\Hot", "Grid lines", -1), 0);
    EXPECT_EQ(m_settings.ReadIntSetting("Common\\All", "2", -1), 177);
    EXPECT_EQ(m_settings.ReadSetting("Common\\All", "BgColor", ""), "clWindow");
    auto again = Make();
    EXPECT_EQ(again->findChild<QTabWidget*>("pcPagesCtrl")->currentIndex(), 0);
    // The MnuItmRight action put the tabs on the right side, and that is read back.
    EXPECT_EQ(again->findChild<QTabWidget*>("pcPagesCtrl")->tabPosition(), QTabWidget::East);
    EXPECT_FALSE(again->findChild<QTableView*>("lvHot")->showGrid());
    EXPECT_EQ(again->ActiveList(), again->findChild<QListView*>("lvHotIcons"));
    EXPECT_EQ(again->findChild<QTableView*>("lvAll")->horizontalHeader()->sectionSize(2), 177);
    // The Shift click on header section 1 comes back as sort column 0 with the special flag set.
    EXPECT_EQ(again->Model(ListKind::All)->Sort(), (SortState{0, false, true}));
}

TEST_F(TaskListsTest, DamagedViewSettingsGiveDefaults) {
    // Every value written below is out of range or unreadable.
    m_settings.WriteIntSetting("Common\\All", "0", -5);
    m_settings.WriteIntSetting("Common\\All", "1", 99999);
    m_settings.WriteSetting("Common\\All", "BgColor", "clNoSuchColour");
    m_settings.WriteIntSetting("Common\\All", "DefFont", 0);
    m_settings.WriteSetting("Common\\All", "Font", ",");
    m_settings.WriteIntSetting("Common\\All", "Style", 9);
    m_settings.WriteIntSetting("Common\\All", "SortByCol", 7);
    m_settings.WriteSetting("Common", "ActivePage", "7");
    auto w = Make();
    auto* all = w->findChild<QTableView*>("lvAll");
    // Widths of -5 and 99999 both fall back to 100.
    EXPECT_EQ(all->horizontalHeader()->sectionSize(0), 100);
    EXPECT_EQ(all->horizontalHeader()->sectionSize(1), 100);
    EXPECT_FALSE(all->font().family().isEmpty());
    // ActivePage 7 falls back to page 1, whose active view is the All table since style 9 is
    // refused.
    EXPECT_EQ(w->findChild<QTabWidget*>("pcPagesCtrl")->currentIndex(), 1);
    EXPECT_EQ(w->ActiveList(), all);
    // A sort column of 7 gives -1, no sort.
    EXPECT_EQ(w->Model(ListKind::All)->Sort().column, -1);
}

TEST_F(TaskListsTest, ListOperations) {
    auto w = Make();
    w->show();
    // Passing true also brings up the Trash page and selects the task, as the next checks show.
    TTask* echo = w->FindTask(4, true);
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(w->ActiveKind(), ListKind::Trash);
    EXPECT_EQ(w->SelectedIds(ListKind::Trash), std::vector<std::int32_t>{4});
    // While Trash is active the Del key belongs to removing from the trash, and Delete has no
    // shortcut.
    EXPECT_EQ(w->findChild<QAction*>("ActionRemoveFromTrash")->shortcut(), QKeySequence("Del"));
    EXPECT_TRUE(w->findChild<QAction*>("ActionDelete")->shortcut().isEmpty());

    TTask& bravo = *w->FindTask(0, false);
    // AddToTrash sets Removed and updates Trash at once, in name order; Hot drops Bravo only after
    // the refresh below.
    w->AddToTrash(bravo);
    EXPECT_TRUE(bravo.Removed);
    EXPECT_EQ(Names(*w, ListKind::Trash), (std::vector<std::string>{"Bravo", "Echo"}));
    w->RefreshList(TTickmindMainForm::Refill::HotAndAll);
    EXPECT_EQ(Names(*w, ListKind::Hot), (std::vector<std::string>{"Delta"}));
    EXPECT_TRUE(w->BelongsInHot(*w->FindTask(3, false)));
    // Hot now has a single row, so row 1 is refused.
    EXPECT_FALSE(w->SelectTaskRow(ListKind::Hot, 1));
    EXPECT_EQ(w->FindTask(99, true), nullptr);
}

} // namespace
} // namespace tickmind

namespace tickmind {
namespace {

TEST_F(TaskListsTest, PanelsTooltipsAndTypesFromTheProgram) {
    auto w = Make();
    // The next task in the information panel, the tooltip of a Hot row.
    EXPECT_TRUE(w->findChild<QLabel*>("lblNextTask")->text().contains("Delta"));
    TaskListModel* hot = w->Model(ListKind::Hot);
    EXPECT_FALSE(hot->data(hot->index(0, 0), Qt::ToolTipRole).toString().isEmpty());
    // Without an openTypesWindow part the task types action stays disabled.
    EXPECT_FALSE(w->findChild<QAction*>("ActionTaskTypes")->isEnabled());

    std::vector<std::string> asked;
    int opened = 0;
    MainFormParts parts;
    // Records every type the model asks an icon for; the null icon returned is enough for the
    // check.
    parts.typeIcon = [&](const std::string& type) {
        asked.push_back(type);
        return QIcon();
    };
    parts.openTypesWindow = [&](TTickmindMainForm&) {
        ++opened;
        return true;
    };
    // The first window is destroyed when w takes the new one.
    w = Make(std::move(parts));
    ASSERT_TRUE(w->findChild<QAction*>("ActionTaskTypes")->isEnabled());
    TaskListModel* all = w->Model(ListKind::All);
    // Asking row 0 for its decoration is what calls typeIcon.
    all->data(all->index(0, 0), Qt::DecorationRole);
    EXPECT_FALSE(asked.empty());
    w->findChild<QAction*>("ActionTaskTypes")->trigger();
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace tickmind
