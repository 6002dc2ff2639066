/*
 * Runs one HTTP GET per QtHttpTransfer, each with its own QNetworkAccessManager; the constructor
 * sets the proxy and request options and starts the request at once. Reply signals drive three
 * steps: MetaData accepts the headers of a 2xx answer, ReadBlock forwards body blocks only after
 * that, and Finished classifies the outcome and emits finished. m_done keeps finished to a single
 * emission, m_aborted marks an Abort, and Finished clears m_reply so the destructor does not abort
 * a finished transfer.
 */
#include "http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace tickmind {
namespace {

class QtHttpTransfer final : public HttpTransfer {
  public:
    explicit QtHttpTransfer(const HttpRequestSpec& spec) {
        if (spec.proxy.use)
            m_manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, spec.proxy.host,
                                             static_cast<quint16>(spec.proxy.port), spec.proxy.user,
                                             spec.proxy.password));
        else
            m_manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        QNetworkRequest request{QUrl(spec.url)};
        request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(HttpUserAgent));
        request.setRawHeader("Accept", HttpAccept);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(5);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        // Qt's transfer timeout ends the reply once no data has moved for this long.
        request.setTransferTimeout(spec.timeoutMs);
        m_reply = m_manager.get(request);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, &QtHttpTransfer::MetaData);
        connect(m_reply, &QNetworkReply::readyRead, this, &QtHttpTransfer::ReadBlock);
        connect(m_reply, &QNetworkReply::finished, this, &QtHttpTransfer::Finished);
    }

    ~QtHttpTransfer() override {
        if (m_reply) {
            // Disconnecting first keeps the finished signal from abort() out of Finished while
            // this object is being destroyed.
            m_reply->disconnect(this);
            m_reply->abort();
        }
    }

    void Abort() override {
        if (!m_reply || m_done) return;
        m_aborted = true;
        m_reply->abort(); // emits finished at once
    }

  private:
    // No status yet, as when no answer came, gives 0.
    int Status() const { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

    void MetaData() {
        const int status = Status();
        // Until a 2xx answer's headers arrive m_headersSeen stays false, so no body bytes are
        // passed on.
        if (status < 200 || status >= 300) return; // a redirect's headers or an error page
        bool known = false;
        const qlonglong length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        // A missing or unparsable Content-Length gives -1, which skips the length check in
        // Finished.
        m_announced = known && length >= 0 ? length : -1;
        m_headersSeen = true;
        Q_EMIT headersReceived(m_reply->rawHeader("Content-Length"));
    }

    void ReadBlock() {
        if (!m_headersSeen) {
            // Error pages and redirect bodies are not the document.
            m_reply->readAll();
            return;
        }
        const QByteArray block = m_reply->readAll();
        if (block.isEmpty()) return;
        m_received += block.size();
        Q_EMIT dataReceived(block);
    }

    void Finished() {
        if (m_done) return;
        m_done = true;
        // Drains bytes still buffered, so they are counted before the length check.
        if (m_reply->error() == QNetworkReply::NoError) ReadBlock();
        HttpOutcome outcome;
        outcome.status = Status();
        outcome.received = m_received;
        // Checked first, so an aborted transfer is reported as Aborted whatever status it had.
        if (m_aborted || m_reply->error() == QNetworkReply::OperationCanceledError) {
            outcome.kind = HttpOutcome::Kind::Aborted;
        } else if (outcome.status >= 300 && (m_reply->error() == QNetworkReply::NoError ||
                                             m_reply->error() >= QNetworkReply::ContentAccessDenied)) {
            outcome.kind = HttpOutcome::Kind::ErrorStatus;
            outcome.error = QStringLiteral("HTTP %1").arg(outcome.status);
        } else if (m_reply->error() != QNetworkReply::NoError) {
            // A body cut short comes with status 200 and RemoteHostClosedError: never a success.
            outcome.kind = HttpOutcome::Kind::Failed;
            outcome.error = m_reply->errorString();
        } else if (m_announced >= 0 && m_received != m_announced) {
            outcome.kind = HttpOutcome::Kind::Failed;
            outcome.error = QStringLiteral("%1 of %2 bytes received").arg(m_received).arg(m_announced);
        } else {
            outcome.kind = HttpOutcome::Kind::Ok;
        }
        QNetworkReply* reply = m_reply;
        // Cleared before the emit, so a destructor run from a finished slot finds no reply to
        // abort.
        m_reply = nullptr;
        reply->deleteLater();
        Q_EMIT finished(outcome);
    }

    QNetworkAccessManager m_manager;
    // QPointer goes null if the reply is deleted elsewhere, which the destructor and Abort check.
    QPointer<QNetworkReply> m_reply;
    long long m_announced = -1;
    long long m_received = 0;
    bool m_headersSeen = false;
    bool m_aborted = false;
    bool m_done = false;
};

class QtHttpClient final : public HttpClient {
  public:
    std::unique_ptr<HttpTransfer> Get(const HttpRequestSpec& request) override {
        return std::make_unique<QtHttpTransfer>(request);
    }
};

} // namespace

std::unique_ptr<HttpClient> CreateQtHttpClient() {
    return std::make_unique<QtHttpClient>();
}

} // namespace tickmind
