/*
 * Gives the tray its attention signal and its menu. TrayAnimator flips the icon between picture 0
 * (program) and picture 1 (alert) on each FrameMs timer tick, and StopTraySignal stops the timer
 * and shows picture 0 again; a balloon, when asked for, is shown and reported through
 * BalloonShown. TrayMenu widens its left margin by BandWidth() and paints a rotated title into
 * that space after QMenu has drawn its items.
 */
#include "tray_signal.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QSystemTrayIcon>
#include <algorithm>

namespace tickmind {

TrayAnimator::TrayAnimator(QSystemTrayIcon* tray, QIcon program, QIcon alert, QObject* parent)
    : QObject(parent), m_tray(tray), m_program(std::move(program)), m_alert(std::move(alert)) {
    m_timer.setInterval(FrameMs);
    connect(&m_timer, &QTimer::timeout, this, &TrayAnimator::Step);
}

void TrayAnimator::TraySignal(const QString& title, const QString& text, const TraySignalOptions& options) {
    if (options.flashing) StartAnimation();
    if (options.balloon) {
        // balloonSeconds 3 gives 3000 ms; 0 or less gives DefaultBalloonMs, 10000.
        const int msecs = options.balloonSeconds > 0 ? options.balloonSeconds * 1000 : DefaultBalloonMs;
        // m_tray is a QPointer, so a tray icon deleted meanwhile is skipped; BalloonShown is still
        // emitted.
        if (m_tray) m_tray->showMessage(title, text, QSystemTrayIcon::Information, msecs);
        Q_EMIT BalloonShown(title, text, msecs);
    }
}

void TrayAnimator::StopTraySignal() {
    m_timer.stop();
    ShowPicture(0);
}

void TrayAnimator::StartAnimation() {
    // A second flashing signal while one runs does not restart the timer, so the blink keeps its
    // rhythm.
    if (!m_timer.isActive()) m_timer.start();
}

void TrayAnimator::Step() {
    // 1 - 0 is 1 and 1 - 1 is 0, so the pictures alternate.
    ShowPicture(1 - m_picture);
}

void TrayAnimator::ShowPicture(int picture) {
    m_picture = picture;
    if (m_tray) m_tray->setIcon(picture == 0 ? m_program : m_alert);
}

TrayMenu::TrayMenu(const QString& bandText, QWidget* parent) : QMenu(parent), m_bandText(bandText) {
    setObjectName(QStringLiteral("TrayPUMenu"));
    QMargins margins = contentsMargins();
    // Room for the band, so items are not drawn under it.
    margins.setLeft(margins.left() + BandWidth());
    setContentsMargins(margins);
}

void TrayMenu::SetBandText(const QString& text) {
    m_bandText = text;
    // sizeHint depends on the text's length, so the layout must ask for it again.
    updateGeometry();
    update();
}

QSize TrayMenu::sizeHint() const {
    // A menu of few items is still high enough for the whole title in its band.
    QSize size = QMenu::sizeHint();
    // The text runs up the band, so its width plus 6 pixels at each end (the drawText margins
    // below) is the least height.
    size.setHeight(std::max(size.height(), QFontMetrics(BandFont()).horizontalAdvance(m_bandText) + 12));
    return size;
}

QFont TrayMenu::BandFont() const {
    QFont f(QStringLiteral("Verdana"));
    // pointSizeF() is -1 when the font is sized in pixels; 10 points is used then.
    f.setPointSizeF(font().pointSizeF() > 0 ? font().pointSizeF() + 1 : 10);
    f.setBold(true);
    return f;
}

int TrayMenu::BandWidth() const {
    // The band is one text line high across, plus 6 pixels.
    return QFontMetrics(BandFont()).height() + 6;
}

void TrayMenu::paintEvent(QPaintEvent* event) {
    QMenu::paintEvent(event);
    QPainter p(this);
    const QRect band(0, 0, BandWidth(), height());
    // Red at the bottom where the text begins, darkening upwards.
    QLinearGradient gradient(band.bottomLeft(), band.topLeft());
    gradient.setColorAt(0, QColor(0xFF, 0, 0));
    gradient.setColorAt(1, QColor(0x40, 0, 0));
    p.fillRect(band, gradient);
    p.setFont(BandFont());
    p.setPen(Qt::white);
    // Origin at the band's bottom-left and a turn of -90 degrees make the text read from bottom to
    // top.
    p.translate(band.left(), band.bottom() + 1);
    p.rotate(-90);
    // Rotated: x runs up the band, y across it.
    p.drawText(QRect(6, 0, band.height() - 12, band.width()), Qt::AlignLeft | Qt::AlignVCenter, m_bandText);
}

} // namespace tickmind
