#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <string>

namespace tickmind {

struct [[nodiscard]] ReadResult {
    enum class Status { Ok, Missing, Unreadable };
    Status status = Status::Missing;
    std::string bytes;
    std::string error; // why it could not be read
    bool ok() const { return status == Status::Ok; }
};

ReadResult ReadWholeFile(const std::string& path);

struct [[nodiscard]] WriteResult {
    bool ok = false;
    std::string error;
};

// Who may read a new file: data files are private, as they may hold a mail password; an output
// meant to be passed on (a report page to serve) takes the user's umask like any file they make.
enum class NewFileAccess { Private, Shared };

// Writes bytes to path through path + "$": every write is checked, the temporary file is
// synced before it is renamed over path and the folder after it, so a crash leaves either the
// old or the new file complete. When backupPath is given, the old file is kept there first.
// On failure the old file stays as it was and the temporary file is removed. A symbolic link is
// written through to its target, an existing file keeps its mode and a new one is made 0600
// (Private) or 0666 less the umask (Shared); an existing file that cannot be read is left alone
// and the write fails.
WriteResult WriteFileAtomically(const std::string& path, const std::string& bytes,
                                const std::string& backupPath = {},
                                NewFileAccess access = NewFileAccess::Private);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

} // namespace tickmind
