/*
 * Builds the Remind window settings page: a label sampling the task name font, a read-only text
 * sample for the text font, a flashing switch and three alignment buttons. LoadSettings reads both
 * fonts over the reminder's defaults and passes them through SaneFont; StoreSettings writes a font
 * only when it differs from what was read. The font buttons open QFontDialog and show the result
 * on the matching sample, and the alignment group aligns every paragraph of the text sample. A
 * half-second timer turns the name sample's text opaque and transparent in turn while flashing is
 * on and the page is visible.
 */
#include "remind_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "config/apply_language.h"
#include "core/settings_keys.h"
#include "settings/settings_values.h"
#include "widgets/app_services.h"
#include "widgets/qt_values.h"
#include "widgets/reminder_fonts.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

constexpr int SampleTextLine = 73;
constexpr const char* AlignNames[3] = {"rbtnLeft", "rbtnCenter", "rbtnRight"};
constexpr const char* AlignCaptions[3] = {"left", "center", "right"};
// The three arrays share the button id as index: 0 left, 1 center, 2 right, which SetAlignment and
// the stored justification rely on.
constexpr Qt::Alignment Alignments[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};

} // namespace

TRemindF::TRemindF(AppServices& services, QWidget* parent) : SettingsPage(parent), m_services(services) {
    setObjectName(QStringLiteral("FRemind"));
    auto* layout = new QVBoxLayout(this);

    auto* nameGroup = Named(new QGroupBox(QStringLiteral("Task name"), this), "GroupBox1");
    auto* nameGrid = new QGridLayout(nameGroup);
    m_nameSample = Named(new QLabel(QStringLiteral("Sample task"), nameGroup), "lblFading");
    m_nameSample->setAlignment(Qt::AlignCenter);
    m_nameSample->setMinimumHeight(40);
    auto* nameFont = Named(new QPushButton(QStringLiteral("&Font..."), nameGroup), "btnNameFont");
    m_flashing = Named(new QCheckBox(QStringLiteral("flashing"), nameGroup), "cboxFlashing");
    // The name sample spans both rows beside the font button and the flashing box.
    nameGrid->addWidget(m_nameSample, 0, 0, 2, 1);
    nameGrid->addWidget(nameFont, 0, 1);
    nameGrid->addWidget(m_flashing, 1, 1);
    nameGrid->setColumnStretch(0, 1);
    layout->addWidget(nameGroup);

    auto* textGroup = Named(new QGroupBox(QStringLiteral("Task text"), this), "GroupBox2");
    auto* textGrid = new QGridLayout(textGroup);
    m_textSample = Named(new QTextEdit(textGroup), "mmoTekst");
    m_textSample->setReadOnly(true);
    m_textSample->setMaximumHeight(90);
    auto* textFont = Named(new QPushButton(QStringLiteral("&Font..."), textGroup), "btnTextFont");
    textGrid->addWidget(m_textSample, 0, 0, 4, 1);
    textGrid->addWidget(textFont, 0, 1);
    m_alignment = new QButtonGroup(this);
    for (int tag = 0; tag < 3; ++tag) {
        auto* button =
            Named(new QRadioButton(QString::fromUtf8(AlignCaptions[tag]), textGroup), AlignNames[tag]);
        m_alignment->addButton(button, tag);
        textGrid->addWidget(button, tag + 1, 1);
    }
    textGrid->setColumnStretch(0, 1);
    layout->addWidget(textGroup);
    layout->addStretch(1);

    m_twinkle = new QTimer(this);
    // 500 ms per phase, so the name hides and shows again once a second.
    m_twinkle->setInterval(500);
    connect(m_twinkle, &QTimer::timeout, this, &TRemindF::Twinkle);
    // Tag 0 picks the name sample and font, tag 1 the text ones, in FontClick.
    connect(nameFont, &QPushButton::clicked, this, [this] { FontClick(0); });
    connect(textFont, &QPushButton::clicked, this, [this] { FontClick(1); });
    connect(m_alignment, &QButtonGroup::idClicked, this, &TRemindF::SetAlignment);
    connect(m_flashing, &QCheckBox::toggled, this, &TRemindF::cboxFlashingClick);
    // The defaults come from the samples' fonts as built, before any stored font is shown on them.
    m_nameDefault = DefaultReminderNameFont(m_nameSample->font());
    m_textDefault = DefaultReminderTextFont(m_textSample->font());
    ApplyTexts();
}

void TRemindF::ApplyTexts() {
    const QString sample = LanguageLineOr(m_services.language, Wnd07, SampleTextLine,
                                          "This is how the text^of a task is shown.");
    // setPlainText replaces the paragraphs and drops their alignment, so the checked one is
    // applied again; before any button is checked the id is -1 and this is skipped.
    m_textSample->setPlainText(QString(sample).replace(QLatin1Char('^'), QLatin1Char('\n')));
    if (m_alignment->checkedId() >= 0) SetAlignment(m_alignment->checkedId());
}

