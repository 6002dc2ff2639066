#pragma once
// The settings file's colour and font forms as Qt values.
#include <QColor>
#include <QFont>
#include <QPalette>

#include "core/settings_store.h"

namespace tickmind {

// System colours take the palette's colour of the matching role.
QColor ToQColor(TColor color, const QPalette& palette);
TColor FromQColor(const QColor& color);

// The font's colour is not part of QFont; it goes to the text colour of the widget.
QFont ToQFont(const TFontSpec& spec, const QFont& base);
TFontSpec FromQFont(const QFont& font, TColor color);

} // namespace tickmind
