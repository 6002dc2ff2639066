/*
 * Connects the settings and About windows to the running program. OpenSettingsWindow hands the
 * form hooks built from ProgramParts. Applying settings updates the main window and every visible
 * reminder. Switching language reloads the texts, renames built-in types in the type list and the
 * tasks, rebuilds the type pictures, finds the help file again and tells the main window and the
 * open reminders.
 */
#include "program_settings.h"

#include <QApplication>

#include "config/language.h"
#include "core/file_io.h"
#include "core/ini_file.h"
#include "core/settings_keys.h"
#include "editing/task_type_manager.h"
#include "editing/type_images.h"
#include "mainwindow/main_window.h"
#include "reminders/reminder_window.h"
#include "settings/about_window.h"
#include "settings/settings_window.h"
#include "widgets/app_services.h"

namespace tickmind {
namespace {

// Visits only visible top-level reminder windows; hidden ones keep their state until they are next
// shown.
template <typename F> void ForEachOpenReminder(F&& f) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* reminder = qobject_cast<TMsgFrm*>(w); reminder && reminder->isVisible()) f(*reminder);
}

} // namespace

// A language file that cannot be read gives an empty document, so DefaultHelpFile is asked for. A
// named help file that does not exist also falls back to DefaultHelpFile.
std::string LanguageHelpFile(const AppServices& services, const std::string& languagePath) {
    ReadResult read = ReadWholeFile(languagePath);
    const IniDocument doc(read.ok() ? LanguageFileText(std::move(read.bytes)) : std::string());
    const std::string named = FindDataFile(services, doc.ReadString("Info", "HelpFile", DefaultHelpFile));
    return FileExists(named) ? named : FindDataFile(services, std::string(DefaultHelpFile));
}

bool SwitchProgramLanguage(ProgramParts& parts) {
    AppServices& s = parts.services;
    const std::string path = FindDataFile(s, "language/" + Read(s.settings, keys::LangFile));
    // Tried on a copy first: a load that fails half-way must not wipe the texts in use.
    if (Language trial; !trial.LoadLanguageFile(path)) return false;
    s.language.LoadLanguageFile(path);
    // Both name lists are read after the load. Types are renewed before the pictures are rebuilt,
    // so the pictures match the new names.
    const BuiltInNames previous = s.language.PreviousBuiltInTypeNames();
    const BuiltInNames current = s.language.BuiltInTypeNames();
    parts.types.RenewBuiltInNames(current);
    RenameBuiltInTypes(parts.window.Tasks(), previous, current);
    parts.typeImages.Rebuild(parts.types);
    s.helpFile = LanguageHelpFile(s, path);
    parts.window.LanguageSwitched(s.helpFile);
    ForEachOpenReminder([](TMsgFrm& reminder) { reminder.ReapplyLanguage(); });
    return true;
}

void ApplySettingsToProgram(ProgramParts& parts) {
    parts.window.SettingsApplied();
    const bool onTaskbar = Read(parts.services.settings, keys::ShowMsgWndOnTaskbar) != 0;
    ForEachOpenReminder([onTaskbar](TMsgFrm& reminder) { reminder.SetShowOnTaskbar(onTaskbar); });
}

TTickmindSettingsForm::Hooks ProgramSettingsHooks(ProgramParts& parts) {
    TTickmindSettingsForm::Hooks hooks;
    hooks.smsPage = parts.smsPage;
    // The hooks capture parts by reference, so parts must outlive the form, as it does in
    // OpenSettingsWindow.
    hooks.applied = [&parts] { ApplySettingsToProgram(parts); };
    // The path argument is ignored. The file is taken from the LangFile setting, so that setting
    // must already hold the new choice.
    hooks.switchLanguage = [&parts](const std::string&) { return SwitchProgramLanguage(parts); };
    return hooks;
}

void OpenSettingsWindow(ProgramParts& parts) {
    TTickmindSettingsForm form(parts.services, &parts.window, ProgramSettingsHooks(parts), parts.warn);
    form.exec();
}

void OpenAboutWindow(ProgramParts& parts) {
    TTickmindAboutForm form(parts.services, &parts.window, parts.warn);
    form.exec();
}

} // namespace tickmind
