#pragma once
// The version file of the update server and the rules around it: its two lines, the own version,
// whether an offered version is newer, the paths asked for, and which file names the program
// will write to disk.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tickmind {

// A version file is a few dozen bytes; anything far larger is not one.
inline constexpr std::size_t MaxVersionFileSize = 4096;
inline constexpr std::size_t MaxVersionLength = 100;

struct OfferedVersion {
    std::string version;  // line 1: main part, optionally a blank and a suffix
    std::string fileName; // line 2: the release's file in the server's Files folder
};

enum class VersionFileStatus {
    Ok,
    NotTwoLines, // another number of lines, an empty first line, or not text at all
};

struct VersionFile {
    VersionFileStatus status = VersionFileStatus::NotTwoLines;
    OfferedVersion offered;
};

// Exactly two lines (LF or CR LF; a final line break makes no third line), line 1 not empty, a
// body of text no longer than MaxVersionFileSize, a version no longer than MaxVersionLength.
VersionFile ParseVersionFile(std::string_view body);

// The text after the first blank of the application title ("Tickmind 2.4" -> "2.4").
std::string OwnVersion(std::string_view applicationTitle);

// The locale's case-sensitive comparison: negative, 0 or positive like strcmp.
using CollateCompare = std::function<int(std::string_view, std::string_view)>;

// Split at the first blank into main part and suffix ("zeta" when missing). The offered version
// is newer when its main part sorts after the own one, or both are equal and its suffix sorts
// after. Main parts that are both dotted numbers compare number by number, so 2.10 is newer
// than 2.4; any other main part is compared as text.
bool IsNewer(std::string_view own, std::string_view offered, const CollateCompare& compare);

// "/tickmind/version", or "/tickmind/version_pl" for a language named polski in any case.
std::string VersionPath(std::string_view languageName);
inline constexpr std::string_view FilesPath = "/tickmind/Files/";

// A name the server gives may only name a file inside the chosen folder: a plain base name,
// not empty, not hidden (no leading "." as in ".bashrc"; "." and ".." neither), without "/", "\"
// or control characters, of a sane length.
bool IsSafeFileName(std::string_view name);

// The announced length of a "content-length" header value; nothing when it is not a
// non-negative whole number.
std::optional<long long> ParseContentLength(std::string_view value);

} // namespace tickmind
