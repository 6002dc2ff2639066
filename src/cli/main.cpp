#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli.h"
#include "core/file_io.h"

namespace {

// $TICKMIND_RESOURCES, else <prefix>/share/tickmind beside the installed program, else the
// source tree's resources.
std::string ResourceFolder() {
    if (const char* env = std::getenv("TICKMIND_RESOURCES"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::string installed = (exe.parent_path() / ".." / "share" / "tickmind").string();
        if (tickmind::DirectoryExists(installed + "/language")) return installed;
    }
    return TICKMIND_SOURCE_RESOURCES;
}

// A run reads the whole task file and touches every task once: megabytes used once, where page
// faults cost more than the work. The heap grows once by a reserve that asks for transparent huge
// pages (one fault per 2 MB instead of per 4 KB where the kernel gives them on request), and keeps
// what is freed, since room given back and grown again would come without the advice.
void PrepareHeap() {
    constexpr int Reserve = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, Reserve); // large buffers from the heap too
    mallopt(M_TRIM_THRESHOLD, 2 * Reserve);
    mallopt(M_TOP_PAD, Reserve);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* volatile grow = std::malloc(1 << 20); // past the first room: the heap grows by the reserve
    std::free(grow);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (before + page - 1) / page * page;
    // Only advice: without huge pages the heap works as before.
    if (after > start) madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
}

} // namespace

int main(int argc, char** argv) {
    PrepareHeap();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tickmind::cli::Run(args, tickmind::DataFolderEnv::FromProcess(), std::cout, std::cerr,
                              ResourceFolder());
}
