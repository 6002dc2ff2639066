/*
 * Tests one task list page on its own, outside the main window. It checks how the page's look and
 * sort are written to its own settings section and read back, and its selection helpers. It also
 * runs the page's model under Qt's model tester and checks how row heights and column widths
 * follow the font and the date pattern. The fixture builds pages over a shared task list and
 * language, with a settings file in a temporary directory, and keeps each page widget alive until
 * the fixture ends.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QTableView>

#include "core/settings_keys.h"
#include "mainwindow/task_list_page.h"
#include "support/language_files.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

class TaskListPageTest : public ::testing::Test {
  protected:
    // Pages take their captions from the language, so a failed load stops the test before any page
    // is made.
    void SetUp() override { ASSERT_TRUE(m_language.LoadLanguageText(test::MakeLanguageText())); }
    std::unique_ptr<TaskListPage> Make(ListKind kind) {
        auto page = std::make_unique<TaskListPage>(kind, m_tasks, m_language, nullptr);
        m_pages.emplace_back(page->Page()); // the page widget has no tab widget to own it here
        return page;
    }
    // Declared before m_settings because m_settings is initialised from a path inside it, and
    // members are initialised in declaration order.
    test::TempDir m_dir;
    Language m_language;
    TaskList m_tasks;
    SettingsStore m_settings{m_dir.File("Tickmind.ini")};
    // Declared last, so these page widgets are destroyed first, before the tasks and language they
    // were built over.
    std::vector<std::unique_ptr<QWidget>> m_pages;
};

// Everything the page shows comes back from its own section, and only from it.
TEST_F(TaskListPageTest, LookAndSortComeBackFromTheListsSection) {
    TFontSpec font;
    font.name = "DejaVu Sans";
    font.size = 11;
    font.color = clBlue;
    font.bold = true;
    {
        // This page is destroyed at the end of the block, so the page made next sees only what was
        // written to the settings.
        auto all = Make(ListKind::All);
        // Style 1 selects the icon view, which the read-back confirms by View returning Icons.
        all->SetStyle(1);
        all->SetGridLines(false);
        all->SetColor(clRed);
        all->SetFont(&font);
        all->Table()->horizontalHeader()->resizeSection(4, 222);
        // Sorts by column 2 with the last flag, the special sort, set.
        all->Model()->SetSort({2, false, true});
        all->WriteSettings(m_settings);
    }
    auto again = Make(ListKind::All);
    again->ReadSettings(m_settings);
    EXPECT_EQ(again->Style(), 1);
    EXPECT_EQ(again->View(), again->Icons());
    EXPECT_FALSE(again->GridLines());
    EXPECT_EQ(again->Color(), clRed);
    EXPECT_FALSE(again->DefaultFont());
    EXPECT_EQ(again->FontColor(), clBlue);
    EXPECT_TRUE(again->Icons()->font().bold());
    EXPECT_EQ(again->Table()->horizontalHeader()->sectionSize(4), 222);
    EXPECT_EQ(again->Model()->Sort(), (SortState{2, false, true}));

    // Another list's section is untouched: it reads the defaults.
    auto trash = Make(ListKind::Trash);
    trash->ReadSettings(m_settings);
    // Defaults for a section never written: style 3 with the table view, the window colour and the
    // default font.
    EXPECT_EQ(trash->Style(), 3);
    EXPECT_EQ(trash->View(), trash->Table());
    EXPECT_EQ(trash->Color(), clWindow);
    EXPECT_TRUE(trash->DefaultFont());
}

TEST_F(TaskListPageTest, OnlyTheAllListKeepsTheSpecialSort) {
    auto hot = Make(ListKind::Hot);
    hot->Model()->SetSort({1, true, true});
    hot->WriteSettings(m_settings);
    // Writing Hot stores no SpecialSort key, so the fallback "none" is read back; a key written by
    // hand is also ignored when reading.
    EXPECT_EQ(m_settings.ReadSetting("Common\\Hot", "SpecialSort", "none"), "none");
    m_settings.WriteIntSetting("Common\\Hot", "SpecialSort", 1);
    auto again = Make(ListKind::Hot);
    again->ReadSettings(m_settings);
    EXPECT_FALSE(again->Model()->Sort().special);
}

TEST_F(TaskListPageTest, SelectionHelpersWorkInRowOrder) {
    for (const char* name : {"Charlie", "Alpha", "Bravo"}) { // IDs 0, 1, 2
        auto task = std::make_unique<TTask>();
        task->Name = name;
        AddTask(m_tasks, std::move(task));
    }
    auto all = Make(ListKind::All);
    // An always-true filter takes every task in the list.
    all->Model()->Refill([](const TTask&) { return true; });
    EXPECT_EQ(all->SelectionSummary(), (std::pair<int, std::int32_t>{0, 0}));
    // A row past the end is refused with false.
    EXPECT_FALSE(all->SelectRow(42));
    ASSERT_TRUE(all->SelectRow(0));
    EXPECT_EQ(all->SelectionSummary(), (std::pair<int, std::int32_t>{1, 0}));
    ASSERT_TRUE(all->SelectRow(1)); // adds to the selection
    EXPECT_EQ(all->SelectionSummary().first, 2);
    EXPECT_EQ(all->SelectedIds(), (std::vector<std::int32_t>{1, 0})); // Alpha's row before Charlie's
    all->SelectAllRows();
    // Selecting all gives IDs in row order, here 1, 2, 0.
    EXPECT_EQ(all->SelectedIds(), (std::vector<std::int32_t>{1, 2, 0}));
}

// Qt's own checker of the model contract watches every change the lists make to their rows.
TEST_F(TaskListPageTest, TheListModelKeepsQtsModelContract) {
    QStringList complaints;
    // Static because qInstallMessageHandler takes a plain function pointer, so the lambda cannot
    // capture the local list and reaches it through this pointer instead.
    static QStringList* sink = nullptr;
    sink = &complaints;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // Debug output is ignored; in Warning mode the tester reports each broken rule as a
            // warning, which lands here.
            if (type != QtDebugMsg) sink->append(text);
        });
    for (const char* name : {"Delta", "alpha", "Charlie", "Bravo"}) {
        auto task = std::make_unique<TTask>();
        task->Name = name;
        task->Activation = 46000 + static_cast<double>(m_tasks.Size());
        AddTask(m_tasks, std::move(task));
    }
    auto all = Make(ListKind::All);
    TaskListModel* model = all->Model();
    {
        // Scoped so the tester stops watching the model before the old handler is put back.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model->Refill([](const TTask& t) { return t.Name != "Bravo"; });
        model->AddRow(3);
        // A repeated add, like the repeated removal below, must be a no-op that leaves the model
        // consistent.
        model->AddRow(3); // already there
        model->RemoveRow(0);
        model->RemoveRow(0); // already gone
        model->SetSort({2, false, false});
        model->SetSort({-1, true, true});
        model->RefreshPictures();
        model->Refill([](const TTask&) { return false; });
        model->AddRow(1);
        // The filter that takes nothing empties the rows, so only the row for ID 1 added after it
        // remains.
        EXPECT_EQ(model->rowCount(), 1);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join(QLatin1Char('\n')).toStdString();
}

// A large font makes higher rows, so its text is not clipped; the default font goes back.
TEST_F(TaskListPageTest, RowsAreAsHighAsTheFontNeeds) {
    auto hot = Make(ListKind::Hot);
    const int normal = hot->Table()->verticalHeader()->defaultSectionSize();
    TFontSpec big;
    big.name = "DejaVu Sans";
    big.size = 24;
    hot->SetFont(&big);
    // The line height of the enlarged table font is the least the default row height may be.
    const int needed = QFontMetrics(hot->Table()->font()).height();
    EXPECT_GE(hot->Table()->verticalHeader()->defaultSectionSize(), needed);
    EXPECT_GT(hot->Table()->verticalHeader()->defaultSectionSize(), normal);
    // A null font goes back to the default font and the original row height.
    hot->SetFont(nullptr);
    EXPECT_EQ(hot->Table()->verticalHeader()->defaultSectionSize(), normal);
}

// Columns never sized by the user show a whole date-time; a stored width still wins.
TEST_F(TaskListPageTest, UnsizedColumnsShowAWholeDateTime) {
    // A stored width of 60 for column 2 in the All list's section, which must survive the fitting
    // below.
    m_settings.WriteIntSetting(keys::Lists[1].ColumnWidth(2).section, "2", 60);
    auto all = Make(ListKind::All);
    all->Model()->SetDatePattern(QStringLiteral("d MMM yyyy"));
    all->ReadSettings(m_settings);
    // Fitting comes after ReadSettings; columns 1 and 3 get room, while column 2 keeps the stored
    // width.
    all->FitUnsizedColumns();
    QHeaderView* header = all->Table()->horizontalHeader();
    const QFontMetrics metrics = all->Table()->fontMetrics();
    // SampleRow gives the texts a row shows under the set date pattern; columns 1 and 3 must be
    // wider than those texts.
    const RowTexts sample = all->Model()->SampleRow();
    for (int column : {1, 3})
        EXPECT_GT(header->sectionSize(column), metrics.horizontalAdvance(QString::fromStdString(
                                                   sample.columns[static_cast<std::size_t>(column)])))
            << column;
    EXPECT_EQ(header->sectionSize(2), 60);
    EXPECT_GT(header->sectionSize(0), metrics.horizontalAdvance(QStringLiteral("Call the dentist")));
}

} // namespace
} // namespace tickmind
