// Clipboard, exchange files, scheduled imports, commands from outside and templates, driven
// through the main window on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/command_approvals.h"
#include "core/exchange_file.h"
#include "core/format_message.h"
#include "core/settings_keys.h"
#include "core/task_clipboard.h"
#include "core/task_values.h"
#include "core/text_encoding.h"
#include "core/values.h"
#include "exchange/command_question.h"
#include "exchange/template_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/task_list_model.h"
#include "search/search_results.h"
#include "support/app_services_fixture.h"
#include "support/fake_sound_player.h"
#include "support/temp_dir.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

using test::TaskFileText;
using test::TaskSection;

const TDateTime Now = ComposeDateTime(2026, 12, 12, 12, 0, 0, 0);

// Closes the next modal window that opens (a message the test does not answer through the seam).
void CloseNextModal() {
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
}

class ExchangeTest : public ::testing::Test, public test::AppServicesFixture {
  protected:
    ExchangeTest() : AppServicesFixture(Now) {}
    void SetUp() override {
        ASSERT_TRUE(LoadTestLanguage());
        MessageDialogSeam::ClearNextAnswer();
        MessageDialogSeam::ClearLastRequest();
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
    std::unique_ptr<TTickmindMainForm> Make() {
        AppServices services = Services();
        MainFormParts parts;
        parts.makeReminder = [this](TTask& t, TTickmindMainForm&) {
            auto* reminder = new QObject;
            m_reminders.push_back(reminder);
            m_reminded.push_back(t.Name);
            return reminder;
        };
        parts.runCommand = [this](TTask& t, TTickmindMainForm&) {
            if (!t.Command.empty()) m_ran.push_back(t.Command);
        };
        parts.editTask = [this](TTickmindMainForm&, TTask* existing, TTask& created) {
            return m_editor && m_editor(existing, created);
        };
        parts.openSearch = [this](TTickmindMainForm&, SearchResults& results) {
            return m_search && m_search(results);
        };
        services.soundPlayer = &m_player;
        services.fileFormat.decimalSeparator = m_separator;
        auto w = std::make_unique<TTickmindMainForm>(services, std::move(parts));
        w->TickTimer()->stop(); // the test drives the ticks
        return w;
    }
    const TTask* Named(TTickmindMainForm& w, const std::string& name) {
        for (const auto& t : w.Tasks())
            if (t && t->ID != IdRemovedForGood && t->Name == name) return t.get();
        return nullptr;
    }
    std::string LastMessage() {
        const auto r = MessageDialogSeam::LastRequest();
        return r ? r->text.toStdString() : std::string();
    }
    std::string Saved() const { return test::ReadBytes(m_dir.File("tasks.dat")); }

    std::function<bool(TTask* existing, TTask& created)> m_editor; // what a test's editor does
    std::function<bool(SearchResults& results)> m_search;          // what a test's search finds
    test::FakeSoundPlayer m_player;
    char m_separator = '.'; // of the user's locale, for the numbers the window writes
    std::vector<QPointer<QObject>> m_reminders;
    std::vector<std::string> m_reminded;
    std::vector<std::string> m_ran;
};

TEST_F(ExchangeTest, CopyAndPasteKeepEveryFieldThroughMimeDataAndPlainText) {
    WriteTasks({TaskSection(0, "Rachunki \xC5\xBC\xC3\xB3\xC5\x82te", Now + 3,
                            "Text=one#0two \x95\r\nType=3\r\nSound=\x95\x95\x95"
                            "5\r\nCommand=\x95\x95\x95 2\r\nCycleMode=1\r\n"
                            "Cycle_1=2\r\nCycle_2=1\r\nToHot=2.5\r\n")});
    auto w = Make();
    EXPECT_FALSE(w->CanPasteNow());
    w->findChild<QTabWidget*>()->setCurrentIndex(1);
    ASSERT_TRUE(w->SelectTaskRow(ListKind::All, 0));
    w->ActionCopyExecute();
    ASSERT_TRUE(w->CanPasteNow());
    const TTask& original = *w->FindTask(0, false);
    EXPECT_EQ(
        QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(TaskClipboardMimeType.data())),
        QByteArray::fromStdString(WriteTaskSection(original, true, {}, m_language.BuiltInTypeNames())));

