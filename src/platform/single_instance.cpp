/*
 * Keeps one running instance per user and data folder, and lets a later start talk to it.
 * ServerName derives a socket path from the runtime folder and a hash of the data folder. Listen
 * takes a lock file beside that path and only then opens the local server. Each connection gets an
 * answer per line: "quit" and "activate" raise signals, anything else is dropped. Send is the
 * client side, used by a second start before it ends.
 */
#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <sys/stat.h>
#include <unistd.h>

namespace tickmind {

SingleInstance::SingleInstance(QString dataFolder, QObject* parent)
    : QObject(parent), m_name(ServerName(dataFolder)) {}

SingleInstance::~SingleInstance() {
    delete m_lock;
}

QString SingleInstance::ServerName(const QString& dataFolder) {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        // Without a usable runtime folder, a per-uid folder in the temp directory is made and
        // restricted to its owner.
        folder = QDir::tempPath() + QStringLiteral("/tickmind-%1").arg(::getuid());
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
    // One folder, one name, however its path is spelt: relative, through a link, with "..".
    QString identity = QFileInfo(dataFolder).canonicalFilePath();
    if (identity.isEmpty()) identity = QDir::cleanPath(QDir(dataFolder).absolutePath());
    // The first 12 hex digits of the path's SHA-1 give a short name of fixed length for any
    // folder.
    const QByteArray hash =
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return folder + QStringLiteral("/tickmind-%1").arg(QString::fromLatin1(hash));
}

bool SingleInstance::Listen() {
    // The lock decides; a lock left by a crashed instance names a dead process and is taken over.
    m_lock = new QLockFile(m_name + QStringLiteral(".lock"));
    // A stale time of zero makes staleness depend on whether the holding process still runs, not
    // on the lock's age.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) return false;
    m_server = new QLocalServer(this);
    // This is only reached with the lock held, so a live instance's socket is never removed.
    QLocalServer::removeServer(m_name); // a socket left by a crashed instance
    if (!m_server->listen(m_name)) return false;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
    return true;
}

void SingleInstance::OnConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A partial line stays buffered until more data arrives.
            if (!socket->canReadLine()) return;
            const QByteArray request = socket->readLine().trimmed();
            if (request == QuitRequest) {
                // The answer goes out before the window closes, so the caller hears it.
                socket->write(QByteArray(QuitAnswer) + '\n');
                socket->flush();
                socket->waitForBytesWritten(1000);
                Q_EMIT quitRequested();
            } else if (request == ActivateRequest) {
                socket->write("ok\n");
                socket->flush();
                Q_EMIT activateRequested();
            } else {
                socket->disconnectFromServer();
            }
        });
    }
}

QByteArray SingleInstance::Send(const QString& dataFolder, const QByteArray& request, int timeoutMs) {
    if (request.isEmpty()) return {};
    QLocalSocket socket;
    socket.connectToServer(ServerName(dataFolder));
    if (!socket.waitForConnected(timeoutMs)) return {};
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) return {};
    QByteArray answer;
    // Reading stops at the first newline or when no data comes within the timeout. A server that
    // hangs up on an unknown request gives an empty answer.
    while (!answer.contains('\n') && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    return answer.trimmed();
}

} // namespace tickmind
