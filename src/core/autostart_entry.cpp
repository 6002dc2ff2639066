/*
 * Reads and edits XDG autostart desktop entries as plain text. FindKey finds a key's line in the
 * [Desktop Entry] group, and the read, set and remove helpers change only that one line, so every
 * other byte of a hand-written entry stays as it was. Exec values are built by ExecValue and read
 * back by SplitExecValue, and AutostartEntryStarts compares the parsed program and --data-dir,
 * both canonicalised, with an AutostartTarget. AutostartOn and SetAutostart scan the folder's
 * .desktop files in name order: turning on stops at the first entry that starts the target, while
 * turning off visits each such entry and stops at the first error.
 */
#include "autostart_entry.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/file_io.h"

namespace tickmind {
namespace {

// Any of these characters makes QuoteExecArgument wrap the argument in double quotes.
constexpr std::string_view Reserved = " \t\n\"'\\><~|&;$*?#()`";

// Only spaces and tabs are cut at the front, but a trailing CR is cut too, so the lines of a file
// with CRLF breaks still match keys and group headers.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The escapes of a string value: \s \n \t \r \\.
std::string UnescapeString(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash with nothing after it is kept as it is, so "a\" stays "a\".
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        // An unknown escape keeps both characters, so "\x" stays "\x" and the backslashes of Exec
        // quoting reach SplitExecValue.
        default:
            out += '\\';
            out += value[i];
        }
    }
    return out;
}

// Escapes the characters UnescapeString turns back, but writes spaces plain rather than as \s, so
// UnescapeString(EscapeString(v)) gives v again.
std::string EscapeString(std::string_view value) {
    std::string out;
    for (char c : value) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The value of key in the [Desktop Entry] group, unescaped; nothing found gives "".
std::string EntryValue(std::string_view text, std::string_view key, bool* found) {
    // found tells a missing key apart from one whose value is empty.
    const std::optional<std::string> value = DesktopEntryValue(text, key);
    *found = value.has_value();
    return value.value_or(std::string());
}

// One line of an entry's text, with where it starts and ends (its line break excluded).
struct Line {
    std::size_t begin, end;
};

// Splits at '\n' only, so a '\r' stays at the end of its line; "a\nb" gives {0,1} and {2,3}, and a
// final '\n' adds no empty line.
std::vector<Line> Lines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines.push_back({begin, end});
        begin = end + 1;
    }
    return lines;
}

// Where the key's line of the [Desktop Entry] group is, and where the group's last key line
// ends (npos without the group).
struct KeyPlace {
    std::optional<Line> line;
    std::size_t groupEnd = std::string_view::npos;
};

// The key is compared exactly, case included, after trimming, so "Exec[de]=" never matches "Exec";
// the first matching line wins. groupEnd follows the last key line of the group, or its header
// when there is none. Comments, blank lines and lines without '=' never move it.
KeyPlace FindKey(std::string_view text, std::string_view key) {
    KeyPlace place;
    bool inGroup = false;
    for (const Line& l : Lines(text)) {
        const std::string_view line = Trim(text.substr(l.begin, l.end - l.begin));
        if (!line.empty() && line.front() == '[') {
            inGroup = line == "[Desktop Entry]";
            // The header's own end gives an empty group a place to insert after.
            if (inGroup) place.groupEnd = l.end;
            continue;
        }
        if (!inGroup || line.empty() || line.front() == '#') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        place.groupEnd = l.end;
        if (!place.line && Trim(line.substr(0, eq)) == key) place.line = l;
    }
    return place;
}

// Only "true" or "1" and "false" or "0" count; "True", any other value or a missing key gives the
// fallback.
bool BooleanValue(std::string_view text, std::string_view key, bool fallback) {
    const std::optional<std::string> value = DesktopEntryValue(text, key);
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return fallback;
}

// Empty items are dropped, so "GNOME;KDE;" gives {GNOME, KDE}; the loop runs to size() inclusive
// so a last item without ';' is kept.
std::vector<std::string> StringList(std::string_view value) {
    std::vector<std::string> items;
    std::size_t begin = 0;
    while (begin <= value.size()) {
        const std::size_t end = std::min(value.find(';', begin), value.size());
        if (end > begin) items.emplace_back(value.substr(begin, end - begin));
        begin = end + 1;
    }
    return items;
}

