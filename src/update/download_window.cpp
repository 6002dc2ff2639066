/*
 * Runs the "Get newer version" dialog in two phases that share one HttpTransfer in m_transfer,
 * never more than one at a time. Check requests the version file for the current language, buffers
 * it in m_body up to MaxVersionFileSize, parses it and compares the offered version with the
 * program's own; a good result, or SetOfferedVersion, reveals Download. Download asks for a
 * folder, asks before replacing an existing file, opens a DownloadFile under a temporary name,
 * writes each received block into it and commits only on an Ok outcome. Cancel, Escape and
 * destruction all go through EndTransfer, which detaches and aborts the transfer and drops the
 * temporary file.
 */
#include "download_window.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <sys/stat.h>

#include "core/format_message.h"
#include "core/settings_keys.h"
#include "platform/http_client.h"
#include "update/version_check.h"
#include "update/version_file.h"
#include "widgets/app_services.h"
#include "widgets/message_dialog.h"
#include "widgets/window_helpers.h"

namespace tickmind {
namespace {

// These are message numbers passed to Language::GetMessageText.
constexpr int MsgNewestIs = 2006;
constexpr int MsgBytesReceived = 2100;
constexpr int MsgNewerAvailable = 2102;
constexpr int MsgYouHaveNewest = 2103;
constexpr int MsgNoInformation = 2104;
constexpr int MsgDownloadFinished = 2105;
constexpr int MsgChecking = 2106;
constexpr int MsgDownloading = 2107;
constexpr int MsgNetworkSettings = 2108;
// These are line numbers read from Wnd02 through LanguageLineOr, each with an English fallback
// written where it is used.
constexpr int LineFolderTitle = 7;
constexpr int LineNoServer = 16;
constexpr int LineFileName = 17;
constexpr int LineReplaceFile = 18;
// The colour value 128: dark red.
const QColor NewerColor(128, 0, 0);

// Binds language line numbers to widgets by object name. The names match those given by
// setObjectName and Named in the constructor, and DownloadFormLanguage hands out this same table.
constexpr LangBinding Table[] = {
    {0, "TickmindDownloadForm", LangProp::Title}, {3, "btnCheck", LangProp::Caption},
    {4, "btnCancel", LangProp::Caption},          {5, "btnDownload", LangProp::Caption},
    {6, "LMDLabel1", LangProp::Caption},
};

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

std::span<const LangBinding> DownloadFormLanguage() {
    return Table;
}

// Prefixes the product name, so version 2.1 becomes the single format argument "Tickmind 2.1".
QString NewestVersionText(const Language& language, const QString& version) {
    return FromStd(
        FormatMessage(language.GetMessageText(MsgNewestIs), {"Tickmind " + version.toStdString()}));
}

TTickmindDownloadForm::TTickmindDownloadForm(AppServices& services, HttpClient& http, QWidget* mainWindow,
                                             const LanguageWarning& warn)
    : AnimatedDialog(mainWindow, services), m_s(services), m_http(http) {
    setObjectName(QStringLiteral("TickmindDownloadForm"));
    setWindowTitle(QStringLiteral("Get newer version"));
    // These are the default answers to the folder and replace questions. The public setters swap
    // them out, so every path asks through these members rather than calling the dialogs directly.
    m_chooseFolder = [](QWidget* parent, const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(parent, title, start);
    };
    // Captures this to reach the current language. The path it receives is the full target built
    // in MayWriteInto.
    m_askReplace = [this](QWidget* parent, const QString& path) {
        const QString format = LanguageLineOr(m_s.language, Wnd02, LineReplaceFile,
                                              "%s already exists in this folder. Replace it?");
        const QString question = FromStd(FormatMessage(format.toStdString(), {path.toStdString()}));
        return MessageDialog(parent, MessageCaption(), question, MsgKind::Confirmation,
                             MsgButton::Yes | MsgButton::No, MrNo, m_s.language, m_s.sound) == MrYes;
    };

    m_statusLine = Named(new QLabel(QStringLiteral("Press 'C&heck' button..."), this), "LMDLabel1");
    // Plain text, because these lines show text from the server and the language data, which must
    // not be read as markup.
    m_statusLine->setTextFormat(Qt::PlainText);
    m_statusLine->setWordWrap(true);
    m_detailLine = Named(new QLabel(this), "LMDLabel2");
    m_detailLine->setTextFormat(Qt::PlainText);
    // The server names the file: the user sees that name before anything is written.
    m_fileLine = Named(new QLabel(this), "lblFileName");
    m_fileLine->setTextFormat(Qt::PlainText);
    // Stays hidden until SetFileName gets a non-empty name.
    m_fileLine->setVisible(false);
    m_progress = Named(new QProgressBar(this), "PBar1");
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setFormat(QStringLiteral("%p%"));
    // Stays hidden until a version is known, either from CheckFinished or from SetOfferedVersion.
    m_downloadButton = Named(new QPushButton(QStringLiteral("&Download..."), this), "btnDownload");
    m_downloadButton->setVisible(false);
    m_checkButton = Named(new QPushButton(QStringLiteral("C&heck"), this), "btnCheck");
    m_checkButton->setDefault(true);
    m_cancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), this), "btnCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_downloadButton);
    buttons->addStretch(1);
    buttons->addWidget(m_checkButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_statusLine);
    layout->addWidget(m_detailLine);
    layout->addWidget(m_fileLine);
    layout->addWidget(m_progress);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    // ApplyLanguage runs only after every widget named in Table has been created and named.
    ApplyLanguage(this, Wnd02, Table, m_s.language, warn);

