// The main window's panels under the lists (legend, information, logo), their switches and their
// own pop-up menu.
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/settings_keys.h"
#include "mainwindow/info_panel.h"
#include "mainwindow/main_window.h"
#include "widgets/app_icons.h"

namespace tickmind {

// Builds the legend under the lists and the info and logo panels below them, split by a draggable
// splitter. m_pages and the Info, ShowLegend and Logo actions must already exist, because they are
// placed and connected here. The picture helper makes a new centred label showing an app icon at
// the given pixel size.
void TTickmindMainForm::CreatePanels() {
    const QString resources = QString::fromStdString(m_s.resourceFolder);
    auto picture = [&](const char* file, int w, int h) {
        auto* l = new QLabel;
        l->setPixmap(AppIcon(resources, QString(), QLatin1String(file)).pixmap(w, h));
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    m_legend = new QWidget;
    m_legend->setObjectName(QStringLiteral("pnlLegend"));
    auto* legend = new QHBoxLayout(m_legend);
    const char* legendNames[3] = {"Label1", "Label2", "Label3"};
    const char* legendTexts[3] = {"single task", "cycle task", "finished/stopped task"};
    // The third legend entry shows two pictures, one for ended cyclic tasks and one for ended
    // single tasks, before its text.
    const std::initializer_list<const char*> legendPictures[3] = {
        {"state-single.svg"}, {"state-cyclic.svg"}, {"state-cyclic-ended.svg", "state-single-ended.svg"}};
    for (int i = 0; i < 3; ++i) {
        for (const char* p : legendPictures[i])
            legend->addWidget(picture(p, 20, 16), 0, Qt::AlignVCenter);
        auto* label = new QLabel(QLatin1String(legendTexts[i]));
        label->setObjectName(QLatin1String(legendNames[i]));
        legend->addWidget(label, 0, Qt::AlignVCenter);
        legend->addSpacing(12);
    }
    legend->addStretch();

    m_info = new InfoPanel(AppIcon(resources, QString(), QStringLiteral("action-info.svg")).pixmap(24, 24));
    // Double-clicking the info panel's picture fires the same Info action as its menu item and
    // switch.
    connect(m_info, &InfoPanel::pictureDoubleClicked, Action(ActionId::Info), &QAction::trigger);

    m_logo = new QWidget;
    m_logo->setObjectName(QStringLiteral("pnlLogo"));
    auto* logo = new QHBoxLayout(m_logo);
    logo->setContentsMargins(4, 0, 4, 0);
    QLabel* logoPicture = picture("logo.svg", 160, 48);
    logoPicture->setObjectName(QStringLiteral("imgLogo"));
    // A low panel cuts the logo rather than growing.
    logoPicture->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    logo->addWidget(logoPicture);

    // The panels' own pop-up menu: the three switches.
    auto* panelsMenu = new QMenu(this);
    panelsMenu->setObjectName(QStringLiteral("pmnuPanels"));
    panelsMenu->addActions({Action(ActionId::ShowLegend), Action(ActionId::Info), Action(ActionId::Logo)});
    // All three panels open one shared menu at the click point, mapped to screen coordinates.
    for (QWidget* panel : {m_legend, static_cast<QWidget*>(m_info), m_logo}) {
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, this,
                [panel, panelsMenu](const QPoint& p) { panelsMenu->popup(panel->mapToGlobal(p)); });
    }

    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(m_pages, 1);
    topLayout->addWidget(m_legend);
    // The info and logo panels share one row. Capping the row at InfoPanel::MaxHeight also limits
    // how far the splitter can raise it.
    m_bottomPanels = new QWidget;
    auto* bottom = new QHBoxLayout(m_bottomPanels);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_info, 1);
    bottom->addWidget(m_logo);
    m_bottomPanels->setMaximumHeight(InfoPanel::MaxHeight);

    // The information panel's height is the user's, from 21 to 150 pixels: a splitter above it.
    m_panelSplitter = new QSplitter(Qt::Vertical);
    m_panelSplitter->setObjectName(QStringLiteral("splPanels"));
    // Neither part can be dragged down to nothing.
    m_panelSplitter->setChildrenCollapsible(false);
    m_panelSplitter->addWidget(top);
    m_panelSplitter->addWidget(m_bottomPanels);
    // When the window is resized, only the lists part grows or shrinks, so the bottom panels keep
    // their height.
    m_panelSplitter->setStretchFactor(0, 1);
    m_panelSplitter->setStretchFactor(1, 0);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_panelSplitter);
    setCentralWidget(central);
}

// Heights outside InfoPanel's minimum and maximum are ignored. The total is never taken below
// height + 200, so the lists keep at least 200 pixels even before the splitter is laid out. For
// example, a height of 100 with the splitter still 0 tall gives sizes {200, 100}.
void TTickmindMainForm::SetInfoHeight(int height) {
    if (height < InfoPanel::MinHeight || height > InfoPanel::MaxHeight) return;
    const int total = std::max(m_panelSplitter->height(), height + 200);
    m_panelSplitter->setSizes({total - height, height});
}

void TTickmindMainForm::ApplyPanelVisibility() {
    const bool info = Action(ActionId::Info)->isChecked();
    const bool logo = Action(ActionId::Logo)->isChecked();
    m_legend->setVisible(Action(ActionId::ShowLegend)->isChecked());
    m_info->setVisible(info);
    m_logo->setVisible(logo);
    // The bottom row is hidden when both of its panels are off, so no empty strip is left under
    // the splitter.
    m_bottomPanels->setVisible(info || logo);
}

// Stores the action's current checked state as 1 or 0 under key, then applies all three panel
// switches again.
void TTickmindMainForm::TogglePanel(ActionId panel, const IntKey& key) {
    Write(m_s.settings, key, Action(panel)->isChecked() ? 1 : 0);
    ApplyPanelVisibility();
}

} // namespace tickmind
