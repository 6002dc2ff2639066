#pragma once
// The template name window: asks for the name under which a task is kept as a template.
#include <functional>
#include <string>
#include <vector>

#include "config/apply_language.h"
#include "core/file_io.h"
#include "widgets/animated_dialog.h"
#include "widgets/app_services.h"

class QLineEdit;
class QPushButton;

namespace tickmind {

class TTickmindTemplateForm final : public AnimatedDialog {
    Q_OBJECT
  public:
    // store: writes the template under the trimmed name; on failure the window stays open.
    using Store = std::function<WriteResult(const std::string& name)>;
    TTickmindTemplateForm(QWidget* owner, AppServices services, std::vector<std::string> names, Store store,
                          const LanguageWarning& warn = {});

    QLineEdit* Edit1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void Edit1Change();
    void btnOKClick();

    AppServices m_s;
    std::vector<std::string> m_names;
    Store m_store;
};

} // namespace tickmind
