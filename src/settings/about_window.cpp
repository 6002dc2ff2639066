/*
 * Builds the About window: logo, program name, version, a grid of status, author, web and mail
 * rows, the motto, the translation credit and OK. The language file is applied once every control
 * exists. The version number is then appended to the translated caption, and address rows without
 * an address are hidden. The credit shows the loaded translation's info or, for the author's own
 * translation, keeps its text while the spacer above the rows grows by RuleOffset.
 */
#include "about_window.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

#include "core/settings_keys.h"
#include "core/task_file.h"
#include "settings/about_texts.h"
#include "settings/settings_values.h"
#include "widgets/app_icons.h"
#include "widgets/app_services.h"
#include "widgets/shown_text.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// Entries of the window's language section, matched to object names; the names are the ones given
// with Named below.
constexpr LangBinding Table[] = {
    {0, "TTickmindAboutForm", LangProp::Title},
    {1, "lblVer", LangProp::Caption},
    {2, "LMDLabel2", LangProp::Caption},
    {3, "LMDLabel3", LangProp::Caption},
    {4, "LMDLabel4", LangProp::Caption},
    {5, "LMDLabel5", LangProp::Caption},
    {6, "LMDLabel10", LangProp::Caption},
    {7, "btnOK", LangProp::Caption},
    {8, "btnOK", LangProp::Hint},
    {9, "Label2", LangProp::Caption},
};

// Height in pixels of the spacer above the rows when the translation is the author's own; it stays
// zero otherwise.
constexpr int RuleOffset = 5;

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = Named(new QLabel(text, parent), name);
    label->setWordWrap(true);
    return label;
}

// An address row: shown, and opened by the desktop, only once the project has the address.
QLabel* LinkLabel(QWidget* parent, const char* name, std::string_view address, const QString& scheme) {
    // The shown text is the escaped address; the link is the scheme followed by the address, so
    // the mail row's link starts with mailto:.
    const QString target = QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
    auto* label =
        AddLabel(parent, name, QStringLiteral("<a href=\"%1%2\">%2</a>").arg(scheme, target.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    // Clicking the link hands it to the desktop; the connection ends with the label.
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    return label;
}

} // namespace

std::span<const LangBinding> AboutFormLanguage() {
    return Table;
}

TTickmindAboutForm::TTickmindAboutForm(AppServices& services, QWidget* mainWindow,
                                       const LanguageWarning& warn)
    : AnimatedDialog(mainWindow, services), m_services(services) {
    setObjectName(QStringLiteral("TTickmindAboutForm"));
    setWindowTitle(QLatin1String(WindowTitlePrefix) + QStringLiteral("About"));

    auto* logo = Named(new QLabel(this), "imgLogo");
    // The program icon from the resource folder, drawn at 64 by 64.
    logo->setPixmap(
        AppIcon(QString::fromStdString(services.resourceFolder), QString(), QStringLiteral("tickmind.svg"))
            .pixmap(64, 64));
    logo->setAlignment(Qt::AlignCenter);
    auto* name = AddLabel(this, "lblProgram", QStringLiteral("Tickmind"));
    QFont big = name->font();
    // 1.6 times the label's point size, and bold.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    auto* version = AddLabel(this, "lblVer", QStringLiteral("Version"));

    const AboutTexts& texts = AboutTextsFor(services.language.LanguageName());
    auto* rows = new QGridLayout;
    // Puts a caption in column 0 and the value label in column 1 of the given row, then returns
    // the value label.
    auto addRow = [&](int row, const char* labelName, const char* caption, QLabel* value) {
        rows->addWidget(AddLabel(this, labelName, QString::fromUtf8(caption)), row, 0, Qt::AlignTop);
        rows->addWidget(value, row, 1);
        return value;
    };
    addRow(0, "LMDLabel2", "Status:", AddLabel(this, "Label4", QString::fromUtf8(texts.licence.data())));
    addRow(1, "LMDLabel3", "Author:", AddLabel(this, "LMDLabel7", QString::fromUtf8(texts.author.data())));
    QLabel* web =
        addRow(2, "LMDLabel4", "Web page:", LinkLabel(this, "lblWeb", ProjectWebAddress, QString()));
    QLabel* mail = addRow(
        3, "LMDLabel5", "E-mail:", LinkLabel(this, "lblMail", ProjectMailAddress, QStringLiteral("mailto:")));
    // Column 1 takes the extra width, so long values wrap there.
    rows->setColumnStretch(1, 1);

    auto* motto = AddLabel(this, "LMDLabel10", QStringLiteral("Never forget what you have to do."));
    motto->setAlignment(Qt::AlignCenter);
    QFont italic = motto->font();
    italic.setItalic(true);
    motto->setFont(italic);
    auto* credit = new QHBoxLayout;
    credit->addWidget(AddLabel(this, "Label2", QStringLiteral("Translation:")));
    auto* translation = AddLabel(this, "Label1", QStringLiteral("Tickmind"));
    credit->addWidget(translation, 1);
    auto* ok = Named(new QPushButton(QStringLiteral("&OK"), this), "btnOK");
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logo);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    // Zero height until the author's own translation asks for RuleOffset.
    m_rule = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addSpacerItem(m_rule);
    layout->addLayout(rows);
    layout->addSpacing(8);
    layout->addWidget(motto);
    layout->addLayout(credit);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    // Applied before the version is appended, so the number follows the translated caption.
    ApplyLanguage(this, Wnd09, Table, services.language, warn);
    version->setText(version->text() + QLatin1Char(' ') + QString::fromUtf8(ProgramVersion.data()));
    // Rows for addresses the project does not have yet stay out of sight.
    for (auto [row, address] : {std::pair{2, ProjectWebAddress}, std::pair{3, ProjectMailAddress}}) {
        const bool shown = !address.empty();
        // Rows 2 and 3 are the web and mail rows added above; both the caption and the value are
        // hidden.
        rows->itemAtPosition(row, 0)->widget()->setVisible(shown);
        rows->itemAtPosition(row, 1)->widget()->setVisible(shown);
    }
    (void)web;
    (void)mail;
    const std::string& info = services.language.TranslationInfo();
    // The credit shows the translation info unless TranslationByAuthor accepts it as the author's
    // own.
    if (TranslationByAuthor(info, ProjectMailAddress)) {
        // The author's own translation: the credit keeps its design text, the rows move down.
        m_rowsOffset = RuleOffset;
        m_rule->changeSize(0, RuleOffset, QSizePolicy::Minimum, QSizePolicy::Fixed);
    } else {
        translation->setText(ShownText(info));
    }
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TTickmindAboutForm::done(int result) {
    // Forwards to AnimatedDialog unchanged.
    AnimatedDialog::done(result);
}

void TTickmindAboutForm::showEvent(QShowEvent* event) {
    // Forwards to AnimatedDialog unchanged.
    AnimatedDialog::showEvent(event);
}

} // namespace tickmind
