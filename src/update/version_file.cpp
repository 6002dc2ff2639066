/*
 * Parses the two-line version file and holds the update rules around it: whether an offered
 * version beats the own one, which path a language asks for, and which server-given file names and
 * content lengths pass.
 */
#include "version_file.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace tickmind {
namespace {

bool IsControl(char c) {
    const auto b = static_cast<unsigned char>(c);
    // Tab counts too, so a tab anywhere rejects a version file; bytes from 0x80 up pass.
    return b < 0x20 || b == 0x7F;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "2.10.1" -> {2, 10, 1}; nothing unless the whole text is numbers between dots.
std::optional<std::vector<unsigned long long>> DottedNumbers(std::string_view text) {
    std::vector<unsigned long long> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, dot - start);
        // Parts over 18 digits are refused so every value fits an unsigned long long; an empty
        // part rejects "2..1", "2." and the empty text.
        if (part.empty() || part.size() > 18) return std::nullopt;
        unsigned long long value = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // No sign is accepted and the whole part must be consumed, so "2a" and "+2" fail.
        if (ec != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
        numbers.push_back(value);
        if (dot == text.size()) return numbers;
        start = dot + 1;
    }
}

// Negative, 0 or positive; trailing zero parts count (2.4.0 equals 2.4).
int CompareNumbers(const std::vector<unsigned long long>& a, const std::vector<unsigned long long>& b) {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const unsigned long long x = i < a.size() ? a[i] : 0;
        const unsigned long long y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::pair<std::string_view, std::string_view> SplitVersion(std::string_view version) {
    const std::size_t blank = version.find(' ');
    // A missing suffix reads as "zeta", so under a Latin-alphabet collation "2.4" counts as newer
    // than "2.4 beta".
    if (blank == std::string_view::npos) return {version, "zeta"};
    return {version.substr(0, blank), version.substr(blank + 1)};
}

} // namespace

VersionFile ParseVersionFile(std::string_view body) {
    VersionFile file;
    if (body.size() > MaxVersionFileSize) return file;
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The loop stops at the end, so a final line break adds no empty line and an empty body gives
    // none.
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view line = body.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only a CR just before the LF is dropped; any other control character rejects the whole
        // file.
        if (std::any_of(line.begin(), line.end(), IsControl)) return file;
        lines.push_back(line);
        start = end + 1;
    }
    if (lines.size() != 2 || lines[0].empty() || lines[0].size() > MaxVersionLength) return file;
    file.status = VersionFileStatus::Ok;
    file.offered = {std::string(lines[0]), std::string(lines[1])};
    return file;
}

std::string OwnVersion(std::string_view applicationTitle) {
    const std::size_t blank = applicationTitle.find(' ');
    // A title without a blank gives an empty own version, which is then not dotted numbers and is
    // compared as text.
    return blank == std::string_view::npos ? std::string() : std::string(applicationTitle.substr(blank + 1));
}

bool IsNewer(std::string_view own, std::string_view offered, const CollateCompare& compare) {
    const auto [ownMain, ownSuffix] = SplitVersion(own);
    const auto [newMain, newSuffix] = SplitVersion(offered);
    int mains = 0;
    const auto ownNumbers = DottedNumbers(ownMain);
    const auto newNumbers = DottedNumbers(newMain);
    // Example: own "2.4" and offered "2.10" give {2,10} against {2,4}, and 10 > 4 makes it newer;
    // "2.4.0" against "2.4" is equal and falls to the suffixes.
    if (ownNumbers && newNumbers)
        mains = CompareNumbers(*newNumbers, *ownNumbers);
    else
        mains = compare(newMain, ownMain);
    if (mains != 0) return mains > 0;
    return compare(newSuffix, ownSuffix) > 0;
}

std::string VersionPath(std::string_view languageName) {
    std::string lower(languageName);
    // Only ASCII letters are lowered, so "POLSKI" matches but other scripts compare as written.
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    return lower == "polski" ? "/tickmind/version_pl" : "/tickmind/version";
}

bool IsSafeFileName(std::string_view name) {
    // A hidden name is a dotfile of the folder (a shell's start-up file, say), never a release.
    if (name.empty() || name.front() == '.' || name.size() > 255) return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || IsControl(c); });
}

std::optional<long long> ParseContentLength(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    long long length = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
    // from_chars accepts a leading minus for long long, hence the sign check; too many digits give
    // an error and nothing.
    if (value.empty() || ec != std::errc() || ptr != value.data() + value.size() || length < 0)
        return std::nullopt;
    return length;
}

} // namespace tickmind
