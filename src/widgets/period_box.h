#pragma once
// A count spin box and a unit combo box that edit one span together, carrying and limiting the
// count as the unit demands. The window owns and names the two controls.
#include <QObject>

#include "core/period_span.h"

class QComboBox;
class QSpinBox;

namespace tickmind {

class PeriodBox final : public QObject {
    Q_OBJECT
  public:
    // The combo box gets the six unit names only when it holds fewer (normally the language
    // file fills it).
    PeriodBox(QSpinBox* count, QComboBox* unit, QObject* parent);

    void SetSpan(PeriodSpan span);
    void SetDays(double days, PeriodSpan fallback);
    PeriodSpan Span() const;
    double Days() const;

  Q_SIGNALS:
    // The user changed the count or the unit; the carries have been applied.
    void spanChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CountEdited();
    void UnitChosen();
    void Show(PeriodSpan span);

    QSpinBox* m_count;
    QComboBox* m_unit;
    bool m_updating = false;
};

} // namespace tickmind
