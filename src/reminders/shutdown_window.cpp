/*
 * Shows the modal countdown before a shutdown command runs, then sends the request. The
 * constructor parses the command into an order, builds the labels and the Cancel button, applies
 * the wnd#12 language lines and sets the message for the order's kind. The timer starts only when
 * the window is shown. Each tick steps the ShutdownCountdown until the last tick hands over to
 * Elapse, which closes the dialog and then calls the shutdown service. Cancel, Esc and the close
 * button all go through reject. A refused request comes back as a warning task through the
 * AddTaskSink.
 */
#include "shutdown_window.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "config/language.h"
#include "core/format_message.h"
#include "platform/shutdown_service.h"

namespace tickmind {
namespace {

// Lines 2 to 5 are messages 2950 to 2953, read through the message table.
constexpr LangBinding Table[] = {
    {0, "TTickmindShutdownForm", LangProp::Title},
    {1, "btnCancel", LangProp::Caption},
};

// Creates a label owned by parent, with the given object name and a bold copy of its own font.
QLabel* BoldLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// After the designed lines: the Cancel button's hint, then the warnings of a refused request
// in the order of messages 2950 to 2953; an older file shows the English texts.
constexpr int LineCancelHint = 6;
constexpr int FirstRefusedLine = 7;
constexpr char DesignCancelHint[] = "Cancels shutdown/logoff process and closes this window.";
constexpr const char* DesignRefused[] = {
    "Tickmind could not shut down the system: %s.",
    "Tickmind could not power off the system: %s.",
    "Tickmind could not restart the system: %s.",
    "Tickmind could not log off: %s.",
};

} // namespace

// Holds only the two designed bindings; the label messages and the later lines are read directly
// by number.
std::span<const LangBinding> ShutdownFormLanguage() {
    return Table;
}

std::unique_ptr<TTask> MakeShutdownWarningTask(const Language& language, ShutdownKind kind,
                                               const std::string& error, TDateTime now) {
    // This gives the position among the four refused texts: Reboot gives 2952 - 2950 = 2, while
    // None gives 0 - 2950, which is negative and falls back to the halt text at index 0.
    int index = ShutdownMessageNumber(kind) - ShutdownMessageNumber(ShutdownKind::Halt);
    if (index < 0 || index >= static_cast<int>(std::size(DesignRefused))) index = 0;
    const QString format = LanguageLineOr(language, Wnd12, FirstRefusedLine + index,
                                          DesignRefused[static_cast<std::size_t>(index)]);
    // The service's error fills the format's placeholder, and the result becomes a warning task
    // stamped with the given time.
    return MakeWarningTask(CaretToLineBreak(FormatMessage(format.toStdString(), {error})), now);
}

TTickmindShutdownForm::TTickmindShutdownForm(Language& language, const Clock& clock, ShutdownService& service,
                                             std::string command, AddTaskSink addTask, int tickMs)
    : QDialog(nullptr), m_language(language), m_clock(clock), m_service(service),
      m_command(std::move(command)), m_order(ParseShutdownCommand(m_command)), m_addTask(std::move(addTask)) {
    // This name matches the Table binding for the title, just as btnCancel below matches the
    // caption binding.
    setObjectName(QStringLiteral("TTickmindShutdownForm"));
    // No owner, so it has a task-bar button of its own; a tool window's narrow frame, above every
    // other window.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Tickmind - Shutdown system"));

    m_seconds = BoldLabel(this, "Label1");
    m_seconds->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Kept wide enough for three digits, so the label does not shrink as 31 counts down into
    // single digits.
    m_seconds->setMinimumWidth(m_seconds->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    m_message = BoldLabel(this, "Label2");
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    // As the default button, Cancel is also triggered by Enter.
    m_cancel->setDefault(true);

    auto* line = new QHBoxLayout;
    line->addWidget(m_seconds);
    line->addWidget(m_message, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);

    // Applies the Table bindings; the callback turns the section name it receives into a language
    // warning task, and does nothing when no sink was given.
    ApplyLanguage(this, Wnd12, Table, m_language, [this](std::string_view section) {
        if (m_addTask) m_addTask(MakeLanguageWarningTask(section, m_clock.Now()));
    });
    m_cancel->setToolTip(QString::fromStdString(
        CaretToLineBreak(LanguageLineOr(m_language, Wnd12, LineCancelHint, DesignCancelHint).toStdString())));
    // The message follows the parsed kind; a command naming no kind asks for message 0.
    m_message->setText(
        QString::fromStdString(m_language.GetMessageText(ShutdownMessageNumber(m_order.kind))));
    m_seconds->setText(QString::number(m_countdown.SecondsLeft()));

    // The timer is created stopped and only showEvent starts it, so ticks begin once the window is
    // on screen.
    m_timer = new QTimer(this);
    m_timer->setInterval(tickMs);
    connect(m_timer, &QTimer::timeout, this, &TTickmindShutdownForm::TickSecond);
    connect(m_cancel, &QPushButton::clicked, this, &TTickmindShutdownForm::btnCancelClick);
}

void TTickmindShutdownForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres the frame on the primary screen's available area; with no primary screen the
    // position is left unchanged.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    BringToFront();
    // Only a running count starts the timer, so showing the window again after a cancel or the end
    // sends no further ticks.
    if (m_countdown.Current() == ShutdownCountdown::State::Counting) m_timer->start();
}

void TTickmindShutdownForm::BringToFront() {
    raise();
    activateWindow();
}

void TTickmindShutdownForm::TickSecond() {
    // Tick is true only on the last second. Otherwise a count that is no longer running is left
    // alone, and a running one shows its new seconds and raises the window so it stays in front.
    if (!m_countdown.Tick()) {
        if (m_countdown.Current() != ShutdownCountdown::State::Counting) return;
        m_seconds->setText(QString::number(m_countdown.SecondsLeft()));
        BringToFront();
        return;
    }
    Elapse();
}

void TTickmindShutdownForm::Elapse() {
    m_timer->stop();
    // The window goes before the request: a log off may end this program on the spot.
    done(QDialog::Accepted);
    const ShutdownResult result = m_service.Request(m_order.kind, m_order.force);
    // Only a failed request with a sink present adds a warning, worded for the order's kind.
    if (!result.ok && m_addTask)
        m_addTask(MakeShutdownWarningTask(m_language, m_order.kind, result.error, m_clock.Now()));
}

void TTickmindShutdownForm::btnCancelClick() {
    reject();
}

void TTickmindShutdownForm::reject() {
    m_countdown.Cancel();
    // Cancel takes effect only while counting, so once the count has elapsed, Esc and the close
    // button leave the dialog alone.
    if (m_countdown.Current() != ShutdownCountdown::State::Cancelled) return;
    m_timer->stop();
    QDialog::reject();
}

bool RunShutdownCommand(Language& language, const Clock& clock, ShutdownService& service,
                        const std::string& command, const AddTaskSink& addTask, int tickMs) {
    // A command that names no kind shows nothing; the constructor parses the command again for its
    // own order.
    if (ParseShutdownCommand(command).kind == ShutdownKind::None) return false;
    TTickmindShutdownForm form(language, clock, service, command, addTask, tickMs);
    // Blocks until Elapse accepts or reject closes the dialog; tickMs sets the timer interval, so
    // 0 runs through the count at once.
    form.exec();
    return true;
}

} // namespace tickmind
