#pragma once
// The About window: the program, its version, who makes it and on which terms, the motto and
// the translation credit.
#include <span>

#include "config/apply_language.h"
#include "widgets/animated_dialog.h"

class QLabel;
class QSpacerItem;

namespace tickmind {

struct AppServices;

std::span<const LangBinding> AboutFormLanguage();

class TTickmindAboutForm final : public AnimatedDialog {
    Q_OBJECT
  public:
    TTickmindAboutForm(AppServices& services, QWidget* mainWindow, const LanguageWarning& warn = {});

    // How far the rows stand below their place: 5 when the credit names the program's author.
    int RowsOffset() const { return m_rowsOffset; }

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    AppServices& m_services;
    int m_rowsOffset = 0;
    QSpacerItem* m_rule = nullptr;
};

} // namespace tickmind
