// The main window's three lists: which tasks each shows, their pictures, sorting, finding and
// selecting a task.
#include <QAbstractItemView>
#include <QTableView>

#include "lists/list_rows.h"
#include "mainwindow/main_window.h"
#include "mainwindow/task_list_model.h"
#include "mainwindow/task_list_page.h"
#include "widgets/app_icons.h"
#include "widgets/row_picture.h"

namespace tickmind {

// Only column 0 gets a picture. Pictures are cached in m_decorations under the state image number
// and the type name, so state 3 with type "Finance" is stored as "3|Finance". OpenTypesWindow
// clears the cache when types change.
QIcon TTickmindMainForm::RowDecoration(const TTask& task, int column) const {
    if (column != 0) return {};
    // The order matches BuiltInTypeNames(): the name at index b gets builtIn[b]. A type matching
    // none of the five keeps type-generic.svg.
    static constexpr const char* builtIn[5] = {"type-general.svg", "type-anniversary.svg", "type-finance.svg",
                                               "type-meeting.svg", "type-phone.svg"};
    const int state = StateImage(task);
    const QString key = QString::number(state) + QLatin1Char('|') + QString::fromStdString(task.Type);
    if (auto it = m_decorations.constFind(key); it != m_decorations.constEnd()) return *it;
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    QIcon typeIcon;
    // A supplied typeIcon callback decides the type picture for every type, built-in ones
    // included.
    if (m_parts.typeIcon) {
        typeIcon = m_parts.typeIcon(task.Type);
    } else {
        const BuiltInNames names = m_s.language.BuiltInTypeNames();
        const char* file = "type-generic.svg";
        for (std::size_t b = 0; b < 5; ++b)
            if (task.Type == names[b]) file = builtIn[b];
        typeIcon = AppIcon(resources, QString(), QLatin1String(file));
    }
    const QIcon icon = RowPicture(resources, state, typeIcon);
    m_decorations.insert(key, icon);
    return icon;
}

QAbstractItemView* TTickmindMainForm::ActiveList() const {
    return ListPage(ActiveKind()).View();
}

// The page index is cast directly to ListKind, because pages are laid out in ListKind order. With
// no current page (-1), the kind with value 1 is used.
ListKind TTickmindMainForm::ActiveKind() const {
    const int i = m_pages->currentIndex();
    return static_cast<ListKind>(i < 0 ? 1 : i);
}

bool TTickmindMainForm::BelongsInHot(const TTask& task) const {
    return tickmind::BelongsInHot(task, m_s.clock.Now());
}

// HotAndAll refills All and Hot, All refills only All, and any other value refills only Hot. Both
// filters use the same `now`, read once, so the two lists agree on which tasks are hot. Afterwards
// the next task and the tray hint are updated.
void TTickmindMainForm::RefreshList(Refill lists) {
    const bool both = lists == Refill::HotAndAll;
    const bool all = lists == Refill::All;
    const TDateTime now = m_s.clock.Now();
    if (both || all) Model(ListKind::All)->Refill([](const TTask& t) { return InAll(t); });
    if (both)
        Model(ListKind::Hot)->Refill([now](const TTask& t) { return InHotWithAll(t, now); });
    else if (!all)
        Model(ListKind::Hot)->Refill([now](const TTask& t) {
            return InAll(t) && tickmind::BelongsInHot(t, now);
        });
    UpdateNextTask();
    UpdateTrayHint();
}

void TTickmindMainForm::OpenTypesWindow() {
    if (!m_parts.openTypesWindow) return;
    bool changed = false;
    {
        ModalMark mark(*this, ModalWindow::TaskTypes);
        changed = m_parts.openTypesWindow(*this);
    }
    if (!changed) return;
    // Cached row pictures depend on type pictures, so they must be dropped before the models
    // rebuild them.
    m_decorations.clear();
    for (TaskListPage* list : m_lists)
        list->Model()->RefreshPictures();
    RefreshList(Refill::HotAndAll);
}

void TTickmindMainForm::RefreshTrash() {
    Model(ListKind::Trash)->Refill([](const TTask& t) { return InTrash(t); });
}

// Sets Removed and appends the single row instead of refilling the whole Trash list.
void TTickmindMainForm::AddToTrash(TTask& task) {
    task.Removed = true;
    Model(ListKind::Trash)->AddRow(task.ID);
}

// With reveal, the page switches to Trash or All, whichever holds the task. The selection is
// cleared first so that only this task's row ends up selected. Without reveal, or when no task has
// the id, the lookup result is returned unchanged.
TTask* TTickmindMainForm::FindTask(std::int32_t id, bool reveal) {
    TTask* task = m_tasks.FindTask(id);
    if (!task || !reveal) return task;
    const ListKind list = task->Removed ? ListKind::Trash : ListKind::All;
    m_pages->setCurrentIndex(static_cast<int>(list));
    ListPage(list).Table()->clearSelection();
    SelectTaskRow(list, id);
    return task;
}

bool TTickmindMainForm::SelectTaskRow(ListKind list, std::int32_t id) {
    return ListPage(list).SelectRow(id);
}

std::vector<std::int32_t> TTickmindMainForm::SelectedIds(ListKind list) const {
    return ListPage(list).SelectedIds();
}

// The clicked caption's text is mapped back to a sort column, and captions without a column are
// ignored. Every click flips the direction, even when a new column is chosen. The shift flag only
// reaches the All list. The affected list is then refilled in the new order.
void TTickmindMainForm::HeaderClicked(ListKind list, int section, bool shift) {
    TaskListModel* model = Model(list);
    const std::string caption =
        model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
    bool found = false;
    const int column = SortColumnOfCaption(caption, m_s.language.ColumnCaptions(), &found);
    if (!found) return;
    SortState sort = model->Sort();
    if (list == ListKind::All) sort.special = shift;
    sort.column = column;
    sort.ascending = !sort.ascending;
    model->SetSort(sort);
    if (list == ListKind::Trash)
        RefreshTrash();
    else
        RefreshList(list == ListKind::All ? Refill::All : Refill::Hot);
}

} // namespace tickmind
