#pragma once
// Check boxes that stand for one flag key each: made from a table, loaded and stored by it.
#include <span>

#include "core/settings_keys.h"

class QCheckBox;
class QWidget;

namespace tickmind {

struct FlagBox {
    const char* objectName;
    IntKey key;
    const char* designCaption;
};

QCheckBox* MakeFlagBox(QWidget* parent, const FlagBox& flag);
// The boxes are found by name inside page.
void LoadFlagBoxes(QWidget* page, std::span<const FlagBox> flags, const SettingsStore& store);
void StoreFlagBoxes(QWidget* page, std::span<const FlagBox> flags, const SettingsStore& store);

} // namespace tickmind
