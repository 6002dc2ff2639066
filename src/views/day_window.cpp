/*
 * Builds the day popup: TTickmindQuasiTooltipForm frames a highlighted title over a DayTaskList
 * that paints one 36-pixel row per record. ShowDay fills both, sizes the window to their hints,
 * applies the stored opacity and places it on screen. An event filter lets a left click on title
 * or list close it and a right-button drag change its opacity. closeEvent hands the opacity to the
 * store callback and empties the list.
 */
#include "day_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace tickmind {

DayTaskList::DayTaskList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sGrid"));
    setMouseTracking(true);
}

void DayTaskList::SetRecords(std::vector<stTaskBrief_t> records) {
    m_records = std::move(records);
    updateGeometry();
    update();
}

QSize DayTaskList::sizeHint() const {
    // Text is given at least 200 pixels, and the whole row is capped at 600 wide and one row high
    // when empty.
    int widest = 200;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    for (const stTaskBrief_t& r : m_records)
        widest = std::max({widest, boldMetrics.horizontalAdvance(QString::fromStdString(r.name)),
                           fontMetrics().horizontalAdvance(QString::fromStdString(r.firstLine))});
    // The same offsets as paintEvent: 34 for the picture column, the time with a trailing blank,
    // and 13 for the repeat mark.
    const int textLeft = 34 + fontMetrics().horizontalAdvance(QStringLiteral("00:00 ")) + 13;
    return {std::min(textLeft + widest + 8, 600),
            RowHeight * std::max<int>(1, static_cast<int>(m_records.size()))};
}

void DayTaskList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int width = this->width() - 1;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const stTaskBrief_t& r = m_records[i];
        const int top = static_cast<int>(i) * RowHeight;
        p.fillRect(QRect(0, top, width, RowHeight), palette().color(QPalette::Base));
        if (m_picture) {
            const QPixmap picture = m_picture(r.picture);
            // A null pixmap leaves the picture column empty.
            if (!picture.isNull()) p.drawPixmap(1, top + 1, 32, 32, picture);
        }
        p.setPen(palette().color(QPalette::Text));
        const QString time = QString::fromStdString(r.time);
        const int timeWidth = fontMetrics().horizontalAdvance(time + QLatin1Char(' '));
        p.drawText(QRect(34, top, timeWidth, RowHeight), Qt::AlignLeft | Qt::AlignVCenter, time);
        int x = 34 + timeWidth;
        if (r.more) {
            // The mark of a task that fires again that day.
            const int y = top + (RowHeight - 6) / 2;
            const QPoint mark[] = {{x, y},         {x + 8, y}, {x + 9, y + 1}, {x + 9, y + 4},
                                   {x + 8, y + 5}, {x, y + 5}, {x + 1, y + 4}, {x + 1, y + 7}};
            p.setPen(Qt::black);
            p.drawPolyline(mark, 8);
            p.setPen(palette().color(QPalette::Text));
        }
        // The 13 pixels are skipped whether or not the mark was drawn, so names line up across
        // rows.
        x += 13;
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        // The name sits bold at the bottom of the upper half and the first text line at the top of
        // the lower half.
        p.drawText(QRect(x, top, width - x, RowHeight / 2), Qt::AlignLeft | Qt::AlignBottom,
                   QString::fromStdString(r.name));
        p.setFont(font());
        p.drawText(QRect(x, top + RowHeight / 2, width - x, RowHeight / 2), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(r.firstLine));
    }
}

TTickmindQuasiTooltipForm::TTickmindQuasiTooltipForm(QWidget* parent, std::function<void(int)> store)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_store(std::move(store)) {
    setObjectName(QStringLiteral("TTickmindQuasiTooltipForm"));
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setFrameShape(QFrame::Box);
    m_title = new QLabel(m_panel);
    m_title->setObjectName(QStringLiteral("Panel2"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setAutoFillBackground(true);
    m_title->setBackgroundRole(QPalette::Highlight);
    m_title->setForegroundRole(QPalette::HighlightedText);
    m_title->setMargin(3);
    m_list = new DayTaskList(m_panel);
    auto* inner = new QVBoxLayout(m_panel);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(1);
    inner->addWidget(m_title);
    inner->addWidget(m_list);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_panel);
    // The title and list are filtered too, so their mouse events reach the form's rules.
    for (QWidget* w :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_list)})
        w->installEventFilter(this);
    setMouseTracking(true);
}

void TTickmindQuasiTooltipForm::SetPicture(std::function<QPixmap(int)> picture) {
    m_list->SetPicture(std::move(picture));
}

const std::vector<stTaskBrief_t>& TTickmindQuasiTooltipForm::Records() const {
    return m_list->Records();
}

void TTickmindQuasiTooltipForm::ShowDay(const QString& title, std::vector<stTaskBrief_t> records, QPoint at,
                                        int alphaBlend) {
    m_title->setText(title);
    m_list->SetRecords(std::move(records));
    // Sizing first gives width() and height() for the new records before the position is worked
    // out.
    adjustSize();
    m_opacity = ShownOpacity(alphaBlend);
    setWindowOpacity(m_opacity / 255.0);
    // Kept 10 pixels inside the work area of the screen it opens on (or the primary one).
    QScreen* screen = QApplication::screenAt(at);
    if (!screen) screen = QApplication::primaryScreen();
    QPoint pos = at;
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Example: work area right edge 1919, width 300, at.x 1700: 2000 passes the edge, so x
        // becomes 1609; the later clamps keep it at least 10 from the left and top.
        if (pos.x() + width() > area.right()) pos.setX(area.right() - 10 - width());
        if (pos.y() + height() > area.bottom()) pos.setY(area.bottom() - 10 - height());
        pos.setX(std::max(pos.x(), area.left() + 10));
        pos.setY(std::max(pos.y(), area.top() + 10));
    }
    move(pos);
    show();
    activateWindow();
}

void TTickmindQuasiTooltipForm::DragTo(int x) {
    m_opacity = DragOpacity(m_opacity, x);
    setWindowOpacity(m_opacity / 255.0);
}

bool TTickmindQuasiTooltipForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        // x is in the coordinates of the watched widget: title, list or the form itself.
        if (move->buttons() & Qt::RightButton) DragTo(move->position().toPoint().x());
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // Presses on the form's own frame do not close it; only the title and list do.
        if (press->button() == Qt::LeftButton && (watched == m_title || watched == m_list)) {
            close();
            // Returning true consumes the click so it goes no further.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TTickmindQuasiTooltipForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TTickmindQuasiTooltipForm::closeEvent(QCloseEvent* event) {
    // The opacity reaches the store however the window closes: Escape, a click, or the popup
    // closing itself.
    if (m_store) m_store(m_opacity);
    // Emptying the records drops the day's copies once the window is gone.
    m_list->SetRecords({});
    QWidget::closeEvent(event);
}

} // namespace tickmind
