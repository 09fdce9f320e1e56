// Where a goal stands (its outcome, closing, reopening), new goals and the
// helper proposed for them, and helpers' names and faces: the goal writes,
// which wait for the lock to open and read home and goals again after.
#include "app/goals/GoalsArea.h"

#include "base/Log.h"
#include "goals/GoalHelperWrites.h"
#include "home/OutcomeCopy.h"
#include "home/WinsShelf.h"
#include "net/APIClient.h"

namespace {

// Empty when home does not list the goal. Callers take the title before their first co_await,
// because the reads that follow a write can drop a closed goal from the list and the toast would
// lose its name.
QString goalTitle(const HomeStore *home, const QString &goalId)
{
    const std::optional<HomeGoal> goal = DashStores::goalIn(home, goalId);
    return goal ? goal->title : QString();
}

// The plan revision an outcome or close write is based on. Without a plan at hand it is nullopt
// and the write goes out with no revision. If the service answers Conflict, settleGoalWrite reads
// the goals again, so the next call here picks up the newer number.
std::optional<qint64> baseRevision(const GoalsStore *plans, const QString &goalId)
{
    const std::optional<Plan> plan = DashStores::planIn(plans, goalId);
    return plan ? std::optional<qint64>(plan->rev) : std::nullopt;
}

// Why a write cannot start now (locked, or no session), in the words the sheet shows.
std::optional<QString> refusal(const GoalsArea &area)
{
    if (area.locked())
        return SessionBundle::lockedText;
    if (!area.api())
        return APIError::unreachable().message();
    return std::nullopt;
}

// Looks in the closed list, where a goal waiting to be reopened stands. An empty name is a normal
// result: reopenGoal then shows its toast without a face.
QString closedHelperName(const HomeStore *home, const QString &goalId)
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

// Asked after each wait that leads to a toast, a sheet or a route change: the area still exists
// and its session still uses the client the write went out on. A destroyed client clears its
// QPointer, so a new client at the same address cannot pass for the old one.
bool GoalsArea::sameClient(const QPointer<GoalsArea> &self, const QPointer<APIClient> &api)
{
    return self && api && self->m_session && self->m_session->api == api.data();
}

// A null store ends the task at once, so callers can pass home() or goals() without a check of
// their own.
QCoro::Task<> GoalsArea::runRefresh(QPointer<ResourceStoreBase> store)
{
    if (store)
        co_await store->refresh(true, false);
}

QCoro::Task<> GoalsArea::refreshHomeThenGoals()
{
    // One after the other, home first.
    QPointer<GoalsArea> self(this);
    // The area may be destroyed while home is being read, so goals() is asked only after the wait
    // and through self.
    co_await runRefresh(home());
    if (self)
        co_await runRefresh(self->goals());
}

// The last step of every goal write here. It leaves the lock to its caller: most ask refusal() or
// locked() first, while discardHelper and the two mark methods send without asking.
QCoro::Task<APIResult<JSONValue>> GoalsArea::sendWithoutLockCheck(GoalWrite write)
{
    if (!api())
        co_return APIError::unreachable();
    // Ids come from payloads and links and end up in the service's paths.
    // The one goal-less helper op besides "faces" is the home page's mark.
    const bool homeMark = write.name == GoalWrites::helperName && !write.body.contains(QStringLiteral("goalId"))
        && write.body.value(QStringLiteral("op")).stringValue() == QStringLiteral("first-launch-seen");
    // The exception is narrow: a first-launch-seen body that does carry a goalId still has to pass
    // isSendable.
    if (!homeMark && !GoalWrites::isSendable(write)) {
        Log::write([&] { qCWarning(logAPI) << "refused a goal write with a malformed id:" << write.name; });
        // Refused here, before anything is sent, but in the shape of a service error, so callers
        // need no separate path for it.
        co_return APIError::rejected(QStringLiteral("bad-id"), QStringLiteral("That goal cannot be changed."));
    }
    co_return co_await api()->postDash(write.name, std::move(write.body));
}

// For callers that want the lock reported inside the reply, as an APIError, instead of asking
// refusal() beforehand. The lock is looked at once, before sending; a lock that closes during the
// request does not stop it.
QCoro::Task<APIResult<JSONValue>> GoalsArea::postGoalWrite(GoalWrite write)
{
    if (locked())
        co_return APIError::rejected(QStringLiteral("locked"), SessionBundle::lockedText);
    co_return co_await sendWithoutLockCheck(std::move(write));
}

// Ends with nullopt when the write succeeded and with the sentence to show when it did not, as do
// the other writes returning an optional string.
QCoro::Task<std::optional<QString>> GoalsArea::sendGoalWrite(GoalWrite write)
{
    if (auto why = refusal(*this))
        co_return why;
    QPointer<GoalsArea> self(this);
    const APIResult<JSONValue> reply = co_await sendWithoutLockCheck(std::move(write));
    // With the area gone there is nothing left to refresh, but the caller still gets the write's
    // true result.
    if (!self)
        co_return reply ? std::nullopt : std::optional<QString>(reply.error().message());
    // A failed write reads home again but not goals. settleGoalWrite differs: it reads goals, and
    // only after a conflict.
    if (!reply) {
        co_await runRefresh(home());
        co_return reply.error().message();
    }
    co_await refreshHomeThenGoals();
    co_return std::nullopt;
}

// The shared ending of setGoalOutcome and closeGoal. It takes self as a QPointer because the area
// may already be gone when the reply arrives; the result then comes from the reply alone. Errors
// other than a conflict leave both stores as they are.
QCoro::Task<std::optional<QString>> GoalsArea::settleGoalWrite(QPointer<GoalsArea> self, APIResult<JSONValue> reply)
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

QCoro::Task<std::optional<QString>> GoalsArea::setGoalOutcome(QString goalId, QString state, QString via)
{
    if (auto why = refusal(*this))
        co_return why;
    QPointer<GoalsArea> self(this);
    const QPointer<APIClient> client(api());
    // Title, client and revision are all read before the request suspends; afterwards the area may
    // be gone or hold another session's data.
    const QString title = goalTitle(home(), goalId);
    const APIResult<JSONValue> reply
        = co_await sendWithoutLockCheck(OutcomeWrites::write(goalId, state, via, baseRevision(goals(), goalId)));
    if (auto problem = co_await settleGoalWrite(self, reply))
        co_return problem;
    // Signed out meanwhile: nothing of this goal is shown to whoever comes next.
    if (!sameClient(self, client))
        co_return std::nullopt;
    // Only these two states get a toast; any other ends silently once the stores are read.
    if (state == u"missed")
        self->m_session->toast(OutcomeCopy::markedNo(title));
    else if (state == u"open")
        self->m_session->toast(OutcomeCopy::reopened(title));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> GoalsArea::closeGoal(QString goalId, QString way, std::optional<QString> engraving,
                                                         QString via)
{
    QPointer<GoalsArea> self(this);
    const QPointer<APIClient> client(api());
    const QString title = goalTitle(home(), goalId);
    // No refusal() here: a lock or a missing session comes back as an error reply, and
    // settleGoalWrite turns it into the sentence.
    const APIResult<JSONValue> reply
        = co_await postGoalWrite(GoalWrites::close(goalId, way, engraving, baseRevision(goals(), goalId), via));
    if (auto problem = co_await settleGoalWrite(self, reply))
        co_return problem;
    if (!sameClient(self, client))
        co_return std::nullopt;
    // The goal left the open list: its sheets have nothing left to show.
    const std::optional<HomeSheet> shown = self->sheet();
    // Compared with this goal's own two sheets, so a sheet opened for something else during the
    // wait stays up.
    if (shown == HomeSheet::goalSettings(goalId) || shown == HomeSheet::addStep(goalId))
        self->showSheet(std::nullopt);
    // Only pausing leaves the goal's route and shows a toast; for any other way the route is
    // untouched.
    if (way == u"paused") {
        self->setRoute({});
        self->m_session->toast(GoalCloseCopy::pausedToast(title));
    }
    co_return std::nullopt;
}

// Unlike closeGoal, a failure returns at once and refreshes nothing, not even after a conflict.
// The client is checked twice because the refresh is a second wait in which the session can
// change.
QCoro::Task<std::optional<QString>> GoalsArea::reopenGoal(QString goalId)
{
    QPointer<GoalsArea> self(this);
    const QPointer<APIClient> client(api());
    const QString helper = closedHelperName(home(), goalId);
    const APIResult<JSONValue> reply = co_await postGoalWrite(GoalWrites::reopen(goalId));
    if (!reply)
        co_return reply.error().message();
    if (!sameClient(self, client))
        co_return std::nullopt;
    co_await self->refreshHomeThenGoals();
    if (!sameClient(self, client))
        co_return std::nullopt;
    const HomeStore *shelf = self->home();
    // Faces count as on while there is no home payload. The toast shows one only if there is also
    // a name: faces on with an empty helper gives false.
    const bool facesOn = !shelf || !shelf->value() || shelf->value()->viewer.facesOn;
    self->m_session->toast(GoalCloseCopy::resumedToast(helper, facesOn && !helper.isEmpty()));
    co_return std::nullopt;
}

QCoro::Task<NewGoalOutcome> GoalsArea::createGoal(QString text, QString nonce)
{
    if (locked())
        co_return NewGoalOutcome::failed(SessionBundle::lockedText);
    if (!api())
        co_return NewGoalOutcome::offline();
    // Read before the wait, since home() needs the area. After the reply only local values are
    // used, which is why this method holds no QPointer to itself.
    const qint64 cap = home() && home()->value() ? home()->value()->counts.max : HomeCounts().max;
    const APIResult<JSONValue> reply = co_await sendWithoutLockCheck(GoalWrites::create(text, nonce));
    if (!reply)
        co_return NewGoalOutcome::from(reply.error(), cap);
    const std::optional<MeetStart> meet = MeetStart::from(*reply);
    // The service accepted the write but its reply has no usable start, so the caller sees a
    // failure even though the request went through.
    if (!meet)
        co_return NewGoalOutcome::failed(APIError::decoding(QStringLiteral("goal")).message());
    co_return NewGoalOutcome::started(*meet);
}

// Locked, no session and a refused request all end as nullopt, with no sentence to tell them
// apart.
QCoro::Task<std::optional<MeetAnother>> GoalsArea::anotherHelper(QString goalId)
{
    if (locked() || !api())
        co_return std::nullopt;
    const APIResult<JSONValue> reply
        = co_await sendWithoutLockCheck(GoalWrites::helperOp(QStringLiteral("another"), goalId));
    if (!reply)
        co_return std::nullopt;
    co_return MeetAnother::from(*reply);
}

QCoro::Task<std::optional<QString>> GoalsArea::keepHelper(QString goalId)
{
    if (auto why = refusal(*this))
        co_return why;
    QPointer<GoalsArea> self(this);
    const QPointer<APIClient> client(api());
    const APIResult<JSONValue> reply
        = co_await sendWithoutLockCheck(GoalWrites::helperOp(QStringLiteral("keep"), goalId));
    if (!reply)
        co_return reply.error().message();
    if (!sameClient(self, client))
        co_return std::nullopt;
    self->m_ways.keep(goalId);
    // Both together; the call ends when both have.
    QCoro::Task<> homeRead = runRefresh(self->home());
    // A QCoro task starts running when it is called, so both reads are under way before the first
    // co_await. Awaiting each call directly would run them one after the other.
    QCoro::Task<> plansRead = runRefresh(self->goals());
    co_await homeRead;
    co_await plansRead;
    co_return std::nullopt;
}

QCoro::Task<> GoalsArea::discardHelper(QString goalId)
{
    // Sent also while locked: a goal left undecided would linger.
    if (!api())
        co_return;
    // The reply is dropped: the caller learns neither of success nor of failure.
    co_await sendWithoutLockCheck(GoalWrites::helperOp(QStringLiteral("discard"), goalId));
}

// Changes the local payload first, so the screen follows without waiting for the service. The
// write is sent even while locked, and a failed one does not undo the local change.
QCoro::Task<> GoalsArea::markHelperIntroShown(QString goalId)
{
    if (HomeStore *shelf = home()) {
        shelf->mutate([&goalId](HomePayload &payload) {
            for (HomeGoal &goal : payload.goals) {
                if (goal.id == goalId) {
                    goal.helper.introShown = true;
                    break;
                }
            }
        });
    }
    if (api())
        co_await sendWithoutLockCheck(GoalWrites::helperOp(QStringLiteral("intro-shown"), goalId));
}

QCoro::Task<> GoalsArea::markFirstLaunchSeen()
{
    if (HomeStore *shelf = home())
        shelf->mutate([](HomePayload &payload) { payload.chief.firstLaunch.reset(); });
    if (api()) {
        // Built by hand because it has no goalId. Name and op must match the homeMark test in
        // sendWithoutLockCheck, or the write has to pass isSendable like the rest.
        GoalWrite write{GoalWrites::helperName, {{QStringLiteral("op"), QStringLiteral("first-launch-seen")}}};
        co_await sendWithoutLockCheck(std::move(write));
    }
}

QCoro::Task<APIResult<HelperIdentity>> GoalsArea::sendHelperWrite(GoalWrite write)
{
    QPointer<GoalsArea> self(this);
    const APIResult<JSONValue> reply = co_await postGoalWrite(std::move(write));
    if (!reply)
        co_return reply.error();
    // Home is read before the reply is decoded, so the helper's new face shows up even when the
    // reply turns out unreadable.
    if (self)
        co_await runRefresh(self->home());
    const std::optional<HelperFaceUpdate> update = HelperFaceUpdate::from(*reply);
    if (!update)
        co_return APIError::decoding(QStringLiteral("helper"));
    co_return update->helper;
}

QCoro::Task<APIResult<HelperIdentity>> GoalsArea::newFace(QString goalId)
{
    return sendHelperWrite(GoalWrites::face(goalId));
}

QCoro::Task<APIResult<HelperIdentity>> GoalsArea::firstFace(QString goalId)
{
    return sendHelperWrite(GoalWrites::firstFace(goalId));
}

QCoro::Task<RenameOutcome> GoalsArea::renameHelper(QString goalId, QString name, bool force)
{
    QPointer<GoalsArea> self(this);
    const QPointer<APIClient> client(api());
    const APIResult<JSONValue> reply = co_await postGoalWrite(GoalWrites::rename(goalId, name, force));
    if (!reply)
        co_return RenameOutcome::from(reply.error(), name);
    // After a session change the caller still hears how the rename went, but no store is read and
    // no moment shown.
    if (!sameClient(self, client))
        co_return RenameOutcome::fromReply(*reply);
    co_await runRefresh(self->home());
    const RenameOutcome outcome = RenameOutcome::fromReply(*reply);
    // Checked again because the refresh was another wait. A successful reply may carry a different
    // kind, and only a real rename gets the moment.
    if (sameClient(self, client) && outcome.kind == RenameOutcome::Kind::renamed)
        self->m_ways.showMoment(GoalMoment(GoalMoment::Kind::renamed, goalId));
    co_return outcome;
}

QCoro::Task<std::optional<QString>> GoalsArea::setHelperFaces(bool on)
{
    QPointer<GoalsArea> self(this);
    const APIResult<JSONValue> reply = co_await postGoalWrite(GoalWrites::faces(on));
    if (!reply)
        co_return reply.error().message();
    // Home carries the viewer's facesOn, which reopenGoal reads, so it has to be fetched again
    // after the switch.
    if (self)
        co_await runRefresh(self->home());
    co_return std::nullopt;
}
