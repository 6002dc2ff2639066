// The main window's part of the search and the version check: the result list with Next and Prev,
// opening the search and download windows, and the question after the start-up check.
#include <QAction>
#include <QSystemTrayIcon>
#include <QTimer>
#include <utility>

#include "core/format_message.h"
#include "mainwindow/main_window.h"
#include "mainwindow/tray_controller.h"
#include "widgets/message_dialog.h"

namespace tickmind {
namespace {

// Message numbers looked up through the language's GetMessageText.
constexpr int MsgNewVersionQuestion = 2005;
constexpr int MsgNewVersionCaption = 1003;
constexpr int MsgNewestVersion = 2006;
constexpr char ProductName[] = "Tickmind";

} // namespace

// Search and New Version are enabled only when their opener was supplied. Next and Prev follow the
// state of the search results.
void TTickmindMainForm::CreateSearchCommands() {
    connect(Action(ActionId::Search), &QAction::triggered, this, &TTickmindMainForm::ActionSearchExecute);
    connect(Action(ActionId::FindNext), &QAction::triggered, this, &TTickmindMainForm::ActionFindNextExecute);
    connect(Action(ActionId::FindPrev), &QAction::triggered, this, &TTickmindMainForm::ActionFindPrevExecute);
    connect(Action(ActionId::NewVersion), &QAction::triggered, this,
            &TTickmindMainForm::ActionNewVersionExecute);
    Action(ActionId::Search)->setEnabled(static_cast<bool>(m_parts.openSearch));
    Action(ActionId::NewVersion)->setEnabled(static_cast<bool>(m_parts.openDownload));
    UpdateFindActions();
}

void TTickmindMainForm::UpdateFindActions() {
    Action(ActionId::FindNext)->setEnabled(m_searchResults.CanNext());
    Action(ActionId::FindPrev)->setEnabled(m_searchResults.CanPrev());
}

// Without an id, no task is shown, but Next and Prev are still re-enabled from the moved result
// position.
void TTickmindMainForm::RevealHit(std::optional<std::int32_t> id) {
    if (id) FindTask(*id, true);
    UpdateFindActions();
}

// Does nothing while the search window is already open. The mark ends before the hit is revealed,
// and only a result chosen in the window is shown.
void TTickmindMainForm::ActionSearchExecute() {
    if (!m_parts.openSearch || IsModalOpen(ModalWindow::Search)) return;
    bool chosen = false;
    {
        ModalMark mark(*this, ModalWindow::Search);
        chosen = m_parts.openSearch(*this, m_searchResults);
    }
    RevealHit(chosen ? m_searchResults.Current() : std::nullopt);
}

void TTickmindMainForm::ActionFindNextExecute() {
    RevealHit(m_searchResults.Next());
}

void TTickmindMainForm::ActionFindPrevExecute() {
    RevealHit(m_searchResults.Prev());
}

// The mark is held for as long as the download window runs.
void TTickmindMainForm::ActionNewVersionExecute() {
    if (!m_parts.openDownload || IsModalOpen(ModalWindow::VersionCheck)) return;
    ModalMark mark(*this, ModalWindow::VersionCheck);
    m_parts.openDownload(*this, QString(), QString());
}

// Runs through a zero-delay timer so the offer comes after the current event, such as a closing
// dialog, has finished. Because the conditions can change before the timer fires, they are checked
// again inside. std::exchange clears the waiting offer before the call, so NewerVersionFound can
// store it again if it must wait once more.
void TTickmindMainForm::OfferWaitingVersion() {
    if (!m_versionWaiting || AnyModalOpen()) return;
    QTimer::singleShot(0, this, [this] {
        if (!m_versionWaiting || AnyModalOpen() || (!isVisible() && m_tray->IsVisible())) return;
        const auto [version, fileName] = *std::exchange(m_versionWaiting, std::nullopt);
        NewerVersionFound(version, fileName);
    });
}

// There are three outcomes. If another dialog is open, the offer is stored. If the window is
// hidden while the tray icon shows, the offer is stored and a tray balloon is shown. Otherwise the
// user is asked, and a Yes opens the download window with this version and file name.
void TTickmindMainForm::NewerVersionFound(const QString& version, const QString& fileName) {
    if (!m_parts.openDownload) return;
    if (AnyModalOpen()) {
        m_versionWaiting.emplace(version, fileName);
        return;
    }
    if (!isVisible() && m_tray->IsVisible()) {
        // A start hidden in the tray brings up no window by itself: the offer waits for it.
        m_versionWaiting.emplace(version, fileName);
        const std::string caption =
            std::string(ProductName) + " - " + m_s.language.GetMessageText(MsgNewVersionCaption);
        const std::string text = FormatMessage(m_s.language.GetMessageText(MsgNewestVersion),
                                               {std::string(ProductName) + " " + version.toStdString()});
        m_tray->Icon()->showMessage(QString::fromStdString(caption), QString::fromStdString(text));
        return;
    }
    // The window is brought forward first so the question does not appear behind it.
    if (isMinimized() || !isVisible()) BringToFront();
    // If the dialog returns nothing else, the answer counts as No.
    int answer = MrNo;
    {
        ModalMark mark(*this, ModalWindow::NewVersionQuestion);
        const std::string text = FormatMessage(m_s.language.GetMessageText(MsgNewVersionQuestion),
                                               {std::string(ProductName) + " " + version.toStdString()});
        const std::string caption =
            std::string(ProductName) + " - " + m_s.language.GetMessageText(MsgNewVersionCaption);
        answer = MessageDialog(this, QString::fromStdString(caption), QString::fromStdString(text),
                               MsgKind::Information, MsgButton::Yes | MsgButton::No, MrYes, m_s.language,
                               m_s.sound);
    }
    if (answer != MrYes) return;
    // The question's mark has already ended, so only the download window is marked from here on.
    ModalMark mark(*this, ModalWindow::VersionCheck);
    m_parts.openDownload(*this, version, fileName);
}

} // namespace tickmind
