/*
 * Builds the Report settings page: the default report start as an optional offset from now, the
 * default length, a colour scheme chosen by radio buttons with a drawn sample, and an editable
 * charset list. Both periods are count-and-unit pairs wrapped by PeriodBox, which takes a span and
 * gives back days. LoadSettings reads the stored values into the widgets; StoreSettings writes
 * them back, the start as 0 days when the offset is off and the charset through KeptText against
 * the string last read.
 */
#include "report_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/settings_keys.h"
#include "settings/settings_texts.h"
#include "settings/settings_values.h"
#include "widgets/app_services.h"
#include "widgets/count_spin_box.h"
#include "widgets/kept_text.h"
#include "widgets/period_box.h"
#include "widgets/shown_text.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// The fallback for both periods when a stored value gives no span.
constexpr PeriodSpan WeekSpan{1, UnitWeek};
// The caption index is the button id and the stored ColorSchema value.
constexpr const char* SchemeCaptions[ColorSchemaCount] = {"light pink", "blue", "green", "brown"};

// A small picture of a report table in the scheme's colours.
QPixmap SamplePicture(int schema) {
    const SchemaColors& c = ReportSchemaColors(schema);
    // 120 by 64 pixels: a 14-pixel header band, three 11-pixel rows at y 16, 28 and 40, a 3-pixel
    // break band at y 52, and a frame.
    QPixmap picture(120, 64);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.fillRect(0, 0, 120, 14, QColor::fromRgb(c.table));
    // The rows alternate colour A, B, A as table rows do.
    const unsigned rows[3] = {c.rowA, c.rowB, c.rowA};
    for (int r = 0; r < 3; ++r)
        p.fillRect(0, 16 + r * 12, 120, 11, QColor::fromRgb(rows[r]));
    p.fillRect(0, 52, 120, 3, QColor::fromRgb(c.rowBreak));
    p.setPen(QColor::fromRgb(c.ink));
    // Four ink strokes stand for text: y 7 in the header, then 21, 33 and 45, each the middle of
    // its row; lengths alternate, ending at x 60 and 90.
    for (int r = 0; r < 4; ++r)
        p.drawLine(6, 7 + r * 12 + (r ? 2 : 0), 60 + (r % 2) * 30, 7 + r * 12 + (r ? 2 : 0));
    p.drawRect(0, 0, 119, 63);
    return picture;
}

} // namespace

