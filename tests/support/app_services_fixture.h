#pragma once
// What a window under test stands on: a data folder of its own with Tickmind.ini in it, a
// language, a fixed clock and an event sound that only records, with the AppServices over them.
// A fixture derives from it beside ::testing::Test; settings written before a window is made
// are what the window reads, as the store reads the file each time.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/language.h"
#include "core/date_time.h"
#include "core/settings_store.h"
#include "support/fake_event_sound.h"
#include "support/language_files.h"
#include "support/task_file_text.h"
#include "support/temp_dir.h"
#include "widgets/app_services.h"

namespace tickmind::test {

class AppServicesFixture {
  protected:
    // Noon of Saturday 12 December 2026 unless the fixture names another moment.
    explicit AppServicesFixture(TDateTime now = ComposeDateTime(2026, 12, 12, 12, 0, 0, 0)) : m_clock(now) {}

    // A shipped file from resources/language (english.lng, polski.lng); false when it did not load.
    bool LoadShippedLanguage(const std::string& file = "english.lng") {
        return m_language.LoadLanguageFile(std::string(TICKMIND_RESOURCES) + "/language/" + file);
    }
    // The synthetic language of language_files.h, with some sections' line counts changed.
    bool LoadTestLanguage(std::map<int, int> counts = {}) {
        return m_language.LoadLanguageText(MakeLanguageText(std::move(counts)));
    }
    // tasks.dat in the data folder, made of TaskSection texts.
    void WriteTasks(const std::vector<std::string>& sections) const {
        WriteBytes(m_dir.File("tasks.dat"), TaskFileText(sections));
    }
    // Fresh services over this fixture's parts, or over another language.
    AppServices Services() { return Services(m_language); }
    AppServices Services(Language& language) {
        return {language, m_settings, m_clock, m_sound, m_dir.Path().string(), TICKMIND_RESOURCES, "", {}};
    }

    TempDir m_dir;
    Language m_language;
    SettingsStore m_settings{m_dir.File("Tickmind.ini")};
    FixedClock m_clock;
    FakeEventSound m_sound;
    AppServices m_services{Services()};
};

} // namespace tickmind::test
