#pragma once
// A control's text back to stored bytes: the loaded bytes while the control still shows them
// unchanged (Windows-1250 values stay as they were), else what the user typed, as UTF-8.
#include <QString>
#include <string>

#include "widgets/shown_text.h"

namespace tickmind {

inline std::string KeptText(const std::string& loaded, const QString& shown) {
    if (!loaded.empty() && shown == ShownLines(loaded)) return loaded;
    return shown.toStdString();
}

} // namespace tickmind