    connect(m_checkButton, &QPushButton::clicked, this, &TTickmindDownloadForm::btnCheckClick);
    connect(m_downloadButton, &QPushButton::clicked, this, &TTickmindDownloadForm::btnDownloadClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &TTickmindDownloadForm::reject);

    // An empty optional means the network settings could not be read. The error box is parented to
    // the main window because this dialog is not shown yet.
    m_network = ReadNetworkSettings(m_s.settings);
    if (!m_network) {
        m_checkButton->setEnabled(false);
        MessageDialog(mainWindow, MessageCaption(), Message(MsgNetworkSettings), MsgKind::Error,
                      MsgButton::OK, MrOk, m_s.language, m_s.sound);
    } else if (m_network->baseUrl.empty()) {
        // No server is invented: until the user names one there is nothing to ask.
        m_checkButton->setEnabled(false);
        m_statusLine->setText(LanguageLineOr(m_s.language, Wnd02, LineNoServer,
                                             "No update server is configured: set UpdateURL in the "
                                             "Network settings."));
    }
}

TTickmindDownloadForm::~TTickmindDownloadForm() {
    // Set before EndTransfer, as done does, so nothing reached during teardown shows an error box.
    m_cancelled = true;
    EndTransfer();
}

QString TTickmindDownloadForm::Message(int number) const {
    return FromStd(m_s.language.GetMessageText(number));
}

void TTickmindDownloadForm::SetStatus(const QString& status, const QString& detail, const QColor& color) {
    m_statusLine->setText(status);
    m_detailLine->setText(detail);
    QPalette palette = m_detailLine->palette();
    // An invalid colour, which is the default, restores the application's text colour. Without
    // this, the dark red from an earlier "newer" result would stick to later detail text.
    palette.setColor(QPalette::WindowText,
                     color.isValid() ? color : QApplication::palette().color(QPalette::WindowText));
    m_detailLine->setPalette(palette);
}

void TTickmindDownloadForm::SetFileName(const QString& fileName) {
    m_fileName = fileName;
    const QString format = LanguageLineOr(m_s.language, Wnd02, LineFileName, "File: %s");
    m_fileLine->setText(FromStd(FormatMessage(format.toStdString(), {fileName.toStdString()})));
    m_fileLine->setVisible(!fileName.isEmpty());
}

QString TTickmindDownloadForm::StartFolder() const {
    const QString recent = QString::fromStdString(Read(m_s.settings, keys::DownloadRecentInitialDir));
    // A remembered folder is used only while it still exists as a directory.
    if (!recent.isEmpty() && QFileInfo(recent).isDir()) return recent;
    // Never the working folder: started from the menu that is the home folder, full of dotfiles.
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return downloads.isEmpty() ? QDir::homePath() : downloads;
}

bool TTickmindDownloadForm::MayWriteInto(const QString& folder) {
    // Reset on every call, so a Yes given for one folder never permits replacing a file in
    // another.
    m_mayReplace = false;
    const std::string name = m_fileName.toStdString();
    if (!IsSafeFileName(name)) return true; // refused with its reason when the file is opened
    const std::string target = QDir(folder).filePath(m_fileName).toStdString();
    struct stat st {};
    // lstat rather than stat: a symbolic link at the target name counts as existing, even one that
    // points nowhere, so the user is asked before it is replaced.
    if (::lstat(target.c_str(), &st) != 0) return true;
    // A No stops the download: the caller returns before any file or transfer is created.
    if (!m_askReplace(this, QString::fromStdString(target))) return false;
    m_mayReplace = true;
    return true;
}

void TTickmindDownloadForm::SetOfferedVersion(const QString& version, const QString& fileName,
                                              const QString& statusText) {
    // Sets the same state that CheckFinished would, without any request, so Download can start at
    // once.
    m_version = version;
    SetFileName(fileName);
    SetStatus(statusText);
    m_downloadButton->setVisible(true);
    m_downloadButton->setEnabled(true);
}

