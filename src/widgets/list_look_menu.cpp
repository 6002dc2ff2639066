/*
 * Builds the items of a secondary list's look menu and gives each an object name. Both submenus
 * and the grid-lines action are parented to owner. Each submenu's menuAction gets the same name as
 * its menu.
 */
#include "widgets/list_look_menu.h"

#include <QAction>
#include <QMenu>

#include "widgets/window_helpers.h"

namespace tickmind {

ListLookMenu MakeListLookMenu(QWidget* owner) {
    ListLookMenu m{};
    m.background = Named(new QMenu(QStringLiteral("Set background color"), owner), "Setbackground2");
    // The submenu's own action carries the name too, so anything that looks items up by name also
    // reaches the entry shown in the parent menu.
    Named(m.background->menuAction(), "Setbackground2");
    m.backgroundDefault = Named(m.background->addAction(QStringLiteral("Default")), "MnuItmColorDefault");
    m.backgroundOther = Named(m.background->addAction(QStringLiteral("Other...")), "MnuItmColorChoose2");
    m.font = Named(new QMenu(QStringLiteral("Font style"), owner), "Headrefont2");
    Named(m.font->menuAction(), "Headrefont2");
    m.fontDefault = Named(m.font->addAction(QStringLiteral("Default")), "MnuItmHeaderFontDefault");
    m.fontOther = Named(m.font->addAction(QStringLiteral("Other...")), "MnuItmHeaderFontChoose");
    m.gridLines = Named(new QAction(QStringLiteral("Show grid lines"), owner), "MnuItmShowGridLines");
    // Grid lines is the only checkable item; the default and other entries are plain actions.
    m.gridLines->setCheckable(true);
    return m;
}

} // namespace tickmind
