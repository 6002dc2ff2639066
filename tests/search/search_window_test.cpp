// The search window over a task file, and the main window's Ctrl+F, F3 and Shift+F3 over the
// hits it leaves behind; the question after the start-up check.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/file_io.h"
#include "core/settings_keys.h"
#include "core/values.h"
#include "mainwindow/main_window.h"
#include "search/search_history.h"
#include "search/search_window.h"
#include "support/app_services_fixture.h"
#include "support/temp_dir.h"
#include "widgets/message_dialog.h"
#include "widgets/row_picture.h"

namespace tickmind {
namespace {

// A fixed moment handed to the fixture; tasks are written with times one step after it.
const TDateTime Now = ComposeDateTime(2026, 12, 12, 12, 0, 0, 0);

// The fixture supplies the services, settings, folder, language and task writing that the tests
// use.
class SearchTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    SearchTest() : AppServicesFixture(Now) {}
    void SetUp() override {
        ASSERT_TRUE(LoadTestLanguage());
        // Each test starts with no recorded dialog request, so LastRequest shows only what that
        // test raised.
        MessageDialogSeam::ClearLastRequest();
    }
    // An answer queued but not used would otherwise carry over into the next test.
    void TearDown() override { MessageDialogSeam::ClearNextAnswer(); }

    // Tasks named after their index; type 0 is the built-in "General".
    void WriteNamedTasks(const std::vector<std::string>& names, const std::string& extra = {}) {
        std::vector<std::string> sections;
        for (std::size_t i = 0; i < names.size(); ++i)
            sections.push_back(test::TaskSection(static_cast<int>(i), names[i], Now + 1,
                                                 "Type=0\r\n" + (i == 1 ? extra : std::string()) + "\r\n"));
        WriteTasks(sections);
    }
    std::unique_ptr<TTickmindMainForm> MakeMain(MainFormParts parts = {}) {
        auto w = std::make_unique<TTickmindMainForm>(m_services, std::move(parts));
        // The tick timer is stopped so nothing changes the tasks while a test runs.
        w->TickTimer()->stop();
        return w;
    }
    std::unique_ptr<TTickmindSearchingForm> MakeSearch(const TaskList& tasks) {
        SearchTypeSource types;
        const BuiltInNames builtIn = m_language.BuiltInTypeNames();
        types.builtInNames.assign(builtIn.begin(), builtIn.end());
        // One user type next to the built-in ones, so the saved type choice includes a user type
        // too.
        types.userTypes = {"Private"};
        auto form =
            std::make_unique<TTickmindSearchingForm>(m_services, tasks, m_results, std::move(types), nullptr);
        form->show();
        return form;
    }
    void Search(TTickmindSearchingForm& form, const QString& text) {
        form.findChild<QComboBox*>(QStringLiteral("cboxSearch"))->setEditText(text);
        QTest::mouseClick(Button(form, "btnSearch"), Qt::LeftButton);
        // The click starts a worker; waiting for it means the rows and the results are complete
        // before any check.
        form.WaitForSearch();
    }
    static QPushButton* Button(const QWidget& form, const char* name) {
        return form.findChild<QPushButton*>(QLatin1String(name));
    }
    static QCheckBox* Box(const QWidget& form, const char* name) {
        return form.findChild<QCheckBox*>(QLatin1String(name));
    }
    static std::vector<std::string> Rows(const TTickmindSearchingForm& form) {
        const auto* list = form.findChild<QTableWidget*>(QStringLiteral("lvSearch"));
        std::vector<std::string> rows;
        for (int r = 0; r < list->rowCount(); ++r)
            rows.push_back(list->item(r, 0)->text().toStdString() + "|" +
                           list->item(r, 1)->text().toStdString() + "|" +
                           std::to_string(list->item(r, 0)->data(Qt::UserRole).toInt()));
        return rows;
    }

