// The signed-in session: wiring, the full refresh, adding steps, the end of
// every sign-in and the sign-outs.
#include "AppModel.h"

#include "APIResolver.h"
#include "ChatPoster.h"
#include "GroupsModel.h"
#include "ReplyFileCache.h"
#include "ApprovalRules.h"
#include "Log.h"
#include "UndoCoordinator.h"

#include <QSettings>


// Carries the signed-in session from launch through refreshes and edits to sign-out. A saved
// session at launch or a fresh one from finishSignIn goes through wireSession, which rebuilds the
// API client, stores, undo queue and chat around it; the other methods then work through those
// objects. Most of the work is coroutines on an object that may be destroyed while they wait, so a
// QPointer to the model is checked after a wait before members are used again. Both sign-in and
// sign-out send pending approval decisions first, while the old session is still wired.
QCoro::Task<> AppModel::launch()
{
    if (m_started)
        co_return;
    m_started = true;
    QPointer<AppModel> self(this);
    // The retry gets its store, options and signal as arguments, so it never touches the model and
    // launch does not wait for it.
    m_logoutRetry = OneShot<bool>();
    runLogoutRetry(m_sessions, clientOptions(), m_logoutRetry);
    const std::optional<Session> saved = co_await m_sessions.load();
    if (!self)
        co_return;
    // With nobody signed in, cached data is removed and the widget is told so, and only then is an
    // unfinished seat setup resumed.
    if (!saved) {
        clearCacheFolders();
        publishWidgetSnapshot(WidgetSnapshot::signedOut());
        co_await resumeSeatSetupAtLaunch();
        co_return;
    }
    wireSession(*saved);
    restoreFirstGreetingPending();
}

QCoro::Task<> AppModel::runLogoutRetry(SessionStore store, APIClient::Options options, OneShot<bool> done)
{
    co_await SignOut::retryPending(store, options);
    done.set(true);
}

// Replaces everything tied to the earlier session. Callers set the rest themselves: finishSignIn
// unlocks, starts polling and refreshes after this returns.
void AppModel::wireSession(const Session &session)
{
    setSession(session);
    stopPolling();
    dropGoalEdits();
    clearGoalThreads();
    // Chat, undo and stores were built on the raw pointer from m_api.get(), so they must go before
    // m_api is replaced below.
    m_chat.reset();
    m_undo.reset();
    m_stores.reset();
    QUrl server(session.baseURL);
    // A base URL without a scheme, such as "host/path", can still parse as a valid relative URL,
    // so the scheme is tested as well before falling back to m_baseURL.
    if (!server.isValid() || server.scheme().isEmpty())
        server = m_baseURL;
    // The token is copied into the lambda, so this client keeps sending its own session's token
    // whatever m_session holds later.
    const QString token = session.token;
    m_api = std::make_unique<APIClient>(server, [token] { return token; }, clientOptions());
    DashStores::Session setup;
    setup.api = m_api.get();
    // Late writes of the session before this one are refused from here on.
    m_cacheGate.close();
    // The new gate has to exist before the SnapshotCache below is built, because that cache is
    // given the gate to check its writes against.
    m_cacheGate = CacheGate::opened();
    setup.cache = SnapshotCache(m_cacheDirectory, m_cacheGate);
    setup.client = session.client;
    setup.clock = m_clock;
    m_stores = std::make_unique<DashStores>(setup);
    m_undo = std::make_unique<UndoCoordinator>(6000, UndoCoordinator::defaultCommitDeadline,
                                               std::make_shared<APIResolver>(m_api.get()), m_defaults, m_clock);
    QPointer<AppModel> self(this);
    // Undo actions are refused while the model is locked, and also once it is gone, since the
    // QPointer is then null.
    m_undo->setCanAct([self] { return self && !self->m_locked; });
    wireWidgetCallbacks();
    m_chat = std::make_unique<ChatSession>(std::make_shared<APIChatPoster>(m_api.get()), session.client, m_clock);
    QPointer<ChatSession> chat(m_chat.get());
    m_stores->thread->setOnChange([chat](const ThreadPayload &payload) {
        if (chat)
            chat->observe(payload.items);
    });
    m_stores->devices->setOnChange([self](const DevicesPayload &) {
        if (!self)
            return;
        if (self->onDevicesChange)
            self->onDevicesChange();
        self->syncPushRegistration();
    });
    // What was learned about home for the earlier session says nothing about this one, so it
    // returns to unknown and hidden until the crew store has answered.
    m_homeKnown.reset();
    setHomeAvailable(false);
    wireGoalEdits();
    loadLater();
    m_groupsToken.reset();
    runLoadGroupsToken(self, session.client);
    // Snapshots load after the change handlers are attached, and storesChanged comes last so that
    // listeners find the new stores, undo and chat in place.
    m_stores->loadSnapshots();
    Q_EMIT storesChanged();
}

