#pragma once
// The settings window's own texts beyond the designed captions: lines of its language section
// read where they are shown, with the English design text when the file lacks them.
#include <QString>

namespace tickmind {

class Language;

enum SettingsText {
    TextAutostartFailed = 84,   // %s the entry, %s why
    TextBackupsNotDeleted = 85, // %s the files and why
    TextProxyPasswordRefused = 86,
    TextUpdateUrlLabel = 87,
    TextLanguageNotLoaded = 88, // %s the file
    // 89 and 90 are the SMS page's messages, read in mail/sms_page.cpp.
};

QString SettingsLine(const Language& language, SettingsText line);
// A line with its placeholders filled and "^" as line breaks.
QString SettingsMessage(const Language& language, SettingsText line, const QString& first,
                        const QString& second = {});

} // namespace tickmind

class QComboBox;

namespace tickmind {

// The six period units (minute(s) .. year(s)) from the language's data lines 5 to 10, keeping
// the chosen unit.
void FillUnitItems(QComboBox* units, const Language& language);

} // namespace tickmind
