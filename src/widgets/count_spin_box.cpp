/*
 * Replaces an empty or whitespace-only count with 1 and calls onEmptied if it is set; other input
 * gets QSpinBox's usual fixup.
 */
#include "widgets/count_spin_box.h"

namespace tickmind {

void CountSpinBox::fixup(QString& input) const {
    if (!input.trimmed().isEmpty()) {
        QSpinBox::fixup(input);
        return;
    }
    input = QStringLiteral("1");
    if (onEmptied) onEmptied();
}

} // namespace tickmind