// ASCII letters compared without case, at equal length only: "gnome" matches "GNOME", "gnome2"
// does not.
bool SameDesktop(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

bool Lists(const std::vector<std::string>& items, std::string_view desktop) {
    return std::any_of(items.begin(), items.end(),
                       [&](const std::string& d) { return SameDesktop(d, desktop); });
}

bool AnyListed(const std::vector<std::string>& items, const std::vector<std::string>& desktops) {
    return std::any_of(desktops.begin(), desktops.end(),
                       [&](const std::string& d) { return Lists(items, d); });
}

// Each item is followed by ';', so StringList reads the result back item for item.
std::string JoinList(const std::vector<std::string>& items) {
    std::string value;
    for (const std::string& item : items)
        value += item + ';';
    return value;
}

// A path as a lexically clean absolute path with its links resolved where they exist.
std::string CanonicalPath(const std::string& path, const std::string& home) {
    namespace fs = std::filesystem;
    // A relative path is taken from home, or from "/" when home is empty. weakly_canonical
    // resolves links only for the part that exists, lexical normalising is the fallback on error,
    // and trailing slashes go so "/d/" and "/d" compare equal.
    fs::path p(path);
    if (p.is_relative()) p = fs::path(home.empty() ? "/" : home) / p;
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(p, ec);
    if (ec) canonical = p.lexically_normal();
    std::string text = canonical.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// An Exec program with this file name counts as this program whatever folder it is in.
constexpr std::string_view ProgramName = "tickmind";

struct FoundEntry {
    std::string path;
    ReadResult read;
};

// The folder's entries in name order, as the desktop lists them; sub-folders are not entries.
std::vector<FoundEntry> FolderEntries(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code ec;
    // An error opening the folder or stepping through it ends the scan with the paths found so
    // far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".desktop" && !fs::is_directory(p, ec)) paths.push_back(p.string());
    }
    // Plain string order of the full paths, so the same entry is met first on every call.
    std::sort(paths.begin(), paths.end());
    std::vector<FoundEntry> entries;
    for (std::string& path : paths) {
        ReadResult read = ReadWholeFile(path);
        // A failed read is kept with its status; callers skip entries that are not ok().
        entries.push_back({std::move(path), std::move(read)});
    }
    return entries;
}

} // namespace

std::string AutostartFolderPath(std::string_view xdgConfigHome, std::string_view home) {
    // A relative or empty $XDG_CONFIG_HOME is ignored: "cfg" with home "/h" gives
    // "/h/.config/autostart".
    std::string base = !xdgConfigHome.empty() && xdgConfigHome.front() == '/'
                           ? std::string(xdgConfigHome)
                           : std::string(home) + "/.config";
    return base + "/autostart";
}

std::string AutostartEntryPath(std::string_view xdgConfigHome, std::string_view home) {
    return AutostartFolderPath(xdgConfigHome, home) + "/" + AutostartFileName({}, true);
}

std::string AutostartFileName(std::string_view canonicalFolder, bool defaultFolder) {
    if (defaultFolder) return "tickmind.desktop";
    // FNV-1a: the same folder gets the same name in every version and on every machine.
    std::uint64_t hash = 14695981039346656037ULL;
    for (char c : canonicalFolder) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string name = "tickmind-";
    // Sixteen hex digits, most significant first, so every name has the same length, "tickmind-"
    // plus 16 digits plus ".desktop".
    for (int shift = 60; shift >= 0; shift -= 4)
        name += Digits[(hash >> shift) & 0xF];
    return name + ".desktop";
}

std::optional<std::string> DesktopEntryValue(std::string_view text, std::string_view key) {
    const KeyPlace place = FindKey(text, key);
    if (!place.line) return std::nullopt;
    const std::string_view line = Trim(text.substr(place.line->begin, place.line->end - place.line->begin));
    // Everything after the first '=', trimmed and then unescaped: "Name = A b " gives "A b", and
    // "Name=" gives an empty value that is still found.
    return UnescapeString(Trim(line.substr(line.find('=') + 1)));
}

