/*
 * Combines a check box and a date edit into one control. UpdateEdit enables the date edit only
 * while the whole widget is enabled and the box is checked. It runs at construction, on a user
 * click, in SetChecked and on every enabled-state change. The clicked signal forwards user clicks,
 * and dateChanged forwards the edit's own signal.
 */
#include "optional_date_edit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>

namespace tickmind {

OptionalDateEdit::OptionalDateEdit(QWidget* parent)
    : QWidget(parent), m_box(new QCheckBox(this)), m_edit(new QDateEdit(this)) {
    m_box->setObjectName(QStringLiteral("check"));
    m_edit->setObjectName(QStringLiteral("date"));
    m_edit->setCalendarPopup(true);
    // Dates are limited to 0001-01-01 through 9999-12-31.
    m_edit->setMinimumDate(QDate(1, 1, 1));
    m_edit->setMaximumDate(QDate(9999, 12, 31));
    m_edit->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_box);
    layout->addWidget(m_edit, 1);
    // Focus given to the whole control goes to the date edit.
    setFocusProxy(m_edit);
    // QCheckBox::clicked fires only for the user's clicks, so SetChecked updates the edit but does
    // not emit clicked.
    connect(m_box, &QCheckBox::clicked, this, [this](bool checked) {
        UpdateEdit();
        Q_EMIT clicked(checked);
    });
    connect(m_edit, &QDateEdit::dateChanged, this, &OptionalDateEdit::dateChanged);
    UpdateEdit();
}

bool OptionalDateEdit::IsChecked() const {
    return m_box->isChecked();
}

void OptionalDateEdit::SetChecked(bool checked) {
    m_box->setChecked(checked);
    UpdateEdit();
}

QDate OptionalDateEdit::Date() const {
    return m_edit->date();
}

void OptionalDateEdit::SetDate(const QDate& date) {
    m_edit->setDate(date);
}

// Runs after the base handler so that isEnabled() already shows the new state when UpdateEdit
// reads it.
void OptionalDateEdit::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) UpdateEdit();
}

void OptionalDateEdit::UpdateEdit() {
    m_edit->setEnabled(isEnabled() && m_box->isChecked());
}

} // namespace tickmind
