/*
 * Builds a checkable menu of task types and moves its checks to and from the stored filter text
 * through the core type-filter functions. The menu has two commands, a separator, then one action
 * per type. Built-in types come first and user types after, and Entries depends on that order.
 * BuildTypeFilterMenu must run before the other methods, because until then m_types is empty and
 * every query sees no entries. Loading blocks the actions' signals, so only a user's toggle or a
 * check-all or inverse command emits selectionChanged.
 */
#include "type_filter_menu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSignalBlocker>
#include <algorithm>

#include "shown_text.h"

namespace tickmind {

TypeFilterMenu::TypeFilterMenu(QMenu* menu, QObject* parent) : QObject(parent), m_menu(menu) {}

void TypeFilterMenu::BuildTypeFilterMenu(const std::vector<std::string>& builtInNames,
                                         const std::vector<std::string>& userTypes,
                                         const std::function<QIcon(int)>& icon) {
    m_menu->clear();
    m_types.clear();
    m_builtInNames = builtInNames;
    // Short name lists are padded with empty names and long ones are cut, so Entries can index by
    // any built-in number from 0 to BuiltInTypeCount - 1.
    m_builtInNames.resize(BuiltInTypeCount);
    // Entries reads user type names from this copy, by action index minus BuiltInTypeCount.
    m_userTypes = userTypes;
    QAction* all = m_menu->addAction(QStringLiteral("Check all"));
    all->setObjectName(QStringLiteral("mnuitmCheckAll"));
    // false makes SetAll check every entry; the inverse command passes true to flip each one.
    connect(all, &QAction::triggered, this, [this] { SetAll(false); });
    QAction* inverse = m_menu->addAction(QStringLiteral("Inverse checking"));
    inverse->setObjectName(QStringLiteral("mnuitmInvChecking"));
    connect(inverse, &QAction::triggered, this, [this] { SetAll(true); });
    m_menu->addSeparator();

    // Picture index example: built-in type 2 gets picture 6, and the first user type gets 9.
    auto addType = [&](const std::string& caption, int builtIn, int picture) {
        QAction* a = m_menu->addAction(icon ? icon(picture) : QIcon(), ShownText(caption));
        a->setCheckable(true);
        // A freshly built menu selects every type until LoadTypeFilter sets the checks.
        a->setChecked(true);
        a->setData(builtIn); // the built-in type's number; -1 for a user type
        connect(a, &QAction::toggled, this, &TypeFilterMenu::selectionChanged);
        m_types.push_back(a);
    };
    for (int type = 0; type < BuiltInTypeCount; ++type)
        addType(m_builtInNames[static_cast<std::size_t>(type)], type, 4 + type);
    for (std::size_t k = 0; k < userTypes.size(); ++k)
        addType(userTypes[k], -1, 9 + static_cast<int>(k));
}

std::vector<TypeFilterEntry> TypeFilterMenu::Entries() const {
    std::vector<TypeFilterEntry> entries;
    entries.reserve(m_types.size());
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        // A value of -1 marks a user type. With five built-ins, the action at index 6 is user type
        // 1, read as m_userTypes[1].
        const int builtIn = m_types[i]->data().toInt();
        const std::string& caption = builtIn >= 0 ? m_builtInNames[static_cast<std::size_t>(builtIn)]
                                                  : m_userTypes[i - BuiltInTypeCount];
        entries.push_back({caption, builtIn, m_types[i]->isChecked()});
    }
    return entries;
}

void TypeFilterMenu::LoadTypeFilter(std::string_view stored, bool allWhenEmpty) {
    std::vector<TypeFilterEntry> entries = Entries();
    // Type names may be Polish: compare them as text, not as ASCII bytes.
    tickmind::LoadTypeFilter(entries, stored, allWhenEmpty, [](std::string_view a, std::string_view b) {
        // Both sides are decoded first, so names stored in UTF-8 and in Windows-1250 match when
        // they show the same letters, ignoring case.
        return ShownText(a).compare(ShownText(b), Qt::CaseInsensitive) == 0;
    });
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        // Without the blocker, loading would emit selectionChanged once for each entry whose check
        // changes.
        const QSignalBlocker block(m_types[i]);
        m_types[i]->setChecked(entries[i].checked);
    }
}

std::string TypeFilterMenu::StoredTypeFilter() const {
    return StoreTypeFilter(Entries());
}

std::vector<std::string> TypeFilterMenu::CheckedTypeNames() const {
    return tickmind::CheckedTypeNames(Entries(), m_builtInNames);
}

bool TypeFilterMenu::AnyChecked() const {
    // false both for an unbuilt menu and when every type is unchecked.
    return std::any_of(m_types.begin(), m_types.end(), [](const QAction* a) { return a->isChecked(); });
}

void TypeFilterMenu::SetAll(bool invert) {
    for (QAction* a : m_types) {
        const QSignalBlocker block(a);
        a->setChecked(invert ? !a->isChecked() : true);
    }
    // One signal after the loop, so listeners recompute once, not once per entry.
    Q_EMIT selectionChanged();
}

} // namespace tickmind
