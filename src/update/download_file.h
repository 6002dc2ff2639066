#pragma once
// A download written into its folder under a temporary name and given its own name only when the
// whole body has arrived, so a cut transfer, a full disk or a cancel never leaves half a file
// and never touches an existing file of that name.
#include <string>
#include <string_view>

namespace tickmind {

class DownloadFile {
  public:
    DownloadFile() = default;
    // Removes the temporary file unless Commit succeeded.
    ~DownloadFile();
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    // Creates the temporary file in folder for a file named name (a plain base name); false with
    // Error() when it cannot be made.
    bool Open(const std::string& folder, std::string_view name);
    // Every byte is written or the call fails (and later calls too).
    bool Write(std::string_view block);
    // Syncs, closes and renames onto folder/name. An existing file of that name is replaced only
    // when mayReplace (the user said so); otherwise it stays and the commit fails. False with
    // Error() on any failure; the temporary file is then removed.
    bool Commit(bool mayReplace);
    // Drops the temporary file.
    void Discard();

    const std::string& Error() const { return m_error; }
    const std::string& TargetPath() const { return m_target; }
    const std::string& TemporaryPath() const { return m_temporary; }

  private:
    int m_fd = -1;
    bool m_failed = false;
    std::string m_target;
    std::string m_temporary;
    std::string m_folder;
    std::string m_error;
};

} // namespace tickmind
