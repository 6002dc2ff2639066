#pragma once
// The version check the program makes at start-up when the user asked for it: one GET of the
// version file, silent unless a newer version is offered.
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "core/settings_store.h"
#include "update/version_file.h"

namespace tickmind {

class HttpClient;
class HttpTransfer;
struct HttpOutcome;
struct HttpRequestSpec;
struct NetworkSettings;

// The user's locale's case-sensitive comparison of two texts.
CollateCompare LocaleCollate();

// The request for a path of the update server, through the proxy of the settings or directly.
HttpRequestSpec UpdateRequest(const NetworkSettings& network, const std::string& path);

class StartupVersionCheck final : public QObject {
    Q_OBJECT
  public:
    StartupVersionCheck(HttpClient& http, const SettingsStore& settings, std::string languageName,
                        QObject* parent = nullptr);
    ~StartupVersionCheck() override;

    // Sends the request; false (and nothing happens) when no server is configured or the proxy
    // settings cannot be used.
    bool Start();

  Q_SIGNALS:
    // Only for a version newer than the program's own; every failure stays silent.
    void newerVersionFound(const QString& version, const QString& fileName);
    // The check has ended, whatever its outcome.
    void checkEnded();

  private:
    void Finished(const HttpOutcome& outcome);

    HttpClient& m_http;
    const SettingsStore& m_settings;
    std::string m_languageName;
    std::unique_ptr<HttpTransfer> m_transfer;
    std::string m_body;
    bool m_tooLong = false;
};

} // namespace tickmind
