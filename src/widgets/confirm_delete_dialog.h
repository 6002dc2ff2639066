#pragma once
// The question asked for each task while a command walks through several selected ones:
// Yes, No, Yes to all or No to all.
#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QPushButton;

namespace tickmind {

class Language;

class TFrmConfirmDel final : public QDialog {
    Q_OBJECT
  public:
    // mainWindow is the owner; without a language the English texts stay. One object serves a
    // whole command: the caller sets Label1 and RxLabel1 and picks a picture before each exec().
    TFrmConfirmDel(QWidget* mainWindow, const Language* language, bool animatedWindows);

    // Closing without a button answers 2.
    void reject() override;
    void done(int result) override;

    // The controls the caller fills in, named as the window's design names them.
    QLabel* Label1 = nullptr;
    QLabel* RxLabel1 = nullptr;
    QLabel* Image1 = nullptr; // a move to the Trash
    QLabel* Image2 = nullptr; // a deletion for good
    QFrame* Bevel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn5 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QPointer<QWidget> m_mainWindow;
    bool m_animatedWindows;
};

} // namespace tickmind
