#pragma once
// The question asked for each task while a command walks through several selected ones:
// Yes, No, Yes to all or No to all.
#include <array>

#include "widgets/animated_dialog.h"

class QLabel;
class QPushButton;

namespace tickmind {

class Language;

class TFrmConfirmDel final : public AnimatedDialog {
    Q_OBJECT
  public:
    // mainWindow is the owner; without a language the English texts stay. One object serves a
    // whole command, asking once per task.
    TFrmConfirmDel(QWidget* mainWindow, const Language* language, bool animatedWindows);

    // The picture of a move to the Trash, or of a deletion for good.
    void ShowDeletion(bool forGood);
    // Shows the question about one task and returns the answer (MrYes ... MrNoToAll, MrCancel).
    int Ask(const QString& question, const QString& taskName);

    // Closing without a button answers 2.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* m_question = nullptr;
    QLabel* m_taskName = nullptr;
    QLabel* m_toTrashPicture = nullptr;
    QLabel* m_forGoodPicture = nullptr;
    std::array<QPushButton*, 4> m_buttons{}; // Yes, No, Yes to all, No to all
};

} // namespace tickmind
