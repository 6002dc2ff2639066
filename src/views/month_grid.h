#pragma once
// The month view's calendar (StringGrid1): seven columns, a header row of weekday names and six
// week rows, each day cell drawn from its cell text.
#include <QWidget>
#include <array>
#include <functional>

#include "views/month_cells.h"

namespace tickmind {

class MonthGrid final : public QWidget {
    Q_OBJECT
  public:
    explicit MonthGrid(QWidget* parent);

    void SetHeader(const std::array<std::string, 7>& names);
    void SetCells(const std::array<std::array<QString, 7>, 7>& cells); // [row][column]
    const QString& Cell(int row, int column) const {
        return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    void SetScheme(const CalendarScheme& scheme);
    void SetPicture(std::function<QPixmap(int index)> picture) { m_picture = std::move(picture); }
    // One line centred over the week rows; empty: none.
    void SetHint(const QString& text);
    const QString& Hint() const { return m_hint; }

    // Grid geometry: the column and row edges for the current size.
    QRect CellRect(int row, int column) const;
    // The cell under a point, or (-1, -1).
    QPoint CellAt(const QPoint& at) const;

  Q_SIGNALS:
    void cellClicked(int row, int column, QPoint at);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void DrawDay(QPainter& p, const QRect& r, int column, const QString& text) const;

    std::array<QString, 7> m_header;
    std::array<std::array<QString, 7>, 7> m_cells;
    CalendarScheme m_scheme;
    std::function<QPixmap(int)> m_picture;
    QString m_hint;
};

} // namespace tickmind