    w->ActionPasteExecute(false);
    // Only plain text, as another program would leave it: the markers come back as bytes.
    QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text());
    ASSERT_TRUE(w->CanPasteNow());
    w->ActionPasteExecute(false);
    ASSERT_EQ(w->Tasks().Size(), 3u);
    for (std::size_t i : {1u, 2u}) {
        TTask copy = w->Tasks()[i];
        EXPECT_EQ(copy.Name, m_language.GetMessageText(2007) + " " + original.Name) << i;
        EXPECT_EQ(copy.ID, static_cast<std::int32_t>(i));
        EXPECT_EQ(copy.Activation, original.Activation);
        copy.Name = original.Name;
        // Plain text has only characters: a stray byte in a text reads as its character.
        EXPECT_EQ(copy.Text, i == 1 ? original.Text : DisplayText(original.Text));
        copy.Text = original.Text;
        EXPECT_TRUE(SameTask(copy, original)) << i;
    }
    // Saved at once, so a crash loses no pasted task.
    EXPECT_NE(Saved().find("[Task 2]"), std::string::npos);

    QGuiApplication::clipboard()->setText(QStringLiteral("ID=1\r\nName=x\r\n"));
    EXPECT_FALSE(w->CanPasteNow());
}

// Text offered the way another program offers it: the data is fetched, and counted, only when
// someone asks for it.
class OfferedText final : public QMimeData {
  public:
    explicit OfferedText(QString text) : m_text(std::move(text)) {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& mime) const override { return mime == QLatin1String("text/plain"); }
    mutable int fetches = 0;

  protected:
    QVariant retrieveData(const QString& mime, QMetaType) const override {
        ++fetches;
        return mime == QLatin1String("text/plain") ? QVariant(m_text) : QVariant();
    }

  private:
    QString m_text;
};

// Every copy made in another program reaches the window; none is fetched until Paste is reached
// for, and of what is fetched only the start that can hold a task's lines is kept.
TEST_F(ExchangeTest, AnotherProgramsClipboardIsFetchedOnlyForPaste) {
    WriteTasks({});
    auto w = Make();
    TTask task("Offered", "", Now + OneMinute, 0, false, "", -1, 0, -1, 0, -1, "", false, false, false, 0, -1,
               "0", false, false);
    const QString taskText =
        QString::fromStdString(TaskClipboardText(task, {}, m_language.BuiltInTypeNames()));
    struct Case {
        const char* what;
        QString text;
        bool task;
    } const cases[] = {
        {"a large text", QString(int(MaxTaskClipboardBytes) * 2, QLatin1Char('x')), false},
        {"a task", taskText, true},
        {"a task followed by more than any task holds",
         taskText + QString(int(MaxTaskClipboardBytes), QLatin1Char('x')), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* offered = new OfferedText(c.text);
        QPointer<OfferedText> alive(offered);
        QGuiApplication::clipboard()->setMimeData(offered);
        QApplication::processEvents();
        ASSERT_TRUE(alive);
        EXPECT_EQ(offered->fetches, 0);
        EXPECT_EQ(w->CanPasteNow(), c.task);
        EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("ActionPaste"))->isEnabled(), c.task);
        const int fetched = offered->fetches;
        EXPECT_GE(fetched, 1);
        EXPECT_EQ(w->CanPasteNow(), c.task); // the answer is kept until the clipboard changes
        EXPECT_EQ(offered->fetches, fetched);
    }
}