void AppModel::startPolling()
{
    if (m_offlineCopy)
        return;
    m_polling = true;
}

void AppModel::stopPolling()
{
    m_polling = false;
}

QCoro::Task<> AppModel::loadWhoami()
{
    if (!m_api || !m_session)
        co_return;
    QPointer<AppModel> self(this);
    const QString client = m_session->client;
    const auto reply = co_await m_api->get(QStringLiteral("/api/dash/whoami"));
    // The session may have been replaced during the request. Comparing the client keeps a reply
    // for one client from being merged into and saved over the session of another.
    if (!self || !reply || !m_session || m_session->client != client)
        co_return;
    if (const auto changed = m_session->updated(*reply)) {
        setSession(*changed);
        co_await m_sessions.save(*changed);
    }
}

// Reads the crew store's last result, so it belongs after a crew refresh. m_homeKnown has three
// states: a confirmed load sets true, a rejection with "http404" sets false, and any other error
// leaves the earlier answer. A dropped connection after a good load therefore keeps home visible.
void AppModel::checkHomeAvailability()
{
    CrewStore *store = crew();
    if (!store || !m_session)
        return;
    const auto &error = store->lastError();
    if (!error && store->confirmed())
        m_homeKnown = true;
    else if (error && error->kind() == APIError::Kind::Rejected && error->reason() == QLatin1String("http404"))
        m_homeKnown = false;
    const bool homePlatform = m_platform == QLatin1String("ios") || m_platform == QLatin1String("macos")
                              || m_platform == QLatin1String("watchos");
    // Unknown counts as not available, and a platform outside the three listed stays false even
    // when the server has answered.
    setHomeAvailable(homePlatform && m_homeKnown.value_or(false));
    refreshGroups();
}

QCoro::Task<> AppModel::refresh()
{
    if (m_offlineCopy)
        co_return;
    QPointer<AppModel> self(this);
    // QCoro tasks begin running when they are created, so filling this vector starts the reads
    // side by side; the loop further down only waits for them. The vector also keeps the tasks
    // alive until then.
    std::vector<QCoro::Task<bool>> reads;
    for (ResourceStoreBase *store : {static_cast<ResourceStoreBase *>(approvals()),
                                     static_cast<ResourceStoreBase *>(goals()),
                                     static_cast<ResourceStoreBase *>(events()),
                                     static_cast<ResourceStoreBase *>(crew())}) {
        if (store)
            reads.push_back(store->refresh(false, false));
    }
    QCoro::Task<> whoami = loadWhoami();
    // All five started together; each keeps its own error.
    for (auto &read : reads)
        co_await read;
    co_await whoami;
    if (!self)
        co_return;
    // Runs only after the crew read has finished, because it judges home by that store's error and
    // confirmed state.
    checkHomeAvailability();
}

