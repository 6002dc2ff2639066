#pragma once
// One of the three task lists as a Qt model over the main window's task list: it keeps the
// IDs of its rows in their sorted order and reads everything else from the tasks.
#include <QAbstractTableModel>
#include <QCollator>
#include <QIcon>
#include <functional>
#include <optional>
#include <vector>

#include "config/language.h"
#include "core/task_file.h"
#include "lists/list_rows.h"

namespace tickmind {

class TaskListModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    using Decoration = std::function<QIcon(const TTask&, int column)>;

    TaskListModel(ListKind kind, TaskList& tasks, const Language& language, QObject* parent = nullptr);

    ListKind Kind() const { return m_kind; }
    void SetDatePattern(const QString& pattern);
    void SetDecoration(Decoration decoration) { m_decoration = std::move(decoration); }
    // The rich tooltip of a row; none when not set.
    void SetTooltip(std::function<QString(const TTask&)> tooltip) { m_tooltip = std::move(tooltip); }
    void SetSortIcons(QIcon up, QIcon down, QIcon special);

    const SortState& Sort() const { return m_sort; }
    void SetSort(const SortState& sort);

    // The pictures changed (a new type list): views ask for them again.
    void RefreshPictures();
    // Replaces every row by the tasks that pass `member`, in sorted order.
    void Refill(const std::function<bool(const TTask&)>& member);
    // Places one task's row by the comparison (no-op when it is there already).
    void AddRow(std::int32_t id);
    // Takes one task's row out (no-op when it is not there).
    void RemoveRow(std::int32_t id);
    // The row of a task, or -1.
    int RowOfId(std::int32_t id) const;
    std::int32_t IdAt(int row) const { return m_ids[static_cast<std::size_t>(row)]; }

    // A row of the widest dates the columns show (a snoozed cyclic task on a Wednesday, 23:59), for
    // sizing the columns before any row is there.
    RowTexts SampleRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static constexpr int IdRole = Qt::UserRole + 1;

  private:
    bool Less(std::int32_t a, std::int32_t b, const QCollator& collator) const;
    const RowTexts& Texts(int row) const;

    ListKind m_kind;
    TaskList& m_tasks;
    const Language& m_language;
    std::string m_datePattern = "yyyy-MM-dd";
    Decoration m_decoration;
    std::function<QString(const TTask&)> m_tooltip;
    QIcon m_sortIcons[3];
    SortState m_sort;
    std::vector<std::int32_t> m_ids;
    mutable std::vector<std::optional<RowTexts>> m_texts; // filled as rows are shown
};

} // namespace tickmind