TEST_F(ExchangeTest, PastedCommandWaitsForApprovalThenRunsUnasked) {
    WriteTasks({TaskSection(0, "mine", Now + 3, "Command=notify-send mine\r\n")});
    auto w = Make();
    TTask foreign("Foreign", "", Now - OneMinute, 0, false, "", -1, 0, -1, 0, -1,
                  "touch /tmp/not-run-by-tests", false, false, false, 0, -1, "0", false, false);
    foreign.Activation = Now - OneMinute;
    const std::string text = TaskClipboardText(foreign, {}, m_language.BuiltInTypeNames());
    auto paste = [&] {
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(TaskClipboardMimeType.data()), QByteArray::fromStdString(text));
        QGuiApplication::clipboard()->setMimeData(data);
        w->ActionPasteExecute(false);
    };
    paste();
    w->Tick();
    EXPECT_EQ(m_reminded.size(), 1u); // the reminder still shows
    EXPECT_TRUE(m_ran.empty());       // nothing runs while the question waits
    EXPECT_EQ(w->PendingCommandQuestions(), 1);
    auto* question = w->findChild<TCommandQuestionForm*>();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->isVisible());
    EXPECT_NE(question->lblCommand->text().toStdString().find("touch /tmp/not-run-by-tests"),
              std::string::npos);
    question->btnRun->click();
    EXPECT_EQ(m_ran, std::vector<std::string>{"touch /tmp/not-run-by-tests"});
    EXPECT_TRUE(w->Approvals().IsApproved(w->Tasks()[1]));

    // Approved for that task only: another copy of the same text asks at its first firing.
    paste();
    w->Tick();
    EXPECT_EQ(m_ran.size(), 1u);
    bool asked = false;
    for (auto* q : w->findChildren<TCommandQuestionForm*>())
        asked = asked || (q->isVisible() && q->TaskId() == 2);
    EXPECT_TRUE(asked);

    // Kept across a restart, with the task it belongs to.
    w.reset();
    auto again = Make();
    ASSERT_EQ(again->Tasks().Size(), 3u);
    EXPECT_TRUE(again->Approvals().IsApproved(again->Tasks()[0])); // the user's own file, first start
    EXPECT_TRUE(again->Approvals().IsApproved(again->Tasks()[1]));
    EXPECT_FALSE(again->Approvals().IsApproved(again->Tasks()[2]));
}

// The user's own power-off was approved at the first start; the same text arriving in a task
// from outside asks all the same, whichever way it came in (a replacing import even gives it
// the approved task's ID).
TEST_F(ExchangeTest, ApprovedCommandTextDoesNotApproveATaskFromOutside) {
    const std::string powerOff = "\x95\x95\x95 2";
    TTask foreign("Foreign", "", Now - OneMinute, 0, false, "", -1, 0, -1, 0, -1, powerOff, false, false,
                  false, 0, -1, "0", false, false);
    foreign.Activation = Now - OneMinute;
    const std::string file = m_dir.File("foreign.dat");
    test::WriteBytes(file, ExchangeFileText({&foreign}, {}, m_language.BuiltInTypeNames()));
    for (int way : {0, 1, 2, 3}) { // 0: pasted, else the import mode
        std::remove(m_dir.File("commands.dat").c_str());
        WriteTasks({TaskSection(0, "evening", Now + 3, "Command=" + powerOff + "\r\n")});
        m_ran.clear();
        auto w = Make();
        ASSERT_TRUE(w->Approvals().IsApproved(w->Tasks()[0])) << way;
        if (way == 0) {
            QGuiApplication::clipboard()->setText(
                QString::fromStdString(TaskClipboardText(foreign, {}, m_language.BuiltInTypeNames())));
            w->ActionPasteExecute(false);
        } else {
            MessageDialogSeam::SetNextAnswer(MrOk);
            w->ImportTaskFile(file, way, false);
        }
        const TTask* arrived = Named(*w, way == 0 ? m_language.GetMessageText(2007) + " Foreign" : "Foreign");
        ASSERT_TRUE(arrived) << way;
        EXPECT_FALSE(w->Approvals().IsApproved(*arrived)) << way;
        w->Tick();
        EXPECT_TRUE(m_ran.empty()) << way;
        EXPECT_EQ(w->PendingCommandQuestions(), 1) << way;
    }
}

