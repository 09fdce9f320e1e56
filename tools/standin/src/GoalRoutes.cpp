// The home read with its away summary, and the goal writes: step edits,
// outcomes and guardrails. Writes edit the seeded "goals" and "crew" payloads
// in place, so the next reads show them.
#include "ChiefCardItems.h"
#include "GoalRevision.h"
#include "JsonRows.h"
#include "Routes.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QSet>
#include <QRegularExpression>

#include <cmath>

namespace {

using JsonRows::indexOf;

using Access = StandinServer::Access;

const QString kGoalId = QStringLiteral("goalId");

// Anchored at both ends, so a valid id inside a longer text does not pass. The pattern is compiled
// on each call.
bool wholeMatch(const char *pattern, const QString &text)
{
    const QRegularExpression re(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
    return re.match(text).hasMatch();
}

bool isGoalId(const QString &id)
{
    return wholeMatch("[a-z][a-z0-9-]{1,31}", id);
}

// One to 64 characters, beginning with a letter or a digit. The slash is not allowed, which
// reflectInCrew relies on for its keys.
bool isStepId(const QString &id)
{
    return wholeMatch("[A-Za-z0-9][A-Za-z0-9._-]{0,63}", id);
}

// The pattern fixes the form and QDate checks the calendar: 30 February has the right form but is
// no valid day.
bool isDay(const QString &day)
{
    return wholeMatch("[0-9]{4}-[0-9]{2}-[0-9]{2}", day) && QDate::fromString(day, Qt::ISODate).isValid();
}

// The state's clock in UTC with milliseconds, ending in "Z", so the text names its offset and can
// be read back without knowing the local zone.
QString nowText(StandinServer &server)
{
    return server.state().now().toUTC().toString(Qt::ISODateWithMs);
}

StandinReply ok(const QJsonObject &data)
{
    return StandinReply::json(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("data"), data}});
}

StandinReply badRequest(const QString &reason, const QString &message)
{
    return StandinReply::error(400, reason, message);
}

// Carries no reason code, just the message, unlike the 400 replies.
StandinReply notFound(const QString &message)
{
    return StandinReply::error(404, QString(), message);
}

// The body, and its goal id checked against its format.
struct GoalBody
{
    QJsonObject body;
    // Empty when the body was no object. After a "bad-id" refusal it still holds the text that
    // failed the check.
    QString goalId;
    // When set, the handler has to return it at once and not use the other two fields.
    std::optional<StandinReply> refusal;
};

// The common start of the goal writes. It checks just the form of the id; whether such a goal
// exists is for each handler to find out.
GoalBody readGoalBody(const StandinRequest &request)
{
    bool isObject = false;
    GoalBody out{request.jsonBody(&isObject), {}, std::nullopt};
    if (!isObject) {
        out.refusal = badRequest(QStringLiteral("bad-body"), QStringLiteral("That request could not be read."));
        return out;
    }
    out.goalId = out.body.value(kGoalId).toString();
    if (!isGoalId(out.goalId))
        out.refusal = badRequest(QStringLiteral("bad-id"), QStringLiteral("That goal cannot be found."));
    return out;
}

// ---- the home read

