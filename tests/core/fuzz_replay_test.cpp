// Every seed of the fuzzer, and every input it ever failed on (kept among the seeds), replayed
// in the ordinary build so that a regression shows without clang or a fuzzing run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "exchange_properties.h"
#include "support/temp_dir.h"
#include "task_file_properties.h"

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

TEST(FuzzSeeds, FolderHoldsSeeds) {
    EXPECT_GE(SeedFiles().size(), 5u) << TICKMIND_FUZZ_SEEDS;
}

class FuzzReplay : public testing::TestWithParam<SeedFile> {};

TEST_P(FuzzReplay, LoadedTasksSurviveWriteAndReload) {
    EXPECT_EQ(fuzz::CheckTaskFileRoundTrip(test::ReadBytes(GetParam().path)), "");
}

TEST_P(FuzzReplay, IniReaderAndSetIniValueKeepTheirPromises) {
    EXPECT_EQ(fuzz::CheckIni(test::ReadBytes(GetParam().path)), "");
}

TEST_P(FuzzReplay, ClipboardAndExchangeRoundTrips) {
    const std::string input = test::ReadBytes(GetParam().path);
    EXPECT_EQ(fuzz::CheckClipboardRoundTrip(input), "");
    EXPECT_EQ(fuzz::CheckExchangeRoundTrip(input), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, FuzzReplay, testing::ValuesIn(SeedFiles()), CaseName);

} // namespace
} // namespace tickmind
