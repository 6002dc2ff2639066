#include <gtest/gtest.h>

#include <filesystem>

#include "app/startup_logic.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

TEST(Startup, ChoosesTheLanguageFile) {
    test::TempDir data, resources;
    std::filesystem::create_directories(resources.Path() / "language");
    std::filesystem::create_directories(data.Path() / "language");
    const std::string d = data.Path().string(), r = resources.Path().string();

    EXPECT_EQ(ChooseLanguageFile("polski.lng", d, r).outcome, LanguageChoice::NoneFound);
    test::WriteBytes(resources.File("language/english.lng"), "x");
    const auto fallback = ChooseLanguageFile("polski.lng", d, r);
    EXPECT_EQ(fallback.outcome, LanguageChoice::FellBackToEnglish);
    EXPECT_EQ(fallback.path, resources.File("language/english.lng"));

    test::WriteBytes(resources.File("language/polski.lng"), "x");
    EXPECT_EQ(ChooseLanguageFile("polski.lng", d, r).path, resources.File("language/polski.lng"));
    // The data folder's own copy comes first.
    test::WriteBytes(data.File("language/polski.lng"), "x");
    const auto own = ChooseLanguageFile("polski.lng", d, r);
    EXPECT_EQ(own.outcome, LanguageChoice::Chosen);
    EXPECT_EQ(own.path, data.File("language/polski.lng"));
    // A setting that names a path outside the language folders is not followed.
    EXPECT_EQ(ChooseLanguageFile("../language/polski.lng", d, r).outcome, LanguageChoice::FellBackToEnglish);
    EXPECT_EQ(ChooseLanguageFile("", d, r).outcome, LanguageChoice::FellBackToEnglish);
}

TEST(Startup, DatedBackupOfTheTaskFile) {
    EXPECT_EQ(BackupFileName(ComposeDateTime(2005, 3, 10, 21, 2, 4, 600)), "backup/2005-03-10_21_02_04__tasks.dat");
    test::TempDir data;
    const TDateTime now = ComposeDateTime(2026, 12, 12, 9, 5, 7, 0);
    MakeDatedBackup(data.Path().string(), now); // no task file yet: nothing, silently
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "backup"));
    test::WriteBytes(data.File("tasks.dat"), "first");
    MakeDatedBackup(data.Path().string(), now);
    test::WriteBytes(data.File("tasks.dat"), "second");
    MakeDatedBackup(data.Path().string(), now + 0.2 * OneSecond); // the same second replaces it
    EXPECT_EQ(test::ReadBytes(data.File("backup/2026-12-12_09_05_07__tasks.dat")), "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.Path() / "backup"), {}), 1);
}

} // namespace
} // namespace tickmind
