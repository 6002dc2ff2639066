#pragma once
// tickmind-cli: reads the data folder and prints what the tasks will do. It writes no file except the
// report's three files into the folder it is given.
#include <iosfwd>
#include <string>
#include <vector>

#include "core/data_folder.h"

namespace tickmind::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitDataError = 1;
inline constexpr int ExitUsage = 2;

// args without the program name; resources: the folder of the shipped files (the report's picture)
int Run(const std::vector<std::string>& args, const DataFolderEnv& env, std::ostream& out, std::ostream& err,
        const std::string& resources = {});

} // namespace tickmind::cli
