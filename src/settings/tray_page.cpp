/*
 * Builds the Tray settings page. Five flag boxes are stored through the shared flag-box helpers,
 * and a spin box for the balloon's hide time is written under its own key. The constructor keeps
 * pointers to the boxes that other controls depend on and connects their toggled signals to
 * UpdateDependencies. That method greys the dependent controls, and it also runs explicitly after
 * construction and after every load.
 */
#include "tray_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "settings/flag_boxes.h"
#include "widgets/app_services.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// The constructor picks rows by position, Flags[0] to Flags[4], so reordering this array puts
// boxes in the wrong places and under the wrong dependencies. The object names do not follow the
// array order.
constexpr FlagBox Flags[] = {
    {"LMDCheckBox1", keys::EnhancedTooltip, "detailed tray tooltip"},
    {"LMDCheckBox5", keys::MinimizeToTray, "minimize to tray"},
    {"LMDCheckBox2", keys::HideToTrayOnClose, "hide to tray on window close"},
    {"LMDCheckBox3", keys::FlashingTrayIcon, "flashing tray icon"},
    {"LMDCheckBox4", keys::BalloonTooltip, "show balloon tooltip"},
};

} // namespace

TTrayF::TTrayF(AppServices& services, QWidget* parent) : SettingsPage(parent), m_services(services) {
    setObjectName(QStringLiteral("FTray"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeFlagBox(this, Flags[0]));
    m_minimizeToTray = MakeFlagBox(this, Flags[1]);
    layout->addWidget(m_minimizeToTray);
    m_hideOnClose = MakeFlagBox(this, Flags[2]);
    auto* indented = new QHBoxLayout;
    // The 20-pixel indent places hide-on-close visually under minimize-to-tray, the box that
    // enables it.
    indented->addSpacing(20);
    indented->addWidget(m_hideOnClose);
    layout->addLayout(indented);

    m_hotGroup = Named(new QGroupBox(QStringLiteral("when new task in 'Hot'"), this), "GroupBox1");
    auto* group = new QVBoxLayout(m_hotGroup);
    group->addWidget(MakeFlagBox(m_hotGroup, Flags[3]));
    m_balloon = MakeFlagBox(m_hotGroup, Flags[4]);
    group->addWidget(m_balloon);
    auto* seconds = new QHBoxLayout;
    seconds->addSpacing(20);
    m_hideAfterLabel = Named(new QLabel(QStringLiteral("hide balloon after"), m_hotGroup), "Label1");
    m_balloonSeconds = Named(new QSpinBox(m_hotGroup), "SpinEdit1");
    // The spin box takes its bounds from the key, so the value StoreSettings writes back stays
    // within the range the key declares.
    m_balloonSeconds->setRange(keys::BalloonTooltipHideTime.min, keys::BalloonTooltipHideTime.max);
    m_hideAfterLabel->setBuddy(m_balloonSeconds);
    m_secondsLabel = Named(new QLabel(QStringLiteral("sec."), m_hotGroup), "Label2");
    seconds->addWidget(m_hideAfterLabel);
    seconds->addWidget(m_balloonSeconds);
    seconds->addWidget(m_secondsLabel);
    seconds->addStretch(1);
    group->addLayout(seconds);
    layout->addWidget(m_hotGroup);
    layout->addStretch(1);

    connect(m_minimizeToTray, &QCheckBox::toggled, this, &TTrayF::UpdateDependencies);
    connect(m_balloon, &QCheckBox::toggled, this, &TTrayF::UpdateDependencies);
    UpdateDependencies();
}

void TTrayF::LoadSettings() {
    LoadFlagBoxes(this, Flags, m_services.settings);
    m_balloonSeconds->setValue(Read(m_services.settings, keys::BalloonTooltipHideTime));
    // This is called directly instead of relying on toggled, which fires only when a box's state
    // actually changes during the load.
    UpdateDependencies();
}

bool TTrayF::StoreSettings() {
    StoreFlagBoxes(this, Flags, m_services.settings);
    // The seconds are written even while the spin box is greyed, so the value survives turning the
    // balloon off and on again.
    Write(m_services.settings, keys::BalloonTooltipHideTime, m_balloonSeconds->value());
    return true;
}

void TTrayF::UpdateDependencies() {
    const bool toTray = m_minimizeToTray->isChecked();
    m_hideOnClose->setEnabled(toTray);
    m_hotGroup->setEnabled(toTray);
    // Inside the group, so a disabled group greys them as well.
    const bool balloon = m_balloon->isChecked();
    m_hideAfterLabel->setEnabled(balloon);
    // These three take their own enabled state from the balloon box alone. For example, with
    // minimize off and balloon on, they stay enabled themselves yet appear greyed through the
    // disabled group.
    m_balloonSeconds->setEnabled(balloon);
    m_secondsLabel->setEnabled(balloon);
}

} // namespace tickmind
