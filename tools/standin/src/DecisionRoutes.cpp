// Decisions on drafts and the person's review of held memory notes.
//
// "resolve" takes a draft off the approvals list; a draft decided before (or
// never listed) is refused with the reason "already", as the service does when
// another device got there first. Each decision and cancel reason is noted in
// the internal payload "decision-log" for tests to read.
#include "JsonRows.h"
#include "Routes.h"
#include "StandinServer.h"

#include <QJsonArray>

namespace {

using Access = StandinServer::Access;

const QString kApprovals = QStringLiteral("approvals");
const QString kMemory = QStringLiteral("memory-facts");
// Holds "handled", a map from pid to the action taken, and "reasons", a list of pid and reason
// rows in the order they came in.
const QString kLog = QStringLiteral("decision-log");

StandinReply bad(const QString &message)
{
    return StandinReply::error(400, QStringLiteral("bad"), message);
}

StandinReply ok()
{
    return StandinReply::json(QJsonObject{{QStringLiteral("ok"), true}});
}

// The goal's top once its draft is decided: its first open step by day, late
// when that day has passed.
QJsonObject nextTop(const StandinServer &server, const QString &goalId)
{
    // The served form has its day placeholders turned into real days. The raw payload may still
    // hold placeholders, which can neither be compared with each other nor parsed as a date.
    const QJsonObject goals = server.state().servedPayload(QStringLiteral("goals"));
    QJsonObject first;
    for (const QJsonValue &plan : goals.value(QLatin1String("goals")).toArray()) {
        if (plan.toObject().value(QLatin1String("id")).toString() != goalId)
            continue;
        for (const QJsonValue &value : plan.toObject().value(QLatin1String("tasks")).toArray()) {
            const QJsonObject task = value.toObject();
            // ISO days sort as text in calendar order, so a plain string comparison finds the
            // earliest. Two open steps on the same day keep the one listed first, because the
            // comparison is strict. With open steps on the 10th and the 8th, the 10th is taken
            // first and then replaced by the 8th.
            if (task.value(QLatin1String("status")).toString() == QLatin1String("open")
                && (first.isEmpty()
                    || task.value(QLatin1String("day")).toString() < first.value(QLatin1String("day")).toString()))
                first = task;
        }
    }
    // No open step, or no plan for this goal, gives an empty object, which the caller stores as
    // the goal's top.
    if (first.isEmpty())
        return {};
    const QDate day = QDate::fromString(first.value(QLatin1String("day")).toString(), Qt::ISODate);
    // A step due today is still "next"; it turns "late" from the day after. Only the kind and the
    // step's id go into the home payload, so no resolved day is written over a placeholder.
    return {{QStringLiteral("kind"), day < server.state().today() ? QStringLiteral("late") : QStringLiteral("next")},
            {QStringLiteral("taskId"), first.value(QLatin1String("id"))}};
}

// A decided draft no longer waits on the home either: its chief item goes,
// the counts follow, and a goal whose top it was moves on to its next step.
void dropFromHome(StandinServer &server, const QString &pid)
{
    // QJson values are copies: "chief", its items and the goals are each changed locally and then
    // inserted back into this reference. Leaving out one of those inserts would lose the change
    // without an error.
    QJsonObject &crew = server.state().payload(QStringLiteral("crew"));
    QJsonObject chief = crew.value(QLatin1String("chief")).toObject();
    QJsonArray items = chief.value(QLatin1String("items")).toArray();
    // Walking from the end keeps the indexes still to be visited valid when a row is removed, and
    // drops repeated items of the same draft too.
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const QJsonObject item = items.at(i).toObject();
        if (item.value(QLatin1String("kind")).toString() == QLatin1String("approval")
            && item.value(QLatin1String("pid")).toString() == pid)
            items.removeAt(i);
    }
    chief.insert(QStringLiteral("items"), items);
    crew.insert(QStringLiteral("chief"), chief);

    QJsonArray goals = crew.value(QLatin1String("goals")).toArray();
    for (qsizetype i = 0; i < goals.size(); ++i) {
        QJsonObject goal = goals.at(i).toObject();
        const QJsonObject top = goal.value(QLatin1String("top")).toObject();
        if (top.value(QLatin1String("kind")).toString() != QLatin1String("approval")
            || top.value(QLatin1String("pid")).toString() != pid)
            continue;
        // Replaced in its place, so the order of the goals on the home stays the same.
        goal.insert(QStringLiteral("top"), nextTop(server, goal.value(QLatin1String("id")).toString()));
        goals.replace(i, goal);
    }
    crew.insert(QStringLiteral("goals"), goals);
}

// Takes one decision on a draft. Every refusal comes before the first write, so a refused request
// leaves the approvals, the home and the log untouched. Approve and cancel change the lists in the
// same way; just the logged action tells them apart.
StandinReply resolve(StandinServer &server, const StandinRequest &request)
{
    bool isObject = false;
    const QJsonObject body = request.jsonBody(&isObject);
    const QString pid = body.value(QLatin1String("pid")).toString();
    const QString action = body.value(QLatin1String("action")).toString();
    if (!isObject || pid.isEmpty())
        return bad(QStringLiteral("Which draft?"));
    if (action != QLatin1String("approve") && action != QLatin1String("cancel"))
        return bad(QStringLiteral("Approve or cancel?"));

    QJsonObject &approvals = server.state().payload(kApprovals);
    QJsonArray items = approvals.value(QLatin1String("items")).toArray();
    // Being listed is what makes a draft undecided here. The row is removed below, so a second
    // decision on the same pid ends in the 409.
    const qsizetype index = JsonRows::indexOf(items, pid);
    if (index < 0)
        return StandinReply::error(409, QStringLiteral("already"), QStringLiteral("This was already handled."));

    items.removeAt(index);
    approvals.insert(QStringLiteral("items"), items);
    // The count is stored beside the items and not derived on reading, so it has to be written
    // whenever the list changes.
    approvals.insert(QStringLiteral("count"), items.size());
    dropFromHome(server, pid);
    QJsonObject &log = server.state().payload(kLog);
    QJsonObject handled = log.value(QLatin1String("handled")).toObject();
    // Keyed by pid, so if a draft with the same pid is listed and decided again, the later action
    // replaces the earlier one.
    handled.insert(pid, action);
    log.insert(QStringLiteral("handled"), handled);
    return ok();
}

