/*
 * Decides at start which language file runs, and whether the program goes on. The name stored in
 * the settings picks the file; when none is stored, the desktop's language picks it. A stored file
 * that is missing falls back to English and rewrites the setting. No file at all, or one that
 * cannot be read, ends with exit code 1, and a version mismatch asks the user. PrepareLanguage
 * gives the decision, and the caller runs KeepDesktopLanguage later, once the program really runs.
 */
#include "startup_language.h"

#include "app/startup_logic.h"
#include "config/language.h"
#include "core/file_io.h"
#include "core/format_message.h"
#include "core/ini_file.h"
#include "core/settings_keys.h"
#include "core/task_file.h"

namespace tickmind {

StartupLanguage PrepareLanguage(const SettingsStore& settings, const std::string& dataFolder,
                                const std::string& resourceFolder, StartupMessages& messages,
                                const LocaleEnv& desktop) {
    StartupLanguage result;
    // An empty name, whether the key is absent or blank, sends the choice to the desktop's
    // language instead of the stored name.
    const std::string named = settings.ReadSetting(keys::LangFile.section, keys::LangFile.key, "");
    const LanguageChoice choice = named.empty()
                                      ? ChooseDesktopLanguageFile(desktop, dataFolder, resourceFolder)
                                      : ChooseLanguageFile(named, dataFolder, resourceFolder);
    if (choice.outcome == LanguageChoice::NoneFound) {
        messages.Error(
            "Could find neither last selected language file nor 'english.lng'.\nReinstall Tickmind please.");
        result.exitCode = 1;
        return result;
    }
    if (choice.outcome == LanguageChoice::FellBackToEnglish) {
        messages.Warning("Could not find last selected language file.\nUse 'english.lng' file instead.");
        Write(settings, keys::LangFile, "english.lng");
    }
    ReadResult info = ReadWholeFile(choice.path);
    if (!info.ok()) {
        messages.Error("Something wrong with language file reading.\nTickmind cannot run.");
        result.exitCode = 1;
        return result;
    }
    const IniDocument doc(LanguageFileText(std::move(info.bytes)));
    result.helpFile = doc.ReadString("Info", "HelpFile", DefaultHelpFile);
    if (!LanguageVersionMatches(doc.ReadString("Info", "TickmindVersion", NoVersionMatch), ProgramVersion)) {
        const std::string alert = CaretToLineBreak(doc.ReadString("Info", "Alert", DefaultAlert));
        // Answering No returns with run still false and exitCode 0, so the program ends quietly
        // and not as an error.
        if (!messages.AskYesNo(FormatMessage(alert, {choice.path, std::string(ProgramVersion)})))
            return result;
    }
    result.fromDesktop = named.empty();
    result.run = true;
    result.path = choice.path;
    return result;
}

void KeepDesktopLanguage(const SettingsStore& settings, const StartupLanguage& chosen) {
    // Only the part after the last slash is stored. When there is no slash, rfind gives npos and
    // the +1 wraps to 0, so the whole path is stored.
    if (chosen.run && chosen.fromDesktop)
        Write(settings, keys::LangFile, chosen.path.substr(chosen.path.rfind('/') + 1));
}

} // namespace tickmind
