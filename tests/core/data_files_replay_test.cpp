// Every seed of the data-file fuzzer, and every input it ever failed on (kept among the seeds),
// replayed through the readers of the smaller data files in the ordinary build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "data_file_properties.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

struct SeedFile {
    std::string name;
    std::string path;
};

void PrintTo(const SeedFile& seed, std::ostream* os) {
    *os << seed.name;
}

std::vector<SeedFile> SeedFiles() {
    std::vector<SeedFile> seeds;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(TICKMIND_FUZZ_SEEDS, ec))
        if (entry.is_regular_file())
            seeds.push_back({entry.path().filename().string(), entry.path().string()});
    std::sort(seeds.begin(), seeds.end(),
              [](const SeedFile& x, const SeedFile& y) { return x.name < y.name; });
    return seeds;
}

std::string CaseName(const testing::TestParamInfo<SeedFile>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class DataFilesReplay : public testing::TestWithParam<SeedFile> {};

TEST_P(DataFilesReplay, ReadersKeepTheirPromises) {
    EXPECT_EQ(fuzz::CheckDataFiles(test::ReadBytes(GetParam().path)), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, DataFilesReplay, testing::ValuesIn(SeedFiles()), CaseName);

} // namespace
} // namespace tickmind