// Returns a message to show on failure and nullopt on success. The strings are taken by value so
// they outlive the caller's copies while the coroutine is suspended.
QCoro::Task<std::optional<QString>> AppModel::addStep(QString goalId, QString title, QString day)
{
    if (m_locked)
        co_return QString::fromUtf8("Unlock Vezaru first.");
    // "  Call home " is sent as "Call home", while a title of only spaces is refused here.
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        co_return QString::fromUtf8("Give the task a few words first.");
    // Without a client nothing can be added; saying so beats a silent success.
    if (!m_api)
        co_return QString::fromUtf8("Sign in first.");
    JSONValue::Object step;
    step.insert(QStringLiteral("title"), trimmed);
    // An empty day is left out of the body instead of being sent as an empty string.
    if (!day.isEmpty())
        step.insert(QStringLiteral("day"), day);
    QPointer<AppModel> self(this);
    JSONValue::Object body;
    body.insert(QStringLiteral("goalId"), goalId);
    body.insert(QStringLiteral("task"), step);
    const auto sent = co_await m_api->postDash(QStringLiteral("goal-task-add"), body);
    if (!sent)
        co_return sent.error().message();
    // The step is already accepted by now, so the result of this refresh is not examined and
    // cannot turn success into an error.
    if (self && goals())
        co_await goals()->refresh(true, false);
    co_return std::nullopt;
}

QCoro::Task<CommitReport> AppModel::commitBeforeSignOut()
{
    // In-flight decisions count as well as pending ones. With neither, an empty report comes back
    // without a flush.
    if (!m_undo || (!m_undo->hasPending() && m_undo->inFlight().isEmpty()))
        co_return CommitReport{};
    QPointer<AppModel> self(this);
    const FlushResult flushed = co_await m_undo->flush();
    if (!self)
        co_return CommitReport{};
    // Headlines are looked up from the current approvals, so this must run before the sign-out
    // reset. An approval that can no longer be found is called "One approval".
    co_return CommitReport::from(flushed, [self](const QString &id) {
        if (self) {
            if (const auto draft = self->approval(id))
                return ApprovalRules::headline(*draft);
        }
        return QStringLiteral("One approval");
    });
}

// Joins both texts with a space when both exist, returns the one that is there otherwise, and
// nullopt when there is neither.
std::optional<QString> AppModel::signOutNotice(const std::optional<QString> &notice, const CommitReport &report) const
{
    const auto decisions = report.signOutMessage(m_platform == QLatin1String("watchos"));
    if (notice && decisions)
        return *notice + u' ' + *decisions;
    return notice ? notice : decisions;
}

QCoro::Task<> AppModel::finishSignIn(Session session, std::optional<QString> personToken)
{
    QPointer<AppModel> self(this);
    const std::optional<Session> previous = m_session;
    if (previous) {
        // Decisions still in their window go out before the session changes.
        if (m_undo && (m_undo->hasPending() || !m_undo->inFlight().isEmpty()))
            co_await m_undo->flush();
        if (!self)
            co_return;
        stopPolling();
        // Signing in again as the same client keeps the cached data; a different client must not
        // start with the previous one's files.
        if (previous->client != session.client)
            clearCacheFolders();
    }
    const bool saved = co_await m_sessions.save(session);
    if (!self)
        co_return;
    co_await m_personTokens.set(personToken);
    if (!self)
        co_return;
    wireSession(session);
    setLocked(false);
    setSignIn(SignInState::idle());
    // The old session is logged out only if its token differs, since logging out an unchanged
    // token would end the session just wired. It runs from copies and is not waited for.
    if (previous && previous->token != session.token)
        runLogout(*previous, m_sessions, clientOptions());
    // A failed save does not stop the sign-in: the session works from memory, and the user is told
    // it will not last.
    if (!saved)
        showToast(QStringLiteral("Signed in, but this device could not save it. You will need to sign in again next time."));
    recordLastOpen();
    startPolling();
    co_await refresh();
    if (!self)
        co_return;
    if (onSessionChange)
        onSessionChange(m_session);
    resumePendingJoin();
}

QCoro::Task<> AppModel::runLogout(Session session, SessionStore store, APIClient::Options options)
{
    co_await SignOut::run(session, store, options);
}

