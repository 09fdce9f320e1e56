// Adding a step to a goal's plan from the add-step sheet.
#include "GoalRevision.h"
#include "Routes.h"
#include "StandinServer.h"

#include <QDate>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

using Access = StandinServer::Access;

// Measured on the trimmed title in UTF-16 units, as QString counts them: 200 pass, 201 are
// refused, and an emoji outside the basic plane counts as two.
constexpr int kTitleMax = 200;

bool wholeMatch(const char *pattern, const QString &text)
{
    // Anchoring makes the pattern cover the whole text. Without it "x2026-01-05y" would pass the
    // day check, because a match inside the text would be enough.
    const QRegularExpression re(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
    return re.match(text).hasMatch();
}

StandinReply refuse(int status, const QString &reason, const QString &message)
{
    return StandinReply::error(status, reason, message);
}

// A plan's progress counts its steps: one more open step to go.
QJsonObject grown(QJsonObject progress, qsizetype steps)
{
    // A missing "steps" object reads as an empty one and is built here. The done count is kept
    // when present: 2 of 5 with a sixth step becomes 2 of 6.
    QJsonObject counted = progress.value(QLatin1String("steps")).toObject();
    counted.insert(QStringLiteral("total"), steps);
    if (!counted.contains(QLatin1String("done")))
        counted.insert(QStringLiteral("done"), 0);
    progress.insert(QStringLiteral("steps"), counted);
    // Progress measured in money keeps its own total and segments, as those are not step counts.
    // Any other measure, or none, gets the new step count in both.
    if (progress.value(QLatin1String("measure")).toString() != u"money") {
        progress.insert(QStringLiteral("total"), steps);
        progress.insert(QStringLiteral("segments"), steps);
    }
    return progress;
}

// The home follows (its revision moved with the plan's): the goal's progress,
// and a step due today or late joins the card after its other steps.
void reflectInHome(StandinServer &server, const QString &goalId, const QJsonObject &step, qsizetype steps)
{
    StandinState &state = server.state();
    QJsonObject &crew = state.payload(QStringLiteral("crew"));
    QJsonArray goals = crew.value(QLatin1String("goals")).toArray();
    // Qt's JSON getters return copies, so the changed goal goes back into the array and the array
    // back into crew. Skipping either write would lose the new progress.
    for (qsizetype i = 0; i < goals.size(); ++i) {
        QJsonObject goal = goals.at(i).toObject();
        if (goal.value(QLatin1String("id")).toString() != goalId)
            continue;
        goal.insert(QStringLiteral("progress"), grown(goal.value(QLatin1String("progress")).toObject(), steps));
        goals.replace(i, goal);
    }
    crew.insert(QStringLiteral("goals"), goals);

    // A step without a day gives an invalid date, so it stops here like one due later: the goal's
    // progress has changed, but the card has not.
    const QDate day = QDate::fromString(step.value(QLatin1String("day")).toString(), Qt::ISODate);
    if (!day.isValid() || day > state.today())
        return;
    QJsonObject chief = crew.value(QLatin1String("chief")).toObject();
    QJsonArray items = chief.value(QLatin1String("items")).toArray();
    // The place ends up just behind the last approval or step. For approval, step, other it is 2;
    // with neither kind on the card it stays 0, the front.
    qsizetype at = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString kind = items.at(i).toObject().value(QLatin1String("kind")).toString();
        if (kind == u"approval" || kind == u"step")
            at = i + 1;
    }
    items.insert(at, QJsonObject{{QStringLiteral("kind"), QStringLiteral("step")},
                                 {QStringLiteral("goalId"), goalId},
                                 {QStringLiteral("taskId"), step.value(QLatin1String("id"))},
                                 {QStringLiteral("title"), step.value(QLatin1String("title"))},
                                 {QStringLiteral("day"), step.value(QLatin1String("day"))},
                                 {QStringLiteral("late"), day < state.today()}});
    chief.insert(QStringLiteral("items"), items);
    crew.insert(QStringLiteral("chief"), chief);
}

