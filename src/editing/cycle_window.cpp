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
constexpr int MsgIncomplete = 2200;

const char* const DesignDays[7] = {"Sundays",   "Mondays", "Tuesdays", "Wednesdays",
                                   "Thursdays", "Fridays", "Saturdays"};
const char* const DesignUnits[6] = {"minute(s)", "hour(s)", "day(s)", "week(s)", "month(s)", "year(s)"};

QSpinBox* CountBox(const char* name) {
    auto* spin = Named(new QSpinBox, name);
    spin->setRange(1, MaxCycleCount);
    return spin;
}

} // namespace

std::span<const LangBinding> CycleFormLanguage() {
    return Table;
}

TTickmindCycleForm::TTickmindCycleForm(Language& language, EventSound& sound, const CycleValues& values,
                                       QWidget* owner, const LanguageWarning& warn)
    : QDialog(owner), m_language(language), m_sound(sound), m_values(values) {
    setObjectName(QStringLiteral("TTickmindCycleForm"));
    setWindowTitle(QLatin1String(WindowTitlePrefix) + QStringLiteral("Cycle settings"));

    const char* labelNames[6] = {"LMDLabel1", "LMDLabel2", "LMDLabel3",
                                 "LMDLabel4", "LMDLabel5", "LMDLabel6"};
    const char* labelTexts[6] = {"every", "week(s) on", "each", "day every", "month(s)", "every"};
    for (int i = 0; i < 6; ++i)
        m_labels[i] = Named(new QLabel(QLatin1String(labelTexts[i])), labelNames[i]);

    rbtnMode1 = Named(new QRadioButton, "rbtnMode1");
    rbtnMode2 = Named(new QRadioButton, "rbtnMode2");
    rbtnMode3 = Named(new QRadioButton, "rbtnMode3");
    LMDSpinEdit3 = CountBox("LMDSpinEdit3");
    LMDComboBox2 = Named(new QComboBox, "LMDComboBox2");
    LMDComboBox1 = Named(new QComboBox, "LMDComboBox1");
    LMDComboBox1->setMaxVisibleItems(12);
    LMDSpinEdit2 = CountBox("LMDSpinEdit2");
    LMDSpinEdit1 = CountBox("LMDSpinEdit1");
    btnDays = Named(new QToolButton, "btnDays");
    btnDays->setArrowType(Qt::DownArrow);
    btnDays->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The days drop down beside their button and go away when the user leaves them.
    chklbDays = Named(new QListWidget(this), "chklbDays");
    chklbDays->setWindowFlags(Qt::Popup);
    chklbDays->installEventFilter(this);

    auto* grid = new QGridLayout;
    auto row = [&](int r, QRadioButton* radio, std::initializer_list<QWidget*> widgets) {
        grid->addWidget(radio, r, 0);
        auto* line = new QHBoxLayout;
        for (QWidget* w : widgets)
            line->addWidget(w);
        line->addStretch();
        grid->addLayout(line, r, 1);
    };
    row(0, rbtnMode1, {m_labels[5], LMDSpinEdit3, LMDComboBox2});
    row(1, rbtnMode2, {m_labels[2], LMDComboBox1, m_labels[3], LMDSpinEdit2, m_labels[4]});
    row(2, rbtnMode3, {m_labels[0], LMDSpinEdit1, m_labels[1], btnDays});

    cboxNoWeekend = Named(new QCheckBox(QStringLiteral("activate on Friday if weekend")), "cboxNoWeekend");
    cboxNoWeekend->setEnabled(false);
    LMDCheckBox2 = Named(new QCheckBox(QStringLiteral("confirm each cycle")), "LMDCheckBox2");
    btnOK = Named(new QPushButton(QStringLiteral("&OK")), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton(QStringLiteral("&Cancel")), "btnCancel");
    btnNoCycle = Named(new QPushButton(QStringLiteral("&No cycle")), "btnNoCycle");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNoCycle);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(cboxNoWeekend);
    layout->addWidget(LMDCheckBox2);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Where the section lacks lines the design texts stay; warn adds the warning task.
    ApplyLanguage(this, Wnd05, Table, m_language, warn);
    RebuildItems();
    LMDComboBox2->setCurrentIndex(UnitMinute);
    for (QSpinBox* spin : {LMDSpinEdit1, LMDSpinEdit2, LMDSpinEdit3})
        spin->setFixedHeight(LMDComboBox2->sizeHint().height());

    auto clamp = [](QSpinBox* spin, int value) { spin->setValue(std::clamp(value, 1, MaxCycleCount)); };
    switch (values.mode) {
    case 1:
        SelectMode(1);
        if (values.cycle1 >= 0 && values.cycle1 <= UnitYear) LMDComboBox2->setCurrentIndex(values.cycle1);
        clamp(LMDSpinEdit3, values.cycle2);
        break;
    case 2:
        SelectMode(2);
        if (values.cycle1 >= 0 && values.cycle1 < DayListSize) LMDComboBox1->setCurrentIndex(values.cycle1);
        clamp(LMDSpinEdit2, values.cycle2);
        break;
    case 3: {
        SelectMode(3);
        const auto checked = CheckedWeekdays(values.cycle1);
        for (int d = 0; d < 7; ++d)
            chklbDays->item(d)->setCheckState(checked[static_cast<std::size_t>(d)] ? Qt::Checked
                                                                                   : Qt::Unchecked);
        clamp(LMDSpinEdit1, values.cycle2);
        break;
    }
    default:
        SelectMode(1);
        break;
    }
    if (values.mode != 0) {
        m_opened = ChosenValues();
        m_opened.noWeekend = values.noWeekend;
    }
    if (values.noWeekend != -1) {
        cboxNoWeekend->setEnabled(true);
        cboxNoWeekend->setChecked(values.noWeekend != 0);
    }
    UpdateWeekendBox();
    LMDCheckBox2->setChecked(values.confirm);
    FitDropDownWidth(LMDComboBox1, 0);
    FitDropDownWidth(LMDComboBox2, 0);
    UpdateDaysButton();

    connect(rbtnMode1, &QRadioButton::clicked, this, [this] { SelectMode(1); });
    connect(rbtnMode2, &QRadioButton::clicked, this, [this] { SelectMode(2); });
    connect(rbtnMode3, &QRadioButton::clicked, this, [this] { SelectMode(3); });
    connect(LMDComboBox2, &QComboBox::currentIndexChanged, this, &TTickmindCycleForm::UpdateWeekendBox);
    connect(LMDSpinEdit3, &QSpinBox::valueChanged, this, &TTickmindCycleForm::UpdateWeekendBox);
    connect(btnDays, &QToolButton::clicked, this, &TTickmindCycleForm::ToggleDays);
    connect(chklbDays, &QListWidget::itemChanged, this, &TTickmindCycleForm::UpdateDaysButton);
    connect(chklbDays, &QListWidget::itemChanged, this, &TTickmindCycleForm::UpdateWeekendBox);
    connect(btnOK, &QPushButton::clicked, this, &TTickmindCycleForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNoCycle, &QPushButton::clicked, this, &TTickmindCycleForm::btnNoCycleClick);
}

