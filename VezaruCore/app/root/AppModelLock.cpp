// The window lock behind the owner check, and the scene phases of the
// platforms that have them.
#include "app/root/AppModel.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Spawn.h"
#include "decisions/UndoCoordinator.h"
#include "devices/LockPolicy.h"
#include "devices/OwnerAuth.h"

#include <QSettings>

void AppModel::setLockAvailable(bool available)
{
    assign(m_lockAvailable, available, &AppModel::lockAvailableChanged);
}

void AppModel::setLockName(const QString &name)
{
    assign(m_lockName, name, &AppModel::lockNameChanged);
}

void AppModel::setUnlocking(bool on)
{
    assign(m_unlocking, on, &AppModel::unlockingChanged);
}

QCoro::Task<> AppModel::refreshLockAvailability()
{
    QPointer<AppModel> self(this);
    QPointer<OwnerAuth> auth = m_ownerAuth;
    // Without an owner check there is nothing that could open the lock.
    LockPolicy::Biometry biometry = LockPolicy::Biometry::none;
    if (auth)
        biometry = co_await auth->refreshAvailability();
    if (!self)
        co_return;
    if (biometry == LockPolicy::Biometry::ready)
        LockPolicy::markSeen(*m_defaults);
    setLockAvailable(LockPolicy::offered(biometry, *m_defaults));
    setLockName(auth ? auth->lockName() : QStringLiteral("your password"));
}

OwnerAuth *AppModel::ownerAuth() const
{
    return m_ownerAuth.data();
}

QCoro::Task<> AppModel::lock()
{
    if (!m_useLock || !m_session) {
        Log::write([&] { qCInfo(logLock) << "lock skipped: lock off or signed out"; });
        co_return;
    }
    QPointer<AppModel> self(this);
    co_await refreshLockAvailability();
    if (!self)
        co_return;
    if (!m_lockAvailable) {
        Log::write([&] { qCInfo(logLock) << "lock skipped: the password check is not available here"; });
        co_return;
    }
    // Signed out while the check ran: nothing to lock.
    if (!m_session)
        co_return;
    Log::write([&] { qCInfo(logLock) << "locked"; });
    setLockHint({});
    setLocked(true);
    m_autoUnlockArmed = true;
    // Decisions still in their undo window go out now, not behind the lock.
    if (undo() && undo()->hasPending())
        spawn(runLockFlush(undo()));
}

QCoro::Task<> AppModel::runLockFlush(QPointer<UndoCoordinator> undo)
{
    if (undo)
        co_await undo->flush();
}

QCoro::Task<> AppModel::unlock()
{
    if (!m_locked || m_unlocking)
        co_return;
    QPointer<AppModel> self(this);
    QPointer<OwnerAuth> auth = m_ownerAuth;
    setUnlocking(true);
    OwnerAuth::Outcome outcome = OwnerAuth::Outcome::failure;
    if (auth)
        outcome = co_await auth->evaluate(unlockReason, unlockCancelTitle);
    if (!self)
        co_return;
    // A sign-out meanwhile already opened the lock.
    if (outcome == OwnerAuth::Outcome::success)
        LockPolicy::markProven(*m_defaults);
    if (outcome == OwnerAuth::Outcome::success && m_locked) {
        // The click that answered the prompt must not land on the content behind it.
        holdTaps(TapGuard::seconds(TapGuard::motionHold));
        setLockHint({});
        setLocked(false);
        openPendingEdit();
        co_await refresh();
        if (!self)
            co_return;
    } else if (outcome != OwnerAuth::Outcome::success) {
        Log::write([&] { qCInfo(logLock) << "unlock not granted"; });
        // Where no password was ever accepted, the refusal may be for good:
        // the person is told of the way out that keeps their data closed.
        if (outcome == OwnerAuth::Outcome::failure && m_locked && !LockPolicy::proven(*m_defaults)
            && m_lockHint.isEmpty()) {
            setLockHint(lockRefusedHint);
            Q_EMIT announce(lockRefusedHint);
        }
    }
    setUnlocking(false);
}

QCoro::Task<> AppModel::signOutFromLock()
{
    if (!m_locked || !m_session)
        co_return;
    // The sign-in that follows proves the person; a lock no password of
    // theirs ever opened is not put in their way again.
    if (!m_lockHint.isEmpty() && !LockPolicy::proven(*m_defaults))
        LockPolicy::markGivenUp(*m_defaults);
    Log::write([&] { qCInfo(logLock) << "signing out from the lock"; });
    QPointer<AppModel> self(this);
    co_await signOut(false);
    // The account page says from the next sign-in on whether the lock is offered.
    if (self)
        co_await refreshLockAvailability();
}

QCoro::Task<> AppModel::requestUnlock()
{
    if (!m_locked || !m_autoUnlockArmed)
        co_return;
    m_autoUnlockArmed = false;
    co_await unlock();
}

void AppModel::openPendingEdit()
{
    if (!m_editOnOpen)
        return;
    m_editOnOpen = false;
    resumeEditRequest();
}

QCoro::Task<> AppModel::scenePhaseChanged(ScenePhase phase)
{
    // The desktop locks on sleep and screen lock instead, and polls throughout.
    if (desktop())
        co_return;
    QPointer<AppModel> self(this);
    switch (phase) {
    case ScenePhase::Background:
        if (m_useLock && m_lockAvailable && m_session)
            setLocked(true);
        m_isForeground = false;
        m_autoUnlockArmed = true;
        stopPolling();
        if (undo() && undo()->hasPending())
            co_await runLockFlush(undo());
        co_return;
    case ScenePhase::Active:
        m_isForeground = true;
        setMinute(m_clock->now());
        if (!m_session)
            co_return;
        co_await refreshLockAvailability();
        if (!self || !m_session)
            co_return;
        recordLastOpen();
        startPolling();
        if (!m_locked) {
            openPendingEdit();
            co_await refresh();
        } else if (m_autoUnlockArmed) {
            m_autoUnlockArmed = false;
            co_await unlock();
        }
        co_return;
    case ScenePhase::Inactive:
        co_return;
    }
}

// ---- fire-and-forget forms: each coroutine checks the model after every wait

void AppModel::lockWindow()
{
    spawn(lock());
}

void AppModel::unlockWindow()
{
    spawn(unlock());
}

void AppModel::signOutFromLockWindow()
{
    spawn(signOutFromLock());
}

void AppModel::setLockHint(const QString &hint)
{
    assign(m_lockHint, hint, &AppModel::lockHintChanged);
}

void AppModel::requestUnlockPrompt()
{
    spawn(requestUnlock());
}

void AppModel::changeScenePhase(AppModel::ScenePhase phase)
{
    spawn(scenePhaseChanged(phase));
}