TEST_F(ExchangeTest, DontRunSkipsThisFiring) {
    WriteTasks({});
    auto w = Make();
    TTask foreign("Foreign", "", Now - OneMinute, 0, false, "", -1, 0, -1, 0, -1, "echo foreign", false,
                  false, false, 0, -1, "0", false, false);
    foreign.Activation = Now - OneMinute;
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(TaskClipboardText(foreign, {}, m_language.BuiltInTypeNames())));
    w->ActionPasteExecute(false);
    w->Tick();
    auto* question = w->findChild<TCommandQuestionForm*>();
    ASSERT_TRUE(question);
    question->btnDontRun->click();
    EXPECT_TRUE(m_ran.empty());
    EXPECT_FALSE(w->Approvals().IsApproved(w->Tasks()[0]));
}

TEST_F(ExchangeTest, ExportAndImportInEachMode) {
    WriteTasks({TaskSection(0, "first", Now + 3), TaskSection(1, "second", Now + 5),
                TaskSection(2, "binned", Now + 1, "Removed=1\r\n")});
    auto w = Make();
    const std::string all = m_dir.File("all.dat");
    ASSERT_TRUE(w->ExportAllTo(all));
    EXPECT_EQ(test::ReadBytes(all), Saved());

    w->findChild<QTabWidget*>()->setCurrentIndex(2);
    ASSERT_TRUE(w->SelectTaskRow(ListKind::Trash, 2));
    const std::string trash = m_dir.File("trash.dat");
    ASSERT_TRUE(w->ExportSelectedTo(trash));
    EXPECT_EQ(
        test::ReadBytes(trash),
        "[Tickmind]\r\nVersion=2.4\r\n\r\n" +
            WriteTaskSection(*w->FindTask(2, false), false, {}, m_language.BuiltInTypeNames())
                .substr(0, WriteTaskSection(*w->FindTask(2, false), false, {}, m_language.BuiltInTypeNames())
                                   .size() -
                               2));

    struct Step {
        int mode;
        std::string file;
        std::size_t added;
        int message;
        std::size_t tasksAfter;
        int trashRows;
    };
    const Step steps[] = {
        {3, all, 0, 2014, 3, 1},   // every task there already
        {2, trash, 1, 2012, 4, 2}, // the Trash row arrives in the Trash
        {3, trash, 0, 2014, 4, 2},
        {1, all, 3, 2012, 3, 1}, // everything replaced
    };
    for (const Step& s : steps) {
        MessageDialogSeam::SetNextAnswer(MrOk);
        EXPECT_EQ(w->ImportTaskFile(s.file, s.mode, false), s.added) << s.mode << s.file;
        EXPECT_EQ(LastMessage(),
                  FormatMessage(m_language.GetMessageText(s.message),
                                {static_cast<std::int64_t>(s.tasksAfter == 3 && s.mode == 1 ? 3 : s.added)}));
        EXPECT_EQ(w->Tasks().Size(), s.tasksAfter);
        EXPECT_EQ(w->Model(ListKind::Trash)->rowCount(), s.trashRows);
    }
    EXPECT_EQ(w->Model(ListKind::All)->rowCount(), 2);
}

TEST_F(ExchangeTest, FilesThatAreNoTaskFilesChangeNothing) {
    WriteTasks({TaskSection(0, "kept", Now + 3)});
    auto w = Make();
    const std::string body =
        WriteTaskSection(*w->FindTask(0, false), false, {}, m_language.BuiltInTypeNames());
    const std::string bad[] = {body, body + "[Tickmind]\r\nVersion=2.4\r\n",
                               "[Tickmind]\r\nVersion=\r\n\r\n" + body, std::string("\x00\xFF\x95", 3)};
    for (const std::string& bytes : bad) {
        test::WriteBytes(m_dir.File("bad.dat"), bytes);
        for (int mode : {1, 2, 3}) {
            MessageDialogSeam::SetNextAnswer(MrOk);
            EXPECT_EQ(w->ImportTaskFile(m_dir.File("bad.dat"), mode, false), 0u);
            EXPECT_EQ(LastMessage(), m_language.GetMessageText(2009));
            ASSERT_EQ(w->Tasks().Size(), 1u);
            EXPECT_EQ(w->Tasks()[0].Name, "kept");
        }
    }
}

