/*
 * Asks systemd-logind over the system bus to shut down, power off, reboot or end the user's
 * session. Request checks the dry-run switch first, then connects to the login manager. Logging
 * off goes through the caller's own session object. The other kinds are first refused while a
 * block inhibitor on shutdown is held, unless forced, and then call the manager method named after
 * the kind. Each failure becomes a ShutdownResult whose message is built from the bus error.
 */
#include "shutdown_service.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace tickmind {
namespace {

const QString Login1 = QStringLiteral("org.freedesktop.login1");
const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString SessionInterface = QStringLiteral("org.freedesktop.login1.Session");

bool DryRun() {
    const char* value = std::getenv("TICKMIND_SHUTDOWN_DRYRUN");
    // Only the exact value "1" turns the dry run on; "true" or "yes" do not.
    return value && std::strcmp(value, "1") == 0;
}

ShutdownResult Failure(const QString& what, const QDBusError& error) {
    return {false, (what + QStringLiteral(": ") + error.message()).toStdString()};
}

// Who holds a block inhibitor on shutdown, or an empty text when nobody does.
QString ShutdownBlockers(QDBusInterface& manager) {
    const QDBusMessage reply = manager.call(QStringLiteral("ListInhibitors"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    // The reply's first argument is an array of structures, read field by field in the order what,
    // who, why, mode, uid, pid.
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    QStringList blockers;
    list.beginArray();
    while (!list.atEnd()) {
        QString what, who, why, mode;
        uint uid = 0, pid = 0;
        list.beginStructure();
        list >> what >> who >> why >> mode >> uid >> pid;
        list.endStructure();
        // The what field lists operations separated by colons, so "shutdown:sleep" counts while a
        // sleep-only or delay-mode lock does not. A blocker shows as "who (why)", or just who when
        // no reason is given.
        if (mode == QLatin1String("block") &&
            what.split(QLatin1Char(':')).contains(QLatin1String("shutdown")))
            blockers << (why.isEmpty() ? who : who + QStringLiteral(" (") + why + QLatin1Char(')'));
    }
    list.endArray();
    return blockers.join(QStringLiteral(", "));
}

// The session this program runs in; outside one (a user service) the one the desktop names.
QDBusReply<QDBusObjectPath> OwnSession(QDBusInterface& manager) {
    QDBusReply<QDBusObjectPath> session =
        manager.call(QStringLiteral("GetSessionByPID"), static_cast<uint>(::getpid()));
    // GetSessionByPID fails for a process outside any session. The session ID from the environment
    // is tried next, and when there is none the first error is returned for the caller's message.
    if (session.isValid()) return session;
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (id.isEmpty()) return session;
    return manager.call(QStringLiteral("GetSession"), id);
}

ShutdownResult LogOff(QDBusInterface& manager) {
    const QDBusReply<QDBusObjectPath> session = OwnSession(manager);
    if (!session.isValid()) return Failure(QStringLiteral("no login session to end"), session.error());
    QDBusInterface own(Login1, session.value().path(), SessionInterface, manager.connection());
    const QDBusReply<void> reply = own.call(QStringLiteral("Terminate"));
    if (!reply.isValid()) return Failure(QStringLiteral("logging off failed"), reply.error());
    return {true, {}};
}

} // namespace

std::string ShutdownDryRunLine(ShutdownKind kind, bool force) {
    return "tickmind: dry run: " + std::string(ShutdownKindName(kind)) + (force ? " force" : "");
}

ShutdownResult LogindShutdownService::Request(ShutdownKind kind, bool force) {
    // None is refused before the dry run, so even a dry run never reports success for it.
    if (kind == ShutdownKind::None) return {false, "no shutdown kind given"};
    if (DryRun()) {
        std::fprintf(stderr, "%s\n", ShutdownDryRunLine(kind, force).c_str());
        std::fflush(stderr);
        return {true, {}};
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return Failure(QStringLiteral("no system bus"), bus.lastError());
    QDBusInterface manager(Login1, ManagerPath, ManagerInterface, bus);
    if (!manager.isValid())
        return Failure(QStringLiteral("systemd-logind is not available"), manager.lastError());
    // Logging off skips the inhibitor check, so force makes no difference to it.
    if (kind == ShutdownKind::LogOff) return LogOff(manager);
    if (!force) {
        const QString blockers = ShutdownBlockers(manager);
        if (!blockers.isEmpty()) return {false, ("blocked by " + blockers).toStdString()};
    }
    // The kind's name doubles as the manager method's name, so Reboot calls "Reboot". The QString
    // is built from the view's size because a view need not end in a null.
    const QString method = QString::fromLatin1(ShutdownKindName(kind).data(),
                                               static_cast<qsizetype>(ShutdownKindName(kind).size()));
    // Not interactive: nobody may be at the desk to answer a password prompt.
    const QDBusReply<void> reply = manager.call(method, false);
    if (!reply.isValid()) return Failure(method + QStringLiteral(" refused"), reply.error());
    return {true, {}};
}

} // namespace tickmind
