#include "mainwindow/info_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tickmind {

InfoPanel::InfoPanel(const QPixmap& picture, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlInfo"));
    setMinimumHeight(MinHeight);
    setMaximumHeight(MaxHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("Image4"));
    m_picture->setPixmap(picture);
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(m_picture);
    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    // The lines are as wide as the panel; a lower panel shows fewer of them.
    for (QLabel** line : {&m_dayLine, &m_nextTask}) {
        *line = new QLabel;
        (*line)->setTextFormat(Qt::RichText);
        (*line)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        (*line)->setMinimumHeight(0);
        lines->addWidget(*line);
    }
    m_dayLine->setObjectName(QStringLiteral("lblDayLine"));
    m_nextTask->setObjectName(QStringLiteral("lblNextTask"));
    lines->addStretch(1);
    row->addLayout(lines, 1);
}

void InfoPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The labels pass their mouse events on: a double click on the picture arrives here.
    if (m_picture->geometry().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT pictureDoubleClicked();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace tickmind
