#pragma once
// Applying a window's language section from a declared table: line number -> control and
// property. Each window keeps its own table beside its class.
#include <functional>
#include <span>
#include <string_view>

#include "config/language.h"

class QObject;
class QString;
class QWidget;

namespace tickmind {

enum class LangProp {
    Caption, // button, label, check box, action, menu, group box, tool bar, tab page text
    Hint,    // tooltip (and status tip of an action), "^" as a line break
    Title,   // window title "Tickmind - " + line; on a non-window object the "title" property
    Filter,  // the "filter" property of a file dialog holder
};

struct LangBinding {
    int line;
    const char* objectName;
    LangProp prop;
};

// Called once per load for the first faulty section: the caller adds the warning task.
using LanguageWarning = std::function<void(std::string_view sectionName)>;

// Applies the lines in table order; stops at the first line the section lacks and returns false.
// The window itself matches its own objectName. A binding naming no object is skipped.
bool ApplyLanguage(QWidget* window, int section, std::span<const LangBinding> table, Language& language,
                   const LanguageWarning& warn);

// A line of a section as text, or the window's design text when the file lacks the line; for
// the items a window rebuilds from the language file.
QString LanguageLineOr(const Language& language, int section, int line, const char* designText);

// Sets one text on one object by the property kind (exposed for item rebuilding and tests).
void SetLanguageText(QObject* object, LangProp prop, const QString& text);

inline constexpr const char* WindowTitlePrefix = "Tickmind - ";

} // namespace tickmind
