/*
 * Builds and runs the reminder window of one task. The constructor sets the window flags, builds
 * the controls, formats the times line and then calls FormCreate. FormCreate either settles a
 * no-window task and posts its answer, or fills the controls, restores a remembered snooze and
 * starts the e-mail countdown. The snooze controls, the presets menu and the stored default snooze
 * all work on one (count, unit index) pair. Every answer passes FormCloseQuery and Finish, which
 * sets m_answered so later clicks, timers and mail results are ignored.
 */
#include "reminder_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "core/settings_keys.h"
#include "mail/mail_service.h"
#include "platform/sound_player.h"
#include "widgets/app_icons.h"
#include "widgets/app_services.h"
#include "widgets/count_spin_box.h"
#include "widgets/elided_label.h"
#include "widgets/message_dialog.h"
#include "widgets/qt_values.h"
#include "widgets/reminder_fonts.h"
#include "widgets/shown_text.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// Each entry pairs a language line of this window with an object name and the property it sets.
// The names are the objectName values given in BuildControls and the constructor, so renaming a
// control there separates it from its text.
constexpr LangBinding Table[] = {
    {0, "TMsgFrm", LangProp::Title},
    {1, "Label1", LangProp::Caption},
    {2, "cboxRemember", LangProp::Caption},
    {3, "cboxRemember", LangProp::Hint},
    {4, "btnOK", LangProp::Caption},
    {5, "btnOK", LangProp::Hint},
    {6, "cboxSnooze", LangProp::Hint},
    {7, "MnuItmEdit", LangProp::Caption},
    {8, "MnuItmEnd", LangProp::Caption},
    {11, "minutes1", LangProp::Caption},
    {12, "hours1", LangProp::Caption},
    {13, "N5minutes1", LangProp::Caption},
    {14, "N15minutes1", LangProp::Caption},
    {15, "N30minutes1", LangProp::Caption},
    {16, "N1hour1", LangProp::Caption},
    {17, "N2hours1", LangProp::Caption},
    {18, "N12hours1", LangProp::Caption},
    {19, "N1day1", LangProp::Caption},
    {20, "MnuItmSelAsDefault", LangProp::Caption},
};

// Lines 9 and 10 are messages 2700 and 2701; the lines after 20 word a failed e-mail's warning
// (mail/mail_warning_texts.cpp).

constexpr int FlashInterval = 500; // ms

// The tag is stored as the action's data; the presets menu's triggered handler reads it back and
// passes it to SnoozePreset.
QAction* AddPreset(QMenu* menu, const char* objectName, const QString& caption, int tag) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(objectName));
    a->setData(tag);
    return a;
}

} // namespace

// The span views the static Table, so it stays valid for the whole run.
std::span<const LangBinding> MsgFormLanguage() {
    return Table;
}

// The order matters: FormCreate uses the controls built by BuildControls and shows m_timesLine, so
// both must exist before it runs. The widget has no Qt parent, so its owner alone ends its life.
TMsgFrm::TMsgFrm(AppServices& services, SoundPlayer& sound, TTask& task, const ReminderSettings& snapshot,
                 QWidget* mainWindow)
    : QWidget(nullptr), m_s(services), m_sound(sound), m_task(task), m_snapshot(snapshot),
      m_mainWindow(mainWindow) {
    // Without an owner the reminder gets a task-bar button of its own; a tool window gets none.
    Qt::WindowFlags flags =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;
    if (!snapshot.showOnTaskbar) flags |= Qt::Tool;
    setWindowFlags(flags);
    setObjectName(QStringLiteral("TMsgFrm"));
    setWindowTitle(QStringLiteral("Do You remember..."));
    BuildControls();
    m_timesLine = QString::fromStdString(ReminderTimesLine(
        task, QLocale::system().dateFormat(QLocale::ShortFormat).toStdString(), services.language));
    FormCreate();
}

// Clears the flag even when the window is destroyed without an answer, so the task does not stay
// marked as shown in a reminder.
TMsgFrm::~TMsgFrm() {
    m_task.InReminder = false;
}

