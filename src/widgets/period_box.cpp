/*
 * Ties a count spin box and a unit combo box into one PeriodSpan. The user's edits pass through
 * the period_span carry and clamp rules; a correction beeps and is written back, and spanChanged
 * follows each edit. Show writes both controls with their signals blocked and m_updating set, so
 * changes made by code never re-enter the handlers.
 */
#include "period_box.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "platform/event_sound.h"
#include "widgets/count_spin_box.h"

namespace tickmind {

PeriodBox::PeriodBox(CountSpinBox* count, QComboBox* unit, EventSound& sound, QObject* parent)
    : QObject(parent), m_count(count), m_unit(unit), m_sound(sound) {
    static const char* const unitNames[] = {"minute(s)", "hour(s)",  "day(s)",
                                            "week(s)",   "month(s)", "year(s)"};
    // A combo box that already holds six or more items keeps them. Its current index is used
    // directly as the span's unit.
    if (m_unit->count() < 6) {
        m_unit->clear();
        for (const char* name : unitNames)
            m_unit->addItem(QString::fromLatin1(name));
    }
    // One above the largest carry, so typing the carry value is seen before it carries.
    m_count->setRange(0, PeriodCountMax);
    // Starts from a default span before any handler is connected.
    Show(PeriodSpan{});
    connect(m_count, &QSpinBox::valueChanged, this, &PeriodBox::CountEdited);
    m_count->onEmptied = [this] { Beep(); };
    connect(m_unit, &QComboBox::currentIndexChanged, this, &PeriodBox::UnitChosen);
}

void PeriodBox::SetSpan(PeriodSpan span) {
    Show(ClampPeriodCount(span.count, span.unit));
}

void PeriodBox::SetDays(double days, PeriodSpan fallback) {
    Show(PeriodSpanOfDays(days, fallback));
}

PeriodSpan PeriodBox::Span() const {
    // The count reads at least 1, so an emptied box (value 0) still gives a usable span. The beep
    // flag is always false here.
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
    // When the carry rule flags a correction, the corrected span replaces both controls. Otherwise
    // the typed values stand as they are.
    const PeriodSpan span = CarryPeriodCount(m_count->value(), m_unit->currentIndex());
    if (span.beep) {
        Beep();
        Show(span);
    }
    Q_EMIT spanChanged();
}

void PeriodBox::UnitChosen() {
    if (m_updating) return;
    // A newly chosen unit may not allow the current count. The clamped span then replaces it, with
    // a beep.
    const PeriodSpan span = ClampPeriodCount(m_count->value(), m_unit->currentIndex());
    if (span.beep) {
        Beep();
        Show(span);
    }
    Q_EMIT spanChanged();
}

void PeriodBox::Beep() {
    m_sound.Play(SoundEvent::Default);
}

} // namespace tickmind
