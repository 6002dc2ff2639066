#pragma once
// The Report page: the report's default start and length, its colour scheme with a sample and
// the charset its page names.
#include <string>

#include "widgets/settings_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;

namespace tickmind {

class CountSpinBox;
struct AppServices;
class PeriodBox;

class TReportF final : public SettingsPage {
  public:
    TReportF(AppServices& services, QWidget* parent);
    void LoadSettings() override;
    bool StoreSettings() override;
    void ApplyTexts() override;

  private:
    void ShowSample(int schema);
    void cboxPlusClick();

    AppServices& m_services;
    QCheckBox* m_plus = nullptr;
    CountSpinBox* m_fromCount = nullptr;
    QComboBox* m_fromUnit = nullptr;
    QComboBox* m_lengthUnit = nullptr;
    PeriodBox* m_from = nullptr;
    PeriodBox* m_length = nullptr;
    QButtonGroup* m_schemes = nullptr;
    QLabel* m_sample = nullptr;
    QComboBox* m_charset = nullptr;
    std::string m_loadedCharset;
};

} // namespace tickmind