TEST_F(ExchangeTest, ReplacingImportEndsOpenRemindersFirst) {
    WriteTasks({TaskSection(0, "due", Now - OneMinute), TaskSection(1, "later", Now + 3)});
    auto w = Make();
    const std::string file = m_dir.File("x.dat");
    ASSERT_TRUE(w->ExportAllTo(file));
    w->Tick();
    ASSERT_EQ(w->OpenReminderCount(), 1);
    // No: nothing changes and the reminder stays.
    MessageDialogSeam::SetNextAnswer(MrNo);
    EXPECT_EQ(w->ImportTaskFile(file, 1, false), 0u);
    EXPECT_EQ(LastMessage(), FormatMessage(m_language.GetMessageText(2010), {std::int64_t{1}}));
    EXPECT_FALSE(m_reminders[0].isNull());
    // Yes: the reminder is ended before any task is freed, and its late answer touches nothing.
    MessageDialogSeam::SetNextAnswer(MrYes);
    CloseNextModal(); // the count of imported tasks
    EXPECT_EQ(w->ImportTaskFile(file, 1, false), 2u);
    EXPECT_TRUE(m_reminders[0].isNull());
    EXPECT_EQ(w->OpenReminderCount(), 0);
    w->ReminderAnswered(0, false);
    EXPECT_FALSE(w->Tasks()[0].Ended);
}

TEST_F(ExchangeTest, ScheduledImportShowsNothingAndSkipsImportsOfItsOwnFile) {
    const std::string shared = m_dir.File("shared.dat");
    const std::string importTask = "Command=" + ImportCommandValue(2, shared) + "\r\nNoWindow=1\r\n";
    // The shared file holds its own import task (as an export of this list would) and one more.
    test::WriteBytes(shared, TaskFileText({TaskSection(0, "importer", Now + 1, importTask),
                                           TaskSection(1, "from outside", Now + 2)}));
    // Imported by hand first, then firing.
    WriteTasks({});
    auto w = Make();
    MessageDialogSeam::SetNextAnswer(MrOk);
    ASSERT_EQ(w->ImportTaskFile(shared, 2, false), 2u);
    // Its command came from a file: the first firing asks.
    w->FindTask(0, false)->Activation = Now - OneMinute;
    w->Tick();
    auto* question = w->findChild<TCommandQuestionForm*>();
    ASSERT_TRUE(question);
    MessageDialogSeam::ClearLastRequest();
    question->btnRun->click();
    EXPECT_FALSE(MessageDialogSeam::LastRequest()); // no dialog when scheduled
    EXPECT_TRUE(Named(*w, "from outside"));
    int importers = 0, others = 0;
    for (const auto& t : w->Tasks()) {
        importers += t->Name == "importer";
        others += t->Name == "from outside";
    }
    EXPECT_EQ(importers, 1);
    EXPECT_EQ(others, 2);
    const TTask* warning = Named(*w, "WARNING");
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->Text, FormatMessage(m_language.GetMessageText(2029), {shared, std::int64_t{1}}));

    // A missing file imports nothing and says nothing.
    w->FindTask(0, false)->InReminder = false;
    std::filesystem::remove(shared);
    w->FindTask(0, false)->Activation = Now - OneMinute;
    const std::size_t before = w->Tasks().Size();
    w->Tick();
    EXPECT_FALSE(MessageDialogSeam::LastRequest());
    EXPECT_EQ(w->Tasks().Size(), before);
}

