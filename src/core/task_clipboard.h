#pragma once
// One task as clipboard text: the 25 key lines of its task section, read back by position.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "task_file.h"

namespace tickmind {

// The exact bytes travel under this type beside the plain text, so marker bytes survive.
inline constexpr std::string_view TaskClipboardMimeType = "application/x-tickmind-task";
inline constexpr std::size_t TaskKeyCount = 25;
// No task's lines come near this: of clipboard data only this much is kept and looked at.
inline constexpr std::size_t MaxTaskClipboardBytes = std::size_t{1} << 20;

std::string TaskClipboardText(const TTask& task, const TaskFileFormat& format, const BuiltInNames& builtIn);

// The values of the first 25 lines when each starts with its key name in file order, taken by
// position after the key name and one more character; a line ends at CR LF or LF. Text after
// the 25th line break is not looked at.
std::optional<std::array<std::string_view, TaskKeyCount>> SplitPastedLines(std::string_view text);
inline bool CanPaste(std::string_view text) {
    return SplitPastedLines(text).has_value();
}

struct PastedTask {
    std::unique_ptr<TTask> task; // null when the text cannot be pasted
    std::string badKey;          // the date key that holds no decimal number
};

// A new task (ID -1, not in the list) from pasted text; its name gets copyOf and a blank before
// it. plainText: the text came as characters, so marker characters become marker bytes again.
PastedTask ParsePastedTask(std::string_view text, std::string_view copyOf, const BuiltInNames& builtIn,
                           bool plainText);

// Plain text as stored bytes where markers belong: the bullet (U+2022) before a sound or as the
// shutdown prefix becomes 0x95, the import prefix's dots above (U+02D9) become 0xFF.
std::string SoundFromPlainText(std::string_view value);
std::string CommandFromPlainText(std::string_view value);

} // namespace tickmind
