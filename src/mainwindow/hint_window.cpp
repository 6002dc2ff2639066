/*
 * Draws a custom hint window and routes Qt's tooltip events to it. SplitHint cuts a hint into
 * title and body at a bullet marker. ComputeLayout measures both with word wrap and places the
 * picture strip, the title band and the body; ShowHint sizes the window and paintEvent draws it
 * from that same layout, so the two agree. HintFilter, installed on single widgets or on the
 * application, answers QEvent::ToolTip with text from a provider, an item view's ToolTipRole or
 * the widget's toolTip(), and hides the hint on leave, clicks, keys, wheel and row changes.
 */
#include "hint_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

namespace tickmind {
namespace {

// Fill of the title band behind the title text.
constexpr QColor TitleBandColor(0xFF, 0xF2, 0xF2);

// Measures text wrapped at maxWidth inside a box tall enough not to cut it, so the height is
// whatever the wrapped lines need.
QRect MeasureWrapped(const QFont& font, int maxWidth, const QString& text) {
    return QFontMetrics(font).boundingRect(QRect(0, 0, maxWidth, 1 << 20), Qt::TextWordWrap | Qt::AlignLeft,
                                           text);
}

} // namespace

void SplitHint(const QString& text, QString& title, QString& body) {
    // The marker as three U+2022 bullets, with a second form of three U+0095 characters for text
    // that keeps the raw 0x95 code.
    static const QString marker(3, QChar(0x2022));
    static const QString rawMarker(3, QChar(0x95));
    qsizetype at = text.indexOf(marker);
    if (at < 0) at = text.indexOf(rawMarker);
    if (at < 0) {
        title.clear();
        body = text;
        return;
    }
    title = text.left(at);
    // Both markers are three characters long, so skipping marker.size() fits either; only the
    // first marker splits, and later ones stay in the body.
    body = text.mid(at + marker.size());
}

TZumaHint::TZumaHint(QPixmap picture, QColor stripColor, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_picture(std::move(picture)), m_stripColor(stripColor) {
    setObjectName(QStringLiteral("ZumaHint"));
    // Shown without activation and transparent to the mouse, so the widget underneath keeps focus
    // and keeps receiving mouse events.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(QToolTip::font());
    // Each ShowHint restarts this single-shot timer; HideHint stops it.
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(HideAfterMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &TZumaHint::HideHint);
}

QPixmap TZumaHint::DefaultPicture(const QString& resourceFolder) {
    const QString path = resourceFolder + QStringLiteral("/icons/tickmind.svg");
    // A missing file gives a null pixmap, which leaves the strip out.
    return QFileInfo::exists(path) ? QIcon(path).pixmap(16, 16) : QPixmap();
}

int TZumaHint::PictureWidth() const {
    // Measured in device-independent pixels: a 32-pixel pixmap at ratio 2 counts as 16.
    return m_picture.isNull() ? 0 : qRound(m_picture.width() / m_picture.devicePixelRatio());
}

QFont TZumaHint::TitleFont() const {
    QFont f = font();
    f.setBold(true);
    // Fonts sized in pixels report -1 here and keep their size.
    if (f.pointSizeF() > 1) f.setPointSizeF(f.pointSizeF() - 1);
    return f;
}

TZumaHint::Layout TZumaHint::ComputeLayout(const QString& title, const QString& body) const {
    const QRect bodyRect = MeasureWrapped(font(), m_maxTextWidth, body);
    // The 6 pixels of width and 2 of height leave room around the body; the title adds 4 more of
    // height.
    int width = bodyRect.width() + 6;
    int height = bodyRect.height() + 2;
    int bandHeight = 0;
    if (!title.isEmpty()) {
        const QRect titleRect = MeasureWrapped(TitleFont(), m_maxTextWidth, title);
        width = std::max(width, titleRect.width() + 6);
        height += titleRect.height() + 4;
        // The band is one title line high, or two when the title holds a line break, whatever
        // height the wrapped measure gives.
        bandHeight = QFontMetrics(TitleFont()).height() * (title.contains(QLatin1Char('\n')) ? 2 : 1);
    }
    const int pic = PictureWidth();
    // The strip is pic + 6 wide and two lines follow it, hence pic + 8.
    const int left = m_picture.isNull() ? 0 : pic + 8; // the strip and its two lines
    if (!m_picture.isNull()) {
        // Keeps the window tall enough for the picture drawn at y 3: with a 16-pixel picture, a
        // height under 22 becomes 24.
        if (height < pic + 6) height = pic + 8;
        width += pic + 8;
    }
    Layout layout;
    layout.size = QSize(width, height);
    const int bandLeft = m_picture.isNull() ? 1 : pic + 9;
    // Example with a 16-pixel picture, a body measured 200 x 30, a title measured 150 x 15 and a
    // 15-pixel line: the window is 230 x 51, the band is (25, 1) and 204 x 15, and the body starts
    // at (26, 19) and is 203 x 31.
    if (bandHeight > 0) layout.title = QRect(bandLeft, 1, width - bandLeft - 1, bandHeight);
    // The body starts under the band's double line plus a 3-pixel gap; without a title, just
    // inside the 1-pixel edge.
    const int bodyTop = bandHeight > 0 ? layout.title.bottom() + 1 + 3 : 1;
    layout.body =
        QRect(left + 2, bodyTop, width - left - 3, std::max(height - bodyTop - 1, bodyRect.height()));
    return layout;
}

// Same measurement as ShowHint, without changing the shown title and body.
QSize TZumaHint::CalcHintSize(const QString& text) const {
    QString title, body;
    SplitHint(text, title, body);
    return ComputeLayout(title, body).size;
}

void TZumaHint::ShowHint(const QPoint& globalPos, const QString& text) {
    SplitHint(text, m_title, m_body);
    const QSize size = ComputeLayout(m_title, m_body).size;
    QPoint pos = globalPos;
    // Pushes the window back inside the available area of the screen under the point. std::max
    // keeps the lower bound when the hint is larger than the area, so it sticks to the left or
    // top. Example: right edge 1919, width 300 and x 1800 give x 1620.
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - size.width() + 1)));
        pos.setY(std::clamp(pos.y(), area.top(), std::max(area.top(), area.bottom() - size.height() + 1)));
    }
    setGeometry(QRect(pos, size));
    update();
    show();
    raise();
    m_hideTimer.start();
}