void TTickmindDownloadForm::EndTransfer() {
    if (!m_transfer) return;
    // Released first, so m_transfer is null and Busy is false from here on. Disconnecting before
    // Abort keeps its finished signal from reaching CheckFinished or DownloadFinished.
    HttpTransfer* transfer = m_transfer.release();
    transfer->disconnect(this);
    transfer->Abort();
    // Possibly called from inside the transfer's own signal (a write failed): freed later.
    transfer->deleteLater();
    // Drops any partial download. Discard does nothing when no temporary file is open.
    m_file.Discard();
}

void TTickmindDownloadForm::Failed(const QString& error) {
    SetStatus(Message(MsgNoInformation));
    // Check comes back only when a server is configured; Download stays as the caller left it.
    m_checkButton->setEnabled(m_network && !m_network->baseUrl.empty());
    // An empty error, as for an error status, changes only the status line.
    if (!m_cancelled && !error.isEmpty())
        MessageDialog(this, MessageCaption(), error, MsgKind::Error, MsgButton::OK, MrOk, m_s.language,
                      m_s.sound);
}

void TTickmindDownloadForm::btnCheckClick() {
    // Ignored while a transfer runs or when no server is set, which also covers a click that
    // arrives before the button is greyed.
    if (!m_network || m_network->baseUrl.empty() || m_transfer) return;
    SetStatus(Message(MsgChecking));
    m_checkButton->setEnabled(false);
    m_downloadButton->setVisible(false);
    m_body.clear();
    m_bodyTooLong = false;
    // The request path depends on the current language's name.
    m_transfer = m_http.Get(UpdateRequest(*m_network, VersionPath(m_s.language.LanguageName())));
    connect(m_transfer.get(), &HttpTransfer::dataReceived, this, [this](const QByteArray& block) {
        if (m_bodyTooLong) return;
        // A version file is tiny: more than that is no version file, and the rest is not fetched.
        if (m_body.size() + block.size() > static_cast<qsizetype>(MaxVersionFileSize)) {
            m_bodyTooLong = true;
            m_body.clear();
            if (m_transfer) m_transfer->Abort(); // its finished signal comes from inside Abort
        } else {
            m_body.append(block);
        }
    });
    connect(m_transfer.get(), &HttpTransfer::finished, this, &TTickmindDownloadForm::CheckFinished);
}

void TTickmindDownloadForm::CheckFinished(const HttpOutcome& outcome) {
    // Every way this method is reached releases the transfer here. It is freed with deleteLater
    // because the transfer is still emitting the signal that called this method.
    m_transfer.release()->deleteLater();
    // A plain abort returns quietly. An abort caused by an oversized body continues and is
    // reported as no information.
    if (outcome.kind == HttpOutcome::Kind::Aborted && !m_bodyTooLong) return;
    if (outcome.kind == HttpOutcome::Kind::Failed) {
        Failed(outcome.error);
        return;
    }
    // Only an Ok outcome within the size limit is parsed. An error status or an oversized body
    // gets an empty VersionFile instead, and no error box is shown.
    const VersionFile file = outcome.kind == HttpOutcome::Kind::Ok && !m_bodyTooLong
                                 ? ParseVersionFile(std::string_view(m_body.constData(), m_body.size()))
                                 : VersionFile{};
    m_body.clear();
    // Any non-Ok parse ends here, with Check enabled again and Download left hidden.
    if (file.status != VersionFileStatus::Ok) {
        SetStatus(Message(MsgNoInformation));
        m_checkButton->setEnabled(true);
        return;
    }
    m_version = FromStd(file.offered.version);
    SetFileName(FromStd(file.offered.fileName));
    const std::string status =
        FormatMessage(m_s.language.GetMessageText(MsgNewestIs), {file.offered.version});
    // Only the newer case colours the detail line. Download is offered either way, so an equal or
    // older release can still be fetched.
    const bool newer = IsNewer(OwnVersion(ApplicationTitle), file.offered.version, LocaleCollate());
    if (newer)
        SetStatus(FromStd(status), Message(MsgNewerAvailable), NewerColor);
    else
        SetStatus(FromStd(status), Message(MsgYouHaveNewest));
    m_downloadButton->setVisible(true);
    m_downloadButton->setEnabled(true);
}