TReportF::TReportF(AppServices& services, QWidget* parent) : SettingsPage(parent), m_services(services) {
    setObjectName(QStringLiteral("FReport"));
    auto* layout = new QVBoxLayout(this);

    auto* fromGroup =
        Named(new QGroupBox(QStringLiteral("Default start of the report"), this), "grboxDefRepFrom");
    auto* fromRow = new QHBoxLayout(fromGroup);
    // The box has no caption of its own; the "now +" label beside it gives the meaning.
    m_plus = Named(new QCheckBox(fromGroup), "cboxPlus");
    auto* nowPlus = Named(new QLabel(QStringLiteral("now +"), fromGroup), "Label1");
    m_fromCount = Named(new CountSpinBox(fromGroup), "spinDefFrom_1");
    m_fromUnit = Named(new QComboBox(fromGroup), "cboxDefFrom_2");
    fromRow->addWidget(m_plus);
    fromRow->addWidget(nowPlus);
    fromRow->addWidget(m_fromCount);
    fromRow->addWidget(m_fromUnit);
    fromRow->addStretch(1);
    layout->addWidget(fromGroup);

    auto* lengthGroup =
        Named(new QGroupBox(QStringLiteral("Default length of the report"), this), "grboxDefRepPeriod");
    auto* lengthRow = new QHBoxLayout(lengthGroup);
    auto* lengthCount = Named(new CountSpinBox(lengthGroup), "spinDefTo_1");
    m_lengthUnit = Named(new QComboBox(lengthGroup), "cboxDefTo_2");
    lengthRow->addWidget(lengthCount);
    lengthRow->addWidget(m_lengthUnit);
    lengthRow->addStretch(1);
    layout->addWidget(lengthGroup);

    auto* schemeGroup = Named(new QGroupBox(QStringLiteral("Color schema"), this), "grboxColorSchema");
    auto* schemeGrid = new QGridLayout(schemeGroup);
    m_schemes = new QButtonGroup(this);
    for (int tag = 0; tag < ColorSchemaCount; ++tag) {
        auto* button = new QRadioButton(QString::fromUtf8(SchemeCaptions[tag]), schemeGroup);
        // The tag is part of the name: rbColorSchema0, rbColorSchema1 and so on.
        button->setObjectName(QStringLiteral("rbColorSchema%1").arg(tag));
        m_schemes->addButton(button, tag);
        schemeGrid->addWidget(button, tag, 0);
    }
    m_sample = Named(new QLabel(schemeGroup), "imgSample");
    // The sample picture spans every scheme row in the second column.
    schemeGrid->addWidget(m_sample, 0, 1, ColorSchemaCount, 1, Qt::AlignCenter);
    layout->addWidget(schemeGroup);

    auto* charsetGroup =
        Named(new QGroupBox(QStringLiteral("Charset of the report page"), this), "grboxCharsetTag");
    auto* charsetRow = new QHBoxLayout(charsetGroup);
    m_charset = Named(new QComboBox(charsetGroup), "cboxCharset");
    // Editable so a charset missing from the list can be typed; NoInsert keeps typed text out of
    // the list while currentText still returns it.
    m_charset->setEditable(true);
    m_charset->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view name : ReportCharsets())
        m_charset->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    charsetRow->addWidget(m_charset);
    charsetRow->addStretch(1);
    layout->addWidget(charsetGroup);
    layout->addStretch(1);

    ApplyTexts();
    m_from = new PeriodBox(m_fromCount, m_fromUnit, services.sound, this);
    m_length = new PeriodBox(lengthCount, m_lengthUnit, services.sound, this);
    connect(m_plus, &QCheckBox::toggled, this, &TReportF::cboxPlusClick);
    connect(m_schemes, &QButtonGroup::idClicked, this, &TReportF::ShowSample);
}

void TReportF::ApplyTexts() {
    FillUnitItems(m_fromUnit, m_services.language);
    FillUnitItems(m_lengthUnit, m_services.language);
}

void TReportF::LoadSettings() {
    const SettingsStore& s = m_services.settings;
    const std::optional<PeriodSpan> start = StoredPeriod(Read(s, keys::DefReportStartAddition));
    // No span from the stored start means the offset is off; the fields still show one week.
    m_plus->setChecked(start.has_value());
    m_from->SetSpan(start.value_or(WeekSpan));
    m_length->SetSpan(StoredPeriod(Read(s, keys::DefReportPeriod)).value_or(WeekSpan));
    const int schema = ShownColorSchema(Read(s, keys::ColorSchema));
    // button(schema) must exist, so ShownColorSchema has to give a value below ColorSchemaCount;
    // setChecked emits no idClicked, hence the direct ShowSample call.
    m_schemes->button(schema)->setChecked(true);
    ShowSample(schema);
    m_loadedCharset = Read(s, keys::Charset);
    m_charset->setCurrentText(ShownText(m_loadedCharset));
    // Called directly because setChecked emits toggled only when the state changes.
    cboxPlusClick();
}

bool TReportF::StoreSettings() {
    const SettingsStore& s = m_services.settings;
    Write(s, keys::DefReportPeriod, m_length->Days());
    // When the offset is off, 0 days is written in place of the period shown.
    Write(s, keys::DefReportStartAddition, m_plus->isChecked() ? m_from->Days() : 0.0);
    // With no button checked, as before any load, checkedId is -1 and scheme 0 is written.
    Write(s, keys::ColorSchema, std::max(0, m_schemes->checkedId()));
    // Spaces typed around the charset are trimmed before it reaches KeptText.
    Write(s, keys::Charset, KeptText(m_loadedCharset, m_charset->currentText().trimmed()));
    return true;
}

void TReportF::ShowSample(int schema) {
    m_sample->setPixmap(SamplePicture(schema));
}

void TReportF::cboxPlusClick() {
    m_fromCount->setEnabled(m_plus->isChecked());
    m_fromUnit->setEnabled(m_plus->isChecked());
}

} // namespace tickmind
