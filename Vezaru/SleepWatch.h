#pragma once
#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

class AppModel;

// Locks the window when the computer goes to sleep, its session is locked or
// the screen saver starts, and refreshes the data after waking. logind speaks
// on the system bus and the screen saver on the session bus; both buses are
// given, so tests can play logind on their private bus.
class SleepWatch : public QObject
{
    Q_OBJECT
public:
    SleepWatch(AppModel *model, const QDBusConnection &logindBus, const QDBusConnection &sessionBus,
               QObject *parent = nullptr);

    static inline const QString logindService = QStringLiteral("org.freedesktop.login1");
    static inline const QString logindPath = QStringLiteral("/org/freedesktop/login1");
    static inline const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
    static inline const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

Q_SIGNALS:
    // The question for this process's login session was answered (or failed).
    void sessionKnown();

private Q_SLOTS:
    void prepareForSleep(bool sleeping);
    void sessionLocked();
    void screenSaverActive(bool active);

private:
    void watchOwnSession();
    static QCoro::Task<> refreshAfterWake(QPointer<AppModel> model);

    QPointer<AppModel> m_model;
    QDBusConnection m_logind;
    QDBusConnection m_session;
};
