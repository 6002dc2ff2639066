/*
 * Builds and runs the modal message dialog. MessageDialogForm lays out an icon, word-wrapped text
 * and a centred row of buttons taken from MsgButtonTable. RunDialog then sets the default button,
 * adds the optional check box, widens the buttons to fit their captions and centres the window
 * over its owner before calling exec. A process-wide seam can answer the next dialog in advance,
 * and it records every request whether shown or not.
 */
#include "message_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "widgets/app_services.h"

namespace tickmind {

// ApplicationTitle goes through QLatin1String, so only Latin-1 characters in it show unchanged.
QString MessageCaption() {
    return QLatin1Char('!') + QLatin1String(ApplicationTitle);
}
namespace {

// Layout in pixels: the margins around the content, the gaps beside the icon and above the
// buttons, and the square icon size.
constexpr int HorzMargin = 12;
constexpr int VertMargin = 12;
constexpr int HorzSpacing = 10;
constexpr int VertSpacing = 12;
constexpr int IconSize = 32;

struct KindInfo {
    const char* title;
    QStyle::StandardPixmap icon; // unused for a custom message, which has none
    SoundEvent sound;
};

// The row order must match MsgKind's values 0 to 4, because InfoOf indexes by the enum's integer.
constexpr std::array<KindInfo, 5> KindTable = {{
    {"Warning", QStyle::SP_MessageBoxWarning, SoundEvent::Warning},
    {"Error", QStyle::SP_MessageBoxCritical, SoundEvent::Error},
    {"Information", QStyle::SP_MessageBoxInformation, SoundEvent::Information},
    {"Confirm", QStyle::SP_MessageBoxQuestion, SoundEvent::Question},
    {"", QStyle::SP_CustomBase, SoundEvent::Default},
}};

// Returns null for a value past the table, such as a cast integer 5. Callers then fall back to the
// application's name and the default sound.
const KindInfo* InfoOf(MsgKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < KindTable.size() ? &KindTable[index] : nullptr;
}

// nextAnswer pairs the modal result to return with the check-box state to report. lastRequest
// holds the latest call's arguments.
struct SeamState {
    std::optional<std::pair<int, bool>> nextAnswer;
    std::optional<MessageDialogRequest> lastRequest;
};

// Function-local static: created on first use and shared by every dialog in the process.
SeamState& Seam() {
    static SeamState state;
    return state;
}

// The constructor fixes the size from the text and buttons. RunDialog's later calls grow and move
// the dialog, each building on the size left by the one before.
class MessageDialogForm final : public QDialog {
  public:
    MessageDialogForm(QWidget* owner, const QString& text, MsgKind kind, MsgButtons buttons,
                      const MessageSource& messages);

    void SetDefaultButton(int defaultResult);
    void AddCheckBox(const QString& caption);
    void LayOutButtons();
    void PlaceOverOwner(QWidget* owner);
    bool CheckBoxTicked() const { return m_check && m_check->isChecked(); }

    // Closing without a button answers Cancel's result.
    void reject() override { done(MrCancel); }

  private:
    // Measured on one line, with & taken as a mnemonic marker rather than a drawn character.
    int CaptionWidth(const QString& caption) const {
        return fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, caption).width();
    }
    // The size is fixed, so the user cannot resize the laid-out dialog. Every later step grows it
    // through this method.
    void SetClientSize(int width, int height) { setFixedSize(width, height); }

