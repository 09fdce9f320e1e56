/*
 * Sends goal writes and wires an edit controller to one session. makeSessionEdits hands GoalEdits
 * callbacks for applying, saving, refreshing and notifying; a save goes through saveStep to send,
 * and its error is mapped by SaveResult::from. Each callback asks first whether the session is
 * still current, and a session hook that is not set counts as current.
 */
#include "goals/GoalWriteSend.h"

#include "base/Log.h"
#include "goals/GoalHelperWrites.h"

SaveResult SaveResult::from(const APIError &error)
{
    switch (error.kind()) {
    case APIError::Kind::Conflict:
    case APIError::Kind::Rejected:
    case APIError::Kind::Unauthorized:
    case APIError::Kind::RateLimited:
        return notSaved(NotSavedReason::Refused);
    case APIError::Kind::Offline:
        return notSaved(NotSavedReason::Offline);
    case APIError::Kind::Server:
    case APIError::Kind::Decoding:
    case APIError::Kind::Unreachable:
        // These errors leave the outcome open: a decoding error, for one, can follow a write the
        // service has already applied.
        return unknown();
    }
    return unknown();
}

namespace GoalWriteSend {

namespace {

// The parameters are taken by value because the coroutine may outlive its caller's variables.
QCoro::Task<SaveResult> saveStep(QPointer<APIClient> client, std::function<bool()> current, StepChange change)
{
    if (!client || (current && !current()))
        co_return SaveResult::notSaved(NotSavedReason::Refused);
    const APIResult<JSONValue> answer = co_await send(client, GoalWrites::taskSet(change));
    if (!answer)
        co_return SaveResult::from(answer.error());
    co_return SaveResult::saved();
}

QCoro::Task<void> reconcileIfCurrent(std::function<bool()> current, std::function<QCoro::Task<void>(bool)> refresh,
                                     bool full)
{
    if (!refresh || (current && !current()))
        co_return;
    co_await refresh(full);
}

} // namespace

QCoro::Task<APIResult<JSONValue>> send(QPointer<APIClient> client, GoalWrite write)
{
    // Checked before the client, so a malformed id is reported as rejected even when no client is
    // left.
    if (!GoalWrites::isSendable(write)) {
        Log::write([&] { qCWarning(logAPI) << "refused a goal write with a malformed id:" << write.name; });
        co_return APIError::rejected(QStringLiteral("bad-id"), QStringLiteral("That goal cannot be changed."));
    }
    if (!client)
        co_return APIError::unreachable();
    // path() reads only the name, so moving the body out in the same call does not disturb it.
    co_return co_await client->post(write.path(), std::move(write.body));
}

GoalEdits *makeSessionEdits(QPointer<APIClient> client, SessionHooks hooks, QObject *parent)
{
    const auto current = hooks.sessionCurrent;
    const auto isCurrent = [current] { return !current || current(); };

    GoalEdits::Apply apply = [isCurrent, applyToGoals = hooks.applyToGoals](const StepChange &change) {
        if (applyToGoals && isCurrent())
            applyToGoals(change);
    };
    // A plain lambda that passes its captures as arguments: the coroutine gets its own copies and
    // does not depend on the lambda staying alive.
    GoalEdits::Save save
        = [client, current](StepChange change) { return saveStep(client, current, std::move(change)); };
    GoalEdits::Reconcile reconcile
        = [current, refresh = hooks.refreshGoals](bool full) { return reconcileIfCurrent(current, refresh, full); };
    GoalEdits::Tell tell = [isCurrent, show = hooks.showNotice](const StepNotice &notice) {
        if (show && isCurrent())
            show(notice);
    };
    auto *edits = new GoalEdits(std::move(apply), std::move(save), std::move(reconcile), std::move(tell), parent);
    // Without a canAct hook, a current session is enough to allow edits.
    edits->setCanAct([isCurrent, canAct = hooks.canAct] { return isCurrent() && (!canAct || canAct()); });
    return edits;
}

} // namespace GoalWriteSend
