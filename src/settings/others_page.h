#pragma once
// The Others page: animated windows, finished tasks to the Trash, list tooltips, a new task's
// default length and start, and the language file.
#include <string>
#include <vector>

#include "config/language.h"
#include "widgets/settings_page.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace tickmind {

class CountSpinBox;
struct AppServices;
class PeriodBox;

class TOthersF final : public SettingsPage {
  public:
    TOthersF(AppServices& services, QWidget* parent);
    void LoadSettings() override;
    bool StoreSettings() override;
    void ApplyTexts() override;

    // After StoreSettings: whether LangFile changed, and the file named before.
    bool LanguageChanged() const { return m_languageChanged; }
    const std::string& PreviousLanguageFile() const { return m_previousLanguageFile; }
    // The language files offered, in list order.
    const std::vector<LangInfo>& LanguageFiles() const { return m_languages; }
    // A failed switch: the list shows the given file again and it counts as the current one.
    void LanguageKept(const std::string& fileName);

  private:
    void FillLanguages();
    void cboxLanguageChange(int index);
    void ShowLanguageInfo(int index);
    void cboxEndlessClick();

    AppServices& m_services;
    QCheckBox* m_endless = nullptr;
    CountSpinBox* m_periodCount = nullptr;
    QComboBox* m_periodUnit = nullptr;
    QComboBox* m_startUnit = nullptr;
    PeriodBox* m_period = nullptr;
    PeriodBox* m_start = nullptr;
    QComboBox* m_language = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_author = nullptr;
    std::vector<LangInfo> m_languages;
    std::string m_currentLanguageFile;
    std::string m_previousLanguageFile;
    int m_acceptedLanguage = -1;
    bool m_languageChanged = false;
};

} // namespace tickmind
