#pragma once
// The decisions of program start that need no window: which language file, where the
// resources lie, the name of the dated backup.
#include <string>
#include <vector>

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

// The desktop's language settings, as the C library reads them for messages.
struct LocaleEnv {
    std::string language;   // $LANGUAGE, a colon list such as "de:pl"
    std::string lcAll;      // $LC_ALL
    std::string lcMessages; // $LC_MESSAGES
    std::string lang;       // $LANG
    static LocaleEnv FromProcess();
};

// The languages the desktop asks for, most wanted first, each lower case as "ll" or "ll_cc"
// (codeset and modifier dropped). Empty for the C locale. LANGUAGE counts only under a real
// locale, as it does for every other program of the desktop.
std::vector<std::string> DesktopLanguages(const LocaleEnv& env);

// The language file when the settings name none: the first file, data folder before resources,
// whose Info LanguageCode fits a desktop language (a file without the key fits none); else
// english.lng (outcome Chosen either way); NoneFound when there is not even that.
LanguageChoice ChooseDesktopLanguageFile(const LocaleEnv& desktop, const std::string& dataFolder,
                                         const std::string& resourceFolder);

// "backup/2005-03-10_21_02_04__tasks.dat", relative to the data folder.
std::string BackupFileName(TDateTime now);

// Copies tasks.dat to its dated backup (creating backup/). Gives why it failed, or nothing
// when it was made or there is no task file yet.
std::string MakeDatedBackup(const std::string& dataFolder, TDateTime now);

} // namespace tickmind
