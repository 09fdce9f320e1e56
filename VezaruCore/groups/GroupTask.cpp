/*
 * Reads group tasks from JSON rows and answers when a task is due and whether it is late.
 * decodeList() takes each row through fromJson(), which refuses a row without a valid id or a
 * title, and puts a placeholder where a row was refused. People are read by readPerson() for tasks
 * and events alike, and both history and comments end up in the one history list. The due text is
 * stored unchecked and is only parsed when dueDate() or isLate() asks for it.
 */
#include "groups/GroupTask.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupTaskDraft.h"
#include "groups/TeamIds.h"
#include "groups/TeamRead.h"

namespace {
std::optional<QDate> dueDay(const QString &due)
{
    if (!GroupTaskDraft::isDay(due))
        return std::nullopt;
    // The offsets rely on the shape isDay() has just checked: "2025-03-05" gives 2025, 3 and 5.
    return QDate(due.mid(0, 4).toInt(), due.mid(5, 2).toInt(), due.mid(8, 2).toInt());
}
} // namespace

GroupTask::Person GroupTask::readPerson(const JSONValue *value, const std::optional<QString> &agent,
                                        const std::optional<QString> &authorKind)
{
    Person person;
    if (value) {
        if (const auto text = value->stringValue()) {
            person.id = *text;
        } else {
            person.id = TeamRead::string(value->find(QStringLiteral("personId"))).value_or(QString());
            person.name = TeamRead::string(value->find(QStringLiteral("name"))).value_or(QString());
            const auto kind = TeamRead::string(value->find(QStringLiteral("kind")));
            const auto agentId = TeamRead::string(value->find(QStringLiteral("agent")));
            // Either sign is enough: the kind "agent" in any case, or an "agent" text that is not
            // empty.
            person.agent = (kind && kind->toLower() == QLatin1String("agent")) || (agentId && !agentId->isEmpty());
        }
    }
    // These hints come from the fields beside the reference, so they can mark a helper even when
    // the reference is plain text or absent.
    if ((agent && !agent->isEmpty()) || (authorKind && authorKind->toLower() == QLatin1String("agent")))
        person.agent = true;
    // Runs after both checks, so an id read above is dropped whichever of them found the helper.
    // The name stays.
    if (person.agent)
        person.id.clear();
    return person;
}

std::optional<GroupTaskEvent> GroupTaskEvent::fromJson(const JSONValue &json, const std::optional<QString> &defaultKind)
{
    // The entry's own "kind" wins, then "action", then the default. An entry that is no object
    // keeps the default, so it can pass as a comment but not as history. An empty "kind" still
    // wins and gets the entry dropped.
    std::optional<QString> kind = defaultKind;
    if (json.objectPtr()) {
        if (auto own = TeamRead::string(json.find(QStringLiteral("kind"))))
            kind = own;
        else if (auto action = TeamRead::string(json.find(QStringLiteral("action"))))
            kind = action;
    }
    if (!kind || kind->isEmpty())
        return std::nullopt;

    GroupTaskEvent event;
    event.kind = *kind;
    const auto person
        = GroupTask::readPerson(json.find(QStringLiteral("by")), TeamRead::string(json.find(QStringLiteral("agent"))),
                                TeamRead::string(json.find(QStringLiteral("authorKind"))));
    event.by = person.id;
    event.byAgent = person.agent;
    event.byName = person.name;
    event.text = TeamRead::string(json.find(QStringLiteral("text"))).value_or(QString());
    event.date = TeamRead::instant(json.find(QStringLiteral("ts")));
    return event;
}

bool GroupTask::isTaskId(const QString &text)
{
    return TeamIds::isTaskId(text);
}

