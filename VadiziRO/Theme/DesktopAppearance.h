#pragma once
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>

#include <optional>

// The desktop's light or dark preference and its animation setting, read from
// the XDG desktop portal's settings and watched for changes. Without a portal
// nothing is known and the theme falls back to the palette's lightness.
class DesktopAppearance : public QObject
{
    Q_OBJECT
public:
    enum class Scheme { NoPreference, Dark, Light };

    explicit DesktopAppearance(const QDBusConnection &bus, QObject *parent = nullptr);
    // The process's one watcher on the session bus, made on first use.
    static DesktopAppearance *shared();

    Scheme scheme() const { return m_scheme; }
    // The desktop's "enable animations" switch, when the portal has one.
    std::optional<bool> animations() const { return m_animations; }

Q_SIGNALS:
    void schemeChanged();
    void animationsChanged();

private Q_SLOTS:
    void onSettingChanged(const QDBusMessage &message);

private:
    void read(const QString &group, const QString &key);
    void apply(const QString &group, const QString &key, const QVariant &value);

    QDBusConnection m_bus;
    Scheme m_scheme = Scheme::NoPreference;
    std::optional<bool> m_animations;
};