// Builds the top row (two icons, the name, the stay-on-top and fold buttons) and the body (times,
// text, snooze row and OK). The English captions here are the ones used when the loaded language
// does not replace them.
void TMsgFrm::BuildControls() {
    auto* outer = new QVBoxLayout(this);
    // A fixed frame: the window is as large as its controls, folded or not.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto* top = new QHBoxLayout;
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    const QPixmap picture =
        AppIcon(resources, QStringLiteral("appointment-soon"), QStringLiteral("logo.svg")).pixmap(32, 32);
    auto* image1 = new QLabel;
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(picture);
    auto* image2 = new QLabel;
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(picture);
    m_name = new ElidedLabel;
    m_name->setObjectName(QStringLiteral("lblFading"));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_name->setMinimumWidth(200);
    // The Ignored horizontal policy stops a long name from setting the width of the fixed-size
    // window; 200 pixels stays its floor.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* buttons = new QWidget;
    buttons->setObjectName(QStringLiteral("AOTAndResBtns1"));
    auto* buttonsRow = new QHBoxLayout(buttons);
    buttonsRow->setContentsMargins(0, 0, 0, 0);
    auto* aot = new QToolButton;
    aot->setObjectName(QStringLiteral("btnAlwaysOnTop"));
    aot->setCheckable(true);
    aot->setChecked(true);
    aot->setText(QStringLiteral("^"));
    auto* fold = new QToolButton;
    fold->setObjectName(QStringLiteral("btnFold"));
    fold->setCheckable(true);
    fold->setText(QStringLiteral("_"));
    buttonsRow->addWidget(aot);
    buttonsRow->addWidget(fold);
    // Changing a window flag hides a shown window, so the visibility is read first and restored
    // afterwards.
    connect(aot, &QToolButton::toggled, this, [this](bool on) {
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible) show();
    });
    connect(fold, &QToolButton::toggled, this, &TMsgFrm::Fold);

    top->addWidget(image1);
    top->addWidget(m_name, 1);
    top->addWidget(buttons);
    top->addWidget(image2);
    outer->addLayout(top);

    // m_body holds everything below the top row; Fold hides only this part.
    m_body = new QWidget;
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    m_times = new QLabel;
    m_times->setObjectName(QStringLiteral("RxLabel1"));
    m_times->setAlignment(Qt::AlignCenter);
    body->addWidget(m_times);

    m_text = new QTextEdit;
    m_text->setObjectName(QStringLiteral("mmoTekst"));
    m_text->setReadOnly(true);
    m_text->setFrameStyle(QFrame::NoFrame);
    m_text->setFocusPolicy(Qt::ClickFocus);
    // The read-only text takes the window colour as its base, so it looks like part of the window
    // rather than an input field.
    QPalette window = m_text->palette();
    window.setColor(QPalette::Base, window.color(QPalette::Window));
    m_text->setPalette(window);
    body->addWidget(m_text, 1);

    auto* snoozeRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Remind me again after"));
    label->setObjectName(QStringLiteral("Label1"));
    m_spin = new CountSpinBox;
    m_spin->setObjectName(QStringLiteral("spinSnooze"));
    m_spin->setRange(SnoozeCountMin, SnoozeCountMax);
    m_spin->setValue(1);
    m_unit = new QComboBox;
    m_unit->setObjectName(QStringLiteral("cboxSnooze"));
    // Item 0 is blank, so unit indices 1 to 4 stand for minutes, hours, days and weeks. ApplyTexts
    // rewrites these items in the same order.
    m_unit->addItems({QString(), QStringLiteral("minute(s)"), QStringLiteral("hour(s)"),
                      QStringLiteral("day(s)"), QStringLiteral("week(s)")});
    // Index -1 leaves no unit chosen. The remember box stays disabled until FormCreate restores a
    // remembered choice or the user picks one.
    m_unit->setCurrentIndex(-1);

    auto* presets = new QMenu(this);
    presets->setObjectName(QStringLiteral("PopupMenu2"));
    m_selAsDefault = presets->addAction(QStringLiteral("selected as default"));
    m_selAsDefault->setObjectName(QStringLiteral("MnuItmSelAsDefault"));
    m_selAsDefault->setEnabled(false);
    presets->addSeparator();
    QMenu* minutes = presets->addMenu(QStringLiteral("minute(s)"));
    minutes->setObjectName(QStringLiteral("minutes1"));
    static const char* const minuteNames[] = {"N1minute1",   "N3minutes1",  "N10minutes1",
                                              "N20minutes1", "N25minutes1", "N45minutes1"};
    // Tags 7 to 12 form the minutes submenu; the name comes from tag - 7, so tag 9 is
    // "N10minutes1". Each caption is the preset's count.
    for (int tag = 7; tag <= 12; ++tag)
        AddPreset(minutes, minuteNames[tag - 7], QString::number(SnoozePreset(tag).count), tag);
    QMenu* hours = presets->addMenu(QStringLiteral("hours"));
    hours->setObjectName(QStringLiteral("hours1"));
    static const char* const hourNames[] = {"N2hours2", "N3hours1", "N4hours1", "N5hours1",
                                            "N6hours1", "N7hours1", "N8hours1"};
    // Tags 13 to 19 form the hours submenu; the name comes from tag - 13, so tag 13 is "N2hours2".
    for (int tag = 13; tag <= 19; ++tag)
        AddPreset(hours, hourNames[tag - 13], QString::number(SnoozePreset(tag).count), tag);
    presets->addSeparator();
    static const char* const mainNames[] = {"N5minutes1", "N15minutes1", "N30minutes1", "N1hour1",
                                            "N2hours1",   "N12hours1",   "N1day1"};
    static const char* const mainCaptions[] = {"5 minutes", "15 minutes", "30 minutes", "1 hour",
                                               "2 hours",   "12 hours",   "1 day"};
    for (int tag = 0; tag <= 6; ++tag)
        AddPreset(presets, mainNames[tag], QLatin1String(mainCaptions[tag]), tag);
    presets->addSeparator();
    // The default snooze gets its text and the button's hint from LoadDefaultSnooze; the bold face
    // marks it as the default.
    m_defSnooze = presets->addAction(QString());
    m_defSnooze->setObjectName(QStringLiteral("MnuItmDefSnooze"));
    QFont defFont = m_defSnooze->font();
    defFont.setBold(true);
    m_defSnooze->setFont(defFont);
    // The two special actions are tested first because they carry no data; every other action with
    // data is a preset tag from 0 to 19.
    connect(presets, &QMenu::triggered, this, [this](QAction* a) {
        if (a == m_selAsDefault)
            StoreDefaultSnooze();
        else if (a == m_defSnooze)
            DefaultSnoozeClick();
        else if (a->data().isValid())
            PredefTimeMenuClick(a->data().toInt());
    });

    // In MenuButtonPopup mode the main part applies the default snooze, and the arrow opens the
    // presets.
    m_snoozeButton = new QToolButton;
    m_snoozeButton->setObjectName(QStringLiteral("LMDSpeedButton1"));
    m_snoozeButton->setMenu(presets);
    m_snoozeButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_snoozeButton->setIcon(
        AppIcon(resources, QStringLiteral("alarm-symbolic"), QStringLiteral("tab-hot.svg")));
    connect(m_snoozeButton, &QToolButton::clicked, this, &TMsgFrm::DefaultSnoozeClick);

    m_remember = new QCheckBox(QStringLiteral("remember"));
    m_remember->setObjectName(QStringLiteral("cboxRemember"));
    m_remember->setEnabled(false);

    snoozeRow->addWidget(label);
    snoozeRow->addWidget(m_spin);
    snoozeRow->addWidget(m_unit);
    snoozeRow->addWidget(m_snoozeButton);
    snoozeRow->addWidget(m_remember);
    snoozeRow->addStretch(1);

    auto* answers = new QMenu(this);
    answers->setObjectName(QStringLiteral("PopupMenu1"));
    m_edit = answers->addAction(QStringLiteral("&Edit task..."));
    m_edit->setObjectName(QStringLiteral("MnuItmEdit"));
    answers->addSeparator();
    m_end = answers->addAction(QStringLiteral("En&d this task"));
    m_end->setObjectName(QStringLiteral("MnuItmEnd"));
    // The End action is enabled in FormCreate, and only for a task whose CycleMode is not 0.
    m_end->setEnabled(false);
    connect(m_edit, &QAction::triggered, this, &TMsgFrm::EditTaskClick);
    connect(m_end, &QAction::triggered, this, &TMsgFrm::EndCycleClick);

    m_ok = new QToolButton;
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setText(QStringLiteral("&OK"));
    m_ok->setToolTip(QStringLiteral("Closes this window."));
    m_ok->setMenu(answers);
    m_ok->setPopupMode(QToolButton::MenuButtonPopup);
    m_ok->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(m_ok, &QToolButton::clicked, this, &TMsgFrm::btnOKClick);
    snoozeRow->addWidget(m_ok);
    body->addLayout(snoozeRow);
    outer->addWidget(m_body, 1);

    // A change made through ShowSnooze reaches this slot, but m_suspendChange makes it return at
    // once.
    connect(m_spin, &QSpinBox::valueChanged, this, &TMsgFrm::spinSnoozeChange);
    // An emptied count becomes 1 with a beep when the box is left, not the value it had before.
    m_spin->onEmptied = [this] { m_s.sound.Play(SoundEvent::Default); };
    connect(m_unit, &QComboBox::currentIndexChanged, this, &TMsgFrm::cboxSnoozeChange);

    // Single-shot e-mail countdown, started in FormCreate only when the task sends mail; its
    // interval also tells Timer1Timer and IpSmtpClient1TaskComplete how long the wait was.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TMsgFrm::Timer1Timer);
    m_flashTimer = new QTimer(this);
    m_flashTimer->setObjectName(QStringLiteral("FlashTimer"));
    m_flashTimer->setInterval(FlashInterval);
    connect(m_flashTimer, &QTimer::timeout, this, &TMsgFrm::ToggleFlash);
}