StandinReply crew(StandinServer &server, const StandinRequest &request)
{
    // A state that does not serve the home answers 404 here, before the query is looked at.
    if (!server.state().servesHome())
        return notFound(QStringLiteral("Nothing here."));
    // A local copy: the away summary added below goes into this reply and is not stored in the
    // state.
    QJsonObject payload = ChiefCardItems::servedHome(server.state());
    const QString since = request.query.queryItemValue(QStringLiteral("since"), QUrl::FullyDecoded);
    // Asks whether the parameter is there, not whether it has a value, so an empty "since" is
    // refused as a bad date while a missing one gives the plain home.
    if (request.query.hasQueryItem(QStringLiteral("since"))) {
        const QDateTime from = QDateTime::fromString(since, Qt::ISODateWithMs);
        // A time without "Z" or an offset parses as local time. It is refused because its meaning
        // would depend on the machine's zone.
        if (!from.isValid() || from.timeSpec() == Qt::LocalTime)
            return badRequest(QStringLiteral("bad-date"), QStringLiteral("That time cannot be read."));
        // What happened since the person's last visit: the drafts that
        // expired after it, and how many others were settled meanwhile.
        const QJsonObject away = server.state().servedPayload(QStringLiteral("crew-away"));
        QJsonArray expired;
        for (const QJsonValue &value : away.value(QLatin1String("expired")).toArray()) {
            const QJsonObject draft = value.toObject();
            const QDateTime at = QDateTime::fromString(draft.value(QLatin1String("at")).toString(), Qt::ISODateWithMs);
            // Strictly later: a draft that expired exactly at `since` is left out, and so is one
            // whose time cannot be read.
            if (at.isValid() && at > from)
                expired.append(QJsonObject{{QStringLiteral("pid"), draft.value(QLatin1String("pid"))},
                                           {QStringLiteral("summary"), draft.value(QLatin1String("summary"))}});
        }
        QJsonObject chief = payload.value(QLatin1String("chief")).toObject();
        // Present whenever a valid "since" was sent, with an empty list if nothing expired. The
        // settled number is passed on as it stands and is not filtered by the time.
        chief.insert(QStringLiteral("away"),
                     QJsonObject{{QStringLiteral("expired"), expired},
                                 {QStringLiteral("settled"), away.value(QLatin1String("settled")).toInt()}});
        payload.insert(QStringLiteral("chief"), chief);
    }
    return StandinReply::dash(request, payload);
}

// ---- step edits

// Counts the done steps of a plan into its progress record.
void recount(QJsonObject &progress, const QJsonArray &tasks)
{
    qint64 done = 0;
    for (const QJsonValue &task : tasks)
        if (task.toObject().value(QLatin1String("status")).toString() == u"done")
            ++done;
    QJsonObject steps = progress.value(QLatin1String("steps")).toObject();
    steps.insert(QStringLiteral("done"), done);
    // The total takes in every step whatever its status: one done, one open and one dropped give 1
    // of 3.
    steps.insert(QStringLiteral("total"), tasks.size());
    progress.insert(QStringLiteral("steps"), steps);
    // Progress measured in money keeps its own "done" value, which a step count must not
    // overwrite; its steps are still counted above.
    if (progress.value(QLatin1String("measure")).toString() != u"money")
        progress.insert(QStringLiteral("done"), done);
}

