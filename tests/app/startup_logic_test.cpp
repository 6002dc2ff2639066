/*
 * Tests how start-up picks a language file from the data folder's and the resources folder's
 * "language" subfolders, how it makes a dated backup of tasks.dat, and how PrepareLanguage turns a
 * choice into warnings, errors, yes/no questions and an exit code. Each fixture builds both
 * folders in fresh temporary directories, so no test sees another's files. RecordedMessages stands
 * in for the dialogs: it keeps every text and answers questions with a preset value. The desktop
 * tests feed LocaleEnv values in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG and check which
 * codes are read from them, and then which file's LanguageCode key they match.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/startup_language.h"
#include "app/startup_logic.h"
#include "core/settings_keys.h"
#include "support/temp_dir.h"

namespace tickmind {
namespace {

// Walks the lookup order one file at a time: nothing at all, then only the shipped english.lng,
// then a shipped file of the wanted name, then the data folder's own copy.
TEST(Startup, ChoosesTheLanguageFile) {
    test::TempDir data, resources;
    std::filesystem::create_directories(resources.Path() / "language");
    std::filesystem::create_directories(data.Path() / "language");
    const std::string d = data.Path().string(), r = resources.Path().string();

    // Neither folder holds even english.lng yet, so there is no file to fall back on.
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
    // Milliseconds are dropped from the name: 21:02:04.600 gives 21_02_04.
    EXPECT_EQ(BackupFileName(ComposeDateTime(2005, 3, 10, 21, 2, 4, 600)),
              "backup/2005-03-10_21_02_04__tasks.dat");
    test::TempDir data;
    const TDateTime now = ComposeDateTime(2026, 12, 12, 9, 5, 7, 0);
    // An empty string means there is nothing to report; with no tasks.dat the backup folder is not
    // even created.
    EXPECT_EQ(MakeDatedBackup(data.Path().string(), now), ""); // no task file yet: nothing to say
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "backup"));
    test::WriteBytes(data.File("tasks.dat"), "first");
    EXPECT_EQ(MakeDatedBackup(data.Path().string(), now), "");
    test::WriteBytes(data.File("tasks.dat"), "second");
    // 0.2 s later is still 09:05:07, so the same name is produced and the new content overwrites
    // the first backup; the folder ends with one file.
    EXPECT_EQ(MakeDatedBackup(data.Path().string(), now + 0.2 * OneSecond),
              ""); // the same second replaces it
    EXPECT_EQ(test::ReadBytes(data.File("backup/2026-12-12_09_05_07__tasks.dat")), "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.Path() / "backup"), {}), 1);
}

TEST(Startup, AFailedDatedBackupSaysWhy) {
    test::TempDir data;
    test::WriteBytes(data.File("tasks.dat"), "tasks");
    // A plain file named backup makes it impossible to create the folder, which forces the failure
    // path.
    test::WriteBytes(data.File("backup"), "a file where the folder belongs");
    const std::string problem =
        MakeDatedBackup(data.Path().string(), ComposeDateTime(2026, 12, 12, 9, 5, 7, 0));
    EXPECT_NE(problem.find("backup/2026-12-12_09_05_07__tasks.dat"), std::string::npos) << problem;
    // The failed backup leaves the blocking file exactly as it was.
    EXPECT_EQ(test::ReadBytes(data.File("backup")), "a file where the folder belongs");
}

} // namespace
} // namespace tickmind

namespace tickmind {
namespace {

// Test double for the start-up dialogs: each call appends its text to the matching list, and
// AskYesNo returns whatever answer holds at that moment.
class RecordedMessages final : public StartupMessages {
  public:
    void Error(const std::string& text) override { errors.push_back(text); }
    void Warning(const std::string& text) override { warnings.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
    bool answer = true;
    std::vector<std::string> errors, warnings, questions;
};

// Fixture whose settings file lives in the data folder. m_data is declared before m_settings, so
// it is built first and m_data.File is valid when m_settings is constructed.
class StartupLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(m_resources.Path() / "language"); }
    // Writes a file into the shipped (resources) language folder, as an installation would.
    void Ship(const std::string& name, const std::string& text) {
        test::WriteBytes(m_resources.File("language/" + name), text);
    }
    StartupLanguage Prepare() {
        return PrepareLanguage(m_settings, m_data.Path().string(), m_resources.Path().string(), m_messages);
    }
    test::TempDir m_data, m_resources;
    SettingsStore m_settings{m_data.File("Tickmind.ini")};
    RecordedMessages m_messages;
};

// The stored name is missing, so English is used, a warning is shown, and the setting is rewritten
// so the warning does not recur. The file's version matches, so no question is asked, and HelpFile
// is taken from the file.
TEST_F(StartupLanguageTest, MissingChoiceFallsBackToEnglishAndRewritesTheSetting) {
    Ship("english.lng", "[Info]\r\nTickmindVersion=2.4\r\nHelpFile=help/index.html\r\n");
    Write(m_settings, keys::LangFile, "klingon.lng");
    const StartupLanguage r = Prepare();
    EXPECT_TRUE(r.run);
    EXPECT_EQ(r.path, m_resources.File("language/english.lng"));
    EXPECT_EQ(r.helpFile, "help/index.html");
    EXPECT_EQ(m_messages.warnings,
              std::vector<std::string>{
                  "Could not find last selected language file.\nUse 'english.lng' file instead."});
    EXPECT_EQ(Read(m_settings, keys::LangFile), "english.lng");
    EXPECT_TRUE(m_messages.questions.empty());
}

// Nothing is shipped: run is false with exit code 1 and exactly one error.
TEST_F(StartupLanguageTest, NoLanguageFileAtAllEndsTheProgram) {
    const StartupLanguage r = Prepare();
    EXPECT_FALSE(r.run);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(m_messages.errors,
              std::vector<std::string>{"Could find neither last selected language file nor "
                                       "'english.lng'.\nReinstall Tickmind please."});
}

TEST_F(StartupLanguageTest, AnotherVersionAsksAndNoEndsTheProgram) {
    // The trailing space makes the version differ from 2.4, so the Alert template is used: the
    // first %s becomes the file path, the caret becomes CR LF, and the second %s becomes 2.4.
    Ship("english.lng", "[Info]\r\nTickmindVersion=2.4 \r\nAlert=File %s^is not for %s.\r\n");
    m_messages.answer = false;
    const StartupLanguage no = Prepare();
    EXPECT_FALSE(no.run);
    // Declining the question stops the program with exit code 0, unlike a missing file, which
    // exits with 1.
    EXPECT_EQ(no.exitCode, 0);
    ASSERT_EQ(m_messages.questions.size(), 1u);
    EXPECT_EQ(m_messages.questions[0],
              "File " + m_resources.File("language/english.lng") + "\r\nis not for 2.4.");
    m_messages.answer = true;
    EXPECT_TRUE(Prepare().run);
    // Without the key the default question is asked, and the default help file is named.
    Ship("english.lng", "[Info]\r\n");
    const StartupLanguage bare = Prepare();
    EXPECT_EQ(m_messages.questions.back().rfind("Language file (", 0), 0u);
    EXPECT_EQ(bare.helpFile, "help/index.html");
}

TEST_F(StartupLanguageTest, AnUnreadableLanguageFileEndsTheProgram) {
    // A directory under the expected file name counts as not found.
    std::filesystem::create_directories(m_resources.Path() / "language" / "english.lng");
    // A folder is not a language file: it is not found, and the program cannot run.
    EXPECT_FALSE(Prepare().run);
    EXPECT_EQ(m_messages.errors.size(), 1u);
}

} // namespace
} // namespace tickmind

namespace tickmind {
namespace {

// One table row: a label for failure output, the four locale variables, and the codes expected
// from them in order.
struct DesktopCase {
    const char* what;
    LocaleEnv env;
    std::vector<std::string> wanted;
};

// Lets GoogleTest print the case label instead of a raw dump of the struct when a case fails.
void PrintTo(const DesktopCase& c, std::ostream* os) {
    *os << c.what;
}

class DesktopLanguagesTest : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopLanguagesTest, ReadsTheVariablesAsTheDesktopDoes) {
    EXPECT_EQ(DesktopLanguages(GetParam().env), GetParam().wanted);
}

// Codes are lowercased and stripped of the codeset and the @modifier, and pt-BR becomes pt_br.
// LANGUAGE entries precede the locale's own code, but only while the chosen locale is neither C
// nor POSIX and something is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopLanguagesTest,
    ::testing::Values(
        DesktopCase{"LANG alone", {"", "", "", "pl_PL.UTF-8"}, {"pl_pl"}},
        DesktopCase{"LC_ALL before LC_MESSAGES before LANG", {"", "de_DE", "fr_FR", "pl_PL"}, {"de_de"}},
        DesktopCase{"LC_MESSAGES before LANG", {"", "", "fr_FR@euro", "pl_PL"}, {"fr_fr"}},
        DesktopCase{"a LANGUAGE list comes first", {"de:pl", "", "", "en_GB.UTF-8"}, {"de", "pl", "en_gb"}},
        DesktopCase{"empty entries and C in LANGUAGE are skipped",
                    {":C:pt-BR:", "", "", "pl_PL"},
                    {"pt_br", "pl_pl"}},
        DesktopCase{"the C locale ignores LANGUAGE", {"pl", "", "", "C"}, {}},
        DesktopCase{"POSIX with a codeset too", {"pl", "POSIX", "", "pl_PL"}, {}},
        DesktopCase{"C.UTF-8", {"", "", "", "C.UTF-8"}, {}},
        DesktopCase{"nothing set", {"pl", "", "", ""}, {}}));

// Ships english.lng tagged en and polski.lng tagged pl; Own puts files into the data folder
// instead. Matching goes by the LanguageCode key, not by file name.
class DesktopLanguageFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(m_resources.Path() / "language");
        std::filesystem::create_directories(m_data.Path() / "language");
        Ship("english.lng", "en");
        Ship("polski.lng", "pl");
    }
    void Ship(const std::string& name, const std::string& code) {
        test::WriteBytes(m_resources.File("language/" + name), InfoWithCode(code));
    }
    void Own(const std::string& name, const std::string& code) {
        test::WriteBytes(m_data.File("language/" + name), InfoWithCode(code));
    }
    static std::string InfoWithCode(const std::string& code) {
        // With an empty code the LanguageCode line is left out entirely, which produces a file
        // that names no language.
        return "[Info]\r\nTickmindVersion=2.4\r\n" + (code.empty() ? "" : "LanguageCode=" + code + "\r\n");
    }
    std::string Choose(const LocaleEnv& env) {
        const LanguageChoice c =
            ChooseDesktopLanguageFile(env, m_data.Path().string(), m_resources.Path().string());
        // Falling back to English still counts as Chosen here, so every call must find some file.
        EXPECT_EQ(c.outcome, LanguageChoice::Chosen);
        return c.path;
    }
    test::TempDir m_data, m_resources;
};

TEST_F(DesktopLanguageFileTest, TheFileForTheDesktopsLanguageElseEnglish) {
    const std::string polish = m_resources.File("language/polski.lng");
    const std::string english = m_resources.File("language/english.lng");
    EXPECT_EQ(Choose({"", "", "", "pl_PL.UTF-8"}), polish);
    EXPECT_EQ(Choose({"", "", "", "de_DE.UTF-8"}), english); // no German file ships
    EXPECT_EQ(Choose({"de:pl", "", "", "de_DE.UTF-8"}), polish);
    // The C locale makes the LANGUAGE list count for nothing, so English is used even though pl is
    // listed.
    EXPECT_EQ(Choose({"pl", "", "", "C"}), english);
    EXPECT_EQ(Choose({}), english);
    // A file for one country is taken before the language's own.
    Ship("brasil.lng", "pt_BR");
    Ship("portugues.lng", "pt");
    // pt_BR matches brasil.lng exactly; pt_PT has no file of its own, so it falls back to the
    // plain pt file.
    EXPECT_EQ(Choose({"", "", "", "pt_BR.UTF-8"}), m_resources.File("language/brasil.lng"));
    EXPECT_EQ(Choose({"", "", "", "pt_PT.UTF-8"}), m_resources.File("language/portugues.lng"));
}

TEST_F(DesktopLanguageFileTest, DataFolderFilesAndFilesWithoutTheKey) {
    const LocaleEnv polishDesktop{"", "", "", "pl_PL.UTF-8"};
    // The data folder's file comes first.
    Own("mazury.lng", "pl");
    // A data-folder file wins over the shipped polski.lng even though its name says nothing about
    // Polish.
    EXPECT_EQ(Choose(polishDesktop), m_data.File("language/mazury.lng"));
    // A data-folder polski.lng that is for another language hides the shipped one.
    std::filesystem::remove(m_data.Path() / "language" / "mazury.lng");
    Own("polski.lng", "cs");
    // The data folder's polski.lng shadows the shipped file of the same name, and since it is
    // tagged cs, a Polish desktop gets English.
    EXPECT_EQ(Choose(polishDesktop), m_resources.File("language/english.lng"));
    EXPECT_EQ(Choose({"", "", "", "cs_CZ.UTF-8"}), m_data.File("language/polski.lng"));
    // A file that names no language fits none, even under its telling name.
    Own("polski.lng", "");
    EXPECT_EQ(Choose(polishDesktop), m_resources.File("language/english.lng"));
    // Without english.lng and no fitting file there is nothing to run with.
    std::filesystem::remove(m_resources.Path() / "language" / "english.lng");
    // Both english.lng and any match are gone, so NoneFound is the only possible outcome.
    EXPECT_EQ(
        ChooseDesktopLanguageFile({"", "", "", "de_DE"}, m_data.Path().string(), m_resources.Path().string())
            .outcome,
        LanguageChoice::NoneFound);
}

TEST_F(StartupLanguageTest, TheDesktopsLanguageAtTheFirstStartIsStoredAndAStoredChoiceWins) {
    Ship("english.lng", "[Info]\r\nLanguageCode=en\r\nTickmindVersion=2.4\r\n");
    Ship("polski.lng", "[Info]\r\nLanguageCode=pl\r\nTickmindVersion=2.4\r\n");
    const LocaleEnv polishDesktop{"", "", "", "pl_PL.UTF-8"};
    auto prepare = [&] {
        return PrepareLanguage(m_settings, m_data.Path().string(), m_resources.Path().string(), m_messages,
                               polishDesktop);
    };
    // A new user, and one whose file names the key with no value.
    const std::string ini = m_data.File("Tickmind.ini");
    // The same check runs for a missing settings file and for a file that has the key with an
    // empty value; both count as a first start.
    for (const std::string before : {"", "[Settings\\Others]\r\nLangFile=\r\n"}) {
        SCOPED_TRACE(before);
        // Clears the previous round's stored choice so each round starts from its own settings
        // file.
        std::filesystem::remove(ini);
        if (!before.empty()) test::WriteBytes(ini, before);
        const StartupLanguage first = prepare();
        EXPECT_TRUE(first.run);
        EXPECT_EQ(first.path, m_resources.File("language/polski.lng"));
        // Stored only once the program runs: a failed start leaves the settings as they were.
        EXPECT_EQ(std::filesystem::exists(ini), !before.empty());
        EXPECT_EQ(test::ReadBytes(ini), before);
        KeepDesktopLanguage(m_settings, first);
        EXPECT_EQ(Read(m_settings, keys::LangFile), "polski.lng");
    }
    // Once a name is stored it wins over the desktop's Polish, and KeepDesktopLanguage must not
    // overwrite it.
    Write(m_settings, keys::LangFile, "english.lng");
    const StartupLanguage stored = prepare();
    EXPECT_EQ(stored.path, m_resources.File("language/english.lng"));
    KeepDesktopLanguage(m_settings, stored);
    EXPECT_EQ(Read(m_settings, keys::LangFile), "english.lng");
    EXPECT_TRUE(m_messages.warnings.empty());
    EXPECT_TRUE(m_messages.questions.empty());
}

TEST_F(StartupLanguageTest, ARefusedDesktopLanguageIsNotStored) {
    Ship("english.lng", "[Info]\r\nLanguageCode=en\r\nTickmindVersion=2.4\r\n");
    // Version 2.3 differs from 2.4, so choosing this file by desktop language triggers the
    // question.
    Ship("polski.lng", "[Info]\r\nLanguageCode=pl\r\nTickmindVersion=2.3\r\n");
    m_messages.answer = false;
    const StartupLanguage refused =
        PrepareLanguage(m_settings, m_data.Path().string(), m_resources.Path().string(), m_messages,
                        {"", "", "", "pl_PL.UTF-8"});
    EXPECT_FALSE(refused.run);
    KeepDesktopLanguage(m_settings, refused);
    EXPECT_EQ(m_messages.questions.size(), 1u);
    // The default "none" comes back, which shows the key was never written after the refusal.
    EXPECT_EQ(m_settings.ReadSetting(keys::LangFile.section, keys::LangFile.key, "none"), "none");
}

} // namespace
} // namespace tickmind