void TRemindF::LoadSettings() {
    const SettingsStore& s = m_services.settings;
    // The read copy starts as the default, then Read fills it from FontForName; SaneFont checks
    // the result against the default.
    m_nameRead = m_nameDefault;
    Read(s, keys::FontForName, m_nameRead);
    m_nameFont = SaneFont(m_nameRead, m_nameDefault);
    m_textRead = m_textDefault;
    Read(s, keys::FontForText, m_textRead);
    m_textFont = SaneFont(m_textRead, m_textDefault);
    ShowSampleFont(m_nameSample, m_nameFont, false);
    ShowSampleFont(m_textSample, m_textFont, true);
    // Only exactly 1 counts as flashing, unlike the nonzero rule of the flag boxes; StoreSettings
    // writes 1 or 0.
    m_flashing->setChecked(Read(s, keys::FlashingFont) == 1);
    const int tag = TagOfJustification(Read(s, keys::Justification));
    // button(tag) must exist, so TagOfJustification has to give 0, 1 or 2; setChecked emits no
    // idClicked, hence the direct SetAlignment call.
    m_alignment->button(tag)->setChecked(true);
    SetAlignment(tag);
    // Starts or stops the timer for the loaded state, since setChecked emits toggled only on a
    // change.
    cboxFlashingClick();
}

bool TRemindF::StoreSettings() {
    const SettingsStore& s = m_services.settings;
    // Comparing with the read font keeps an untouched font unwritten; the read copies then follow,
    // so the next store writes only newer changes.
    if (m_nameFont != m_nameRead) Write(s, keys::FontForName, m_nameFont);
    if (m_textFont != m_textRead) Write(s, keys::FontForText, m_textFont);
    m_nameRead = m_nameFont;
    m_textRead = m_textFont;
    Write(s, keys::FlashingFont, m_flashing->isChecked() ? 1 : 0);
    // With no button checked, checkedId is -1 and tag 0 is written.
    Write(s, keys::Justification, JustificationOfTag(std::max(0, m_alignment->checkedId())));
    return true;
}

void TRemindF::ShowSampleFont(QWidget* sample, const TFontSpec& font, bool text) {
    sample->setFont(ToQFont(font, sample->font()));
    QPalette palette = sample->palette();
    const QPalette::ColorRole role = text ? QPalette::Text : QPalette::WindowText;
    // The text sample paints with the Text role and the label with WindowText, so each gets the
    // font's colour in its own role.
    palette.setColor(role, ToQColor(font.color, palette));
    sample->setPalette(palette);
}

void TRemindF::FontClick(int tag) {
    QWidget* sample = tag == 0 ? static_cast<QWidget*>(m_nameSample) : m_textSample;
    TFontSpec& spec = tag == 0 ? m_nameFont : m_textFont;
    bool ok = false;
    // Cancel leaves the spec as it was. The dialog has no colour, so FromQFont takes the spec's
    // own colour, and SaneFont checks the result against the current spec.
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(spec, sample->font()), this);
    if (!ok) return;
    spec = SaneFont(FromQFont(chosen, spec.color), spec);
    ShowSampleFont(sample, spec, tag == 1);
}

void TRemindF::SetAlignment(int tag) {
    // Ids outside the three buttons, such as -1 for none checked, are ignored.
    if (tag < 0 || tag > 2) return;
    QTextCursor cursor(m_textSample->document());
    // The whole document is selected so every paragraph, including those split at '^', gets the
    // alignment.
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(Alignments[tag]);
    cursor.mergeBlockFormat(format);
}

void TRemindF::cboxFlashingClick() {
    // Runs on toggle, show and hide; the timer runs only while both conditions hold.
    if (m_flashing->isChecked() && isVisible()) {
        m_twinkle->start();
        return;
    }
    m_twinkle->stop();
    // Set to false so the Twinkle call below flips it to true and draws the name fully opaque.
    m_twinkleOn = false;
    Twinkle(); // back to its own colour
}

void TRemindF::showEvent(QShowEvent* event) {
    SettingsPage::showEvent(event);
    cboxFlashingClick();
}

void TRemindF::hideEvent(QHideEvent* event) {
    SettingsPage::hideEvent(event);
    cboxFlashingClick();
}

void TRemindF::Twinkle() {
    // Each tick flips between alpha 255 and 0; the colour is taken from m_nameFont each time, so a
    // newly chosen colour shows on the next tick.
    m_twinkleOn = !m_twinkleOn;
    QPalette palette = m_nameSample->palette();
    QColor colour = ToQColor(m_nameFont.color, palette);
    colour.setAlpha(m_twinkleOn ? 255 : 0);
    palette.setColor(QPalette::WindowText, colour);
    m_nameSample->setPalette(palette);
}

} // namespace tickmind
