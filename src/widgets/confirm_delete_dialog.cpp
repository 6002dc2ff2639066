#include "confirm_delete_dialog.h"

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "config/language.h"
#include "widgets/message_dialog.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

constexpr int ClientWidth = 477;
constexpr int ClientHeight = 96;
constexpr int PictureSize = 32;

struct ButtonDesign {
    QPushButton* TFrmConfirmDel::*member;
    const char* objectName;
    const char* caption;
    int modalResult;
};

// Left to right; the section's lines 1 to 4 caption them in this order.
constexpr ButtonDesign Buttons[] = {
    {&TFrmConfirmDel::BitBtn1, "BitBtn1", "&Yes", MrYes},
    {&TFrmConfirmDel::BitBtn2, "BitBtn2", "&No", MrNo},
    {&TFrmConfirmDel::BitBtn3, "BitBtn3", "Yes to &all", MrYesToAll},
    {&TFrmConfirmDel::BitBtn5, "BitBtn5", "N&o to all", MrNoToAll},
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
    picture->setGeometry(ClientWidth - PictureSize - 8, 8, PictureSize, PictureSize);
    return picture;
}

} // namespace

TFrmConfirmDel::TFrmConfirmDel(QWidget* mainWindow, const Language* language, bool animatedWindows)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_mainWindow(mainWindow), m_animatedWindows(animatedWindows) {
    setObjectName(QStringLiteral("TFrmConfirmDel"));
    setFixedSize(ClientWidth, ClientHeight);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setGeometry(8, 8, 422, 16);

    RxLabel1 = new QLabel(this);
    RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
    RxLabel1->setAlignment(Qt::AlignCenter);
    RxLabel1->setTextFormat(Qt::PlainText);
    QFont bold = RxLabel1->font();
    bold.setBold(true);
    RxLabel1->setFont(bold);
    RxLabel1->setGeometry(8, 26, 422, 24);

    Image1 = MakePicture(this, "Image1", "user-trash", QStyle::SP_TrashIcon);
    Image2 = MakePicture(this, "Image2", "edit-delete", QStyle::SP_DialogDiscardButton);
    Image2->hide();

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 54, ClientWidth - 16, 2);

    constexpr int buttonWidth = 105;
    constexpr int gap = 10;
    int x = (ClientWidth - 4 * buttonWidth - 3 * gap) / 2;
    for (const ButtonDesign& design : Buttons) {
        auto* button = new QPushButton(QString::fromUtf8(design.caption), this);
        button->setObjectName(QLatin1String(design.objectName));
        // Without auto-default Qt would make the first button the default one.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setGeometry(x, 62, buttonWidth, 25);
        x += buttonWidth + gap;
        const int result = design.modalResult;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        this->*design.member = button;
    }

    QString title = QString::fromLatin1(DesignTitle);
    if (language) {
        if (const auto line = language->Line(Wnd03, 0)) title = QString::fromStdString(*line);
        for (std::size_t i = 0; i < std::size(Buttons); ++i)
            if (const auto line = language->Line(Wnd03, i + 1))
                (this->*Buttons[i].member)->setText(QString::fromStdString(*line));
    }
    setWindowTitle(QLatin1String(TitlePrefix) + title);
}

void TFrmConfirmDel::reject() {
    done(MrCancel);
}

void TFrmConfirmDel::done(int result) {
    AnimateWindow(this, AnimateClose, m_mainWindow, m_animatedWindows);
    QDialog::done(result);
}

void TFrmConfirmDel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterWindow(this, m_mainWindow);
    AnimateWindow(this, AnimateOpen, m_mainWindow, m_animatedWindows);
}

void TFrmConfirmDel::keyPressEvent(QKeyEvent* event) {
    // No button answers Esc; Enter presses the focused button, as no button is the default.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->parent() == this) {
            button->click();
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace tickmind
