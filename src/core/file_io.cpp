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

// Makes the temporary file new. A name left there (by a killed save, or as a link someone planted
// in a shared folder) is removed, and never opened or followed; one the user may not remove gets
// a fresh name beside it. path becomes the name used.
int CreateTemporary(std::string& path, mode_t mode, int& err) {
    if (::unlink(path.c_str()) != 0 && (errno == EPERM || errno == EACCES)) {
        std::string pattern = path + "XXXXXX";
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            err = errno;
            return -1;
        }
        path = pattern;
        return fd;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) err = errno;
    return fd;
}

// Writes a complete, synced file with the given mode (whatever the umask); on failure nothing
// of it stays. path may change (see CreateTemporary).
bool WriteSyncedFile(std::string& path, const std::string& bytes, mode_t mode, int& err) {
    const int fd = CreateTemporary(path, mode, err);
    if (fd < 0) return false;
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

// Anyone may add names to a sticky folder that others can write to, but only the owner of a name
// may remove it: a link there is another user's unless user or the folder's owner made it.
bool MayFollowLink(const std::string& link, uid_t linkOwner, uid_t user) {
    if (linkOwner == user) return true;
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || folder.st_uid == linkOwner;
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
    std::string temp = backupPath + "$";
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

ReadResult ReadWholeFile(const std::string& path, std::size_t limit) {
    ReadResult result;
    auto unreadable = [&](const std::string& why) {
        result.status = ReadResult::Status::Unreadable;
        result.error = "cannot read " + path + ": " + why;
        result.bytes.clear();
        return result;
    };
    // Non-blocking, so a pipe put in a file's place cannot hold the open up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.status = errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Unreadable;
        result.error = ErrorText("cannot open", path, errno);
        return result;
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return unreadable(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return unreadable(std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) return unreadable("not a regular file");
    const std::string tooLarge = "larger than " +
                                 (limit >= (std::size_t{1} << 20) ? std::to_string(limit >> 20) + " MB"
                                                                  : std::to_string(limit) + " bytes") +
                                 ", not loaded";
    if (static_cast<unsigned long long>(st.st_size) > limit) return unreadable(tooLarge);
    if (st.st_size > 0) result.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return unreadable(std::strerror(errno));
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (static_cast<std::size_t>(n) > limit - result.bytes.size()) return unreadable(tooLarge);
        result.bytes.append(buf, static_cast<std::size_t>(n));
    }
    result.status = ReadResult::Status::Ok;
    return result;
}

std::optional<std::string> SaveTargetFor(const std::string& path, unsigned user, std::string& error) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        if (!MayFollowLink(current, st.st_uid, static_cast<uid_t>(user))) {
            error = "will not write through " + current +
                    ": a link of another user in a folder that others can write to";
            return std::nullopt;
        }
        char buf[4096];
        const ssize_t n = ::readlink(current.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<std::size_t>(n) == sizeof buf) return current;
        const std::string target(buf, static_cast<std::size_t>(n));
        current = target[0] == '/' ? target : FolderOf(current) + "/" + target;
    }
    error = ErrorText("cannot follow", path, ELOOP);
    return std::nullopt;
}

namespace {

WriteResult WriteAtomically(const std::string& path, const std::string& bytes, const std::string& backupPath,
                            NewFileAccess access, bool secret) {
    std::string why;
    const std::optional<std::string> resolved = SaveTargetFor(path, ::geteuid(), why);
    if (!resolved) return {false, why + "; nothing was written"};
    const std::string& target = *resolved;
    // What could not be read (left root-owned by a run under sudo, say) is never written over:
    // the copy in memory may be empty or stale. Neither is what is no file (a device, a pipe).
    if (const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); fd >= 0) {
        struct stat st {};
        const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        ::close(fd);
        if (!regular) return {false, "cannot write " + target + ": not a regular file; it is left as it is"};
    } else if (errno != ENOENT) {
        return {false, ErrorText("cannot read", target, errno) + "; it is left as it is"};
    }
    std::string temp = target + "$";
    int err = 0;
    const mode_t kept = ModeToKeep(target, access);
    const mode_t mode = secret ? kept & 0700 : kept;
    if (!WriteSyncedFile(temp, bytes, mode, err)) return {false, ErrorText("cannot write", temp, err)};
    if (!backupPath.empty() && FileExists(target)) KeepBackup(target, backupPath);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return {false, ErrorText("cannot replace", target, err)};
    }
    SyncFolder(FolderOf(target));
    return {true, {}};
}

} // namespace

WriteResult WriteFileAtomically(const std::string& path, const std::string& bytes,
                                const std::string& backupPath, NewFileAccess access) {
    return WriteAtomically(path, bytes, backupPath, access, false);
}

WriteResult WritePrivateFileAtomically(const std::string& path, const std::string& bytes) {
    return WriteAtomically(path, bytes, {}, NewFileAccess::Private, true);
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