void TZumaHint::HideHint() {
    m_hideTimer.stop();
    hide();
}

void TZumaHint::paintEvent(QPaintEvent*) {
    // Recomputed from the stored title and body, giving the same layout ShowHint sized the window
    // with.
    const Layout layout = ComputeLayout(m_title, m_body);
    const QPalette& pal = palette();
    const QColor shadow = pal.color(QPalette::Dark);
    const QColor light = pal.color(QPalette::Light);
    QPainter p(this);
    p.fillRect(rect(), pal.color(QPalette::ToolTipBase));

    const int pic = PictureWidth();
    if (!m_picture.isNull()) {
        // The strip and its dark and light lines fill exactly the pic + 8 columns ComputeLayout
        // reserved.
        p.fillRect(QRect(0, 0, pic + 6, height()), m_stripColor);
        p.setPen(shadow);
        p.drawLine(pic + 6, 0, pic + 6, height() - 1);
        p.setPen(light);
        p.drawLine(pic + 7, 0, pic + 7, height() - 1);
    }
    if (!layout.title.isNull()) {
        p.fillRect(layout.title, TitleBandColor);
        p.setFont(TitleFont());
        p.setPen(pal.color(QPalette::ToolTipText));
        p.drawText(layout.title, Qt::AlignCenter | Qt::TextWordWrap, m_title);
        // A sunken double line under the band: dark, then light one pixel lower.
        const int y = layout.title.bottom() + 1;
        p.setPen(shadow);
        p.drawLine(layout.title.left(), y, layout.title.right(), y);
        p.setPen(light);
        p.drawLine(layout.title.left() + 1, y + 1, layout.title.right(), y + 1);
    }
    if (!m_picture.isNull()) p.drawPixmap(3, 3, m_picture);
    p.setFont(font());
    p.setPen(pal.color(QPalette::ToolTipText));
    p.drawText(layout.body, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_body);

    // A raised outer edge around the whole window.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(shadow);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

HintFilter::HintFilter(TZumaHint* hint, QObject* parent) : QObject(parent), m_hint(hint) {}

// A second Watch of the same widget replaces its provider. Mouse tracking delivers MouseMove
// without a pressed button, which the row check in eventFilter needs.
void HintFilter::Watch(QWidget* widget, TextProvider provider) {
    m_providers.insert(widget, std::move(provider));
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    // The entry is dropped when the widget is destroyed, so a later object at the same address
    // does not inherit its provider.
    connect(widget, &QObject::destroyed, this, [this](QObject* gone) { m_providers.remove(gone); });
}

void HintFilter::WatchApplication() {
    // The filter then sees every object's events; eventFilter passes non-widgets through.
    qApp->installEventFilter(this);
}

QString HintFilter::TextAt(QWidget* widget, const QPoint& pos, QPersistentModelIndex& index) const {
    index = QPersistentModelIndex();
    // For an item view's viewport, the row under the mouse is looked up first; a point over no row
    // gives no hint, whatever the provider would say.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
        view && view->viewport() == widget) {
        index = view->indexAt(pos);
        if (!index.isValid()) return {};
    }
    const auto it = m_providers.constFind(widget);
    // A provider wins over the row's ToolTipRole and the widget's toolTip(); an empty provider
    // stored by Watch is skipped.
    if (it != m_providers.constEnd() && *it) return (*it)(pos);
    if (index.isValid()) return index.data(Qt::ToolTipRole).toString();
    return widget->toolTip();
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events of the hint itself, and any event after the hint is destroyed, pass on unchanged.
    if (!widget || !m_hint || widget == m_hint) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ToolTip: {
        // When disabled, Qt handles the tooltip itself.
        if (!m_enabled) return QObject::eventFilter(watched, event);
        auto* help = static_cast<QHelpEvent*>(event);
        QPersistentModelIndex index;
        const QString text = TextAt(widget, help->pos(), index);
        if (text.isEmpty()) {
            m_hint->HideHint();
            // An empty hint is no hint: Qt's own must not appear either.
            return m_providers.contains(widget) || index.isValid();
        }
        m_shownIndex = index;
        m_shownOn = widget;
        // Placed 2 pixels right of and 16 below the mouse; returning true keeps Qt's own tooltip
        // from showing.
        m_hint->ShowHint(help->globalPos() + QPoint(2, 16), text);
        return true;
    }
    case QEvent::MouseMove:
        // Another row under the mouse cancels the hint, so that the row's own can follow.
        if (m_hint->isVisible() && m_shownOn == widget && m_shownIndex.isValid()) {
            auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
            const auto pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (view && QPersistentModelIndex(view->indexAt(pos)) != m_shownIndex) m_hint->HideHint();
        }
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        // Only the widget the hint was shown for hides it here, so leaving another watched widget
        // leaves the hint up.
        if (m_shownOn == widget) m_hint->HideHint();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // Any click, key or wheel in a watched widget hides the hint, wherever it was shown.
        m_hint->HideHint();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tickmind