// Brings the home payload in line with a step edit: its goal's revision and
// progress, and the chief items of that step.
void reflectInCrew(StandinServer &server, const QString &goalId, const QString &taskId, const QJsonObject &task,
                   qint64 rev, const QJsonObject &progress)
{
    QJsonObject &crew = server.state().payload(QStringLiteral("crew"));
    QJsonArray goals = crew.value(QLatin1String("goals")).toArray();
    const qsizetype g = indexOf(goals, goalId);
    if (g >= 0) {
        QJsonObject goal = goals.at(g).toObject();
        goal.insert(QStringLiteral("rev"), rev);
        // Only the step counts are taken over from the plan. The rest of the home's own progress
        // record stays, and its own measure decides whether "done" follows.
        QJsonObject shown = goal.value(QLatin1String("progress")).toObject();
        const QJsonObject steps = progress.value(QLatin1String("steps")).toObject();
        shown.insert(QStringLiteral("steps"), steps);
        if (shown.value(QLatin1String("measure")).toString() != u"money")
            shown.insert(QStringLiteral("done"), steps.value(QLatin1String("done")));
        goal.insert(QStringLiteral("progress"), shown);
        goals.replace(g, goal);
        crew.insert(QStringLiteral("goals"), goals);
    }
    // A step that leaves the card (done, or moved past today) is set aside with
    // its place, so opening it again or moving it back puts it where it stood.
    QJsonObject &aside = server.state().crewSetAside();
    QJsonObject chief = crew.value(QLatin1String("chief")).toObject();
    QJsonArray items = chief.value(QLatin1String("items")).toArray();
    const bool open = task.value(QLatin1String("status")).toString() == u"open";
    // The seed's days are placeholders until served: compare the day they stand
    // for, and keep the placeholder so the item follows the calendar.
    const QJsonValue rawDay = task.value(QLatin1String("day"));
    const QString day = server.state().resolve(rawDay).toString();
    const QString today = server.state().today().toString(Qt::ISODate);
    // A "step" item shows while its step is open and due today or earlier; a "waiting" item shows
    // while it is open, whatever the day. Padded ISO days compare as text in calendar order, and
    // an empty day sorts before today, so an undated open step shows.
    const auto shows = [&](const QString &kind) { return open && (kind != u"step" || day <= today); };
    // The kind is part of the test so that other items about the same goal, such as approvals, are
    // not touched.
    const auto thisStep = [&](const QJsonObject &item) {
        const QString kind = item.value(QLatin1String("kind")).toString();
        return (kind == u"step" || kind == u"waiting") && item.value(kGoalId).toString() == goalId
            && item.value(QLatin1String("taskId")).toString() == taskId;
    };
    // Neither id format allows a slash, so two different pairs of goal and step cannot give the
    // same key.
    const QString key = goalId + u'/' + taskId;
    bool listed = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        if (!thisStep(item))
            continue;
        // Set even when the item is set aside just below, so the block after the loop does not put
        // it straight back in the same call.
        listed = true;
        const QString kind = item.value(QLatin1String("kind")).toString();
        item.insert(QStringLiteral("day"), rawDay);
        // Lateness applies to "step" items alone. An undated step is not late, though an empty
        // text would sort before today.
        if (kind == u"step")
            item.insert(QStringLiteral("late"), !day.isEmpty() && day < today);
        if (shows(kind)) {
            items.replace(i, item);
            continue;
        }
        // Remembers the index at the moment of removal. Stepping back with i-- then makes the loop
        // look at the row that slid into the gap.
        aside.insert(key, QJsonObject{{QStringLiteral("at"), i}, {QStringLiteral("item"), item}});
        items.removeAt(i--);
    }
    if (!listed && aside.contains(key)) {
        const QJsonObject held = aside.value(key).toObject();
        QJsonObject item = held.value(QLatin1String("item")).toObject();
        const QString kind = item.value(QLatin1String("kind")).toString();
        // If the item still may not show, it stays set aside for a later edit. A step done and
        // then reopened with a future day waits until it is moved to today or earlier.
        if (shows(kind)) {
            // The held copy has the day from when it left, so the day and the late mark are set
            // anew before it returns.
            item.insert(QStringLiteral("day"), rawDay);
            if (kind == u"step")
                item.insert(QStringLiteral("late"), !day.isEmpty() && day < today);
            // The list may have shrunk meanwhile: an item held from index 4 goes to index 2, the
            // end, when two items are left.
            items.insert(qBound(qsizetype(0), qsizetype(held.value(QLatin1String("at")).toInteger()), items.size()),
                         item);
            aside.remove(key);
        }
    }
    chief.insert(QStringLiteral("items"), items);
    crew.insert(QStringLiteral("chief"), chief);
}

