/*
 * Builds one tab page: a QTableView for the report style and a QListView for the other styles.
 * Both views show the same model and share one selection model, and they sit in a QStackedWidget.
 * Empty-list hint labels lie over each view and follow the model's reset, insert and remove
 * signals. ReadSettings and WriteSettings move the look and sort state to and from the list's
 * settings section. ReadSettings also marks the columns that have no stored width, which
 * FitUnsizedColumns then sizes, so it must run first. Selection queries read the table's selection
 * model, which also holds the list view's selection.
 */
#include "task_list_page.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/settings_keys.h"
#include "widgets/qt_values.h"
#include "widgets/row_picture.h"

namespace tickmind {
namespace {

// Both arrays are indexed by the ListKind value.
constexpr const char* ListNames[3] = {"lvHot", "lvAll", "lvTrash"};
constexpr const char* PageNames[3] = {"tsHot", "tsAll", "tsTrash"};

} // namespace

TaskListPage::TaskListPage(ListKind kind, TaskList& tasks, const Language& language, QObject* parent)
    : QObject(parent), m_kind(kind) {
    const int i = static_cast<int>(kind);
    // The model is a QObject child of this page and is deleted with it.
    m_model = new TaskListModel(kind, tasks, language, this);

    // Created without a parent; whoever shows it must own it.
    m_page = new QWidget;
    m_page->setObjectName(QLatin1String(PageNames[i]));
    auto* layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The report style is a table; icons, small icons and list share one list view.
    m_table = new QTableView;
    m_table->setObjectName(QLatin1String(ListNames[i]));
    m_table->setModel(m_model);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    // Set before FitRowHeight, which reads the icon height.
    m_table->setIconSize(RowPictureSize); // the state picture beside the type picture
    m_table->verticalHeader()->hide();
    FitRowHeight();
    m_table->horizontalHeader()->setMinimumSectionSize(35);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_icons = new QListView;
    m_icons->setObjectName(QLatin1String(ListNames[i]) + QStringLiteral("Icons"));
    m_icons->setModel(m_model);
    // With the selection model shared, a style change keeps the selection. Queries that read only
    // the table's selection also cover the list view.
    m_icons->setSelectionModel(m_table->selectionModel());
    m_icons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_icons->setSelectionBehavior(QAbstractItemView::SelectRows); // the commands count whole rows
    m_icons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_icons->setContextMenuPolicy(Qt::CustomContextMenu);
    m_stack = new QStackedWidget(m_page);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_icons);
    layout->addWidget(m_stack);

    // The hint lies on each view's viewport, so the table keeps its header and clicks still
    // reach the empty list.
    for (std::size_t v = 0; v < m_emptyHints.size(); ++v) {
        // Slot 0 is the table and slot 1 the list view.
        QAbstractScrollArea* view = v == 0 ? static_cast<QAbstractScrollArea*>(m_table) : m_icons;
        auto* hint = new QLabel(view->viewport());
        hint->setObjectName(QStringLiteral("lblEmptyHint"));
        hint->setAlignment(Qt::AlignCenter);
        hint->setWordWrap(true);
        hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        hint->setEnabled(false); // drawn in the disabled text colour: a remark, not content
        hint->hide();
        // The layout on the viewport keeps the label centred as the view is resized.
        auto* centre = new QVBoxLayout(view->viewport());
        centre->addWidget(hint, 0, Qt::AlignCenter);
        m_emptyHints[v] = hint;
    }
    // Each of these signals can change the row count between zero and non-zero.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TaskListPage::ShowEmptyHint);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TaskListPage::ShowEmptyHint);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TaskListPage::ShowEmptyHint);
}

void TaskListPage::SetEmptyHint(const QString& text) {
    for (QLabel* hint : m_emptyHints)
        hint->setText(text);
    ShowEmptyHint();
}

void TaskListPage::ShowEmptyHint() {
    // Both labels always get the same text, so the first one stands for both; an empty text keeps
    // the hint hidden.
    const bool show = m_model->rowCount() == 0 && !m_emptyHints[0]->text().isEmpty();
    for (QLabel* hint : m_emptyHints)
        hint->setVisible(show);
}

