#pragma once
// Where the data files live: --data-dir, else $TICKMIND_HOME, else $XDG_DATA_HOME/tickmind,
// else ~/.local/share/tickmind. No trailing slash.
#include <string>

namespace tickmind {

struct DataFolderEnv {
    std::string tickmindHome; // $TICKMIND_HOME
    std::string xdgDataHome;  // $XDG_DATA_HOME
    std::string home;         // $HOME
    static DataFolderEnv FromProcess();
};

std::string ResolveDataFolder(const std::string& commandLineDir, const DataFolderEnv& env);

// folder + "/" + name
std::string DataFile(const std::string& folder, const std::string& name);

} // namespace tickmind
