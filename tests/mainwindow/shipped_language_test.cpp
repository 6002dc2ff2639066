/*
 * Checks the shipped english.lng and polski.lng language files against what the program expects.
 * Each file must load, hold exactly the expected number of lines in each section with no line left
 * as "?", name version 2.4 in its header, and give text for a sample of message numbers. A window
 * built with either file must raise no warning task and must show the file's own captions.
 * Reloading another file into the same Language must relabel the built-in task types and the cycle
 * description, while keeping the old type names as the previous ones.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTabWidget>

#include "core/cycle.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_language.h"
#include "support/app_services_fixture.h"

namespace tickmind {
namespace {

// TICKMIND_RESOURCES comes from the build, so the files are read where the build puts the
// resources.
const std::string LanguageFolder = std::string(TICKMIND_RESOURCES) + "/language/";

class ShippedLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLanguage, IsCompleteAndCurrent) {
    const std::string path = LanguageFolder + GetParam();
    Language lang;
    ASSERT_TRUE(lang.LoadLanguageFile(path));
    // A missing or extra line in any section fails here, naming the section.
    for (int s = 0; s < LangSectionCount; ++s)
        EXPECT_EQ(lang.Lines(s).size(), static_cast<std::size_t>(LangSectionLineCount(s)))
            << LangSectionName(s);
    // A line left as "?" counts as not translated, so it fails the completeness check.
    for (int s = 0; s < LangSectionCount; ++s)
        for (const std::string& line : lang.Lines(s))
            EXPECT_NE(line, "?") << LangSectionName(s);
    const LangInfo info = ReadLangInfo(path);
    EXPECT_EQ(info.tickmindVersion, "2.4");
    EXPECT_NE(info.language, "?");
    // A sample spread over the message ranges; an empty text fails and reports the number.
    for (int n : {1010, 1100, 2000, 2004, 2201, 2206, 2953, 3012, 3023, 3025})
        EXPECT_FALSE(lang.GetMessageText(n).empty()) << n;
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedLanguage, ::testing::Values("english.lng", "polski.lng"),
                         [](const auto& p) {
                             // Each instance is named after its file up to the first dot, so
                             // "polski.lng" gives "polski".
                             return std::string(p.param).substr(0, std::string(p.param).find('.'));
                         });

class ShippedLanguageWindow : public ::testing::Test, public test::AppServicesFixture {
  protected:
    std::unique_ptr<TTickmindMainForm> Make(Language& lang) {
        return std::make_unique<TTickmindMainForm>(Services(lang));
    }
};

TEST_F(ShippedLanguageWindow, EnglishAndPolishFillTheWholeFrame) {
    Language english, polish;
    ASSERT_TRUE(english.LoadLanguageFile(LanguageFolder + "english.lng"));
    ASSERT_TRUE(polish.LoadLanguageFile(LanguageFolder + "polski.lng"));
    auto en = Make(english);
    EXPECT_EQ(en->Tasks().Size(), 0u); // no warning task: every line was there
    EXPECT_EQ(en->findChild<QTabWidget*>("pcPagesCtrl")->tabText(0), "Hot");
    EXPECT_EQ(en->findChild<QAction*>("ActionAdd")->text(), "&Add...");
    auto pl = Make(polish);
    EXPECT_EQ(pl->Tasks().Size(), 0u);
    EXPECT_EQ(pl->findChild<QTabWidget*>("pcPagesCtrl")->tabText(1), "Wszystkie");
    // Every caption of the frame differs between the two files, so none stayed in English.
    for (const LangBinding& b : MainFormLanguage()) {
        // Only caption bindings are compared, and an object missing from either window is skipped.
        if (b.prop != LangProp::Caption) continue;
        QAction* a = pl->findChild<QAction*>(QLatin1String(b.objectName));
        QAction* e = en->findChild<QAction*>(QLatin1String(b.objectName));
        if (a && e) {
            EXPECT_NE(a->text(), e->text()) << b.objectName;
        }
    }
}

TEST(ShippedLanguageSwitch, BuiltInTypesAndCyclesFollowTheLanguage) {
    Language lang;
    ASSERT_TRUE(lang.LoadLanguageFile(LanguageFolder + "english.lng"));
    TTask t;
    // The built-in type names come from the loaded file, so index 3 reads "Meeting" in English.
    t.Type = lang.BuiltInTypeNames()[3];
    t.CycleMode = 3;
    t.Cycle_1 = 42;
    t.Cycle_2 = 2;
    EXPECT_EQ(t.Type, "Meeting");
    // Cycle_1 of 42 is binary 101010, setting bits 1, 3 and 5, which the text names as Monday,
    // Wednesday and Friday. Cycle_2 of 2 gives "every 2 week(s)".
    EXPECT_EQ(DescribeCycle(t, lang), "every 2 week(s) on Monday, Wednesday, Friday");
    // Loading into the same object keeps the English names as the previous ones, so names already
    // stored in tasks can still be matched after a switch.
    ASSERT_TRUE(lang.LoadLanguageFile(LanguageFolder + "polski.lng"));
    EXPECT_EQ(lang.PreviousBuiltInTypeNames()[3], "Meeting");
    EXPECT_EQ(lang.BuiltInTypeNames()[3], "Spotkanie");
    // The interval number stays in the Polish text, but the English word must be gone.
    EXPECT_NE(DescribeCycle(t, lang).find("2"), std::string::npos);
    EXPECT_EQ(DescribeCycle(t, lang).find("week"), std::string::npos);
}

} // namespace
} // namespace tickmind
