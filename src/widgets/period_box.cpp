#include "period_box.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace tickmind {

PeriodBox::PeriodBox(QSpinBox* count, QComboBox* unit, QObject* parent)
    : QObject(parent), m_count(count), m_unit(unit) {
    static const char* const unitNames[] = {"minute(s)", "hour(s)",  "day(s)",
                                            "week(s)",   "month(s)", "year(s)"};
    if (m_unit->count() < 6) {
        m_unit->clear();
        for (const char* name : unitNames)
            m_unit->addItem(QString::fromLatin1(name));
    }
    // One above the largest carry, so typing the carry value is seen before it carries.
    m_count->setRange(0, PeriodCountMax);
    Show(PeriodSpan{});
    connect(m_count, &QSpinBox::valueChanged, this, &PeriodBox::CountEdited);
    // The spin box would put its old value back into an emptied field before any signal.
    m_count->installEventFilter(this);
    if (auto* edit = m_count->findChild<QLineEdit*>()) edit->installEventFilter(this);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &PeriodBox::UnitChosen);
}

void PeriodBox::SetSpan(PeriodSpan span) {
    Show(ClampPeriodCount(span.count, span.unit));
}

void PeriodBox::SetDays(double days, PeriodSpan fallback) {
    Show(PeriodSpanOfDays(days, fallback));
}

PeriodSpan PeriodBox::Span() const {
    return {std::max(1, m_count->value()), m_unit->currentIndex(), false};
}

double PeriodBox::Days() const {
    const PeriodSpan span = Span();
    return PeriodSpanDays(span.count, span.unit);
}

void PeriodBox::Show(PeriodSpan span) {
    m_updating = true;
    const QSignalBlocker countBlock(m_count);
    const QSignalBlocker unitBlock(m_unit);
    m_count->setValue(span.count);
    m_unit->setCurrentIndex(span.unit);
    m_updating = false;
}

void PeriodBox::CountEdited() {
    if (m_updating) return;
    // An emptied box reads 0 while the user types; it becomes 1 when the box is left.
    if (m_count->cleanText().trimmed().isEmpty()) return;
    const PeriodSpan span = CarryPeriodCount(m_count->value(), m_unit->currentIndex());
    if (span.beep) {
        QApplication::beep();
        Show(span);
    }
    Q_EMIT spanChanged();
}

bool PeriodBox::eventFilter(QObject* watched, QEvent* event) {
    const bool leaving =
        event->type() == QEvent::FocusOut ||
        (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter));
    if (leaving && m_count->cleanText().trimmed().isEmpty()) {
        QApplication::beep();
        Show({1, m_unit->currentIndex(), false});
        Q_EMIT spanChanged();
    }
    return QObject::eventFilter(watched, event);
}

void PeriodBox::UnitChosen() {
    if (m_updating) return;
    const PeriodSpan span = ClampPeriodCount(m_count->value(), m_unit->currentIndex());
    if (span.beep) {
        QApplication::beep();
        Show(span);
    }
    Q_EMIT spanChanged();
}

} // namespace tickmind
