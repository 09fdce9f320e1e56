/*
 * Supplies the fallback for each helper and task operation: it ignores its arguments, sends
 * nothing and fails with the error that unavailable builds. A derived class replaces them one by
 * one, and whatever it leaves alone keeps failing in this same way. No state is read or changed,
 * so the calls need no order.
 */
#include "groups/TeamAPI.h"
#include "groups/GroupAgentsCopy.h"

// Each default answers at once; the coroutines only give the caller something to await.

APIError GroupAgentsAPI::unavailable()
{
    // One place for the code and the message, so callers can recognise the case by "unavailable"
    // whichever operation they tried.
    return APIError::rejected(QStringLiteral("unavailable"), GroupAgentsCopy::unavailable);
}

QCoro::Task<APIResult<QList<GroupAgent>>> GroupAgentsAPI::agents(QString)
{
    // A failure and not an empty list, so a caller can tell "not served" from "no helpers yet";
    // tasks does the same.
    co_return unavailable();
}

QCoro::Task<APIResult<std::optional<GroupAgent>>>
GroupAgentsAPI::createAgent(QString, std::optional<QString>, AgentAutonomy, AgentScope, GroupAgentKind, bool)
{
    // The shorter createAgent also ends here when this one is not overridden, because it forwards
    // through the virtual call.
    co_return unavailable();
}

QCoro::Task<APIResult<GroupAgent>> GroupAgentsAPI::reroll(QString, QString)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::rename(QString, QString, QString, bool)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::setAutonomy(QString, QString, AgentAutonomy)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::setFloor(QString, QString, AgentFloor)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::pause(QString, QString)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::resume(QString, QString)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::removeAgent(QString, QString)
{
    co_return unavailable();
}

QCoro::Task<APIResult<QList<GroupTask>>> GroupAgentsAPI::tasks(QString, QString)
{
    co_return unavailable();
}

QCoro::Task<APIResult<std::optional<GroupTask>>> GroupAgentsAPI::createTask(QString, QString, GroupTaskDraft)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::accept(QString, QString)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::decline(QString, QString, QString)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::markDone(QString, QString)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::comment(QString, QString, QString)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::reassign(QString, QString, QString)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::redate(QString, QString, QString)
{
    co_return unavailable();
}

QCoro::Task<APIResult<Done>> GroupAgentsAPI::edit(QString, QString, std::optional<QString>, std::optional<QString>)
{
    co_return unavailable();
}
