#pragma once
#include <QDBusConnection>
#include <QDBusContext>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <memory>

// The watcher half of the tray: the items programs register with it. It
// sends no signals: the programs here ask it, they do not listen.
class TrayWatcher : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registered)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    QStringList registered() const;
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service);
    void RegisterStatusNotifierHost(const QString &service);

private:
    mutable QMutex m_lock;
    QStringList m_items;
};

// The desktop's tray, as a desktop's panel runs one: a StatusNotifier watcher
// and host on the session bus. It keeps the items programs register and
// activates one as the panel does when the person clicks it or presses Return
// on it. It answers on a thread of its own, so a program that asks it while
// the test waits on that program is answered all the same.
class TrayHost
{
public:
    TrayHost();
    ~TrayHost();
    Q_DISABLE_COPY_MOVE(TrayHost)

    bool start(const QString &busAddress, QString *error);

    // The bus names of the registered items still on the bus, oldest first.
    QStringList items() const;
    // What the item says while the pointer rests on it: its tooltip's title.
    QString toolTip(const QString &item) const;
    // Activates the item, as a click or Return on it does.
    bool activate(const QString &item) const;

private:
    QThread m_thread;
    std::unique_ptr<TrayWatcher> m_watcher;
    QDBusConnection m_bus;
};
