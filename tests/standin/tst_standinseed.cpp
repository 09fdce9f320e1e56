// The seed as the service could send it: ids in the service's forms, every
// referenced id there, counts that match their lists, dates that fit today,
// conversations in the order they were written. One row per rule and person.
#include "ChiefCardItems.h"
#include "StandinHarness.h"
#include "StandinTeam.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Faults = QStringList;

// What one person is served, placeholders resolved.
struct Served
{
    // served() fills this struct by position. The payloads all have the same type, so swapping two
    // of them here without doing the same there would still compile and hand the rules the wrong
    // data.
    QString personId;
    QDateTime now;
    QDate today;
    // Needed to turn an instant into the person's own calendar day, as plansAgree does for the day
    // a goal was closed.
    QTimeZone zone;
    QJsonObject approvals, goals, crew, away, thread, threads;
    QSet<QString> decided; // drafts decided here, which conversations still name

    // The open goals as the home lists them. This and the other accessors give an empty result
    // when a key is missing, so a loop over them simply does nothing.
    QJsonArray crewGoals() const { return crew.value("goals").toArray(); }
    QJsonArray chiefItems() const { return crew.value("chief").toObject().value("items").toArray(); }
    // Only the drafts that still wait in approvals; those already decided are in the decided set.
    QSet<QString> draftIds() const
    {
        QSet<QString> ids;
        for (const QJsonValue &item : approvals.value("items").toArray())
            ids.insert(item.toObject().value("id").toString());
        return ids;
    }
    // The goal of the goals payload with `id`, or an empty object.
    QJsonObject plan(const QString &id) const
    {
        for (const QJsonValue &goal : goals.value("goals").toArray())
            if (goal.toObject().value("id").toString() == id)
                return goal.toObject();
        return {};
    }
    // An unknown goal and an unknown step look the same to the caller: plan() gives an empty
    // object, which has no tasks, and the result is empty as well.
    QJsonObject task(const QString &goalId, const QString &taskId) const
    {
        for (const QJsonValue &task : plan(goalId).value("tasks").toArray())
            if (task.toObject().value("id").toString() == taskId)
                return task.toObject();
        return {};
    }
    QSet<QString> openGoalIds() const
    {
        QSet<QString> ids;
        for (const QJsonValue &goal : crewGoals())
            ids.insert(goal.toObject().value("id").toString());
        return ids;
    }
    // Open and closed goals together, both taken from the home payload. The goals payload is left
    // out, so the rules can hold the one against the other.
    QSet<QString> allGoalIds() const
    {
        QSet<QString> ids = openGoalIds();
        for (const QJsonValue &goal : crew.value("closed").toArray())
            ids.insert(goal.toObject().value("id").toString());
        return ids;
    }
};

