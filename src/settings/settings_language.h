#pragma once
// Which line of the settings window's language section (wnd#07) goes to which control: the
// window's own lines, then one table per page (the pages reuse control names, so each table is
// applied inside its page).
#include <span>

#include "config/apply_language.h"

namespace tickmind {

std::span<const LangBinding> SettingsFormLanguage();
// The lines of page 0..8; the unit boxes, the sample text and the messages are rebuilt by the
// pages themselves.
std::span<const LangBinding> SettingsPageLanguage(int page);

} // namespace tickmind
