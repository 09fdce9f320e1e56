// The stand-in's closing writes: "goal-close" moves an open goal of the home
// payload to its closed goals (a plaque when done, waiting when paused) and
// archives its plan; "goal-reopen" brings a closed goal back while the goal
// cap allows.
#include "ChiefCardItems.h"
#include "GoalRevision.h"
#include "JsonRows.h"
#include "Routes.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using JsonRows::indexOf;

using Access = StandinServer::Access;

const QString kGoalId = QStringLiteral("goalId");
// Open-goal records of closed goals, kept so a reopen restores them whole.
const QString kShelved = QStringLiteral("closed-goals");

StandinReply ok(const QJsonObject &data)
{
    return StandinReply::json(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("data"), data}});
}

// Two to 32 characters, beginning with a lower-case letter: "a" is too short and "Run" has a
// capital. The expression is static, so it is compiled once, on the first call.
bool isGoalId(const QString &id)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[a-z][a-z0-9-]{1,31}")));
    return re.match(id).hasMatch();
}

// Sets the state on the plan's inner "goal" object. An object in `closed` is stored beside it;
// another value, such as the null that reopen passes, removes the old closing note. A goal without
// a plan is left alone, as editPlan then does nothing.
void setPlanState(StandinServer &server, const QString &id, const QString &state, const QJsonValue &closed)
{
    GoalRevision::editPlan(server.state(), id, [&](QJsonObject &plan) {
        QJsonObject goal = plan.value(QLatin1String("goal")).toObject();
        goal.insert(QStringLiteral("state"), state);
        if (closed.isObject())
            goal.insert(QStringLiteral("closed"), closed);
        else
            goal.remove(QStringLiteral("closed"));
        plan.insert(QStringLiteral("goal"), goal);
    });
}

// Counts the plan's steps with status "done". A goal without a plan has 0, so it can still be
// closed.
qint64 doneSteps(StandinServer &server, const QString &id)
{
    const QJsonArray list = server.state().payload(QStringLiteral("goals")).value(QLatin1String("goals")).toArray();
    const qsizetype p = indexOf(list, id);
    qint64 done = 0;
    if (p >= 0)
        for (const QJsonValue &task : list.at(p).toObject().value(QLatin1String("tasks")).toArray())
            if (task.toObject().value(QLatin1String("status")).toString() == u"done")
                ++done;
    return done;
}

// Derives the counts from the two lists in `crew`, so both must be written back before the call.
// Three open goals with two done and one paused give active 3, done 2, paused 1. Other entries of
// "counts" stay, among them "max", which reopen reads as the cap.
void recount(QJsonObject &crew)
{
    const QJsonArray closed = crew.value(QLatin1String("closed")).toArray();
    qint64 done = 0;
    qint64 paused = 0;
    for (const QJsonValue &value : closed) {
        const QString why = value.toObject().value(QLatin1String("why")).toString();
        done += why == u"done";
        paused += why == u"paused";
    }
    QJsonObject counts = crew.value(QLatin1String("counts")).toObject();
    counts.insert(QStringLiteral("active"), crew.value(QLatin1String("goals")).toArray().size());
    counts.insert(QStringLiteral("done"), done);
    counts.insert(QStringLiteral("paused"), paused);
    crew.insert(QStringLiteral("counts"), counts);
}

