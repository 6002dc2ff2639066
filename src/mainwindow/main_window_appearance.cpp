// The main window's view settings (lists, tabs, bands, panels) and the Appearance menus.
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <algorithm>

#include "core/settings_keys.h"
#include "mainwindow/info_panel.h"
#include "mainwindow/main_window.h"
#include "mainwindow/task_list_page.h"
#include "widgets/qt_values.h"

namespace tickmind {

// Each list page reads its own settings first, so the active page restored next already has its
// style, colour and font. TabChanged is then called directly for the current index rather than
// relying on a change of index.
void TTickmindMainForm::ReadViewSettings() {
    for (TaskListPage* list : m_lists)
        list->ReadSettings(m_s.settings);
    m_pages->setCurrentIndex(ActivePageOf(Read(m_s.settings, keys::ActivePage)));
    TabChanged(m_pages->currentIndex());
    const int tabsPos = Read(m_s.settings, keys::TabsPos);
    // Stored tab position 0 picks the top item, 1 bottom, 3 right, and any other value (2 or a
    // damaged one) left. The menu item is triggered instead of setting the position here, so its
    // own handler applies the change; a missing item changes nothing.
    if (QAction* a = findChild<QAction*>(QLatin1String(tabsPos == 0   ? "MnuItmTop"
                                                       : tabsPos == 1 ? "MnuItmBottom"
                                                       : tabsPos == 3 ? "MnuItmRight"
                                                                      : "MnuItmLeft")))
        a->trigger();
    // A nonzero DefTabsFont keeps the default font. Otherwise the spec starts from the current tab
    // font with clWindowText before the stored font is read into it.
    m_defTabsFont = Read(m_s.settings, keys::DefTabsFont) != 0;
    if (!m_defTabsFont) {
        TFontSpec spec = FromQFont(m_pages->font(), clWindowText);
        Read(m_s.settings, keys::TabsFont, spec);
        m_pages->setFont(ToQFont(spec, m_pages->font()));
    }
    // For each of the three band positions this reads which band sits there, its width and whether
    // it starts a new row. The widths stay in m_bandWidths, because WriteViewSettings writes them
    // back for bands that are hidden.
    std::array<int, 3> order{};
    std::array<bool, 3> newLine{};
    for (std::size_t b = 0; b < 3; ++b) {
        order[b] = BandTagOf(Read(m_s.settings, keys::Bands[b].band));
        m_bandWidths[b] = Read(m_s.settings, keys::Bands[b].width);
        newLine[b] = Read(m_s.settings, keys::Bands[b].newLine) != 0;
    }
    ArrangeBands(order, newLine);
    // The three panel switches are set from the settings before ApplyPanelVisibility and
    // SetInfoHeight run.
    Action(ActionId::ShowLegend)->setChecked(Read(m_s.settings, keys::LegendVisible) != 0);
    Action(ActionId::Info)->setChecked(Read(m_s.settings, keys::InfoVisible) != 0);
    Action(ActionId::Logo)->setChecked(Read(m_s.settings, keys::LogoVisible) != 0);
    ApplyPanelVisibility();
    SetInfoHeight(Read(m_s.settings, keys::InfoHeight));
}

void TTickmindMainForm::WriteViewSettings() {
    const SettingsStore& s = m_s.settings;
    // Some forty keys: one write of the settings file, not one per key.
    const SettingsStore::Batch batch(s);
    Write(s, keys::MainWindowPlacement, saveGeometry().toBase64().toStdString());
    for (const TaskListPage* list : m_lists)
        list->WriteSettings(s);
    Write(s, keys::ActivePage, std::to_string(m_pages->currentIndex()));
    // The values of QTabWidget::TabPosition are North 0, South 1, West 2 and East 3, so this maps
    // each to the same number. On reading, 2 falls to the left item and 3 to the right one.
    static constexpr int positions[4] = {0, 1, 2, 3}; // North, South, West, East
    Write(s, keys::TabsPos, positions[static_cast<int>(m_pages->tabPosition())]);
    Write(s, keys::DefTabsFont, m_defTabsFont ? 1 : 0);
    // The font is written even while the default font is used; on reading it is ignored when
    // DefTabsFont is 1.
    Write(s, keys::TabsFont, FromQFont(m_pages->font(), clWindowText));
    // Bands in their order in the tool bar area, top to bottom and left to right.
    QList<QToolBar*> bars = findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    std::sort(bars.begin(), bars.end(),
              [](QToolBar* a, QToolBar* b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
    for (qsizetype b = 0; b < bars.size() && b < 3; ++b) {
        const keys::BandKeys& k = keys::Bands[b];
        const QString name = bars[b]->objectName();
        // PageScroller3 is stored with the task band tag and PageScroller1 with the clipboard band
        // tag. Any other name, PageScroller2 included, gets the others tag.
        const int tag = name == QLatin1String("PageScroller3")   ? keys::TaskBandTag
                        : name == QLatin1String("PageScroller1") ? keys::ClipboardBandTag
                                                                 : keys::OthersBandTag;
        Write(s, k.band, std::to_string(tag));
        // A hidden bar's width is not taken; the width last read for that position is written
        // again instead.
        Write(s, k.width, bars[b]->isVisible() ? bars[b]->width() : m_bandWidths[b]);
        Write(s, k.newLine, b > 0 && bars[b]->y() > bars[b - 1]->y() ? 1 : 0);
    }
    // A hidden information panel leaves the stored height as it was, so showing the panel again
    // restores that height.
    if (m_info->isVisible()) Write(s, keys::InfoHeight, m_info->height());
}

void TTickmindMainForm::ConnectAppearance() {
    // Both Appearance menus act on the active list; twins carry the suffix 1.
    for (const char* suffix : {"", "1"}) {
        auto item = [this, suffix](const char* name) {
            QAction* a = findChild<QAction*>(QLatin1String(name) + QLatin1String(suffix));
            a->setEnabled(true);
            return a;
        };
        // The index passed to SetStyle is 0 icons, 1 small icons, 2 list and 3 report. Only the
        // unsuffixed set gets the keys (Ctrl+F1, Ctrl+F4, Ctrl+F2, Ctrl+F3), so each key sequence
        // belongs to one action.
        const char* styles[4] = {"MnuItmShowAsIcons", "MnuItmShowAsSmallIcons", "MnuItmShowAsList",
                                 "MnuItmShowAsReport"};
        const char* keys[4] = {"Ctrl+F1", "Ctrl+F4", "Ctrl+F2", "Ctrl+F3"};
        for (int style = 0; style < 4; ++style) {
            QAction* a = item(styles[style]);
            a->setCheckable(true);
            if (!*suffix) a->setShortcut(QKeySequence(QLatin1String(keys[style])));
            // ActiveKind is asked when the item fires, not when it is connected, so the same
            // handler follows whichever tab is current.
            connect(a, &QAction::triggered, this, [this, style] { ListPage(ActiveKind()).SetStyle(style); });
        }
        QAction* defColor = item("MnuItmColorDefault");
        defColor->setCheckable(true);
        // clWindow stands for the default colour; SyncAppearanceChecks compares the list's colour
        // against it to set this check.
        connect(defColor, &QAction::triggered, this, [this] { ListPage(ActiveKind()).SetColor(clWindow); });
        connect(item("MnuItmColorChoose"), &QAction::triggered, this, [this] {
            TaskListPage& list = ListPage(ActiveKind());
            const QColor chosen =
                QColorDialog::getColor(ToQColor(list.Color(), QApplication::palette()), this);
            // An invalid colour means the dialog was cancelled, and then the list keeps its
            // colour.
            if (chosen.isValid()) list.SetColor(FromQColor(chosen));
        });
        QAction* defFont = item("MnuItmHeaderFontDefault");
        defFont->setCheckable(true);
        // A null spec means the default header font. The chosen font keeps the list's current font
        // colour, and a cancelled dialog changes nothing.
        connect(defFont, &QAction::triggered, this, [this] { ListPage(ActiveKind()).SetFont(nullptr); });
        connect(item("MnuItmHeaderFontChoose"), &QAction::triggered, this, [this] {
            TaskListPage& list = ListPage(ActiveKind());
            bool ok = false;
            const QFont font = QFontDialog::getFont(&ok, list.Table()->font(), this);
            if (!ok) return;
            const TFontSpec spec = FromQFont(font, list.FontColor());
            list.SetFont(&spec);
        });
        QAction* grid = item("MnuItmShowGridLines");
        grid->setCheckable(true);
        if (!*suffix) grid->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
        connect(grid, &QAction::triggered, this, [this] {
            TaskListPage& list = ListPage(ActiveKind());
            // The grid item toggles the list's own state instead of reading the action's check,
            // which SyncAppearanceChecks sets before each menu opens.
            list.SetGridLines(!list.GridLines());
        });
    }
    // These four menus run SyncAppearanceChecks before they show, so the check marks follow the
    // list that is active at that moment.
    for (const char* menu : {"MnuItmAppearance", "MnuItmAppearance1", "mnuLVHotAndAll", "mnuLVTrash"})
        connect(findChild<QMenu*>(QLatin1String(menu)), &QMenu::aboutToShow, this,
                &TTickmindMainForm::SyncAppearanceChecks);

    QAction* tabsDefault = findChild<QAction*>(QStringLiteral("MnuItmTabsFontDefault"));
    tabsDefault->setEnabled(true);
    tabsDefault->setCheckable(true);
    // Choosing the default font sets the flag and gives the tab widget the application font for
    // its class. Choosing a font clears the flag only after OK.
    connect(tabsDefault, &QAction::triggered, this, [this] {
        m_defTabsFont = true;
        m_pages->setFont(QApplication::font(m_pages));
    });
    QAction* tabsChoose = findChild<QAction*>(QStringLiteral("MnuItmTabsFontChoose"));
    tabsChoose->setEnabled(true);
    connect(tabsChoose, &QAction::triggered, this, [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, m_pages->font(), this);
        if (!ok) return;
        m_defTabsFont = false;
        m_pages->setFont(font);
    });
    // The check mark of the default tab font is refreshed each time this popup menu opens.
    connect(findChild<QMenu*>(QStringLiteral("PopupMenu1")), &QMenu::aboutToShow, this, [this] {
        findChild<QAction*>(QStringLiteral("MnuItmTabsFontDefault"))->setChecked(m_defTabsFont);
    });
}

// Both menu sets get the same marks. The style items are exclusive only through this comparison: a
// Style outside 0 to 3 leaves all four unchecked.
void TTickmindMainForm::SyncAppearanceChecks() {
    const TaskListPage& list = ListPage(ActiveKind());
    const char* styles[4] = {"MnuItmShowAsIcons", "MnuItmShowAsSmallIcons", "MnuItmShowAsList",
                             "MnuItmShowAsReport"};
    for (const char* suffix : {"", "1"}) {
        auto item = [this, suffix](const char* name) {
            return findChild<QAction*>(QLatin1String(name) + QLatin1String(suffix));
        };
        for (int style = 0; style < 4; ++style)
            item(styles[style])->setChecked(list.Style() == style);
        item("MnuItmColorDefault")->setChecked(list.Color() == clWindow);
        item("MnuItmHeaderFontDefault")->setChecked(list.DefaultFont());
        item("MnuItmShowGridLines")->setChecked(list.GridLines());
    }
}

void TTickmindMainForm::ArrangeBands(const std::array<int, 3>& order, const std::array<bool, 3>& newLine) {
    const std::array<const char*, 4> byTag = {"", "PageScroller1", "PageScroller2", "PageScroller3"};
    std::vector<QToolBar*> placed;
    for (std::size_t b = 0; b < 3; ++b) {
        const int tag = order[b];
        // Tags outside 1 to 3 are skipped, and a bar placed once is skipped again. With order
        // {3,3,1}, PageScroller3 is placed, the second 3 is skipped together with its newLine, and
        // PageScroller1 follows.
        if (tag < 1 || tag > 3) continue;
        QToolBar* bar = findChild<QToolBar*>(QLatin1String(byTag[static_cast<std::size_t>(tag)]));
        if (!bar || std::find(placed.begin(), placed.end(), bar) != placed.end()) continue;
        // Removing the bar first makes addToolBar append it after the bars placed so far. A row
        // break is added only after some bar is placed, so the first bar never starts with one.
        removeToolBar(bar);
        if (newLine[b] && !placed.empty()) addToolBarBreak();
        addToolBar(bar);
        bar->show();
        placed.push_back(bar);
    }
    // A damaged setting may leave a toolbar out: it still gets its place.
    for (const char* name : {"PageScroller3", "PageScroller1", "PageScroller2"}) {
        QToolBar* bar = findChild<QToolBar*>(QLatin1String(name));
        if (std::find(placed.begin(), placed.end(), bar) == placed.end()) {
            removeToolBar(bar);
            addToolBar(bar);
            bar->show();
        }
    }
}

} // namespace tickmind
