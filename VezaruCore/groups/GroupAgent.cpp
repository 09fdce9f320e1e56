/*
 * Reads helpers, their limits and their chat marks from the service's JSON, and writes the limits
 * and scope back. Most missing or mistyped fields fall back to a default, and a missing limit
 * falls back to waiting for the owner. Only a row without a valid id and a name is refused by
 * fromJson(), and decodeList() then puts a placeholder in its place. readAuthor() works apart from
 * these and decides whether a person or a helper wrote a message.
 */
#include "groups/GroupAgent.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/TeamIds.h"
#include "groups/TeamRead.h"

namespace {
// These keys are shared by body(), isOn(), set() and fromJson(), so what is written can be read
// back.
const QString kMoney = QStringLiteral("money");
const QString kDelete = QStringLiteral("delete");
const QString kPeople = QStringLiteral("people");
const QString kSettings = QStringLiteral("settings");
const QString kAccounts = QStringLiteral("accounts");
const QString kPrivate = QStringLiteral("private");
} // namespace

JSONValue::Object AgentFloor::body() const
{
    return {{kMoney, money},       {kDelete, deleting},   {kPeople, people},
            {kSettings, settings}, {kAccounts, accounts}, {kPrivate, privateNotes}};
}

bool AgentFloor::isOn(const QString &key) const
{
    if (key == kMoney)
        return money;
    if (key == kDelete)
        return deleting;
    if (key == kPeople)
        return people;
    if (key == kSettings)
        return settings;
    if (key == kAccounts)
        return accounts;
    return privateNotes;
}

void AgentFloor::set(const QString &key, bool on)
{
    if (key == kMoney)
        money = on;
    else if (key == kDelete)
        deleting = on;
    else if (key == kPeople)
        people = on;
    else if (key == kSettings)
        settings = on;
    else if (key == kAccounts)
        accounts = on;
    else
        privateNotes = on;
}

AgentFloor AgentFloor::fromJson(const JSONValue &json)
{
    AgentFloor floor;
    // Only an explicit false turns a limit off: an object holding just "money": false leaves the
    // other five on.
    for (const QString &key : {kMoney, kDelete, kPeople, kSettings, kAccounts, kPrivate})
        floor.set(key, TeamRead::flag(json.find(key)).value_or(true));
    return floor;
}

QString AgentScope::wire() const
{
    return goalId ? QStringLiteral("goal:") + *goalId : QStringLiteral("group");
}

AgentScope AgentScope::parse(const QString &text)
{
    // Six is the five characters of "goal:" plus one for the id, so "goal:7" gives goal 7 and a
    // bare "goal:" gives the group. wire() writes the same form back.
    if (text.startsWith(QLatin1String("goal:")) && text.size() >= 6)
        return goal(text.mid(5));
    return group();
}

bool isColourHex(const QString &text)
{
    return TeamIds::matches(text, QStringLiteral("#[0-9A-Fa-f]{6}"));
}

bool GroupAgent::isHelperId(const QString &text)
{
    return TeamIds::isHelperId(text);
}

std::optional<GroupAgent> GroupAgent::fromJson(const JSONValue &json)
{
    if (!json.objectPtr())
        return std::nullopt;
    const auto id = TeamRead::string(json.find(QStringLiteral("id")));
    if (!id || !isHelperId(*id))
        return std::nullopt;
    const auto name = TeamRead::string(json.find(QStringLiteral("name")));
    if (!name || name->isEmpty())
        return std::nullopt;

    GroupAgent agent;
    agent.id = *id;
    agent.name = *name;
    agent.shape = TeamRead::string(json.find(QStringLiteral("shape"))).value_or(QString());
    const QString colour = TeamRead::string(json.find(QStringLiteral("colour"))).value_or(QString());
    // A bad colour such as "red" is dropped without losing the helper.
    agent.colour = isColourHex(colour) ? colour : QString();
    agent.autonomy = AgentAutonomy::parse(TeamRead::string(json.find(QStringLiteral("autonomy"))));
    agent.paused = TeamRead::flag(json.find(QStringLiteral("paused"))).value_or(false);
    agent.scope = AgentScope::parse(TeamRead::string(json.find(QStringLiteral("scope"))).value_or(QString()));
    agent.kind = GroupAgentKind::parse(TeamRead::string(json.find(QStringLiteral("kind"))));
    // A missing floor stays unset, which differs from an empty object: that one gives a floor with
    // everything on.
    const JSONValue *floor = json.find(QStringLiteral("floor"));
    if (floor && floor->objectPtr())
        agent.floor = AgentFloor::fromJson(*floor);
    return agent;
}

GroupAgent GroupAgent::placeholder(qsizetype position)
{
    GroupAgent agent;
    // The position keeps placeholder ids distinct within a list, and the prefix cannot be mistaken
    // for a real helper id.
    agent.id = QStringLiteral("unreadable-") + QString::number(position);
    agent.name = GroupAgentsCopy::unreadableHelper;
    agent.unreadable = true;
    return agent;
}

QList<GroupAgent> GroupAgent::decodeList(const JSONValue::Array &rows)
{
    QList<GroupAgent> agents;
    agents.reserve(rows.size());
    // Entry i always stands for row i: if the middle one of three rows is bad, the result still
    // has three entries, with "unreadable-1" in the middle.
    for (qsizetype i = 0; i < rows.size(); ++i)
        agents.append(fromJson(rows.at(i)).value_or(placeholder(i)));
    return agents;
}

MessageAuthor readAuthor(const JSONValue &row)
{
    const JSONValue *author = row.find(QStringLiteral("author"));
    // The first string found on the row, then on its author object; even an empty one.
    auto lookup = [&](const QString &key) -> std::optional<QString> {
        if (auto onRow = TeamRead::string(row.find(key)))
            return onRow;
        return TeamRead::string(TeamRead::member(author, key));
    };

    // Case does not matter, so "Agent" counts too; any other word, or none, means a person.
    const QString kindWord = lookup(QStringLiteral("kind")).value_or(QString()).toLower();
    if (kindWord != QLatin1String("agent"))
        return {AuthorKind::person, std::nullopt};

    AgentMark mark;
    // "agent" is tried in both places before "agentId", so one on the author object wins over an
    // "agentId" on the row.
    mark.id = lookup(QStringLiteral("agent")).value_or(lookup(QStringLiteral("agentId")).value_or(QString()));
    mark.name = lookup(QStringLiteral("name")).value_or(QString());
    // Also covers an empty name on the row, which hides a name on the author object because
    // lookup() stops at the first string.
    if (mark.name.isEmpty())
        mark.name = GroupAgentsCopy::helperFallbackName;
    const QString colour = lookup(QStringLiteral("colour")).value_or(QString());
    mark.colour = isColourHex(colour) ? colour : QString();
    mark.shape = lookup(QStringLiteral("shape")).value_or(QString());
    return {AuthorKind::agent, mark};
}
