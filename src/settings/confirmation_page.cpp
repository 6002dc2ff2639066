/*
 * Builds the Confirmation settings page from a table of four flag boxes and moves each box's
 * checked state to and from its integer key in the settings store through the shared flag-box
 * helpers.
 */
#include "confirmation_page.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "settings/flag_boxes.h"
#include "widgets/app_services.h"

namespace tickmind {
namespace {

// The object name is how LoadFlagBoxes and StoreFlagBoxes find a box again, so each name must be
// unique on the page.
constexpr FlagBox Flags[] = {
    {"LMDCheckBox2", keys::ConfirmDelete, "confirm deleting a task"},
    {"LMDCheckBox1", keys::ConfirmExit, "confirm exit"},
    {"cboxConfirmDeleteType", keys::ConfirmDeleteTaskType, "confirm deleting a task type"},
    {"cboxConfirmDeleteTemplate", keys::ConfirmDeleteTemplate, "confirm deleting a template"},
};

} // namespace

TConfirmationF::TConfirmationF(AppServices& services, QWidget* parent)
    : SettingsPage(parent), m_services(services) {
    setObjectName(QStringLiteral("FConfirmation"));
    auto* layout = new QVBoxLayout(this);
    for (const FlagBox& flag : Flags)
        layout->addWidget(MakeFlagBox(this, flag));
    layout->addStretch(1);
}

void TConfirmationF::LoadSettings() {
    LoadFlagBoxes(this, Flags, m_services.settings);
}

bool TConfirmationF::StoreSettings() {
    StoreFlagBoxes(this, Flags, m_services.settings);
    // Nothing here can be refused, so storing always succeeds.
    return true;
}

} // namespace tickmind
