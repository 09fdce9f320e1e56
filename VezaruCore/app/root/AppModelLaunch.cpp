// The launch step, the start the shell calls, the wiring of a session and
// the quit handshake's side of the model.
#include "app/root/AppModel.h"

#include "app/account/AccountArea.h"
#include "app/conversation/ConversationArea.h"
#include "app/drafts/DraftsArea.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"
#include "app/common/LaterOrder.h"
#include "app/learning/LearningArea.h"
#include "app/signin/SignInArea.h"
#include "base/Log.h"
#include "base/MinuteTick.h"
#include "base/Spawn.h"
#include "base/StartTrace.h"
#include "conversation/ReplyFileCache.h"
#include "decisions/ApprovalRules.h"
#include "decisions/CommitReport.h"
#include "decisions/UndoCoordinator.h"
#include "net/DebugServer.h"
#include "session/SignOut.h"
#include "store/PollAlarm.h"
#include "store/ResourceStoreBase.h"

#include <QDir>
#include <QFileInfo>

QCoro::Task<> AppModel::start()
{
    QPointer<AppModel> self(this);
    co_await launch(Snapshots::readOnly);
    if (!self || !m_session)
        co_return;
    startPolling();
    spawn(runRefresh(self));
    if (!self)
        co_return;
    Q_EMIT firstReadsQueued();
    if (!self)
        co_return;
    // The first reads carry the snapshots' entity tags already. Qt hands them
    // to its network thread on the next turn of the event loop, while workers
    // parse the snapshots (started only now: on two cores they would hold the
    // first reads back); the UI thread meanwhile answers the QML loader thread,
    // which asks it to set up each module it imports. The snapshots are decoded
    // once parsed, on a turn after that start, and the window is made after that.
    const QList<QPointer<ResourceStoreBase>> parsing =
        m_stores ? m_stores->parseSnapshots() : QList<QPointer<ResourceStoreBase>>();
    for (const QPointer<ResourceStoreBase> &store : parsing) {
        if (store)
            co_await store->snapshotParsed();
        if (!self)
            co_return;
    }
    OneShot<bool> decoded;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, decoded]() mutable {
            if (self)
                self->decodeSnapshots();
            decoded.set(true);
        },
        Qt::QueuedConnection);
    co_await decoded;
    if (!self)
        co_return;
    // On the next turn, as a start without snapshots to decode does.
    QMetaObject::invokeMethod(
        this, [self] {
            if (self)
                self->assign(self->m_launching, false, &AppModel::launchingChanged);
        },
        Qt::QueuedConnection);
}

void AppModel::decodeSnapshots()
{
    if (!m_stores)
        return;
    m_holdingPublish = true;
    m_stores->decodeSnapshots();
    releaseHeldPublish();
    StartTrace::mark("snapshots-decoded");
    Q_EMIT storesChanged();
}

QCoro::Task<> AppModel::runRefresh(QPointer<AppModel> self)
{
    if (self)
        co_await self->refresh();
}

QCoro::Task<> AppModel::launch()
{
    return launch(Snapshots::decoded);
}