bool TaskListPage::EmptyHintShown() const {
    // The stack hides the view that is not current, so only the current view's hint can count as
    // visible to the page.
    return m_emptyHints[0]->isVisibleTo(m_page) || m_emptyHints[1]->isVisibleTo(m_page);
}

QAbstractItemView* TaskListPage::View() const {
    return qobject_cast<QAbstractItemView*>(m_stack->currentWidget());
}

void TaskListPage::SetStyle(int style) {
    m_style = style;
    // The report style only switches to the table and leaves the list view's settings as they
    // were.
    if (style == 3) {
        m_stack->setCurrentWidget(m_table);
        return;
    }
    // 0 icons, 1 small icons, 2 list
    m_icons->setViewMode(style == 0 ? QListView::IconMode : QListView::ListMode);
    m_icons->setFlow(style == 1 ? QListView::LeftToRight : QListView::TopToBottom);
    m_icons->setWrapping(style != 2);
    m_icons->setIconSize(style == 0 ? QSize(32, 32) : RowPictureSize);
    // Adjust lays the items out again on resize, and Static stops them from being dragged.
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setMovement(QListView::Static);
    m_stack->setCurrentWidget(m_icons);
}

bool TaskListPage::GridLines() const {
    return m_table->showGrid();
}

void TaskListPage::SetGridLines(bool on) {
    m_table->setShowGrid(on);
}

void TaskListPage::SetColor(TColor color) {
    m_color = color;
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_table), static_cast<QAbstractItemView*>(m_icons)}) {
        QPalette palette = view->palette();
        // Only the Base role changes, so other palette colours set on the view stay.
        palette.setColor(QPalette::Base, ToQColor(color, QApplication::palette()));
        view->setPalette(palette);
    }
}

void TaskListPage::SetFont(const TFontSpec* font) {
    // This is the application's font for the table class; it is both the default and the base that
    // a stored spec is applied to.
    const QFont base = QApplication::font(m_table);
    // Without a spec the text colour goes back to the window text colour.
    m_defaultFont = font == nullptr;
    m_fontColor = font ? font->color : clWindowText;
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_table), static_cast<QAbstractItemView*>(m_icons)}) {
        view->setFont(font ? ToQFont(*font, base) : base);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Text, ToQColor(m_fontColor, QApplication::palette()));
        view->setPalette(palette);
    }
    // A new font can need taller rows.
    FitRowHeight();
}

void TaskListPage::FitRowHeight() {
    QHeaderView* rows = m_table->verticalHeader();
    // For example, an icon 16 high needs 20 and a font 15 high needs 21, so rows become 21 high.
    const int height = std::max(m_table->iconSize().height() + 4, m_table->fontMetrics().height() + 6);
    // The minimum is only ever lowered, so a small height is never clamped up by the header's own
    // minimum.
    rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), height));
    rows->setDefaultSectionSize(height);
}

void TaskListPage::FitUnsizedColumns() {
    QHeaderView* header = m_table->horizontalHeader();
    const RowTexts sample = m_model->SampleRow();
    const QFontMetrics metrics = m_table->fontMetrics();
    constexpr int Padding = 16; // the cell's margins and focus frame
    for (int c = 0; c < keys::ListKeys::ColumnCount; ++c) {
        if (!m_unsized[static_cast<std::size_t>(c)]) continue;
        // This takes the wider of the caption's size hint and the rows' contents; with no rows
        // yet, the sample row decides.
        int width = std::max(header->sectionSizeHint(c),
                             static_cast<QAbstractItemView*>(m_table)->sizeHintForColumn(c));
        const int dateWidth =
            metrics.horizontalAdvance(QString::fromStdString(sample.columns[static_cast<std::size_t>(c)])) +
            Padding;
        // Columns 1 to 3 get at least the width of the sample row's text.
        if (c >= 1 && c <= 3) width = std::max(width, dateWidth);
        // The Name column gets room for about 24 average characters plus the picture.
        if (c == 0) width = std::max(width, metrics.averageCharWidth() * 24 + m_table->iconSize().width());
        // A long text in a row must not push the other columns out of sight.
        header->resizeSection(c, std::min(width, std::max(280, dateWidth)));
    }
}

