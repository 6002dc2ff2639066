#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <cstddef>
#include <optional>
#include <string>

namespace tickmind {

struct [[nodiscard]] ReadResult {
    enum class Status { Ok, Missing, Unreadable };
    Status status = Status::Missing;
    std::string bytes;
    std::string error; // why it could not be read
    bool ok() const { return status == Status::Ok; }
};

// No data file of the program comes near this; a larger one is not loaded into memory.
inline constexpr std::size_t MaxReadFileSize = std::size_t{64} << 20;

// Regular files only (a link to /dev/zero or a pipe is Unreadable, not read for ever), and at
// most limit bytes: a larger file is Unreadable with an error that names it.
ReadResult ReadWholeFile(const std::string& path, std::size_t limit = MaxReadFileSize);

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
// (Private) or 0666 less the umask (Shared); an existing file that cannot be read, or is no
// regular file, is left alone and the write fails. Temporary files are always made new, never
// opened through a link someone left in their place.
WriteResult WriteFileAtomically(const std::string& path, const std::string& bytes,
                                const std::string& backupPath = {},
                                NewFileAccess access = NewFileAccess::Private);

// As WriteFileAtomically, for a file that holds a secret: whatever mode it had, group and others
// lose their access (the owner's bits are kept).
WriteResult WritePrivateFileAtomically(const std::string& path, const std::string& bytes);

// The file a save of path replaces: path, or the end of its chain of symbolic links. In a sticky
// folder that others can write to (/tmp, a shared report folder) a link is followed only when
// user owns it or the folder's owner does, as the kernel's protected-symlinks rule has it;
// otherwise nothing, and error says why.
std::optional<std::string> SaveTargetFor(const std::string& path, unsigned user, std::string& error);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

} // namespace tickmind