// Three cases: the key's line is replaced in place, a missing key is inserted after the group's
// last key line, and a missing group is appended with the key.
std::string WithDesktopEntryValue(std::string_view text, std::string_view key, std::string_view value) {
    const KeyPlace place = FindKey(text, key);
    const std::string line = std::string(key) + "=" + EscapeString(value);
    std::string out(text);
    if (place.line) {
        // A line that ended in CR keeps it.
        const bool cr = place.line->end > place.line->begin && text[place.line->end - 1] == '\r';
        out.replace(place.line->begin, place.line->end - place.line->begin, cr ? line + '\r' : line);
    } else if (place.groupEnd != std::string_view::npos) {
        // The new line goes before the last key line's own break, so it follows that line; it
        // takes a CR when that line had one.
        const bool cr = place.groupEnd > 0 && text[place.groupEnd - 1] == '\r';
        out.insert(place.groupEnd, "\n" + line + (cr ? "\r" : ""));
    } else {
        // Makes sure the old text ends with a line break before the new group begins.
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += "[Desktop Entry]\n" + line + "\n";
    }
    return out;
}

std::string WithoutDesktopEntryKey(std::string_view text, std::string_view key) {
    const KeyPlace place = FindKey(text, key);
    std::string out(text);
    if (place.line)
        out.erase(place.line->begin, std::min(place.line->end + 1, out.size()) - place.line->begin);
    return out;
}

// With OnlyShowIn present, an empty desktop list or an empty OnlyShowIn value keeps the entry from
// starting; NotShowIn never stops it when no desktop is known.
bool AutostartEntryEnabled(std::string_view text, const std::vector<std::string>& desktops) {
    if (BooleanValue(text, "Hidden", false)) return false;
    if (!BooleanValue(text, "X-GNOME-Autostart-enabled", true)) return false;
    if (const auto only = DesktopEntryValue(text, "OnlyShowIn");
        only && !AnyListed(StringList(*only), desktops))
        return false;
    if (const auto not_ = DesktopEntryValue(text, "NotShowIn");
        not_ && AnyListed(StringList(*not_), desktops))
        return false;
    return true;
}

// Each check of AutostartEntryEnabled is undone in the same order, only where it blocks the start.
// With desktops {GNOME}, OnlyShowIn=KDE; becomes KDE;GNOME; and NotShowIn=GNOME;XFCE; becomes
// XFCE;. A rewritten list takes JoinList's form.
std::string EnabledAutostartEntry(std::string_view text, const std::vector<std::string>& desktops) {
    std::string out(text);
    if (BooleanValue(out, "Hidden", false)) out = WithDesktopEntryValue(out, "Hidden", "false");
    if (!BooleanValue(out, "X-GNOME-Autostart-enabled", true))
        out = WithDesktopEntryValue(out, "X-GNOME-Autostart-enabled", "true");
    if (const auto only = DesktopEntryValue(out, "OnlyShowIn")) {
        std::vector<std::string> items = StringList(*only);
        if (!AnyListed(items, desktops)) {
            // Without a known desktop no list can name it: the restriction goes.
            if (desktops.empty()) {
                out = WithoutDesktopEntryKey(out, "OnlyShowIn");
            } else {
                items.push_back(desktops.front());
                out = WithDesktopEntryValue(out, "OnlyShowIn", JoinList(items));
            }
        }
    }
    if (const auto not_ = DesktopEntryValue(out, "NotShowIn")) {
        std::vector<std::string> items = StringList(*not_);
        if (AnyListed(items, desktops)) {
            // Every item naming any current desktop goes, compared without case; a list left empty
            // removes the key.
            std::erase_if(items, [&](const std::string& d) { return Lists(desktops, d); });
            out = items.empty() ? WithoutDesktopEntryKey(out, "NotShowIn")
                                : WithDesktopEntryValue(out, "NotShowIn", JoinList(items));
        }
    }
    return out;
}

std::string DisabledAutostartEntry(std::string_view text) {
    // Hidden is what every desktop honours; GNOME's own switch is turned too where it is used.
    std::string out = WithDesktopEntryValue(text, "Hidden", "true");
    // X-GNOME-Autostart-enabled is written only where the key was already present, so an entry
    // without it gains just the Hidden line.
    if (DesktopEntryValue(out, "X-GNOME-Autostart-enabled"))
        out = WithDesktopEntryValue(out, "X-GNOME-Autostart-enabled", "false");
    return out;
}

std::string AutostartTarget::CanonicalFolder() const {
    return CanonicalPath(dataFolder, home);
}

bool AutostartTarget::IsDefaultFolder() const {
    // Both sides are canonicalised with the same home, so two spellings of one folder count as the
    // default.
    return CanonicalFolder() == CanonicalPath(defaultFolder, home);
}