// A scheduled import of a file that holds its own import task: adding it again would multiply
// the task at each firing, but a replacing import must put it back or the schedule ends.
TEST_F(ExchangeTest, ScheduledImportKeepsItsScheduleInEveryMode) {
    const std::string shared = m_dir.File("shared.dat");
    for (int mode : {1, 2, 3}) {
        const std::string importTask = "Command=" + ImportCommandValue(mode, shared) + "\r\nNoWindow=1\r\n";
        test::WriteBytes(shared, TaskFileText({TaskSection(0, "importer", Now + 1, importTask),
                                               TaskSection(1, "from outside", Now + 2)}));
        std::filesystem::remove(m_dir.File("commands.dat"));
        WriteTasks({TaskSection(0, "importer", Now - OneMinute, importTask)}); // the user's own
        auto w = Make();
        w->Tick();
        int importers = 0, others = 0;
        for (const auto& t : w->Tasks()) {
            importers += t->Name == "importer";
            others += t->Name == "from outside";
        }
        EXPECT_EQ(importers, 1) << mode;
        EXPECT_EQ(others, 1) << mode;
        EXPECT_EQ(Named(*w, "WARNING") != nullptr, mode != 1) << mode;
        // The schedule goes on, and its next firing asks nothing.
        TTask* importer = const_cast<TTask*>(Named(*w, "importer"));
        ASSERT_TRUE(importer) << mode;
        importer->InReminder = false;
        importer->Activation = Now - OneMinute;
        w->Tick();
        EXPECT_EQ(w->PendingCommandQuestions(), 0) << mode;
        EXPECT_TRUE(Named(*w, "importer")) << mode;
    }
}

// Only a replacing import ends the reminders, and with them the sound that loops until an answer.
TEST_F(ExchangeTest, ReplacingImportStopsTheSoundOfTheRemindersItEnds) {
    const std::string bell = m_dir.File("bell.wav");
    test::WriteBytes(bell, "RIFF");
    const std::string file = m_dir.File("x.dat");
    for (const auto& [mode, scheduled] :
         {std::pair{1, false}, {1, true}, {2, false}, {3, false}, {3, true}}) {
        WriteTasks({TaskSection(0, "due", Now - OneMinute, "Sound=" + bell + "\r\nPlaySndAgain=1\r\n")});
        auto w = Make();
        ASSERT_TRUE(w->ExportAllTo(file));
        m_player = {};
        m_reminders.clear();
        w->Tick();
        ASSERT_EQ(m_player.played, std::vector<std::string>{"loop:" + bell}) << mode;
        if (!scheduled) {
            MessageDialogSeam::SetNextAnswer(MrYes); // close the open reminder
            CloseNextModal();                        // the count of imported tasks
        }
        w->ImportTaskFile(file, mode, scheduled);
        EXPECT_EQ(m_reminders[0].isNull(), mode == 1) << mode << scheduled;
        EXPECT_EQ(m_player.stops > 0, mode == 1) << mode << scheduled;
    }
}

// "Skip the same" compares what the file would hold: dates and the Hot span set in this run are
// not yet rounded to their stored digits. Under either decimal separator.
TEST_F(ExchangeTest, SkipTheSameFindsTasksChangedInThisRun) {
    const std::string file = m_dir.File("again.dat");
    for (char separator : {'.', ','}) {
        for (int mode : {2, 3}) {
            m_separator = separator;
            WriteTasks({TaskSection(0, "planned", Now + 3)});
            auto w = Make();
            TTask& t = *w->FindTask(0, false);
            t.Start = Now + 1.0 / 7; // as the editor sets it: more digits than the file keeps
            t.Stop = Now + 10.0 / 7;
            t.ToHot = 1.0 / 3;
            ASSERT_TRUE(w->ExportAllTo(file));
            ASSERT_NE(test::ReadBytes(file).find(std::string("ToHot=0") + separator + "333333333333333"),
                      std::string::npos);
            MessageDialogSeam::SetNextAnswer(MrOk);
            EXPECT_EQ(w->ImportTaskFile(file, mode, false), mode == 3 ? 0u : 1u) << mode << separator;
            EXPECT_EQ(LastMessage(), mode == 3
                                         ? m_language.GetMessageText(2014)
                                         : FormatMessage(m_language.GetMessageText(2012), {std::int64_t{1}}))
                << mode << separator;
        }
    }
}