void TMsgFrm::ApplyTexts() {
    // The reminder never raises the faulty-language warning: it could fire a reminder itself.
    ApplyLanguage(this, Wnd04, Table, m_s.language, {});
    QStringList items{QString()};
    const char* const fallbacks[] = {"minute(s)", "hour(s)", "day(s)", "week(s)"};
    for (int i = 0; i < 4; ++i)
        items << LanguageLineOr(m_s.language, SecData, 5 + i, fallbacks[i]);
    m_suspendChange = true;
    for (int i = 0; i < items.size(); ++i)
        m_unit->setItemText(i, items[i]);
    m_suspendChange = false;
    FitDropDownWidth(m_unit, 0);
}

// The default snooze caption is built from the combo's item texts, so LoadDefaultSnooze must run
// after ApplyTexts to use the new language.
void TMsgFrm::ReapplyLanguage() {
    ApplyTexts();
    LoadDefaultSnooze();
}

void TMsgFrm::SetShowOnTaskbar(bool shown) {
    // Returns when nothing needs to change: a Tool window (no task-bar button) asked for shown =
    // false, or a normal window asked for shown = true.
    if ((windowType() == Qt::Tool) != shown) return;
    const bool visible = isVisible();
    Qt::WindowFlags flags =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;
    if (!shown) flags |= Qt::Tool;
    setWindowFlags(flags); // hides the window
    if (visible) show();
}

