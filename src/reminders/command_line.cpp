/*
 * Turns a fired task's command into a plan: open a document, folder or URL, or run a program with
 * arguments. PlanCommand first tries the whole substituted command as one path. Otherwise it
 * splits the raw command with SplitCommandLine, substitutes "%n" and "%t" inside each word, and
 * classifies a single word with LooksLikeUrl, IsBareWebAddress and the file checks. Because
 * substitution comes after splitting, a name or text stays inside one argument whatever quotes or
 * blanks it holds.
 */
#include "reminders/command_line.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace tickmind {

namespace {

bool Contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

// Replaced text is never searched again: a name ending in "%" before an "n" of the command cannot
// form a new marker, so the replacement always ends.
std::string ReplaceAll(std::string_view source, std::string_view marker, std::string_view value) {
    std::string out;
    out.reserve(source.size());
    std::size_t from = 0;
    for (std::size_t at = source.find(marker); at != std::string_view::npos; at = source.find(marker, from)) {
        out.append(source.substr(from, at - from));
        out.append(value);
        from = at + marker.size();
    }
    out.append(source.substr(from));
    return out;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A regular file the user may execute is a program to run, not a document to open.
bool IsExecutableFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const auto perms = std::filesystem::status(path, ec).permissions();
    using std::filesystem::perms;
    // Any one of the owner, group or other execute bits counts; a failed status check counts as
    // not executable.
    return !ec && (perms & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // An empty path is rejected first, and a failed check reads as missing.
    return !path.empty() && std::filesystem::exists(path, ec);
}

// "www.example.com" typed without a scheme: a desktop's shell opens it as a web page.
bool IsBareWebAddress(std::string_view text) {
    if (text.size() <= 4) return false;
    std::string head(text.substr(0, 4));
    for (char& c : head)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head != "www.") return false;
    for (char c : text)
        if (IsBlank(c) || c == '"' || c == '\'' || c == '\\') return false;
    return std::isalnum(static_cast<unsigned char>(text[4])) != 0;
}

} // namespace

std::string SubstituteCommand(std::string_view command, std::string_view name, std::string_view text) {
    const bool guarded =
        Contains(name, "%n") || Contains(name, "%t") || Contains(text, "%n") || Contains(text, "%t");
    // With a marker inside the name or text, nothing is substituted at all; a name "50%n" leaves
    // "%n" in the command as typed.
    if (guarded) return std::string(command);
    return ReplaceAll(ReplaceAll(command, "%n", name), "%t", text);
}

SplitResult SplitCommandLine(std::string_view line) {
    SplitResult result;
    std::string word;
    bool inWord = false; // a word has begun, even an empty "" one
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        if (IsBlank(c)) {
            // Clearing after the move leaves the word empty, whatever state the move left behind.
            if (inWord) result.words.push_back(std::move(word));
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '\'') {
            const std::size_t close = line.find('\'', i + 1);
            if (close == std::string_view::npos) {
                result.error = "unclosed single quote";
                // An error discards the words split so far, so a caller never sees a partial list.
                result.words.clear();
                return result;
            }
            // Quoted and plain pieces that touch join into one word: a'b c'd gives "ab cd".
            word.append(line.substr(i + 1, close - i - 1));
            inWord = true;
            i = close + 1;
        } else if (c == '"') {
            inWord = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const char d = line[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < n) {
                    const char next = line[i + 1];
                    // Any other backslash stays in the word together with the next character, so
                    // "a\b" inside double quotes keeps both.
                    if (next == '"' || next == '\\' || next == '$' || next == '`') {
                        word.push_back(next);
                        i += 2;
                        continue;
                    }
                    if (next == '\n') { // a line continuation vanishes
                        i += 2;
                        continue;
                    }
                }
                word.push_back(d);
                ++i;
            }
            if (!closed) {
                result.error = "unclosed double quote";
                result.words.clear();
                return result;
            }
        } else if (c == '\\') {
            if (i + 1 < n) {
                // Outside quotes, a backslash before a newline joins the lines and adds nothing,
                // not even an empty word.
                if (line[i + 1] != '\n') {
                    word.push_back(line[i + 1]);
                    inWord = true;
                }
                i += 2;
            } else { // a lone backslash at the end has nothing to escape and stays
                word.push_back(c);
                inWord = true;
                ++i;
            }
        } else {
            word.push_back(c);
            inWord = true;
            ++i;
        }
    }
    if (inWord) result.words.push_back(std::move(word));
    return result;
}

bool LooksLikeUrl(std::string_view text) {
    std::size_t i = 0;
    // The scheme is the leading run of letters, digits, "+", "-" and ".", and it must begin with a
    // letter.
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' ||
                               text[i] == '-' || text[i] == '.'))
        ++i;
    // Two letters at least, so "C:" of a copied Windows path is no scheme.
    if (i < 2 || i >= text.size() || text[i] != ':' || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    if (text.substr(i).starts_with("://")) return i + 3 < text.size();
    static constexpr std::array<std::string_view, 5> bare = {"mailto", "tel", "sms", "news", "magnet"};
    std::string scheme(text.substr(0, i));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view b : bare)
        if (scheme == b) return i + 1 < text.size();
    return false;
}

CommandPlan PlanCommand(const CommandJob& job) {
    CommandPlan plan;
    // A path with blanks typed without quotes ("/home/me/My notes.txt") is still one document.
    // So is a program's path with blanks ("/opt/My Tools/run.sh"): it runs without arguments.
    const std::string whole = SubstituteCommand(job.command, job.name, job.text);
    // The whole command is only tried as a path when it holds a blank, quote or backslash; without
    // those it splits into one word and is checked below.
    if (whole.find_first_of(" \t'\"\\") != std::string::npos && Exists(whole)) {
        if (IsExecutableFile(whole)) {
            plan.action = CommandAction::Run;
            plan.words = {whole};
        } else {
            plan.action = CommandAction::Open;
            plan.openTarget = whole;
        }
        return plan;
    }
    // The raw command is split, not the substituted one, so blanks or quotes in the name or text
    // cannot change the number of words.
    const SplitResult split = SplitCommandLine(job.command);
    if (!split.error.empty()) {
        plan.error = split.error;
        return plan;
    }
    for (const std::string& word : split.words)
        plan.words.push_back(SubstituteCommand(word, job.name, job.text));
    // An empty first word, as from '' alone, is treated like no words at all.
    if (plan.words.empty() || plan.words.front().empty()) {
        plan.words.clear();
        plan.error = "empty command";
        return plan;
    }
    if (plan.words.size() == 1) {
        const std::string& only = plan.words.front();
        if (LooksLikeUrl(only)) {
            plan.action = CommandAction::Open;
            plan.openTarget = only;
            plan.openTargetIsUrl = true;
            return plan;
        }
        // A bare address that names an existing file is left to the file check below.
        if (IsBareWebAddress(only) && !Exists(only)) {
            plan.action = CommandAction::Open;
            plan.openTarget = "http://" + only;
            plan.openTargetIsUrl = true;
            return plan;
        }
        // An executable single word falls through to Run, and so does a word that exists nowhere,
        // which then runs as a program name.
        if (Exists(only) && !IsExecutableFile(only)) {
            plan.action = CommandAction::Open;
            plan.openTarget = only;
            return plan;
        }
    }
    plan.action = CommandAction::Run;
    return plan;
}

} // namespace tickmind
