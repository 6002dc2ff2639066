/*
 * Builds the cycle editor dialog, which offers three rows: every N units, a day of every N months,
 * or chosen weekdays every N weeks. A radio button picks the row, and only that row's controls are
 * enabled. The constructor builds the controls, applies the language lines and fills the lists,
 * then loads the given CycleValues into the row named by values.mode and keeps that cycle in
 * m_opened. After each change, ChosenValues reads the controls back, and UpdateWeekendBox passes
 * that result and m_opened to WeekendBoxEnabled. OK stores the choice only when IsCycleComplete
 * accepts it, and "No cycle" stores NoCycle().
 */
#include "cycle_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/cycle.h"
#include "widgets/app_services.h"
#include "widgets/message_dialog.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

constexpr LangBinding Table[] = {
    {0, "TTickmindCycleForm", LangProp::Title},
    {1, "LMDLabel1", LangProp::Caption},
    {2, "LMDLabel2", LangProp::Caption},
    {10, "LMDLabel3", LangProp::Caption},
    {13, "LMDLabel4", LangProp::Caption},
    {14, "LMDLabel5", LangProp::Caption},
    {15, "LMDLabel6", LangProp::Caption},
    {16, "cboxNoWeekend", LangProp::Caption},
    {17, "cboxNoWeekend", LangProp::Hint},
    {18, "LMDCheckBox2", LangProp::Caption},
    {19, "LMDCheckBox2", LangProp::Hint},
    {20, "btnOK", LangProp::Caption},
    {21, "btnOK", LangProp::Hint},
    {22, "btnCancel", LangProp::Caption},
    {23, "btnCancel", LangProp::Hint},
    {24, "btnNoCycle", LangProp::Caption},
    {25, "btnNoCycle", LangProp::Hint},
};

constexpr int DayNameLine = 3;     // Sundays to Saturdays
constexpr int NextToLastLine = 11; // then "last"
constexpr int UnitDataLine = 5;    // minute(s) to year(s) in the data section
// Message shown by btnOKClick when IsCycleComplete rejects the choice.
constexpr int MsgIncomplete = 2200;

const char* const DesignDays[7] = {"Sundays",   "Mondays", "Tuesdays", "Wednesdays",
                                   "Thursdays", "Fridays", "Saturdays"};
const char* const DesignUnits[6] = {"minute(s)", "hour(s)", "day(s)", "week(s)", "month(s)", "year(s)"};

// All three count boxes allow 1 to MaxCycleCount; the constructor's clamp lambda keeps loaded
// values inside that same range.
QSpinBox* CountBox(const char* name) {
    auto* spin = Named(new QSpinBox, name);
    spin->setRange(1, MaxCycleCount);
    return spin;
}

} // namespace

// Lets other code read the bindings that the constructor hands to ApplyLanguage.
std::span<const LangBinding> CycleFormLanguage() {
    return Table;
}

