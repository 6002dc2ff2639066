#pragma once
// The fonts a reminder window shows its task's name and text in while Tickmind.ini names none;
// the settings page's samples start from the same, so showing them changes nothing.
#include <QFont>

#include "core/settings_store.h"

namespace tickmind {

// Bold, two points larger than the label's own font, red.
TFontSpec DefaultReminderNameFont(const QFont& labelFont);
// Bold, in the window text colour.
TFontSpec DefaultReminderTextFont(const QFont& textFont);

} // namespace tickmind
