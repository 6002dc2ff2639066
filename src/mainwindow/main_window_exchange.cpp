// The main window's clipboard, exchange files, templates, and the approval of commands that
// came from outside before they first run.
#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>

#include "core/command_approvals.h"
#include "core/data_folder.h"
#include "core/exchange_file.h"
#include "core/format_message.h"
#include "core/settings_keys.h"
#include "core/task_clipboard.h"
#include "core/templates_file.h"
#include "core/text_encoding.h"
#include "exchange/command_question.h"
#include "exchange/exchange_texts.h"
#include "exchange/template_window.h"
#include "mainwindow/hint_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/task_info_text.h"
#include "mainwindow/task_list_model.h"
#include "widgets/log.h"
#include "widgets/message_dialog.h"
#include "widgets/shown_text.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// The MIME type string is made from TaskClipboardMimeType's bytes, read as Latin-1.
const QString MimeType = QString::fromLatin1(TaskClipboardMimeType.data(), TaskClipboardMimeType.size());

// The clipboard's task text: the exact bytes when we put them there, else the plain text.
struct ClipboardTask {
    std::string bytes;
    // Set to false only when the bytes came from this program's own MIME format.
    bool plainText = true;
};

// Only the start that can hold a task's lines is kept; the rest is never looked at anyway.
ClipboardTask ReadClipboard() {
    // Data longer than MaxTaskClipboardBytes is cut to that length. For plain text the cut counts
    // QString characters before conversion, so the std::string can hold more bytes than the limit.
    constexpr auto limit = static_cast<qsizetype>(MaxTaskClipboardBytes);
    ClipboardTask c;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return c;
    // The program's own format is preferred when the clipboard offers it together with plain text.
    if (data->hasFormat(MimeType)) {
        const QByteArray bytes = data->data(MimeType).left(limit);
        c.bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        c.plainText = false;
    } else if (data->hasText()) {
        c.bytes = data->text().left(limit).toStdString();
    }
    return c;
}

// Asks only which formats the clipboard offers: no data is fetched, however large it is.
bool ClipboardMayHoldTask() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasFormat(MimeType) || data->hasText());
}

QString Message(const Language& language, int number, std::initializer_list<FormatArg> args = {}) {
    const std::string text = language.GetMessageText(number);
    // With no arguments, the message text is used as it stands, without formatting.
    return QString::fromStdString(args.size() == 0 ? text : FormatMessage(text, args));
}