// Edits one step's status or day, or both. It first checks all fields, then changes the plan,
// raises the revision and last brings the home in line, because reflectInCrew needs the finished
// step, progress and revision.
StandinReply taskSet(StandinServer &server, const StandinRequest &request)
{
    const GoalBody in = readGoalBody(request);
    if (in.refusal)
        return *in.refusal;
    const QString taskId = in.body.value(QLatin1String("taskId")).toString();
    if (!isStepId(taskId))
        return badRequest(QStringLiteral("bad-id"), QStringLiteral("That step cannot be found."));
    // A value that is missing or no object turns into an empty object, so it gets the same refusal
    // as an empty one.
    const QJsonObject fields = in.body.value(QLatin1String("fields")).toObject();
    if (fields.isEmpty())
        return badRequest(QStringLiteral("bad-fields"), QStringLiteral("Nothing to change."));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() == u"status") {
            const QString status = it.value().toString();
            if (status != u"open" && status != u"done")
                return badRequest(QStringLiteral("bad-status"), QStringLiteral("A step is open or done."));
        } else if (it.key() == u"day") {
            // An empty text is allowed and clears the day; null or a number is refused.
            if (!it.value().isString() || (!it.value().toString().isEmpty() && !isDay(it.value().toString())))
                return badRequest(QStringLiteral("bad-date"), QStringLiteral("That day cannot be read."));
        } else {
            return badRequest(QStringLiteral("bad-fields"), QStringLiteral("Only the status and the day change here."));
        }
    }

    QJsonObject &payload = server.state().payload(QStringLiteral("goals"));
    QJsonArray plans = payload.value(QLatin1String("goals")).toArray();
    const qsizetype p = indexOf(plans, in.goalId);
    if (p < 0)
        return notFound(QStringLiteral("That goal cannot be found."));
    QJsonObject plan = plans.at(p).toObject();
    // Goal-close sets this state on the plan, and goal-reopen sets it back to active, after which
    // steps can be edited again.
    if (plan.value(QLatin1String("goal")).toObject().value(QLatin1String("state")).toString() == u"archived")
        return StandinReply::error(409, QStringLiteral("conflict"), QStringLiteral("That goal is closed."));
    QJsonArray tasks = plan.value(QLatin1String("tasks")).toArray();
    const qsizetype t = indexOf(tasks, taskId);
    if (t < 0)
        return notFound(QStringLiteral("That step cannot be found."));

    QJsonObject task = tasks.at(t).toObject();
    if (fields.contains(QLatin1String("status"))) {
        const QString status = fields.value(QLatin1String("status")).toString();
        task.insert(QStringLiteral("status"), status);
        // The time follows the status: it is written on "done", also when the step was done
        // before, and removed on "open", so an open step carries no old time.
        if (status == u"done")
            task.insert(QStringLiteral("doneAt"), nowText(server));
        else
            task.remove(QStringLiteral("doneAt"));
    }
    if (fields.contains(QLatin1String("day")))
        task.insert(QStringLiteral("day"), fields.value(QLatin1String("day")));
    // The nested copies are stored from the inside out: task into tasks, tasks and progress into
    // the plan, plan into the payload.
    tasks.replace(t, task);
    plan.insert(QStringLiteral("tasks"), tasks);
    QJsonObject progress = plan.value(QLatin1String("progress")).toObject();
    recount(progress, tasks);
    plan.insert(QStringLiteral("progress"), progress);
    plans.replace(p, plan);
    payload.insert(QStringLiteral("goals"), plans);
    // Comes after the plans are stored, because the bump works on the state. Storing `plans`
    // afterwards would put the old revision back.
    const qint64 rev = GoalRevision::bump(server.state(), in.goalId);
    reflectInCrew(server, in.goalId, taskId, task, rev, progress);

    // The stored day may still be a placeholder, so the step is resolved for the reply and the
    // client gets a real day.
    return ok(QJsonObject{{kGoalId, in.goalId},
                          {QStringLiteral("taskId"), taskId},
                          {QStringLiteral("rev"), rev},
                          {QStringLiteral("task"), server.state().resolve(task)}});
}

// ---- outcome

