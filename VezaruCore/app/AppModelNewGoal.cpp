// A new goal and the helper proposed for it, and the two "seen" marks of the
// goal and home pages.
#include "app/AppModel.h"

#include "base/Log.h"
#include "goals/GoalHelperWrites.h"

// Does not look at m_locked, so a caller that must respect the lock checks it first, as
// createGoal(), anotherHelper() and keepHelper() do.
QCoro::Task<APIResult<JSONValue>> AppModel::sendWithoutLockCheck(GoalWrite write)
{
    if (!m_api)
        co_return APIError::unreachable();
    // Ids come from payloads and links and end up in the service's paths.
    // The one goal-less helper op besides "faces" is the home page's mark.
    const bool homeMark = write.name == GoalWrites::helperName && !write.body.contains(QStringLiteral("goalId"))
        && write.body.value(QStringLiteral("op")).stringValue() == QStringLiteral("first-launch-seen");
    // The home mark skips the id check because it has no goal id to check. A body that does
    // contain goalId goes through isSendable() even when its op is first-launch-seen.
    if (!homeMark && !GoalWrites::isSendable(write)) {
        Log::write([&] { qCWarning(logAPI) << "refused a goal write with a malformed id:" << write.name; });
        co_return APIError::rejected(QStringLiteral("bad-id"), QStringLiteral("That goal cannot be changed."));
    }
    co_return co_await m_api->postDash(write.name, std::move(write.body));
}

// A lock, a refused request and an unreadable reply each come back as an outcome the page can
// show. A reply that MeetStart cannot read counts as failed, even though the service answered.
QCoro::Task<NewGoalOutcome> AppModel::createGoal(QString text, QString nonce)
{
    if (m_locked)
        co_return NewGoalOutcome::failed(lockedText);
    if (!m_api)
        co_return NewGoalOutcome::offline();
    QPointer<AppModel> self(this);
    // Read before the await, so no store is touched after the suspension. Without a payload the
    // default maximum of CrewCounts stands in.
    const qint64 cap = crew() && crew()->value() ? crew()->value()->counts.max : CrewCounts().max;
    const APIResult<JSONValue> reply = co_await sendWithoutLockCheck(GoalWrites::create(text, nonce));
    if (!reply)
        co_return NewGoalOutcome::from(reply.error(), cap);
    const std::optional<MeetStart> meet = MeetStart::from(*reply);
    if (!meet)
        co_return NewGoalOutcome::failed(APIError::decoding(QStringLiteral("goal")).message());
    co_return NewGoalOutcome::started(*meet);
}

QCoro::Task<std::optional<MeetAnother>> AppModel::anotherHelper(QString goalId)
{
    if (m_locked || !m_api)
        co_return std::nullopt;
    const APIResult<JSONValue> reply
        = co_await sendWithoutLockCheck(GoalWrites::helperOp(QStringLiteral("another"), goalId));
    if (!reply)
        co_return std::nullopt;
    co_return MeetAnother::from(*reply);
}

// The returned string is an error to show; nullopt means there is none.
QCoro::Task<std::optional<QString>> AppModel::keepHelper(QString goalId)
{
    if (m_locked)
        co_return lockedText;
    if (!m_api)
        co_return APIError::unreachable().message();
    QPointer<AppModel> self(this);
    const APIResult<JSONValue> reply
        = co_await sendWithoutLockCheck(GoalWrites::helperOp(QStringLiteral("keep"), goalId));
    if (!reply)
        co_return reply.error().message();
    // The service has already accepted the keep here, so a model that is gone is not reported as
    // an error.
    if (!self)
        co_return std::nullopt;
    setJustKept(goalId);
    // Both together; the call ends when both have.
    QCoro::Task<> home = runRefresh(crew());
    // A QCoro task starts running when it is called, so both refreshes are under way before the
    // first co_await. Awaiting them one after the other does not make them run one after the
    // other.
    QCoro::Task<> plans = runRefresh(goals());
    co_await home;
    co_await plans;
    co_return std::nullopt;
}

QCoro::Task<> AppModel::discardHelper(QString goalId)
{
    // Sent also while locked: a goal left undecided would linger.
    if (!m_api)
        co_return;
    // The reply is dropped, so the caller does not learn of a refusal or a lost connection.
    co_await sendWithoutLockCheck(GoalWrites::helperOp(QStringLiteral("discard"), goalId));
}

// The local payload changes first and the service is told afterwards, so the screen does not wait.
// The write goes out even if the goal is not in the local payload.
QCoro::Task<> AppModel::markHelperIntroShown(QString goalId)
{
    if (CrewStore *home = crew()) {
        home->mutate([&goalId](CrewPayload &payload) {
            for (CrewGoal &goal : payload.goals) {
                if (goal.id == goalId) {
                    goal.helper.introShown = true;
                    break;
                }
            }
        });
    }
    if (m_api)
        co_await sendWithoutLockCheck(GoalWrites::helperOp(QStringLiteral("intro-shown"), goalId));
}

QCoro::Task<> AppModel::markFirstLaunchSeen()
{
    if (CrewStore *home = crew())
        home->mutate([](CrewPayload &payload) { payload.chief.firstLaunch.reset(); });
    if (m_api) {
        // Built by hand without a goalId, which is the form sendWithoutLockCheck() recognises as
        // the home mark. Adding a goalId here would send it through the id check.
        GoalWrite write{GoalWrites::helperName, {{QStringLiteral("op"), QStringLiteral("first-launch-seen")}}};
        co_await sendWithoutLockCheck(std::move(write));
    }
}
