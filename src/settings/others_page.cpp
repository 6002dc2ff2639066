/*
 * Builds the Others settings page: three flag boxes, the default length and start of a new task as
 * count-and-unit pairs wrapped by PeriodBox, and a language list showing each file's version and
 * author. LoadSettings reads the stored values and refills the list from the data and resource
 * folders; StoreSettings writes them back and records whether the chosen language file differs
 * from the current one. A language whose version does not match the program must be confirmed,
 * else the choice falls back to the last accepted entry; LanguageKept lets the caller restore a
 * file after a failed switch.
 */
#include "others_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/data_folder.h"
#include "core/file_io.h"
#include "core/format_message.h"
#include "core/ini_file.h"
#include "core/task_file.h"
#include "settings/flag_boxes.h"
#include "settings/settings_texts.h"
#include "settings/settings_values.h"
#include "widgets/app_services.h"
#include "widgets/count_spin_box.h"
#include "widgets/message_dialog.h"
#include "widgets/period_box.h"
#include "widgets/qt_values.h"
#include "widgets/shown_text.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

constexpr FlagBox Flags[] = {
    {"LMDCheckBox2", keys::AnimatedWindows, "animated windows"},
    {"LMDCheckBox4", keys::MoveFinishedToTrash, "move finished tasks to Trash"},
    {"CheckBox1", keys::ShowTooltipForTask, "show tooltips for tasks"},
};

// Fallbacks when a stored value gives no span: one year for the length, one hour for the start.
constexpr PeriodSpan YearSpan{1, UnitYear};
constexpr PeriodSpan HourSpan{1, UnitHour};
constexpr int ShownLanguages = 10;

// The version question of the loaded language file, "^" as line breaks.
std::string AlertText(const std::string& loadedPath) {
    ReadResult read = ReadWholeFile(loadedPath);
    // An unreadable file gives an empty document, so the question falls back to DefaultAlert.
    const IniDocument doc(read.ok() ? LanguageFileText(std::move(read.bytes)) : std::string());
    return CaretToLineBreak(doc.ReadString("Info", "Alert", DefaultAlert));
}

} // namespace

TOthersF::TOthersF(AppServices& services, QWidget* parent) : SettingsPage(parent), m_services(services) {
    setObjectName(QStringLiteral("FOthers"));
    auto* layout = new QVBoxLayout(this);
    for (const FlagBox& flag : Flags)
        layout->addWidget(MakeFlagBox(this, flag));

    auto* periodGroup =
        Named(new QGroupBox(QStringLiteral("Default length of a new task"), this), "GroupBox2");
    auto* periodRow = new QHBoxLayout(periodGroup);
    m_periodCount = Named(new CountSpinBox(periodGroup), "spinDefPeriod_1");
    m_periodUnit = Named(new QComboBox(periodGroup), "cboxDefPeriod_2");
    m_endless = Named(new QCheckBox(QStringLiteral("endless"), periodGroup), "cboxEndless");
    periodRow->addWidget(m_periodCount);
    periodRow->addWidget(m_periodUnit);
    periodRow->addWidget(m_endless);
    periodRow->addStretch(1);
    layout->addWidget(periodGroup);

    auto* startGroup = Named(new QGroupBox(QStringLiteral("Default start of a new task"), this), "GroupBox3");
    auto* startRow = new QHBoxLayout(startGroup);
    auto* startCount = Named(new CountSpinBox(startGroup), "spinDefStart_1");
    m_startUnit = Named(new QComboBox(startGroup), "cboxDefStart_2");
    startRow->addWidget(Named(new QLabel(QStringLiteral("now +"), startGroup), "Label1"));
    startRow->addWidget(startCount);
    startRow->addWidget(m_startUnit);
    startRow->addStretch(1);
    layout->addWidget(startGroup);

    auto* languageGroup = Named(new QGroupBox(QStringLiteral("Language"), this), "GroupBox1");
    auto* languageForm = new QFormLayout(languageGroup);
    m_language = Named(new QComboBox(languageGroup), "cboxLanguage");
    m_language->setMaxVisibleItems(ShownLanguages);
    m_version = Named(new QLabel(languageGroup), "lblVersion");
    m_author = Named(new QLabel(languageGroup), "lblAuthor");
    languageForm->addRow(m_language);
    languageForm->addRow(Named(new QLabel(QStringLiteral("version:"), languageGroup), "Label4"), m_version);
    languageForm->addRow(Named(new QLabel(QStringLiteral("author:"), languageGroup), "Label3"), m_author);
    layout->addWidget(languageGroup);
    layout->addStretch(1);

    ApplyTexts();
    // The start count box has no member of its own; m_start reaches it through its PeriodBox.
    m_period = new PeriodBox(m_periodCount, m_periodUnit, services.sound, this);
    m_start = new PeriodBox(startCount, m_startUnit, services.sound, this);
    connect(m_endless, &QCheckBox::toggled, this, &TOthersF::cboxEndlessClick);
    // activated fires only on a user's choice, not on setCurrentIndex, so the index restores in
    // cboxLanguageChange and LanguageKept do not run this handler again.
    connect(m_language, &QComboBox::activated, this, &TOthersF::cboxLanguageChange);
}

