/*
 * Puts a language section's lines onto a window's controls. ApplyLanguage walks a binding table in
 * order. For each binding it fetches the line from the Language object, finds the bound object by
 * name inside the window, and hands the text to SetLanguageText. SetLanguageText picks the setter
 * by the object's Qt type and the property kind. A missing line ends the walk at once, and the
 * warning callback runs at most once per load because ClaimLanguageWarning grants it only once.
 */
#include "apply_language.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>

namespace tickmind {
namespace {

// The window is checked before its descendants, so a binding may name the window itself; findChild
// searches recursively and gives null when nothing matches, which makes ApplyLanguage skip the
// binding.
QObject* FindBound(QWidget* window, const char* name) {
    if (window->objectName() == QLatin1String(name)) return window;
    return window->findChild<QObject*>(QLatin1String(name));
}

// A tab page takes its text through the tab widget that holds it.
bool SetTabText(QWidget* page, const QString& text) {
    // Walks up every ancestor rather than only the parent, since the first QTabWidget above the
    // page decides; a page that this tab widget does not hold gives false, so the caller falls
    // back to a dynamic property.
    for (QWidget* p = page->parentWidget(); p; p = p->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
            const int index = tabs->indexOf(page);
            if (index < 0) return false;
            tabs->setTabText(index, text);
            return true;
        }
    }
    return false;
}

} // namespace

void SetLanguageText(QObject* object, LangProp prop, const QString& text) {
    switch (prop) {
    // The order of the casts matters: QMenu, QToolBar and the other widget types are all QWidgets,
    // so the plain-widget tab check must come last, and an object matching none keeps the text as
    // the "caption" property.
    case LangProp::Caption:
        if (auto* a = qobject_cast<QAction*>(object))
            a->setText(text);
        else if (auto* m = qobject_cast<QMenu*>(object))
            m->setTitle(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(object))
            b->setText(text);
        else if (auto* l = qobject_cast<QLabel*>(object))
            l->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(object))
            g->setTitle(text);
        else if (auto* t = qobject_cast<QToolBar*>(object))
            t->setWindowTitle(text);
        else if (auto* w = qobject_cast<QWidget*>(object); w && SetTabText(w, text)) {
        } else
            object->setProperty("caption", text);
        break;
    case LangProp::Hint: {
        // Works on a copy because text is const; "Open^file" becomes "Open\nfile", a single
        // newline, unlike the "\r\n" of CaretToLineBreak.
        const QString hint = QString(text).replace(QLatin1Char('^'), QLatin1Char('\n'));
        if (auto* a = qobject_cast<QAction*>(object)) {
            a->setToolTip(hint);
            a->setStatusTip(hint);
        } else if (auto* w = qobject_cast<QWidget*>(object)) {
            w->setToolTip(hint);
        } else {
            object->setProperty("hint", hint);
        }
        break;
    }
    case LangProp::Title: {
        // "Options" becomes "Tickmind - Options"; a child widget gets the prefixed text only as a
        // property.
        const QString title = QLatin1String(WindowTitlePrefix) + text;
        if (auto* w = qobject_cast<QWidget*>(object); w && w->isWindow())
            w->setWindowTitle(title);
        else
            object->setProperty("title", title);
        break;
    }
    case LangProp::Filter:
        object->setProperty("filter", text);
        break;
    }
}

bool ApplyLanguage(QWidget* window, int section, std::span<const LangBinding> table, Language& language,
                   const LanguageWarning& warn) {
    for (const LangBinding& b : table) {
        // A missing line stops the walk, so bindings before it are already applied and later ones
        // keep their old text.
        const auto line = language.Line(section, static_cast<std::size_t>(b.line));
        if (!line) {
            if (warn && language.ClaimLanguageWarning()) warn(LangSectionName(section));
            return false;
        }
        if (QObject* target = FindBound(window, b.objectName))
            SetLanguageText(target, b.prop, QString::fromStdString(*line));
    }
    return true;
}

// Only a missing line or section falls back; a line present in the file but empty is still
// returned as it is.
QString LanguageLineOr(const Language& language, int section, int line, const char* designText) {
    const auto text = language.Line(section, static_cast<std::size_t>(line));
    return text ? QString::fromStdString(*text) : QString::fromUtf8(designText);
}

} // namespace tickmind
