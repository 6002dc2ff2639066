#pragma once
// The settings window: a tree of nine pages, each storing its own keys. OK and Apply store
// every page, hand the new values to the running program and switch a changed language.
#include <array>
#include <functional>
#include <string>

#include "config/apply_language.h"
#include "settings/settings_values.h"
#include "widgets/animated_dialog.h"
#include "widgets/settings_page.h"

class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tickmind {

struct AppServices;
class TOthersF;

class TTickmindSettingsForm final : public AnimatedDialog {
    Q_OBJECT
  public:
    struct Hooks {
        // The SMS page; without it the SMS node is not shown.
        std::function<SettingsPage*(QWidget* parent)> smsPage;
        // The running program takes the values just stored.
        std::function<void()> applied;
        // Loads the language file LangFile now names and applies it to the open windows; false
        // when it cannot be loaded (the program has then reloaded previousFile).
        std::function<bool(const std::string& previousFile)> switchLanguage;
    };

    TTickmindSettingsForm(AppServices& services, QWidget* mainWindow, Hooks hooks,
                          const LanguageWarning& warn = {});

    // The page of an index 0..8; null for the SMS page when there is none.
    SettingsPage* Page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    int CurrentPage() const;
    void SelectPage(int index);

    // Stores every page, then hands the values on; false when a page kept the window open.
    bool btnApplyClick();
    void btnOKClick();
    // The texts of the window and its pages from the loaded language.
    void ApplyFormLanguage();

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void tvGroupsChange();
    void FitDropDowns();

    AppServices& m_services;
    Hooks m_hooks;
    LanguageWarning m_warn;
    QTreeWidget* m_groups = nullptr;
    QStackedWidget* m_pageArea = nullptr;
    std::array<SettingsPage*, SettingsPageCount> m_pages{};
    std::array<QTreeWidgetItem*, SettingsPageCount> m_nodes{};
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_applyButton = nullptr;
};

} // namespace tickmind