TTickmindCycleForm::TTickmindCycleForm(Language& language, EventSound& sound, const CycleValues& values,
                                       QWidget* owner, const LanguageWarning& warn)
    : QDialog(owner), m_language(language), m_sound(sound), m_values(values) {
    setObjectName(QStringLiteral("TTickmindCycleForm"));
    setWindowTitle(QLatin1String(WindowTitlePrefix) + QStringLiteral("Cycle settings"));

    // The index of each label matters: label 5 leads row 0, labels 2, 3 and 4 sit in row 1, and
    // labels 0 and 1 sit in row 2, and SelectMode enables them by the same indices.
    const char* labelNames[6] = {"LMDLabel1", "LMDLabel2", "LMDLabel3",
                                 "LMDLabel4", "LMDLabel5", "LMDLabel6"};
    const char* labelTexts[6] = {"every", "week(s) on", "each", "day every", "month(s)", "every"};
    for (int i = 0; i < 6; ++i)
        m_labels[i] = Named(new QLabel(QLatin1String(labelTexts[i])), labelNames[i]);

    m_unitMode = Named(new QRadioButton, "rbtnMode1");
    m_monthDayMode = Named(new QRadioButton, "rbtnMode2");
    m_weekdayMode = Named(new QRadioButton, "rbtnMode3");
    m_countSpin = CountBox("LMDSpinEdit3");
    m_unitList = Named(new QComboBox, "LMDComboBox2");
    m_dayList = Named(new QComboBox, "LMDComboBox1");
    m_dayList->setMaxVisibleItems(12);
    m_monthsSpin = CountBox("LMDSpinEdit2");
    m_weeksSpin = CountBox("LMDSpinEdit1");
    m_daysButton = Named(new QToolButton, "btnDays");
    m_daysButton->setArrowType(Qt::DownArrow);
    m_daysButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The days drop down beside their button and go away when the user leaves them.
    m_daysChecklist = Named(new QListWidget(this), "chklbDays");
    m_daysChecklist->setWindowFlags(Qt::Popup);
    m_daysChecklist->installEventFilter(this);

    auto* grid = new QGridLayout;
    // Puts the radio button in column 0, and the row's controls in a stretching horizontal line in
    // column 1.
    auto row = [&](int r, QRadioButton* radio, std::initializer_list<QWidget*> widgets) {
        grid->addWidget(radio, r, 0);
        auto* line = new QHBoxLayout;
        for (QWidget* w : widgets)
            line->addWidget(w);
        line->addStretch();
        grid->addLayout(line, r, 1);
    };
    row(0, m_unitMode, {m_labels[5], m_countSpin, m_unitList});
    row(1, m_monthDayMode, {m_labels[2], m_dayList, m_labels[3], m_monthsSpin, m_labels[4]});
    row(2, m_weekdayMode, {m_labels[0], m_weeksSpin, m_labels[1], m_daysButton});

    m_noWeekendBox = Named(new QCheckBox(QStringLiteral("activate on Friday if weekend")), "cboxNoWeekend");
    // Starts disabled; later, a stored Friday rule or UpdateWeekendBox may enable it.
    m_noWeekendBox->setEnabled(false);
    m_confirmBox = Named(new QCheckBox(QStringLiteral("confirm each cycle")), "LMDCheckBox2");
    m_okButton = Named(new QPushButton(QStringLiteral("&OK")), "btnOK");
    m_okButton->setDefault(true);
    m_cancelButton = Named(new QPushButton(QStringLiteral("&Cancel")), "btnCancel");
    m_noCycleButton = Named(new QPushButton(QStringLiteral("&No cycle")), "btnNoCycle");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_noCycleButton);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(m_noWeekendBox);
    layout->addWidget(m_confirmBox);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog takes its size from the layout's hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Where the section lacks lines the design texts stay; warn adds the warning task.
    ApplyLanguage(this, Wnd05, Table, m_language, warn);
    // Must come after ApplyLanguage and before loading the values. It clears the lists, so any
    // earlier selection or check state would be lost, and for the same reason the unit index is
    // set again just after.
    RebuildItems();
    m_unitList->setCurrentIndex(UnitMinute);
    for (QSpinBox* spin : {m_weeksSpin, m_monthsSpin, m_countSpin})
        spin->setFixedHeight(m_unitList->sizeHint().height());

    // For example, a stored count of 0 shows as 1, and a count above MaxCycleCount shows as
    // MaxCycleCount.
    auto clamp = [](QSpinBox* spin, int value) { spin->setValue(std::clamp(value, 1, MaxCycleCount)); };
    // For mode 1, cycle1 is a unit index; for mode 2, it is an index into the day list (the 31
    // days, then next to last, then last); for mode 3, it is a weekday mask. An out-of-range
    // cycle1 leaves the list as SelectMode or RebuildItems left it. Any other mode, 0 included,
    // shows row 1 with its defaults.
    switch (values.mode) {
    case 1:
        SelectMode(1);
        if (values.cycle1 >= 0 && values.cycle1 <= UnitYear) m_unitList->setCurrentIndex(values.cycle1);
        clamp(m_countSpin, values.cycle2);
        break;
    case 2:
        SelectMode(2);
        if (values.cycle1 >= 0 && values.cycle1 < DayListSize) m_dayList->setCurrentIndex(values.cycle1);
        clamp(m_monthsSpin, values.cycle2);
        break;
    case 3: {
        SelectMode(3);
        const auto checked = CheckedWeekdays(values.cycle1);
        for (int d = 0; d < 7; ++d)
            m_daysChecklist->item(d)->setCheckState(checked[static_cast<std::size_t>(d)] ? Qt::Checked
                                                                                         : Qt::Unchecked);
        clamp(m_weeksSpin, values.cycle2);
        break;
    }
    default:
        SelectMode(1);
        break;
    }
    // Runs after the switch so that ChosenValues reads the loaded controls. noWeekend is taken
    // from values because the box is still disabled here, and ChosenValues would report -1. For
    // mode 0, m_opened keeps its default value.
    if (values.mode != 0) {
        m_opened = ChosenValues();
        m_opened.noWeekend = values.noWeekend;
    }
    // A stored rule enables the box. UpdateWeekendBox then decides from the current choice whether
    // it stays enabled.
    if (values.noWeekend != -1) {
        m_noWeekendBox->setEnabled(true);
        m_noWeekendBox->setChecked(values.noWeekend != 0);
    }
    UpdateWeekendBox();
    m_confirmBox->setChecked(values.confirm);
    // The drop-down widths are fitted only now, once the lists hold their final items.
    FitDropDownWidth(m_dayList, 0);
    FitDropDownWidth(m_unitList, 0);
    UpdateDaysButton();

    // The signals are connected only after the loading above, so setting the controls during
    // construction does not run these slots.
    connect(m_unitMode, &QRadioButton::clicked, this, [this] { SelectMode(1); });
    connect(m_monthDayMode, &QRadioButton::clicked, this, [this] { SelectMode(2); });
    connect(m_weekdayMode, &QRadioButton::clicked, this, [this] { SelectMode(3); });
    connect(m_unitList, &QComboBox::currentIndexChanged, this, &TTickmindCycleForm::UpdateWeekendBox);
    connect(m_countSpin, &QSpinBox::valueChanged, this, &TTickmindCycleForm::UpdateWeekendBox);
    connect(m_daysButton, &QToolButton::clicked, this, &TTickmindCycleForm::ToggleDays);
    // itemChanged fires on every check state change, so both the button text and the weekend box
    // follow each click in the list.
    connect(m_daysChecklist, &QListWidget::itemChanged, this, &TTickmindCycleForm::UpdateDaysButton);
    connect(m_daysChecklist, &QListWidget::itemChanged, this, &TTickmindCycleForm::UpdateWeekendBox);
    connect(m_okButton, &QPushButton::clicked, this, &TTickmindCycleForm::btnOKClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_noCycleButton, &QPushButton::clicked, this, &TTickmindCycleForm::btnNoCycleClick);
}

