// A goal helper's face and name, and helper faces on or off for the person.
#include "app/AppModel.h"

#include "goals/GoalHelperWrites.h"

// Changes a goal helper's face or name, or turns helper faces on or off, by posting goal writes
// and then rereading the crew store. Both face calls share this method, which takes the new
// identity from the reply itself, not from the reread store. A reply that cannot be read gives a
// decoding error even though the write was accepted.
QCoro::Task<APIResult<HelperIdentity>> AppModel::sendHelperWrite(GoalWrite write)
{
    QPointer<AppModel> self(this);
    const APIResult<JSONValue> reply = co_await postGoalWrite(std::move(write));
    if (!reply)
        co_return reply.error();
    if (self)
        co_await runRefresh(crew());
    const std::optional<HelperFaceUpdate> update = HelperFaceUpdate::from(*reply);
    if (!update)
        co_return APIError::decoding(QStringLiteral("helper"));
    co_return update->helper;
}

QCoro::Task<APIResult<HelperIdentity>> AppModel::newFace(QString goalId)
{
    return sendHelperWrite(GoalWrites::face(goalId));
}

QCoro::Task<APIResult<HelperIdentity>> AppModel::firstFace(QString goalId)
{
    return sendHelperWrite(GoalWrites::firstFace(goalId));
}

// A changed session still gets the outcome, but no refresh and no moment.
QCoro::Task<RenameOutcome> AppModel::renameHelper(QString goalId, QString name, bool force)
{
    QPointer<AppModel> self(this);
    const QPointer<APIClient> api(m_api.get());
    const APIResult<JSONValue> reply = co_await postGoalWrite(GoalWrites::rename(goalId, name, force));
    if (!reply)
        co_return RenameOutcome::from(reply.error(), name);
    if (!sameClient(self, api))
        co_return RenameOutcome::fromReply(*reply);
    co_await runRefresh(crew());
    const RenameOutcome outcome = RenameOutcome::fromReply(*reply);
    // Checked again because the refresh waits as well. Outcomes of another kind set no moment.
    if (sameClient(self, api) && outcome.kind == RenameOutcome::Kind::renamed)
        setMoment(GoalMoment(GoalMoment::Kind::renamed, goalId));
    co_return outcome;
}

QCoro::Task<std::optional<QString>> AppModel::setHelperFaces(bool on)
{
    QPointer<AppModel> self(this);
    const APIResult<JSONValue> reply = co_await postGoalWrite(GoalWrites::faces(on));
    if (!reply)
        co_return reply.error().message();
    if (self)
        co_await runRefresh(crew());
    co_return std::nullopt;
}
