/*
 * Builds the settings dialog: a tree on the left whose nodes select pages in a stacked area, with
 * OK, Cancel and Apply below. The constructor creates the pages (the SMS page only through a
 * hook), applies the language, loads every page's values and reopens the page stored under
 * LastGroup; done writes the current page back there on any close. Apply stores all pages in one
 * batch and then calls the applied hook. When the Others page reports a changed language, Apply
 * asks switchLanguage to load it, reapplying the texts on success and restoring the previous file
 * on failure. OK accepts only when Apply reports that every page stored.
 */
#include "settings_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/settings_keys.h"
#include "settings/confirmation_page.h"
#include "settings/network_page.h"
#include "settings/others_page.h"
#include "settings/remind_page.h"
#include "settings/report_page.h"
#include "settings/settings_language.h"
#include "settings/settings_texts.h"
#include "settings/sounds_page.h"
#include "settings/startup_page.h"
#include "settings/tray_page.h"
#include "widgets/app_services.h"
#include "widgets/message_dialog.h"
#include "widgets/qt_values.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

constexpr int FirstNodeLine = 4;
constexpr const char* NodeCaptions[SettingsPageCount] = {
    "Startup", "Confirmation", "SMS", "Tray", "Sounds", "Network", "Report", "Remind window", "Others",
};
// The drop-down lists widened to their longest item.
constexpr const char* WidenedBoxes[] = {"cboxDefFrom_2",  "cboxDefTo_2",  "cboxCharset", "cboxDefPeriod_2",
                                        "cboxDefStart_2", "cboxLanguage", "cboxGateways"};
// Each spin box as tall as the unit box beside it.
constexpr std::pair<const char*, const char*> SpinBesideUnit[] = {
    {"spinDefFrom_1", "cboxDefFrom_2"},
    {"spinDefTo_1", "cboxDefTo_2"},
    {"spinDefPeriod_1", "cboxDefPeriod_2"},
    {"spinDefStart_1", "cboxDefStart_2"},
};
// Each node carries its page index, because tree rows and page indices differ when the SMS page is
// missing: row 2 is then Tray, which is index 3.
constexpr int PageRole = Qt::UserRole;

} // namespace

TTickmindSettingsForm::TTickmindSettingsForm(AppServices& services, QWidget* mainWindow, Hooks hooks,
                                             const LanguageWarning& warn)
    : AnimatedDialog(mainWindow, services), m_services(services), m_hooks(std::move(hooks)), m_warn(warn) {
    setObjectName(QStringLiteral("TTickmindSettingsForm"));
    setWindowTitle(QLatin1String(WindowTitlePrefix) + QStringLiteral("Settings"));

    m_groups = Named(new QTreeWidget(this), "tvGroups");
    m_groups->setHeaderHidden(true);
    m_groups->setRootIsDecorated(false);
    m_groups->setFixedWidth(150);
    m_pageArea = new QStackedWidget(this);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));

    // The order must follow SettingsPageIndex. The node captions, the language tables and the
    // casts to TStartupF and TOthersF all rely on it.
    m_pages = {
        new TStartupF(services, m_pageArea),
        new TConfirmationF(services, m_pageArea),
        m_hooks.smsPage ? m_hooks.smsPage(m_pageArea) : nullptr,
        new TTrayF(services, m_pageArea),
        new TSoundsF(services, m_pageArea),
        new TNetworkF(services, m_pageArea),
        new TReportF(services, m_pageArea),
        new TRemindF(services, m_pageArea),
        new TOthersF(services, m_pageArea),
    };
    for (int i = 0; i < SettingsPageCount; ++i) {
        SettingsPage* page = m_pages[static_cast<std::size_t>(i)];
        // A missing page gets neither a stacked widget nor a node. Its m_nodes slot stays null,
        // which SelectPage checks.
        if (!page) continue;
        m_pageArea->addWidget(page);
        auto* node = new QTreeWidgetItem(m_groups, {QString::fromUtf8(NodeCaptions[i])});
        node->setData(0, PageRole, i);
        m_nodes[static_cast<std::size_t>(i)] = node;
    }

    m_okButton = Named(new QPushButton(QStringLiteral("&OK"), this), "btnOK");
    m_okButton->setDefault(true);
    m_cancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), this), "btnCancel");
    m_applyButton = Named(new QPushButton(QStringLiteral("&Apply"), this), "btnApply");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_applyButton);
    auto* top = new QHBoxLayout;
    top->addWidget(m_groups);
    top->addWidget(m_pageArea, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(620, 460);

    connect(m_groups, &QTreeWidget::currentItemChanged, this, &TTickmindSettingsForm::tvGroupsChange);
    connect(m_okButton, &QPushButton::clicked, this, &TTickmindSettingsForm::btnOKClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_applyButton, &QPushButton::clicked, this, &TTickmindSettingsForm::btnApplyClick);

    // FormCreate: the language, every page's values, the page shown last.
    ApplyFormLanguage();
    for (SettingsPage* page : m_pages)
        if (page) page->LoadSettings();
    // The second argument tells PageOfLastGroup whether a stored 2 still has a page to open.
    SelectPage(PageOfLastGroup(Read(services.settings, keys::LastGroup), m_pages[PageSms] != nullptr));
    // Runs after the language and values are in place, since a combo box's size hint depends on
    // its items.
    for (const auto& [spin, unit] : SpinBesideUnit) {
        auto* spinBox = findChild<QSpinBox*>(QLatin1String(spin));
        auto* unitBox = findChild<QComboBox*>(QLatin1String(unit));
        if (spinBox && unitBox) spinBox->setFixedHeight(unitBox->sizeHint().height());
    }
}

