/*
 * Turns the in-memory group, message, agent and task records into the JSON objects sent on the
 * wire, and an APIError into a StandinReply with an HTTP status. The functions keep no state and
 * can be called in any order; the larger records are built from the smaller ones, so a group page
 * embeds the group object and a messages page runs each message through the single-message
 * conversion. Optional values are left out of the object when unset instead of being written as
 * null. Dates pass through one shared helper, so they all have the same format.
 */
#include "TeamWire.h"

#include "StandinExchange.h"

#include <QJsonArray>

namespace {
// Converting to UTC first makes Qt end the text in "Z", so 14:00:00.250 at +02:00 is written with
// the time 12:00:00.250Z. An invalid date gives an empty string.
QString instant(const QDateTime &date)
{
    return date.toUTC().toString(Qt::ISODateWithMs);
}

// The service numbers its messages: the state's "m42" goes out as "42".
QString messageId(const QString &id)
{
    // Only one leading "m" is dropped, and the result is used only if the remainder parses as a
    // 64-bit integer. "mabc", a bare "m" or a number too large for 64 bits therefore goes out
    // unchanged, prefix included.
    const QString digits = id.startsWith(QLatin1Char('m')) ? id.mid(1) : id;
    bool ok = false;
    digits.toLongLong(&ok);
    return ok ? digits : id;
}
} // namespace