// A NoWindow task is settled at once and answered through a posted call, without the window ever
// being shown. Any other task gets its texts, fonts, default and remembered snooze, and e-mail
// countdown here.
void TMsgFrm::FormCreate() {
    ApplyTexts();
    // The spin box and the snooze button take the combo's height so the snooze row lines up.
    m_spin->setFixedHeight(m_unit->sizeHint().height());
    m_snoozeButton->setFixedHeight(m_unit->sizeHint().height());

    if (m_task.NoWindow) {
        SettleWithoutWindow(m_task, m_s.clock);
        const std::int32_t id = m_task.ID;
        const bool sendNow = m_task.SendSMS && m_task.WaitForSMS == 0;
        // An immediate send counts as elapsed, so FormCloseQuery does not hold the window.
        // Interval 0 marks the send as immediate rather than a real wait.
        if (sendNow) {
            m_countdownElapsed = true;
            m_timer->setInterval(0);
        }
        // Set before the send starts, so a mail result for this window is ignored and
        // TMsgThread::ShowWindow never shows it.
        m_answered = true;
        // The mail service owns the send: it goes on after this window is destroyed.
        if (sendNow) SendMail();
        // Posted, so that whoever built this window can connect before the answer arrives.
        QMetaObject::invokeMethod(
            this,
            [this, id, sendNow] {
                if (sendNow) Q_EMIT countdownElapsed();
                Q_EMIT answered(id, false);
            },
            Qt::QueuedConnection);
        return;
    }

    m_name->SetFullText(ShownText(m_task.Name));
    m_name->setToolTip(m_name->FullText());
    m_times->setText(m_timesLine);
    LoadNameAndTextFonts();
    m_text->setPlainText(ShownLines(m_task.Text));
    LoadDefaultSnooze();
    // End only makes sense for a task that repeats.
    m_end->setEnabled(m_task.CycleMode != 0);

    const SnoozeChoice remembered = OpenReminder(m_task, m_s.clock);
    // A unit of -1 or less means nothing was remembered. Otherwise the stored choice is shown and
    // remember starts checked, so OK keeps it unless the user clears the box.
    if (remembered.unit >= 0) {
        ShowSnooze(remembered);
        m_remember->setChecked(true);
        m_remember->setEnabled(true);
        m_selAsDefault->setEnabled(true);
    }

    if (m_task.SendSMS) {
        // A zero wait becomes 50 ms: the mail starts almost at once, yet Timer1Timer does not
        // count it as elapsed. Otherwise minutes become milliseconds; 30 gives 1,800,000. The
        // result is capped at INT_MAX, because 40,000 minutes would be 2.4e9 ms.
        const long long ms = m_task.WaitForSMS == 0 ? 50LL : m_task.WaitForSMS * 60000LL;
        m_timer->start(static_cast<int>(std::min<long long>(ms, INT_MAX)));
    }
}

