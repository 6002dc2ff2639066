#include "autostart_entry.h"

#include <filesystem>
#include <system_error>

#include "core/file_io.h"

namespace tickmind {
namespace {

constexpr std::string_view Reserved = " \t\n\"'\\><~|&;$*?#()`";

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
        default:
            out += '\\';
            out += value[i];
        }
    }
    return out;
}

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
    bool inGroup = false;
    *found = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!inGroup || eq == std::string_view::npos || Trim(line.substr(0, eq)) != key) continue;
        *found = true;
        return UnescapeString(Trim(line.substr(eq + 1)));
    }
    return {};
}

} // namespace

std::string AutostartEntryPath(std::string_view xdgConfigHome, std::string_view home) {
    std::string base = !xdgConfigHome.empty() && xdgConfigHome.front() == '/'
                           ? std::string(xdgConfigHome)
                           : std::string(home) + "/.config";
    return base + "/autostart/tickmind.desktop";
}

std::string QuoteExecArgument(std::string_view argument) {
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
            if (c == '%') line += '%'; // a field code otherwise
            line += c;
        }
    }
    return EscapeString(line);
}

std::vector<std::string> SplitExecValue(std::string_view value) {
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
    if (quoted) return {};
    if (inArg) args.push_back(current);
    return args;
}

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
    if (EntryValue(entryText, "Hidden", &found) == "true") return false;
    const std::string exec = EntryValue(entryText, "Exec", &found);
    if (!found) return false;
    const std::vector<std::string> args = SplitExecValue(exec);
    return !args.empty() && args.front() == executable;
}

AutostartState ReadAutostartEntry(const std::string& path, std::string_view executable) {
    const ReadResult read = ReadWholeFile(path);
    AutostartState state;
    state.exists = read.status != ReadResult::Status::Missing;
    state.runsUs = read.ok() && AutostartEntryRuns(read.bytes, executable);
    return state;
}

std::string WriteAutostartEntry(const std::string& path, const std::string& executable,
                                const std::string& dataFolder) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) return ec.message();
    const WriteResult written = WriteFileAtomically(path, AutostartEntryText(executable, dataFolder));
    return written.ok ? std::string() : written.error;
}

std::string RemoveAutostartEntry(const std::string& path, std::string_view executable) {
    if (!ReadAutostartEntry(path, executable).runsUs) return {};
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return ec ? ec.message() : std::string();
}

} // namespace tickmind