// The hits of a search name tasks by ID; a replacing import gives those IDs to other tasks.
TEST_F(ExchangeTest, ReplacingImportClearsTheSearchHits) {
    const std::string file = m_dir.File("other.dat");
    TTask unrelated("unrelated", "", Now + 1, 0, false, "", -1, 0, -1, 0, -1, "", false, false, false, 0, -1,
                    "0", false, false);
    test::WriteBytes(file, ExchangeFileText({&unrelated, &unrelated}, {}, m_language.BuiltInTypeNames()));
    m_search = [](SearchResults& results) {
        results.Clear();
        results.Add(0);
        results.Add(1);
        return false;
    };
    for (const auto& [mode, scheduled] :
         {std::pair{1, false}, {1, true}, {2, false}, {2, true}, {3, false}}) {
        WriteTasks({TaskSection(0, "hit one", Now + 3), TaskSection(1, "hit two", Now + 4)});
        auto w = Make();
        w->ActionSearchExecute();
        auto* next = w->findChild<QAction*>(QStringLiteral("ActionFindNext"));
        ASSERT_TRUE(next->isEnabled());
        if (!scheduled) MessageDialogSeam::SetNextAnswer(MrOk);
        w->ImportTaskFile(file, mode, scheduled);
        // Adding keeps every ID, so the hits stay; replacing leaves nothing to step through.
        EXPECT_EQ(w->SearchHits().Ids().empty(), mode == 1) << mode << scheduled;
        EXPECT_EQ(next->isEnabled(), mode != 1) << mode << scheduled;
        EXPECT_FALSE(w->findChild<QAction*>(QStringLiteral("ActionFindPrev"))->isEnabled()) << mode;
    }
}

TEST_F(ExchangeTest, TemplatesMenuNamesNewTaskAndDeletion) {
    WriteTasks(
        {TaskSection(0, "weekly review", Now + 3, "CycleMode=1\r\nCycle_1=3\r\nCycle_2=1\r\nType=4\r\n")});
    auto w = Make();
    QMenu* menu = w->findChild<QMenu*>(QStringLiteral("pmnuTemplates"));
    auto captions = [&] {
        Q_EMIT menu->aboutToShow();
        QStringList out;
        for (QAction* a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : "(off)"));
        return out;
    };
    EXPECT_EQ(captions(), QStringList{QString::fromStdString(m_language.GetMessageText(3024)) + "(off)"});

    w->findChild<QTabWidget*>()->setCurrentIndex(1);
    ASSERT_TRUE(w->SelectTaskRow(ListKind::All, 0));
    auto nameTemplate = [&](const QString& typed, const QString& then, bool* okWasEnabled) {
        QTimer::singleShot(0, [=] {
            auto* form = qobject_cast<TTickmindTemplateForm*>(QApplication::activeModalWidget());
            ASSERT_TRUE(form);
            form->Edit1->setText(typed);
            *okWasEnabled = form->btnOK->isEnabled();
            form->Edit1->setText(then);
            if (form->btnOK->isEnabled())
                form->btnOK->click();
            else
                form->btnCancel->click();
        });
        w->UseAsTemplate();
    };
    bool enabled = true;
    nameTemplate(QStringLiteral("   "), QStringLiteral("  R&D week "), &enabled);
    EXPECT_FALSE(enabled);
    nameTemplate(QStringLiteral("r&d WEEK"), QStringLiteral("Alpha"), &enabled);
    EXPECT_FALSE(enabled); // the same name in other letters
    EXPECT_EQ(captions(), (QStringList{"Alpha", "R&&D week", "-",
                                       QString::fromStdString(m_language.GetMessageText(3025))}));
    QMenu* remove = w->findChild<QMenu*>(QStringLiteral("pmnuTemplatesDelete"));
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->actions().size(), 2);

    // A new task from a template: the editor sees it as new, OK adds and saves it.
    TTask seen;
    bool accept = false;
    m_editor = [&](TTask* existing, TTask&) {
        seen = *existing;
        return accept;
    };
    w->NewTaskFromTemplate("alpha");
    EXPECT_EQ(seen.ID, IdPrefilledNew);
    EXPECT_EQ(seen.Activation, 0);
    EXPECT_EQ(seen.Cycle_1, 3);
    EXPECT_EQ(seen.Type, m_language.BuiltInTypeNames()[4]);
    EXPECT_EQ(w->Tasks().Size(), 1u); // Cancel adds nothing
    accept = true;
    w->NewTaskFromTemplate("R&D week");
    ASSERT_EQ(w->Tasks().Size(), 2u);
    EXPECT_NE(Saved().find("[Task 1]"), std::string::npos);

    // Deleting: ticked and No keeps it but asks no more; the next deletion goes at once.
    MessageDialogSeam::SetNextAnswer(MrNo, true);
    w->DeleteTemplate("Alpha");
    EXPECT_EQ(LastMessage(), FormatMessage(m_language.GetMessageText(2022), {std::string("Alpha")}));
    EXPECT_EQ(Read(m_settings, keys::ConfirmDeleteTemplate), 0);
    EXPECT_EQ(captions().size(), 4);
    MessageDialogSeam::ClearLastRequest();
    w->DeleteTemplate("alpha");
    EXPECT_FALSE(MessageDialogSeam::LastRequest());
    EXPECT_EQ(captions(),
              (QStringList{"R&&D week", "-", QString::fromStdString(m_language.GetMessageText(3025))}));
}

