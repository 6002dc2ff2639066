#pragma once
// Pictures: the desktop theme's icon where one fits, else the program's own SVG.
#include <QIcon>
#include <QString>

namespace tickmind {

// themeName may be empty; fallback is a file name in the resource folder's icons/.
QIcon AppIcon(const QString& resourceFolder, const QString& themeName, const QString& fallback);

} // namespace tickmind