// Text that is missing or malformed gives an invalid QDateTime, which past() in dates reports as a
// fault.
QDateTime instant(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// For plain calendar days without a time. Missing or malformed text gives a null QDate, which
// sorts before every valid one.
QDate day(const QJsonValue &value)
{
    return QDate::fromString(value.toString(), Qt::ISODate);
}

// The pattern has to match the whole text. Without the anchoring, an id with a valid part
// somewhere inside it would pass.
bool full(const QString &pattern, const QString &text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// "p-" and exactly twelve characters: in p-benokafor001 these are the nine letters of benokafor
// and 001.
const QString kPerson = QStringLiteral("p-[a-z0-9]{12}");
// From 2 to 32 characters, the first a lowercase letter; g-10k fits.
const QString kGoal = QStringLiteral("[a-z][a-z0-9-]{1,31}");
// From 1 to 64 characters. Unlike a goal id it may hold capitals, dots and underscores, and may
// start with a digit, but not with a punctuation mark.
const QString kDraft = QStringLiteral("[A-Za-z0-9][A-Za-z0-9._-]{0,63}");

// Looks at every seeded account at once and so ignores the Served it is given; the parameter is
// there to fit the Rule signature. Like the other rules it appends what it finds and goes on, so
// one failed row names all its faults together.
void personIds(const Served &, StandinState &state, Faults *faults)
{
    QStringList ids{state.owner().personId};
    for (const QJsonValue &person : state.seededPeople())
        ids << person.toObject().value("id").toString();
    for (const QString &id : std::as_const(ids))
        if (!full(kPerson, id))
            *faults << "person id " + id;
    // The owner is one person on both services.
    if (state.owner().personId != StandinTeam::meId)
        *faults << "account " + state.owner().personId + " is " + StandinTeam::meId + " in the groups";
}

void idForms(const Served &s, StandinState &, Faults *faults)
{
    for (const QString &id : s.allGoalIds())
        if (!full(kGoal, id))
            *faults << "goal id " + id;
    for (const QString &id : s.draftIds())
        if (!full(kDraft, id))
            *faults << "draft id " + id;
    // The away payload calls the draft's id pid, where approvals calls it id; both have to fit the
    // same form.
    for (const QJsonValue &row : s.away.value("expired").toArray())
        if (!full(kDraft, row.toObject().value("pid").toString()))
            *faults << "expired draft id " + row.toObject().value("pid").toString();
}

void counts(const Served &s, StandinState &, Faults *faults)
{
    // A count that is missing reads as 0 through toInt, so it becomes a fault as soon as its list
    // holds anything.
    const auto expect = [&](const QString &what, qsizetype said, qsizetype is) {
        if (said != is)
            *faults << QStringLiteral("%1 says %2, holds %3").arg(what).arg(said).arg(is);
    };
    expect("approvals count", s.approvals.value("count").toInt(), s.approvals.value("items").toArray().size());
    const QJsonObject chief = s.crew.value("chief").toObject();
    expect("chief count", chief.value("count").toInt(), s.chiefItems().size());
    qsizetype approvalItems = 0;
    // The comparison adds 1 when it is true and 0 when it is false; the tallies further down are
    // counted the same way.
    for (const QJsonValue &item : s.chiefItems())
        approvalItems += item.toObject().value("kind").toString() == "approval";
    expect("chief approvals", chief.value("approvals").toInt(), approvalItems);
    const QJsonObject tally = s.crew.value("counts").toObject();
    expect("active goals", tally.value("active").toInt(), s.crewGoals().size());
    // Goals closed for a reason other than done or paused are not held against any tally.
    qsizetype done = 0, paused = 0;
    for (const QJsonValue &goal : s.crew.value("closed").toArray()) {
        done += goal.toObject().value("why").toString() == "done";
        paused += goal.toObject().value("why").toString() == "paused";
    }
    expect("done goals", tally.value("done").toInt(), done);
    expect("paused goals", tally.value("paused").toInt(), paused);
    // A truncated conversation may hold fewer rows than its total says, so the two are compared
    // only when it is complete. The goal threads below are compared in every case.
    if (!s.thread.value("truncated").toBool())
        expect("thread total", s.thread.value("total").toInt(), s.thread.value("items").toArray().size());
    for (auto it = s.threads.begin(); it != s.threads.end(); ++it)
        expect(it.key() + " thread total", it.value().toObject().value("total").toInt(),
               it.value().toObject().value("items").toArray().size());
    // Progress counts the plan's steps.
    for (const QJsonValue &value : s.goals.value("goals").toArray()) {
        const QJsonObject goal = value.toObject();
        const QJsonArray tasks = goal.value("tasks").toArray();
        qsizetype ticked = 0;
        for (const QJsonValue &task : tasks)
            ticked += task.toObject().value("status").toString() == "done";
        const QString id = goal.value("id").toString();
        // The plan has its own progress, and an open goal has a second copy on the home. Both are
        // collected and held against the same tasks, so neither can drift; a closed goal has just
        // the plan's.
        QList<QJsonObject> progresses{goal.value("progress").toObject()};
        for (const QJsonValue &open : s.crewGoals())
            if (open.toObject().value("id").toString() == id)
                progresses << open.toObject().value("progress").toObject();
        for (const QJsonObject &progress : std::as_const(progresses)) {
            const QJsonObject steps = progress.value("steps").toObject();
            expect(id + " steps done", steps.value("done").toInt(), ticked);
            expect(id + " steps total", steps.value("total").toInt(), tasks.size());
            // The steps object has to match the plan whatever the measure is, but done, total and
            // segments count steps only when the measure is steps. With four tasks of which one is
            // done, they have to be 1, 4 and 4.
            if (progress.value("measure").toString() == "steps") {
                expect(id + " progress done", progress.value("done").toInt(), ticked);
                expect(id + " progress total", progress.value("total").toInt(), tasks.size());
                expect(id + " segments", progress.value("segments").toInt(), tasks.size());
            }
        }
    }
}

void references(const Served &s, StandinState &, Faults *faults)
{
    const QSet<QString> drafts = s.draftIds();
    const QSet<QString> open = s.openGoalIds();
    // Passes only for drafts that still wait; the conversations go through told below, which also
    // accepts decided ones.
    const auto draft = [&](const QString &where, const QString &pid) {
        if (!drafts.contains(pid))
            *faults << where + " names draft " + pid;
    };
    // The step is looked up in the goals payload, so this ties what the home names to the plans.
    const auto step = [&](const QString &where, const QString &goalId, const QString &taskId) {
        if (s.task(goalId, taskId).isEmpty())
            *faults << where + " names step " + goalId + "/" + taskId;
    };
    for (const QJsonValue &value : s.approvals.value("items").toArray()) {
        // A draft need not serve a goal, but one that does has to name an open goal; a closed one
        // is a fault.
        const QString goal = value.toObject().value("goal").toString();
        if (!goal.isEmpty() && !open.contains(goal))
            *faults << "draft " + value.toObject().value("id").toString() + " serves goal " + goal;
    }
    for (const QJsonValue &value : s.chiefItems()) {
        const QJsonObject item = value.toObject();
        const QString kind = item.value("kind").toString();
        const QString goalId = item.value("goalId").toString();
        if (!goalId.isEmpty() && !open.contains(goalId))
            *faults << "chief item names goal " + goalId;
        if (kind == "approval")
            draft("chief item", item.value("pid").toString());
        // Only these two kinds have to name a step, and one without a taskId is reported, since no
        // step is found for an empty id.
        if (kind == "step" || kind == "waiting")
            step("chief item", goalId, item.value("taskId").toString());
    }
    // An empty nextUp is allowed and means there is nothing to look up.
    const QJsonObject next = s.crew.value("chief").toObject().value("nextUp").toObject();
    if (!next.isEmpty())
        step("next up", next.value("goalId").toString(), next.value("taskId").toString());
    for (const QJsonValue &value : s.crewGoals()) {
        const QJsonObject goal = value.toObject();
        const QString id = goal.value("id").toString();
        if (s.plan(id).isEmpty())
            *faults << "goal " + id + " has no plan";
        // What stands at the top of a goal is either a draft or one of the goal's own steps. A top
        // that is neither an approval nor has a taskId is not checked.
        const QJsonObject top = goal.value("top").toObject();
        if (top.value("kind").toString() == "approval")
            draft(id + " top", top.value("pid").toString());
        else if (top.contains("taskId"))
            step(id + " top", id, top.value("taskId").toString());
        const QJsonObject guard = goal.value("guard").toObject();
        for (const QJsonValue &handoff : guard.value("handoffs").toArray()) {
            // A hand-off names its step as goal and task in one text: "g-launch/t-staging" splits
            // into g-launch and t-staging. value() gives an empty string where a part is missing,
            // so text without a slash ends as a fault and not as an index out of range.
            const QStringList path = handoff.toObject().value("step").toString().split('/');
            step(id + " hand-off", path.value(0), path.value(1));
            // The receiving goal may be closed already, so it is looked for among all goals and
            // not just the open ones.
            if (!s.allGoalIds().contains(handoff.toObject().value("to").toString()))
                *faults << id + " hands off to " + handoff.toObject().value("to").toString();
        }
        for (const char *list : {"ready", "blocked"})
            for (const QJsonValue &row : guard.value(QLatin1String(list)).toArray())
                step(id + " " + list, id, row.toObject().value("id").toString());
    }
    // A decided draft has left approvals while the conversation goes on naming it, so the decided
    // set is asked first and only other drafts have to be waiting.
    const auto told = [&](const QString &where, const QString &pid) {
        if (!s.decided.contains(pid))
            draft(where, pid);
    };
    for (const QJsonValue &row : s.thread.value("items").toArray())
        if (row.toObject().contains("pid"))
            told("conversation", row.toObject().value("pid").toString());
    // The threads are checked in both directions: here that each belongs to a known goal, and in
    // the loop after this one that each goal has a thread.
    for (auto it = s.threads.begin(); it != s.threads.end(); ++it) {
        if (!s.allGoalIds().contains(it.key()))
            *faults << "thread of goal " + it.key();
        for (const QJsonValue &row : it.value().toObject().value("items").toArray())
            if (row.toObject().contains("pid"))
                told(it.key() + " thread", row.toObject().value("pid").toString());
    }
    for (const QString &id : s.allGoalIds())
        if (!s.threads.contains(id))
            *faults << "goal " + id + " has no thread";
}

// Both payloads tell of the same goals, and the home's lines are the plan's.
void plansAgree(const Served &s, StandinState &, Faults *faults)
{
    for (const QJsonValue &value : s.crewGoals()) {
        const QJsonObject goal = value.toObject();
        const QString id = goal.value("id").toString();
        const QJsonObject plan = s.plan(id);
        // The values are compared as JSON, so the type counts as well, and a field that is absent
        // from both sides agrees.
        for (const char *field : {"title", "dueDate", "kind"})
            if (plan.value("goal").toObject().value(QLatin1String(field)) != goal.value(QLatin1String(field)))
                *faults << id + " " + field + " differs";
        // The plan has rev at its top level, next to its goal object, while title, dueDate and
        // kind are inside that object.
        if (plan.value("rev") != goal.value("rev"))
            *faults << id + " rev differs";
        if (plan.value("goal").toObject().value("state").toString() != "active")
            *faults << id + " is open at home, not in its plan";
    }
    for (const QJsonValue &value : s.crew.value("closed").toArray()) {
        const QJsonObject goal = value.toObject();
        const QString id = goal.value("id").toString();
        const QJsonObject closed = s.plan(id).value("goal").toObject().value("closed").toObject();
        if (closed.value("why") != goal.value("why") || closed.value("engraving") != goal.value("engraving"))
            *faults << id + " closed differently in its plan";
        // The plan has the instant of closing and the home only a day, so the instant is moved to
        // the person's zone before its date is taken. At two hours ahead of UTC, 23:30 UTC on 14
        // July is already 15 July.
        if (instant(closed.value("at")).toTimeZone(s.zone).date() != day(goal.value("at")))
            *faults << id + " closed on another day in its plan";
        qsizetype done = 0;
        for (const QJsonValue &task : s.plan(id).value("tasks").toArray())
            done += task.toObject().value("status").toString() == "done";
        // For a closed goal the home gives steps as a single number, the count of steps that were
        // done, and not the total.
        if (goal.value("steps").toInt() != done)
            *faults << id + " steps differ from its plan's done steps";
    }
    for (const QJsonValue &value : s.chiefItems()) {
        const QJsonObject item = value.toObject();
        if (item.value("kind").toString() == "approval") {
            // A chief item whose draft does not exist matches nothing here and adds no fault;
            // references reports that case.
            for (const QJsonValue &draft : s.approvals.value("items").toArray())
                if (draft.toObject().value("id") == item.value("pid")
                    && (draft.toObject().value("created") != item.value("created")
                        || draft.toObject().value("goal").toString() != item.value("goalId").toString()))
                    *faults << "chief item of " + item.value("pid").toString() + " differs from its draft";
            continue;
        }
        const QJsonObject task = s.task(item.value("goalId").toString(), item.value("taskId").toString());
        // A missing step is reported by references too. Going on would only add faults about the
        // fields of an empty object.
        if (task.isEmpty())
            continue;
        const QString where = item.value("goalId").toString() + "/" + item.value("taskId").toString();
        if (task.value("title") != item.value("title") || task.value("day") != item.value("day"))
            *faults << "chief item " + where + " differs from its step";
        if (task.value("status").toString() != "open")
            *faults << "chief item " + where + " is not open";
        // Late means strictly before today: with today at 15 July, a step of 14 July is late and
        // one of 15 July is not. Items of kind waiting are not held to this.
        if (item.value("kind").toString() == "step" && item.value("late").toBool() != (day(task.value("day")) < s.today))
            *faults << "chief item " + where + " late is wrong";
    }
}

void dates(const Served &s, StandinState &, Faults *faults)
{
    if (day(s.crew.value("today")) != s.today)
        *faults << "home today " + s.crew.value("today").toString();
    // An instant that cannot be read is a fault just like one in the future. Both sides are
    // compared as points in time, so their zones need not be the same.
    const auto past = [&](const QString &what, const QJsonValue &value) {
        const QDateTime at = instant(value);
        if (!at.isValid() || at > s.now)
            *faults << what + " at " + value.toString();
    };
    for (const QJsonValue &draft : s.approvals.value("items").toArray())
        past("draft " + draft.toObject().value("id").toString(), draft.toObject().value("created"));
    for (const QJsonValue &value : s.goals.value("goals").toArray()) {
        const QJsonObject goal = value.toObject();
        for (const QJsonValue &task : goal.value("tasks").toArray())
            if (task.toObject().value("status").toString() == "done") {
                // A done step has to say when it was done: without doneAt the instant is invalid
                // and past() reports it.
                past("step " + task.toObject().value("id").toString() + " done", task.toObject().value("doneAt"));
                // A step may be done on its day or later. One without a day passes, because a null
                // date is never after today.
                if (day(task.toObject().value("day")) > s.today)
                    *faults << "step " + task.toObject().value("id").toString() + " done before its day";
            }
    }
    for (const QJsonValue &value : s.crewGoals())
        past("goal " + value.toObject().value("id").toString() + " created", value.toObject().value("created"));
    // A conversation reads in the order it was written, none of it later than now.
    const auto ordered = [&](const QString &what, const QJsonArray &rows) {
        // Starts out invalid, so the first row has nothing to be compared with. Each later row is
        // held against the one just before it, and rows with the same time are in order.
        QDateTime last;
        for (const QJsonValue &row : rows) {
            const QDateTime at = instant(row.toObject().value("ts"));
            past(what + " row", row.toObject().value("ts"));
            if (last.isValid() && at < last)
                *faults << what + " row at " + row.toObject().value("ts").toString() + " after a later one";
            last = at;
        }
    };
    ordered("conversation", s.thread.value("items").toArray());
    for (auto it = s.threads.begin(); it != s.threads.end(); ++it)
        ordered(it.key() + " thread", it.value().toObject().value("items").toArray());
}

// Every goal thread starts with the person's words and the helper's first note.
void threadStarts(const Served &s, StandinState &state, Faults *faults)
{
    // The expected first name comes from state.account(), the person being acted for, so this rule
    // depends on the caller having chosen that person on the state.
    const auto starts = [&](const QString &id, const QString &title, const QJsonObject &helper, const QJsonValue &created) {
        const QJsonArray rows = s.threads.value(id).toObject().value("items").toArray();
        // at() gives an undefined value beyond the end, which turns into an empty object. A thread
        // with fewer than two rows therefore shows up as faults and does not crash the test.
        const QJsonObject first = rows.at(0).toObject(), note = rows.at(1).toObject();
        // The person's words, as they wrote them; the title is made from them.
        if (first.value("kind").toString() != "goal-start" || first.value("dir").toString() != "in"
            || first.value("text").toString().compare(title, Qt::CaseInsensitive) != 0
            || first.value("who").toString() != state.account().first)
            *faults << id + " thread does not start with the goal's words";
        if (note.value("kind").toString() != "first-note" || note.value("who") != helper.value("name"))
            *faults << id + " thread has no first note of its helper";
        // The instants are compared, not their texts, so the same moment written in another form
        // still agrees. An undefined value for created skips the check.
        if (!created.isUndefined() && instant(first.value("ts")) != instant(created))
            *faults << id + " thread starts at another time than the goal";
    };
    for (const QJsonValue &value : s.crewGoals()) {
        const QJsonObject goal = value.toObject();
        starts(goal.value("id").toString(), goal.value("title").toString(), goal.value("helper").toObject(),
               goal.value("created"));
    }
    // Closed goals get the same checks on words and helper, but are passed an undefined time,
    // which leaves out the comparison with the time of creation.
    for (const QJsonValue &value : s.crew.value("closed").toArray()) {
        const QJsonObject goal = value.toObject();
        starts(goal.value("id").toString(), goal.value("title").toString(), goal.value("helper").toObject(),
               QJsonValue(QJsonValue::Undefined));
    }
}

using Rule = std::function<void(const Served &, StandinState &, Faults *)>;

} // namespace

// Lets a Rule be a column of the test table and be fetched again with QFETCH. The macro has to
// stand outside any namespace, and before the first use of the type as a column.
Q_DECLARE_METATYPE(Rule)

class TestStandinSeed : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;

    // Takes a snapshot of all the payloads the rules read, so a rule sees one state of the data.
    // It has to be called after any writes whose effect is to be checked.
    Served served(const QString &personId)
    {
        // The payload calls below take no person, so the person is chosen on the state first and
        // stays chosen until the snapshot is complete.
        const StandinState::Acting acting(h->state(), personId);
        StandinState &state = h->state();
        Served s{personId, state.now(), state.today(), state.account().zone,
                 state.servedPayload("approvals"), state.servedPayload("goals"), ChiefCardItems::servedHome(state),
                 state.servedPayload("crew-away"), state.servedPayload("thread"), state.servedPayload("goal-threads"),
                 {}};
        // Only the keys of handled are used; they are the ids of the drafts that were decided.
        const QJsonObject handled = state.servedPayload("decision-log").value("handled").toObject();
        for (auto it = handled.begin(); it != handled.end(); ++it)
            s.decided.insert(it.key());
        return s;
    }

private Q_SLOTS:
    // The day matters to the rows that write first: the step they add is dated 2025-07-15, which
    // is today only under this clock.
    void init() { h = std::make_unique<StandinHarness>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC)); }
    void cleanup() { h.reset(); }

    void seedIsWhatTheServiceCouldSend_data()
    {
        QTest::addColumn<QString>("personId");
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<QStringList>("writes"); // "name body" of dash writes made first
        // Each of these rules judges one person's data and so gets a row for every person.
        // personIds is not among them because it covers all the people in one go.
        const QList<std::pair<const char *, Rule>> rules{
            {"id forms", idForms},       {"counts", counts}, {"references", references},
            {"plans agree", plansAgree}, {"dates", dates},   {"thread starts", threadStarts},
        };
        // Qt Test calls the data function before init, when h holds no harness, so this one is
        // made just to learn the ids of the people.
        StandinHarness probe;
        QStringList people{probe.state().owner().personId};
        for (const QJsonValue &person : probe.state().seededPeople())
            people << person.toObject().value("id").toString();
        // The function is wrapped in Rule by hand because the type of the value given to a row has
        // to be exactly that of its column; a bare function would be passed as a pointer.
        QTest::addRow("people: person ids") << people.first() << Rule(personIds) << QStringList();
        for (const QString &person : std::as_const(people))
            for (const auto &[name, rule] : rules)
                QTest::addRow("%s: %s", qPrintable(person), name) << person << rule << QStringList();
        // What the writes leave is as coherent as the seed.
        const QStringList day{
            R"(resolve {"pid":"dr-5c01d8","action":"approve"})",
            R"(goal-task-set {"goalId":"g-launch","taskId":"t-staging","fields":{"status":"done"}})",
            R"(goal-task-add {"goalId":"g-lisbon","task":{"title":"Check the pot","day":"2025-07-15"}})",
            R"(goal-close {"goalId":"g-10k","why":"done","engraving":"Under 55"})",
            R"(goal-create {"text":"learn to bake bread","nonce":"n-000000000001"})",
        };
        // Only the owner, first in the list, gets these rows, because the writes are sent with the
        // seeded seat token.
        for (const auto &[name, rule] : rules)
            QTest::addRow("after a day's writes: %s", name) << people.first() << rule << day;
    }
    void seedIsWhatTheServiceCouldSend()
    {
        QFETCH(QString, personId);
        QFETCH(Rule, rule);
        QFETCH(QStringList, writes);
        // Stops here if the person has no account, before the state is asked to act for them.
        QVERIFY(h->state().accountOf(personId));
        // The writes are sent in their listed order, and the first one refused ends the test with
        // its name and the body of the answer.
        for (const QString &write : std::as_const(writes)) {
            // Only the first space separates the route from the body. "goal-close {...}" gives the
            // route /api/dash/goal-close, and section(' ', 1) keeps everything after that space,
            // including the one inside "Under 55".
            const QString name = write.section(' ', 0, 0);
            const WireAnswer answer = h->call("POST", "/api/dash/" + name, h->state().seededSeatToken(),
                                              write.section(' ', 1).toUtf8());
            QVERIFY2(answer.status == 200, qPrintable(name + ": " + answer.body));
        }
        // The guard inside served() is gone once that function returns, yet a rule such as
        // threadStarts still asks the state for the account, so the person is chosen here for the
        // whole check as well.
        const StandinState::Acting acting(h->state(), personId);
        Faults faults;
        rule(served(personId), h->state(), &faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }
};

VEZARU_TEST_MAIN(TestStandinSeed)
#include "tst_standinseed.moc"
