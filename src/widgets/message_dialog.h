#pragma once
// The message dialog every window uses to tell or ask the user something: an icon by kind, the
// text, a row of standard buttons captioned from the language file, optionally a check box
// against further questions.
#include <QFlags>
#include <QString>
#include <array>
#include <optional>

#include "core/messages.h"
#include "platform/event_sound.h"

class QWidget;

namespace tickmind {

// The caption of every message and question: "!" and the program's title.
QString MessageCaption();

enum class MsgKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Custom = 4 };

// Modal results of the buttons; 2 is also the answer of a dialog closed without a button.
inline constexpr int MrNone = 0;
inline constexpr int MrOk = 1;
inline constexpr int MrCancel = 2;
inline constexpr int MrAbort = 3;
inline constexpr int MrRetry = 4;
inline constexpr int MrIgnore = 5;
inline constexpr int MrYes = 6;
inline constexpr int MrNo = 7;
inline constexpr int MrAll = 8;
inline constexpr int MrNoToAll = 9;
inline constexpr int MrYesToAll = 10;

enum class MsgButton : unsigned {
    Yes = 1u << 0,
    No = 1u << 1,
    OK = 1u << 2,
    Cancel = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    All = 1u << 7,
    NoToAll = 1u << 8,
    YesToAll = 1u << 9,
    Help = 1u << 10,
};
Q_DECLARE_FLAGS(MsgButtons, MsgButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgButtons)

struct MsgButtonInfo {
    MsgButton button;
    int modalResult;
    int captionMessage; // message number of the caption
    const char* objectName;
};

// In button index order, which is also the order of the buttons in the dialog.
inline constexpr std::array<MsgButtonInfo, 11> MsgButtonTable = {{
    {MsgButton::Yes, MrYes, 3013, "btnYes"},
    {MsgButton::No, MrNo, 3014, "btnNo"},
    {MsgButton::OK, MrOk, 3015, "btnOK"},
    {MsgButton::Cancel, MrCancel, 3016, "btnCancel"},
    {MsgButton::Abort, MrAbort, 3017, "btnAbort"},
    {MsgButton::Retry, MrRetry, 3018, "btnRetry"},
    {MsgButton::Ignore, MrIgnore, 3019, "btnIgnore"},
    {MsgButton::All, MrAll, 3020, "btnAll"},
    {MsgButton::NoToAll, MrNoToAll, 3021, "btnNoToAll"},
    {MsgButton::YesToAll, MrYesToAll, 3022, "btnYesToAll"},
    {MsgButton::Help, MrNone, 3023, "btnHelp"},
}};

inline constexpr int MsgDontShowCaption = 3012;

// Designed layout of the buttons, before captions are measured.
inline constexpr int MsgDlgButtonWidth = 75;
inline constexpr int MsgDlgButtonHeight = 25;
inline constexpr int MsgDlgButtonGap = 6;

// Button index of a modal result; -1 for an unknown one, with the reason in *error when given.
int ModalResultToBtn(int modalResult, QString* error = nullptr);

// The title a dialog keeps when the caller passes an empty caption.
QString MsgKindTitle(MsgKind kind);

// Shows the dialog modally and returns the modal result of the button pressed, 2 when the
// dialog is closed otherwise. The Help button closes nothing.
int MessageDialog(QWidget* owner, const QString& caption, const QString& text, MsgKind kind,
                  MsgButtons buttons, int defaultResult, const MessageSource& messages, EventSound& sound);

// The same with a check box "don't ask again" under the text. result: in the default, out the
// answer; dontShow: in set means answer result at once without showing, out the check box.
int NoMoreMessageDialog(QWidget* owner, const QString& caption, const QString& text, MsgKind kind,
                        MsgButtons buttons, int& result, bool& dontShow, const MessageSource& messages,
                        EventSound& sound);

// What a dialog was asked to show (recorded whether it was shown or answered by the seam).
struct MessageDialogRequest {
    QString caption;
    QString text;
    MsgKind kind = MsgKind::Custom;
    MsgButtons buttons;
    int defaultResult = MrNone;
    bool withCheckBox = false;
};

// Test seam: the next dialog returns a preset answer without showing and without a sound.
class MessageDialogSeam {
  public:
    static void SetNextAnswer(int modalResult, bool dontShow = false);
    static void ClearNextAnswer();
    static std::optional<MessageDialogRequest> LastRequest();
    static void ClearLastRequest();
};

} // namespace tickmind
