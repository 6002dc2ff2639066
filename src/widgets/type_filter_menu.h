#pragma once
// The drop-down that chooses task types for the report, the month view and the search:
// "Check all", "Inverse checking", a separator, the five built-in types, then the user types.
#include <QObject>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/type_filter.h"

class QAction;
class QIcon;
class QMenu;

namespace tickmind {

class TypeFilterMenu final : public QObject {
    Q_OBJECT
  public:
    // The window owns and names the menu ("pmnuTypes").
    TypeFilterMenu(QMenu* menu, QObject* parent);

    // builtInNames: the five built-in types' current names; userTypes: the user types in file
    // order; icon: a picture by index (built-in n has 4 + n, user type k has 9 + k).
    void BuildTypeFilterMenu(const std::vector<std::string>& builtInNames,
                             const std::vector<std::string>& userTypes,
                             const std::function<QIcon(int)>& icon);
    void LoadTypeFilter(std::string_view stored, bool allWhenEmpty);
    std::string StoredTypeFilter() const;
    std::vector<std::string> CheckedTypeNames() const;
    bool AnyChecked() const;
    QMenu* Menu() const { return m_menu; }

  Q_SIGNALS:
    // A type entry was toggled, or all were checked or inverted.
    void selectionChanged();

  private:
    std::vector<TypeFilterEntry> Entries() const;
    void SetAll(bool invert);

    QMenu* m_menu;
    std::vector<QAction*> m_types;
    std::vector<std::string> m_builtInNames;
    std::vector<std::string> m_userTypes; // as stored, so a Windows-1250 name compares as it was read
};

} // namespace tickmind
