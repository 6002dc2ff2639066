#pragma once
// One running instance per user and data folder. The first start listens on a local socket;
// a later start asks it to come forward (or, with --quit, to close) and ends.
#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLockFile;

namespace tickmind {

inline constexpr char ActivateRequest[] = "activate";
inline constexpr char QuitRequest[] = "quit";
inline constexpr char QuitAnswer[] = "666";

class SingleInstance final : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(QString dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's path: per user (in a folder only the user can enter) and per data folder.
    static QString ServerName(const QString& dataFolder);

    // Takes the instance lock and starts listening; false when another instance holds it.
    bool Listen();

    // Sends a request to the running instance; its answer, or an empty array when none runs.
    static QByteArray Send(const QString& dataFolder, const QByteArray& request, int timeoutMs = 5000);

  Q_SIGNALS:
    void activateRequested();
    void quitRequested();

  private:
    void OnConnection();
    QString m_name;
    QLocalServer* m_server = nullptr;
    QLockFile* m_lock = nullptr;
};

} // namespace tickmind