void TTickmindCycleForm::RebuildItems() {
    chklbDays->clear();
    for (int d = 0; d < 7; ++d) {
        auto* item =
            new QListWidgetItem(LanguageLineOr(m_language, Wnd05, DayNameLine + d, DesignDays[d]), chklbDays);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    LMDComboBox1->clear();
    for (int day = 1; day <= 31; ++day)
        LMDComboBox1->addItem(QString::number(day) + QLatin1Char('.'));
    LMDComboBox1->addItem(LanguageLineOr(m_language, Wnd05, NextToLastLine, "next to last"));
    LMDComboBox1->addItem(LanguageLineOr(m_language, Wnd05, NextToLastLine + 1, "last"));
    LMDComboBox2->clear();
    for (int u = 0; u < 6; ++u)
        LMDComboBox2->addItem(LanguageLineOr(m_language, SecData, UnitDataLine + u, DesignUnits[u]));
}

void TTickmindCycleForm::SelectMode(int mode) {
    m_mode = std::clamp(mode, 1, 3);
    rbtnMode1->setChecked(m_mode == 1);
    rbtnMode2->setChecked(m_mode == 2);
    rbtnMode3->setChecked(m_mode == 3);
    for (QWidget* w : std::initializer_list<QWidget*>{m_labels[5], LMDSpinEdit3, LMDComboBox2})
        w->setEnabled(m_mode == 1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_labels[2], LMDComboBox1, m_labels[3], LMDSpinEdit2, m_labels[4]})
        w->setEnabled(m_mode == 2);
    for (QWidget* w : std::initializer_list<QWidget*>{m_labels[0], LMDSpinEdit1, m_labels[1], btnDays})
        w->setEnabled(m_mode == 3);
    if (m_mode == 1 && LMDComboBox2->currentIndex() < 0) LMDComboBox2->setCurrentIndex(0);
    if (m_mode == 2 && LMDComboBox1->currentIndex() < 0) LMDComboBox1->setCurrentIndex(0);
    UpdateWeekendBox();
}

