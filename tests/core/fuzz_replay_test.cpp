// Every seed of the fuzzer, and every input it ever failed on (kept among the seeds), replayed
// in the ordinary build so that a regression shows without clang or a fuzzing run.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "exchange_properties.h"
#include "support/fuzz_seeds.h"
#include "support/temp_dir.h"
#include "task_file_properties.h"

namespace tickmind {
namespace {

using test::SeedFile;
using test::SeedFiles;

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

INSTANTIATE_TEST_SUITE_P(Seeds, FuzzReplay, testing::ValuesIn(SeedFiles()), test::SeedCaseName);

} // namespace
} // namespace tickmind