// "No, for now" takes the goal's open steps off the person's lists: they are
// dropped on the plan (marked as dropped by the answer) and leave the
// home's items. "Ask again" opens the ones that answer dropped again.
void setAsideOpenSteps(StandinServer &server, const QString &goalId, bool back)
{
    // Marks the steps this answer dropped, so that "Ask again" opens just those and leaves steps
    // dropped for another reason as they are.
    static const QString by = QStringLiteral("droppedBy");
    // Filled only when steps are being dropped. It tells the second half which of the home's items
    // have to go.
    QSet<QString> dropped;
    GoalRevision::editPlan(server.state(), goalId, [&](QJsonObject &plan) {
        QJsonArray tasks = plan.value(QLatin1String("tasks")).toArray();
        for (qsizetype i = 0; i < tasks.size(); ++i) {
            QJsonObject task = tasks.at(i).toObject();
            // A step without a status counts as open, so it is dropped along with the others.
            const QString status = task.value(QLatin1String("status")).toString(QStringLiteral("open"));
            if (!back && status == u"open") {
                task.insert(QStringLiteral("status"), QStringLiteral("dropped"));
                task.insert(by, QStringLiteral("outcome"));
                dropped.insert(task.value(QLatin1String("id")).toString());
            } else if (back && status == u"dropped" && task.value(by).toString() == u"outcome") {
                task.insert(QStringLiteral("status"), QStringLiteral("open"));
                task.remove(by);
            } else {
                continue;
            }
            tasks.replace(i, task);
        }
        plan.insert(QStringLiteral("tasks"), tasks);
    });
    // Empty on the way back, and also when no step was open. In both cases no item of the home has
    // to be filtered out.
    if (dropped.isEmpty())
        return;
    QJsonObject &crew = server.state().payload(QStringLiteral("crew"));
    QJsonObject chief = crew.value(QLatin1String("chief")).toObject();
    QJsonArray kept;
    for (const QJsonValue &value : chief.value(QLatin1String("items")).toArray()) {
        const QJsonObject item = value.toObject();
        const QString kind = item.value(QLatin1String("kind")).toString();
        if ((kind == u"step" || kind == u"waiting") && item.value(kGoalId).toString() == goalId
            && dropped.contains(item.value(QLatin1String("taskId")).toString()))
            continue;
        kept.append(item);
    }
    chief.insert(QStringLiteral("items"), kept);
    crew.insert(QStringLiteral("chief"), chief);
}

// Records the person's answer on how a goal ended. "met", "missed" and "open" write the answer,
// progress and status word; "dismiss" takes away the suggestion and leaves the recorded answer
// standing.
StandinReply outcome(StandinServer &server, const StandinRequest &request)
{
    const GoalBody in = readGoalBody(request);
    if (in.refusal)
        return *in.refusal;
    const QString state = in.body.value(QLatin1String("state")).toString();
    if (state != u"met" && state != u"missed" && state != u"open" && state != u"dismiss")
        return badRequest(QStringLiteral("bad-state"), QStringLiteral("That answer cannot be recorded."));

    QJsonObject &crew = server.state().payload(QStringLiteral("crew"));
    QJsonArray goals = crew.value(QLatin1String("goals")).toArray();
    const qsizetype g = indexOf(goals, in.goalId);
    if (g < 0)
        return notFound(QStringLiteral("That goal cannot be found."));
    QJsonObject goal = goals.at(g).toObject();
    // Compared with the higher revision of plan and home, so a client may send the number from
    // either read. Leaving baseRev out skips the check.
    const qint64 rev = GoalRevision::current(server.state(), in.goalId);
    const QJsonValue baseRev = in.body.value(QLatin1String("baseRev"));
    if (!baseRev.isUndefined() && (!baseRev.isDouble() || baseRev.toInteger() != rev))
        return StandinReply::error(409, QStringLiteral("conflict"),
                                   QStringLiteral("The goal changed since you looked."));

    QJsonObject recorded = goal.value(QLatin1String("outcome")).toObject();
    QJsonObject progress = goal.value(QLatin1String("progress")).toObject();
    if (state == u"dismiss") {
        // Just the suggestion goes; state, decision time, progress, status and top stay as they
        // were.
        recorded.remove(QStringLiteral("suggested"));
    } else {
        recorded.insert(QStringLiteral("state"), state);
        // Going back to "open" empties the time, as there is no longer a decision to date.
        recorded.insert(QStringLiteral("decidedAt"), state == u"open" ? QString() : nowText(server));
        recorded.remove(QStringLiteral("suggested"));
        progress.insert(QStringLiteral("state"), state == u"open" ? QStringLiteral("open") : state);
        goal.insert(QStringLiteral("status"),
                    state == u"missed"    ? QJsonObject{{QStringLiteral("word"), QStringLiteral("missed")},
                                                     {QStringLiteral("since"), nowText(server)}}
                        : state == u"met" ? QJsonObject{{QStringLiteral("word"), QStringLiteral("done")}}
                                          : QJsonObject{{QStringLiteral("word"), QStringLiteral("on-track")}});
        goal.insert(QStringLiteral("top"),
                    state == u"open" ? QJsonObject{{QStringLiteral("kind"), QStringLiteral("none")}}
                                     : QJsonObject{{QStringLiteral("kind"), QStringLiteral("missed")}});
    }
    goal.insert(QStringLiteral("outcome"), recorded);
    goal.insert(QStringLiteral("progress"), progress);
    goals.replace(g, goal);
    // Stored before the two calls below, which work on the state themselves. Inserting this local
    // list after the bump would undo the new revision.
    crew.insert(QStringLiteral("goals"), goals);
    // Only "missed" drops the open steps and only "open" brings them back; "met" and "dismiss"
    // leave the steps alone.
    if (state == u"missed" || state == u"open")
        setAsideOpenSteps(server, in.goalId, state == u"open");
    const qint64 next = GoalRevision::bump(server.state(), in.goalId);
    return ok(QJsonObject{{kGoalId, in.goalId}, {QStringLiteral("state"), state}, {QStringLiteral("rev"), next}});
}

