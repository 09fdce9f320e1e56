// Where a goal stands: its outcome, closing (done or paused), reopening, and
// the shared paths of goal writes that wait for the lock to open.
#include "app/AppModel.h"

#include "goals/GoalHelperWrites.h"
#include "home/OutcomeCopy.h"
#include "home/WinsShelf.h"

#include <QSettings>

namespace {

// Sends the writes that close, reopen or mark a goal, then refreshes home and goals so the views
// follow the service. Titles and helper names for the toasts are looked up before the write, since
// the refresh can move the goal to another list. The text-returning calls give nothing on success
// and a message for the person on failure. After a wait, sameClient decides whether the result may
// still touch the screen.
QString goalTitle(const CrewStore *home, const QString &goalId)
{
    const CrewGoal *goal = home && home->value() ? home->value()->goal(goalId) : nullptr;
    return goal ? goal->title : QString();
}

// The revision the person was looking at when the write was made. Unread goals or an unknown id
// give no value rather than zero, so a missing revision is not mistaken for a real one.
std::optional<qint64> baseRevision(const GoalsStore *plans, const QString &goalId)
{
    if (!plans || !plans->value())
        return std::nullopt;
    if (const Plan *plan = plans->value()->plan(goalId))
        return plan->rev;
    return std::nullopt;
}

// Looks only among the closed goals. An empty name means the goal or the home value was not there,
// and reopenGoal then turns the face off in its toast.
QString closedHelperName(const CrewStore *home, const QString &goalId)
{
    if (!home || !home->value())
        return {};
    for (const ClosedGoal &goal : home->value()->closed) {
        if (goal.id == goalId)
            return goal.helper.name;
    }
    return {};
}

} // namespace

QCoro::Task<> AppModel::refreshHomeThenGoals()
{
    // One after the other, home first.
    QPointer<AppModel> self(this);
    co_await runRefresh(crew());
    if (self)
        co_await runRefresh(goals());
}

// The lock is answered as a rejected error, so callers handle it on the same path as a refusal
// from the service.
QCoro::Task<APIResult<JSONValue>> AppModel::postGoalWrite(GoalWrite write)
{
    if (m_locked)
        co_return APIError::rejected(QStringLiteral("locked"), AppModel::lockedText);
    co_return co_await sendWithoutLockCheck(std::move(write));
}

// Success refreshes home and goals; a failure rereads home alone and returns the message.
QCoro::Task<std::optional<QString>> AppModel::sendGoalWrite(GoalWrite write)
{
    if (m_locked)
        co_return AppModel::lockedText;
    if (!m_api)
        co_return APIError::unreachable().message();
    QPointer<AppModel> self(this);
    const APIResult<JSONValue> reply = co_await sendWithoutLockCheck(std::move(write));
    // With the model gone there is nothing to refresh, but the caller still learns how the write
    // ended.
    if (!self)
        co_return reply ? std::nullopt : std::optional<QString>(reply.error().message());
    if (!reply) {
        co_await runRefresh(crew());
        co_return reply.error().message();
    }
    co_await refreshHomeThenGoals();
    co_return std::nullopt;
}

// Works through self alone, because callers hand over the reply without first checking that the
// model survived the wait. Failures other than a conflict return their message without a refresh.
QCoro::Task<std::optional<QString>> AppModel::settleGoalWrite(QPointer<AppModel> self, APIResult<JSONValue> reply)
{
    if (!reply) {
        // A stale revision: the next try starts from the service's plan.
        if (self && reply.error().kind() == APIError::Kind::Conflict)
            co_await runRefresh(self->goals());
        co_return reply.error().message();
    }
    if (self)
        co_await self->refreshHomeThenGoals();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> AppModel::setGoalOutcome(QString goalId, QString state, QString via)
{
    if (m_locked)
        co_return AppModel::lockedText;
    // Checked here because this path sends through sendWithoutLockCheck and needs the client for
    // the comparison after the wait.
    if (!m_api)
        co_return APIError::unreachable().message();
    QPointer<AppModel> self(this);
    const QPointer<APIClient> api(m_api.get());
    const QString title = goalTitle(crew(), goalId);
    const APIResult<JSONValue> reply
        = co_await sendWithoutLockCheck(OutcomeWrites::write(goalId, state, via, baseRevision(goals(), goalId)));
    if (auto problem = co_await settleGoalWrite(self, reply))
        co_return problem;
    // Signed out meanwhile: nothing of this goal is shown to whoever comes next.
    if (!sameClient(self, api))
        co_return std::nullopt;
    // Other outcome states end without a toast.
    if (state == u"missed")
        showToast(OutcomeCopy::markedNo(title));
    else if (state == u"open")
        showToast(OutcomeCopy::reopened(title));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> AppModel::closeGoal(QString goalId, QString way, std::optional<QString> engraving,
                                                        QString via)
{
    QPointer<AppModel> self(this);
    const QPointer<APIClient> api(m_api.get());
    const QString title = goalTitle(crew(), goalId);
    const APIResult<JSONValue> reply
        = co_await postGoalWrite(GoalWrites::close(goalId, way, engraving, baseRevision(goals(), goalId), via));
    if (auto problem = co_await settleGoalWrite(self, reply))
        co_return problem;
    if (!sameClient(self, api))
        co_return std::nullopt;
    // The goal left the open list: its sheets have nothing left to show.
    if (m_sheet == HomeSheet::goalSettings(goalId) || m_sheet == HomeSheet::addStep(goalId))
        setSheet(std::nullopt);
    // Pausing also clears the route, which leaves the goal's page; other ways of closing keep the
    // route and show no toast from here.
    if (way == u"paused") {
        setRoute({});
        showToast(GoalCloseCopy::pausedToast(title));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> AppModel::reopenGoal(QString goalId)
{
    QPointer<AppModel> self(this);
    const QPointer<APIClient> api(m_api.get());
    const QString helper = closedHelperName(crew(), goalId);
    const APIResult<JSONValue> reply = co_await postGoalWrite(GoalWrites::reopen(goalId));
    // Reopening carries no base revision, so a failure is simply reported, without the reread that
    // settleGoalWrite does on a conflict.
    if (!reply)
        co_return reply.error().message();
    if (!sameClient(self, api))
        co_return std::nullopt;
    // Refreshed before the toast because the viewer's faces setting is read from the new home
    // value. The refresh waits too, hence the second session check.
    co_await refreshHomeThenGoals();
    if (!sameClient(self, api))
        co_return std::nullopt;
    const CrewStore *home = crew();
    // Faces count as on while home has no value.
    const bool facesOn = !home || !home->value() || home->value()->viewer.facesOn;
    showToast(GoalCloseCopy::resumedToast(helper, facesOn && !helper.isEmpty()));
    co_return std::nullopt;
}

bool AppModel::celebrationsOn() const
{
    return m_account->celebrationsOn();
}
