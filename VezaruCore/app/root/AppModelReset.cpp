// The one reset every sign-out ends in, the sign-out the service makes on its
// own, the end of an account deletion and the adoption of a handed-over session.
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
#include "base/Spawn.h"
#include "conversation/ReplyFileCache.h"
#include "decisions/ApprovalRules.h"
#include "decisions/CommitReport.h"
#include "decisions/UndoCoordinator.h"
#include "devices/OwnerAuth.h"
#include "groups/GroupsModel.h"

#include <QSettings>

#include <algorithm>

QString AppModel::replyFilesDirectory() const
{
    return ReplyFileCache::directoryBeside(m_cacheDirectory);
}

ReplyFileCache AppModel::replyFiles() const
{
    return ReplyFileCache(replyFilesDirectory(), m_cacheGate);
}

void AppModel::clearCacheFolders()
{
    SnapshotCache(m_cacheDirectory).clear();
    if (const QString replies = replyFilesDirectory(); !replies.isEmpty())
        ReplyFileCache(replies).clear();
}

QCoro::Task<> AppModel::resetAfterSignOut(std::optional<QString> notice)
{
    QPointer<AppModel> self(this);
    // A read or download still running must not write back what is removed below.
    m_cacheGate.close();
    clearPersonState();
    m_signInArea->setNotice(notice);
    // The model's own fields are clear; the other areas drop theirs.
    for (const auto &step : m_resetSteps)
        step();
    Q_EMIT personStateReset();
    // The keychain deletes run in order after the model already reads as signed out.
    co_await m_sessions.store()->remove(SessionStore::key);
    if (!self)
        co_return;
    co_await m_sessions.store()->remove(PersonTokenStore::key);
}

void AppModel::clearPersonState()
{
    dropSessionServices();
    // Loops and timers first, so none of them writes into what is cleared next.
    m_signInArea->reset();
    clearCacheFolders();

    // Stores, goal edits and goal threads hold the client, so they go before it.
    m_laterOrder->endSession();
    m_home->endSession();
    m_goalsArea->endSession();
    m_conversation->endSession();
    m_drafts->endSession();
    m_learning->endSession();
    m_account->endSession();
    m_stores.reset();
    setSession(std::nullopt);
    m_api.reset();
    Q_EMIT storesChanged();

    setHomeAvailable(false);
    setLayoutKnown(false);
    m_availability = {};
    m_groupsToken.reset();
    m_groups->refreshAvailability();
    m_groups->reset();
    setPendingGroupOpen(std::nullopt);
    setEditRequest(std::nullopt);
    publishWidgetSnapshot(WidgetSnapshot::signedOut());
    setLegacyGroupOpen(std::nullopt);
    setRoute({});
    setSheet(std::nullopt);
    m_goalsArea->setMovingStep(std::nullopt);
    setZoomSource(std::nullopt);
    setChiefFocus(false);
    m_conversation->setPrefill(std::nullopt);
    setJustKept(std::nullopt);
    m_goalsArea->setQuestionScrollGoal(std::nullopt);
    setMoment(std::nullopt);

    // An unlock prompt still open belongs to the person who left.
    if (m_unlocking && m_ownerAuth)
        m_ownerAuth->cancel();
    setLockHint({});
    setLocked(false);
    m_autoUnlockArmed = true;
    m_editOnOpen = false;
    setSelectedTab(AppTab::Today);
    setShowAccount(false);

    // The toast goes without a band: nothing slides into its place on the sign-in page.
    for (auto *task : {&m_toastTask, &m_bandTask, &m_nudgeTask}) {
        if (*task)
            (*task)->cancel();
    }
    setToast(std::nullopt);
    // Its undo acts on the person who left: the menu's Undo must not offer it.
    m_toastUndo = nullptr;
    setToastUndoTitle(std::nullopt);
    setToastArmed(true);
    setToastBandActive(false);
    m_toastFrame.reset();
    setNudge(std::nullopt);
}

namespace {

// Ids in the undo window that never left are failed; those in flight are not confirmed.
CommitReport heldDecisions(const UndoCoordinator &undo, const std::function<QString(const QString &)> &headline)
{
    QStringList failed;
    for (auto it = undo.pending().cbegin(); it != undo.pending().cend(); ++it) {
        if (!undo.inFlight().contains(it.key()))
            failed.append(it.key());
    }
    QStringList unconfirmed(undo.inFlight().cbegin(), undo.inFlight().cend());
    failed.sort();
    unconfirmed.sort();
    CommitReport report;
    for (const QString &id : failed)
        report.failed.append(headline(id));
    for (const QString &id : unconfirmed)
        report.unconfirmed.append(headline(id));
    return report;
}

} // namespace

void AppModel::signedOutRemotely()
{
    if (!m_session)
        return;
    const Session ended = *m_session;
    CommitReport report;
    if (const UndoCoordinator *undo = this->undo()) {
        report = heldDecisions(*undo, [this](const QString &id) {
            if (const auto draft = approval(id))
                return ApprovalRules::headline(*draft);
            return QStringLiteral("One approval");
        });
    }
    qCInfo(logAuth) << "the service ended this session";
    Q_EMIT signedOutRemotelyFrom(ended);
    Q_EMIT sessionChangedTo(std::nullopt);
    resetAfterSignOut(signOutNotice(QStringLiteral("You were signed out. Sign in again to continue."), report));
}

void AppModel::finishAccountDeletion()
{
    Q_EMIT sessionChangedTo(std::nullopt);
    resetAfterSignOut(QStringLiteral("Your Vezaru account is deleted. Thank you for trying Vezaru."));
}

QCoro::Task<> AppModel::adoptSession(Session session, std::optional<Session> replaced)
{
    QPointer<AppModel> self(this);
    if (m_session) {
        if (undo())
            co_await undo()->flush();
        if (!self)
            co_return;
        dropSessionServices();
        if (m_session && m_session->client != session.client) {
            m_cacheGate.close();
            clearCacheFolders();
        }
    }
    co_await m_sessions.save(session);
    if (!self)
        co_return;
    co_await m_personTokens.set(std::nullopt);
    if (!self)
        co_return;
    wireSession(session);
    setLocked(false);
    m_signInArea->setNotice(std::nullopt);
    if (replaced && replaced->token != session.token)
        spawn(runLogout(*replaced, m_sessions, clientOptions()));
    startPolling();
    co_await refresh();
}

QCoro::Task<> AppModel::signOutIfSignedIn()
{
    if (m_session)
        co_await signOut(false);
}