// ---- guardrails

StandinReply guard(StandinServer &server, const StandinRequest &request)
{
    // Changes a goal's guardrails, either its weekly budget or one waiting hand-off. Both branches
    // edit local copies and add an event; the shared lines at the end store them, so a refusal
    // inside a branch leaves the state unchanged.
    const GoalBody in = readGoalBody(request);
    if (in.refusal)
        return *in.refusal;
    const QString op = in.body.value(QLatin1String("op")).toString();
    if (op != u"budget" && op != u"handoff")
        return badRequest(QStringLiteral("bad-op"), QStringLiteral("That change is not known."));

    QJsonObject &crew = server.state().payload(QStringLiteral("crew"));
    QJsonArray goals = crew.value(QLatin1String("goals")).toArray();
    const qsizetype g = indexOf(goals, in.goalId);
    if (g < 0)
        return notFound(QStringLiteral("That goal cannot be found."));
    QJsonObject goal = goals.at(g).toObject();
    QJsonObject block = goal.value(QLatin1String("guard")).toObject();
    // The budget object is what marks a goal as having guardrails. Without it a hand-off is
    // refused as well.
    if (!block.value(QLatin1String("budget")).isObject())
        return notFound(QStringLiteral("That goal has no guardrails."));
    QJsonArray events = block.value(QLatin1String("events")).toArray();

    if (op == u"budget") {
        const QJsonValue usd = in.body.value(QLatin1String("usd"));
        const double amount = usd.toDouble(-1);
        // Whole dollars from 1 to 1000, both included: 25.5 differs from its floor of 25 and is
        // refused, as are 0 and 1001. Text that looks like a number fails the isDouble test.
        if (!usd.isDouble() || amount != std::floor(amount) || amount < 1 || amount > 1000)
            return badRequest(QStringLiteral("bad-amount"), QStringLiteral("A weekly budget is 1 to 1,000 dollars."));
        QJsonObject budget = block.value(QLatin1String("budget")).toObject();
        budget.insert(QStringLiteral("cap"), amount);
        budget.insert(QStringLiteral("owner"), true);
        // A pause is lifted only when the new cap lies above what was spent. With 40 spent, a cap
        // of 50 lifts it, while a cap of 40 leaves the pause and its resume time as they are.
        if (budget.value(QLatin1String("spent")).toDouble() < amount) {
            budget.insert(QStringLiteral("paused"), false);
            budget.insert(QStringLiteral("resumes"), QString());
        }
        block.insert(QStringLiteral("budget"), budget);
        // Events are kept newest first, so a new one goes to the front.
        events.prepend(
            QJsonObject{{QStringLiteral("ts"), nowText(server)},
                        {QStringLiteral("event"), QStringLiteral("budget")},
                        {QStringLiteral("text"), QStringLiteral("Weekly budget set to $%1.").arg(qint64(amount))}});
    } else {
        const QString hid = in.body.value(QLatin1String("hid")).toString();
        const QString decision = in.body.value(QLatin1String("decision")).toString();
        if (decision != u"approve" && decision != u"decline")
            return badRequest(QStringLiteral("bad-decision"), QStringLiteral("A hand-off is approved or declined."));
        QJsonArray handoffs = block.value(QLatin1String("handoffs")).toArray();
        // Hand-offs are found by their "hid" field, named here in place of the default. An empty
        // hid is not looked up and ends in the 404.
        const qsizetype h = hid.isEmpty() ? -1 : indexOf(handoffs, hid, QStringLiteral("hid"));
        if (h < 0)
            return notFound(QStringLiteral("That hand-off is no longer waiting."));
        const QJsonObject handoff = handoffs.at(h).toObject();
        // A blocked hand-off cannot go through, but it can always be declined.
        if (decision == u"approve" && !handoff.value(QLatin1String("canApprove")).toBool())
            return StandinReply::error(409, QStringLiteral("blocked"), QStringLiteral("That hand-off is blocked."));
        // Approved or declined, the hand-off leaves the list, so a second answer to it gets the
        // 404 above.
        handoffs.removeAt(h);
        block.insert(QStringLiteral("handoffs"), handoffs);
        const QString title = handoff.value(QLatin1String("title")).toString();
        // Title and receiver go in through a single arg call, so a title that itself contains "%2"
        // is not filled in by mistake.
        const QString text = decision == u"approve"
            ? QStringLiteral("Handed \"%1\" to %2.").arg(title, handoff.value(QLatin1String("toTitle")).toString())
            : QStringLiteral("Kept \"%1\" here.").arg(title);
        events.prepend(QJsonObject{{QStringLiteral("ts"), nowText(server)},
                                   {QStringLiteral("event"), QStringLiteral("handoff")},
                                   {QStringLiteral("text"), text}});
    }
    block.insert(QStringLiteral("events"), events);
    goal.insert(QStringLiteral("guard"), block);
    goals.replace(g, goal);
    crew.insert(QStringLiteral("goals"), goals);
    // Resolved for the reply alone; the stored block keeps its placeholders.
    return ok(QJsonObject{{kGoalId, in.goalId}, {QStringLiteral("guard"), server.state().resolve(block)}});
}

} // namespace

// One read and three writes on the same state, so the next crew read shows what a write changed.
// The handlers hold the server by reference, and it has to outlive them.
void registerGoalRoutes(StandinServer &server)
{
    const QString dash = QStringLiteral("/api/dash/");
    server.route("GET", dash + QLatin1String("crew"), Access::Seat,
                 [&server](const StandinRequest &request) { return crew(server, request); });
    server.route("POST", dash + QLatin1String("goal-task-set"), Access::Seat,
                 [&server](const StandinRequest &request) { return taskSet(server, request); });
    server.route("POST", dash + QLatin1String("goal-outcome"), Access::Seat,
                 [&server](const StandinRequest &request) { return outcome(server, request); });
    server.route("POST", dash + QLatin1String("goal-guard"), Access::Seat,
                 [&server](const StandinRequest &request) { return guard(server, request); });
}
