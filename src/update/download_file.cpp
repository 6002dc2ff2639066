#include "download_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdio.h> // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include "update/version_file.h"

namespace tickmind {
namespace {

std::string ErrnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Gives the temporary file its name only when no file of that name exists: a file that appears
// while the download runs is not replaced without the user's word.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link fails just the same on an existing name.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace

DownloadFile::~DownloadFile() {
    Discard();
}

bool DownloadFile::Open(const std::string& folder, std::string_view name) {
    Discard();
    m_error.clear();
    m_failed = false;
    if (!IsSafeFileName(name)) {
        m_error = "not a plain file name: " + std::string(name);
        return false;
    }
    m_folder = folder.empty() ? std::string(".") : folder;
    if (m_folder.back() != '/') m_folder += '/';
    m_target = m_folder + std::string(name);
    std::string pattern = m_folder + "." + std::string(name) + ".XXXXXX";
    m_fd = ::mkstemp(pattern.data());
    if (m_fd < 0) {
        m_error = ErrnoText("cannot create a file in", m_folder);
        return false;
    }
    m_temporary = pattern;
    // A downloaded installer is an ordinary file of the user: the usual mode, not mkstemp's 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, 0666 & ~mask);
    return true;
}

bool DownloadFile::Write(std::string_view block) {
    if (m_fd < 0 || m_failed) return false;
    while (!block.empty()) {
        const ssize_t n = ::write(m_fd, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_error = ErrnoText("cannot write", m_target);
            m_failed = true;
            return false;
        }
        block.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool DownloadFile::Commit(bool mayReplace) {
    if (m_fd < 0 || m_failed) {
        Discard();
        return false;
    }
    bool ok = ::fsync(m_fd) == 0;
    if (!ok) m_error = ErrnoText("cannot write", m_target);
    if (::close(m_fd) != 0 && ok) {
        ok = false;
        m_error = ErrnoText("cannot write", m_target);
    }
    m_fd = -1;
    if (ok && !(mayReplace ? ::rename(m_temporary.c_str(), m_target.c_str()) == 0
                           : RenameNoReplace(m_temporary, m_target))) {
        ok = false;
        m_error = ErrnoText("cannot rename onto", m_target);
    }
    if (!ok) {
        Discard();
        return false;
    }
    m_temporary.clear();
    if (const int dir = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void DownloadFile::Discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

} // namespace tickmind
