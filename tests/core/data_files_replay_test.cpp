// Every seed of the data-file fuzzer, and every input it ever failed on (kept among the seeds),
// replayed through the readers of the smaller data files in the ordinary build.
#include <gtest/gtest.h>

#include <string>

#include "data_file_properties.h"
#include "support/fuzz_seeds.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

using test::SeedFile;
using test::SeedFiles;

class DataFilesReplay : public testing::TestWithParam<SeedFile> {};

TEST_P(DataFilesReplay, ReadersKeepTheirPromises) {
    EXPECT_EQ(fuzz::CheckDataFiles(test::ReadBytes(GetParam().path)), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, DataFilesReplay, testing::ValuesIn(SeedFiles()), test::SeedCaseName);

} // namespace
} // namespace tickmind
