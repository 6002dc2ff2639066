#pragma once
// One tab of the main window (Hot, All or Trash): its model, the table of the report style and
// the list view of the other styles, their look, its settings section and its selection.
#include <QObject>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/settings_store.h"
#include "lists/list_rows.h"
#include "mainwindow/task_list_model.h"

class QAbstractItemView;
class QLabel;
class QListView;
class QStackedWidget;
class QString;
class QTableView;
class QWidget;

namespace tickmind {

class TaskListPage final : public QObject {
    Q_OBJECT
  public:
    // The page widget is made here; the tab widget that shows it takes it over.
    TaskListPage(ListKind kind, TaskList& tasks, const Language& language, QObject* parent);

    ListKind Kind() const { return m_kind; }
    TaskListModel* Model() const { return m_model; }
    QWidget* Page() const { return m_page; }
    QTableView* Table() const { return m_table; }
    QListView* Icons() const { return m_icons; }
    // The view of the current style: the table or the list view.
    QAbstractItemView* View() const;

    // 0 icons, 1 small icons, 2 list, 3 report.
    int Style() const { return m_style; }
    void SetStyle(int style);
    bool GridLines() const;
    void SetGridLines(bool on);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    bool DefaultFont() const { return m_defaultFont; }
    TColor FontColor() const { return m_fontColor; }
    // nullptr: the application's font.
    void SetFont(const TFontSpec* font);

    // The list's section of the settings (Common\Hot, Common\All or Common\Trash).
    void ReadSettings(const SettingsStore& settings);
    void WriteSettings(const SettingsStore& settings) const;
    // The columns without a stored width fit their contents and at least a whole date-time.
    void FitUnsizedColumns();

    // Selects (adding to the selection) and focuses the task's row; false when it is not there.
    bool SelectRow(std::int32_t id);
    // The IDs of the selected rows, in row order.
    std::vector<std::int32_t> SelectedIds() const;
    // None, one or several selected rows (counted up to two), and the task of a single one.
    std::pair<int, std::int32_t> SelectionSummary() const;
    void SelectAllRows();

    // One centred line over the list while it has no row; empty: none.
    void SetEmptyHint(const QString& text);
    // Whether the hint shows now (the page itself may be hidden).
    bool EmptyHintShown() const;

  private:
    // Rows as high as the list's font needs, and never lower than the pictures.
    void FitRowHeight();
    void ShowEmptyHint();

    ListKind m_kind;
    TaskListModel* m_model = nullptr;
    QWidget* m_page = nullptr;
    QTableView* m_table = nullptr;
    QListView* m_icons = nullptr;
    QStackedWidget* m_stack = nullptr;
    std::array<QLabel*, 2> m_emptyHints{}; // over the table and over the list view
    int m_style = 3;
    TColor m_color = clWindow;
    bool m_defaultFont = true;
    TColor m_fontColor = clWindowText;
    std::array<bool, 5> m_unsized{}; // columns the settings hold no width for
};

} // namespace tickmind
