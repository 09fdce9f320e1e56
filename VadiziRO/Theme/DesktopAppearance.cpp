/*
 * Keeps the desktop's colour scheme and animation switch as read from the settings portal on the
 * session bus. The constructor subscribes to changes and then asks for both present values without
 * waiting; answers and later signals both end in apply(), which emits only on a real change. Until
 * an answer arrives, or if none does, the members keep their initial values.
 */
#include "Theme/DesktopAppearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace {
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settings = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString schemeKey = QStringLiteral("color-scheme");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");
// What SLOT() makes, spelled normalized: QtDBus looks the slot up without
// normalizing, and the formatter would put spaces into a SLOT() argument.
const char settingChangedSlot[] = "1onSettingChanged(QDBusMessage)";

// The portal wraps the value in one variant more than it declares.
QVariant unwrap(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
} // namespace

DesktopAppearance::DesktopAppearance(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus)
{
    // Without a bus the object still works: it keeps its initial values and emits nothing.
    if (!m_bus.isConnected())
        return;
    // Any sender on the portal's path: the portal's unique name may change when it restarts.
    m_bus.connect(QString(), path, settings, QStringLiteral("SettingChanged"), this, settingChangedSlot);
    // Asked only after subscribing, so a change made between the two steps is not missed.
    read(appearanceGroup, schemeKey);
    read(interfaceGroup, animationsKey);
}

DesktopAppearance *DesktopAppearance::shared()
{
    // Made on first use and not deleted, so the pointer stays valid until the process ends.
    static auto *instance = new DesktopAppearance(QDBusConnection::sessionBus());
    return instance;
}

void DesktopAppearance::read(const QString &group, const QString &key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, settings, QStringLiteral("Read"));
    call << group << key;
    // The watcher is a child of this object and deletes itself once answered; a failed call leaves
    // the present value alone.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, group, key](QDBusPendingCallWatcher *w) {
        QDBusPendingReply<QDBusVariant> reply = *w;
        w->deleteLater();
        if (!reply.isError())
            apply(group, key, unwrap(reply.argumentAt(0)));
    });
}

void DesktopAppearance::onSettingChanged(const QDBusMessage &message)
{
    // Arguments: group, key and the value in a variant.
    const QList<QVariant> args = message.arguments();
    if (args.size() != 3)
        return;
    // The signal comes for settings of other groups too; apply() ignores the pairs it does not
    // know.
    apply(args[0].toString(), args[1].toString(), unwrap(args[2]));
}

void DesktopAppearance::apply(const QString &group, const QString &key, const QVariant &value)
{
    if (group == appearanceGroup && key == schemeKey) {
        bool ok = false;
        const uint raw = value.toUInt(&ok);
        // 1 is dark and 2 is light; other numbers, and values that are not numbers, count as no
        // preference.
        const Scheme next = !ok ? Scheme::NoPreference
            : raw == 1          ? Scheme::Dark
            : raw == 2          ? Scheme::Light
                                : Scheme::NoPreference;
        if (next != m_scheme) {
            m_scheme = next;
            Q_EMIT schemeChanged();
        }
    } else if (group == interfaceGroup && key == animationsKey && value.metaType() == QMetaType::fromType<bool>()) {
        const bool next = value.toBool();
        // An empty optional differs from both true and false, so the first answer emits even when
        // it is false.
        if (m_animations != next) {
            m_animations = next;
            Q_EMIT animationsChanged();
        }
    }
}
