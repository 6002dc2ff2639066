/*
 * Locates language files and makes the dated task backup for program start. A named file is looked
 * up by plain name in the data folder's language subfolder, then in the resources' one. A
 * desktop-driven choice instead lists every language file and matches each file's language code
 * against the locale variables, with english.lng as the last resort. MakeDatedBackup copies
 * tasks.dat under backup/ with a name built from the given time.
 */
#include "startup_logic.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

#include "config/language.h"
#include "core/data_folder.h"
#include "core/file_io.h"

namespace tickmind {
namespace {

std::string FindLanguageFile(const std::string& name, const std::string& dataFolder,
                             const std::string& resourceFolder) {
    // A name with a folder part could point anywhere; only plain file names are looked up.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return {};
    // The data folder comes first, so a file there shadows a shipped file of the same name; an
    // empty folder is skipped.
    for (const std::string& folder : {dataFolder, resourceFolder}) {
        const std::string path = DataFile(DataFile(folder, "language"), name);
        if (!folder.empty() && FileExists(path)) return path;
    }
    return {};
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "pl_PL.UTF-8@euro" -> "pl_pl"; "C", "POSIX" and their codeset forms -> "".
std::string LocaleLanguage(std::string_view entry) {
    // Cuts at the first '.' or '@'. With neither present, find_first_of gives npos and substr
    // keeps the whole entry. '-' becomes '_', so "pt-BR" and "pt_BR" compare alike; for example
    // "de_DE.UTF-8" gives "de_de" and "C.UTF-8" gives "c", then "".
    std::string name(entry.substr(0, entry.find_first_of(".@")));
    std::replace(name.begin(), name.end(), '-', '_');
    name = Lower(std::move(name));
    return name == "c" || name == "posix" ? std::string() : name;
}

std::string EnvValue(const char* name) {
    // getenv gives null for an unset variable; both that and an empty value become "".
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

LocaleEnv LocaleEnv::FromProcess() {
    return {EnvValue("LANGUAGE"), EnvValue("LC_ALL"), EnvValue("LC_MESSAGES"), EnvValue("LANG")};
}

std::vector<std::string> DesktopLanguages(const LocaleEnv& env) {
    std::string locale;
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. Only the first non-empty one counts,
    // even when it turns out to be C.
    for (const std::string* value : {&env.lcAll, &env.lcMessages, &env.lang})
        if (!value->empty()) {
            locale = LocaleLanguage(*value);
            break;
        }
    // The C locale (also when nothing is set) means untranslated texts, whatever LANGUAGE says.
    if (locale.empty()) return {};
    std::vector<std::string> wanted;
    std::string_view list = env.language;
    // Splits LANGUAGE at colons and drops empty and C/POSIX entries; duplicates are kept. Example:
    // LANGUAGE "de::pl" with LANG "fr_FR.UTF-8" gives {"de", "pl", "fr_fr"}.
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (std::string entry = LocaleLanguage(list.substr(0, colon)); !entry.empty())
            wanted.push_back(entry);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    // The locale's own language always closes the list, so it is tried after every LANGUAGE entry.
    wanted.push_back(locale);
    return wanted;
}

LanguageChoice ChooseDesktopLanguageFile(const LocaleEnv& desktop, const std::string& dataFolder,
                                         const std::string& resourceFolder) {
    std::vector<std::string> folders;
    for (const std::string& folder : {dataFolder, resourceFolder})
        if (!folder.empty()) folders.push_back(DataFile(folder, "language"));
    // The files are listed once. Each wanted language then scans them in list order, so the first
    // fitting file wins.
    const std::vector<LangInfo> files = ListLanguageFiles(folders);
    auto fileFor = [&files](const std::string& code) -> const LangInfo* {
        for (const LangInfo& file : files)
            if (!file.languageCode.empty() && LocaleLanguage(file.languageCode) == code) return &file;
        return nullptr;
    };
    for (const std::string& wanted : DesktopLanguages(desktop)) {
        // "pt_br" takes a file for Brazil first, then one for the language as a whole.
        const LangInfo* file = fileFor(wanted);
        if (!file && wanted.find('_') != std::string::npos)
            file = fileFor(wanted.substr(0, wanted.find('_')));
        if (file) return {LanguageChoice::Chosen, file->path};
    }
    // When no desktop language fits, or under the C locale, english.lng is still reported as
    // Chosen and not FellBackToEnglish. So PrepareLanguage neither warns nor rewrites the setting.
    if (std::string path = FindLanguageFile("english.lng", dataFolder, resourceFolder); !path.empty())
        return {LanguageChoice::Chosen, path};
    return {LanguageChoice::NoneFound, {}};
}

LanguageChoice ChooseLanguageFile(const std::string& settingName, const std::string& dataFolder,
                                  const std::string& resourceFolder) {
    if (std::string path = FindLanguageFile(settingName, dataFolder, resourceFolder); !path.empty())
        return {LanguageChoice::Chosen, path};
    if (std::string path = FindLanguageFile("english.lng", dataFolder, resourceFolder); !path.empty())
        return {LanguageChoice::FellBackToEnglish, path};
    return {LanguageChoice::NoneFound, {}};
}

std::string BackupFileName(TDateTime now) {
    // A time that cannot be decomposed still gives a name, built from default-constructed parts,
    // instead of failing.
    const auto p = DecomposeDateTime(now).value_or(DateParts{});
    char stamp[64];
    // snprintf truncates to the 64-byte buffer instead of overrunning it, even for out-of-range
    // fields.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d_%02d_%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return std::string("backup/") + stamp + "__tasks.dat";
}

std::string MakeDatedBackup(const std::string& dataFolder, TDateTime now) {
    const ReadResult current = ReadWholeFile(DataFile(dataFolder, std::string("tasks.dat")));
    // A missing task file is not a failure: the empty string tells the caller there was nothing to
    // back up.
    if (current.status == ReadResult::Status::Missing) return {};
    if (!current.ok()) return current.error;
    const std::string folder = DataFile(dataFolder, "backup");
    // Mode 0700 limits a newly made folder to its owner. EEXIST counts as success; any other
    // failure is reported with the system's reason.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "cannot create " + folder + ": " + std::strerror(errno);
    // The write's error text is returned as it stands, so an empty text means the backup was
    // written.
    return WriteFileAtomically(DataFile(dataFolder, BackupFileName(now)), current.bytes).error;
}

} // namespace tickmind
