// The signed-in session: adding steps, the end of every sign-in and the sign-outs.
#include "app/root/AppModel.h"

#include "app/goals/GoalsArea.h"
#include "app/common/SessionBundle.h"
#include "app/signin/SignInArea.h"
#include "base/Log.h"
#include "base/Spawn.h"
#include "base/StartTrace.h"
#include "base/WirePlatform.h"
#include "conversation/ChatPoster.h"
#include "conversation/ReplyFileCache.h"
#include "decisions/APIResolver.h"
#include "decisions/ApprovalRules.h"
#include "decisions/CommitReport.h"
#include "decisions/UndoCoordinator.h"
#include "groups/GroupsModel.h"
#include "session/SignOut.h"

#include <QSettings>

// Sign-in and sign-out both send the decisions still in their undo window first, while the old
// session is in place, and only then change the session. Sign-in wires the new session and starts
// its reads before the keychain write ends; sign-out speaks to the service first and ends in
// resetAfterSignOut. The model or its session can go away during a wait, so both methods look at
// them again before acting further. The step call and the update prompt do not take part in this
// order.
QCoro::Task<std::optional<QString>> AppModel::addStep(QString goalId, QString title, QString day)
{
    // The lock refuses first, signed in or not.
    if (m_locked)
        co_return SessionBundle::lockedText;
    co_return co_await m_goalsArea->sendStep(std::move(goalId), std::move(title), std::move(day));
}

QCoro::Task<CommitReport> AppModel::commitBeforeSignOut()
{
    if (!hasPendingUndo())
        co_return CommitReport{};
    co_return co_await flushDecisions();
}

std::optional<QString> AppModel::signOutNotice(const std::optional<QString> &notice, const CommitReport &report) const
{
    // With both texts the notice comes first, then a space, then the decisions. With one it stands
    // alone, and with neither the result is empty.
    const auto decisions = report.signOutMessage(m_platform == WirePlatform::watch);
    if (notice && decisions)
        return *notice + u' ' + *decisions;
    return notice ? notice : decisions;
}

QCoro::Task<> AppModel::finishSignIn(Session session, std::optional<QString> personToken)
{
    QPointer<AppModel> self(this);
    // The copy is needed because wireSession replaces the session, while the old client and token
    // are still compared and logged out further down.
    const std::optional<Session> previous = m_session;
    if (previous) {
        // Decisions still in their window go out before the session changes.
        if (hasPendingUndo())
            co_await undo()->flush();
        if (!self)
            co_return;
        dropSessionServices();
        // The same client signing in again keeps its cached files; another client must not find
        // them, so they go before the new session is wired.
        if (previous->client != session.client)
            clearCacheFolders();
    }
    // The window and the first reads do not wait for the keychain.
    wireSession(session);
    StartTrace::mark("sign-in-wired");
    setLocked(false);
    m_signInArea->sessionWired();
    StartTrace::mark("sign-in-shown");
    recordLastOpen();
    startPolling();
    // A QCoro task runs as soon as it is created, so the reads are under way during the keychain
    // writes. It is awaited only near the end.
    QCoro::Task<> reading = refresh();
    StartTrace::mark("sign-in-reads-sent");
    const bool saved = co_await m_sessions.save(session);
    if (!self)
        co_return;
    // This runs even when the sign-in brought no token, so that one kept from before does not stay
    // behind.
    co_await m_personTokens.set(personToken);
    if (!self)
        co_return;
    // Signed out while the keychain wrote: what it wrote must not outlive the sign-out.
    if (!m_session) {
        co_await m_sessions.clear();
        if (self)
            co_await m_personTokens.set(std::nullopt);
        co_return;
    }
    // The groups take the token just written, whatever a read started with the
    // session finds.
    ++m_groupsTokenReads;
    m_groupsToken = personToken;
    refreshGroups();
    // Logging out an unchanged token would end the session just wired. The logout is spawned, so
    // the sign-in does not wait for it.
    if (previous && previous->token != session.token)
        spawn(runLogout(*previous, m_sessions, clientOptions()));
    if (!saved)
        showToast(
            QStringLiteral("Signed in, but this device could not save it. You will need to sign in again next time."));
    co_await reading;
    if (!self)
        co_return;
    // The current session goes out rather than the argument, since the whoami read inside refresh
    // may have updated it.
    Q_EMIT sessionChangedTo(m_session);
    resumePendingJoin();
}

