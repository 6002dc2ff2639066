/*
 * Turns an emptied count into 1 and reports it; any other text gets the spin box's own fixup.
 */
#include "reminders/snooze_count_box.h"

namespace tickmind {

void SnoozeCountBox::fixup(QString& input) const {
    if (!input.trimmed().isEmpty()) {
        QSpinBox::fixup(input);
        return;
    }
    input = QStringLiteral("1");
    if (onEmptied) onEmptied();
}

} // namespace tickmind