    // Buttons are kept in MsgButtonTable order. LayOutButtons relies on that order and on the
    // spacing the constructor gave.
    std::vector<QPushButton*> m_buttons;
    // Null until AddCheckBox runs; CheckBoxTicked reads false without it.
    QCheckBox* m_check = nullptr;
};

MessageDialogForm::MessageDialogForm(QWidget* owner, const QString& text, MsgKind kind, MsgButtons buttons,
                                     const MessageSource& messages)
    : QDialog(owner) {
    setObjectName(QStringLiteral("MessageDialog"));
    const KindInfo* info = InfoOf(kind);
    // The kind's title; RunDialog replaces it when the caller passes a caption.
    setWindowTitle(MsgKindTitle(kind));

    int textLeft = HorzMargin;
    int iconHeight = 0;
    // Custom gets no icon, so its text starts at the margin. Every other kind starts its text 12 +
    // 32 + 10 = 54 pixels in.
    if (info && kind != MsgKind::Custom) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("lblIcon"));
        icon->setPixmap(style()->standardIcon(info->icon, nullptr, this).pixmap(IconSize, IconSize));
        icon->setGeometry(HorzMargin, VertMargin, IconSize, IconSize);
        textLeft += IconSize + HorzSpacing;
        iconHeight = IconSize;
    }

    // Language texts carry CR LF; a label shows a lone CR as a glyph.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Text wraps at half the width of the owner's screen, but never below 200 pixels, and at 400
    // when there is no screen. A 1920-pixel work area gives 960.
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const int maxTextWidth = screen ? std::max(200, screen->availableGeometry().width() / 2) : 400;
    // The measured wrapped-text size drives the label, the button row's top and the dialog's
    // width.
    const QRect textRect = fontMetrics().boundingRect(
        QRect(0, 0, maxTextWidth, 0), Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs, shown);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(shown);
    // Two pixels of slack so the label wraps exactly where the text was measured.
    label->setGeometry(textLeft, VertMargin, textRect.width() + 2, textRect.height());

    // Buttons always appear in table order, whatever order the flags were combined in.
    for (const MsgButtonInfo& b : MsgButtonTable) {
        if (!buttons.testFlag(b.button)) continue;
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(b.objectName));
        // The modal result is stored on the button as a property; SetDefaultButton and the caption
        // loop read it back.
        button->setProperty("modalResult", b.modalResult);
        button->setDefault(false);
        // Help has MrNone and gets no click handler, so pressing it leaves the dialog open.
        if (b.modalResult != MrNone) {
            const int result = b.modalResult;
            connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        }
        m_buttons.push_back(button);
    }
    // Captions are read again for every dialog, so a language switched at run time shows at once.
    std::array<QString, MsgButtonTable.size()> captions;
    for (std::size_t i = 0; i < MsgButtonTable.size(); ++i)
        captions[i] = QString::fromStdString(messages.GetMessageText(MsgButtonTable[i].captionMessage));
    for (QPushButton* button : m_buttons) {
        // Reverse lookup from modal result to table index. Help's 0 finds Help's own row, since no
        // other row has 0.
        const int index = ModalResultToBtn(button->property("modalResult").toInt());
        if (index >= 0) button->setText(captions[static_cast<std::size_t>(index)]);
    }

    const int count = static_cast<int>(m_buttons.size());
    // For example, three buttons take 3*75 + 2*6 = 237 pixels.
    const int groupWidth = count > 0 ? count * MsgDlgButtonWidth + (count - 1) * MsgDlgButtonGap : 0;
    const int iconTextWidth = textLeft - HorzMargin + textRect.width() + 2;
    // The wider of icon-plus-text and the button row, plus both margins.
    const int clientWidth = std::max(iconTextWidth, groupWidth) + 2 * HorzMargin;
    // The buttons sit below whichever is taller, the icon or the text.
    const int buttonTop = VertMargin + std::max(iconHeight, textRect.height()) + VertSpacing;
    int x = (clientWidth - groupWidth) / 2;
    for (QPushButton* button : m_buttons) {
        button->setGeometry(x, buttonTop, MsgDlgButtonWidth, MsgDlgButtonHeight);
        x += MsgDlgButtonWidth + MsgDlgButtonGap;
    }
    // With no buttons requested, the height leaves out the button row.
    SetClientSize(clientWidth, buttonTop + (count > 0 ? MsgDlgButtonHeight : 0) + VertMargin);
}

