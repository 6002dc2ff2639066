#pragma once
// Which line of the main window's language section goes to which control.
#include <span>

#include "config/apply_language.h"

namespace tickmind {

std::span<const LangBinding> MainFormLanguage();

// Lines 96 to 101 (the column captions) as the Hot/All and the Trash columns use them.
inline constexpr int HotAllColumnLines[5] = {96, 97, 98, 99, 100};
inline constexpr int TrashColumnLines[5] = {96, 97, 98, 101, 100};

} // namespace tickmind