// Each font starts from the reminder default built on the widget's current font, then takes the
// stored setting over it, colour included.
void TMsgFrm::LoadNameAndTextFonts() {
    TFontSpec name = DefaultReminderNameFont(m_name->font());
    Read(m_s.settings, keys::FontForName, name);
    m_name->setFont(ToQFont(name, m_name->font()));
    QPalette namePalette = m_name->palette();
    namePalette.setColor(QPalette::WindowText, ToQColor(name.color, namePalette));
    m_name->setPalette(namePalette);
    const bool flashing = Read(m_s.settings, keys::FlashingFont) == 1;
    m_name->setProperty("flashing", flashing);
    if (flashing) m_flashTimer->start();

    TFontSpec text = DefaultReminderTextFont(m_text->font());
    Read(m_s.settings, keys::FontForText, text);
    m_text->setFont(ToQFont(text, m_text->font()));
    QPalette textPalette = m_text->palette();
    textPalette.setColor(QPalette::Text, ToQColor(text.color, textPalette));
    m_text->setPalette(textPalette);

    Qt::Alignment align = Qt::AlignHCenter;
    // Stored justification 0 is left and 1 is right; any other value keeps the text centred.
    switch (Read(m_s.settings, keys::Justification)) {
    case 0:
        align = Qt::AlignLeft;
        break;
    case 1:
        align = Qt::AlignRight;
        break;
    default:
        break;
    }
    QTextOption option = m_text->document()->defaultTextOption();
    option.setAlignment(align);
    m_text->document()->setDefaultTextOption(option);
}

void TMsgFrm::ToggleFlash() {
    // The alternate colour is "none": the name blinks away and back.
    m_flashOn = !m_flashOn;
    QPalette p = m_name->palette();
    QColor c = p.color(QPalette::WindowText);
    // Only the alpha changes, so the stored name colour comes back on every other tick (every 500
    // ms).
    c.setAlpha(m_flashOn ? 255 : 0);
    p.setColor(QPalette::WindowText, c);
    m_name->setPalette(p);
}

