#pragma once
// HTTP GET for the version check and the download: one transfer at a time, reported as it goes,
// never blocking the GUI. The Qt Network client here; tests also use a scripted fake.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <string>

namespace tickmind {

struct HttpProxySettings {
    bool use = false; // false: a direct connection, whatever http_proxy says
    QString host;
    int port = 0;
    QString user;
    QString password;
};

struct HttpRequestSpec {
    QString url;
    HttpProxySettings proxy;
    int timeoutMs = 30000; // no byte for this long ends the transfer
};

struct HttpOutcome {
    enum class Kind {
        Ok,          // status 2xx and, when a length was announced, all of it
        ErrorStatus, // the server answered 3xx (not followed), 4xx or 5xx
        Failed,      // no answer, a cut transfer, a timeout, a proxy refusing us...
        Aborted,     // Abort() was called
    };
    Kind kind = Kind::Failed;
    int status = 0;
    QString error; // for Failed: what went wrong, for the user
    long long received = 0;
};

// One running GET. Signals come on the GUI thread; finished comes exactly once, also after Abort.
class HttpTransfer : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual void Abort() = 0;

  Q_SIGNALS:
    // The document's headers: the content-length header's value as sent, empty when none.
    void headersReceived(const QByteArray& contentLength);
    void dataReceived(const QByteArray& block);
    void finished(const tickmind::HttpOutcome& outcome);
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpTransfer> Get(const HttpRequestSpec& request) = 0;
};

// The desktop's client: Qt Network, the program's user agent and accept list, the proxy given
// (or none), redirects only to the same or a safer scheme, at most five of them.
std::unique_ptr<HttpClient> CreateQtHttpClient();

inline constexpr char HttpUserAgent[] = "Mozilla/3.0 (compatible)";
inline constexpr char HttpAccept[] = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

} // namespace tickmind
