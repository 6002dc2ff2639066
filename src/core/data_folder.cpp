/*
 * Works out the data folder from the command line, then from environment variables, and joins file
 * names onto it. FromProcess reads the three variables, so ResolveDataFolder can also be given any
 * values directly.
 */
#include "data_folder.h"

#include <cstdlib>

namespace tickmind {
namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A lone "/" is kept: "/data//" becomes "/data", and "/" stays "/".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

DataFolderEnv DataFolderEnv::FromProcess() {
    return {Env("TICKMIND_HOME"), Env("XDG_DATA_HOME"), Env("HOME")};
}

std::string ResolveDataFolder(const std::string& commandLineDir, const DataFolderEnv& env) {
    if (!commandLineDir.empty()) return WithoutTrailingSlash(commandLineDir);
    if (!env.tickmindHome.empty()) return WithoutTrailingSlash(env.tickmindHome);
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (!env.xdgDataHome.empty() && env.xdgDataHome.front() == '/')
        return WithoutTrailingSlash(env.xdgDataHome) + "/tickmind";
    // Without HOME the result is relative: "./.local/share/tickmind".
    return WithoutTrailingSlash(env.home.empty() ? "." : env.home) + "/.local/share/tickmind";
}

std::string DataFile(const std::string& folder, const std::string& name) {
    // Adds a slash only when the folder lacks one. An empty folder gives the bare name, relative
    // to the working directory.
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace tickmind
