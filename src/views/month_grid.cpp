/*
 * Paints the month calendar: a header row of weekday names over six week rows, each day cell drawn
 * from its cell text, which DrawDay parses back with ParseMonthCell. The setters store a new
 * header, cell texts, scheme or hint and ask for a repaint, so callers can set them in any order.
 * CellRect is the only source of geometry for both painting and hit testing, so a left click maps
 * to the cell that was drawn there and emits cellClicked. Type pictures come through the
 * SetPicture callback; without one, task lines show only their times.
 */
#include "month_grid.h"

#include <QMouseEvent>
#include <QPainter>

namespace tickmind {
namespace {

// Height in pixels of the weekday header row; the six week rows share what is left.
constexpr int HeaderHeight = 20;
constexpr int SmallPicture = 16;

// fromRgb ignores the top byte of a QRgb, so a scheme value with no alpha byte still gives an
// opaque colour.
QColor Rgb(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace

// Starts with the grey scheme until SetScheme; the minimum size leaves each column and week row at
// least 40 pixels.
MonthGrid::MonthGrid(QWidget* parent) : QWidget(parent), m_scheme(CalendarSchemeOf(0)) {
    setObjectName(QStringLiteral("StringGrid1"));
    setMinimumSize(7 * 40, HeaderHeight + 6 * 40);
}

void MonthGrid::SetHeader(const std::array<std::string, 7>& names) {
    for (std::size_t i = 0; i < 7; ++i)
        m_header[i] = QString::fromStdString(names[i]);
    update();
}

void MonthGrid::SetCells(const std::array<std::array<QString, 7>, 7>& cells) {
    m_cells = cells;
    update();
}

void MonthGrid::SetScheme(const CalendarScheme& scheme) {
    m_scheme = scheme;
    update();
}

// Integer division leaves a remainder that the last column and the last row absorb, so the cells
// tile the whole widget; e.g. width 283 gives columns of 40 and a last column from 240 that is 43
// wide. Row 0 is the header strip.
QRect MonthGrid::CellRect(int row, int column) const {
    const int columnWidth = width() / 7;
    const int rowHeight = (height() - HeaderHeight) / 6;
    const int left = column * columnWidth;
    const int w = column == 6 ? width() - left : columnWidth;
    if (row == 0) return {left, 0, w, HeaderHeight};
    const int top = HeaderHeight + (row - 1) * rowHeight;
    const int h = row == 6 ? height() - top : rowHeight;
    return {left, top, w, h};
}

// Scans all 49 rectangles; they do not overlap, so the first hit is the cell. The point's x is the
// column and y the row.
QPoint MonthGrid::CellAt(const QPoint& at) const {
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            if (CellRect(row, column).contains(at)) return {column, row};
    return {-1, -1};
}

// Order matters: header, then day cells, then the hint last so its plate lies over the cells.
void MonthGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int column = 0; column < 7; ++column) {
        const QRect r = CellRect(0, column);
        p.fillRect(r, Rgb(m_scheme.header));
        p.setPen(Rgb(m_scheme.headerText));
        p.drawText(r, Qt::AlignCenter, m_header[static_cast<std::size_t>(column)]);
    }
    for (int row = 1; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            DrawDay(p, CellRect(row, column), column, Cell(row, column));
    if (m_hint.isEmpty()) return;
    // On a plate of the header's colours, so it reads over the large day numbers.
    const QRect weeks = CellRect(1, 0).united(CellRect(6, 6));
    // The hint's text is measured inside the week area inset 8 pixels at each side, then padded by
    // 8 and 6 pixels and clipped to that area.
    QRect plate =
        p.fontMetrics().boundingRect(weeks.adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap, m_hint);
    plate = plate.adjusted(-8, -6, 8, 6).intersected(weeks);
    p.fillRect(plate, Rgb(m_scheme.header));
    p.setPen(Rgb(m_scheme.headerText));
    p.drawText(plate, Qt::AlignCenter | Qt::TextWordWrap, m_hint);
}

void MonthGrid::SetHint(const QString& text) {
    if (text == m_hint) return;
    m_hint = text;
    update();
}

// The whole rectangle is filled with the frame colour and then the background one pixel inside it,
// which leaves a one-pixel border; today's cell gets the today frame colour. Cells outside the
// month have empty text and get only the background.
void MonthGrid::DrawDay(QPainter& p, const QRect& r, int column, const QString& text) const {
    const CellParts parts = ParseMonthCell(text.toStdString());
    const bool sunday = column == 6;
    const bool tasks = parts.hasTasks;
    p.fillRect(r, Rgb(parts.today ? m_scheme.todayFrame : m_scheme.cellFrame));
    const std::uint32_t background = sunday ? (tasks ? m_scheme.sundayWithTasks : m_scheme.sundayWithout)
                                            : (tasks ? m_scheme.dayWithTasks : m_scheme.dayWithout);
    p.fillRect(r.adjusted(1, 1, -1, -1), Rgb(background));
    if (text.isEmpty()) return;
    const QFont saved = p.font();
    // The day number as a large light watermark.
    QFont number = saved;
    // The number's pixel size is 0.8 of the cell's smaller side, at least 1; a 50 x 40 cell gives
    // 32-pixel digits.
    number.setPixelSize(std::max(1, static_cast<int>(0.8 * std::min(r.height(), r.width()))));
    p.setFont(number);
    p.setPen(Rgb(sunday ? m_scheme.sundayNumber : m_scheme.dayNumber));
    p.drawText(r, Qt::AlignCenter, QString::fromStdString(parts.dayText));
    if (tasks) {
        QFont small = saved;
        small.setPointSize(9);
        p.setFont(small);
        p.setPen(Rgb(m_scheme.taskText));
        const CellLineLayout layout = LayOutCellLines(r.height(), SmallPicture, parts.lines.size());
        for (std::size_t line = 0; line < layout.shown; ++line) {
            // Line n starts n x 17 pixels below the cell's top.
            const int top = r.top() + CellLineLayout::LineTop(line, SmallPicture);
            if (m_picture) {
                // The picture index read back from the cell text is -1 when unreadable; a null
                // pixmap is not drawn.
                const QPixmap picture = m_picture(parts.lines[line].picture);
                if (!picture.isNull()) p.drawPixmap(r.left() + 1, top, SmallPicture, SmallPicture, picture);
            }
            p.drawText(QRect(r.left() + SmallPicture + 2, top, r.width() - SmallPicture - 2, SmallPicture),
                       Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(parts.lines[line].time));
        }
        if (layout.moreTop >= 0) {
            // Below the last line drawn, never over it.
            const QString more = QStringLiteral("...");
            // The "..." is centred but never starts less than 20 pixels inside the cell; moreTop
            // plus the ascent turns the band's top into a text baseline.
            const int x =
                std::max(r.left() + 20, r.left() + (r.width() - p.fontMetrics().horizontalAdvance(more)) / 2);
            p.drawText(x, r.top() + layout.moreTop + p.fontMetrics().ascent(), more);
        }
    }
    p.setFont(saved);
}

void MonthGrid::mousePressEvent(QMouseEvent* event) {
    // Only the left button opens a day; other buttons go to the base class. A click in the header
    // row emits row 0.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint cell = CellAt(event->position().toPoint());
    if (cell.x() >= 0) Q_EMIT cellClicked(cell.y(), cell.x(), event->position().toPoint());
}

} // namespace tickmind
