#include <iostream>

#include "cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tickmind::cli::Run(args, tickmind::DataFolderEnv::FromProcess(), std::cout, std::cerr);
}
