#pragma once
// A count spin box that turns an emptied count into 1 when it is left, instead of putting the
// previous value back, so the user sees what the empty field now means.
#include <QSpinBox>
#include <functional>

namespace tickmind {

class CountSpinBox final : public QSpinBox {
    Q_OBJECT
  public:
    using QSpinBox::QSpinBox;

    // Runs when an emptied count is corrected (the windows beep).
    std::function<void()> onEmptied;

  protected:
    void fixup(QString& input) const override;
};

} // namespace tickmind
