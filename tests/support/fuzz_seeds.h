#pragma once
// The fuzzers' seed folder as test parameters: the replay tests run every seed, and every input
// a fuzzer ever failed on (kept among the seeds), in the ordinary build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tickmind::test {

struct SeedFile {
    std::string name;
    std::string path;
};

inline void PrintTo(const SeedFile& seed, std::ostream* os) {
    *os << seed.name;
}

// Sorted by name, so the cases keep their order.
inline std::vector<SeedFile> SeedFiles() {
    std::vector<SeedFile> seeds;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(TICKMIND_FUZZ_SEEDS, ec))
        if (entry.is_regular_file())
            seeds.push_back({entry.path().filename().string(), entry.path().string()});
    std::sort(seeds.begin(), seeds.end(),
              [](const SeedFile& x, const SeedFile& y) { return x.name < y.name; });
    return seeds;
}

// A test name from the file name.
inline std::string SeedCaseName(const testing::TestParamInfo<SeedFile>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

} // namespace tickmind::test
