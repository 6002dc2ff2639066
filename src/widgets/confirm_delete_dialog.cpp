/*
 * Builds a fixed-size question about one task with four answer buttons, each of which closes the
 * dialog with its own result through done. The constructor lays out the widgets at fixed pixel
 * positions and takes its texts from the Wnd03 language section. ShowDeletion picks the trash or
 * the for-good picture, and Ask fills in the texts and runs the dialog modally, so one object can
 * be asked again and again. The key handling keeps Esc from answering and lets Enter press only
 * the focused button.
 */
#include "confirm_delete_dialog.h"

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "config/language.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

constexpr int ClientWidth = 477;
constexpr int ClientHeight = 96;
constexpr int PictureSize = 32;

struct ButtonDesign {
    const char* objectName;
    const char* caption;
    int modalResult;
};

// Left to right; the section's lines 1 to 4 caption them in this order.
constexpr ButtonDesign Buttons[] = {
    {"BitBtn1", "&Yes", MrYes},
    {"BitBtn2", "&No", MrNo},
    {"BitBtn3", "Yes to &all", MrYesToAll},
    {"BitBtn5", "N&o to all", MrNoToAll},
};

constexpr char TitlePrefix[] = "Tickmind - ";
constexpr char DesignTitle[] = "Confirm";

QLabel* MakePicture(QWidget* parent, const char* name, const char* themeIcon,
                    QStyle::StandardPixmap fallback) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    const QIcon icon = QIcon::fromTheme(QLatin1String(themeIcon), parent->style()->standardIcon(fallback));
    picture->setPixmap(icon.pixmap(PictureSize, PictureSize));
    picture->setAlignment(Qt::AlignCenter);
    // Top right corner: x = 477 - 32 - 8 = 437, to the right of the question and name labels,
    // which end at 8 + 422 = 430.
    picture->setGeometry(ClientWidth - PictureSize - 8, 8, PictureSize, PictureSize);
    return picture;
}

} // namespace

TFrmConfirmDel::TFrmConfirmDel(QWidget* mainWindow, const Language* language, bool animatedWindows)
    : AnimatedDialog(mainWindow, animatedWindows,
                     Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TFrmConfirmDel"));
    setFixedSize(ClientWidth, ClientHeight);

    m_question = new QLabel(this);
    m_question->setObjectName(QStringLiteral("Label1"));
    m_question->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_question->setGeometry(8, 8, 422, 16);

    m_taskName = new QLabel(this);
    m_taskName->setObjectName(QStringLiteral("RxLabel1"));
    m_taskName->setAlignment(Qt::AlignCenter);
    m_taskName->setTextFormat(Qt::PlainText);
    QFont bold = m_taskName->font();
    bold.setBold(true);
    m_taskName->setFont(bold);
    m_taskName->setGeometry(8, 26, 422, 24);

    m_toTrashPicture = MakePicture(this, "Image1", "user-trash", QStyle::SP_TrashIcon);
    m_forGoodPicture = MakePicture(this, "Image2", "edit-delete", QStyle::SP_DialogDiscardButton);
    // The trash picture shows by default until ShowDeletion(true) swaps the two.
    m_forGoodPicture->hide();

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Bevel1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(8, 54, ClientWidth - 16, 2);

    constexpr int buttonWidth = 105;
    constexpr int gap = 10;
    // Centres the row: (477 - 4*105 - 3*10) / 2 = 13, so the buttons start at 13, 128, 243 and
    // 358, and the last ends at 463.
    int x = (ClientWidth - 4 * buttonWidth - 3 * gap) / 2;
    for (std::size_t i = 0; i < std::size(Buttons); ++i) {
        const ButtonDesign& design = Buttons[i];
        auto* button = new QPushButton(QString::fromUtf8(design.caption), this);
        button->setObjectName(QLatin1String(design.objectName));
        // Without auto-default Qt would make the first button the default one.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setGeometry(x, 62, buttonWidth, 25);
        x += buttonWidth + gap;
        const int result = design.modalResult;
        // Each click ends exec with that button's modal result, which Ask then returns.
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        m_buttons[i] = button;
    }

    QString title = QString::fromLatin1(DesignTitle);
    if (language) {
        // A missing language line keeps the English design text, so a partial section still gives
        // usable captions.
        if (const auto line = language->Line(Wnd03, 0)) title = QString::fromStdString(*line);
        for (std::size_t i = 0; i < std::size(Buttons); ++i)
            if (const auto line = language->Line(Wnd03, i + 1))
                m_buttons[i]->setText(QString::fromStdString(*line));
    }
    // The prefix is added after translation, so every title carries it.
    setWindowTitle(QLatin1String(TitlePrefix) + title);
}

void TFrmConfirmDel::ShowDeletion(bool forGood) {
    m_toTrashPicture->setVisible(!forGood);
    m_forGoodPicture->setVisible(forGood);
}

int TFrmConfirmDel::Ask(const QString& question, const QString& taskName) {
    m_question->setText(question);
    m_taskName->setText(taskName);
    // The texts are replaced before each exec, so the same object can ask about task after task.
    return exec();
}

void TFrmConfirmDel::reject() {
    done(MrCancel);
}

void TFrmConfirmDel::keyPressEvent(QKeyEvent* event) {
    // No button answers Esc; Enter presses the focused button, as no button is the default.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Only push buttons owned directly by this dialog are clicked; any other focus falls
        // through to QDialog.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->parent() == this) {
            button->click();
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace tickmind
