// libFuzzer target: the clipboard parser and the exchange file import must neither crash nor
// hang on any bytes, and the round trips in exchange_properties.h must hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exchange_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that a read past the end reaches the sanitizer's red zone.
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const std::string& failure :
         {tickmind::fuzz::CheckClipboardRoundTrip(input), tickmind::fuzz::CheckExchangeRoundTrip(input)}) {
        if (failure.empty()) continue;
        std::fprintf(stderr, "property failed: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
