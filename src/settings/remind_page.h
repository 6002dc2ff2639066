#pragma once
// The Remind window page: the fonts of the task name and text in the reminder window, whether
// the name flashes, and the text's alignment, each shown on a sample.
#include "core/settings_store.h"
#include "widgets/settings_page.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QTextEdit;
class QTimer;

namespace tickmind {

struct AppServices;

class TRemindF final : public SettingsPage {
  public:
    TRemindF(AppServices& services, QWidget* parent);
    void LoadSettings() override;
    bool StoreSettings() override;
    // The sample text comes from the language file.
    void ApplyTexts() override;

  protected:
    // The sample flashes only while it can be seen: a hidden page must not wake the program.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void FontClick(int tag);
    void SetAlignment(int tag);
    void cboxFlashingClick();
    void Twinkle();
    void ShowSampleFont(QWidget* sample, const TFontSpec& font, bool text);

    AppServices& m_services;
    QLabel* m_nameSample = nullptr;
    QTextEdit* m_textSample = nullptr;
    QCheckBox* m_flashing = nullptr;
    QButtonGroup* m_alignment = nullptr;
    QTimer* m_twinkle = nullptr;
    bool m_twinkleOn = true;
    TFontSpec m_nameFont, m_textFont;
    // The reminder's own fonts, and the fonts as Tickmind.ini gave them: a font the user did not
    // change is not written, so a missing key keeps meaning the reminder's default.
    TFontSpec m_nameDefault, m_textDefault, m_nameRead, m_textRead;
};

} // namespace tickmind