void TOthersF::ApplyTexts() {
    FillUnitItems(m_periodUnit, m_services.language);
    FillUnitItems(m_startUnit, m_services.language);
}

void TOthersF::LoadSettings() {
    const SettingsStore& s = m_services.settings;
    LoadFlagBoxes(this, Flags, s);
    // No span from the stored value means endless: the box is ticked and the fields show one year.
    const std::optional<PeriodSpan> period = StoredPeriod(Read(s, keys::DefTaskPeriod));
    m_period->SetSpan(period.value_or(YearSpan));
    m_endless->setChecked(!period);
    m_start->SetSpan(StoredPeriod(Read(s, keys::DefTaskStartAddition)).value_or(HourSpan));
    // Called directly because setChecked emits toggled only when the state changes.
    cboxEndlessClick();
    FillLanguages();
}

bool TOthersF::StoreSettings() {
    const SettingsStore& s = m_services.settings;
    StoreFlagBoxes(this, Flags, s);
    // Endless is written as 0 days instead of the period shown.
    Write(s, keys::DefTaskPeriod, m_endless->isChecked() ? 0.0 : m_period->Days());
    Write(s, keys::DefTaskStartAddition, m_start->Days());
    // Reset on each store so LanguageChanged reports only this one.
    m_languageChanged = false;
    const int chosen = m_language->currentIndex();
    // An index of -1 or one past the list leaves LangFile and the language members untouched.
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < m_languages.size()) {
        const std::string& file = m_languages[static_cast<std::size_t>(chosen)].fileName;
        Write(s, keys::LangFile, file);
        // The previous file is overwritten even when nothing changed, so PreviousLanguageFile then
        // equals the current file.
        m_languageChanged = file != m_currentLanguageFile;
        m_previousLanguageFile = m_currentLanguageFile;
        m_currentLanguageFile = file;
    }
    return true;
}

// The current file is set even when no entry matches; then the accepted index and selection keep
// their earlier values. The loop does not stop, so with the same file name in both folders the
// last match wins.
void TOthersF::LanguageKept(const std::string& fileName) {
    m_currentLanguageFile = fileName;
    for (std::size_t i = 0; i < m_languages.size(); ++i) {
        if (m_languages[i].fileName != fileName) continue;
        m_acceptedLanguage = static_cast<int>(i);
        m_language->setCurrentIndex(m_acceptedLanguage);
        ShowLanguageInfo(m_acceptedLanguage);
    }
}

void TOthersF::FillLanguages() {
    m_currentLanguageFile = Read(m_services.settings, keys::LangFile);
    m_languages = ListLanguageFiles(
        {DataFile(m_services.dataFolder, "language"), DataFile(m_services.resourceFolder, "language")});
    // Blocks the list's signals while it is cleared and refilled.
    const QSignalBlocker quiet(m_language);
    m_language->clear();
    // Reset so a stored file no longer listed leaves no accepted entry, which clears version and
    // author below.
    m_acceptedLanguage = -1;
    for (const LangInfo& info : m_languages)
        m_language->addItem(ShownText(info.language));
    LanguageKept(m_currentLanguageFile);
    if (m_acceptedLanguage < 0) {
        m_version->clear();
        m_author->clear();
    }
}

void TOthersF::ShowLanguageInfo(int index) {
    // An index of -1, as left by an unmatched file, changes nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= m_languages.size()) return;
    const LangInfo& info = m_languages[static_cast<std::size_t>(index)];
    m_version->setText(ShownText(info.fileVersion));
    m_author->setText(ShownText(info.translationAuthor));
}

void TOthersF::cboxLanguageChange(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_languages.size()) return;
    ShowLanguageInfo(index);
    const LangInfo& info = m_languages[static_cast<std::size_t>(index)];
    // A file made for another program version must be confirmed before it counts as accepted.
    if (!LanguageVersionMatches(info.tickmindVersion, ProgramVersion)) {
        std::string loadedPath;
        // The question's wording comes from the language file now in use, found by the last entry
        // whose file name matches it.
        for (const LangInfo& l : m_languages)
            if (l.fileName == m_currentLanguageFile) loadedPath = l.path;
        const std::string question =
            FormatMessage(AlertText(loadedPath), {info.fileName, std::string(ProgramVersion)});
        if (MessageDialog(this, MessageCaption(), QString::fromStdString(question), MsgKind::Warning,
                          MsgButton::Yes | MsgButton::No, MrNo, m_services.language,
                          m_services.sound) != MrYes) {
            // Anything but Yes, closing the dialog included, returns to the last accepted entry;
            // for -1 the list shows no entry.
            m_language->setCurrentIndex(m_acceptedLanguage);
            ShowLanguageInfo(m_acceptedLanguage);
            return;
        }
    }
    m_acceptedLanguage = index;
}

void TOthersF::cboxEndlessClick() {
    // The count and unit are greyed while endless is ticked; their values stay and count again
    // once it is cleared.
    m_periodCount->setEnabled(!m_endless->isChecked());
    m_periodUnit->setEnabled(!m_endless->isChecked());
}

} // namespace tickmind
