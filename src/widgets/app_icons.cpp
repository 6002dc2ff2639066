/*
 * Prefers the named theme icon; otherwise loads resourceFolder/icons/fallback, and returns a null
 * QIcon when that file is missing.
 */
#include "app_icons.h"

#include <QFileInfo>

namespace tickmind {

QIcon AppIcon(const QString& resourceFolder, const QString& themeName, const QString& fallback) {
    if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName)) return QIcon::fromTheme(themeName);
    const QString path = resourceFolder + QStringLiteral("/icons/") + fallback;
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

} // namespace tickmind