// Parses the stored default, then builds its caption from the combo's current unit names in index
// order. The same caption becomes the snooze button's hint.
void TMsgFrm::LoadDefaultSnooze() {
    m_defaultSnooze = ParseDefSoozeTime(Read(m_s.settings, keys::DefSoozeTime));
    std::array<std::string, SnoozeUnitCount> names;
    for (int i = 0; i < SnoozeUnitCount; ++i)
        names[static_cast<std::size_t>(i)] = m_unit->itemText(i).toStdString();
    m_defSnooze->setText(QString::fromStdString(DefaultSnoozeCaption(m_defaultSnooze, names)));
    // The button applies this snooze: its hint says which.
    m_snoozeButton->setToolTip(m_defSnooze->text());
}

// Saves the shown count and unit as the new default, then reloads it so the menu caption and the
// button hint follow.
void TMsgFrm::StoreDefaultSnooze() {
    m_defaultSnooze = {m_spin->value(), m_unit->currentIndex()};
    Write(m_s.settings, keys::DefSoozeTime, FormatDefSoozeTime(m_defaultSnooze));
    LoadDefaultSnooze();
}

// Sets both controls with the change handlers muted, so a programmatic choice is not corrected,
// does not beep and does not re-enable remember.
void TMsgFrm::ShowSnooze(const SnoozeChoice& choice) {
    m_suspendChange = true;
    m_spin->setValue(choice.count);
    m_unit->setCurrentIndex(choice.unit);
    m_suspendChange = false;
}

SnoozeChoice TMsgFrm::CurrentSnooze() const {
    return {m_spin->value(), m_unit->currentIndex()};
}

// "Selected as default" is enabled exactly when remember is, which depends on whether the shown
// choice is complete.
void TMsgFrm::UpdateRememberEnabled() {
    m_remember->setEnabled(IsCompleteSnooze(CurrentSnooze()));
    m_selAsDefault->setEnabled(m_remember->isEnabled());
}

void TMsgFrm::EnableRemember() {
    m_remember->setEnabled(true);
    m_selAsDefault->setEnabled(true);
}

// If CarrySnoozeCount returns a correction, the correction is shown through ShowSnooze (so this
// slot is not re-entered) and a beep sounds. Remember then follows the final choice.
void TMsgFrm::spinSnoozeChange() {
    if (m_suspendChange) return;
    const SnoozeCorrection carry = CarrySnoozeCount(CurrentSnooze());
    if (carry.beep) {
        ShowSnooze(carry.choice);
        m_s.sound.Play(SoundEvent::Default);
    }
    UpdateRememberEnabled();
}

// Remember is decided from the newly chosen unit before any clamp; a clamp corrects the shown
// choice through ShowSnooze and beeps.
void TMsgFrm::cboxSnoozeChange() {
    if (m_suspendChange) return;
    UpdateRememberEnabled();
    const SnoozeCorrection clamp = ClampSnoozeCount(CurrentSnooze());
    if (clamp.beep) {
        ShowSnooze(clamp.choice);
        m_s.sound.Play(SoundEvent::Default);
    }
}

void TMsgFrm::PredefTimeMenuClick(int tag) {
    ShowSnooze(SnoozePreset(tag));
    EnableRemember();
}

// Applies the stored default, which the main button click also reaches; m_defaultSnooze comes from
// LoadDefaultSnooze.
void TMsgFrm::DefaultSnoozeClick() {
    ShowSnooze({m_defaultSnooze.value, m_defaultSnooze.unit});
    m_remember->setEnabled(true);
}

void TMsgFrm::Timer1Timer() {
    // Stopped first so that a later start() in FormCreate or elsewhere cannot chain a second send.
    // The signal is emitted even for the 50 ms immediate send.
    m_timer->stop();
    // Only a real wait counts as elapsed; the immediate send of a zero wait leaves the window open.
    if (m_timer->interval() > 50) m_countdownElapsed = true;
    Q_EMIT countdownElapsed();
    SendMail();
}

