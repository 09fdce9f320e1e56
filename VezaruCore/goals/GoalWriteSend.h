#pragma once
#include "goals/GoalEdits.h"
#include "goals/GoalWrite.h"
#include "net/APIClient.h"

#include <QPointer>

#include <functional>

// Sending goal writes through the session's client, and wiring step edits to
// that session.
namespace GoalWriteSend {

// Posts the write in its turn of the client's ordered writes. A write that is
// not sendable (GoalWrites::isSendable: ids without their formats, a create
// without a valid nonce) is refused ("bad-id") without being sent.
QCoro::Task<APIResult<JSONValue>> send(QPointer<APIClient> client, GoalWrite write);

// What the application model lends a session's goal edits. Every hook is
// asked only while `sessionCurrent` says the session the edits were made in
// is still the signed-in one: after a sign-out, a save that lands late puts
// nothing back, reconciles nothing and tells nobody, since the goals on
// screen may already be the next person's.
struct SessionHooks
{
    std::function<bool()> sessionCurrent;
    std::function<void(const StepChange &)> applyToGoals;
    std::function<QCoro::Task<void>(bool full)> refreshGoals;
    std::function<void(const StepNotice &)> showNotice;
    std::function<bool()> canAct; // false while the window is locked
};

// Goal edits whose saves post "goal-task-set" through `client`.
GoalEdits *makeSessionEdits(QPointer<APIClient> client, SessionHooks hooks, QObject *parent = nullptr);

} // namespace GoalWriteSend
