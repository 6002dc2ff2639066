#pragma once
// The Qt locale of the language in use, for the names of days and months the program shows.
#include <QLocale>
#include <string_view>

#include "core/date_time.h"

namespace tickmind {

// The locale whose language the language file names ("polski", "English", "Polish"), in its
// native or English name, any case. The system's locale when its language is that one, or when
// the name is empty or unknown.
QLocale LanguageLocale(std::string_view languageName);

// The locale's day and month names, as the long date patterns use them.
DateNames DateNamesOf(const QLocale& locale);

} // namespace tickmind