// The button whose result equals defaultResult becomes default and takes focus. With no match, no
// button is default, since the constructor cleared them all.
void MessageDialogForm::SetDefaultButton(int defaultResult) {
    for (QPushButton* button : m_buttons) {
        if (button->property("modalResult").toInt() != defaultResult) continue;
        button->setDefault(true);
        button->setFocus();
    }
}

// Appends the box below the current content, so it must run after the constructor has set the
// size. The dialog widens to fit the caption plus 42 pixels.
void MessageDialogForm::AddCheckBox(const QString& caption) {
    m_check = new QCheckBox(caption, this);
    m_check->setObjectName(QStringLiteral("chkDontShow"));
    m_check->setChecked(false);
    int clientWidth = width();
    const int clientHeight = height();
    clientWidth = std::max(clientWidth, CaptionWidth(caption) + 42);
    const int checkHeight = m_check->sizeHint().height();
    // Placed at the old bottom edge, inset 8 pixels on each side.
    m_check->setGeometry(8, clientHeight, clientWidth - 16, checkHeight);
    SetClientSize(clientWidth, clientHeight + checkHeight + 8);
}

// Widens every button to the widest caption plus 16 pixels, never below its designed width, and
// recentres the row. The constructor's gap and top are kept. It runs after AddCheckBox, so
// centring uses the final width.
void MessageDialogForm::LayOutButtons() {
    if (m_buttons.empty()) return;
    const int count = static_cast<int>(m_buttons.size());
    int buttonWidth = m_buttons.front()->width();
    for (const QPushButton* button : m_buttons)
        buttonWidth = std::max(buttonWidth, CaptionWidth(button->text()) + 16);
    // The gap is recovered from the first two buttons' positions; a single button needs none.
    const int gap = count > 1 ? m_buttons[1]->x() - (m_buttons[0]->x() + m_buttons[0]->width()) : 0;
    const int extent = count * buttonWidth + (count - 1) * gap;
    int start = (width() - extent) / 2;
    // When the row is wider than the dialog, the dialog grows by the overflow plus 16 and the row
    // starts 8 pixels in. For example, a width of 300 and a start of -10 give a new width of 336
    // and a start of 8.
    if (start < 0) {
        SetClientSize(width() - 2 * start + 16, height());
        start = 8;
    }
    for (QPushButton* button : m_buttons) {
        button->setGeometry(start, button->y(), buttonWidth, button->height());
        start += buttonWidth + gap;
    }
}

// Centres the dialog's frame on the owner's top-level window, then pulls it inside that screen's
// work area. It does nothing for a null owner or a hidden owner window.
void MessageDialogForm::PlaceOverOwner(QWidget* owner) {
    if (!owner) return;
    QWidget* ownerWindow = owner->window();
    if (!ownerWindow->isVisible()) return;
    const QRect over = ownerWindow->frameGeometry();
    // A created window knows its frame, which centring must include.
    (void)winId();
    const QSize size = frameGeometry().size();
    int left = over.x() + (over.width() - size.width()) / 2;
    int top = over.y() + (over.height() - size.height()) / 2;
    if (const QScreen* screen = ownerWindow->screen()) {
        const QRect work = screen->availableGeometry();
        left = std::max(left, work.x());
        top = std::max(top, work.y());
        // Right and bottom are clamped after left and top. A dialog larger than the work area
        // therefore ends up at its right and bottom edges.
        if (left + size.width() > work.x() + work.width()) left = work.x() + work.width() - size.width();
        if (top + size.height() > work.y() + work.height()) top = work.y() + work.height() - size.height();
    }
    move(left, top);
}

