/*
 * Drives the main window's task commands the way a user would: add, change, delete to the Trash or
 * for good, empty the Trash, undelete, stop, start, selection, enabling, the tray menu and the
 * list pop-up menus. Each test writes tasks.dat through the fixture, builds the window with its
 * tick timer stopped and an editor hook that defers to m_editor, triggers actions, and then checks
 * the three list models, the selection, the balloon signals and the file read back. ConfirmAnswers
 * answers the deletion question from an application-wide event filter. The clock is fixed at Now,
 * so offsets in days give exact times.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/settings_keys.h"
#include "core/values.h"
#include "mainwindow/main_window.h"
#include "mainwindow/task_list_model.h"
#include "mainwindow/tray_signal.h"
#include "support/app_services_fixture.h"
#include "support/temp_dir.h"
#include "widgets/confirm_delete_dialog.h"

namespace tickmind {
namespace {

using test::TaskSection;

using Modal = TTickmindMainForm::ModalWindow;

// The fixture's clock stands at this moment, and offsets are in days, so Now + 0.25 is 18:00 the
// same day.
const TDateTime Now = ComposeDateTime(2026, 12, 12, 12, 0, 0, 0);
// Indexed by the value of ListKind, which is also the tab index used by Show.
constexpr const char* ListNames[3] = {"lvHot", "lvAll", "lvTrash"};
// The deletion question's buttons.
constexpr const char* Yes = "BitBtn1";
constexpr const char* No = "BitBtn2";
constexpr const char* YesToAll = "BitBtn3";
constexpr const char* NoToAll = "BitBtn5";
// This is not a button name: the answerer closes the dialog instead of clicking.
constexpr const char* CloseWindow = "close";

// Answers each showing of the deletion question with the next button of a list and records
// what was asked. A question beyond the list is answered No to all and fails the test.
class ConfirmAnswers : public QObject {
  public:
    // A snapshot of one showing of the dialog, taken from its labels and the window's modal marks.
    struct Question {
        QString question;
        QString name;
        bool trashPicture;
        bool goodPicture;
        // Whether the window had marked the deletion question as open while it was on screen.
        bool markedOpen;
    };

    ConfirmAnswers(const TTickmindMainForm& window, std::vector<const char*> buttons)
        : m_window(window), m_buttons(std::move(buttons)) {
        // Installed on the application, so it also sees dialogs created after construction. The
        // destructor removes it so later windows are not answered.
        qApp->installEventFilter(this);
    }
    ~ConfirmAnswers() override { qApp->removeEventFilter(this); }

    std::vector<Question> asked;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<TFrmConfirmDel*>(watched);
        // Only the Show event of a deletion dialog is acted on; everything else passes through.
        if (!dialog || event->type() != QEvent::Show) return false;
        auto label = [dialog](const char* name) { return dialog->findChild<QLabel*>(QLatin1String(name)); };
        asked.push_back({label("Label1")->text(), label("RxLabel1")->text(), !label("Image1")->isHidden(),
                         !label("Image2")->isHidden(), m_window.IsModalOpen(Modal::ConfirmDelete)});
        // A surplus question is answered No to all, so the series ends instead of waiting forever.
        const char* button = NoToAll;
        // asked already holds the current question, so the answer for the n-th showing is at n -
        // 1.
        if (asked.size() <= m_buttons.size())
            button = m_buttons[asked.size() - 1];
        else
            ADD_FAILURE() << "an unexpected question about " << asked.back().name.toStdString();
        // The zero-delay timer answers only after the Show event has been handled. Because it is
        // tied to the dialog, it is dropped if the dialog is gone first.
        QTimer::singleShot(0, dialog, [dialog, button] {
            if (std::string_view(button) == CloseWindow)
                dialog->close();
            else
                dialog->findChild<QPushButton*>(QLatin1String(button))->click();
        });
        // False lets the dialog still receive its Show.
        return false;
    }

  private:
    const TTickmindMainForm& m_window;
    std::vector<const char*> m_buttons;
};

// Each test gets fresh fixture services with the clock at Now.
class TaskCommandsTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    TaskCommandsTest() : AppServicesFixture(Now) {}
    void SetUp() override {
        ASSERT_TRUE(LoadTestLanguage());
        // Balloons are switched on, so a task coming into Hot emits BalloonShown.
        Write(m_settings, keys::BalloonTooltip, 1);
    }
    // A task in the Trash keeps its stored activation.
    static std::string Removed(int id, const std::string& name, TDateTime activation) {
        // The extra keys are appended to the section the fixture builds.
        return TaskSection(id, name, activation,
                           "Removed=1\r\nActivation=" + FormatReal(activation) + "\r\n");
    }
    std::unique_ptr<TTickmindMainForm> Make(MainFormParts parts = {}) {
        // The editor a test sets now and then stands in for the program's.
        parts.editTask = [this](TTickmindMainForm&, TTask* existing, TTask& created) {
            return m_editor && m_editor(existing, created);
        };
        auto w = std::make_unique<TTickmindMainForm>(Services(), std::move(parts));
        w->TickTimer()->stop(); // the test drives the ticks
        // A new spy is made for each window, so counts and texts refer only to the latest one.
        m_balloons = std::make_unique<QSignalSpy>(w->findChild<TrayAnimator*>(), &TrayAnimator::BalloonShown);
        return w;
    }
    std::string Saved() const { return test::ReadBytes(m_dir.File("tasks.dat")); }
    TaskList Reread() const {
        TaskList tasks;
        // Parses the saved text with the fixture's language and clock, which lets tests check what
        // reached the file.
        LoadTaskText(tasks, Saved(), false, m_language, m_clock);
        return tasks;
    }
    // Returns a pointer into tasks, so it is valid only while that list lives; null when no task
    // has the name.
    const TTask* Reread(const TaskList& tasks, const std::string& name) const {
        for (const auto& t : tasks)
            if (t->Name == name) return t.get();
        return nullptr;
    }
    // A copy: the list read back is gone after the call.
    std::optional<TTask> Reread(const std::string& name) const {
        const TaskList tasks = Reread();
        for (const auto& t : tasks)
            if (t->Name == name) return *t;
        return std::nullopt;
    }
    std::vector<QString> BalloonTexts() const {
        std::vector<QString> texts;
        for (const QList<QVariant>& b : *m_balloons) {
            // Every balloon's first argument must be "data:11"; the second is the text collected.
            EXPECT_EQ(b[0].toString(), "data:11");
            texts.push_back(b[1].toString());
        }
        return texts;
    }

    static QAction* Act(const TTickmindMainForm& w, const char* name) {
        return w.findChild<QAction*>(QLatin1String(name));
    }
    // Whether an action's picture has anything to see.
    static bool ShowsPicture(const QAction* action) {
        // Draws the icon at 16×16 and looks for any pixel that is not fully transparent; an
        // all-transparent icon counts as no picture.
        const QImage image = action->icon().pixmap(16, 16).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0) return true;
        return false;
    }
    static void Show(TTickmindMainForm& w, ListKind list) {
        w.findChild<QTabWidget*>("pcPagesCtrl")->setCurrentIndex(static_cast<int>(list));
    }
    static std::int32_t IdOf(TTickmindMainForm& w, const std::string& name) {
        for (const auto& t : w.Tasks())
            if (t->Name == name) return t->ID;
        // When no task has the name, IdNotInList makes SelectTaskRow fail the assertion in Select.
        return IdNotInList;
    }
    // Selects exactly these rows of a list.
    static void Select(TTickmindMainForm& w, ListKind list, const std::vector<std::string>& names) {
        // The selection is cleared first, so rows chosen earlier do not linger.
        w.findChild<QTableView*>(ListNames[static_cast<int>(list)])->clearSelection();
        for (const std::string& name : names)
            ASSERT_TRUE(w.SelectTaskRow(list, IdOf(w, name))) << name;
    }
    static std::vector<std::string> Names(TTickmindMainForm& w, ListKind list) {
        std::vector<std::string> names;
        const TaskListModel* model = w.Model(list);
        for (int r = 0; r < model->rowCount(); ++r)
            names.push_back(w.FindTask(model->IdAt(r), false)->Name);
        return names;
    }
    static std::vector<std::string> SelectedNames(TTickmindMainForm& w, ListKind list) {
        std::vector<std::string> names;
        for (std::int32_t id : w.SelectedIds(list))
            names.push_back(w.FindTask(id, false)->Name);
        return names;
    }
    static QString Cell(TTickmindMainForm& w, ListKind list, const std::string& name, int column) {
        const TaskListModel* model = w.Model(list);
        // Finds the row by task id, then reads the display text of the given column.
        return model->data(model->index(model->RowOfId(IdOf(w, name)), column), Qt::DisplayRole).toString();
    }
    // Lets the event loop wait once, which is when the commands are enabled anew.
    static void Idle() {
        QEventLoop loop;
        // The zero-delay timer quits after the pending events have run, so the idle-time update of
        // the actions happens once.
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Runs the tray menu's opening; true when Hide is offered (Show, its hidden twin, cannot
    // count as enabled while it is hidden).
    static bool TrayOffersHide(TTickmindMainForm& w) {
        // Emitting aboutToShow runs the menu's preparation without putting the menu on screen.
        Q_EMIT w.findChild<QMenu*>("TrayMenu")->aboutToShow();
        EXPECT_TRUE(Act(w, "ActionExit")->isEnabled());
        return Act(w, "MnuItmHide")->isEnabled();
    }

    std::unique_ptr<QSignalSpy> m_balloons;
    // Left empty, every edit is cancelled; set per test to play the user in the editor.
    std::function<bool(TTask* existing, TTask& created)> m_editor;
};

TEST_F(TaskCommandsTest, AddCopiesTheEditedTaskIntoTheListsAndTheFile) {
    WriteTasks({TaskSection(0, "old", Now + 5)});
    auto w = Make();
    struct Case {
        const char* name;
        TDateTime start;
        TDateTime accepted;
        TDateTime expectedAccepted;
        bool hot;
    };
    // "soon" is six hours ahead and reaches Hot; "later" is three days ahead and does not.
    const Case cases[] = {
        {"soon", Now + 0.25, 0, Now + 0.25, true}, // confirming each cycle starts at the new activation
        {"later", Now + 3, -1, -1, false},         // without confirmation it stays -1
    };
    for (const Case& c : cases) {
        m_balloons->clear();
        // Captures c by reference, so the editor is replaced on each pass for the current case.
        m_editor = [&](TTask* existing, TTask& created) {
            EXPECT_EQ(existing, nullptr);
            EXPECT_TRUE(w->IsModalOpen(Modal::TaskEditor));
            created.Name = c.name;
            created.Start = c.start;
            created.Accepted = c.accepted;
            created.SnoozeLength = 0.5; // in-memory fields come along too
            return true;
        };
        ASSERT_TRUE(Act(*w, "ActionAdd")->isEnabled());
        Act(*w, "ActionAdd")->trigger();
        EXPECT_FALSE(w->IsModalOpen(Modal::TaskEditor));
        // The new task is appended, and its ID equals its index: 1 for "soon" and 2 for "later",
        // after "old" at 0.
        const TTask& added = w->Tasks()[w->Tasks().Size() - 1];
        EXPECT_EQ(added.Name, c.name);
        EXPECT_EQ(added.ID, static_cast<std::int32_t>(w->Tasks().Size() - 1));
        EXPECT_EQ(added.Activation, c.start) << c.name;
        EXPECT_EQ(added.Accepted, c.expectedAccepted) << c.name;
        EXPECT_EQ(added.SnoozeLength, 0.5);
        const std::vector<std::string> hot = Names(*w, ListKind::Hot);
        EXPECT_EQ(std::count(hot.begin(), hot.end(), c.name), c.hot ? 1 : 0) << c.name;
        // Only a task arriving in Hot is announced, with the text "• name •" and a newline.
        EXPECT_EQ(BalloonTexts(),
                  c.hot ? std::vector<QString>{QString::fromUtf8("• soon •\n")} : std::vector<QString>{})
            << c.name;
        const std::optional<TTask> saved = Reread(c.name);
        ASSERT_TRUE(saved) << c.name;
        EXPECT_EQ(saved->Accepted, c.expectedAccepted);
    }
    // The order is by name, not by when the tasks were added (old, soon, later).
    EXPECT_EQ(Names(*w, ListKind::All), (std::vector<std::string>{"later", "old", "soon"}));
}

// Until the settings window first stores it, the balloon lasts what its page shows.
TEST_F(TaskCommandsTest, BalloonLastsTheSecondsTheSettingsPageShows) {
    const std::pair<const char*, int> cases[] = {
        {nullptr, 10000}, {"500", 10000}, {"0", 10000}, {"25", 25000}};
    m_editor = [](TTask*, TTask& created) {
        created.Name = "soon";
        created.Start = Now + 0.25;
        return true;
    };
    for (const auto& [stored, msecs] : cases) {
        const std::string name = stored ? stored : "absent";
        // The setting stays written across rounds, and the absent case runs first, before any
        // write.
        if (stored) m_settings.WriteSetting("Settings\\Tray", "BalloonTooltipHideTime", stored);
        // An empty file each round, so the added task is the only one and exactly one balloon is
        // shown.
        WriteTasks({});
        auto w = Make();
        Act(*w, "ActionAdd")->trigger();
        ASSERT_EQ(m_balloons->count(), 1) << name;
        // The third argument of BalloonShown is the display time in milliseconds.
        EXPECT_EQ((*m_balloons)[0][2].toInt(), msecs) << name;
    }
}

TEST_F(TaskCommandsTest, AddDoesNothingOnTheTrashTabOrWhenCancelled) {
    WriteTasks({TaskSection(0, "old", Now + 5)});
    auto w = Make();
    const std::string before = Saved();
    int opened = 0;
    // Without an editor there is nothing to add with.
    Act(*w, "ActionAdd")->trigger();
    m_editor = [&](TTask*, TTask& created) {
        ++opened;
        created.Name = "never";
        created.Start = Now + 0.5;
        return false;
    };
    Act(*w, "ActionAdd")->trigger();
    EXPECT_EQ(opened, 1);
    // On the Trash tab the action stays enabled, but triggering it opens no editor.
    Show(*w, ListKind::Trash);
    EXPECT_TRUE(Act(*w, "ActionAdd")->isEnabled());
    Act(*w, "ActionAdd")->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w->Tasks().Size(), 1u);
    // Neither the missing editor nor the cancelled one changed the file.
    EXPECT_EQ(Saved(), before);
}

TEST_F(TaskCommandsTest, ChangeKeepsTheTaskInItsEditorUntilItCloses) {
    WriteTasks({TaskSection(0, "far", Now + 5), TaskSection(1, "other", Now + 6)});
    auto w = Make();
    const std::string before = Saved();
    Show(*w, ListKind::All);
    Select(*w, ListKind::All, {"far"});
    ASSERT_TRUE(Act(*w, "ActionChange")->isEnabled()); // at once on the selection
    bool ok = false;
    int opened = 0;
    m_editor = [&](TTask* existing, TTask&) {
        ++opened;
        // The editor receives the task in the list itself, not a copy. The task is marked
        // InReminder for the duration, and meanwhile the tray does not offer Hide.
        EXPECT_EQ(existing, w->FindTask(0, false));
        EXPECT_TRUE(existing->InReminder);
        EXPECT_TRUE(w->IsModalOpen(Modal::TaskEditor));
        EXPECT_FALSE(TrayOffersHide(*w));
        // The first pass cancels and the second accepts.
        if (!ok) return false;
        existing->Name = "near";
        // Moving the start to six hours ahead brings the task into Hot, which is why a balloon
        // follows.
        existing->Start = existing->Activation = Now + 0.5;
        return true;
    };

    Act(*w, "ActionChange")->trigger();
    TTask& task = *w->FindTask(0, false);
    // The mark is cleared after Cancel as well as after OK.
    EXPECT_FALSE(task.InReminder);
    EXPECT_FALSE(w->IsModalOpen(Modal::TaskEditor));
    EXPECT_TRUE(TrayOffersHide(*w));
    EXPECT_EQ(Saved(), before); // Cancel writes nothing
    EXPECT_TRUE(m_balloons->isEmpty());

    ok = true;
    Act(*w, "ActionChange")->trigger();
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(task.InReminder);
    EXPECT_EQ(Names(*w, ListKind::Hot), (std::vector<std::string>{"near"}));
    EXPECT_EQ(Names(*w, ListKind::All), (std::vector<std::string>{"near", "other"}));
    // The selection follows the edited task under its new name.
    EXPECT_EQ(SelectedNames(*w, ListKind::All), (std::vector<std::string>{"near"}));
    EXPECT_EQ(BalloonTexts(), (std::vector<QString>{QString::fromUtf8("• near •\n")}));
    const TaskList saved = Reread();
    ASSERT_NE(Reread(saved, "near"), nullptr);
    EXPECT_FALSE(Reread(saved, "near")->Snoozed); // written after the editor let go of it

    // A double click changes the task as well; one already in Hot is not announced again.
    m_balloons->clear();
    auto* view = w->findChild<QTableView*>("lvAll");
    // Row 0 of All is "near", already in Hot before this edit.
    Q_EMIT view->doubleClicked(w->Model(ListKind::All)->index(0, 0));
    EXPECT_EQ(opened, 3);
    EXPECT_TRUE(m_balloons->isEmpty());
}

TEST_F(TaskCommandsTest, DeleteAsksAboutEachTaskUntilAnsweredForAll) {
    Write(m_settings, keys::ConfirmDelete, 1);
    struct Case {
        const char* name;
        std::vector<const char*> answers;
        std::vector<std::string> asked;
        std::vector<std::string> trash;
    };
    const Case cases[] = {
        {"no, then yes to all", {No, YesToAll}, {"a", "b"}, {"b", "c"}},
        {"yes, then no to all", {Yes, NoToAll}, {"a", "b"}, {"a"}},
        {"closed counts as yes", {CloseWindow, No, Yes}, {"a", "b", "c"}, {"a", "c"}},
    };
    for (const Case& c : cases) {
        WriteTasks({TaskSection(0, "a", Now + 5), TaskSection(1, "b", Now + 5), TaskSection(2, "c", Now + 5),
                    TaskSection(3, "d", Now + 5)});
        auto w = Make();
        Show(*w, ListKind::All);
        Select(*w, ListKind::All, {"a", "b", "c"});
        ConfirmAnswers answers(*w, c.answers);
        Act(*w, "ActionDelete")->trigger();
        std::vector<std::string> asked;
        for (const auto& q : answers.asked) {
            asked.push_back(q.name.toStdString());
            EXPECT_EQ(q.question, "Messages:2") << c.name;
            // A move to the Trash shows Image1 and hides Image2.
            EXPECT_TRUE(q.trashPicture && !q.goodPicture) << c.name;
            EXPECT_TRUE(q.markedOpen) << c.name;
        }
        EXPECT_EQ(asked, c.asked) << c.name;
        // The mark set while the question showed is gone once the command ends.
        EXPECT_FALSE(w->IsModalOpen(Modal::ConfirmDelete));
        EXPECT_EQ(Names(*w, ListKind::Trash), c.trash) << c.name;
        const TaskList saved = Reread();
        // d is never selected and stays in All. Trashed tasks stay in the file with Removed set.
        for (const std::string name : {"a", "b", "c", "d"}) {
            const bool trashed = std::count(c.trash.begin(), c.trash.end(), name) > 0;
            const std::vector<std::string> all = Names(*w, ListKind::All);
            EXPECT_EQ(std::count(all.begin(), all.end(), name), trashed ? 0 : 1) << c.name << " " << name;
            ASSERT_NE(Reread(saved, name), nullptr);
            EXPECT_EQ(Reread(saved, name)->Removed, trashed) << c.name << " " << name;
        }
    }
}

TEST_F(TaskCommandsTest, ShiftDeleteRemovesForGoodFromHotAndAll) {
    Write(m_settings, keys::ConfirmDelete, 1);
    WriteTasks({TaskSection(0, "hot", Now + 0.5), TaskSection(1, "keep", Now + 0.6)});
    auto w = Make();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get())); // shortcuts reach the active window only
    Show(*w, ListKind::Hot);
    Select(*w, ListKind::Hot, {"hot"});
    ConfirmAnswers answers(*w, {Yes});
    // Shift+Delete on the Hot view removes for good: message 1, with Image2 shown instead of
    // Image1.
    QTest::keyClick(w->findChild<QTableView*>("lvHot"), Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].question, "Messages:1");
    EXPECT_EQ(answers.asked[0].name, "hot");
    EXPECT_TRUE(answers.asked[0].goodPicture && !answers.asked[0].trashPicture);
    // The task keeps its slot in Tasks with ID IdRemovedForGood, and its section is dropped from
    // the file.
    EXPECT_EQ(w->Tasks()[0].ID, IdRemovedForGood);
    EXPECT_EQ(Names(*w, ListKind::Hot), (std::vector<std::string>{"keep"}));
    EXPECT_EQ(Names(*w, ListKind::All), (std::vector<std::string>{"keep"}));
    EXPECT_TRUE(Names(*w, ListKind::Trash).empty());
    EXPECT_EQ(Saved().find("Name=hot"), std::string::npos);
    EXPECT_NE(Saved().find("Name=keep"), std::string::npos);
}

TEST_F(TaskCommandsTest, ATaskInItsReminderStaysWithoutAQuestion) {
    Write(m_settings, keys::ConfirmDelete, 1);
    WriteTasks({TaskSection(0, "a", Now + 5), TaskSection(1, "b", Now + 5), TaskSection(2, "c", Now + 5)});
    auto w = Make();
    Show(*w, ListKind::All);
    Select(*w, ListKind::All, {"a", "b", "c"});
    // Set directly, so the enabling is refreshed only by the Idle call below.
    w->FindTask(1, false)->InReminder = true;
    Idle();
    // Delete stays enabled even though one selected task is in its reminder.
    ASSERT_TRUE(Act(*w, "ActionDelete")->isEnabled());
    ConfirmAnswers answers(*w, {Yes, Yes});
    // b is passed over without a question, so the two Yes answers go to a and c.
    Act(*w, "ActionDelete")->trigger();
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(answers.asked[0].name, "a");
    EXPECT_EQ(answers.asked[1].name, "c");
    EXPECT_EQ(Names(*w, ListKind::All), (std::vector<std::string>{"b"}));
    EXPECT_FALSE(w->FindTask(1, false)->Removed);
}

TEST_F(TaskCommandsTest, EmptyTrashRemovesForGoodWhatIsConfirmed) {
    Write(m_settings, keys::ConfirmDelete, 1);
    WriteTasks({Removed(0, "x", Now + 5), Removed(1, "y", Now + 5), Removed(2, "z", Now + 5),
                TaskSection(3, "live", Now + 5)});
    auto w = Make();
    Show(*w, ListKind::All);
    // The flag is set after loading, so only the window's memory carries it.
    w->FindTask(2, false)->InReminder = true; // not a reason to keep a task in the Trash
    ASSERT_TRUE(Act(*w, "ActionEmptyTrash")->isEnabled());
    // The questions come in the order x, y, z: x and z go for good, and y stays in the Trash.
    ConfirmAnswers answers(*w, {Yes, No, Yes});
    Act(*w, "ActionEmptyTrash")->trigger();
    ASSERT_EQ(answers.asked.size(), 3u);
    for (const auto& q : answers.asked) {
        EXPECT_EQ(q.question, "Messages:3");
        EXPECT_TRUE(q.goodPicture && !q.trashPicture);
    }
    EXPECT_EQ(Names(*w, ListKind::Trash), (std::vector<std::string>{"y"}));
    // Their slots remain in Tasks, marked as removed for good.
    EXPECT_EQ(w->Tasks()[0].ID, IdRemovedForGood);
    EXPECT_EQ(w->Tasks()[2].ID, IdRemovedForGood);
    const TaskList saved = Reread();
    EXPECT_EQ(Reread(saved, "x"), nullptr);
    EXPECT_EQ(Reread(saved, "z"), nullptr);
    ASSERT_NE(Reread(saved, "y"), nullptr);
    EXPECT_TRUE(Reread(saved, "y")->Removed);
    EXPECT_NE(Reread(saved, "live"), nullptr);
}

TEST_F(TaskCommandsTest, UndeleteBringsTasksBackIntoAllAndHot) {
    WriteTasks({Removed(0, "soon", Now + 0.5), Removed(1, "later", Now + 5), Removed(2, "stay", Now + 0.5)});
    auto w = Make();
    Show(*w, ListKind::Trash);
    // Two rows are selected, so Undelete works but Undelete and edit needs a single row.
    Select(*w, ListKind::Trash, {"later", "soon"});
    EXPECT_TRUE(Act(*w, "ActionUndelete")->isEnabled());
    EXPECT_FALSE(Act(*w, "ActionUndeleteAndEdit")->isEnabled()); // two rows
    Act(*w, "ActionUndelete")->trigger();
    EXPECT_EQ(Names(*w, ListKind::Trash), (std::vector<std::string>{"stay"}));
    EXPECT_EQ(Names(*w, ListKind::All), (std::vector<std::string>{"later", "soon"}));
    // Each keeps its stored activation, so only "soon", six hours ahead, reaches Hot.
    EXPECT_EQ(Names(*w, ListKind::Hot), (std::vector<std::string>{"soon"}));
    const TaskList saved = Reread();
    EXPECT_FALSE(Reread(saved, "soon")->Removed);
    EXPECT_FALSE(Reread(saved, "later")->Removed);
    EXPECT_TRUE(Reread(saved, "stay")->Removed);
}

TEST_F(TaskCommandsTest, UndeleteAndEditLeavesTheTrashOnlyOnOk) {
    WriteTasks({Removed(0, "gone", Now + 5)});
    auto w = Make();
    const std::string before = Saved();
    bool ok = false;
    m_editor = [&](TTask* existing, TTask&) {
        // The task is still in the Trash while the editor has it, marked as in its reminder.
        EXPECT_TRUE(existing->InReminder);
        if (ok) existing->Removed = false; // every OK of the editor does
        return ok;
    };
    Show(*w, ListKind::Trash);
    Select(*w, ListKind::Trash, {"gone"});
    ASSERT_TRUE(Act(*w, "ActionUndeleteAndEdit")->isEnabled());
    // Change is not offered for a task in the Trash.
    EXPECT_FALSE(Act(*w, "ActionChange")->isEnabled());
    Act(*w, "ActionUndeleteAndEdit")->trigger();
    // After Cancel the task stays in the Trash, still selected, and nothing is written.
    EXPECT_EQ(Names(*w, ListKind::Trash), (std::vector<std::string>{"gone"}));
    EXPECT_EQ(SelectedNames(*w, ListKind::Trash), (std::vector<std::string>{"gone"}));
    EXPECT_EQ(Saved(), before);

    ok = true;
    Act(*w, "ActionUndeleteAndEdit")->trigger();
    EXPECT_TRUE(Names(*w, ListKind::Trash).empty());
    EXPECT_EQ(Names(*w, ListKind::All), (std::vector<std::string>{"gone"}));
    EXPECT_FALSE(w->FindTask(0, false)->InReminder);
    ASSERT_TRUE(Reread("gone"));
    EXPECT_FALSE(Reread("gone")->Removed);
}

TEST_F(TaskCommandsTest, StopEndsASnoozedTaskAndStartRunsItAgainFromNow) {
    // Daily at 18:00; snoozed until 14:24 today.
    WriteTasks({TaskSection(0, "dozing", Now - 1 + 0.25,
                            "CycleMode=1\r\nCycle_1=2\r\nCycle_2=1\r\nSnoozed=1\r\nActivation=" +
                                FormatReal(Now + 0.1) + "\r\n")});
    auto w = Make();
    TTask& task = *w->FindTask(0, false);
    // SnoozeLength lives only in memory, so it is set after loading; Stop must reset it to 0.
    task.SnoozeLength = 0.1;
    Show(*w, ListKind::Hot);
    Select(*w, ListKind::Hot, {"dozing"});
    // Column 3 marks a snoozed task with '*'.
    EXPECT_TRUE(Cell(*w, ListKind::Hot, "dozing", 3).contains('*'));
    ASSERT_TRUE(Act(*w, "ActionStop")->isEnabled());
    // A disabled Stop or Start also shows no picture.
    EXPECT_TRUE(ShowsPicture(Act(*w, "ActionStop")));
    EXPECT_FALSE(Act(*w, "ActionStart")->isEnabled());
    EXPECT_FALSE(ShowsPicture(Act(*w, "ActionStart")));
    Act(*w, "ActionStop")->trigger();
    EXPECT_TRUE(task.Ended);
    EXPECT_FALSE(task.Snoozed);
    EXPECT_EQ(task.SnoozeLength, 0);
    EXPECT_TRUE(Names(*w, ListKind::Hot).empty());
    EXPECT_FALSE(Cell(*w, ListKind::All, "dozing", 3).contains('*'));
    // Each Reread call parses the file anew, and its list lasts until the end of the statement.
    EXPECT_TRUE(Reread()[0].Ended);
    EXPECT_FALSE(Reread()[0].Snoozed);

    // Started again on the All tab: its next time from now, announced as it comes into Hot.
    Show(*w, ListKind::All);
    Select(*w, ListKind::All, {"dozing"});
    ASSERT_TRUE(Act(*w, "ActionStart")->isEnabled());
    EXPECT_TRUE(ShowsPicture(Act(*w, "ActionStart")));
    EXPECT_FALSE(Act(*w, "ActionStop")->isEnabled());
    EXPECT_FALSE(ShowsPicture(Act(*w, "ActionStop")));
    Act(*w, "ActionStart")->trigger();
    EXPECT_FALSE(task.Ended);
    // Started from now, the daily 18:00 cycle next falls at 18:00 today, that is Now + 0.25.
    EXPECT_DOUBLE_EQ(task.Activation, Now + 0.25);
    EXPECT_EQ(Names(*w, ListKind::Hot), (std::vector<std::string>{"dozing"}));
    // This balloon text is " • name •" with a leading space and no newline, unlike the text for an
    // added task.
    EXPECT_EQ(BalloonTexts(), (std::vector<QString>{QString::fromUtf8(" • dozing •")}));
    EXPECT_FALSE(Reread()[0].Ended);
}

TEST_F(TaskCommandsTest, EnablingFollowsSelectionsTabsAndReminders) {
    WriteTasks({TaskSection(0, "a", Now + 5), TaskSection(1, "b", Now + 5)});
    auto w = Make();
    Show(*w, ListKind::All);
    Idle();
    auto enabled = [&](std::initializer_list<const char*> names) {
        std::vector<std::string> on;
        for (const char* n : names)
            if (Act(*w, n)->isEnabled()) on.push_back(n);
        return on;
    };
    // Start is left out of the watched list; it has its own test above.
    const auto watched = {"ActionChange", "ActionDelete", "ActionDeleteWithShift", "ActionStop",
                          "ActionUndelete"};
    EXPECT_TRUE(enabled(watched).empty());
    Select(*w, ListKind::All, {"a"});
    // One ordinary row on the All tab enables all four commands for live tasks, but not Undelete.
    EXPECT_EQ(enabled(watched), (std::vector<std::string>{"ActionChange", "ActionDelete",
                                                          "ActionDeleteWithShift", "ActionStop"}));
    w->FindTask(0, false)->InReminder = true;
    Idle();
    // One selected row in its reminder turns all of them off.
    EXPECT_TRUE(enabled(watched).empty());
    Select(*w, ListKind::All, {"a", "b"});
    // With b added, only the two deletes come back, since b is not in its reminder.
    EXPECT_EQ(enabled(watched), (std::vector<std::string>{"ActionDelete", "ActionDeleteWithShift"}));
    w->FindTask(0, false)->InReminder = false;
    Select(*w, ListKind::All, {"a"});
    Show(*w, ListKind::Trash);
    // On the Trash tab none of these are enabled for the selection kept in All.
    EXPECT_TRUE(enabled(watched).empty());
}

TEST_F(TaskCommandsTest, EditTaskInTheReminderOpensTheEditor) {
    WriteTasks({TaskSection(0, "fired", Now - OneMinute)});
    auto w = Make();
    // A single tick with the activation a minute past opens the reminder for the task.
    w->Tick();
    TTask& task = *w->FindTask(0, false);
    ASSERT_TRUE(task.InReminder);
    // The reminder acknowledged the single task and asked for the editor.
    task.InReminder = false;
    task.Ended = true;
    int opened = 0;
    m_editor = [&](TTask* existing, TTask&) {
        ++opened;
        EXPECT_EQ(existing, &task);
        EXPECT_TRUE(existing->InReminder);
        existing->Ended = false;
        existing->Start = existing->Activation = Now + 0.5;
        return true;
    };
    // True asks for the editor, which must see the task marked InReminder again.
    w->ReminderAnswered(0, true);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(task.InReminder);
    // Once the editor closes, no reminder window remains counted as open.
    EXPECT_EQ(w->OpenReminderCount(), 0);
    EXPECT_EQ(Names(*w, ListKind::Hot), (std::vector<std::string>{"fired"}));
    EXPECT_FALSE(Reread()[0].Ended);
    EXPECT_FALSE(Reread()[0].Snoozed);
}

TEST_F(TaskCommandsTest, SelectAllAndReverseSelection) {
    WriteTasks({TaskSection(0, "a", Now + 5), TaskSection(1, "b", Now + 5), TaskSection(2, "c", Now + 5)});
    auto w = Make();
    Show(*w, ListKind::All);
    Select(*w, ListKind::All, {"b"});
    // Reversing a single selection of b selects a and c; reversing a full selection leaves none.
    Act(*w, "ActionReverseSelection")->trigger();
    EXPECT_EQ(SelectedNames(*w, ListKind::All), (std::vector<std::string>{"a", "c"}));
    Act(*w, "ActionSelectAll")->trigger();
    EXPECT_EQ(SelectedNames(*w, ListKind::All), (std::vector<std::string>{"a", "b", "c"}));
    Act(*w, "ActionReverseSelection")->trigger();
    EXPECT_TRUE(SelectedNames(*w, ListKind::All).empty());
}

TEST_F(TaskCommandsTest, TrayMenuWaitsWhileAModalWindowIsOpen) {
    bool offered = true;
    MainFormParts parts;
    parts.openTypesWindow = [&](TTickmindMainForm& owner) {
        EXPECT_TRUE(owner.IsModalOpen(Modal::TaskTypes));
        // Reads the tray state while the types window is still marked open.
        offered = TrayOffersHide(owner);
        return false;
    };
    auto w = Make(std::move(parts));
    EXPECT_TRUE(TrayOffersHide(*w));
    {
        // ModalMark marks the report as open until the end of this block.
        TTickmindMainForm::ModalMark report(*w, Modal::Report);
        EXPECT_TRUE(w->IsModalOpen(Modal::Report));
        EXPECT_TRUE(w->AnyModalOpen());
        EXPECT_FALSE(TrayOffersHide(*w));
    }
    EXPECT_FALSE(w->AnyModalOpen());
    EXPECT_TRUE(TrayOffersHide(*w));
    Act(*w, "ActionTaskTypes")->trigger();
    EXPECT_FALSE(offered);
    // The mark for the types window is cleared once the callback returns, even though it returned
    // false.
    EXPECT_FALSE(w->IsModalOpen(Modal::TaskTypes));
}

TEST_F(TaskCommandsTest, PopUpMenusOfTheLists) {
    auto w = Make();
    auto items = [&](const char* menu) {
        std::vector<std::string> names;
        for (QAction* a : w->findChild<QMenu*>(QLatin1String(menu))->actions())
            names.push_back(a->isSeparator() ? "-" : a->objectName().toStdString());
        return names;
    };
    // One menu serves both the Hot and All lists; the Trash has its own set of commands.
    EXPECT_EQ(items("mnuLVHotAndAll"),
              (std::vector<std::string>{"ActionAdd", "ActionChange", "ActionDelete", "-", "ActionCopy",
                                        "ActionPaste", "ActionSlowPaste", "-", "ActionUseAsTmpl", "-",
                                        "ActionStop", "ActionStart", "-", "ActionSelectAll",
                                        "ActionReverseSelection", "-", "MnuItmAppearance1Action"}));
    EXPECT_EQ(items("mnuLVTrash"),
              (std::vector<std::string>{"ActionUndeleteAndEdit", "ActionUndelete", "ActionRemoveFromTrash",
                                        "-", "ActionEmptyTrash", "-", "ActionSelectAll",
                                        "ActionReverseSelection", "-", "MnuItmAppearance1Action"}));
}

} // namespace
} // namespace tickmind
