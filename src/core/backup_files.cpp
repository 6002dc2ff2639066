/*
 * Lists and deletes the backup copies of the task file in the data folder's "backup" sub-folder.
 * ListBackupFiles keeps regular files whose names fit a fixed pattern and sums their sizes, and
 * DeleteBackupFiles removes exactly what it lists.
 */
#include "backup_files.h"

#include <filesystem>
#include <system_error>

#include "core/data_folder.h"

namespace tickmind {

bool IsBackupFileName(std::string_view name) {
    // 'n' stands for any one character, as "?" does in the pattern.
    constexpr std::string_view Pattern = "nnnn-nn-nn_nn_nn_nn__tasks.dat";
    // Only the length and the fixed characters are checked, so letters where digits belong also
    // match.
    if (name.size() != Pattern.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (Pattern[i] != 'n' && Pattern[i] != name[i]) return false;
    return true;
}

BackupFiles ListBackupFiles(const std::string& dataFolder) {
    namespace fs = std::filesystem;
    BackupFiles found;
    std::error_code ec;
    fs::directory_iterator it(DataFile(dataFolder, "backup"), ec);
    // A missing folder, or an error while stepping through it, ends the list with what was found
    // so far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code statError;
        // symlink_status: a link is never followed, not even to a file elsewhere.
        if (!fs::is_regular_file(entry.symlink_status(statError)) || statError) continue;
        if (!IsBackupFileName(entry.path().filename().string())) continue;
        const std::uintmax_t size = entry.file_size(statError);
        if (statError) continue;
        found.paths.push_back(entry.path().string());
        found.bytes += size;
    }
    return found;
}

BackupDeletion DeleteBackupFiles(const std::string& dataFolder) {
    BackupDeletion result;
    for (const std::string& path : ListBackupFiles(dataFolder).paths) {
        std::error_code ec;
        // A false result without an error means the file was already gone; it counts as neither
        // deleted nor failed.
        if (std::filesystem::remove(path, ec))
            ++result.deleted;
        else if (ec)
            result.failed.push_back(path + ": " + ec.message());
    }
    return result;
}

} // namespace tickmind
