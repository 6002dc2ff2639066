#pragma once
// The decisions of program start that need no window: which language file, where the
// resources lie, the name of the dated backup.
#include <string>

#include "core/date_time.h"

namespace tickmind {

struct LanguageChoice {
    enum Outcome {
        Chosen,            // the file named in the settings
        FellBackToEnglish, // that file is missing; english.lng instead (the setting is rewritten)
        NoneFound,         // neither exists: the program cannot run
    };
    Outcome outcome = NoneFound;
    std::string path;
};

// Looks for settingName, then for english.lng, in dataFolder/language and resourceFolder/language.
LanguageChoice ChooseLanguageFile(const std::string& settingName, const std::string& dataFolder,
                                  const std::string& resourceFolder);

// "backup/2005-03-10_21_02_04__tasks.dat", relative to the data folder.
std::string BackupFileName(TDateTime now);

// Copies tasks.dat to its dated backup (creating backup/). Gives why it failed, or nothing
// when it was made or there is no task file yet.
std::string MakeDatedBackup(const std::string& dataFolder, TDateTime now);

} // namespace tickmind
