#pragma once
// The Sounds page: the favourite sound and the default sound of a new task, each a file.
#include <string>

#include "widgets/settings_page.h"

class QLineEdit;

namespace tickmind {

struct AppServices;

class TSoundsF final : public SettingsPage {
  public:
    TSoundsF(AppServices& services, QWidget* parent);
    void LoadSettings() override;
    bool StoreSettings() override;

  private:
    // The file dialog opens in the folder of the edit's current file.
    void ChooseFile(QLineEdit* edit);

    AppServices& m_services;
    QLineEdit* m_favourite = nullptr;
    QLineEdit* m_newTaskSound = nullptr;
    std::string m_loadedFavourite, m_loadedNewTaskSound;
};

} // namespace tickmind
