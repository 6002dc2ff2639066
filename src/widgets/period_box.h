#pragma once
// A count spin box and a unit combo box that edit one span together, carrying and limiting the
// count as the unit demands. The window owns and names the two controls.
#include <QObject>

#include "core/period_span.h"

class QComboBox;

namespace tickmind {

class CountSpinBox;
class EventSound;

class PeriodBox final : public QObject {
    Q_OBJECT
  public:
    // The combo box gets the six unit names only when it holds fewer (normally the language
    // file fills it). Corrections of the user's count beep through sound.
    PeriodBox(CountSpinBox* count, QComboBox* unit, EventSound& sound, QObject* parent);

    void SetSpan(PeriodSpan span);
    void SetDays(double days, PeriodSpan fallback);
    PeriodSpan Span() const;
    double Days() const;

  Q_SIGNALS:
    // The user changed the count or the unit; the carries have been applied.
    void spanChanged();

  private:
    void CountEdited();
    void UnitChosen();
    void Show(PeriodSpan span);
    void Beep();

    CountSpinBox* m_count;
    QComboBox* m_unit;
    EventSound& m_sound;
    bool m_updating = false;
};

} // namespace tickmind
