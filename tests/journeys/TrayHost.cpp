/*
 * Collects the tray items that programs register over D-Bus, then queries and presses them with
 * blocking calls. Registrations arrive on the watcher's thread and add bus names to a list. The
 * caller's thread copies that list under the same lock, leaves out names no longer on the bus, and
 * hands one back to read its tooltip or activate it. Nothing can register until start has
 * succeeded.
 */
#include "TrayHost.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMutexLocker>

namespace {

const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString itemPath = QStringLiteral("/StatusNotifierItem");
// In milliseconds, for each blocking call to an item.
constexpr int trayCallTimeout = 10000;

} // namespace

QStringList TrayWatcher::registered() const
{
    const QMutexLocker locked(&m_lock);
    return m_items;
}

void TrayWatcher::RegisterStatusNotifierItem(const QString &service)
{
    // An item names its bus name, or only its path on the caller's connection.
    const QString name = service.startsWith(u'/') ? message().service() : service;
    // A path such as "/StatusNotifierItem" sent by ":1.42" is kept as ":1.42"; a second
    // registration keeps the first one's place.
    const QMutexLocker locked(&m_lock);
    if (!m_items.contains(name))
        m_items.append(name);
}

void TrayWatcher::RegisterStatusNotifierHost(const QString &)
{
    // This host is the only one, and always there.
}

// QDBusConnection has no default constructor; this name belongs to no open connection, so
// isConnected() stays false until start.
TrayHost::TrayHost() : m_watcher(std::make_unique<TrayWatcher>()), m_bus(QStringLiteral("unconnected"))
{ }

TrayHost::~TrayHost()
{
    // The object leaves the bus before its thread ends, and wait() is needed because destroying a
    // running QThread aborts the program.
    if (m_bus.isConnected()) {
        m_bus.unregisterObject(watcherPath);
        QDBusConnection::disconnectFromBus(m_bus.name());
    }
    m_thread.quit();
    m_thread.wait();
}

bool TrayHost::start(const QString &busAddress, QString *error)
{
    m_bus = QDBusConnection::connectToBus(busAddress, QStringLiteral("journey-tray"));
    if (!m_bus.isConnected()) {
        *error = QStringLiteral("the tray cannot reach the session bus");
        return false;
    }
    m_thread.setObjectName(QStringLiteral("tray"));
    m_thread.start();
    // The move comes before registerObject, so calls from the bus run on the tray thread, and the
    // name is taken last, so whoever sees it finds the object in place.
    m_watcher->moveToThread(&m_thread);
    if (!m_bus.registerObject(watcherPath, m_watcher.get(),
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)
        || !m_bus.registerService(watcherName)) {
        *error = QStringLiteral("the tray cannot take its name on the session bus: ") + m_bus.lastError().message();
        return false;
    }
    return true;
}

QStringList TrayHost::items() const
{
    QStringList shown;
    // A failed query reads as false and hides the item; the list itself is never pruned.
    for (const QString &item : m_watcher->registered())
        if (m_bus.interface()->isServiceRegistered(item).value())
            shown.append(item);
    return shown;
}

QString TrayHost::toolTip(const QString &item) const
{
    QDBusMessage get = QDBusMessage::createMethodCall(item, itemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get.setArguments({itemInterface, QStringLiteral("ToolTip")});
    // An error, a timeout or an empty reply gives an empty title.
    const QDBusMessage reply = m_bus.call(get, QDBus::Block, trayCallTimeout);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // (icon name, icon pixmaps (width, height, bytes), title, description)
    const QDBusArgument tip = reply.arguments().constFirst().value<QDBusVariant>().variant().value<QDBusArgument>();
    QString icon, title, description;
    tip.beginStructure();
    tip >> icon;
    tip.beginArray();
    // The argument is read strictly in order, so the pixmaps are consumed, though unused, to reach
    // the title.
    while (!tip.atEnd()) {
        int width = 0, height = 0;
        QByteArray bytes;
        tip.beginStructure();
        tip >> width >> height >> bytes;
        tip.endStructure();
    }
    tip.endArray();
    tip >> title >> description;
    tip.endStructure();
    return title;
}

bool TrayHost::activate(const QString &item) const
{
    // Where on the screen it was pressed: the panel's corner, as the tray sits there.
    QDBusMessage press = QDBusMessage::createMethodCall(item, itemPath, itemInterface, QStringLiteral("Activate"));
    press.setArguments({0, 0});
    // True means the item answered without an error, not that anything visible happened.
    return m_bus.call(press, QDBus::Block, trayCallTimeout).type() == QDBusMessage::ReplyMessage;
}
