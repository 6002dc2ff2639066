// libFuzzer target: the readers of the language file, Tickmind.ini, types.dat, tasks.tpl,
// commands.dat, searches.dat, names.dat, info.dat and SMS.dat, and the stored value forms, must
// neither crash nor hang on any bytes, and the round trips in data_file_properties.h must hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data_file_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that a read past the end reaches the sanitizer's red zone.
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (const std::string failure = tickmind::fuzz::CheckDataFiles(input); !failure.empty()) {
        std::fprintf(stderr, "property failed: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
