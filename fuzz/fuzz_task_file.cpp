// libFuzzer target: the task file loader and the INI reader must neither crash nor hang on any
// bytes, and the properties in task_file_properties.h must hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "task_file_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that a read past the end reaches the sanitizer's red zone.
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const std::string& failure :
         {tickmind::fuzz::CheckTaskFileRoundTrip(input), tickmind::fuzz::CheckIni(input)}) {
        if (failure.empty()) continue;
        std::fprintf(stderr, "property failed: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