// Records the request first. It then either returns the seam's preset answer without building a
// dialog or playing a sound, or shows the dialog. A non-null ticked asks for the check box and
// receives its state.
int RunDialog(QWidget* owner, const QString& caption, const QString& text, MsgKind kind, MsgButtons buttons,
              int defaultResult, const MessageSource& messages, EventSound& sound, bool* ticked) {
    SeamState& seam = Seam();
    seam.lastRequest = MessageDialogRequest{caption, text, kind, buttons, defaultResult, ticked != nullptr};
    if (seam.nextAnswer) {
        const auto [answer, dontShow] = *seam.nextAnswer;
        // A preset answers one dialog only; the call after it shows a dialog again.
        seam.nextAnswer.reset();
        if (ticked) *ticked = dontShow;
        return answer;
    }

    // On the heap: the owner may be destroyed while the dialog runs, and takes it along.
    QPointer<MessageDialogForm> dialog = new MessageDialogForm(owner, text, kind, buttons, messages);
    if (!caption.isEmpty()) dialog->setWindowTitle(caption);
    // These steps must run in this order, because each one reads the size the steps before it
    // left.
    dialog->SetDefaultButton(defaultResult);
    if (ticked) dialog->AddCheckBox(QString::fromStdString(messages.GetMessageText(MsgDontShowCaption)));
    dialog->LayOutButtons();
    dialog->PlaceOverOwner(owner);
    const KindInfo* info = InfoOf(kind);
    sound.Play(info ? info->sound : SoundEvent::Default);
    const int result = dialog->exec();
    // If the owner was destroyed during exec, it took the dialog with it. The answer is then
    // Cancel and *ticked is left unchanged.
    if (!dialog) return MrCancel;
    if (ticked) *ticked = dialog->CheckBoxTicked();
    delete dialog;
    return result;
}

} // namespace

// Linear search; the first row with a matching modal result gives the index.
int ModalResultToBtn(int modalResult, QString* error) {
    for (std::size_t i = 0; i < MsgButtonTable.size(); ++i)
        if (MsgButtonTable[i].modalResult == modalResult) return static_cast<int>(i);
    if (error)
        *error = QStringLiteral("ModalResultToBtn: unknown modalresult ") + QString::number(modalResult);
    return -1;
}

// Custom and out-of-range kinds use the application's display name; the others use their title
// from KindTable.
QString MsgKindTitle(MsgKind kind) {
    const KindInfo* info = InfoOf(kind);
    if (!info || kind == MsgKind::Custom) return QGuiApplication::applicationDisplayName();
    return QString::fromLatin1(info->title);
}

int MessageDialog(QWidget* owner, const QString& caption, const QString& text, MsgKind kind,
                  MsgButtons buttons, int defaultResult, const MessageSource& messages, EventSound& sound) {
    return RunDialog(owner, caption, text, kind, buttons, defaultResult, messages, sound, nullptr);
}

int NoMoreMessageDialog(QWidget* owner, const QString& caption, const QString& text, MsgKind kind,
                        MsgButtons buttons, int& result, bool& dontShow, const MessageSource& messages,
                        EventSound& sound) {
    // A set dontShow skips the dialog and the seam alike: no request is recorded and result comes
    // back as passed.
    if (dontShow) return result;
    bool ticked = false;
    // For example, answering Yes with the box ticked stores MrYes (6) and true, so the next call
    // returns 6 at once.
    result = RunDialog(owner, caption, text, kind, buttons, result, messages, sound, &ticked);
    dontShow = ticked;
    return result;
}

void MessageDialogSeam::SetNextAnswer(int modalResult, bool dontShow) {
    Seam().nextAnswer = std::make_pair(modalResult, dontShow);
}

void MessageDialogSeam::ClearNextAnswer() {
    Seam().nextAnswer.reset();
}

std::optional<MessageDialogRequest> MessageDialogSeam::LastRequest() {
    return Seam().lastRequest;
}

void MessageDialogSeam::ClearLastRequest() {
    Seam().lastRequest.reset();
}

} // namespace tickmind