// Closes an open goal in steps that depend on their order: build the plaque record, shelve the
// goal's entry, move it between the lists, recount, archive the plan and raise the revision. The
// checks come before the first write, so a refusal changes nothing.
StandinReply close(StandinServer &server, const StandinRequest &request)
{
    bool isObject = false;
    const QJsonObject body = request.jsonBody(&isObject);
    const QString id = body.value(kGoalId).toString();
    if (!isObject || !isGoalId(id))
        return StandinReply::error(400, QStringLiteral("bad-id"), QStringLiteral("That goal cannot be found."));
    const QString why = body.value(QLatin1String("why")).toString();
    if (why != u"done" && why != u"paused")
        return StandinReply::error(400, QStringLiteral("bad-why"), QStringLiteral("A goal is finished or paused."));

    StandinState &state = server.state();
    QJsonObject &crew = state.payload(QStringLiteral("crew"));
    QJsonArray goals = crew.value(QLatin1String("goals")).toArray();
    const qsizetype g = indexOf(goals, id);
    if (g < 0)
        return StandinReply::error(404, QString(), QStringLiteral("That goal cannot be found."));
    const QJsonObject goal = goals.at(g).toObject();
    const QJsonValue baseRev = body.value(QLatin1String("baseRev"));
    // baseRev may be left out, which skips the check. When it is sent, it must be a number equal
    // to the goal's present revision; null or text counts as a conflict too.
    if (!baseRev.isUndefined() && (!baseRev.isDouble() || baseRev.toInteger() != GoalRevision::current(state, id)))
        return StandinReply::error(409, QStringLiteral("conflict"),
                                   QStringLiteral("The goal changed since you looked."));

    const QDate today = state.today();
    // The seeded creation time may be a placeholder, so it is resolved before it is parsed.
    const QDateTime created
        = QDateTime::fromString(state.resolve(goal.value(QLatin1String("created"))).toString(), Qt::ISODateWithMs);
    // Both ends count: created on the 1st and closed on the 3rd gives 2 + 1 = 3 days. A goal
    // created today gives 1, and the lower bound holds that 1 for a creation day in the future. An
    // unreadable time also gives 1.
    const qint64 days = created.isValid() ? std::max<qint64>(1, created.date().daysTo(today) + 1) : 1;
    // Only a finished goal keeps an engraving; one sent along with a pause is dropped.
    const QString engraving = why == u"done" ? body.value(QLatin1String("engraving")).toString() : QString();
    QJsonObject record{{QStringLiteral("id"), id},
                       {QStringLiteral("title"), goal.value(QLatin1String("title"))},
                       {QStringLiteral("why"), why},
                       {QStringLiteral("at"), today.toString(Qt::ISODate)},
                       {QStringLiteral("engraving"), engraving},
                       {QStringLiteral("steps"), doneSteps(server, id)},
                       {QStringLiteral("days"), days},
                       {QStringLiteral("helper"), goal.value(QLatin1String("helper"))}};

    QJsonObject &shelved = state.payload(kShelved);
    // The whole entry is kept because the closed record carries just a few of its fields, and
    // reopen needs the rest.
    shelved.insert(id, goal);
    ChiefCardItems::setGoalAside(state, id);
    goals.removeAt(g);
    crew.insert(QStringLiteral("goals"), goals);
    QJsonArray closed = crew.value(QLatin1String("closed")).toArray();
    // The newest closing stands first.
    closed.prepend(record);
    crew.insert(QStringLiteral("closed"), closed);
    recount(crew);
    setPlanState(server, id, QStringLiteral("archived"),
                 QJsonObject{{QStringLiteral("why"), why},
                             {QStringLiteral("at"), record.value(QLatin1String("at"))},
                             {QStringLiteral("engraving"), engraving}});
    // The goal has left the open list by now, so only the plan's revision moves. With both at 4,
    // the plan goes to 5 and the shelved entry stays at 4; the bump in reopen then lifts both to
    // 6.
    GoalRevision::bump(state, id);
    return ok(QJsonObject{{kGoalId, id}, {QStringLiteral("closed"), record}});
}

// Undoes a close: the shelved entry returns to the open goals, the closed record goes and the plan
// becomes active. It joins the end of the list, not its former place.
StandinReply reopen(StandinServer &server, const StandinRequest &request)
{
    bool isObject = false;
    const QJsonObject body = request.jsonBody(&isObject);
    const QString id = body.value(kGoalId).toString();
    if (!isObject || !isGoalId(id))
        return StandinReply::error(400, QStringLiteral("bad-id"), QStringLiteral("That goal cannot be found."));
    StandinState &state = server.state();
    QJsonObject &crew = state.payload(QStringLiteral("crew"));
    QJsonArray closed = crew.value(QLatin1String("closed")).toArray();
    const qsizetype c = indexOf(closed, id);
    if (c < 0)
        return StandinReply::error(404, QString(), QStringLiteral("That goal is not closed."));
    QJsonArray goals = crew.value(QLatin1String("goals")).toArray();
    // The cap comes from the home's counts, or is 12 when they have none. At a cap of 12, a reopen
    // with 11 open goals passes and one with 12 is refused before a write.
    const qint64 cap = crew.value(QLatin1String("counts")).toObject().value(QLatin1String("max")).toInteger(12);
    if (goals.size() >= cap)
        return StandinReply::error(409, QStringLiteral("full"), QString());

    const QJsonObject record = closed.at(c).toObject();
    QJsonObject &shelved = state.payload(kShelved);
    QJsonObject goal = shelved.value(id).toObject();
    // A goal that was not closed through close has no shelved entry, so a small one is built from
    // its closed record.
    if (goal.isEmpty())
        goal = QJsonObject{{QStringLiteral("id"), id},
                           {QStringLiteral("rev"), 1},
                           {QStringLiteral("title"), record.value(QLatin1String("title"))},
                           {QStringLiteral("helper"), record.value(QLatin1String("helper"))}};
    shelved.remove(id);
    closed.removeAt(c);
    crew.insert(QStringLiteral("closed"), closed);
    goals.append(goal);
    crew.insert(QStringLiteral("goals"), goals);
    recount(crew);
    ChiefCardItems::bringGoalBack(state, id);
    setPlanState(server, id, QStringLiteral("active"), QJsonValue());
    // Comes after the goal is back in the crew list, so the bump finds both records and gives them
    // the same revision, above the higher of the two.
    GoalRevision::bump(state, id);
    return ok(QJsonObject{{kGoalId, id}});
}

} // namespace

// Both handlers refer to the server, which must outlive them. They work as a pair through the
// "closed-goals" payload: what close shelves there, reopen takes out again.
void registerGoalCloseRoutes(StandinServer &server)
{
    const QString dash = QStringLiteral("/api/dash/");
    server.route("POST", dash + QLatin1String("goal-close"), Access::Seat,
                 [&server](const StandinRequest &request) { return close(server, request); });
    server.route("POST", dash + QLatin1String("goal-reopen"), Access::Seat,
                 [&server](const StandinRequest &request) { return reopen(server, request); });
}
