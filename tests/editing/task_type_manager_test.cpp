// The type list behind every task picture, and the types file the types window writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/task.h"
#include "core/task_file.h"
#include "editing/task_type_manager.h"
#include "support/temp_dir.h"

namespace tickmind {

void PrintTo(const TUserType& t, std::ostream* os) {
    *os << "{" << testing::PrintToString(t.name) << ", " << testing::PrintToString(t.file) << ", " << t.index
        << ", " << t.extraInfo << "}";
}

namespace {

const BuiltInNames English{"General", "Anniversary", "Finance", "Meeting", "Phone"};
const BuiltInNames Polish{"Ogólne", "Rocznica", "Finanse", "Spotkanie", "Telefon"};

std::vector<TUserType> ThreeTypes() {
    return {{"Work", "/usr/share/icons/work.ico", 2, true},
            {"Dentist", "", 0, false},
            {"Garden", "weather-clear", -1, true}};
}

TEST(TaskTypeManager, ImageIndexes) {
    TTaskTypeManager manager(English);
    manager.SetUserTypes(std::vector<TUserType>{
        {"Work", "", 0, false}, {"General", "", 0, false}, {"Work", "", 0, true}, {"work", "", 0, false}});
    struct Case {
        const char* name;
        int index;
    };
    for (const Case& c : {
             Case{"General", 4}, Case{"Anniversary", 5}, Case{"Finance", 6}, Case{"Meeting", 7},
             Case{"Phone", 8}, Case{"Work", 9}, // user types follow in file order
             Case{"work", 12},                  // names are told apart by case
             Case{"general", 3},                // so is a built-in name
             Case{"Deleted type", 3},           // a task of a type that is gone gets the generic picture
             Case{"", 3},                       // the placeholders before the built-in types are never found
             Case{"-1", 3},                     // the warning task has no type
         })
        EXPECT_EQ(manager.ImageIndex(c.name), c.index) << c.name;
    // A user type named like a built-in one never hides the built-in picture.
    EXPECT_EQ(manager.Count(), 13);
    EXPECT_EQ(manager.TypeNames()[10], "General");
}

TEST(TaskTypeManager, AnniversaryTypes) {
    TTaskTypeManager manager(English);
    manager.SetUserTypes(ThreeTypes());
    EXPECT_TRUE(manager.IsAnniversaryType("Work"));
    EXPECT_TRUE(manager.IsAnniversaryType("Garden"));
    EXPECT_FALSE(manager.IsAnniversaryType("Dentist"));
    EXPECT_FALSE(manager.IsAnniversaryType("work"));
    // The built-in "Anniversary" is not a user type, but the tooltip treats it alike.
    EXPECT_FALSE(manager.IsAnniversaryType("Anniversary"));
    EXPECT_TRUE(manager.ShowsAnniversary("Anniversary"));
    EXPECT_TRUE(manager.ShowsAnniversary("Work"));
    EXPECT_FALSE(manager.ShowsAnniversary("General"));

    // Reloading drops the old marks: a type unmarked or deleted in the window stops counting.
    manager.SetUserTypes(std::vector<TUserType>{{"Work", "", 0, false}});
    EXPECT_FALSE(manager.IsAnniversaryType("Work"));
    EXPECT_FALSE(manager.IsAnniversaryType("Garden"));
    EXPECT_EQ(manager.ImageIndex("Garden"), GenericTypeImage);
    EXPECT_EQ(manager.Count(), FirstUserTypeImage + 1);
}

TEST(TypesFile, ComposedByteForByte) {
    // Three types: the file ends with the third type's ExtraInfo line, without an empty line after it.
    EXPECT_EQ(ComposeTypesFile(ThreeTypes()),
              "[Work]\r\nFile=/usr/share/icons/work.ico\r\nIndex=2\r\nExtraInfo=1\r\n"
              "\r\n"
              "[Dentist]\r\nFile=\r\nIndex=0\r\nExtraInfo=0\r\n"
              "\r\n"
              "[Garden]\r\nFile=weather-clear\r\nIndex=-1\r\nExtraInfo=1\r\n");
    EXPECT_EQ(ComposeTypesFile({}), "");
}

TEST(TypesFile, WrittenThroughATemporaryFileAndReadBack) {
    test::TempDir dir;
    const std::string path = dir.File("types.dat");
    test::WriteBytes(path, "[Old]\r\nFile=x\r\nIndex=1\r\nExtraInfo=0\r\n");
    // Windows-1250 bytes in a name stay exactly as they were: tasks refer to the type by them.
    std::vector<TUserType> types = ThreeTypes();
    types.push_back({"Rocznica \x9A\xB9", "/tmp/\xC5\xBC.ico", 7, false});
    ASSERT_TRUE(WriteTypesFile(path, types).ok);
    EXPECT_EQ(test::ReadBytes(path), ComposeTypesFile(types));
    EXPECT_FALSE(std::filesystem::exists(path + "$"));
    EXPECT_EQ(ReadTypesFile(path), types);

    TTaskTypeManager manager(English);
    manager.LoadUserTypes(path);
    EXPECT_EQ(manager.UserTypes(), types);
    EXPECT_EQ(manager.ImageIndex("Rocznica \x9A\xB9"), FirstUserTypeImage + 3);
}

TEST(TypesFile, MissingFileMeansNoUserTypes) {
    test::TempDir dir;
    TTaskTypeManager manager(English);
    manager.SetUserTypes(ThreeTypes());
    manager.LoadUserTypes(dir.File("types.dat"));
    EXPECT_TRUE(manager.UserTypes().empty());
    EXPECT_EQ(manager.Count(), FirstUserTypeImage);
    EXPECT_EQ(manager.ImageIndex("Work"), GenericTypeImage);
}

TEST(TypesFile, DamagedFilesKeepWhatTheyCan) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<TUserType> types;
    };
    static constexpr char JunkBytes[] =
        "\x00\xFF\xFE[\x01]\r\nIndex=\x00\x02\r\n[Z]\r\nFile=\xFF\x00z\r\n\x80\x81";
    const std::string Junk(JunkBytes, sizeof JunkBytes - 1);
    const std::vector<Case> cases = {
        {"values that are not numbers or out of range read as 0",
         "[A]\r\nIndex=99999999999\r\nExtraInfo=yes\r\n[B]\r\nIndex=abc\r\nExtraInfo=\r\n",
         {{"A", "", 0, false}, {"B", "", 0, false}}},
        {"only ExtraInfo 1 marks a type; hexadecimal and negative numbers read as numbers",
         "[A]\nExtraInfo=2\n[B]\nExtraInfo=0x1\nIndex=-3\n",
         {{"A", "", 0, false}, {"B", "", -3, true}}},
        {"keys match without regard to case, the first line of a key counts",
         "[A]\rfile=one\rFILE=two\rindex=4\r",
         {{"A", "one", 4, false}}},
        {"lines before the first section and lines without = are ignored",
         "File=stray\r\n[A]\r\ngarbage\r\nFile=a.ico\r\n\x1A\r\n",
         {{"A", "a.ico", 0, false}}},
        {"sections differing in case are separate types with their own keys",
         "[Work]\r\nIndex=1\r\n\r\n[work]\r\nIndex=2\r\n",
         {{"Work", "", 1, false}, {"work", "", 2, false}}},
        {"binary junk around a valid section", Junk, {{"Z", std::string("\xFF\x00z", 3), 0, false}}},
        {"a file cut off in the middle of a line", "[A]\r\nFile=a.ico\r\nInd", {{"A", "a.ico", 0, false}}},
        {"a section header cut off is a stray line", "[A]\r\nIndex=1\r\n[B", {{"A", "", 1, false}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTypesFile(c.bytes), c.types) << c.what;

    // The whole damaged file loads into the manager without losing the good sections.
    TTaskTypeManager manager(English);
    manager.SetUserTypes(ParseTypesFile(cases[5].bytes));
    EXPECT_EQ(manager.ImageIndex("Z"), FirstUserTypeImage);
}

TEST(TypesFile, ReadBackIsWhatWasWritten) {
    // Names and files with the characters that matter to the INI layout keep their meaning.
    const std::vector<TUserType> types = {
        {"a=b", "c=d", 1, true}, {"[x]", "; not a comment", 2, false}, {"trailing ", " leading", 0, false}};
    EXPECT_EQ(ParseTypesFile(ComposeTypesFile(types)), types);
}

TEST(BuiltInTypeNames, RenamedAfterALanguageSwitch) {
    struct Case {
        const char* type;
        const char* renamed;
    };
    for (const Case& c : {Case{"General", "Ogólne"}, Case{"Phone", "Telefon"}, Case{"Work", "Work"},
                          Case{"general", "general"}, Case{"", ""}})
        EXPECT_EQ(RenamedBuiltInType(c.type, English, Polish), c.renamed) << c.type;

    // Before the first language load the old names are empty; a task without a type keeps it.
    EXPECT_EQ(RenamedBuiltInType("", BuiltInNames{}, English), "");
    // Names that trade places between languages are each renamed once, not in a chain.
    const BuiltInNames swapped{"Anniversary", "General", "Finance", "Meeting", "Phone"};
    EXPECT_EQ(RenamedBuiltInType("General", English, swapped), "Anniversary");
    EXPECT_EQ(RenamedBuiltInType("Anniversary", English, swapped), "General");
}

TEST(BuiltInTypeNames, TasksAndManagerFollowTheLanguage) {
    TaskList tasks;
    for (const char* type : {"General", "Meeting", "Work", "Rocznica"}) {
        auto task = std::make_unique<TTask>();
        task->Type = type;
        tasks.Append(std::move(task));
    }
    TTaskTypeManager manager(English);
    manager.SetUserTypes(std::vector<TUserType>{{"Work", "", 0, false}});

    RenameBuiltInTypes(tasks, English, Polish);
    manager.RenewBuiltInNames(Polish);

    std::vector<std::string> types;
    for (std::size_t i = 0; i < tasks.Size(); ++i)
        types.push_back(tasks[i].Type);
    EXPECT_THAT(types, testing::ElementsAre("Ogólne", "Spotkanie", "Work", "Rocznica"));
    EXPECT_EQ(manager.BuiltInTypeNames(), Polish);
    // Every task keeps its picture through the switch.
    EXPECT_EQ(manager.ImageIndex(tasks[0].Type), 4);
    EXPECT_EQ(manager.ImageIndex(tasks[1].Type), 7);
    EXPECT_EQ(manager.ImageIndex(tasks[2].Type), FirstUserTypeImage);
    EXPECT_EQ(manager.ImageIndex("General"), GenericTypeImage);
    // A user task "Rocznica" written before the switch now shares the built-in name and picture.
    EXPECT_EQ(manager.ImageIndex(tasks[3].Type), 5);
    EXPECT_TRUE(manager.ShowsAnniversary("Rocznica"));
    // The file stores built-in types as digits, so the renamed names still save as before.
    EXPECT_EQ(EncodeType(tasks[1].Type, manager.BuiltInTypeNames()), "3");
}

} // namespace
} // namespace tickmind