namespace TeamWire {

QJsonObject group(const TeamGroup &group)
{
    // JSON numbers are doubles in Qt, so the counts are cast explicitly; whole numbers stay exact
    // up to 2^53.
    return {{QStringLiteral("id"), group.id},
            {QStringLiteral("name"), group.name},
            {QStringLiteral("description"), group.description},
            {QStringLiteral("icon"), group.icon},
            {QStringLiteral("role"), group.role.rawValue()},
            {QStringLiteral("memberCount"), double(group.memberCount)},
            {QStringLiteral("unread"), double(group.unread)}};
}

QJsonObject page(const GroupPage &page)
{
    QJsonArray people;
    for (const TeamMember &member : page.members) {
        QJsonObject row{{QStringLiteral("id"), member.id},
                        {QStringLiteral("name"), member.name},
                        {QStringLiteral("role"), member.role.rawValue()}};
        // A member without an email gets no "email" key at all, so a reader must test for the
        // key's presence.
        if (member.email)
            row.insert(QStringLiteral("email"), *member.email);
        people.append(row);
    }
    QJsonArray goals;
    for (const GroupGoal &goal : page.goals)
        goals.append(QJsonObject{
            {QStringLiteral("id"), goal.id}, {QStringLiteral("title"), goal.title}, {QStringLiteral("due"), goal.due}});
    const GroupAbilities &can = page.can;
    // The reader's own role is taken from the group record, so "me.role" and "group.role" always
    // agree. "people" and "goals" are present even when empty, as empty arrays.
    return {{QStringLiteral("group"), group(page.group)},
            {QStringLiteral("me"),
             QJsonObject{{QStringLiteral("id"), page.meId}, {QStringLiteral("role"), page.group.role.rawValue()}}},
            {QStringLiteral("people"), people},
            {QStringLiteral("can"),
             QJsonObject{{QStringLiteral("invite"), can.invite},
                         {QStringLiteral("inviteManager"), can.inviteManager},
                         {QStringLiteral("changeRoles"), can.changeRoles},
                         {QStringLiteral("remove"), can.remove},
                         {QStringLiteral("leave"), can.leave},
                         {QStringLiteral("editGroup"), can.editGroup}}},
            {QStringLiteral("limited"), page.limited},
            {QStringLiteral("goals"), goals}};
}

QJsonObject message(const TeamMessage &message)
{
    QJsonObject author;
    // Both conditions are needed: the agent's details are read through message.agent, so a message
    // marked as an agent's but carrying none falls through to the person form, with authorId and
    // authorName.
    if (message.kind == AuthorKind::agent && message.agent) {
        author = {{QStringLiteral("kind"), QStringLiteral("agent")},
                  {QStringLiteral("agent"), message.agent->id},
                  {QStringLiteral("name"), message.agent->name},
                  {QStringLiteral("colour"), message.agent->colour},
                  {QStringLiteral("shape"), message.agent->shape}};
    } else {
        author = {{QStringLiteral("kind"), QStringLiteral("person")},
                  {QStringLiteral("personId"), message.authorId},
                  {QStringLiteral("name"), message.authorName}};
    }
    // Only the id is rewritten; the cursor goes out as it is held, so the two need not match in
    // form.
    return {{QStringLiteral("id"), messageId(message.id)},
            {QStringLiteral("cursor"), message.cursor},
            {QStringLiteral("author"), author},
            {QStringLiteral("text"), message.text},
            {QStringLiteral("ts"), instant(message.date)},
            {QStringLiteral("hidden"), message.hidden},
            {QStringLiteral("removed"), message.removed},
            {QStringLiteral("untrusted"), message.untrusted}};
}

QJsonObject messagesPage(const MessagesPage &page)
{
    QJsonArray rows;
    // The loop variable can't be called "message", as that would hide the function being called
    // here. Rows keep the order of page.messages.
    for (const TeamMessage &one : page.messages)
        rows.append(message(one));
    QJsonObject body{{QStringLiteral("messages"), rows}, {QStringLiteral("unread"), double(page.unread)}};
    if (page.cursor)
        body.insert(QStringLiteral("cursor"), *page.cursor);
    return body;
}

QJsonObject agent(const GroupAgent &agent)
{
    QJsonObject row{{QStringLiteral("id"), agent.id},
                    {QStringLiteral("name"), agent.name},
                    {QStringLiteral("shape"), agent.shape},
                    {QStringLiteral("colour"), agent.colour},
                    {QStringLiteral("autonomy"), agent.autonomy.rawValue()},
                    {QStringLiteral("paused"), agent.paused},
                    {QStringLiteral("scope"), agent.scope.wire()},
                    {QStringLiteral("kind"), agent.kind.rawValue()}};
    // The floor is sent as its whole JSON body, converted to Qt's JSON type, and the key is
    // missing when the agent has none.
    if (agent.floor)
        row.insert(QStringLiteral("floor"), JSONValue(agent.floor->body()).toQJson());
    return row;
}

QJsonObject task(const GroupTask &task)
{
    QJsonArray history;
    // Events keep their stored order, and one without a date is still listed, just without "ts".
    for (const GroupTaskEvent &event : task.history) {
        QJsonObject row{{QStringLiteral("kind"), event.kind},
                        {QStringLiteral("by"), event.by},
                        {QStringLiteral("text"), event.text}};
        if (event.date)
            row.insert(QStringLiteral("ts"), instant(*event.date));
        history.append(row);
    }
    QJsonObject row{
        {QStringLiteral("id"), task.id},
        {QStringLiteral("goal"), task.goal},
        {QStringLiteral("title"), task.title},
        {QStringLiteral("details"), task.details},
        {QStringLiteral("assignee"),
         QJsonObject{{QStringLiteral("personId"), task.assignee}, {QStringLiteral("name"), task.assigneeName}}},
        {QStringLiteral("due"), task.due},
        {QStringLiteral("state"), task.state.rawValue()},
        {QStringLiteral("reason"), task.reason},
        {QStringLiteral("by"), task.by},
        {QStringLiteral("history"), history},
        {QStringLiteral("mine"), task.mine},
        {QStringLiteral("needsOwner"), task.needsOwner}};
    // Each timestamp is tested separately, so a task may carry "created" without "updated" or the
    // reverse.
    if (task.created)
        row.insert(QStringLiteral("created"), instant(*task.created));
    if (task.updated)
        row.insert(QStringLiteral("updated"), instant(*task.updated));
    return row;
}

StandinReply error(const APIError &error)
{
    // Reasons are matched exactly, including case. One that matches no branch still reaches the
    // client as the code of the 400 reply, and the service message is passed on in every case.
    const QString &reason = error.reason();
    if (reason == QLatin1String("http404"))
        return StandinReply::error(404, QString(), error.serviceMessage());
    if (reason == QLatin1String("forbidden"))
        return StandinReply::error(403, reason, error.serviceMessage());
    if (reason == QLatin1String("name-conflict"))
        return StandinReply::error(409, reason, error.serviceMessage());
    return StandinReply::error(400, reason, error.serviceMessage());
}

} // namespace TeamWire
