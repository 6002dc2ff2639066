// Speed of the Startup page's backup statistics over a backup/ folder of 10,000 dated copies,
// with folders, links and other files among them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/backup_files.h"

namespace tickmind {
namespace {

namespace fs = std::filesystem;

// Builds a throwaway tree under the system temp folder, named with the process id so parallel runs
// don't collide: a backup/ folder holding one directory and one symbolic link that both carry
// backup-style names, the given number of dated files, and a note file beside every hundredth one.
class BackupFolder {
  public:
    explicit BackupFolder(int files) {
        m_root = fs::temp_directory_path() / ("tickmind-bench-backups-" + std::to_string(::getpid()));
        const fs::path backup = m_root / "backup";
        fs::create_directories(backup / "2025-01-01_00_00_00__tasks.dat"); // a folder of the name
        std::ofstream(m_root / "outside.dat") << "x";
        // The link points at outside.dat in the root, so its target lies outside backup/.
        fs::create_symlink(m_root / "outside.dat", backup / "2025-01-01_00_00_01__tasks.dat");
        for (int i = 0; i < files; ++i) {
            char name[40];
            // Example: i = 12345 gives month 1 + 6 = 7, day 1 + 154 % 25 = 5, hour 205 % 24 = 13
            // and minute 45, so "2026-07-05_13_45_00__tasks.dat", 30 characters, well inside the
            // 40-byte buffer.
            std::snprintf(name, sizeof name, "2026-%02d-%02d_%02d_%02d_00__tasks.dat", 1 + i / 2000 % 12,
                          1 + i / 80 % 25, i / 60 % 24, i % 60);
            // Contents are 100 to 149 bytes long, so the files differ in size.
            std::ofstream(backup / name) << std::string(static_cast<std::size_t>(100 + i % 50), 'a');
            // With 10,000 files this adds 100 notes (i = 0, 100, …, 9900).
            if (i % 100 == 0) std::ofstream(backup / ("note" + std::to_string(i) + ".txt")) << "n";
        }
    }
    ~BackupFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(m_root, ec);
    }
    std::string Path() const { return m_root.string(); }

  private:
    fs::path m_root;
};

// The folder is built once before timing starts, so only ListBackupFiles is measured.
void BM_ListBackupFiles(benchmark::State& state) {
    const BackupFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ListBackupFiles(folder.Path()));
}
BENCHMARK(BM_ListBackupFiles)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tickmind
