/*
 * A five-column Qt table model whose rows are task IDs kept in sorted order, with every other
 * value read from the shared TaskList by ID. Refill rebuilds all rows from a membership test, and
 * AddRow and RemoveRow change one row at a time. Row texts are built lazily into m_texts, which
 * runs parallel to m_ids, so every change to m_ids must make the same change to m_texts. The sort
 * state drives both the row comparison and the header's sort picture.
 */
#include "task_list_model.h"

#include <QCollator>
#include <QPalette>
#include <algorithm>

#include "mainwindow/main_window_language.h"
#include "widgets/shown_text.h"

namespace tickmind {

TaskListModel::TaskListModel(ListKind kind, TaskList& tasks, const Language& language, QObject* parent)
    : QAbstractTableModel(parent), m_kind(kind), m_tasks(tasks), m_language(language) {}

// Changing the pattern changes every date text, so the whole cache is dropped and views read the
// rows again; the rows themselves stay.
void TaskListModel::SetDatePattern(const QString& pattern) {
    m_datePattern = pattern.toStdString();
    beginResetModel();
    m_texts.assign(m_ids.size(), std::nullopt);
    endResetModel();
}

void TaskListModel::SetSortIcons(QIcon up, QIcon down, QIcon special) {
    m_sortIcons[0] = std::move(up);
    m_sortIcons[1] = std::move(down);
    m_sortIcons[2] = std::move(special);
}

// Only the header is told; the rows keep their order until the next Refill.
void TaskListModel::SetSort(const SortState& sort) {
    m_sort = sort;
    // All five sections are signalled because the sort picture can move from any column to any
    // other.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 4);
}

// Both IDs must name tasks in the list, since they are dereferenced unchecked; names compare by
// the collator on their shown text.
bool TaskListModel::Less(std::int32_t a, std::int32_t b, const QCollator& collator) const {
    const TTask& ta = *m_tasks.FindTask(a);
    const TTask& tb = *m_tasks.FindTask(b);
    return CompareRows(ta, tb, m_sort, m_kind, [&collator](const TTask& x, const TTask& y) {
               return collator.compare(ShownText(x.Name), ShownText(y.Name));
           }) < 0;
}

// Names compare by the user's locale, letter case counting.
static QCollator NameCollator() {
    QCollator c;
    c.setCaseSensitivity(Qt::CaseSensitive);
    return c;
}

void TaskListModel::Refill(const std::function<bool(const TTask&)>& member) {
    beginResetModel();
    m_ids.clear();
    // Null entries and negative IDs never become rows.
    for (const auto& entry : m_tasks)
        if (entry && entry->ID >= 0 && member(*entry)) m_ids.push_back(entry->ID);
    // A stored column of -1 is the Name column.
    if (m_sort.column < 0) {
        // Names: one collation key per row instead of one conversion per comparison.
        const QCollator collator = NameCollator();
        std::vector<std::pair<QCollatorSortKey, std::int32_t>> keyed;
        keyed.reserve(m_ids.size());
        for (std::int32_t id : m_ids)
            keyed.emplace_back(collator.sortKey(ShownText(m_tasks.FindTask(id)->Name)), id);
        // stable_sort keeps task-list order for equal names, and flipping the test for descending
        // order rather than the result keeps that order too.
        std::stable_sort(keyed.begin(), keyed.end(), [this](const auto& x, const auto& y) {
            const int r = x.first.compare(y.first);
            return m_sort.ascending ? r < 0 : r > 0;
        });
        for (std::size_t i = 0; i < keyed.size(); ++i)
            m_ids[i] = keyed[i].second;
    } else {
        // Other columns go through CompareRows, with the collator passed in for its name
        // comparisons.
        const QCollator collator = NameCollator();
        std::stable_sort(m_ids.begin(), m_ids.end(),
                         [this, &collator](std::int32_t a, std::int32_t b) { return Less(a, b, collator); });
    }
    // Every row starts uncached after a refill.
    m_texts.assign(m_ids.size(), std::nullopt);
    endResetModel();
}

void TaskListModel::RefreshPictures() {
    // Only column 0's pictures are signalled; an empty list signals nothing, because row -1 would
    // give an invalid index.
    if (!m_ids.empty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

void TaskListModel::AddRow(std::int32_t id) {
    // Unknown tasks and rows already present are ignored.
    if (!m_tasks.FindTask(id) || RowOfId(id) >= 0) return;
    const QCollator collator = NameCollator();
    // upper_bound needs m_ids to be sorted by the current comparison, and it puts the new row
    // after any rows that compare equal to it.
    const auto at =
        std::upper_bound(m_ids.begin(), m_ids.end(), id,
                         [this, &collator](std::int32_t a, std::int32_t b) { return Less(a, b, collator); });
    const int row = static_cast<int>(at - m_ids.begin());
    beginInsertRows({}, row, row);
    m_ids.insert(at, id);
    m_texts.insert(m_texts.begin() + row, std::nullopt);
    endInsertRows();
}

void TaskListModel::RemoveRow(std::int32_t id) {
    const int row = RowOfId(id);
    if (row < 0) return;
    beginRemoveRows({}, row, row);
    m_ids.erase(m_ids.begin() + row);
    m_texts.erase(m_texts.begin() + row);
    endRemoveRows();
}

int TaskListModel::RowOfId(std::int32_t id) const {
    // A linear search, so each call costs one pass over the rows.
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : static_cast<int>(it - m_ids.begin());
}

RowTexts TaskListModel::SampleRow() const {
    TTask sample;
    // All three dates are the same so each date column measures the same text; CycleMode and
    // Snoozed are set so the texts include what MakeRowTexts adds for cyclic and snoozed tasks.
    sample.Start = sample.Stop = sample.Activation = ComposeDateTime(2026, 9, 30, 23, 59, 0, 0);
    sample.CycleMode = 1;
    sample.Snoozed = true;
    return MakeRowTexts(sample, m_kind, m_language, m_datePattern);
}

int TaskListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_ids.size());
}

int TaskListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 5;
}