// Every check comes before the first write, so a refused request leaves the plans and the home as
// they were.
StandinReply addTask(StandinServer &server, const StandinRequest &request)
{
    bool isObject = false;
    const QJsonObject body = request.jsonBody(&isObject);
    const QString goalId = body.value(QLatin1String("goalId")).toString();
    // Ids have 2 to 32 characters and start with a lowercase letter. A missing or non-text id
    // reads as empty and fails here too.
    if (!isObject || !wholeMatch("[a-z][a-z0-9-]{1,31}", goalId))
        return refuse(400, QStringLiteral("bad-id"), QStringLiteral("That goal cannot be found."));
    const QJsonObject task = body.value(QLatin1String("task")).toObject();
    const QString title = task.value(QLatin1String("title")).toString().trimmed();
    if (title.isEmpty() || title.size() > kTitleMax)
        return refuse(400, QStringLiteral("bad-title"), QStringLiteral("Give the step a short title."));
    // Leaving the day out is fine, but null counts as present and is refused. The pattern fixes
    // the shape and QDate checks the calendar: "2026-02-30" passes the first and fails the second.
    const QJsonValue day = task.value(QLatin1String("day"));
    if (!day.isUndefined()
        && (!day.isString() || !wholeMatch("[0-9]{4}-[0-9]{2}-[0-9]{2}", day.toString())
            || !QDate::fromString(day.toString(), Qt::ISODate).isValid()))
        return refuse(400, QStringLiteral("bad-date"), QStringLiteral("That day cannot be read."));

    QJsonObject &payload = server.state().payload(QStringLiteral("goals"));
    QJsonArray plans = payload.value(QLatin1String("goals")).toArray();
    qsizetype at = -1;
    for (qsizetype i = 0; i < plans.size(); ++i) {
        if (plans.at(i).toObject().value(QLatin1String("id")).toString() == goalId)
            at = i;
    }
    if (at < 0)
        return refuse(404, QString(), QStringLiteral("That goal cannot be found."));
    QJsonObject plan = plans.at(at).toObject();
    if (plan.value(QLatin1String("goal")).toObject().value(QLatin1String("state")).toString() == u"archived")
        return refuse(409, QStringLiteral("conflict"), QStringLiteral("That goal is closed."));

    // The id is a random 32-bit number as eight hex digits, padded with zeros: 0x1a2b gives
    // "t-00001a2b".
    QJsonObject step{
        {QStringLiteral("id"),
         QStringLiteral("t-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))},
        {QStringLiteral("title"), title},
        {QStringLiteral("status"), QStringLiteral("open")},
    };
    if (day.isString())
        step.insert(QStringLiteral("day"), day);
    QJsonArray tasks = plan.value(QLatin1String("tasks")).toArray();
    tasks.append(step);
    plan.insert(QStringLiteral("tasks"), tasks);
    // The size is read after the append, so it includes the new step; the same count goes to the
    // home below, which keeps both in agreement.
    plan.insert(QStringLiteral("progress"), grown(plan.value(QLatin1String("progress")).toObject(), tasks.size()));
    plans.replace(at, plan);
    payload.insert(QStringLiteral("goals"), plans);
    // The payload reference is not used from here on. It points into a hash, and a later payload()
    // call that adds a name could move the entries.
    const qint64 rev = GoalRevision::bump(server.state(), goalId);
    reflectInHome(server, goalId, step, tasks.size());
    return StandinReply::json(
        {{QStringLiteral("ok"), true},
         {QStringLiteral("data"),
          QJsonObject{
              {QStringLiteral("goalId"), goalId}, {QStringLiteral("rev"), rev}, {QStringLiteral("task"), step}}}});
}

} // namespace

void registerStepAddRoutes(StandinServer &server)
{
    server.route("POST", QStringLiteral("/api/dash/goal-task-add"), Access::Seat,
                 [&server](const StandinRequest &request) { return addTask(server, request); });
}
