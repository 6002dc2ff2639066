#pragma once
// The pop-up items that set a secondary list's look (background colour, font, grid lines),
// under the names the language files caption them by.
class QAction;
class QMenu;
class QWidget;

namespace tickmind {

struct ListLookMenu {
    QMenu* background;
    QAction* backgroundDefault;
    QAction* backgroundOther;
    QMenu* font;
    QAction* fontDefault;
    QAction* fontOther;
    QAction* gridLines; // checkable
};

// The items belong to owner; the window puts them into its pop-up menu and connects them.
ListLookMenu MakeListLookMenu(QWidget* owner);

} // namespace tickmind
