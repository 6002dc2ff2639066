/*
 * Maps a language name to a QLocale and reads that locale's day and month names into DateNames.
 * LanguageLocale tries the system locale first, then scans every locale Qt knows, and falls back
 * to the system locale.
 */
#include "widgets/language_locale.h"

namespace tickmind {
namespace {

// Matches either the locale's own name for its language or Qt's English name for it, ignoring
// case.
bool NamesLanguage(const QLocale& locale, const QString& name) {
    return locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0 ||
           QLocale::languageToString(locale.language()).compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

QLocale LanguageLocale(std::string_view languageName) {
    const QString name = QString::fromUtf8(languageName.data(), static_cast<qsizetype>(languageName.size()));
    const QLocale system = QLocale::system();
    // An empty name, or one naming the system's language, keeps the system locale together with
    // its territory.
    if (name.isEmpty() || NamesLanguage(system, name)) return system;
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        if (locale.language() != QLocale::C && NamesLanguage(locale, name)) return QLocale(locale.language());
    return system;
}

DateNames DateNamesOf(const QLocale& locale) {
    DateNames names;
    // DateNames slot 0 holds Sunday: day 0 reads Qt day 7, and day 1 reads Monday.
    for (int day = 0; day < 7; ++day) {
        const int qtDay = day == 0 ? 7 : day; // Qt counts Monday as 1, Sunday as 7
        names.shortDays[static_cast<std::size_t>(day)] =
            locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
        names.longDays[static_cast<std::size_t>(day)] =
            locale.dayName(qtDay, QLocale::LongFormat).toStdString();
    }
    // Qt numbers months 1 to 12, so slot 0 holds January.
    for (int month = 0; month < 12; ++month) {
        names.shortMonths[static_cast<std::size_t>(month)] =
            locale.monthName(month + 1, QLocale::ShortFormat).toStdString();
        names.longMonths[static_cast<std::size_t>(month)] =
            locale.monthName(month + 1, QLocale::LongFormat).toStdString();
    }
    return names;
}

} // namespace tickmind
