// The main window's commands on tasks: add, change, delete, undelete, stop, start and the
// selections, their enabling when the program is idle, and the open marks of modal windows.
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <utility>

#include "core/cycle.h"
#include "core/settings_keys.h"
#include "engine/scheduler.h"
#include "mainwindow/main_window.h"
#include "mainwindow/task_info_text.h"
#include "mainwindow/task_list_model.h"
#include "mainwindow/tray_controller.h"
#include "widgets/app_icons.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/message_dialog.h"
#include "widgets/shown_text.h"

namespace tickmind {
namespace {

constexpr int MsgDeleteForGood = 2001;
constexpr int MsgDeleteToTrash = 2002;
constexpr int MsgRemoveFromTrash = 2003;

// An action's picture with the state picture of a cyclic or a single task in its corner.
QIcon WithBadge(const QIcon& base, const QIcon& badge) {
    // A 32×32 transparent canvas: the base picture fills it, and the badge is drawn at half size
    // in the lower right quarter, from (16,16) to (32,32).
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    {
        // The painter lives in its own block, so its painting on the pixmap is finished before the
        // pixmap is turned into an icon.
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, base.pixmap(32, 32));
        painter.drawPixmap(16, 16, badge.pixmap(16, 16));
    }
    return QIcon(picture);
}

// Clears a task's InReminder on every way out of the editor.
class InReminderMark {
  public:
    // The task is held by reference and must outlive the mark. Copying is deleted so that
    // InReminder is cleared exactly once, when the one mark ends.
    explicit InReminderMark(TTask& task) : m_task(task) { m_task.InReminder = true; }
    ~InReminderMark() { m_task.InReminder = false; }
    InReminderMark(const InReminderMark&) = delete;
    InReminderMark& operator=(const InReminderMark&) = delete;

  private:
    TTask& m_task;
};

} // namespace

// Remembers whether this window was already marked open, so a nested mark restores that state
// instead of clearing it. Example: the outer mark sees false and sets true; an inner mark sees
// true; the inner one ends and restores true; the outer one ends and restores false.
TTickmindMainForm::ModalMark::ModalMark(TTickmindMainForm& form, ModalWindow window)
    : m_form(form), m_window(window), m_wasOpen(form.IsModalOpen(window)) {
    m_form.m_modalOpen[static_cast<std::size_t>(m_window)] = true;
}

// OfferWaitingVersion is called after every modal window closes, once the mark has been restored.
TTickmindMainForm::ModalMark::~ModalMark() {
    m_form.m_modalOpen[static_cast<std::size_t>(m_window)] = m_wasOpen;
    m_form.OfferWaitingVersion();
}

// True when any window's entry in m_modalOpen is set.
bool TTickmindMainForm::AnyModalOpen() const {
    return std::find(m_modalOpen.begin(), m_modalOpen.end(), true) != m_modalOpen.end();
}

// Calls the editTask part without checking it. Every caller in this code first checks that
// m_parts.editTask is set.
bool TTickmindMainForm::EditTask(TTask* existing, TTask& created) {
    return m_parts.editTask(*this, existing, created);
}

