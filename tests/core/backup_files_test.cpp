// The dated backups: only regular files of the dated name count, and deleting reaches nothing
// else: no folder, no other name, no link nor its target.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/backup_files.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

namespace fs = std::filesystem;

// A backup name is 19 date-and-time characters, two underscores and tasks.dat, and the date places
// accept any character, while a suffix, a single underscore or a space in place of the underscore
// all fail.
TEST(BackupFiles, DatedNamesOnly) {
    EXPECT_TRUE(IsBackupFileName("2005-03-10_21_02_04__tasks.dat"));
    EXPECT_TRUE(IsBackupFileName("abcd-ef-gh_ij_kl_mn__tasks.dat")); // "?" is any character
    EXPECT_FALSE(IsBackupFileName("2005-03-10_21_02_04__tasks.dat.bak"));
    EXPECT_FALSE(IsBackupFileName("2005-03-10_21_02_04_tasks.dat"));
    EXPECT_FALSE(IsBackupFileName("2005-03-10 21_02_04__tasks.dat"));
    EXPECT_FALSE(IsBackupFileName(""));
}

TEST(BackupFiles, CountsAndDeletesOnlyTheDatedFiles) {
    test::TempDir dir;
    const fs::path backup = dir.Path() / "backup";
    // A folder carrying the dated name must be neither counted nor deleted.
    fs::create_directories(backup / "2005-03-10_21_02_06__tasks.dat"); // a folder of the name
    test::WriteBytes((backup / "2005-03-10_21_02_04__tasks.dat").string(), std::string(100, 'a'));
    test::WriteBytes((backup / "2005-03-10_21_02_05__tasks.dat").string(), std::string(250, 'b'));
    test::WriteBytes((backup / "notes.txt").string(), "keep");
    test::WriteBytes(dir.File("outside.dat"), "keep too");
    // A link carrying the dated name points outside the backup folder, and neither the link nor
    // its target may be touched.
    fs::create_symlink(dir.Path() / "outside.dat", backup / "2005-03-10_21_02_07__tasks.dat");

    // ListBackupFiles is given the data folder and finds the files in its backup subfolder.
    const BackupFiles found = ListBackupFiles(dir.Path().string());
    EXPECT_EQ(found.paths.size(), 2u);
    // Only the two regular files count: 100 + 250 = 350 bytes.
    EXPECT_EQ(found.bytes, 350u);

    const BackupDeletion deletion = DeleteBackupFiles(dir.Path().string());
    EXPECT_EQ(deletion.deleted, 2);
    EXPECT_TRUE(deletion.failed.empty());
    EXPECT_TRUE(ListBackupFiles(dir.Path().string()).paths.empty());
    EXPECT_TRUE(fs::is_directory(backup / "2005-03-10_21_02_06__tasks.dat"));
    EXPECT_TRUE(fs::exists(backup / "notes.txt"));
    EXPECT_TRUE(fs::is_symlink(backup / "2005-03-10_21_02_07__tasks.dat"));
    EXPECT_EQ(test::ReadBytes(dir.File("outside.dat")), "keep too");
}

// Without a backup folder, listing finds nothing and deletion deletes zero files.
TEST(BackupFiles, NoFolderIsNoBackups) {
    test::TempDir dir;
    EXPECT_TRUE(ListBackupFiles(dir.Path().string()).paths.empty());
    EXPECT_EQ(DeleteBackupFiles(dir.Path().string()).deleted, 0);
}

} // namespace
} // namespace tickmind