bool AutostartEntryStarts(std::string_view text, const AutostartTarget& target) {
    const std::optional<std::string> exec = DesktopEntryValue(text, "Exec");
    if (!exec) return false;
    const std::vector<std::string> args = SplitExecValue(*exec);
    if (args.empty()) return false;
    const std::string& program = args.front();
    // Only a program with a '/' is canonicalised, since CanonicalPath would take a bare name from
    // home.
    const bool ours = program == target.executable ||
                      std::filesystem::path(program).filename() == ProgramName ||
                      (program.find('/') != std::string::npos &&
                       CanonicalPath(program, target.home) == CanonicalPath(target.executable, target.home));
    if (!ours) return false;
    std::string folder = target.defaultFolder;
    // The last --data-dir wins, and one at the very end without a value is ignored. Without any,
    // the entry starts the default folder, so "tickmind --data-dir /x" matches only a target whose
    // folder canonicalises to /x.
    for (std::size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--data-dir") folder = args[++i];
    return CanonicalPath(folder, target.home) == target.CanonicalFolder();
}

std::string QuoteExecArgument(std::string_view argument) {
    // A plain argument passes unchanged; any other, the empty one included, is quoted with '"',
    // '`', '$' and '\' escaped. "a b" gives "\"a b\"", and an empty argument gives "\"\"".
    if (!argument.empty() && argument.find_first_of(Reserved) == std::string_view::npos)
        return std::string(argument);
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string ExecValue(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& a : arguments) {
        if (!line.empty()) line += ' ';
        for (char c : QuoteExecArgument(a)) {
            // Doubled after quoting, so a '%' inside a quoted argument is doubled too.
            if (c == '%') line += '%'; // a field code otherwise
            line += c;
        }
    }
    // The quoting backslashes are doubled here for the file's string layer: a"b is quoted as
    // "a\"b" and written as "a\\"b".
    return EscapeString(line);
}

std::vector<std::string> SplitExecValue(std::string_view value) {
    // Undoes ExecValue: the string escapes come off first, then arguments split at unquoted
    // whitespace. A single '%' such as %U stays part of its argument, and outside quotes a
    // backslash is an ordinary character.
    const std::string line = UnescapeString(value);
    std::vector<std::string> args;
    std::string current;
    bool inArg = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size()) {
                current += line[++i];
            } else if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') {
                current += '%';
                ++i;
            } else {
                current += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inArg) args.push_back(current);
            current.clear();
            inArg = false;
        } else if (c == '"') {
            // inArg is set on the opening quote, so "" gives an empty argument and a"b c" joins
            // into one argument "ab c".
            quoted = inArg = true;
        } else if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') {
            current += '%';
            inArg = true;
            ++i;
        } else {
            current += c;
            inArg = true;
        }
    }
    // An unclosed quote gives no arguments, which callers treat as no program at all.
    if (quoted) return {};
    if (inArg) args.push_back(current);
    return args;
}

// SetAutostart compares a file's bytes with this text to tell an untouched own entry. Any change
// to it makes existing entries look foreign, so they are switched off rather than removed.
std::string AutostartEntryText(const std::string& executable, const std::string& dataFolder) {
    std::vector<std::string> command{executable};
    if (!dataFolder.empty()) {
        command.emplace_back("--data-dir");
        command.push_back(dataFolder);
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tickmind\n"
           "Comment=Reminds you of your tasks on time\n"
           "Exec=" +
           ExecValue(command) +
           "\n"
           "Icon=tickmind\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool AutostartEntryRuns(std::string_view entryText, std::string_view executable) {
    bool found = false;
    // Only the exact value "true" hides the entry here. OnlyShowIn, NotShowIn and
    // X-GNOME-Autostart-enabled are not consulted, and the program is compared as the exact
    // string.
    if (EntryValue(entryText, "Hidden", &found) == "true") return false;
    const std::string exec = EntryValue(entryText, "Exec", &found);
    if (!found) return false;
    const std::vector<std::string> args = SplitExecValue(exec);
    return !args.empty() && args.front() == executable;
}

AutostartState ReadAutostartEntry(const std::string& path, std::string_view executable) {
    const ReadResult read = ReadWholeFile(path);
    AutostartState state;
    // Any status but Missing counts as existing, so an unreadable file exists but never runs us.
    state.exists = read.status != ReadResult::Status::Missing;
    state.runsUs = read.ok() && AutostartEntryRuns(read.bytes, executable);
    return state;
}

std::string WriteAutostartEntry(const std::string& path, const std::string& executable,
                                const std::string& dataFolder) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The folder could not be made: its message is returned and nothing is written.
    if (ec) return ec.message();
    const WriteResult written = WriteFileAtomically(path, AutostartEntryText(executable, dataFolder));
    return written.ok ? std::string() : written.error;
}