void TTickmindMainForm::CreateCommands() {
    connect(Action(ActionId::Add), &QAction::triggered, this, &TTickmindMainForm::ActionAddExecute);
    connect(Action(ActionId::Change), &QAction::triggered, this, &TTickmindMainForm::ActionChangeExecute);
    // Shift is read once, when the command starts.
    connect(Action(ActionId::Delete), &QAction::triggered, this, [this] {
        // With Shift held, the tasks are deleted for good; otherwise they go to the Trash. In the
        // Trash, both cases end as a removal from the Trash.
        ActionDeleteExecute(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
    });
    // Passes forGood as true whatever keys are held.
    connect(Action(ActionId::DeleteWithShift), &QAction::triggered, this,
            [this] { ActionDeleteExecute(true); });
    connect(Action(ActionId::RemoveFromTrash), &QAction::triggered, this,
            &TTickmindMainForm::ActionRemoveFromTrashExecute);
    connect(Action(ActionId::EmptyTrash), &QAction::triggered, this,
            &TTickmindMainForm::ActionEmptyTrashExecute);
    connect(Action(ActionId::Undelete), &QAction::triggered, this, &TTickmindMainForm::ActionUndeleteExecute);
    connect(Action(ActionId::UndeleteAndEdit), &QAction::triggered, this,
            &TTickmindMainForm::ActionUndeleteAndEditExecute);
    connect(Action(ActionId::Stop), &QAction::triggered, this, &TTickmindMainForm::ActionStopExecute);
    connect(Action(ActionId::Start), &QAction::triggered, this, &TTickmindMainForm::ActionStartExecute);
    connect(Action(ActionId::SelectAll), &QAction::triggered, this,
            &TTickmindMainForm::ActionSelectAllExecute);
    connect(Action(ActionId::ReverseSelection), &QAction::triggered, this,
            &TTickmindMainForm::ActionReverseSelectionExecute);

    // Index 0 of each icon pair is the cyclic badge and index 1 the single one. The picture lambda
    // in ActionListUpdate relies on this order.
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    const QIcon cyclic = AppIcon(resources, QString(), QStringLiteral("state-cyclic.svg"));
    const QIcon single = AppIcon(resources, QString(), QStringLiteral("state-single.svg"));
    // The original Stop and Start icons are read before they are replaced below, so the badged
    // versions are built from the real pictures.
    const QIcon stop = Action(ActionId::Stop)->icon();
    const QIcon start = Action(ActionId::Start)->icon();
    m_stopIcons[0] = WithBadge(stop, cyclic);
    m_stopIcons[1] = WithBadge(stop, single);
    m_startIcons[0] = WithBadge(start, cyclic);
    m_startIcons[1] = WithBadge(start, single);
    // A null icon would show the caption in the tool bar instead; no picture is an empty one.
    QPixmap empty(32, 32);
    empty.fill(Qt::transparent);
    m_noPicture = QIcon(empty);
    Action(ActionId::Stop)->setIcon(m_noPicture);
    Action(ActionId::Start)->setIcon(m_noPicture);

    // Recomputed whenever the program is about to wait for events, and at once when a selection changes.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &TTickmindMainForm::ActionListUpdate);
    // A selection change in any list page refreshes the commands at once, rather than waiting for
    // the next idle pass.
    for (TaskListPage* list : m_lists)
        connect(list->Table()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TTickmindMainForm::ActionListUpdate);
    // The tray menu's items are set just before it opens, from whether any modal window is open.
    connect(m_tray->Menu(), &QMenu::aboutToShow, this, &TTickmindMainForm::TrayMenuAboutToShow);
}

// Returns the number of selected rows and a task ID. CurrentCommandContext uses the ID only when
// the count is 1.
std::pair<int, std::int32_t> TTickmindMainForm::SelectionSummary(ListKind list) const {
    return ListPage(list).SelectionSummary();
}

// Builds the input for DecideCommands. It holds the active list, the number of rows selected
// there, the task itself when exactly one row is selected (null if its ID is no longer found), and
// the Trash's selection count.
CommandContext TTickmindMainForm::CurrentCommandContext() const {
    CommandContext c;
    c.active = ActiveKind();
    const auto [count, id] = SelectionSummary(c.active);
    c.selected = count;
    if (count == 1) c.single = m_tasks.FindTask(id);
    // When the Trash is the active list, its count is already known; otherwise the Trash page is
    // asked separately.
    c.trashSelected = c.active == ListKind::Trash ? c.selected : SelectionSummary(ListKind::Trash).first;
    return c;
}

void TTickmindMainForm::ActionListUpdate() {
    // Does nothing while m_pages is unset, because the context reads the list pages.
    if (!m_pages) return;
    const CommandContext context = CurrentCommandContext();
    // DecideCommands turns the context into one enable flag per command, plus the wanted picture
    // for Stop and Start.
    const CommandStates s = DecideCommands(context);
    // Setting an unchanged state is a no-op, so this may run on every idle pass.
    const std::pair<ActionId, bool> states[] = {
        {ActionId::Add, s.add},
        {ActionId::Change, s.change},
        {ActionId::Delete, s.del},
        {ActionId::DeleteWithShift, s.del},
        {ActionId::Undelete, s.undelete},
        {ActionId::UndeleteAndEdit, s.undeleteAndEdit},
        {ActionId::RemoveFromTrash, s.removeFromTrash},
        {ActionId::EmptyTrash, s.emptyTrash},
        {ActionId::Stop, s.stop},
        {ActionId::Start, s.start},
        {ActionId::SelectAll, s.selectAll},
        {ActionId::ReverseSelection, s.reverseSelection},
    };
    for (const auto& [id, enabled] : states)
        Action(id)->setEnabled(enabled);
    UpdateExchangeActions(context);
    // A changed icon repaints the tool bar; only a change of picture sets one.
    auto picture = [this](ActionId id, CommandPicture wanted, CommandPicture& shown, const QIcon(&icons)[2]) {
        if (wanted == shown) return;
        shown = wanted;
        Action(id)->setIcon(wanted == CommandPicture::None     ? m_noPicture
                            : wanted == CommandPicture::Cyclic ? icons[0]
                                                               : icons[1]);
    };
    picture(ActionId::Stop, s.stopPicture, m_stopPicture, m_stopIcons);
    picture(ActionId::Start, s.startPicture, m_startPicture, m_startIcons);
}

void TTickmindMainForm::TrayMenuAboutToShow() {
    m_tray->UpdateItems(AnyModalOpen());
}

void TTickmindMainForm::SignalIfEntersHot(const TTask& task, const QString& text) {
    // Only a task that can still fire is announced.
    if (!InAll(task) || task.Ended || task.Activation == 0) return;
    // EntersHot receives the task, the current time, and whether the task already has a row in the
    // Hot list. Only when it returns true is the tray signalled with the given text.
    if (EntersHot(task, m_s.clock.Now(), Model(ListKind::Hot)->RowOfId(task.ID) >= 0)) TraySignal(text);
}

void TTickmindMainForm::ActionAddExecute() {
    // Adding is refused while the Trash is the active list or no editor part is set.
    if (ActiveKind() == ListKind::Trash || !m_parts.editTask) return;
    TTask created;
    bool ok = false;
    {
        // The mark's scope ends before the result is used, so the mark is restored and
        // OfferWaitingVersion runs before the task is added.
        ModalMark mark(*this, ModalWindow::TaskEditor);
        ok = EditTask(nullptr, created);
    }
    if (ok) {
        // m_tasks takes ownership of a copy of the edited task. The returned reference is used
        // from here on.
        TTask& task = AddTask(m_tasks, std::make_unique<TTask>(created));
        ApproveCommand(task); // typed in the editor
        RecomputeActivation(task, m_s.clock);
        // An Accepted value of -1 is left as it is; any other value is set to the newly computed
        // Activation.
        if (task.Accepted != -1) task.Accepted = task.Activation;
        UpdateTrayHint();
        // All is always refilled. Hot is refilled only when BelongsInHot says so, and then the
        // tray also shows this task's balloon text.
        RefreshList(Refill::All);
        if (BelongsInHot(task)) {
            RefreshList(Refill::Hot);
            TraySignal(QString::fromStdString(BalloonText({&task})));
        }
        SaveTaskFile();
    }
    // Repaints whether the editor was confirmed or cancelled.
    update();
}

void TTickmindMainForm::ActionChangeExecute() {
    const CommandContext c = CurrentCommandContext();
    // The decision is taken again from the current selection rather than trusted from the action's
    // enabled state. The line below relies on change being allowed only when c.single is set.
    if (!DecideCommands(c).change) return;
    // The task is found again by ID to obtain a modifiable reference.
    ChangeTask(*m_tasks.FindTask(c.single->ID), c.active);
}

void TTickmindMainForm::ChangeTask(TTask& task, std::optional<ListKind> reselect) {
    // A task with InReminder set is left alone. This also keeps a second editor off a task that is
    // already being edited.
    if (!m_parts.editTask || task.InReminder) return;
    // The ID is kept before editing so the row can be reselected by ID after the lists are
    // refilled.
    const std::int32_t id = task.ID;
    bool ok = false;
    {
        ModalMark mark(*this, ModalWindow::TaskEditor);
        // The tick does not fire a task in the editor, and the commands leave it alone.
        InReminderMark inEditor(task);
        // The editor writes into the existing task. The second argument is filled with nothing
        // that is used here.
        TTask unused;
        ok = EditTask(&task, unused);
    }
    if (ok) {
        ApproveCommand(task); // confirmed with OK in the editor
        // The Trash is refreshed because the editor's OK can clear Removed, as happens with
        // undelete and edit.
        RefreshTrash();
        SignalIfEntersHot(task, QString::fromStdString(BalloonText({&task})));
        RefreshList(Refill::HotAndAll); // also the information panel
        SaveTaskFile();
    }
    update();
    // Reselects only when a list was given, and only after refilling, because refilling changes
    // the rows.
    if (reselect) SelectTaskRow(*reselect, id);
}

void TTickmindMainForm::ActionDeleteExecute(bool forGood) {
    // In the Trash, Delete always becomes removal from the Trash, whatever forGood says.
    if (ActiveKind() == ListKind::Trash) return ActionRemoveFromTrashExecute();
    // leaveInReminder is true, so tasks with InReminder set are skipped.
    DeleteSelected(ActiveKind(), forGood, true, forGood ? MsgDeleteForGood : MsgDeleteToTrash);
}

void TTickmindMainForm::DeleteSelected(ListKind list, bool forGood, bool leaveInReminder, int question) {
    // Rows are taken by task, so a list refilled while a question is open changes nothing here.
    const std::vector<std::int32_t> ids = SelectedIds(list);
    // The dialog and the mark exist only when the ConfirmDelete setting is non-zero. With it at
    // zero, every selected task is deleted without a question.
    std::unique_ptr<TFrmConfirmDel> dialog;
    std::optional<ModalMark> mark;
    if (Read(m_s.settings, keys::ConfirmDelete) != 0) {
        mark.emplace(*this, ModalWindow::ConfirmDelete);
        dialog = std::make_unique<TFrmConfirmDel>(this, &m_s.language,
                                                  Read(m_s.settings, keys::AnimatedWindows) != 0);
        dialog->ShowDeletion(forGood);
    }
    bool ask = dialog != nullptr;
    for (std::int32_t id : ids) {
        TTask* task = m_tasks.FindTask(id);
        // An ID whose task has gone is skipped.
        if (!task || (leaveInReminder && task->InReminder)) continue;
        if (ask) {
            const int answer = dialog->Ask(QString::fromStdString(m_s.language.GetMessageText(question)),
                                           ShownText(task->Name));
            // No skips this task, No to all stops the whole loop, and Yes to all deletes this task
            // and the rest without asking again.
            if (answer == MrNo) continue;
            if (answer == MrNoToAll) break;
            if (answer == MrYesToAll) ask = false;
            // It may have fired while the question was open.
            if (leaveInReminder && task->InReminder) continue;
        }
        // The row is removed from every page's model by ID, so the task disappears from all lists
        // at once.
        for (TaskListPage* page : m_lists)
            page->Model()->RemoveRow(id);
        // A task deleted for good is not freed here; its ID is set to IdRemovedForGood. A task
        // already in the Trash is not added to it a second time.
        if (forGood)
            task->ID = IdRemovedForGood;
        else if (!task->Removed)
            AddToTrash(*task);
    }
    // The dialog is destroyed before saving, but the modal mark stays set until the function
    // returns.
    dialog.reset();
    SaveTaskFile();
    UpdateNextTask();
    UpdateTrayHint();
}

void TTickmindMainForm::ActionRemoveFromTrashExecute() {
    // From the Trash, deletion is always for good, and leaveInReminder is false, so InReminder
    // does not protect a task here.
    DeleteSelected(ListKind::Trash, true, false, MsgRemoveFromTrash);
}

void TTickmindMainForm::ActionEmptyTrashExecute() {
    // Selects every Trash row, then removes them with the same per-task questions as a removal
    // from the Trash.
    ListPage(ListKind::Trash).SelectAllRows();
    ActionRemoveFromTrashExecute();
}

void TTickmindMainForm::ActionUndeleteExecute() {
    bool hot = false;
    // For each selected Trash task, the Trash row is removed and Removed is cleared. hot collects
    // whether any of them belongs in Hot, so Hot is refilled at most once.
    for (std::int32_t id : SelectedIds(ListKind::Trash)) {
        TTask* task = m_tasks.FindTask(id);
        if (!task) continue;
        Model(ListKind::Trash)->RemoveRow(id);
        task->Removed = false;
        hot = hot || BelongsInHot(*task);
    }
    RefreshList(Refill::All);
    if (hot) RefreshList(Refill::Hot);
    SaveTaskFile();
    UpdateTrayHint();
}

void TTickmindMainForm::ActionUndeleteAndEditExecute() {
    const std::vector<std::int32_t> ids = SelectedIds(ListKind::Trash);
    // Works only with exactly one task selected in the Trash.
    if (ids.size() != 1) return;
    // The editor's OK clears Removed, so the task leaves the Trash; Cancel leaves it there.
    if (TTask* task = m_tasks.FindTask(ids.front())) ChangeTask(*task, ListKind::Trash);
}

void TTickmindMainForm::ActionStopExecute() {
    const CommandContext c = CurrentCommandContext();
    if (!DecideCommands(c).stop) return;
    // Relies on stop being allowed only when c.single is set.
    TTask& task = *m_tasks.FindTask(c.single->ID);
    task.Ended = true;
    // Stopping also drops any snooze, so the stopped task has no snooze left to run.
    task.Snoozed = false;
    task.SnoozeLength = 0;
    SaveTaskFile();
    RefreshList(Refill::HotAndAll); // also the information panel
}

void TTickmindMainForm::ActionStartExecute() {
    const CommandContext c = CurrentCommandContext();
    if (!DecideCommands(c).start) return;
    TTask& task = *m_tasks.FindTask(c.single->ID);
    task.Ended = false;
    // Activation is recomputed after the reference time is reset. The file is saved before the
    // tray is signalled.
    SetReferenceTime(task, 0); // from now
    RecomputeActivation(task, m_s.clock);
    SaveTaskFile();
    SignalIfEntersHot(task, QString::fromStdString(StartBalloonText(task)));
    RefreshList(Refill::HotAndAll); // also the information panel
}

void TTickmindMainForm::ActionSelectAllExecute() {
    // Does nothing when there is no active list view.
    if (QAbstractItemView* view = ActiveList()) view->selectAll();
}

void TTickmindMainForm::ActionReverseSelectionExecute() {
    QAbstractItemView* view = ActiveList();
    if (!view) return;
    const QAbstractItemModel* model = view->model();
    const int rows = model->rowCount();
    // An empty list returns here, because index(rows - 1, …) would be invalid with 0 rows.
    if (rows == 0) return;
    // Toggles one range that covers every cell, row by row. Example: in rows 0 to 4 with rows 1
    // and 3 selected, the result is rows 0, 2 and 4 selected.
    view->selectionModel()->select(
        QItemSelection(model->index(0, 0), model->index(rows - 1, model->columnCount() - 1)),
        QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

} // namespace tickmind