// Fills the weekday checklist, the day list and the unit list from language lines, and uses the
// design texts where a line is missing. Each list is cleared first, which resets its selection and
// its check states.
void TTickmindCycleForm::RebuildItems() {
    m_daysChecklist->clear();
    for (int d = 0; d < 7; ++d) {
        auto* item = new QListWidgetItem(LanguageLineOr(m_language, Wnd05, DayNameLine + d, DesignDays[d]),
                                         m_daysChecklist);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_dayList->clear();
    // Items "1." to "31." take indices 0 to 30, so "next to last" is index 31 and "last" is index
    // 32.
    for (int day = 1; day <= 31; ++day)
        m_dayList->addItem(QString::number(day) + QLatin1Char('.'));
    m_dayList->addItem(LanguageLineOr(m_language, Wnd05, NextToLastLine, "next to last"));
    m_dayList->addItem(LanguageLineOr(m_language, Wnd05, NextToLastLine + 1, "last"));
    m_unitList->clear();
    for (int u = 0; u < 6; ++u)
        m_unitList->addItem(LanguageLineOr(m_language, SecData, UnitDataLine + u, DesignUnits[u]));
}

// Clamps the mode to 1 to 3, so 0 becomes 1 and 5 becomes 3. It checks exactly one radio button
// and enables only that row. The constructor calls it, and so does each radio button click.
void TTickmindCycleForm::SelectMode(int mode) {
    m_mode = std::clamp(mode, 1, 3);
    m_unitMode->setChecked(m_mode == 1);
    m_monthDayMode->setChecked(m_mode == 2);
    m_weekdayMode->setChecked(m_mode == 3);
    for (QWidget* w : std::initializer_list<QWidget*>{m_labels[5], m_countSpin, m_unitList})
        w->setEnabled(m_mode == 1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_labels[2], m_dayList, m_labels[3], m_monthsSpin, m_labels[4]})
        w->setEnabled(m_mode == 2);
    for (QWidget* w : std::initializer_list<QWidget*>{m_labels[0], m_weeksSpin, m_labels[1], m_daysButton})
        w->setEnabled(m_mode == 3);
    // Without a selection, ChosenValues would report a cycle1 of -1.
    if (m_mode == 1 && m_unitList->currentIndex() < 0) m_unitList->setCurrentIndex(0);
    if (m_mode == 2 && m_dayList->currentIndex() < 0) m_dayList->setCurrentIndex(0);
    UpdateWeekendBox();
}

