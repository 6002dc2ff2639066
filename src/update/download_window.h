#pragma once
// The window "Get newer version": asks the update server for its version file, says whether it
// is newer, and downloads the release into a folder the user chooses. Never waits on the
// network: Cancel aborts at once.
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "config/apply_language.h"
#include "update/download_file.h"
#include "update/network_settings.h"
#include "widgets/animated_dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tickmind {

struct AppServices;
struct HttpOutcome;
class HttpClient;
class HttpTransfer;

std::span<const LangBinding> DownloadFormLanguage();

// The status line for an offered version: message 2006 with the product name and the version.
QString NewestVersionText(const Language& language, const QString& version);

class TTickmindDownloadForm final : public AnimatedDialog {
    Q_OBJECT
  public:
    TTickmindDownloadForm(AppServices& services, HttpClient& http, QWidget* mainWindow,
                          const LanguageWarning& warn = {});
    ~TTickmindDownloadForm() override;

    // A newer version already known (the start-up check): the Download button shows at once.
    void SetOfferedVersion(const QString& version, const QString& fileName, const QString& statusText);
    // The folder dialog; tests answer it.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& title, const QString& start)>;
    void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    // The question before an existing file is replaced (true: replace it); tests answer it.
    using ReplaceQuestion = std::function<bool(QWidget* parent, const QString& path)>;
    void SetReplaceQuestion(ReplaceQuestion question) { m_askReplace = std::move(question); }
    bool Busy() const { return m_transfer != nullptr; }

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void btnCheckClick();
    void btnDownloadClick();
    void CheckFinished(const HttpOutcome& outcome);
    void DownloadHeaders(const QByteArray& contentLength);
    void DownloadBlock(const QByteArray& block);
    void DownloadFinished(const HttpOutcome& outcome);
    void Failed(const QString& error);
    void SetStatus(const QString& status, const QString& detail = QString(), const QColor& color = QColor());
    void SetFileName(const QString& fileName);
    // Where the folder dialog opens: the last download folder, else the user's download folder.
    QString StartFolder() const;
    // The folder and name are usable, and an existing file may be replaced (the user is asked).
    bool MayWriteInto(const QString& folder);
    QString Message(int number) const;
    void EndTransfer();

    AppServices& m_s;
    HttpClient& m_http;
    std::optional<NetworkSettings> m_network;
    FolderChooser m_chooseFolder;
    ReplaceQuestion m_askReplace;

    QLabel* m_statusLine = nullptr;
    QLabel* m_detailLine = nullptr;
    QLabel* m_fileLine = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_downloadButton = nullptr;
    QPushButton* m_checkButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

    std::unique_ptr<HttpTransfer> m_transfer;
    QByteArray m_body;
    bool m_bodyTooLong = false;
    DownloadFile m_file;
    long long m_received = 0;
    long long m_maximum = 100;
    bool m_cancelled = false;
    bool m_mayReplace = false;
    QString m_version;
    QString m_fileName;
};

} // namespace tickmind
