/*
 * Runs the start-up version check. Start reads the network settings, sends one GET for the
 * language's version file and collects the body block by block, and Finished parses it and
 * compares the offered version with the program's own. At most one transfer runs at a time. It is
 * held in m_transfer from Start until Finished releases it, and the destructor aborts one still
 * running.
 */
#include "version_check.h"

#include <QCollator>
#include <QLocale>

#include "platform/http_client.h"
#include "update/network_settings.h"
#include "widgets/app_services.h"

namespace tickmind {

CollateCompare LocaleCollate() {
    return [](std::string_view a, std::string_view b) {
        // A new collator is built for each comparison.
        QCollator collator(QLocale::system());
        collator.setCaseSensitivity(Qt::CaseSensitive);
        return collator.compare(QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                                QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())));
    };
}

HttpRequestSpec UpdateRequest(const NetworkSettings& network, const std::string& path) {
    HttpRequestSpec spec;
    spec.url = QString::fromStdString(JoinUrl(network.baseUrl, path));
    spec.proxy.use = network.proxy.use;
    spec.proxy.host = QString::fromStdString(network.proxy.host);
    spec.proxy.port = network.proxy.port;
    spec.proxy.user = QString::fromStdString(network.proxy.user);
    spec.proxy.password = QString::fromStdString(network.proxy.password);
    return spec;
}

StartupVersionCheck::StartupVersionCheck(HttpClient& http, const SettingsStore& settings,
                                         std::string languageName, QObject* parent)
    : QObject(parent), m_http(http), m_settings(settings), m_languageName(std::move(languageName)) {}

// Disconnecting first keeps Finished from running on an object being destroyed when Abort emits
// finished.
StartupVersionCheck::~StartupVersionCheck() {
    if (m_transfer) {
        m_transfer->disconnect(this);
        m_transfer->Abort();
    }
}

bool StartupVersionCheck::Start() {
    const std::optional<NetworkSettings> network = ReadNetworkSettings(m_settings);
    // A transfer still running makes a second Start fail rather than replace it.
    if (!network || network->baseUrl.empty() || m_transfer) return false;
    m_body.clear();
    m_tooLong = false;
    m_transfer = m_http.Get(UpdateRequest(*network, VersionPath(m_languageName)));
    connect(m_transfer.get(), &HttpTransfer::dataReceived, this, [this](const QByteArray& block) {
        if (m_tooLong) return;
        // No version file is this long: the rest of the body is not fetched.
        if (m_body.size() + static_cast<std::size_t>(block.size()) > MaxVersionFileSize) {
            m_tooLong = true;
            m_body.clear();
            if (m_transfer) m_transfer->Abort(); // its finished signal comes from inside Abort
        } else {
            m_body.append(block.constData(), static_cast<std::size_t>(block.size()));
        }
    });
    connect(m_transfer.get(), &HttpTransfer::finished, this, &StartupVersionCheck::Finished);
    return true;
}

void StartupVersionCheck::Finished(const HttpOutcome& outcome) {
    // The transfer is deleted later rather than now because Finished runs inside its own finished
    // signal.
    m_transfer.release()->deleteLater();
    const std::string body = std::move(m_body);
    // A moved-from string has no guaranteed contents, so it is emptied for the next check.
    m_body.clear();
    // A body dropped for its size is not parsed, whatever the outcome reports.
    if (outcome.kind == HttpOutcome::Kind::Ok && !m_tooLong) {
        const VersionFile file = ParseVersionFile(body);
        if (file.status == VersionFileStatus::Ok &&
            IsNewer(OwnVersion(ApplicationTitle), file.offered.version, LocaleCollate()))
            Q_EMIT newerVersionFound(QString::fromStdString(file.offered.version),
                                     QString::fromStdString(file.offered.fileName));
    }
    Q_EMIT checkEnded();
}

} // namespace tickmind