// Appends a reason to the log without looking the draft up: resolve has already taken a cancelled
// draft off the list, so a lookup would refuse a reason sent after it. Repeated reasons for one
// pid are all kept.
StandinReply cancelReason(StandinServer &server, const StandinRequest &request)
{
    bool isObject = false;
    const QJsonObject body = request.jsonBody(&isObject);
    const QString pid = body.value(QLatin1String("pid")).toString();
    const QString reason = body.value(QLatin1String("reason")).toString();
    if (!isObject || pid.isEmpty() || reason.isEmpty())
        return bad(QStringLiteral("Which draft, and why?"));
    QJsonObject &log = server.state().payload(kLog);
    QJsonArray reasons = log.value(QLatin1String("reasons")).toArray();
    reasons.append(QJsonObject{{QStringLiteral("pid"), pid}, {QStringLiteral("reason"), reason}});
    log.insert(QStringLiteral("reasons"), reasons);
    return ok();
}

// Decides a held note: both answers take it off "staged", and "keep" also files it as a fact in a
// group. As in resolve, the checks come first and a note no longer staged gets the 409.
StandinReply memoryStage(StandinServer &server, const StandinRequest &request)
{
    bool isObject = false;
    const QJsonObject body = request.jsonBody(&isObject);
    const QString id = body.value(QLatin1String("id")).toString();
    const QString decision = body.value(QLatin1String("decision")).toString();
    if (!isObject || id.isEmpty())
        return bad(QStringLiteral("Which note?"));
    if (decision != QLatin1String("keep") && decision != QLatin1String("reject"))
        return bad(QStringLiteral("Keep or reject?"));

    QJsonObject &memory = server.state().payload(kMemory);
    QJsonArray staged = memory.value(QLatin1String("staged")).toArray();
    const qsizetype index = JsonRows::indexOf(staged, id);
    if (index < 0)
        return StandinReply::error(409, QStringLiteral("already"), QStringLiteral("This note was already decided."));
    // Copied before the removal, since the fact below is built from this row's text, source label
    // and group.
    const QJsonObject held = staged.at(index).toObject();
    staged.removeAt(index);
    memory.insert(QStringLiteral("staged"), staged);
    if (decision == QLatin1String("keep")) {
        QJsonArray groups = memory.value(QLatin1String("groups")).toArray();
        const QString key = held.value(QLatin1String("group")).toString();
        // Falls back to the first group when no key matches. With groups "a" and "b", a note for
        // "b" goes to index 1 and a note for "z" to index 0.
        qsizetype target = 0;
        for (qsizetype i = 0; i < groups.size(); ++i)
            if (groups.at(i).toObject().value(QLatin1String("key")).toString() == key)
                target = i;
        if (!groups.isEmpty()) {
            QJsonObject group = groups.at(target).toObject();
            QJsonArray facts = group.value(QLatin1String("facts")).toArray();
            // The date is stored as a placeholder, which is resolved when the payload is served,
            // so the fact reads as dated on the day of the read. The note's id stays the same and
            // doubles as the value of "forget".
            facts.append(QJsonObject{{QStringLiteral("id"), id},
                                     {QStringLiteral("text"), held.value(QLatin1String("text"))},
                                     {QStringLiteral("sourceLabel"), held.value(QLatin1String("sourceLabel"))},
                                     {QStringLiteral("date"), QStringLiteral("${today}")},
                                     {QStringLiteral("forget"), id},
                                     {QStringLiteral("hidden"), false}});
            group.insert(QStringLiteral("facts"), facts);
            groups.replace(target, group);
            memory.insert(QStringLiteral("groups"), groups);
            memory.insert(QStringLiteral("total"), memory.value(QLatin1String("total")).toInt() + 1);
        }
    }
    return ok();
}

} // namespace

// The handlers keep a reference to the server, so it has to outlive its routes. The memory read is
// served from the same payload that memory-stage edits, and therefore shows a decision at once.
void registerDecisionRoutes(StandinServer &server)
{
    const QString dash = QStringLiteral("/api/dash/");
    server.route("POST", dash + QLatin1String("resolve"), Access::Seat,
                 [&server](const StandinRequest &request) { return resolve(server, request); });
    server.route("POST", dash + QLatin1String("cancel-reason"), Access::Seat,
                 [&server](const StandinRequest &request) { return cancelReason(server, request); });
    server.route("GET", dash + kMemory, Access::Seat, [&server](const StandinRequest &request) {
        return StandinReply::dash(request, server.state().servedPayload(kMemory));
    });
    server.route("POST", dash + QLatin1String("memory-stage"), Access::Seat,
                 [&server](const StandinRequest &request) { return memoryStage(server, request); });
}