// Everything arrives by value, so a spawned logout can finish after the model that started it is
// gone.
QCoro::Task<> AppModel::runLogout(Session session, SessionStore store, APIClient::Options options)
{
    co_await SignOut::run(session, store, options);
}

// The returned text is an error to show and comes only from a failed sign-out of all devices. An
// empty result covers success, a call refused because one is already running, and a session
// replaced meanwhile.
QCoro::Task<std::optional<QString>> AppModel::signOut(bool everywhere)
{
    if (!m_session || m_isSigningOut)
        co_return std::nullopt;
    QPointer<AppModel> self(this);
    setIsSigningOut(true);
    // This copy is what later checks compare with m_session to see whether the session changed
    // during a wait.
    const Session session = *m_session;
    const CommitReport report = co_await commitBeforeSignOut();
    if (!self)
        co_return std::nullopt;
    // Signing out everywhere clears this device only after the service has answered; on
    // Unreachable or Failed the session stays and the flag is released for another try.
    if (everywhere) {
        const SignOut::Result result = co_await SignOut::revokeAllDevices(session, clientOptions());
        if (!self)
            co_return std::nullopt;
        if (m_session != session) {
            // Ended or replaced meanwhile: the session now in use is not this sign-out's to clear.
            setIsSigningOut(false);
            co_return std::nullopt;
        }
        switch (result.kind) {
        case SignOut::Result::Kind::Done:
        case SignOut::Result::Kind::AlreadySignedOut: {
            std::optional<QString> notice;
            if (result.kind == SignOut::Result::Kind::AlreadySignedOut)
                notice = QStringLiteral("This device was already signed out, so it could not sign out the others. "
                                        "Use a device that is still signed in.");
            Q_EMIT sessionChangedTo(std::nullopt);
            co_await resetAfterSignOut(signOutNotice(notice, report));
            if (self)
                setIsSigningOut(false);
            co_return std::nullopt;
        }
        case SignOut::Result::Kind::Unreachable:
            setIsSigningOut(false);
            co_return QString::fromUtf8(
                "Could not reach Vezaru, so nothing was signed out. Check your connection and try again.");
        case SignOut::Result::Kind::Failed:
            setIsSigningOut(false);
            co_return QStringLiteral("Your devices are still signed in. ")
                + (result.message.isEmpty() ? QStringLiteral("Vezaru had a problem.") : result.message)
                + QStringLiteral(" Try again in a minute.");
        }
        co_return std::nullopt;
    }
    // The hook is awaited before the logout request, so it still runs with a session that this
    // sign-out has not ended.
    if (m_onWillSignOut) {
        co_await m_onWillSignOut(session);
        if (!self)
            co_return std::nullopt;
    }
    const SignOut::Result result = co_await SignOut::run(session, m_sessions, clientOptions());
    if (!self)
        co_return std::nullopt;
    // The old token is logged out either way; a session that took its place meanwhile stays.
    if (m_session != session) {
        setIsSigningOut(false);
        co_return std::nullopt;
    }
    // From here the device is signed out whatever the service answered; an unfinished logout only
    // adds a notice.
    Q_EMIT sessionChangedTo(std::nullopt);
    std::optional<QString> notice;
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
    // Without an update on offer, no install request is sent.
    if (m_updatePrompt.kind != UpdatePrompt::Kind::Available)
        return;
    apply(UpdatePrompt::Event::of(UpdatePrompt::Event::Kind::Install));
    Q_EMIT updateInstallRequested();
}

void AppModel::dismissUpdate()
{
    apply(UpdatePrompt::Event::of(UpdatePrompt::Event::Kind::Dismiss));
}

void AppModel::manualRefresh()
{
    Q_EMIT appUpdateCheckRequested();
    // The task holds the model through a QPointer, so it does nothing if the model is gone when it
    // starts.
    spawn(runManualRefresh(this));
}

QCoro::Task<> AppModel::runManualRefresh(QPointer<AppModel> self)
{
    if (self)
        co_await self->refresh();
}
