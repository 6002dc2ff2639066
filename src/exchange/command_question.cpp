/*
 * Builds the non-modal question shown before a command from outside runs. It shows the task's name
 * and DescribeCommand's reading of the command. Run and Don't run map to accept and reject, which
 * come back as the answered signal carrying true or false. The dialog deletes itself once closed,
 * so a caller keeps only the signal, TaskId and Command.
 */
#include "exchange/command_question.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "config/apply_language.h"
#include "core/format_message.h"
#include "core/task_values.h"
#include "exchange/exchange_texts.h"
#include "widgets/message_dialog.h"
#include "widgets/shown_text.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// Looks up a numbered message in the current language and converts it to a QString for the
// replacements below.
QString Message(const Language& language, int number) {
    return QString::fromStdString(language.GetMessageText(number));
}

} // namespace

QString DescribeCommand(const std::string& command, const Language& language) {
    const CommandValue value = ParseCommand(command);
    switch (value.form) {
    case CommandValue::Shutdown: {
        QString kind = QString::fromLatin1(ShutdownKindName(value.shutdown.kind).data());
        // A forced shutdown is shown with ", force" after the kind name, so the user sees both in
        // one line.
        if (value.shutdown.force) kind += QStringLiteral(", force");
        return Message(language, MsgCommandShutdown).replace(QStringLiteral("%s"), kind);
    }
    case CommandValue::Import:
        // %d is replaced before %s. Otherwise a "%d" inside the file's shown text would in turn be
        // replaced by the mode number.
        return Message(language, MsgCommandImport)
            .replace(QStringLiteral("%d"), QString::number(value.importMode))
            .replace(QStringLiteral("%s"), ShownText(value.importFile));
    case CommandValue::None:
    case CommandValue::Line:
    case CommandValue::Unusable:
        break;
    }
    // Command lines, empty values and damaged values are all shown as the raw command text.
    return ShownText(command);
}

TCommandQuestionForm::TCommandQuestionForm(QWidget* owner, AppServices services, std::int32_t taskId,
                                           const std::string& taskName, const std::string& command)
    : QDialog(owner), m_taskId(taskId), m_command(command) {
    setObjectName(QStringLiteral("CommandQuestionForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QLatin1String(WindowTitlePrefix) + Message(services.language, MsgCommandQuestionTitle));
    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lblQuestion = Named(new QLabel(Message(services.language, MsgCommandQuestion)
                                       .replace(QStringLiteral("%s"), ShownText(taskName))),
                        "lblQuestion");
    lblQuestion->setWordWrap(true);
    lblCommand = Named(new QLabel(DescribeCommand(command, services.language)), "lblCommand");
    // Plain text keeps markup inside an outside command from being rendered. The user sees the
    // characters as they stand, and can select them with the mouse.
    lblCommand->setTextFormat(Qt::PlainText);
    lblCommand->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblCommand->setWordWrap(true);
    lblCommand->setStyleSheet(
        QStringLiteral("font-family: monospace; padding: 6px; border: 1px solid gray;"));
    btnRun = Named(new QPushButton(Message(services.language, MsgCommandRun)), "btnRun");
    btnDontRun = Named(new QPushButton(Message(services.language, MsgCommandDontRun)), "btnDontRun");
    btnDontRun->setDefault(true); // Enter or Space never runs something unseen
    btnDontRun->setFocus();
    auto* text = new QVBoxLayout;
    text->addWidget(lblQuestion);
    text->addWidget(lblCommand);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnRun);
    buttons->addWidget(btnDontRun);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    // Closing the window any other way is "Don't run"; done() deletes it after the answer.
    connect(btnRun, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnDontRun, &QPushButton::clicked, this, &QDialog::reject);
    // Each answer is emitted from accepted and rejected rather than from the buttons. This way
    // Escape and the close box reach the same signal as the buttons do.
    connect(this, &QDialog::accepted, this, [this] { Q_EMIT answered(true); });
    connect(this, &QDialog::rejected, this, [this] { Q_EMIT answered(false); });
}

} // namespace tickmind