QCoro::Task<> AppModel::launch(Snapshots snapshots)
{
    if (m_started)
        co_return;
    m_started = true;
    assign(m_launching, true, &AppModel::launchingChanged);
    QPointer<AppModel> self(this);
    startMinuteTicker();
    // The keychain read and the lock check run side by side. Both are known
    // before anything shows: whether a saved session opens behind the lock,
    // and what the account page says about it.
    QCoro::Task<std::optional<Session>> reading = m_sessions.load();
    QCoro::Task<> lockCheck = refreshLockAvailability();
    // A copy made for screenshots never outlives the run that showed it.
    if (const QString viewer = offlineViewerDirectory(); !viewer.isEmpty())
        QDir(viewer).removeRecursively();
    m_logoutRetry = OneShot<bool>();
    spawn(runLogoutRetry(m_sessions, clientOptions(), m_logoutRetry));
    co_await lockCheck;
    if (!self)
        co_return;
    StartTrace::mark("lock-checked");
    std::optional<Session> saved = co_await reading;
    if (!self)
        co_return;
    StartTrace::mark("session-read");
    if (saved && !issuedHere(*saved)) {
        co_await dropForeignSession(*saved);
        if (!self)
            co_return;
        saved.reset();
    }
    if (!saved) {
        clearCacheFolders();
        publishWidgetSnapshot(WidgetSnapshot::signedOut());
        assign(m_launching, false, &AppModel::launchingChanged);
        co_await m_signInArea->resumeAtLaunch();
        co_return;
    }
    wireSession(*saved, snapshots);
    m_signInArea->restoreFirstGreetingPending();
    // A saved session always opens behind the lock when the lock applies.
    if (m_useLock && m_lockAvailable && !m_locked) {
        Log::write([&] { qCInfo(logLock) << "locked at launch"; });
        setLocked(true);
    }
    // A start decodes the snapshots it only read, and ends the launch then.
    if (snapshots == Snapshots::readOnly)
        co_return;
    // The window builds the shell two turns of the event loop from here: the
    // first reads, which the caller starts right after this, have their sends
    // queued by then, so they leave before the shell holds the loop.
    QMetaObject::invokeMethod(
        this, [self] {
            if (!self)
                return;
            QMetaObject::invokeMethod(
                self.data(), [self] {
                    if (self)
                        self->assign(self->m_launching, false, &AppModel::launchingChanged);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

QCoro::Task<> AppModel::dropForeignSession(Session session)
{
    Log::write([&] { qCInfo(logAuth) << "the saved session belongs to another server; signing out"; });
    // Its own server hears of the sign-out, now or at a later start; a session
    // that records no usable server is told to nobody.
    if (serverFor(session))
        spawn(runLogout(session, m_sessions, clientOptions()));
    co_await resetAfterSignOut(otherServerNotice);
}

QCoro::Task<> AppModel::runLogoutRetry(SessionStore store, APIClient::Options options, OneShot<bool> done)
{
    co_await SignOut::retryPending(store, options);
    done.set(true);
}

QString AppModel::offlineViewerDirectory() const
{
    if (m_cacheDirectory.isEmpty())
        return {};
    return QFileInfo(m_cacheDirectory).dir().filePath(QStringLiteral("offline-viewer"));
}

namespace {

// One server: the same scheme, host and port, and the same path up to a last "/".
bool sameServer(const QUrl &a, const QUrl &b)
{
    const auto path = [](const QUrl &url) {
        QString text = url.path(QUrl::FullyEncoded);
        while (text.endsWith(u'/'))
            text.chop(1);
        return text;
    };
    const auto port = [](const QUrl &url) { return url.port(url.scheme().toLower() == u"https" ? 443 : 80); };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host(QUrl::FullyEncoded).compare(b.host(QUrl::FullyEncoded), Qt::CaseInsensitive) == 0
        && port(a) == port(b) && path(a) == path(b);
}

} // namespace

std::optional<QUrl> AppModel::serverFor(const Session &session) const
{
    // The address comes from the service's answer or the keychain: a bearer
    // token goes only over https, or to a test server on this computer.
    const QUrl server(session.baseURL, QUrl::StrictMode);
    if (!server.isValid() || server.host().isEmpty() || session.baseURL.contains(u'@'))
        return std::nullopt;
    if (server.scheme() == QLatin1String("https") || DebugServer::isLocalServer(server))
        return server;
    return std::nullopt;
}

bool AppModel::issuedHere(const Session &session) const
{
    const std::optional<QUrl> server = serverFor(session);
    return server && sameServer(*server, m_baseURL);
}

void AppModel::dropSessionServices()
{
    stopPolling();
    stopFollowingThread();
    // Goal edits, threads and chats hold the old session's client.
    m_goalsArea->dropEdits();
    m_goalsArea->dropThreads();
    // Reads and downloads of the old session that finish later must not write.
    m_cacheGate.close();
}

void AppModel::wireSession(const Session &session)
{
    wireSession(session, Snapshots::decoded);
}

void AppModel::wireSession(const Session &session, Snapshots snapshots)
{
    dropSessionServices();
    setSession(session);
    m_laterOrder->endSession();
    m_home->endSession();
    m_goalsArea->endSession();
    m_conversation->endSession();
    m_drafts->endSession();
    m_account->endSession();
    m_stores.reset();
    m_cacheGate = CacheGate::open();
    // A session's token goes to the server that issued it and to no other.
    const bool here = issuedHere(session);
    if (!here)
        qCWarning(logAuth) << "the session belongs to another server; its token is not sent";
    const QString token = here ? session.token : QString();
    m_api = std::make_unique<APIClient>(
        here ? *serverFor(session) : m_baseURL, [token] { return token; }, clientOptions());
    DashStores::Session setup;
    setup.api = m_api.get();
    setup.cache = SnapshotCache(m_cacheDirectory, m_cacheGate);
    setup.client = session.client;
    setup.clock = m_clock;
    m_stores = std::make_unique<DashStores>(setup);
    m_drafts->beginSession(sessionBundle());
    m_conversation->beginSession(sessionBundle());
    QPointer<AppModel> self(this);
    installStoreCallbacks();
    const std::optional<HomeAvailability> record = HomeAvailability::record(SnapshotCache(m_cacheDirectory), session.client);
    m_availability = record.value_or(HomeAvailability{});
    setHomeAvailable(m_availability.layoutOn(m_platform));
    // A platform without a home layout, or a copy that reads nothing, never waits for the home read.
    setLayoutKnown(record.has_value() || !HomePlatforms::contains(m_platform) || m_offlineCopy);
    m_goalsArea->beginSession(sessionBundle());
    m_groupsToken.reset();
    spawn(runLoadGroupsToken(self, session.client));
    if (snapshots == Snapshots::readOnly) {
        m_stores->readSnapshots();
    } else {
        m_holdingPublish = true;
        m_stores->loadSnapshots();
        releaseHeldPublish();
    }
    StartTrace::mark("snapshots-read");
    // The home reads the conversation as well as the stores, and lists today's
    // items in the order the drafts' undo coordinator and the person left them.
    m_laterOrder->beginSession(sessionBundle(), m_drafts->undo());
    m_home->beginSession(sessionBundle());
    m_learning->beginSession(sessionBundle());
    m_account->beginSession(sessionBundle());
    // Those that follow the stores are told once the snapshots are in them:
    // their first look then costs what it did, not one per decoded store.
    if (snapshots == Snapshots::decoded)
        Q_EMIT storesChanged();
    StartTrace::mark("session-wired");
}

void AppModel::installStoreCallbacks()
{
    QPointer<AppModel> self(this);
    // Goals and home publish the widget snapshot (the drafts area does for approvals).
    wireWidgetCallbacks();
    // The first answer of any home read settles a layout still waiting: a
    // refresh that finds a read already on the wire does not ask again.
    if (ResourceStoreBase *home = crew()) {
        const auto settle = [this] {
            if (!m_layoutKnown)
                checkHomeAvailability();
        };
        QObject::connect(home, &ResourceStoreBase::lastErrorChanged, this, settle);
        QObject::connect(home, &ResourceStoreBase::confirmedChanged, this, settle);
    }
    // A store of an older session may still answer; only the current client's count.
    const QPointer<APIClient> client(m_api.get());
    for (ResourceStoreBase *store : m_stores->all()) {
        store->setOnUnauthorized([self, client] {
            if (sameClient(self, client))
                self->sessionRejected();
        });
    }
}

void AppModel::sessionRejected()
{
    // Not from inside the failing read: the sign-out deletes the store it runs in.
    QPointer<AppModel> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_session)
            self->signedOutRemotely();
    });
}

void AppModel::decisionCommitted(const QString &draftId)
{
    // The list is read again soon after the service has the decision.
    m_approvalsAlarm->ring(committedRing);
    if (const UndoCoordinator *undo = this->undo()) {
        const auto last = undo->lastAction().constFind(draftId);
        if (last != undo->lastAction().constEnd() && *last == DecisionAction::Cancel) {
            setCancelledThisVisit(true);
            return;
        }
    }
    setDoneThisVisit(m_doneThisVisit + 1);
}

bool AppModel::hasPendingUndo() const
{
    const UndoCoordinator *undo = this->undo();
    return undo && (undo->hasPending() || !undo->inFlight().isEmpty());
}

QCoro::Task<CommitReport> AppModel::flushDecisions()
{
    if (!undo())
        co_return CommitReport{};
    QPointer<AppModel> self(this);
    const FlushResult flushed = co_await undo()->flush();
    if (!self)
        co_return CommitReport{};
    co_return CommitReport::from(flushed, [self](const QString &id) {
        return self ? self->decisionHeadline(id) : QStringLiteral("One approval");
    });
}

QString AppModel::decisionHeadline(const QString &draftId) const
{
    if (const auto draft = approval(draftId))
        return ApprovalRules::headline(*draft);
    return QStringLiteral("One approval");
}