// A full disk (a file size limit in a forked child) during an export or a template write: the
// failure is reported and the older file of that name keeps every byte.
TEST_F(ExchangeTest, FullDiskKeepsTheOlderFile) {
    WriteTasks({TaskSection(0, "one", Now + 3, "Text=" + std::string(3000, 'x') + "\r\n"),
                TaskSection(1, "two", Now + 4)});
    auto w = Make();
    w->findChild<QTabWidget*>()->setCurrentIndex(1);
    ASSERT_TRUE(w->SelectTaskRow(ListKind::All, 0));
    ASSERT_TRUE(w->SelectTaskRow(ListKind::All, 1));
    const std::string older = TaskFileText({TaskSection(0, "older", Now)});
    const std::string target = m_dir.File("export.dat");
    test::WriteBytes(target, older);
    test::WriteBytes(w->TemplatesPath(), "[Old]\r\nName=old\r\n\r\n");
    const std::string templates = test::ReadBytes(w->TemplatesPath());

    enum Report { Reported = 1, Told = 2, TemplateRefused = 4, TemplateTold = 8 };
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        const rlimit rl{2048, 2048};
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(100);
        alarm(30); // a child that hangs fails the test instead of stopping it
        int report = 0;
        // The task file cannot be saved either (answered by the seam); the export's own message shows.
        MessageDialogSeam::SetNextAnswer(MrOk);
        CloseNextModal();
        if (!w->ExportSelectedTo(target)) report |= Reported;
        if (LastMessage().starts_with(m_language.GetMessageText(2008))) report |= Told;
        // The template window's OK with a name: the write fails, the window stays open.
        w->ListPage(ListKind::All).Table()->clearSelection();
        w->SelectTaskRow(ListKind::All, 0); // the task with the long text
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TTickmindTemplateForm*>(QApplication::activeModalWidget());
            if (!form) _exit(101);
            form->Edit1->setText(QStringLiteral("Big one"));
            MessageDialogSeam::SetNextAnswer(MrOk);
            form->btnOK->click();
            if (form->isVisible()) report |= TemplateRefused;
            if (LastMessage().starts_with(m_language.GetMessageText(2030))) report |= TemplateTold;
            form->btnCancel->click();
        });
        w->UseAsTemplate();
        _exit(report);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), Reported | Told | TemplateRefused | TemplateTold);
    EXPECT_EQ(test::ReadBytes(target), older);
    EXPECT_EQ(test::ReadBytes(w->TemplatesPath()), templates);
}

} // namespace
} // namespace tickmind