void TTickmindCycleForm::UpdateWeekendBox() {
    cboxNoWeekend->setEnabled(WeekendBoxEnabled(ChosenValues(), m_opened));
}

void TTickmindCycleForm::UpdateDaysButton() {
    QStringList chosen;
    for (int d = 0; d < chklbDays->count(); ++d)
        if (chklbDays->item(d)->checkState() == Qt::Checked) chosen << chklbDays->item(d)->text();
    btnDays->setText(chosen.isEmpty() ? QStringLiteral("...") : chosen.join(QStringLiteral(", ")));
}

void TTickmindCycleForm::ToggleDays() {
    if (chklbDays->isVisible()) {
        chklbDays->hide();
        return;
    }
    chklbDays->move(btnDays->mapToGlobal(QPoint(0, btnDays->height())));
    chklbDays->resize(chklbDays->sizeHintForColumn(0) + 40, chklbDays->sizeHintForRow(0) * 7 + 8);
    chklbDays->show();
    chklbDays->setFocus();
}

bool TTickmindCycleForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chklbDays && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            chklbDays->hide(); // Esc leaves the list, not the dialog
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

CycleValues TTickmindCycleForm::ChosenValues() const {
    CycleValues v;
    v.mode = rbtnMode1->isChecked() ? 1 : rbtnMode2->isChecked() ? 2 : 3;
    if (v.mode == 1) {
        v.cycle1 = LMDComboBox2->currentIndex();
        v.cycle2 = LMDSpinEdit3->value();
    } else if (v.mode == 2) {
        v.cycle1 = LMDComboBox1->currentIndex();
        v.cycle2 = LMDSpinEdit2->value();
    } else {
        std::array<bool, 7> checked{};
        for (int d = 0; d < 7; ++d) {
            const QListWidgetItem* item = chklbDays->item(d); // none while the list is rebuilt
            checked[static_cast<std::size_t>(d)] = item && item->checkState() == Qt::Checked;
        }
        v.cycle1 = WeekdayMask(checked);
        v.cycle2 = LMDSpinEdit1->value();
    }
    v.noWeekend = !cboxNoWeekend->isEnabled() ? -1 : cboxNoWeekend->isChecked() ? 1 : 0;
    v.confirm = LMDCheckBox2->isChecked();
    return v;
}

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

void TTickmindCycleForm::btnNoCycleClick() {
    m_values = NoCycle();
    accept();
}

} // namespace tickmind
