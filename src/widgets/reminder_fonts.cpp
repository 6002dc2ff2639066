/*
 * Derives the default reminder fonts from the widgets' current fonts through FromQFont. It then
 * sets bold, the colour and, for the name, two extra points.
 */
#include "reminder_fonts.h"

#include "widgets/qt_values.h"

namespace tickmind {

TFontSpec DefaultReminderNameFont(const QFont& labelFont) {
    TFontSpec font = FromQFont(labelFont, clRed);
    font.size += 2;
    font.bold = true;
    return font;
}

TFontSpec DefaultReminderTextFont(const QFont& textFont) {
    TFontSpec font = FromQFont(textFont, clWindowText);
    font.bold = true;
    return font;
}

} // namespace tickmind
