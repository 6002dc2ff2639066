#include <QObject>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

#include "platform/keyring.h"

namespace tickmind {
namespace {

using Kind = KeyringOutcome::Kind;

KeyringOutcome Outcome(const QKeychain::Job& job) {
    KeyringOutcome out;
    switch (job.error()) {
    case QKeychain::NoError:
        out.kind = Kind::Ok;
        break;
    case QKeychain::EntryNotFound:
        out.kind = Kind::NotFound;
        break;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        out.kind = Kind::Refused;
        break;
    case QKeychain::NoBackendAvailable:
    // The library's code for a backend that lacks the operation: no keyring we can use.
    case QKeychain::NotImplemented:
        out.kind = Kind::NoService;
        break;
    default:
        // With no Secret Service on the bus the library reports the bus's own error.
        out.kind = job.errorString().contains(QLatin1String("org.freedesktop.secrets")) ||
                           job.errorString().contains(QLatin1String("org.freedesktop.DBus.Error"))
                       ? Kind::NoService
                       : Kind::Failed;
        break;
    }
    out.error = job.errorString();
    return out;
}

class DesktopKeyring final : public Keyring {
  public:
    explicit DesktopKeyring(int timeoutMs) : m_timeoutMs(timeoutMs) {}

    void Store(const QString& key, const QString& secret, Done done) override {
        auto* job = new QKeychain::WritePasswordJob(QLatin1String(KeyringService), &m_jobs);
        job->setTextData(secret);
        Start(job, key, Outcome, std::move(done));
    }

    void Read(const QString& key, Done done) override {
        auto* job = new QKeychain::ReadPasswordJob(QLatin1String(KeyringService), &m_jobs);
        Start(
            job, key,
            [](const QKeychain::Job& j) {
                KeyringOutcome out = Outcome(j);
                if (out.kind == Kind::Ok)
                    out.secret = static_cast<const QKeychain::ReadPasswordJob&>(j).textData();
                return out;
            },
            std::move(done));
    }

    void Remove(const QString& key, Done done) override {
        auto* job = new QKeychain::DeletePasswordJob(QLatin1String(KeyringService), &m_jobs);
        Start(
            job, key,
            [](const QKeychain::Job& j) {
                KeyringOutcome out = Outcome(j);
                if (out.kind == Kind::NotFound) out.kind = Kind::Ok;
                return out;
            },
            std::move(done));
    }

  private:
    void Start(QKeychain::Job* job, const QString& key, KeyringOutcome (*outcome)(const QKeychain::Job&),
               Done done) {
        // Never the library's plain-file fallback: a password the keyring did not take is told.
        job->setInsecureFallback(false);
        job->setAutoDelete(true);
        job->setKey(key);
        auto* timer = new QTimer(job);
        timer->setSingleShot(true);
        // Whichever comes first, the answer or the timeout, is told; a late answer is dropped and
        // its job deletes itself then (ending it early could leave the bus call a dangling job).
        auto told = std::make_shared<bool>(false);
        QObject::connect(timer, &QTimer::timeout, job, [told, done] {
            *told = true;
            KeyringOutcome out;
            out.kind = Kind::NoService;
            out.error = QStringLiteral("The keyring did not answer in time.");
            done(out);
        });
        QObject::connect(job, &QKeychain::Job::finished, job,
                         [told, timer, outcome, done](QKeychain::Job* j) {
                             timer->stop();
                             if (*told) return;
                             *told = true;
                             done(outcome(*j));
                         });
        timer->start(m_timeoutMs);
        job->start();
    }

    int m_timeoutMs;
    QObject m_jobs; // parent of the running jobs: they end with the keyring
};

} // namespace

std::unique_ptr<Keyring> CreateDesktopKeyring(int timeoutMs) {
    return std::make_unique<DesktopKeyring>(timeoutMs);
}

} // namespace tickmind
