#pragma once
// Choosing and checking the language file before any window exists. The messages of this
// step are fixed English texts shown in system message boxes; tests answer them instead.
#include <string>

#include "app/startup_logic.h"
#include "core/settings_store.h"

namespace tickmind {

class StartupMessages {
  public:
    virtual ~StartupMessages() = default;
    virtual void Error(const std::string& text) = 0;
    virtual void Warning(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0; // true for Yes
};

struct StartupLanguage {
    bool run = false; // false: the program ends here
    int exitCode = 0;
    std::string path;         // the language file to load
    std::string helpFile;     // the help file name from its Info section
    bool fromDesktop = false; // the settings named no file: the desktop's language chose it
};

// When the settings name no file, the desktop's language picks one.
StartupLanguage PrepareLanguage(const SettingsStore& settings, const std::string& dataFolder,
                                const std::string& resourceFolder, StartupMessages& messages,
                                const LocaleEnv& desktop = {});

// Stores the file the desktop's language chose, so the settings window shows what runs; called
// once the program runs, as a start that fails writes no settings file.
void KeepDesktopLanguage(const SettingsStore& settings, const StartupLanguage& chosen);

} // namespace tickmind