void TTickmindDownloadForm::btnDownloadClick() {
    if (!m_network || m_network->baseUrl.empty() || m_transfer) return;
    const QString title = LanguageLineOr(m_s.language, Wnd02, LineFolderTitle,
                                         "Select a directory You want downloaded file to be saved...");
    const QString folder = m_chooseFolder(this, title, StartFolder());
    if (folder.isEmpty()) return;
    // The folder is remembered before the replace question, so declining still makes the dialog
    // open here next time.
    Write(m_s.settings, keys::DownloadRecentInitialDir, folder.toStdString());
    if (!MayWriteInto(folder)) return;

    // Reset to 100 for a length not yet known; DownloadHeaders replaces it when the server sends a
    // usable length.
    m_maximum = 100;
    m_received = 0;
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    SetStatus(FromStd(FormatMessage(m_s.language.GetMessageText(MsgDownloading), {m_version.toStdString()})));
    m_checkButton->setEnabled(false);
    m_downloadButton->setVisible(false);
    m_downloadButton->setEnabled(false);

    // The server names the file: only a plain name may be written, and only inside the folder.
    const std::string name = m_fileName.toStdString();
    // Opening the file before the request means a bad name or an unwritable folder fails without
    // any network traffic.
    if (!m_file.Open(folder.toStdString(), name)) {
        Failed(FromStd(m_file.Error()));
        return;
    }
    // Percent-encoded so a name with a space or a slash stays one path segment: "a b.tar" becomes
    // "a%20b.tar".
    const std::string path = std::string(FilesPath) + QUrl::toPercentEncoding(m_fileName).toStdString();
    m_transfer = m_http.Get(UpdateRequest(*m_network, path));
    connect(m_transfer.get(), &HttpTransfer::headersReceived, this, &TTickmindDownloadForm::DownloadHeaders);
    connect(m_transfer.get(), &HttpTransfer::dataReceived, this, &TTickmindDownloadForm::DownloadBlock);
    connect(m_transfer.get(), &HttpTransfer::finished, this, &TTickmindDownloadForm::DownloadFinished);
}

void TTickmindDownloadForm::DownloadHeaders(const QByteArray& contentLength) {
    const auto length = ParseContentLength(contentLength.toStdString());
    // A missing, unparsable or zero length leaves m_maximum at 100. The bar's range is clamped to
    // INT_MAX, so a 3221225472-byte file gets the range 0 to 2147483647.
    m_maximum = length && *length > 0 ? *length : 100;
    m_received = 0;
    m_progress->setRange(0, static_cast<int>(std::min<long long>(m_maximum, INT_MAX)));
    m_progress->setValue(0);
}

void TTickmindDownloadForm::DownloadBlock(const QByteArray& block) {
    // A failed write aborts the transfer at once instead of letting it run to the end. The error
    // text is copied first, then EndTransfer removes the partial file.
    if (!m_file.Write(std::string_view(block.constData(), static_cast<std::size_t>(block.size())))) {
        const QString error = FromStd(m_file.Error());
        EndTransfer();
        Failed(error);
        return;
    }
    m_received += block.size();
    // Bars hold an int: scale a very large file's count to the bar's range.
    const double part = static_cast<double>(m_received) / static_cast<double>(std::max(1LL, m_maximum));
    // For example, 1610612736 of 3221225472 bytes gives 0.5 and the value 1073741823 on a bar
    // clamped to INT_MAX. The min keeps the bar at full when more bytes arrive than were
    // announced.
    m_progress->setValue(static_cast<int>(std::min(1.0, part) * m_progress->maximum()));
    m_detailLine->setText(FromStd(
        FormatMessage(m_s.language.GetMessageText(MsgBytesReceived),
                      {static_cast<std::int64_t>(m_received), static_cast<std::int64_t>(m_maximum)})));
}

void TTickmindDownloadForm::DownloadFinished(const HttpOutcome& outcome) {
    // As in CheckFinished, the transfer is released here and freed later, because finished comes
    // from the transfer itself.
    m_transfer.release()->deleteLater();
    // Every outcome but Ok drops the temporary file. Aborted shows nothing, ErrorStatus changes
    // only the status line, and Failed also shows the client's error.
    switch (outcome.kind) {
    case HttpOutcome::Kind::Aborted:
        m_file.Discard();
        return;
    case HttpOutcome::Kind::ErrorStatus:
        m_file.Discard();
        Failed(QString());
        return;
    case HttpOutcome::Kind::Failed:
        m_file.Discard();
        Failed(outcome.error);
        return;
    case HttpOutcome::Kind::Ok:
        break;
    }
    // The replace permission from MayWriteInto is used only here. Without it, an existing file at
    // that name makes the commit fail, and that file is kept.
    if (!m_file.Commit(m_mayReplace)) {
        Failed(FromStd(m_file.Error()));
        return;
    }
    SetStatus(Message(MsgDownloadFinished));
    // Check comes back, while Download stays hidden until the next check or offer.
    m_checkButton->setEnabled(true);
}

void TTickmindDownloadForm::done(int result) {
    // Cancel and Escape: abort at once, and no error box follows.
    m_cancelled = true;
    EndTransfer();
    AnimatedDialog::done(result);
}

void TTickmindDownloadForm::showEvent(QShowEvent* event) {
    AnimatedDialog::showEvent(event);
}

} // namespace tickmind
