#pragma once
// The question before a command that came from outside first runs: the task's name and the exact
// command. It never blocks the tick: it is shown without a modal loop and answers by a signal.
#include <QDialog>
#include <cstdint>
#include <string>

#include "widgets/app_services.h"

class QLabel;
class QPushButton;

namespace tickmind {

class TCommandQuestionForm final : public QDialog {
    Q_OBJECT
  public:
    TCommandQuestionForm(QWidget* owner, AppServices services, std::int32_t taskId,
                         const std::string& taskName, const std::string& command);

    std::int32_t TaskId() const { return m_taskId; }
    const std::string& Command() const { return m_command; }

    QLabel* lblQuestion = nullptr;
    QLabel* lblCommand = nullptr;
    QPushButton* btnRun = nullptr;
    QPushButton* btnDontRun = nullptr;

  Q_SIGNALS:
    void answered(bool run);

  private:
    std::int32_t m_taskId;
    std::string m_command;
};

// The command as the user should judge it: a command line as it stands, a shutdown by its kind,
// an import by its mode and file.
QString DescribeCommand(const std::string& command, const Language& language);

} // namespace tickmind