// Menu captions show names as they stand: "&" is no accelerator.
QString MenuCaption(const std::string& name) {
    // Example: the name "A&B" becomes "A&&B", which a menu shows as "A&B".
    return ShownText(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void TTickmindMainForm::CreateExchange() {
    // The approvals list lives in its own file in the data folder.
    m_approvals =
        std::make_unique<CommandApprovals>(DataFile(m_s.dataFolder, std::string(ApprovedCommandsFileName)));
    // With an unreadable task file nothing is written, this list neither.
    if (!TaskFileUnreadable())
        if (const WriteResult loaded = m_approvals->Load(m_tasks); !loaded.ok)
            qCWarning(lcTickmind) << "approved commands:" << QString::fromStdString(loaded.error);
    // Both fired commands and fired imports go through FiredCommand, so they pass the same
    // approval check.
    m_ticks->SetCommandHandler([this](TTask& task) { FiredCommand(task); });
    m_ticks->SetImportHandler([this](TTask& task) { FiredCommand(task); });

    connect(Action(ActionId::Copy), &QAction::triggered, this, &TTickmindMainForm::ActionCopyExecute);
    connect(Action(ActionId::Paste), &QAction::triggered, this, [this] { ActionPasteExecute(false); });
    connect(Action(ActionId::SlowPaste), &QAction::triggered, this, [this] { ActionPasteExecute(true); });
    connect(Action(ActionId::UseAsTmpl), &QAction::triggered, this, &TTickmindMainForm::UseAsTemplate);
    // Checked when the clipboard changes, not at every idle pass: the text may be large.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TTickmindMainForm::ClipboardChanged);
    // Called once at start so the Paste actions have a state before the clipboard first changes.
    ClipboardChanged();
    // A menu that offers Paste looks at the data before it opens, so its item tells the truth.
    for (QObject* owner : Action(ActionId::Paste)->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            connect(menu, &QMenu::aboutToShow, this, &TTickmindMainForm::CheckClipboard);

    // Looks up a child action by object name. The result is used without a null check, so each
    // named action must exist.
    auto item = [this](const char* name) { return findChild<QAction*>(QLatin1String(name)); };
    QMenu* exchange = findChild<QMenu*>(QStringLiteral("PopupMenu3"));
    // These four exchange items are enabled unconditionally. Export selected is enabled on each
    // opening of the exchange menu, and only when the active list has a selection.
    for (const char* name :
         {"MnuItmExportAllTasks", "MnuItmImportAll", "MnuItmImportAddAll", "MnuItmImportSkipTheSame"})
        item(name)->setEnabled(true);
    connect(exchange, &QMenu::aboutToShow, this, [this, item] {
        item("MnuItmExportSelectedTasks")->setEnabled(!SelectedIds(ActiveKind()).empty());
    });
    connect(item("MnuItmExportAllTasks"), &QAction::triggered, this, [this] { ExportWithDialog(false); });
    connect(item("MnuItmExportSelectedTasks"), &QAction::triggered, this, [this] { ExportWithDialog(true); });
    // The mode goes to ImportTaskFile. Mode 1 clears every task first, mode 2 adds, and mode 3
    // passes true as ImportTaskText's third argument.
    connect(item("MnuItmImportAll"), &QAction::triggered, this, [this] { ImportWithDialog(1); });
    connect(item("MnuItmImportAddAll"), &QAction::triggered, this, [this] { ImportWithDialog(2); });
    connect(item("MnuItmImportSkipTheSame"), &QAction::triggered, this, [this] { ImportWithDialog(3); });

    QMenu* templates = findChild<QMenu*>(QStringLiteral("pmnuTemplates"));
    connect(templates, &QMenu::aboutToShow, this, &TTickmindMainForm::BuildTemplatesMenu);
    // The tool button is enabled only when it exists.
    if (auto* button = findChild<QToolButton*>(QStringLiteral("ToolButton24"))) button->setEnabled(true);
}

void TTickmindMainForm::UpdateExchangeActions(const CommandContext& c) {
    // Copy and Use as template need exactly one selected task outside the Trash. Paste and Slow
    // paste need a list other than the Trash and m_clipboardHoldsTask.
    const bool single = c.active != ListKind::Trash && c.selected == 1;
    const bool paste = c.active != ListKind::Trash && m_clipboardHoldsTask;
    Action(ActionId::Copy)->setEnabled(single);
    Action(ActionId::UseAsTmpl)->setEnabled(single);
    Action(ActionId::Paste)->setEnabled(paste);
    Action(ActionId::SlowPaste)->setEnabled(paste);
}

void TTickmindMainForm::ClipboardChanged() {
    // Every copy in any program lands here: its data (possibly hundreds of megabytes) is fetched
    // only when Paste is reached for, its formats say meanwhile whether it may hold a task.
    m_clipboardChecked = false;
    m_clipboardHoldsTask = ClipboardMayHoldTask();
    if (m_pages) UpdateExchangeActions(CurrentCommandContext());
}

void TTickmindMainForm::CheckClipboard() {
    if (m_clipboardChecked) return;
    m_clipboardChecked = true;
    // The parse test sees at most MaxTaskClipboardBytes of the data.
    m_clipboardHoldsTask = CanPaste(ReadClipboard().bytes);
    if (m_pages) UpdateExchangeActions(CurrentCommandContext());
}

bool TTickmindMainForm::CanPasteNow() {
    // Reads the clipboard at most once per clipboard change; later calls reuse the result.
    CheckClipboard();
    return m_clipboardHoldsTask;
}

void TTickmindMainForm::ActionCopyExecute() {
    const CommandContext c = CurrentCommandContext();
    // The conditions are checked again at run time before c.single is dereferenced.
    if (c.active == ListKind::Trash || c.selected != 1 || !c.single) return;
    const std::string text = TaskClipboardText(*c.single, m_s.fileFormat, m_s.language.BuiltInTypeNames());
    // setMimeData hands the QMimeData to the clipboard, which takes ownership of it. The own
    // format keeps the exact bytes, and the text form is there for other programs.
    auto* mime = new QMimeData;
    mime->setData(MimeType, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    mime->setText(QString::fromStdString(DisplayText(text)));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void TTickmindMainForm::ActionPasteExecute(bool special) {
    if (ActiveKind() == ListKind::Trash) return;
    const ClipboardTask clip = ReadClipboard();
    // The language's MsgCopyOf text goes to the parser, along with whether the bytes are plain
    // text rather than this program's own format.
    PastedTask pasted = ParsePastedTask(clip.bytes, m_s.language.GetMessageText(MsgCopyOf),
                                        m_s.language.BuiltInTypeNames(), clip.plainText);
    if (!pasted.task) {
        // A parse failure shows an error only when the parser names a bad key; any other failure
        // returns silently.
        if (!pasted.badKey.empty())
            MessageDialog(this, MessageCaption(), Message(m_s.language, MsgPasteNotNumber, {pasted.badKey}),
                          MsgKind::Error, MsgButton::OK, MrOk, m_s.language, m_s.sound);
        return;
    }
    if (special) {
        // Slow paste opens the editor on the pasted task first. Cancelling it discards the task.
        if (!m_parts.editTask) return;
        bool ok = false;
        {
            ModalMark mark(*this, ModalWindow::TaskEditor);
            TTask unused;
            ok = EditTask(pasted.task.get(), unused);
        }
        update();
        if (!ok) return;
    }
    // A plain paste does not approve the task's command; only the editor's OK does. A pasted
    // command therefore reaches FiredCommand's question before it first runs.
    TTask& task = AddTask(m_tasks, std::move(pasted.task));
    if (special) ApproveCommand(task); // confirmed in the editor
    RefreshList(Refill::All);
    if (BelongsInHot(task)) RefreshList(Refill::Hot);
    UpdateNextTask();
    // A pasted task must survive a crash like any other change.
    SaveTaskFile();
}

bool TTickmindMainForm::ExportAllTo(const std::string& path) {
    // The task file is saved first. Then the whole list is written atomically in the task file
    // format. A failure shows the error text and returns false.
    SaveTaskFile();
    const WriteResult written = WriteFileAtomically(
        path, BuildTaskFileText(m_tasks, m_s.fileFormat, m_s.language.BuiltInTypeNames()));
    if (written.ok) return true;
    MessageDialog(this, MessageCaption(),
                  Message(m_s.language, MsgExportFailed) + QStringLiteral("\n\n") +
                      QString::fromStdString(written.error),
                  MsgKind::Error, MsgButton::OK, MrOk, m_s.language, m_s.sound);
    return false;
}

bool TTickmindMainForm::ExportSelectedTo(const std::string& path) {
    std::vector<const TTask*> tasks;
    for (std::int32_t id : SelectedIds(ActiveKind()))
        if (const TTask* t = m_tasks.FindTask(id)) tasks.push_back(t);
    // With no selected task found, the function returns false without a message.
    if (tasks.empty()) return false;
    SaveTaskFile();
    // Written whole or not at all: a failed export leaves an older file of that name as it was.
    const WriteResult written =
        WriteFileAtomically(path, ExchangeFileText(tasks, m_s.fileFormat, m_s.language.BuiltInTypeNames()));
    if (written.ok) return true;
    MessageDialog(this, MessageCaption(),
                  Message(m_s.language, MsgExportFailed) + QStringLiteral("\n\n") +
                      QString::fromStdString(written.error),
                  MsgKind::Error, MsgButton::OK, MrOk, m_s.language, m_s.sound);
    return false;
}

void TTickmindMainForm::ExportWithDialog(bool selected) {
    // The SaveDialog1 object, when present, supplies the filter and title through properties;
    // otherwise both are empty.
    QObject* holder = findChild<QObject*>(QStringLiteral("SaveDialog1"));
    const QString filter = holder ? holder->property("filter").toString() : QString();
    // The loop repeats only when the user declines to replace an existing file under the extended
    // name.
    for (;;) {
        QFileDialog dialog(this, holder ? holder->property("title").toString() : QString());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(FileDialogFilter(filter).split(QStringLiteral(";;")));
        dialog.setDirectory(QString::fromStdString(Read(m_s.settings, keys::ExportRecentDir)));
        dialog.selectFile(QString::fromStdString(Read(m_s.settings, keys::ExportRecentFilename)));
        int shown = 0;
        {
            ModalMark mark(*this, ModalWindow::ExportDialog);
            shown = dialog.exec();
        }
        if (shown != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        const std::string chosen = dialog.selectedFiles().first().toStdString();
        // Records whether the first name filter was chosen. CompleteExportName gets this, the
        // chosen path and the filter, and decides whether to extend the name.
        const bool firstFilter = dialog.selectedNameFilter() == dialog.nameFilters().value(0);
        const ExportName name = CompleteExportName(chosen, firstFilter, filter.toStdString());
        // The question is asked only when the name was extended and that file exists. For the name
        // as typed, the file dialog itself asks before overwriting.
        if (name.extended && FileExists(name.path) &&
            MessageDialog(this, MessageCaption(), Message(m_s.language, MsgReplaceExtended, {name.path}),
                          MsgKind::Warning, MsgButton::Yes | MsgButton::No, MrNo, m_s.language,
                          m_s.sound) != MrYes)
            continue; // the dialog again, from the start
        const QFileInfo info(QString::fromStdString(name.path));
        Write(m_s.settings, keys::ExportRecentDir, info.absolutePath().toStdString());
        // For a selected export, the recent file name is stored as chosen, before completion; for
        // a full export, the completed name is stored.
        Write(m_s.settings, keys::ExportRecentFilename,
              selected ? QFileInfo(QString::fromStdString(chosen)).fileName().toStdString()
                       : info.fileName().toStdString());
        // The result is not used here. Both export functions show their own error.
        if (selected)
            ExportSelectedTo(name.path);
        else
            ExportAllTo(name.path);
        return;
    }
}

void TTickmindMainForm::ImportWithDialog(int mode) {
    QObject* holder = findChild<QObject*>(QStringLiteral("OpenDialog1"));
    QFileDialog dialog(this, holder ? holder->property("title").toString() : QString());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(FileDialogFilter(holder ? holder->property("filter").toString() : QString())
                              .split(QStringLiteral(";;")));
    dialog.setDirectory(QString::fromStdString(Read(m_s.settings, keys::ImportRecentDir)));
    dialog.selectFile(QString::fromStdString(Read(m_s.settings, keys::ImportRecentFilename)));
    int shown = 0;
    {
        ModalMark mark(*this, ModalWindow::ImportDialog);
        shown = dialog.exec();
    }
    if (shown != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QFileInfo info(dialog.selectedFiles().first());
    Write(m_s.settings, keys::ImportRecentDir, info.absolutePath().toStdString());
    Write(m_s.settings, keys::ImportRecentFilename, info.fileName().toStdString());
    // scheduled is false, so every outcome is reported in a message.
    ImportTaskFile(info.absoluteFilePath().toStdString(), mode, false);
}

std::size_t TTickmindMainForm::ImportTaskFile(const std::string& path, int mode, bool scheduled,
                                              const std::string& carriedCommand) {
    // A mode outside 1 to 3 returns 0 without a message.
    if (mode < 1 || mode > 3) return 0;
    if (scheduled && mode == 1 && AnyModalOpen()) {
        // An open editor or question may hold a task that replacing everything would free:
        // the import waits until those windows are closed.
        if (!m_importRetryPending) {
            m_importRetryPending = true;
            QTimer::singleShot(TickIntervalMs, this, [this, path, carriedCommand] {
                m_importRetryPending = false;
                ImportTaskFile(path, 1, true, carriedCommand);
            });
        }
        return 0;
    }
    // The tick timer is stopped during the import. The Restart guard starts it again on every
    // return path, including the early ones.
    QTimer* timer = m_ticks->Timer();
    timer->stop();
    struct Restart {
        QTimer* timer;
        ~Restart() { timer->start(); }
    } restart{timer};

    // Messages are shown only for imports the user started; scheduled imports stay silent.
    auto tell = [&](int number, MsgKind kind, std::initializer_list<FormatArg> args = {}) {
        if (!scheduled)
            MessageDialog(this, MessageCaption(), Message(m_s.language, number, args), kind, MsgButton::OK,
                          MrOk, m_s.language, m_s.sound);
    };
    ReadResult read = ReadWholeFile(path);
    if (read.status == ReadResult::Status::Unreadable) {
        tell(MsgImportUnreadable, MsgKind::Error);
        return 0;
    }
    // A file that reads but fails ok(), or has no exchange file version, is reported as not a task
    // file.
    if (!read.ok() || !ExchangeFileVersion(read.bytes)) {
        tell(MsgNotTaskFile, MsgKind::Error);
        return 0;
    }
    if (mode == 1) {
        const int open = OpenReminderCount();
        // A user-started replacement asks first when reminders are open, with Yes as the default.
        // A scheduled one goes ahead without asking.
        if (!scheduled && open > 0 &&
            MessageDialog(this, MessageCaption(), Message(m_s.language, MsgImportCloseReminders, {open}),
                          MsgKind::Confirmation, MsgButton::Yes | MsgButton::No, MrYes, m_s.language,
                          m_s.sound) != MrYes)
            return 0;
        // No reminder, hint or pending answer may touch a task that is about to be freed.
        m_ticks->EndAllReminders();
        if (m_hint) m_hint->hide();
        // Raising the generation makes every pending command question's answer stale;
        // AskBeforeRunning's answer handler compares it.
        ++m_taskListGeneration;
        m_tasks.Clear();
        // The new tasks reuse the old IDs: no approval and no search hit of the old ones may pass to them.
        if (m_approvals) m_approvals->ForgetAll();
        m_searchResults.Clear();
        UpdateFindActions();
    }
    // An import of the same file that adds to the list would add itself again at each firing;
    // a replacing one only puts itself back, and must, or its schedule ends with this run.
    std::function<bool(const TTask&)> refuse;
    // The check applies only to scheduled adding imports. Each task it matches is counted in
    // counts.refused instead of being added.
    if (scheduled && mode != 1) refuse = [&path](const TTask& t) { return ImportsSameFile(t, path); };
    const ImportCounts counts =
        ImportTaskText(m_tasks, std::move(read.bytes), mode == 3, m_s.language, m_s.clock, refuse);
    // The warning text falls back to the bare path when the language has no MsgOwnImportSkipped
    // text.
    if (counts.refused > 0)
        AddTask(m_tasks,
                MakeWarningTask(m_s.language.GetMessageText(MsgOwnImportSkipped).empty()
                                    ? path
                                    : FormatMessage(m_s.language.GetMessageText(MsgOwnImportSkipped),
                                                    {path, static_cast<std::int64_t>(counts.refused)}),
                                m_s.clock.Now()));
    // ForgetAll dropped every approval. After a scheduled replacement, tasks whose Command equals
    // the command that triggered the import are approved again, so the reimported importing task
    // can run without a question.
    if (mode == 1 && scheduled && !carriedCommand.empty() && m_approvals)
        for (const auto& t : m_tasks)
            if (t && t->Command == carriedCommand) m_approvals->Approve(*t);
    RefreshList(Refill::HotAndAll);
    RefreshTrash();
    UpdateTrayHint();
    // A replacement reports the live tasks, those whose ID is not IdRemovedForGood. The other
    // modes report counts.added. The return value is counts.added in every mode.
    if (mode == 1) {
        std::size_t live = 0;
        for (const auto& t : m_tasks)
            live += t && t->ID != IdRemovedForGood ? 1 : 0;
        if (live == 0)
            tell(MsgNothingImported, MsgKind::Information);
        else
            tell(MsgTasksImported, MsgKind::Information, {static_cast<std::int64_t>(live)});
    } else if (counts.added == 0) {
        tell(mode == 2 ? MsgNothingImported : MsgNothingNewImported, MsgKind::Information);
    } else {
        tell(MsgTasksImported, MsgKind::Information, {static_cast<std::int64_t>(counts.added)});
    }
    return counts.added;
}

void TTickmindMainForm::ApproveCommand(const TTask& task) {
    if (m_approvals) m_approvals->Approve(task);
}

void TTickmindMainForm::StoreApprovals() {
    if (!m_approvals) return;
    if (const WriteResult r = m_approvals->Store(m_tasks); !r.ok)
        qCWarning(lcTickmind) << "approved commands not saved:" << QString::fromStdString(r.error);
}

void TTickmindMainForm::FiredCommand(TTask& task) {
    const CommandValue value = ParseCommand(task.Command);
    // Runs without a question when the command is empty or unusable, when no approvals list
    // exists, or when the command is already approved. Otherwise it asks first.
    if (value.form == CommandValue::None || value.form == CommandValue::Unusable || !m_approvals ||
        m_approvals->IsApproved(task))
        return RunApprovedCommand(task);
    AskBeforeRunning(task);
}

void TTickmindMainForm::RunApprovedCommand(TTask& task) {
    const CommandValue value = ParseCommand(task.Command);
    if (value.form == CommandValue::Import) {
        // The task is not touched after ImportTaskFile, which may have freed it.
        const std::string command = task.Command; // a replacing import frees the task
        ImportTaskFile(value.importFile, value.importMode, true, command);
        return;
    }
    // Every other command form goes to the runCommand part, when one is set.
    if (m_parts.runCommand) m_parts.runCommand(task, *this);
}

void TTickmindMainForm::AskBeforeRunning(TTask& task) {
    // Closed questions, whose QPointer is null, are dropped first. The loop then finds any open
    // question with the same task ID and command.
    std::erase_if(m_questions, [](const QPointer<TCommandQuestionForm>& q) { return q.isNull(); });
    for (const auto& q : m_questions)
        if (q->TaskId() == task.ID && q->Command() == task.Command) return; // asked already
    auto* question = new TCommandQuestionForm(this, m_s, task.ID, task.Name, task.Command);
    // The generation captured here is compared in the answer handler, so an answer given after a
    // replacing import is ignored.
    const int generation = m_taskListGeneration;
    connect(question, &TCommandQuestionForm::answered, this,
            [this, id = task.ID, command = task.Command, generation](bool run) {
                if (!run) return;
                // The task may have changed or gone while the question waited: the answer was
                // about this task and this command only.
                TTask* t = generation == m_taskListGeneration ? m_tasks.FindTask(id) : nullptr;
                // Runs only when the list is of the same generation, the task still exists, its
                // command is unchanged, and it is not in the Trash.
                if (!t || t->Command != command || t->Removed) return;
                ApproveCommand(*t);
                SaveTaskFile(); // the approval is kept with the task file it belongs to
                RunApprovedCommand(*t);
            });
    m_questions.emplace_back(question);
    question->show();
    CenterWindow(question, this);
    // It must be seen: above the main window and the reminder that fired with it.
    question->raise();
    question->activateWindow();
}

std::string TTickmindMainForm::TemplatesPath() const {
    return DataFile(m_s.dataFolder, std::string(TemplatesFileName));
}

void TTickmindMainForm::BuildTemplatesMenu() {
    QMenu* menu = findChild<QMenu*>(QStringLiteral("pmnuTemplates"));
    menu->clear();
    // The menu is rebuilt on each opening from the templates file as it is on disk, with the names
    // sorted.
    const std::vector<std::string> names = SortedTemplateNames(ReadWholeFile(TemplatesPath()).bytes);
    if (names.empty()) {
        // With no templates, the menu holds one disabled item.
        menu->addAction(Message(m_s.language, MsgNoTemplates))->setEnabled(false);
        return;
    }
    for (const std::string& name : names)
        connect(menu->addAction(MenuCaption(name)), &QAction::triggered, this,
                [this, name] { NewTaskFromTemplate(name); });
    menu->addSeparator();
    QMenu* remove = menu->addMenu(Message(m_s.language, MsgDeleteTemplatesMenu));
    remove->setObjectName(QStringLiteral("pmnuTemplatesDelete"));
    // The same names form the delete submenu. Each item captures its name by value.
    for (const std::string& name : names)
        connect(remove->addAction(MenuCaption(name)), &QAction::triggered, this,
                [this, name] { DeleteTemplate(name); });
}

void TTickmindMainForm::UseAsTemplate() {
    const CommandContext c = CurrentCommandContext();
    if (c.active == ListKind::Trash || c.selected != 1 || !c.single) return;
    const std::int32_t id = c.single->ID;
    const std::string path = TemplatesPath();
    // The save callback finds the task by ID at save time and rereads the templates file, so
    // entries written since the form opened are kept. An unreadable file refuses the write; any
    // other status goes on with the bytes read.
    TTickmindTemplateForm form(this, m_s, TemplateNames(ReadWholeFile(path).bytes),
                               [this, id, path](const std::string& name) -> WriteResult {
                                   const TTask* task = m_tasks.FindTask(id);
                                   if (!task) return {false, "the task is gone"};
                                   ReadResult old = ReadWholeFile(path);
                                   if (old.status == ReadResult::Status::Unreadable)
                                       return {false, old.error};
                                   return WriteFileAtomically(
                                       path, AppendTemplate(old.bytes, name, *task, m_s.fileFormat,
                                                            m_s.language.BuiltInTypeNames()));
                               });
    // The mark covers the whole time the form is shown.
    ModalMark mark(*this, ModalWindow::TemplateName);
    form.exec();
}

void TTickmindMainForm::NewTaskFromTemplate(const std::string& name) {
    std::unique_ptr<TTask> task =
        TaskFromTemplate(ReadWholeFile(TemplatesPath()).bytes, name, m_s.language.BuiltInTypeNames());
    if (!task || !m_parts.editTask) return;
    bool ok = false;
    {
        ModalMark mark(*this, ModalWindow::TaskEditor);
        // Marked as in the editor for the length of the edit, like InReminderMark does for an
        // existing task.
        task->InReminder = true; // as a task in the editor
        TTask unused;
        ok = EditTask(task.get(), unused);
        task->InReminder = false;
    }
    update();
    if (!ok) return;
    TTask& added = AddTask(m_tasks, std::move(task));
    ApproveCommand(added); // confirmed in the editor
    RefreshList(Refill::All);
    if (BelongsInHot(added)) {
        RefreshList(Refill::Hot);
        TraySignal(QString::fromStdString(BalloonText({&added})));
    }
    SaveTaskFile();
    // The new task's row is selected in the active list after the refill.
    SelectTaskRow(ActiveKind(), added.ID);
}

void TTickmindMainForm::DeleteTemplate(const std::string& name) {
    int answer = MrYes;
    // Asks with a box to stop asking, and No as the default. After each question the setting is
    // written: 0 when the box was checked, 1 otherwise.
    if (Read(m_s.settings, keys::ConfirmDeleteTemplate) != 0) {
        answer = MrNo;
        bool dontAsk = false;
        answer = NoMoreMessageDialog(this, MessageCaption(), Message(m_s.language, MsgDeleteTemplate, {name}),
                                     MsgKind::Confirmation, MsgButton::Yes | MsgButton::No, answer, dontAsk,
                                     m_s.language, m_s.sound);
        Write(m_s.settings, keys::ConfirmDeleteTemplate, dontAsk ? 0 : 1);
    }
    // Only an answer of MrNo stops the deletion.
    if (answer == MrNo) return;
    const std::string path = TemplatesPath();
    ReadResult old = ReadWholeFile(path);
    // A templates file that cannot be read leaves everything as it is, without a message.
    if (!old.ok()) return;
    // The file is rewritten whole and atomically without the named template. A failure shows the
    // error text.
    const WriteResult written = WriteFileAtomically(path, RemoveTemplate(old.bytes, name));
    if (!written.ok)
        MessageDialog(this, MessageCaption(),
                      Message(m_s.language, MsgTemplateNotStored) + QStringLiteral("\n") +
                          QString::fromStdString(written.error),
                      MsgKind::Error, MsgButton::OK, MrOk, m_s.language, m_s.sound);
}

} // namespace tickmind
