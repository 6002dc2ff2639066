#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tickmind {
namespace {

std::string ErrorText(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const char* data, std::size_t size, int& err) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) { // a write that makes no progress would loop for ever
            err = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes a complete, synced file with the given mode (whatever the umask); on failure nothing
// of it stays.
bool WriteSyncedFile(const std::string& path, const std::string& bytes, mode_t mode, int& err) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0 || (err = errno, false);
    ok = ok && WriteAll(fd, bytes.data(), bytes.size(), err);
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file a save replaces: through a symbolic link to its target, so the link (to a synced
// folder, say) keeps receiving the saves.
std::string SaveTarget(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        char buf[4096];
        const ssize_t n = ::readlink(current.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<std::size_t>(n) == sizeof buf) return current; // not a link
        const std::string target(buf, static_cast<std::size_t>(n));
        current = target[0] == '/' ? target : FolderOf(current) + "/" + target;
    }
    return current;
}

// The process's umask, read without changing it (umask() would, for every thread at once).
mode_t CurrentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            unsigned int mask = 0;
            if (std::sscanf(line, "Umask: %o", &mask) == 1) {
                std::fclose(status);
                return static_cast<mode_t>(mask & 0777);
            }
        }
        std::fclose(status);
    }
    return 022;
}

// An existing file keeps its mode; a new one is private, as it may hold a mail password, unless
// it is meant to be shared.
mode_t ModeToKeep(const std::string& path, NewFileAccess access = NewFileAccess::Private) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return access == NewFileAccess::Shared ? 0666 & ~CurrentUmask() : 0600;
}

// Keeps the current file as the backup: a hard link costs nothing and is atomic; where links
// are not supported the bytes are copied through a temporary file instead.
void KeepBackup(const std::string& path, const std::string& backupPath) {
    const std::string temp = backupPath + "$";
    ::unlink(temp.c_str());
    if (::link(path.c_str(), temp.c_str()) != 0) {
        const ReadResult old = ReadWholeFile(path);
        int err = 0;
        if (!old.ok() || !WriteSyncedFile(temp, old.bytes, ModeToKeep(path), err)) return;
    }
    // rename() does nothing when both names already link one file, as after a save killed
    // between this step and the replace, so the temporary name is removed in any case.
    ::rename(temp.c_str(), backupPath.c_str());
    ::unlink(temp.c_str());
}

} // namespace

ReadResult ReadWholeFile(const std::string& path) {
    ReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Unreadable;
        result.error = ErrorText("cannot open", path, errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        result.status = ReadResult::Status::Unreadable;
        result.error = ErrorText("cannot read", path, EISDIR);
        return result;
    }
    if (st.st_size > 0) result.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = ReadResult::Status::Unreadable;
            result.error = ErrorText("cannot read", path, errno);
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        result.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = ReadResult::Status::Ok;
    return result;
}

WriteResult WriteFileAtomically(const std::string& path, const std::string& bytes,
                                const std::string& backupPath, NewFileAccess access) {
    const std::string target = SaveTarget(path);
    // What could not be read (left root-owned by a run under sudo, say) is never written over:
    // the copy in memory may be empty or stale.
    if (const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0)
        ::close(fd);
    else if (errno != ENOENT)
        return {false, ErrorText("cannot read", target, errno) + "; it is left as it is"};
    const std::string temp = target + "$";
    int err = 0;
    if (!WriteSyncedFile(temp, bytes, ModeToKeep(target, access), err))
        return {false, ErrorText("cannot write", temp, err)};
    if (!backupPath.empty() && FileExists(target)) KeepBackup(target, backupPath);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return {false, ErrorText("cannot replace", target, err)};
    }
    SyncFolder(FolderOf(target));
    return {true, {}};
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace tickmind
