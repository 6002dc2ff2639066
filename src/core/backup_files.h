#pragma once
// The dated copies of the task file that every start may leave in backup/: counting them and
// deleting them. Only regular files whose names have the dated form count; folders, links and
// other names are never touched, so nothing outside backup/ is reached.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tickmind {

// "????-??-??_??_??_??__tasks.dat", each "?" one character.
bool IsBackupFileName(std::string_view name);

struct BackupFiles {
    std::vector<std::string> paths;
    std::uintmax_t bytes = 0;
};
BackupFiles ListBackupFiles(const std::string& dataFolder);

struct BackupDeletion {
    int deleted = 0;
    std::vector<std::string> failed; // "path: reason"
};
BackupDeletion DeleteBackupFiles(const std::string& dataFolder);

} // namespace tickmind