const RowTexts& TaskListModel::Texts(int row) const {
    // The cache is filled on first use. The returned reference is valid only until AddRow,
    // RemoveRow or Refill change the vector.
    auto& cached = m_texts[static_cast<std::size_t>(row)];
    if (!cached) cached = MakeRowTexts(*m_tasks.FindTask(IdAt(row)), m_kind, m_language, m_datePattern);
    return *cached;
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const std::int32_t id = IdAt(index.row());
    const TTask* task = m_tasks.FindTask(id);
    // A row whose task has left the list shows nothing.
    if (!task) return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(Texts(index.row()).columns[static_cast<std::size_t>(index.column())]);
    case Qt::DecorationRole:
        return m_decoration ? m_decoration(*task, index.column()) : QVariant();
    case Qt::ForegroundRole:
        // Ended tasks are shown greyed.
        if (task->Ended) return QPalette().color(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::ToolTipRole:
        return m_tooltip ? m_tooltip(*task) : QVariant();
    case IdRole:
        return id;
    default:
        return {};
    }
}

QVariant TaskListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section > 4)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Trash rows show the task text in the fourth column instead of its activation. A column's
    // caption index is its line number less 96, and an empty caption falls back to the built-in
    // English name.
    const int* lines = m_kind == ListKind::Trash ? TrashColumnLines : HotAllColumnLines;
    if (role == Qt::DisplayRole) {
        const std::string& caption =
            m_language.ColumnCaptions()[static_cast<std::size_t>(lines[section] - 96)];
        static constexpr const char* defaults[2][5] = {{"Name", "Start", "Stop", "Activation", "Cycle"},
                                                       {"Name", "Start", "Stop", "Text", "Cycle"}};
        return caption.empty() ? QString::fromLatin1(defaults[m_kind == ListKind::Trash][section])
                               : QString::fromStdString(caption);
    }
    if (role == Qt::DecorationRole) {
        // The sort column's picture; a stored column of -1 marks Name.
        const int sortSection = m_sort.column + 1;
        if (section != sortSection) return {};
        // Only the All list has the special sort, and only on stored column 2; it gets the third
        // picture in either direction.
        if (m_kind == ListKind::All && m_sort.column == 2 && m_sort.special) return m_sortIcons[2];
        return m_sortIcons[m_sort.ascending ? 0 : 1];
    }
    return {};
}

} // namespace tickmind