void TMsgFrm::SendMail() {
    // Sends at most once per window: m_sendId is non-zero after the first send. Without a mail
    // service nothing is sent. UniqueConnection prevents a second connection from a repeated call.
    if (m_sendId != 0 || !m_s.mail) return;
    connect(m_s.mail, &MailService::sendFinished, this, &TMsgFrm::IpSmtpClient1TaskComplete,
            Qt::UniqueConnection);
    m_sendId = m_s.mail->Send(m_snapshot, m_task.Name, m_task.Text, ReadMailWarningTexts(m_s.language));
}

bool TMsgFrm::IsSending() const {
    // True only while the mail service still reports this window's send as busy.
    return m_sendId != 0 && m_s.mail && m_s.mail->IsBusy(m_sendId);
}

void TMsgFrm::IpSmtpClient1TaskComplete(std::uint64_t sendId, bool accepted) {
    // The mail service reports every send on one signal, so results for other ids are dropped
    // here, as are results that arrive after an answer.
    if (sendId != m_sendId || m_answered) return;
    // Only an SMTP server's acceptance at the end of a real wait answers the reminder. A failed
    // send leaves it open: nobody has seen it and the warning task is already added.
    if (accepted && m_snapshot.useSmtp && m_countdownElapsed && m_timer->interval() != 0) btnOKClick();
}

// With the fixed-size layout, adjustSize shrinks the window to the top row when folded and grows
// it back when unfolded.
void TMsgFrm::Fold(bool folded) {
    m_body->setVisible(!folded);
    adjustSize();
}

// A window whose e-mail was started at once may not close until the e-mail is on its way;
// a failed send's warning task is added by the mail service when the result comes.
bool TMsgFrm::FormCloseQuery() {
    // Example: a window shown with a zero wait has started its mail at 50 ms but is not elapsed,
    // so every close is refused with message 2701 while that send is busy.
    if (m_countdownElapsed || !m_task.SendSMS || !IsSending()) return true;
    MessageDialog(this, MessageCaption(), QString::fromStdString(m_s.language.GetMessageText(2701)),
                  MsgKind::Warning, MsgButton::OK, MrOk, m_s.language, m_s.sound);
    return false;
}

void TMsgFrm::btnOKClick() {
    // m_answered stops a second answer. FormCloseQuery may refuse while the immediate e-mail is in
    // flight.
    if (m_answered || !FormCloseQuery()) return;
    // Stopping the countdown keeps a pending timer from starting a mail after the answer.
    m_timer->stop();
    AnswerOk(m_task, CurrentSnooze(), m_remember->isChecked(), m_editRequested, m_s.clock);
    Finish(m_task.ID, m_editRequested);
}

void TMsgFrm::EditTaskClick() {
    if (m_answered) return;
    // The edit request travels with the OK answer; AnswerOk and Finish both read it.
    m_editRequested = true;
    btnOKClick();
}

void TMsgFrm::EndCycleClick() {
    // Also rejected for a task without a cycle, even if the action were triggered directly.
    if (m_answered || m_task.CycleMode == 0 || !FormCloseQuery()) return;
    m_timer->stop();
    AnswerEnd(m_task);
    Finish(m_task.ID, false);
}

// m_answered is set before the signal so any re-entrant click or mail result is ignored. The
// window is only hidden; the receiver of answered destroys it.
void TMsgFrm::Finish(std::int32_t id, bool edit) {
    m_answered = true;
    m_flashTimer->stop();
    m_sound.Stop();
    hide();
    Q_EMIT answered(id, edit);
}

void TMsgFrm::closeEvent(QCloseEvent* event) {
    // Only the window's own commands close it; the window manager's close is refused.
    if (!m_answered)
        event->ignore();
    else
        event->accept();
}

// The text takes focus even though it only accepts click focus. A visible but minimised main
// window is restored along with the reminder.
void TMsgFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_text->setFocus();
    if (m_mainWindow && m_mainWindow->isVisible() && m_mainWindow->isMinimized())
        m_mainWindow->setWindowState(m_mainWindow->windowState() & ~Qt::WindowMinimized);
}

} // namespace tickmind