int TTickmindSettingsForm::CurrentPage() const {
    const QTreeWidgetItem* node = m_groups->currentItem();
    // With no current node, this reports Startup.
    return node ? node->data(0, PageRole).toInt() : PageStartup;
}

void TTickmindSettingsForm::SelectPage(int index) {
    // Falls back to Startup for an index out of range or for a page without a node.
    if (index < 0 || index >= SettingsPageCount || !m_nodes[static_cast<std::size_t>(index)])
        index = PageStartup;
    m_groups->setCurrentItem(m_nodes[static_cast<std::size_t>(index)]);
    // Called directly as well as through the signal, because setCurrentItem on the item that is
    // already current emits no change.
    tvGroupsChange();
}

void TTickmindSettingsForm::tvGroupsChange() {
    if (SettingsPage* page = m_pages[static_cast<std::size_t>(CurrentPage())])
        m_pageArea->setCurrentWidget(page);
}

void TTickmindSettingsForm::ApplyFormLanguage() {
    Language& language = m_services.language;
    // The window's table is applied to the dialog. Each page's table is applied to that page
    // widget alone, so a name repeated across pages reaches only its own page's control.
    ApplyLanguage(this, Wnd07, SettingsFormLanguage(), language, m_warn);
    for (int i = 0; i < SettingsPageCount; ++i) {
        if (QTreeWidgetItem* node = m_nodes[static_cast<std::size_t>(i)])
            node->setText(0, LanguageLineOr(language, Wnd07, FirstNodeLine + i, NodeCaptions[i]));
        SettingsPage* page = m_pages[static_cast<std::size_t>(i)];
        // The SMS page comes from elsewhere and took its texts when it was made.
        if (!page || i == PageSms) continue;
        ApplyLanguage(page, Wnd07, SettingsPageLanguage(i), language, m_warn);
        // ApplyTexts follows the table so the page can rebuild what the table does not cover, such
        // as unit items and the sample text.
        page->ApplyTexts();
    }
    static_cast<TStartupF*>(m_pages[PageStartup])->RefreshBackupStat();
    // Widths are fitted last, after every box holds its translated items.
    FitDropDowns();
}

void TTickmindSettingsForm::FitDropDowns() {
    for (const char* name : WidenedBoxes)
        if (auto* box = findChild<QComboBox*>(QLatin1String(name))) FitDropDownWidth(box, 0);
}

bool TTickmindSettingsForm::btnApplyClick() {
    // Every page is stored, in order, even when one of them has to keep the window open.
    bool stored = true;
    {
        // The pages' keys reach the settings file in one write, not one write per key.
        const SettingsStore::Batch batch(m_services.settings);
        // A page that returns false does not stop the loop: later pages still store, and stored
        // only records that OK must not close the window.
        for (SettingsPage* page : m_pages)
            if (page && !page->StoreSettings()) stored = false;
    }
    // Runs even when a page refused, since the other pages' values are already written.
    if (m_hooks.applied) m_hooks.applied();
    auto* others = static_cast<TOthersF*>(m_pages[PageOthers]);
    if (others->LanguageChanged() && m_hooks.switchLanguage) {
        const std::string previous = others->PreviousLanguageFile();
        // switchLanguage loads whatever LangFile now names. On success the window takes the new
        // texts, and so does the SMS page, which ApplyFormLanguage skips.
        if (m_hooks.switchLanguage(previous)) {
            ApplyFormLanguage();
            if (SettingsPage* sms = m_pages[PageSms]) sms->ApplyTexts();
        } else {
            // The next start must find a file that works, not the broken one.
            const std::string failed = Read(m_services.settings, keys::LangFile);
            // failed is read before LangFile is rewritten, so the message can name the file that
            // did not load.
            Write(m_services.settings, keys::LangFile, previous);
            // The Others page is handed the previous file as the one kept.
            others->LanguageKept(previous);
            MessageDialog(
                this, MessageCaption(),
                SettingsMessage(m_services.language, TextLanguageNotLoaded, QString::fromStdString(failed)),
                MsgKind::Error, MsgButton::OK, MrOk, m_services.language, m_services.sound);
        }
    }
    return stored;
}

void TTickmindSettingsForm::btnOKClick() {
    // Accepts only when every page stored; otherwise the window stays open.
    if (btnApplyClick()) accept();
}

void TTickmindSettingsForm::done(int result) {
    // Written on every close, whether by OK, Cancel or the title bar, so the next opening returns
    // to this page.
    Write(m_services.settings, keys::LastGroup, CurrentPage());
    AnimatedDialog::done(result);
}

void TTickmindSettingsForm::showEvent(QShowEvent* event) {
    AnimatedDialog::showEvent(event);
    // Focus goes to the tree, so the arrow keys move between pages at once.
    m_groups->setFocus();
}

} // namespace tickmind
