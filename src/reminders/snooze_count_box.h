#pragma once
// The reminder's snooze count: a spin box that turns an emptied count into 1 when it is left,
// instead of putting the previous value back.
#include <QSpinBox>
#include <functional>

namespace tickmind {

class SnoozeCountBox final : public QSpinBox {
    Q_OBJECT
  public:
    using QSpinBox::QSpinBox;

    // Runs when an empty count is corrected (the reminder beeps).
    std::function<void()> onEmptied;

  protected:
    void fixup(QString& input) const override;
};

} // namespace tickmind
