/*
 * Reads the settings window's message lines from its language section, falling back on built-in
 * English when the loaded language lacks a line. It turns those lines into finished messages by
 * filling the placeholders and breaking lines at carets. It also refills the period unit
 * drop-downs from the language's data lines without losing the chosen unit.
 */
#include "settings_texts.h"

#include "config/apply_language.h"
#include "core/format_message.h"

namespace tickmind {
namespace {

// Gives the English text of each line; any other value gets an empty text.
const char* DesignText(SettingsText line) {
    switch (line) {
    case TextAutostartFailed:
        return "The start at log-in could not be changed (%s):^%s";
    case TextBackupsNotDeleted:
        return "Some backup copies of the task file could not be deleted:^%s";
    case TextProxyPasswordRefused:
        return "The proxy password can hold only letters, digits, blanks and the signs of a keyboard "
               "without accents.^The password stored before is kept.";
    case TextUpdateUrlLabel:
        return "update server:";
    case TextLanguageNotLoaded:
        return "The language file %s cannot be loaded.^The program keeps its language.";
    }
    return "";
}

} // namespace

QString SettingsLine(const Language& language, SettingsText line) {
    return LanguageLineOr(language, Wnd07, line, DesignText(line));
}

QString SettingsMessage(const Language& language, SettingsText line, const QString& first,
                        const QString& second) {
    // Both values go to FormatMessage even when second was left empty.
    const std::string text = FormatMessage(SettingsLine(language, line).toStdString(),
                                           {first.toStdString(), second.toStdString()});
    return QString::fromStdString(CaretToLineBreak(text));
}

} // namespace tickmind

#include <QComboBox>
#include <QSignalBlocker>

namespace tickmind {

void FillUnitItems(QComboBox* units, const Language& language) {
    constexpr const char* Design[6] = {"minute(s)", "hour(s)", "day(s)", "week(s)", "month(s)", "year(s)"};
    const int chosen = units->currentIndex();
    // Blocks the box's signals, so clearing and refilling it reports no index changes to the page.
    const QSignalBlocker quiet(units);
    units->clear();
    for (int i = 0; i < 6; ++i)
        units->addItem(LanguageLineOr(language, SecData, 5 + i, Design[i]));
    units->setCurrentIndex(chosen);
}

} // namespace tickmind
