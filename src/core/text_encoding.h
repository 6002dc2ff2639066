#pragma once
// Files keep text as raw bytes. New text is UTF-8; files from the Windows versions are
// Windows-1250, and marker bytes such as 0x95 stand alone inside otherwise UTF-8 text.
#include <string>
#include <string_view>

namespace tickmind {

// Bytes as UTF-8 for showing: valid UTF-8 sequences stay, every other byte is read as Windows-1250.
std::string DisplayText(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

} // namespace tickmind