void TTickmindCycleForm::UpdateWeekendBox() {
    // The enabled state depends both on what the controls show now and on the cycle the dialog
    // opened with.
    m_noWeekendBox->setEnabled(WeekendBoxEnabled(ChosenValues(), m_opened));
}

// Lists the checked day names in list order; for example, Mondays and Fridays give "Mondays,
// Fridays", and no checked day gives "...".
void TTickmindCycleForm::UpdateDaysButton() {
    QStringList chosen;
    for (int d = 0; d < m_daysChecklist->count(); ++d)
        if (m_daysChecklist->item(d)->checkState() == Qt::Checked) chosen << m_daysChecklist->item(d)->text();
    m_daysButton->setText(chosen.isEmpty() ? QStringLiteral("...") : chosen.join(QStringLiteral(", ")));
}

// A second click on the button hides the list. Otherwise the list is placed just below the button
// in screen coordinates, and sized to its text width plus 40 and to seven rows plus 8.
void TTickmindCycleForm::ToggleDays() {
    if (m_daysChecklist->isVisible()) {
        m_daysChecklist->hide();
        return;
    }
    m_daysChecklist->move(m_daysButton->mapToGlobal(QPoint(0, m_daysButton->height())));
    m_daysChecklist->resize(m_daysChecklist->sizeHintForColumn(0) + 40,
                            m_daysChecklist->sizeHintForRow(0) * 7 + 8);
    m_daysChecklist->show();
    m_daysChecklist->setFocus();
}

bool TTickmindCycleForm::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the checklist are handled here; all other events go to the base class.
    if (watched == m_daysChecklist && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_daysChecklist->hide(); // Esc leaves the list, not the dialog
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The mode is 3 when neither of the first two radio buttons is checked. noWeekend is -1 while the
// box is disabled, and otherwise 1 or 0. For example, with Mondays checked and 2 weeks chosen,
// this gives mode 3, the mask of those days as cycle1, and 2 as cycle2.
CycleValues TTickmindCycleForm::ChosenValues() const {
    CycleValues v;
    v.mode = m_unitMode->isChecked() ? 1 : m_monthDayMode->isChecked() ? 2 : 3;
    if (v.mode == 1) {
        v.cycle1 = m_unitList->currentIndex();
        v.cycle2 = m_countSpin->value();
    } else if (v.mode == 2) {
        v.cycle1 = m_dayList->currentIndex();
        v.cycle2 = m_monthsSpin->value();
    } else {
        std::array<bool, 7> checked{};
        for (int d = 0; d < 7; ++d) {
            const QListWidgetItem* item = m_daysChecklist->item(d); // none while the list is rebuilt
            checked[static_cast<std::size_t>(d)] = item && item->checkState() == Qt::Checked;
        }
        v.cycle1 = WeekdayMask(checked);
        v.cycle2 = m_weeksSpin->value();
    }
    v.noWeekend = !m_noWeekendBox->isEnabled() ? -1 : m_noWeekendBox->isChecked() ? 1 : 0;
    v.confirm = m_confirmBox->isChecked();
    return v;
}

// When the choice is incomplete, an error message is shown and the dialog stays open with m_values
// unchanged.
void TTickmindCycleForm::btnOKClick() {
    const CycleValues chosen = ChosenValues();
    if (!IsCycleComplete(chosen)) {
        MessageDialog(this, MessageCaption(),
                      QString::fromStdString(m_language.GetMessageText(MsgIncomplete)), MsgKind::Error,
                      MsgButton::OK, MrOk, m_language, m_sound);
        return;
    }
    m_values = chosen;
    accept();
}

// Accepts whatever the controls show and stores NoCycle().
void TTickmindCycleForm::btnNoCycleClick() {
    m_values = NoCycle();
    accept();
}

} // namespace tickmind
