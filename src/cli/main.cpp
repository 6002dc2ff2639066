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

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tickmind::cli::Run(args, tickmind::DataFolderEnv::FromProcess(), std::cout, std::cerr,
                              ResourceFolder());
}