    // MakeSearch hands this list to every form it builds; the test using openSearch uses the list
    // the main window passes in.
    SearchResults m_results;
};

TEST_F(SearchTest, FindsByAWordListsEachTaskOnceAndKeepsTheHistory) {
    WriteNamedTasks({"Call the bank", "shopping", "BANK holiday", "Bankomat"},
                    "Text=to the bank#0and back\r\n");
    auto main = MakeMain();
    auto form = MakeSearch(main->Tasks());
    Search(*form, QStringLiteral("bank"));
    // "shopping" is found through its text; the row shows that text only up to "#0", followed by
    // "...".
    EXPECT_EQ(Rows(*form), (std::vector<std::string>{"Call the bank||0", "shopping|to the bank...|1",
                                                     "BANK holiday||2", "Bankomat||3"}));
    EXPECT_EQ(m_results.Ids(), (std::vector<std::int32_t>{0, 1, 2, 3}));
    // Each hit shows the single task's state picture at its head, as the main lists do.
    auto* hits = form->findChild<QTableWidget*>(QStringLiteral("lvSearch"));
    EXPECT_EQ(hits->iconSize(), RowPictureSize);
    // The head picture is compared pixel for pixel with the one RowPicture gives for state 1.
    EXPECT_EQ(hits->item(0, 0)->icon().pixmap(RowPictureSize).toImage(),
              RowPicture(QString::fromStdString(m_services.resourceFolder), 1, QIcon())
                  .pixmap(RowPictureSize)
                  .toImage());
    Box(*form, "chkbCase")->setChecked(true);
    Search(*form, QStringLiteral("BANK"));
    // With case, "BANK" matches only "BANK holiday"; "Bankomat" has other letters in that case.
    EXPECT_EQ(Rows(*form), std::vector<std::string>{"BANK holiday||2"});
    Search(*form, QStringLiteral("bank"));
    // "BANK" is "bank" without case: one entry.
    EXPECT_EQ(test::ReadBytes(m_dir.File("searches.dat")), "bank\r\n");
    // Searching also saves the type choice; the exact string fixes the stored format.
    EXPECT_EQ(Read(m_settings, keys::SearchTaskTypes), "\x95"
                                                       "0\x95^\x95"
                                                       "1\x95^\x95"
                                                       "2\x95^\x95"
                                                       "3\x95^\x95"
                                                       "4\x95^Private^");

    // Choosing the second hit closes the window with OK at that position.
    auto* list = form->findChild<QTableWidget*>(QStringLiteral("lvSearch"));
    Box(*form, "chkbCase")->setChecked(false);
    Search(*form, QStringLiteral("bank"));
    list->setCurrentCell(1, 0);
    Q_EMIT list->cellDoubleClicked(1, 0);
    // A double-click on a hit closes the window with OK and stores the chosen row as the result
    // position.
    EXPECT_EQ(form->result(), MrOk);
    EXPECT_EQ(m_results.Position(), 1);
    EXPECT_EQ(Read(m_settings, keys::SearchFor), "bank");
    // The search text and the case box are saved on closing; the box was unticked before this
    // search, so 0 is stored.
    EXPECT_EQ(Read(m_settings, keys::SearchCaseSensitive), 0);
}

// A name stored by the Windows versions (Windows-1250) is found with "case sensitive" ticked.
TEST_F(SearchTest, ACaseSensitiveSearchFindsAWindows1250Name) {
    WriteNamedTasks({"\xBF"
                     "aba w stawie",
                     "ŻABA"});
    auto main = MakeMain();
    auto form = MakeSearch(main->Tasks());
    Box(*form, "chkbCase")->setChecked(true);
    // An answer is queued in case the search raises a message.
    MessageDialogSeam::SetNextAnswer(MrOk);
    Search(*form, QStringLiteral("żaba"));
    // The hit is shown with its name converted, and only the first task matches.
    EXPECT_EQ(Rows(*form), std::vector<std::string>{"żaba w stawie||0"});
}

// With the history full, a new search string still goes into the box and the file; the oldest
// entry leaves both.
TEST_F(SearchTest, AFullHistoryDropsItsOldestEntryForANewOne) {
    std::string file;
    for (std::size_t i = 0; i < MaxSearchEntries; ++i)
        file += "entry " + std::to_string(i) + "\r\n";
    // A history already at its cap is written before the window opens, so the box starts full.
    ASSERT_TRUE(WriteFileAtomically(m_dir.File("searches.dat"), file).ok);
    WriteNamedTasks({"newest"});
    auto main = MakeMain();
    auto form = MakeSearch(main->Tasks());
    auto* box = form->findChild<QComboBox*>(QStringLiteral("cboxSearch"));
    ASSERT_EQ(box->count(), static_cast<int>(MaxSearchEntries));
    Search(*form, QStringLiteral("newest"));
    EXPECT_EQ(box->count(), static_cast<int>(MaxSearchEntries));
    EXPECT_EQ(box->itemText(0), QStringLiteral("entry 1"));
    // The new string replaces "entry 0", the oldest, and goes last.
    EXPECT_EQ(box->itemText(box->count() - 1), QStringLiteral("newest"));
    EXPECT_EQ(box->currentText(), QStringLiteral("newest"));
    const std::string written = test::ReadBytes(m_dir.File("searches.dat"));
    // Cutting at "entry 1" drops exactly the first line, so the file holds the same entries as the
    // box.
    EXPECT_EQ(written, file.substr(file.find("entry 1\r\n")) + "newest\r\n");
}

TEST_F(SearchTest, NoTypeTickedAndNothingFoundAreSaid) {
    WriteNamedTasks({"alpha", "beta"});
    auto main = MakeMain();
    auto form = MakeSearch(main->Tasks());
    Search(*form, QStringLiteral("alpha"));
    ASSERT_EQ(m_results.Ids().size(), 1u);

    auto* menu = form->findChild<QMenu*>(QStringLiteral("pmnuTypes"));
    // Triggering a checked action unticks it, so only checked ones are triggered, leaving no type
    // chosen.
    for (QAction* a : menu->actions())
        if (a->isCheckable() && a->isChecked()) a->trigger();
    MessageDialogSeam::SetNextAnswer(MrOk);
    Search(*form, QStringLiteral("beta"));
    ASSERT_TRUE(MessageDialogSeam::LastRequest());
    EXPECT_EQ(MessageDialogSeam::LastRequest()->text.toStdString(), "wnd#11:30");
    // With no type chosen the search is refused with a message, and the hits of the last search
    // stay.
    EXPECT_EQ(m_results.Ids().size(), 1u); // the previous hits stay
    EXPECT_EQ(Rows(*form).size(), 1u);

    // The first action of the menu ticks every type again.
    menu->actions()[0]->trigger(); // Check all
    MessageDialogSeam::SetNextAnswer(MrOk);
    Search(*form, QStringLiteral("gamma"));
    EXPECT_EQ(MessageDialogSeam::LastRequest()->text.toStdString(), "wnd#11:31");
    EXPECT_EQ(MessageDialogSeam::LastRequest()->kind, MsgKind::Information);
    // A search that finds nothing says so with an information message and empties the results.
    EXPECT_TRUE(m_results.Ids().empty());
}

TEST_F(SearchTest, NamesOrTextsStaysTicked) {
    WriteNamedTasks({"alpha"});
    auto main = MakeMain();
    auto form = MakeSearch(main->Tasks());
    Box(*form, "chkbTexts")->setChecked(false);
    Box(*form, "chkbNames")->setChecked(false);
    // Names and texts cannot both be off: unticking the second ticks the first again.
    EXPECT_TRUE(Box(*form, "chkbTexts")->isChecked());
    Box(*form, "chkbTexts")->setChecked(false);
    EXPECT_TRUE(Box(*form, "chkbNames")->isChecked());
    auto* box = form->findChild<QComboBox*>(QStringLiteral("cboxSearch"));
    box->setEditText(QString());
    // An empty search text disables the Search button.
    EXPECT_FALSE(Button(*form, "btnSearch")->isEnabled());
    box->setEditText(QStringLiteral("a"));
    EXPECT_TRUE(Button(*form, "btnSearch")->isEnabled());
}

TEST_F(SearchTest, StopEndsTheSearchAndKeepsItsHits) {
    TaskList tasks;
    // Enough tasks that the search is still running when Stop is clicked.
    for (int i = 0; i < 100000; ++i) {
        auto task = std::make_unique<TTask>();
        task->Name = "needle " + std::to_string(i);
        // Each task gets the first built-in type, so the type filter lets all of them through.
        task->Type = m_language.BuiltInTypeNames()[0];
        tasks.Append(std::move(task));
    }
    auto form = MakeSearch(tasks);
    form->findChild<QComboBox*>(QStringLiteral("cboxSearch"))->setEditText(QStringLiteral("NEEDLE"));
    QPushButton* search = Button(*form, "btnSearch");
    const QString caption = search->text();
    QTest::mouseClick(search, Qt::LeftButton);
    // While a search runs, the same button serves as Stop.
    EXPECT_EQ(search->text(), QStringLiteral("wnd#11:32")); // the language's "Stop"
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_FALSE(form->Searching());
    EXPECT_EQ(search->text(), caption);
    // Waiting after Stop lets the worker finish before the rows and the results are counted.
    form->WaitForSearch();
    const std::size_t hits = m_results.Ids().size();
    // However many hits came before the stop, the rows and the results hold the same number.
    EXPECT_EQ(Rows(*form).size(), hits);
    EXPECT_FALSE(MessageDialogSeam::LastRequest()); // a stopped search says nothing
}

TEST_F(SearchTest, NextAndPrevRevealTheHitsInTheLists) {
    // The extra lines go to task 1, "hit one", putting it in the Trash, so it is found only when
    // Trash is ticked.
    WriteNamedTasks({"hit zero", "hit one", "other", "hit three", "hit four"}, "Removed=1\r\n");
    bool trash = false;
    MainFormParts parts;
    // The window as the program opens it; the user ticks Trash, searches and chooses the third hit.
    parts.openSearch = [&](TTickmindMainForm& owner, SearchResults& results) {
        SearchTypeSource types;
        const BuiltInNames builtIn = m_language.BuiltInTypeNames();
        types.builtInNames.assign(builtIn.begin(), builtIn.end());
        TTickmindSearchingForm form(m_services, owner.Tasks(), results, std::move(types), &owner);
        Box(form, "chkbTrash")->setChecked(trash);
        Search(form, QStringLiteral("hit"));
        auto* list = form.findChild<QTableWidget*>(QStringLiteral("lvSearch"));
        // Fewer than three hits means no third one can be chosen, so the window reports no OK.
        if (list->rowCount() < 3) return false;
        list->setCurrentCell(2, 0);
        Q_EMIT list->cellDoubleClicked(2, 0);
        return form.result() == MrOk;
    };
    auto main = MakeMain(std::move(parts));
    QAction* next = main->findChild<QAction*>(QStringLiteral("ActionFindNext"));
    QAction* prev = main->findChild<QAction*>(QStringLiteral("ActionFindPrev"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(prev->isEnabled());
    main->findChild<QAction*>(QStringLiteral("ActionSearch"))->trigger();
    // Without Trash the hits are 0, 3 and 4; the third, task 4, gets selected in the All list.
    EXPECT_EQ(main->SearchHits().Ids(), (std::vector<std::int32_t>{0, 3, 4}));
    EXPECT_EQ(main->SelectedIds(ListKind::All), std::vector<std::int32_t>{4});
    // The last hit is chosen, so only Prev can be used.
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(prev->isEnabled());

    trash = true;
    main->findChild<QAction*>(QStringLiteral("ActionSearch"))->trigger();
    EXPECT_EQ(main->SearchHits().Ids(), (std::vector<std::int32_t>{0, 1, 3, 4}));
    // With Trash the hits are 0, 1, 3 and 4, and the third is now task 3.
    EXPECT_EQ(main->SelectedIds(ListKind::All), std::vector<std::int32_t>{3});
    next->trigger();
    EXPECT_EQ(main->SelectedIds(ListKind::All), std::vector<std::int32_t>{4});
    EXPECT_FALSE(next->isEnabled());
    prev->trigger();
    prev->trigger();
    // The second Prev reaches task 1, which is in the Trash, so the Trash list becomes the active
    // one.
    EXPECT_EQ(main->ActiveKind(), ListKind::Trash);
    EXPECT_EQ(main->SelectedIds(ListKind::Trash), std::vector<std::int32_t>{1});
    prev->trigger();
    EXPECT_EQ(main->ActiveKind(), ListKind::All);
    // Back at the first hit, task 0, Prev turns off and Next stays on.
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());
}

TEST_F(SearchTest, ANewerVersionIsAskedAboutAndOpensTheDownloadWindow) {
    WriteNamedTasks({"alpha"});
    QString offered;
    bool questionMarked = false;
    MainFormParts parts;
    parts.openDownload = [&](TTickmindMainForm& owner, const QString& version, const QString& fileName) {
        offered = version + " " + fileName;
        // Records whether the question still counts as open once the download window is opened.
        questionMarked = owner.IsModalOpen(TTickmindMainForm::ModalWindow::NewVersionQuestion);
    };
    auto main = MakeMain(std::move(parts));
    MessageDialogSeam::SetNextAnswer(MrNo);
    // The queued No declines, so the download window is not opened.
    main->NewerVersionFound(QStringLiteral("2.5"), QStringLiteral("setup.bin"));
    ASSERT_TRUE(MessageDialogSeam::LastRequest());
    EXPECT_EQ(MessageDialogSeam::LastRequest()->caption.toStdString(), "Tickmind - wnd#02:1");
    EXPECT_EQ(MessageDialogSeam::LastRequest()->text.toStdString(), "Messages:5");
    // The question defaults to Yes.
    EXPECT_EQ(MessageDialogSeam::LastRequest()->defaultResult, MrYes);
    EXPECT_TRUE(offered.isEmpty());
    MessageDialogSeam::SetNextAnswer(MrYes);
    main->NewerVersionFound(QStringLiteral("2.5"), QStringLiteral("setup.bin"));
    EXPECT_EQ(offered, QStringLiteral("2.5 setup.bin"));
    // The question is no longer marked open when the download window opens, and it stays unmarked
    // afterwards.
    EXPECT_FALSE(questionMarked);
    EXPECT_FALSE(main->IsModalOpen(TTickmindMainForm::ModalWindow::NewVersionQuestion));
}

// The answer of the start-up check may come while the user has a window open: the question
// then waits for that window to close instead of being lost.
TEST_F(SearchTest, ANewerVersionFoundWhileAWindowIsOpenIsAskedAboutWhenItCloses) {
    QString offered;
    MainFormParts parts;
    parts.openAbout = [&](TTickmindMainForm& owner) {
        // The check's answer arrives while About is open; no question may be shown yet.
        owner.NewerVersionFound(QStringLiteral("2.5"), QStringLiteral("setup.bin"));
        EXPECT_FALSE(MessageDialogSeam::LastRequest());
    };
    parts.openDownload = [&](TTickmindMainForm&, const QString& version, const QString&) {
        offered = version;
    };
    auto main = MakeMain(std::move(parts));
    // Cleared after the main window is built, so the check inside openAbout sees only what happens
    // while About is open.
    MessageDialogSeam::ClearLastRequest();
    MessageDialogSeam::SetNextAnswer(MrYes);
    main->findChild<QAction*>(QStringLiteral("ActionAbout"))->trigger();
    // The question comes only after About closes, so the test waits until the queued Yes has
    // opened the download window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !offered.isEmpty(); }));
    EXPECT_EQ(offered, QStringLiteral("2.5"));
    EXPECT_TRUE(MessageDialogSeam::LastRequest());
}

} // namespace
} // namespace tickmind