std::optional<GroupTask> GroupTask::fromJson(const JSONValue &json, const QString &goal)
{
    if (!json.objectPtr())
        return std::nullopt;
    const auto id = TeamRead::string(json.find(QStringLiteral("id")));
    // Checked before anything else is read, so a task that is not a placeholder always carries an
    // id that isTaskId() accepts.
    if (!id || !isTaskId(*id))
        return std::nullopt;
    const auto title = TeamRead::string(json.find(QStringLiteral("title")));
    if (!title || title->isEmpty())
        return std::nullopt;

    GroupTask task;
    task.id = *id;
    task.title = *title;
    // Only id and name are kept here. A helper as assignee therefore leaves an empty id beside its
    // name, while the creator's helper flag is stored in byAgent.
    const Person assignee = readPerson(json.find(QStringLiteral("assignee")));
    task.assignee = assignee.id;
    task.assigneeName = assignee.name;
    const Person by = readPerson(json.find(QStringLiteral("by")));
    task.by = by.id;
    task.byName = by.name;
    task.byAgent = by.agent;

    // Appends to the shared history list. A missing key or a value that is no array adds nothing,
    // and an entry without a kind is skipped without losing the task.
    auto readEvents = [&](const QString &key, const std::optional<QString> &defaultKind) {
        const JSONValue *list = json.find(key);
        if (const JSONValue::Array *entries = list ? list->arrayPtr() : nullptr) {
            for (const JSONValue &entry : *entries) {
                if (auto event = GroupTaskEvent::fromJson(entry, defaultKind))
                    task.history.append(*event);
            }
        }
    };
    // History goes first and comments after it, so the list is grouped by source and not sorted by
    // date.
    readEvents(QStringLiteral("history"), std::nullopt);
    readEvents(QStringLiteral("comments"), QStringLiteral("comment"));

    // The row's own goal wins over the one passed in, which only fills the gap.
    task.goal = TeamRead::string(json.find(QStringLiteral("goal"))).value_or(goal);
    task.details = TeamRead::string(json.find(QStringLiteral("details"))).value_or(QString());
    task.due = TeamRead::string(json.find(QStringLiteral("due"))).value_or(QString());
    task.reason = TeamRead::string(json.find(QStringLiteral("reason"))).value_or(QString());
    task.state = GroupTaskState::lenient(TeamRead::string(json.find(QStringLiteral("state"))));
    task.created = TeamRead::instant(json.find(QStringLiteral("created")));
    task.updated = TeamRead::instant(json.find(QStringLiteral("updated")));
    task.mine = TeamRead::flag(json.find(QStringLiteral("mine"))).value_or(false);
    task.needsOwner = TeamRead::flag(json.find(QStringLiteral("needsOwner"))).value_or(false);
    return task;
}

GroupTask GroupTask::placeholder(qsizetype position, const QString &goal)
{
    GroupTask task;
    // The position counts from 0, so an unreadable third row becomes "unreadable-2". That keeps
    // placeholders of one list apart, but the id changes when the row moves.
    task.id = QStringLiteral("unreadable-") + QString::number(position);
    task.goal = goal;
    task.title = GroupAgentsCopy::unreadableTask;
    task.unreadable = true;
    return task;
}

QList<GroupTask> GroupTask::decodeList(const JSONValue::Array &rows, const QString &goal)
{
    QList<GroupTask> tasks;
    tasks.reserve(rows.size());
    // One entry goes in per row, so the result has as many tasks as there are rows and index i
    // still means row i.
    for (qsizetype i = 0; i < rows.size(); ++i)
        tasks.append(fromJson(rows.at(i), goal).value_or(placeholder(i, goal)));
    return tasks;
}

std::optional<QDateTime> GroupTask::dueDate(const QTimeZone &zone) const
{
    const auto day = dueDay(due);
    if (!day)
        return std::nullopt;
    // The first moment of the day in that zone, which is not 00:00 where a clock change skips
    // midnight.
    return day->startOfDay(zone);
}

bool GroupTask::isLate(const QDateTime &now, const QTimeZone &zone) const
{
    // Done, declined and unknown tasks are never late, and so neither is a placeholder, whose
    // state stays unknown.
    if (!state.isRunning())
        return false;
    const auto start = dueDate(zone);
    if (!start)
        return false;
    // Compares day starts, so a task is not late on its due day. Due "2025-03-05" gives false at
    // 23:59 on March 5 in the zone and true from the start of March 6.
    return *start < now.toTimeZone(zone).date().startOfDay(zone);
}
