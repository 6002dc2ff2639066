/*
 * Keeps the full text and shows it cut with a trailing ellipsis to the label's current width,
 * recomputed on resize, show and font change.
 */
#include "widgets/elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>

namespace tickmind {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabel::SetFullText(const QString& text) {
    m_fullText = text;
    Elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void ElidedLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    Elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) Elide();
}

void ElidedLabel::Elide() {
    // Before the label has its place there is no width to cut to.
    if (!isVisible()) {
        setText(m_fullText);
        return;
    }
    // The available width leaves out both margins and any positive indent; for example, contents
    // 200, margin 3 and indent -1 give 194, and a negative result clamps to 0.
    const int width = contentsRect().width() - 2 * margin() - std::max(indent(), 0);
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, std::max(width, 0)));
}

} // namespace tickmind
