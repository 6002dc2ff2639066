#pragma once
// The loaded language file: sixteen numbered sections of lines, the message table over them,
// the built-in type names and the list of available language files.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/messages.h"
#include "core/task.h"

namespace tickmind {

enum LangSection {
    Wnd01 = 0,
    Wnd02,
    Wnd03,
    Wnd04,
    Wnd05,
    Wnd06,
    Wnd07,
    Wnd08,
    Wnd09,
    Wnd10,
    Wnd11,
    Wnd12,
    Wnd13,
    Wnd14,
    SecMessages,
    SecData,
    LangSectionCount
};

// "wnd#01" .. "wnd#14", "Messages", "data"
std::string_view LangSectionName(int section);
// The lines a complete file has in each section.
int LangSectionLineCount(int section);

inline constexpr std::string_view MissingMessage = "## ??? ###";
inline constexpr std::string_view NoVersionMatch = "---$$$???***---";
// The shipped help page, for a language file that names none (or one that is missing).
inline constexpr std::string_view DefaultHelpFile = "help/index.html";
inline constexpr std::string_view DefaultAlert = "Language file (%s)\nis written for other version than "
                                                 "Tickmind %s.\n\nContinue with this file (software may "
                                                 "work inproper)?";

// "^" stands for a line break in messages and hints.
std::string CaretToLineBreak(std::string_view text);

// Language files may be UTF-8 or Windows-1250; the texts are kept as UTF-8.
std::string LanguageFileText(std::string bytes);

class Language final : public MessageSource {
  public:
    // False when the file is missing or a section needed at load is too short; the lists then
    // keep what was read so far.
    bool LoadLanguageFile(const std::string& path);
    bool LoadLanguageText(std::string bytes);
    void ReleaseLanguage();

    std::string GetMessageText(int number) const override;
    BuiltInNames BuiltInTypeNames() const override { return m_builtIn; }
    const BuiltInNames& PreviousBuiltInTypeNames() const { return m_previousBuiltIn; }
    const std::array<std::string, 6>& ColumnCaptions() const { return m_columnCaptions; }
    // Name of PC-speaker melody n (1 to 13).
    std::string GetMelodyName(int n) const;
    const std::string& TranslationInfo() const { return m_translationInfo; }
    const std::string& LanguageName() const { return m_language; }

    const std::vector<std::string>& Lines(int section) const {
        return m_lines[static_cast<std::size_t>(section)];
    }
    std::optional<std::string> Line(int section, std::size_t line) const;

    // The faulty-section warning is raised once per successful load: true the first time only.
    bool ClaimLanguageWarning();

  private:
    std::array<std::vector<std::string>, LangSectionCount> m_lines;
    std::array<std::string, 6> m_columnCaptions;
    BuiltInNames m_builtIn;
    BuiltInNames m_previousBuiltIn;
    std::string m_translationInfo;
    std::string m_language;
    bool m_languageWarningShown = false;
};

// The warning task for a faulty section ("data" sections are named "[data]" by the caller).
std::unique_ptr<TTask> MakeLanguageWarningTask(std::string_view sectionName, TDateTime now);

// Version check: the file's TickmindVersion must equal the program's version exactly.
bool LanguageVersionMatches(std::string_view fileVersion, std::string_view programVersion);

struct LangInfo {
    std::string fileName; // without folder
    std::string path;
    std::string language;     // "?" when the file names none
    std::string languageCode; // Info LanguageCode ("pl"): the desktop language it is for; may be empty
    std::string fileVersion;
    std::string translationAuthor;
    std::string tickmindVersion;
};

// The Info keys of one language file.
LangInfo ReadLangInfo(const std::string& path);

// The .lng files of the given folders in that order, one entry per file name, sorted by name
// within a folder; a file of an earlier folder hides one of the same name in a later folder.
std::vector<LangInfo> ListLanguageFiles(const std::vector<std::string>& folders);

} // namespace tickmind
