/*
 * Builds check boxes from FlagBox entries and copies their state to and from integer settings
 * keys, finding each box again by object name so pages need keep no pointers to them.
 */
#include "flag_boxes.h"

#include <QCheckBox>

namespace tickmind {
namespace {

QCheckBox* Box(QWidget* page, const FlagBox& flag) {
    return page->findChild<QCheckBox*>(QLatin1String(flag.objectName));
}

} // namespace

QCheckBox* MakeFlagBox(QWidget* parent, const FlagBox& flag) {
    auto* box = new QCheckBox(QString::fromUtf8(flag.designCaption), parent);
    box->setObjectName(QLatin1String(flag.objectName));
    return box;
}

void LoadFlagBoxes(QWidget* page, std::span<const FlagBox> flags, const SettingsStore& store) {
    // A box not found under the page is skipped; any nonzero stored value checks it, so a stored 2
    // shows as checked.
    for (const FlagBox& flag : flags)
        if (QCheckBox* box = Box(page, flag)) box->setChecked(Read(store, flag.key) != 0);
}

void StoreFlagBoxes(QWidget* page, std::span<const FlagBox> flags, const SettingsStore& store) {
    // Only 1 or 0 is written, so a stored 2 becomes 1 once the page is saved.
    for (const FlagBox& flag : flags)
        if (QCheckBox* box = Box(page, flag)) Write(store, flag.key, box->isChecked() ? 1 : 0);
}

} // namespace tickmind
