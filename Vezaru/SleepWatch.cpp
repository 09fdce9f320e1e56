/*
 * Turns D-Bus signals into calls on the model: sleep, session lock and screen saver start lock the
 * window, and waking refreshes the data. The sleep and screen saver signals are connected in the
 * constructor. The session's Lock signal needs an object path that logind must supply first, so
 * that connection is made when the asynchronous reply arrives. The handlers do nothing once the
 * model is gone.
 */
#include "SleepWatch.h"

#include "app/root/AppModel.h"
#include "base/Log.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

SleepWatch::SleepWatch(AppModel *model, const QDBusConnection &logindBus, const QDBusConnection &sessionBus,
                       QObject *parent)
    : QObject(parent), m_model(model), m_logind(logindBus), m_session(sessionBus)
{
    if (m_logind.isConnected()) {
        m_logind.connect(logindService, logindPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
                         SLOT(prepareForSleep(bool)));
        watchOwnSession();
    }
    if (m_session.isConnected()) {
        // The freedesktop name and GNOME's own both say when the screen saver starts.
        for (const auto &[service, path] :
             {std::pair{QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver")},
              std::pair{QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver")}})
            m_session.connect(service, path, service, QStringLiteral("ActiveChanged"), this,
                              SLOT(screenSaverActive(bool)));
    }
}

// Only this login session's Lock counts; logind names it by this process.
void SleepWatch::watchOwnSession()
{
    QDBusMessage call = QDBusMessage::createMethodCall(logindService, logindPath, managerInterface,
                                                       QStringLiteral("GetSessionByPID"));
    call << quint32(QCoreApplication::applicationPid());
    // The watcher is a child of this object, so destroying the watch drops the pending reply with
    // it.
    auto *watcher = new QDBusPendingCallWatcher(m_logind.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *done;
        if (reply.isError())
            qCInfo(logLock) << "no login session to watch for locking:" << reply.error().name();
        else
            m_logind.connect(logindService, reply.value().path(), sessionInterface, QStringLiteral("Lock"), this,
                             SLOT(sessionLocked()));
        // Emitted for success and error alike; without a logind connection the question is not
        // asked and this signal does not come.
        Q_EMIT sessionKnown();
    });
}

// logind sends true just before sleep and false after waking.
void SleepWatch::prepareForSleep(bool sleeping)
{
    if (!m_model)
        return;
    if (sleeping) {
        qCInfo(logLock) << "going to sleep: locking";
        m_model->lockWindow();
    } else {
        refreshAfterWake(m_model);
    }
}

// Static, with the guarded pointer passed by value: the coroutine keeps its own copy and does not
// touch the watch, which may be destroyed while the refresh is suspended.
QCoro::Task<> SleepWatch::refreshAfterWake(QPointer<AppModel> model)
{
    if (model)
        co_await model->refresh();
}

void SleepWatch::sessionLocked()
{
    if (m_model) {
        qCInfo(logLock) << "session locked: locking";
        m_model->lockWindow();
    }
}

void SleepWatch::screenSaverActive(bool active)
{
    // The signal also fires with false when the screen saver ends; that must not lock or unlock
    // anything.
    if (m_model && active) {
        qCInfo(logLock) << "screen saver on: locking";
        m_model->lockWindow();
    }
}
