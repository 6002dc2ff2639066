/*
 * Places, animates and sizes the secondary windows, and converts stored file-filter strings.
 * Centring uses the main window's frame when it is shown, otherwise the form's screen, and clamps
 * into the work area only in the first case. The animation is a parentless rubber band that grows
 * or shrinks while the real window is shown or hidden on its own. The band and its animation
 * delete themselves when it ends, so callers keep no handle. The filter conversion turns
 * "Text|patterns" pairs into the ";;"-joined form a file dialog takes.
 */
#include "window_helpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QRubberBand>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace tickmind {
namespace {

// Gap in pixels kept between a form centred over the main window and each edge of the work area.
constexpr int WorkAreaMargin = 10;
constexpr int AnimationMs = 200;

QScreen* ScreenOf(const QWidget* widget) {
    // A null widget, or one without a screen, falls back to the primary screen; that can still be
    // null, so callers test the result.
    QScreen* screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

bool IsShown(const QWidget* mainWindow) {
    return mainWindow && mainWindow->isVisible();
}

// The rectangle the closing animation shrinks into.
QRect CloseTarget(QWidget* window, QWidget* mainWindow) {
    QRect area;
    // A null or hidden main window makes the target the screen's corner instead.
    if (IsShown(mainWindow))
        area = mainWindow->frameGeometry();
    else if (QScreen* screen = ScreenOf(window))
        area = screen->geometry();
    // A 1 by 1 rectangle on the last pixel: an area at (0,0) of 1920 by 1080 gives
    // (1919,1079,1,1).
    return QRect(area.x() + area.width() - 1, area.y() + area.height() - 1, 1, 1);
}

} // namespace

void CenterWindow(QWidget* form, QWidget* mainWindow) {
    if (!form || form->isMaximized()) return;
    const bool mainShown = IsShown(mainWindow);
    QRect area;
    if (mainShown)
        area = mainWindow->frameGeometry();
    else if (QScreen* screen = ScreenOf(form))
        area = screen->geometry();
    // A created window knows its frame, which centring must include.
    if (form->isWindow()) (void)form->winId();
    const QSize size = form->frameGeometry().size();
    // Integer division truncates toward zero, as the placement rule asks.
    int left = area.x() + (area.width() - size.width()) / 2;
    int top = area.y() + (area.height() - size.height()) / 2;
    // Only placement over the main window is clamped; a form centred over a hidden main window's
    // screen may hang past its edges.
    if (mainShown) {
        if (QScreen* screen = ScreenOf(mainWindow)) {
            const QRect work = screen->availableGeometry();
            left = std::max(left, work.x() + WorkAreaMargin);
            top = std::max(top, work.y() + WorkAreaMargin);
            // The right and bottom clamps run last, so they win. With a work area from 0 to 1000
            // and a 1200-wide form, left becomes 10, then 990 - 1200 = -210.
            if (left + size.width() > work.x() + work.width() - WorkAreaMargin)
                left = work.x() + work.width() - WorkAreaMargin - size.width();
            if (top + size.height() > work.y() + work.height() - WorkAreaMargin)
                top = work.y() + work.height() - WorkAreaMargin - size.height();
        }
    }
    form->move(left, top);
}

void AnimateWindow(QWidget* window, int mode, QWidget* mainWindow, bool animatedWindowsSetting) {
    if (!animatedWindowsSetting || !window || (mode != AnimateOpen && mode != AnimateClose)) return;
    QRect from;
    QRect to;
    if (mode == AnimateOpen) {
        // A 100 by 20 box whose corner sits 10 pixels left of and 5 pixels above the pointer.
        from = QRect(QCursor::pos() - QPoint(10, 5), QSize(100, 20));
        to = window->frameGeometry();
    } else {
        from = window->frameGeometry();
        to = CloseTarget(window, mainWindow);
    }
    // A top-level rubber band is a tool-tip window: it takes no focus and no input.
    auto* band = new QRubberBand(QRubberBand::Rectangle);
    band->setObjectName(QLatin1String(WindowAnimationName));
    band->setAttribute(Qt::WA_ShowWithoutActivating);
    band->setAttribute(Qt::WA_TransparentForMouseEvents);
    band->setAttribute(Qt::WA_DeleteOnClose);
    band->setGeometry(from);
    band->show();
    // Parented to the band, so it is destroyed together with the band.
    auto* animation = new QPropertyAnimation(band, "geometry", band);
    animation->setDuration(AnimationMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    QObject::connect(animation, &QPropertyAnimation::finished, band, &QWidget::close);
    // Returns at once; nothing waits for the 200 ms run, and the band closes itself when it
    // finishes.
    animation->start();
}

void FitDropDownWidth(QComboBox* combo, int extra) {
    if (!combo) return;
    // A box not yet sized by a layout has a placeholder width (640 pixels when it was made without
    // a parent): only the items count then.
    const QFontMetrics metrics = combo->fontMetrics();
    // Starting from the box's own width keeps the list at least as wide as the box.
    int width = combo->testAttribute(Qt::WA_Resized) ? combo->width() : 0;
    for (int i = 0; i < combo->count(); ++i)
        width = std::max(width, metrics.horizontalAdvance(combo->itemText(i)) + extra + 12);
    // Only the list view is widened; the box keeps its own width.
    combo->view()->setMinimumWidth(width);
}

QString FileDialogFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Pairs are read two at a time; an odd last part without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i];
        // Drops a "(...)" already at the end of the text, so the patterns are not shown twice.
        text.remove(trailingPatterns);
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '))
            .replace(QStringLiteral("*.*"), QStringLiteral("*"));
        out << text + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace tickmind
