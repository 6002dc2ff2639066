/*
 * Draws a list row's picture: the state icon and the type icon side by side on a transparent
 * strip, with the type icon also added at 32 pixels.
 */
#include "widgets/row_picture.h"

#include <QPainter>
#include <QPixmap>

#include "widgets/app_icons.h"

namespace tickmind {

QIcon RowPicture(const QString& resourceFolder, int state, const QIcon& typeIcon) {
    static constexpr const char* states[4] = {"state-cyclic.svg", "state-single.svg",
                                              "state-cyclic-ended.svg", "state-single-ended.svg"};
    // An out-of-range state, such as -1 or 4, falls back to index 1.
    const char* stateFile = states[state >= 0 && state < 4 ? state : 1];
    QPixmap strip(RowPictureSize);
    strip.fill(Qt::transparent);
    {
        // The painter is scoped so it finishes before the pixmap is turned into an icon.
        QPainter painter(&strip);
        painter.drawPixmap(2, 0, AppIcon(resourceFolder, QString(), QLatin1String(stateFile)).pixmap(16, 16));
        painter.drawPixmap(20, 0, typeIcon.pixmap(16, 16));
    }
    QIcon icon(strip);
    // Gives the icon a second, 32-pixel entry that holds the type icon alone.
    icon.addPixmap(typeIcon.pixmap(32, 32));
    return icon;
}

} // namespace tickmind
