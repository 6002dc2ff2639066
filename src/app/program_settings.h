#pragma once
// The settings and About windows as the running program opens them: what Apply hands to the
// main window and the open reminders, and switching the language of every open window.
#include <functional>
#include <string>

#include "config/apply_language.h"
#include "settings/settings_window.h"

class QWidget;

namespace tickmind {

struct AppServices;
class SettingsPage;
class TTaskTypeManager;
class TTickmindMainForm;
class TypeImages;

struct ProgramParts {
    AppServices& services;
    TTickmindMainForm& window;
    TTaskTypeManager& types;
    TypeImages& typeImages;
    LanguageWarning warn;
    std::function<SettingsPage*(QWidget* parent)> smsPage; // none: no SMS page
};

// The help page a language file names, else the default one (data folder first).
std::string LanguageHelpFile(const AppServices& services, const std::string& languagePath);

// Loads the language file LangFile names and applies it everywhere: the main window, the
// tasks' built-in type names, the lists and tray, the open reminders. A file that does not load
// changes nothing at all (the loaded texts stay) and gives false.
bool SwitchProgramLanguage(ProgramParts& parts);

// Apply step 2: the main window and the open reminders take the stored values.
void ApplySettingsToProgram(ProgramParts& parts);

// What the settings window does to the running program on OK and Apply.
TTickmindSettingsForm::Hooks ProgramSettingsHooks(ProgramParts& parts);

// The settings window and the About window as the main window's commands open them.
void OpenSettingsWindow(ProgramParts& parts);
void OpenAboutWindow(ProgramParts& parts);

} // namespace tickmind