std::string RemoveAutostartEntry(const std::string& path, std::string_view executable) {
    // A missing, unreadable or hidden entry, or one running another program, is left alone and
    // gives no error.
    if (!ReadAutostartEntry(path, executable).runsUs) return {};
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return ec ? ec.message() : std::string();
}

std::vector<std::string> CurrentDesktops(std::string_view xdgCurrentDesktop) {
    std::vector<std::string> desktops;
    std::size_t begin = 0;
    // Read like StringList at ':', empty parts dropped: "ubuntu:GNOME" gives {ubuntu, GNOME}.
    while (begin <= xdgCurrentDesktop.size()) {
        const std::size_t end = std::min(xdgCurrentDesktop.find(':', begin), xdgCurrentDesktop.size());
        if (end > begin) desktops.emplace_back(xdgCurrentDesktop.substr(begin, end - begin));
        begin = end + 1;
    }
    return desktops;
}

bool AutostartOn(const AutostartPlace& place, const AutostartTarget& target) {
    // Entries that start the target but are switched off do not count.
    for (const FoundEntry& e : FolderEntries(place.folder))
        if (e.read.ok() && AutostartEntryStarts(e.read.bytes, target) &&
            AutostartEntryEnabled(e.read.bytes, place.desktops))
            return true;
    return false;
}

AutostartChange SetAutostart(const AutostartPlace& place, const AutostartTarget& target, bool on) {
    const std::vector<FoundEntry> entries = FolderEntries(place.folder);
    // The default folder is written without --data-dir, matching how AutostartEntryStarts reads an
    // entry that has none.
    const std::string folderArgument = target.IsDefaultFolder() ? std::string() : target.CanonicalFolder();
    AutostartChange change;
    auto write = [&change](const std::string& path, const std::string& text) {
        const WriteResult written = WriteFileAtomically(path, text);
        change.path = path;
        if (!written.ok) change.error = written.error;
    };
    if (on) {
        // The first entry in name order that starts the target decides alone. An enabled one is
        // only reported, with nothing written.
        for (const FoundEntry& e : entries) {
            if (!e.read.ok() || !AutostartEntryStarts(e.read.bytes, target)) continue;
            if (!AutostartEntryEnabled(e.read.bytes, place.desktops))
                write(e.path, EnabledAutostartEntry(e.read.bytes, place.desktops));
            else
                change.path = e.path;
            return change;
        }
        // The folder's own name, unless a file of someone else (another folder's entry written
        // by an older version, say) holds it: that one stays and this folder takes a name of
        // its own.
        const std::string canonical = target.CanonicalFolder();
        std::string path = place.folder + "/" + AutostartFileName(canonical, target.IsDefaultFolder());
        // Only the default folder tries the fixed name first; for any other folder both names are
        // the same hashed one.
        if (FileExists(path)) path = place.folder + "/" + AutostartFileName(canonical, false);
        change.path = path;
        change.error = WriteAutostartEntry(path, target.executable, folderArgument);
        return change;
    }
    // An entry equals ownText only when it is byte for byte what this program would write now for
    // the same executable and folder.
    const std::string ownText = AutostartEntryText(target.executable, folderArgument);
    for (const FoundEntry& e : entries) {
        if (!e.read.ok() || !AutostartEntryStarts(e.read.bytes, target) ||
            !AutostartEntryEnabled(e.read.bytes, place.desktops))
            continue;
        if (e.read.bytes == ownText) {
            change.path = e.path;
            std::error_code ec;
            std::filesystem::remove(e.path, ec);
            if (ec) change.error = ec.message();
        } else {
            write(e.path, DisabledAutostartEntry(e.read.bytes));
        }
        // The first failure ends the loop, with path naming that entry; later entries stay
        // untouched, and entries already switched off are skipped.
        if (!change.error.empty()) return change;
    }
    return change;
}

} // namespace tickmind