void TaskListPage::ReadSettings(const SettingsStore& s) {
    const keys::ListKeys& k = keys::Lists[static_cast<int>(m_kind)];
    for (int c = 0; c < keys::ListKeys::ColumnCount; ++c) {
        const IntKey key = k.ColumnWidth(c);
        // A column counts as unsized when its stored value is empty. It is still resized to the
        // value Read returns for now.
        m_unsized[static_cast<std::size_t>(c)] = s.ReadSetting(key.section, key.key, "").empty();
        m_table->horizontalHeader()->resizeSection(c, Read(s, key));
    }
    SetStyle(Read(s, k.Style()));
    SetGridLines(Read(s, k.GridLines()) != 0);
    SetColor(Read(s, k.Background()));
    // A default font leaves the views' fonts as they are. Otherwise the spec starts from the
    // table's font and window text, and the stored values overwrite it.
    m_defaultFont = Read(s, k.DefaultFont()) != 0;
    if (!m_defaultFont) {
        TFontSpec spec = FromQFont(m_table->font(), clWindowText);
        Read(s, k.Font(), spec);
        SetFont(&spec);
    }
    SortState sort;
    sort.column = Read(s, k.SortColumn());
    sort.ascending = Read(s, k.Ascending()) != 0;
    // The special sort is only kept for the All list.
    sort.special = m_kind == ListKind::All && Read(s, k.SpecialSort()) != 0;
    // SetSort does not reorder the rows; they take the new order at the next Refill.
    m_model->SetSort(sort);
}

void TaskListPage::WriteSettings(const SettingsStore& s) const {
    const keys::ListKeys& k = keys::Lists[static_cast<int>(m_kind)];
    for (int c = 0; c < keys::ListKeys::ColumnCount; ++c)
        Write(s, k.ColumnWidth(c), m_table->horizontalHeader()->sectionSize(c));
    Write(s, k.Style(), m_style);
    Write(s, k.GridLines(), m_table->showGrid() ? 1 : 0);
    Write(s, k.Background(), m_color);
    Write(s, k.DefaultFont(), m_defaultFont ? 1 : 0);
    // The font is written even when the default is in use, taken from the table's current font.
    Write(s, k.Font(), FromQFont(m_table->font(), m_fontColor));
    const SortState& sort = m_model->Sort();
    Write(s, k.SortColumn(), sort.column);
    Write(s, k.Ascending(), sort.ascending ? 1 : 0);
    if (m_kind == ListKind::All) Write(s, k.SpecialSort(), sort.special ? 1 : 0);
}

bool TaskListPage::SelectRow(std::int32_t id) {
    const int row = m_model->RowOfId(id);
    if (row < 0) return false;
    QAbstractItemView* view = View();
    const QModelIndex index = m_model->index(row, 0);
    // Select with Rows adds the whole row without clearing other rows. NoUpdate then moves the
    // current index without changing the selection.
    view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    view->scrollTo(index);
    view->setFocus();
    return true;
}

std::vector<std::int32_t> TaskListPage::SelectedIds() const {
    std::vector<int> rows;
    // selectedRows() lists only rows selected in column 0. Its order follows the selection, not
    // the rows, so the rows are sorted first.
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::vector<std::int32_t> ids;
    for (int row : rows)
        ids.push_back(m_model->IdAt(row));
    return ids;
}

// The rules only tell none, one or several rows apart, and this runs on every idle pass: the
// selection's ranges answer that without visiting each selected row.
std::pair<int, std::int32_t> TaskListPage::SelectionSummary() const {
    int first = -1;
    for (const QItemSelectionRange& range : m_table->selectionModel()->selection()) {
        // A range over several rows, or a second range on another row, means several. Two ranges
        // on the same row, such as two column spans of row 4, still count as one row.
        if (range.top() != range.bottom() || (first >= 0 && first != range.top())) return {2, 0};
        first = range.top();
    }
    // An empty selection gives {0, 0}.
    return first < 0 ? std::pair<int, std::int32_t>{0, 0}
                     : std::pair<int, std::int32_t>{1, m_model->IdAt(first)};
}

void TaskListPage::SelectAllRows() {
    const int rows = m_model->rowCount();
    // On an empty model nothing changes. Otherwise ClearAndSelect replaces any selection with all
    // rows.
    if (rows > 0)
        m_table->selectionModel()->select(
            QItemSelection(m_model->index(0, 0), m_model->index(rows - 1, m_model->columnCount() - 1)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace tickmind
