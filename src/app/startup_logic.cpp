#include "startup_logic.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "core/data_folder.h"
#include "core/file_io.h"

namespace tickmind {
namespace {

std::string FindLanguageFile(const std::string& name, const std::string& dataFolder,
                             const std::string& resourceFolder) {
    // A name with a folder part could point anywhere; only plain file names are looked up.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return {};
    for (const std::string& folder : {dataFolder, resourceFolder}) {
        const std::string path = DataFile(DataFile(folder, "language"), name);
        if (!folder.empty() && FileExists(path)) return path;
    }
    return {};
}

} // namespace

LanguageChoice ChooseLanguageFile(const std::string& settingName, const std::string& dataFolder,
                                  const std::string& resourceFolder) {
    if (std::string path = FindLanguageFile(settingName, dataFolder, resourceFolder); !path.empty())
        return {LanguageChoice::Chosen, path};
    if (std::string path = FindLanguageFile("english.lng", dataFolder, resourceFolder); !path.empty())
        return {LanguageChoice::FellBackToEnglish, path};
    return {LanguageChoice::NoneFound, {}};
}

std::string BackupFileName(TDateTime now) {
    const auto p = DecomposeDateTime(now).value_or(DateParts{});
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d_%02d_%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return std::string("backup/") + stamp + "__tasks.dat";
}

std::string MakeDatedBackup(const std::string& dataFolder, TDateTime now) {
    const ReadResult current = ReadWholeFile(DataFile(dataFolder, std::string("tasks.dat")));
    if (current.status == ReadResult::Status::Missing) return {};
    if (!current.ok()) return current.error;
    const std::string folder = DataFile(dataFolder, "backup");
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "cannot create " + folder + ": " + std::strerror(errno);
    return WriteFileAtomically(DataFile(dataFolder, BackupFileName(now)), current.bytes).error;
}

} // namespace tickmind