// Returns a message only when signing out everywhere fails and the session stays; nullopt covers
// success and a call that had nothing to do. m_isSigningOut turns away a second call while the
// first is waiting.
QCoro::Task<std::optional<QString>> AppModel::signOut(bool everywhere)
{
    if (!m_session || m_isSigningOut)
        co_return std::nullopt;
    QPointer<AppModel> self(this);
    setIsSigningOut(true);
    const Session session = *m_session;
    // Decisions are sent before any token is revoked, as they need the session to be valid. They
    // stay sent even if signing out everywhere then fails.
    const CommitReport report = co_await commitBeforeSignOut();
    if (!self)
        co_return std::nullopt;
    if (everywhere) {
        const SignOut::Result result = co_await SignOut::revokeAllDevices(session, clientOptions());
        if (!self)
            co_return std::nullopt;
        switch (result.kind) {
        case SignOut::Result::Kind::Done:
        case SignOut::Result::Kind::AlreadySignedOut: {
            std::optional<QString> notice;
            if (result.kind == SignOut::Result::Kind::AlreadySignedOut)
                notice = QStringLiteral("This device was already signed out, so it could not sign out the others. "
                                        "Use a device that is still signed in.");
            if (onSessionChange)
                onSessionChange(std::nullopt);
            co_await resetAfterSignOut(signOutNotice(notice, report));
            if (self)
                setIsSigningOut(false);
            co_return std::nullopt;
        }
        case SignOut::Result::Kind::Unreachable:
            // Nothing local has been reset on this path, so the user remains signed in and
            // clearing the flag allows another try.
            setIsSigningOut(false);
            co_return QString::fromUtf8("Could not reach Vezaru, so nothing was signed out. Check your connection and try again.");
        case SignOut::Result::Kind::Failed:
            setIsSigningOut(false);
            co_return QStringLiteral("Your devices are still signed in. ")
                + (result.message.isEmpty() ? QStringLiteral("Vezaru had a problem.") : result.message)
                + QStringLiteral(" Try again in a minute.");
        }
        co_return std::nullopt;
    }
    // This hook gets the session while it is still valid and is awaited, so its work finishes
    // before the token is revoked.
    if (onWillSignOut) {
        co_await onWillSignOut(session);
        if (!self)
            co_return std::nullopt;
    }
    const SignOut::Result result = co_await SignOut::run(session, m_sessions, clientOptions());
    if (!self)
        co_return std::nullopt;
    if (onSessionChange)
        onSessionChange(std::nullopt);
    std::optional<QString> notice;
    // Local sign-out goes ahead even when the server could not confirm it, unlike signing out
    // everywhere; the notice explains the difference.
    if (result.mayStillBeValid())
        notice = QStringLiteral("Signed out here. Vezaru could not be reached, so it will finish signing this device "
                                "out the next time it can.");
    co_await resetAfterSignOut(signOutNotice(notice, report));
    if (self)
        setIsSigningOut(false);
    co_return std::nullopt;
}

// ---- update prompt

void AppModel::apply(const UpdatePrompt::Event &event)
{
    setUpdatePrompt(m_updatePrompt.applying(event));
}

void AppModel::startUpdateInstall()
{
    // Installation starts only from the Available state, so a call in any other state changes
    // nothing and does not reach the installUpdate hook.
    if (m_updatePrompt.kind != UpdatePrompt::Kind::Available)
        return;
    apply(UpdatePrompt::Event::of(UpdatePrompt::Event::Kind::Install));
    if (installUpdate)
        installUpdate();
}

void AppModel::dismissUpdate()
{
    apply(UpdatePrompt::Event::of(UpdatePrompt::Event::Kind::Dismiss));
}

void AppModel::manualRefresh()
{
    if (checkForAppUpdate)
        checkForAppUpdate();
    runManualRefresh(this);
}

// Takes a QPointer by value because manualRefresh does not wait for this coroutine.
QCoro::Task<> AppModel::runManualRefresh(QPointer<AppModel> self)
{
    if (self)
        co_await self->refresh();
}
