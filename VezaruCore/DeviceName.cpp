/*
 * Finds a name for this computer in three steps, each used only when the one before gave nothing:
 * the pretty host name from hostnamed over D-Bus, the machine's host name, then a fixed word. The
 * result is therefore never empty.
 */
#include "DeviceName.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QSysInfo>
#include <QCoroSignal>

#include <memory>

QCoro::Task<QString> computerName(QDBusConnection bus)
{
    const QString hostnamed = QStringLiteral("org.freedesktop.hostname1");
    QDBusMessage call = QDBusMessage::createMethodCall(hostnamed, QStringLiteral("/org/freedesktop/hostname1"),
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    // Properties.Get takes an interface name and a property name; hostnamed uses one string for
    // both its service and its interface.
    call << hostnamed << QStringLiteral("PrettyHostname");
    // A short D-Bus time-out: a missing hostnamed must not hold up launch.
    std::unique_ptr<QDBusPendingCallWatcher> watcher(new QDBusPendingCallWatcher(bus.asyncCall(call, 2000)));
    // A call that has already finished needs no suspension.
    if (!watcher->isFinished())
        co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);

    QString name;
    const QDBusMessage reply = watcher->reply();
    // Get wraps its value in a variant, hence the double unwrapping. An error reply, such as a
    // time-out, leaves the name empty.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        name = reply.arguments().constFirst().value<QDBusVariant>().variant().toString().trimmed();
    if (name.isEmpty())
        name = QSysInfo::machineHostName().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Mac");
    co_return name;
}
