// The team service under "/api/team/": groups, people, chat, blocks, helpers
// and goal tasks, answered from the in-memory state of the person who calls.
// Plain JSON objects at the top level (no {"ok", "data"} envelope), errors as
// {"reason", "error"}.
#include "Routes.h"
#include "StandinServer.h"
#include "StandinTeam.h"
#include "TeamWire.h"

#include <algorithm>

#include <QJsonArray>

namespace {

using Access = StandinServer::Access;
using Request = StandinRequest;

// The names in braces are the keys that handlers pass to param(), so renaming one here means
// changing each handler that reads it.
const QString kTeam = QStringLiteral("/api/team");
const QString kGroup = QStringLiteral("/api/team/groups/{gid}");
const QString kAgent = QStringLiteral("/api/team/groups/{gid}/agents/{aid}");
const QString kTask = QStringLiteral("/api/team/groups/{gid}/tasks/{tid}");

// For calls that have nothing to return but success or an error. Calls with a value to send go
// through answer() instead.
StandinReply done(const APIResult<Done> &result)
{
    if (!result)
        return TeamWire::error(result.error());
    return StandinReply::json({{QStringLiteral("ok"), true}});
}

// The encoder runs only on success, so it can rely on a value being there. It may be a lambda or a
// plain function, as long as its result is a JSON object that StandinReply::json accepts.
template <typename T, typename Encode> StandinReply answer(const APIResult<T> &result, Encode encode)
{
    if (!result)
        return TeamWire::error(result.error());
    return StandinReply::json(encode(*result));
}

// A missing field, null or a number reads as empty text, so a handler cannot tell "not sent" from
// "sent empty". Where that matters, optionalText() is used.
QString text(const Request &request, const char *key)
{
    return request.jsonBody().value(QLatin1String(key)).toString();
}

// Keeps an empty string apart from an absent field: {"details": ""} gives an empty text, while {}
// or {"details": null} gives no value.
std::optional<QString> optionalText(const Request &request, const char *key)
{
    const QJsonValue value = request.jsonBody().value(QLatin1String(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Only a JSON true counts. The text "true" or the number 1 gives false, so a force must be asked
// for explicitly.
bool flag(const Request &request, const char *key)
{
    return request.jsonBody().value(QLatin1String(key)).toBool(false);
}

// An unknown or missing reason becomes "other", so the wording of a reason does not stop a report
// at this point.
ReportReason reportReason(const QString &raw)
{
    for (ReportReason reason : ReportReason::allCases()) {
        if (reason.rawValue() == raw)
            return reason;
    }
    return ReportReason::other;
}

// A team route, answered from the caller's own state.
template <typename Handler>
void on(StandinServer &server, StandinTeam &desk, const QByteArray &method, const QString &path, Access access,
        Handler handler)
{
    // The state is looked up on each request and not kept in the route: stateFor() makes it on a
    // person's first call, and forget() destroys it, which would leave a stored reference
    // dangling. The handler is copied into the route, while the desk is held by reference and must
    // live as long as the routes do.
    server.route(method, path, access, [&desk, handler](const Request &request) {
        return handler(desk.stateFor(request.personId), request);
    });
}

// The name has to match a placeholder in the route's path. The compiler cannot catch a misspelt
// one.
QString param(const Request &request, const char *name)
{
    return request.params.value(QString::fromLatin1(name));
}

void groupRoutes(StandinServer &server, StandinTeam &desk)
{
    // The rows are wrapped in an object under "groups", since replies here have an object at the
    // top level and not a bare array.
    on(server, desk, "GET", kTeam + QLatin1String("/groups"), Access::Person, [](FakeTeamState &team, const Request &) {
        return answer(team.groups(), [](const QList<TeamGroup> &groups) {
            QJsonArray rows;
            for (const TeamGroup &group : groups)
                rows.append(TeamWire::group(group));
            return QJsonObject{{QStringLiteral("groups"), rows}};
        });
    });
    // Name and description go on unchecked, with empty text for a missing one, so any refusal
    // comes from the team state. The role in the reply is read from the new group, not from the
    // request.
    on(server, desk, "POST", kTeam + QLatin1String("/groups"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return answer(team.createGroup(text(request, "name"), text(request, "description")),
                      [](const TeamGroup &group) {
                          return QJsonObject{{QStringLiteral("group"), TeamWire::group(group)},
                                             {QStringLiteral("role"), group.role.rawValue()}};
                      });
    });
    on(server, desk, "GET", kGroup, Access::Person,
                 [](FakeTeamState &team, const Request &request) { return answer(team.page(param(request, "gid")), &TeamWire::page); });
    on(server, desk, "POST", kGroup + QLatin1String("/people"), Access::Person, [](FakeTeamState &team, const Request &request) {
        // The role text is turned into a role whatever it says, so this route has no error of its
        // own for an unknown role.
        const GroupRole role = GroupRole::lenient(text(request, "role"));
        // The reply describes the person from the result, not from the request. The shared world
        // can match the address to a seeded account, which brings its own id and name.
        return answer(team.invite(param(request, "gid"), text(request, "name"), text(request, "email"), role),
                      [](const InviteResult &result) {
                          return QJsonObject{{QStringLiteral("person"),
                                              QJsonObject{{QStringLiteral("id"), result.personId},
                                                          {QStringLiteral("name"), result.name},
                                                          {QStringLiteral("role"), result.role.rawValue()}}},
                                             {QStringLiteral("emailSent"), result.emailSent}};
                      });
    });
    // The path names the person whose role changes; the caller is the person the team state
    // belongs to.
    on(server, desk, "POST", kGroup + QLatin1String("/people/{pid}/role"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(
            team.setRole(param(request, "gid"), param(request, "pid"), GroupRole::lenient(text(request, "role"))));
    });
    on(server, desk, "POST", kGroup + QLatin1String("/people/{pid}/remove"), Access::Person,
                 [](FakeTeamState &team, const Request &request) {
                     return done(team.removePerson(param(request, "gid"), param(request, "pid")));
                 });
    // No person id is needed: the one who leaves is the owner of this state. Taking out somebody
    // else goes through the remove route above.
    on(server, desk, "POST", kGroup + QLatin1String("/leave"), Access::Person,
                 [](FakeTeamState &team, const Request &request) { return done(team.leave(param(request, "gid"))); });
}

// The service never hands over what a blocked person wrote: their messages
// come marked hidden, without their text, on every read.
void hideBlocked(MessagesPage &page, const FakeTeamState &team)
{
    // The list comes from the state of the person reading, so the same message can be hidden in
    // one seat and readable in another.
    const APIResult<QList<BlockedPerson>> blocked = team.blocked();
    if (!blocked || blocked->isEmpty())
        return;
    for (TeamMessage &message : page.messages) {
        // The author kind is compared as well as the id, so a message by a helper stays readable
        // even if its author id equals that of a blocked person.
        const bool byBlocked = std::any_of(blocked->cbegin(), blocked->cend(), [&](const BlockedPerson &person) {
            return message.kind == AuthorKind::person && person.id == message.authorId;
        });
        if (byBlocked) {
            // The message keeps its place, id and author, so the page has the same length and
            // order as without the block. The flag tells the app why the text is empty.
            message.hidden = true;
            message.text.clear();
        }
    }
}

void chatRoutes(StandinServer &server, StandinTeam &desk)
{
    on(server, desk, "GET", kGroup + QLatin1String("/messages"), Access::Person, [](FakeTeamState &team, const Request &request) {
        bool ok = false;
        // toInt() gives 0 for a missing or unreadable number, so ok decides: "20" asks for 20,
        // while "abc" or no limit asks for 50. A number that parses, such as 0 or -5, is passed on
        // as it is.
        const int limit = request.query.queryItemValue(QStringLiteral("limit")).toInt(&ok);
        // Full decoding gives back the cursor's own characters, for example "%3A" as ":". An empty
        // cursor is the same as none and becomes nullopt below.
        const QString after = request.query.queryItemValue(QStringLiteral("after"), QUrl::FullyDecoded);
        APIResult<MessagesPage> page = team.messages(
            param(request, "gid"), after.isEmpty() ? std::nullopt : std::optional(after), ok ? limit : 50);
        if (!page)
            return TeamWire::error(page.error());
        // Hiding is done on a copy made for this reply, after the read succeeded, and has to come
        // before the encoding or the blocked text would go out.
        MessagesPage shown = *page;
        hideBlocked(shown, team);
        return StandinReply::json(TeamWire::messagesPage(shown));
    });
    // The author is not read from the body: the message is posted through the caller's own state,
    // so a request cannot name another sender.
    on(server, desk, "POST", kGroup + QLatin1String("/messages"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return answer(team.post(param(request, "gid"), text(request, "text")), [](const TeamMessage &message) {
            return QJsonObject{{QStringLiteral("message"), TeamWire::message(message)}};
        });
    });
    // The cursor is passed on as plain text without being parsed here; a body without one passes
    // an empty text.
    on(server, desk, "POST", kGroup + QLatin1String("/read"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(team.markRead(param(request, "gid"), text(request, "cursor")));
    });
    // The reason goes through reportReason(), so the team state receives one of the known cases
    // even when the body has none.
    on(server, desk, "POST", kGroup + QLatin1String("/messages/{mid}/report"), Access::Person,
                 [](FakeTeamState &team, const Request &request) {
                     return done(team.report(param(request, "gid"), param(request, "mid"),
                                             reportReason(text(request, "reason"))));
                 });
    on(server, desk, "POST", kGroup + QLatin1String("/messages/{mid}/remove"), Access::Person,
                 [](FakeTeamState &team, const Request &request) {
                     return done(team.removeMessage(param(request, "gid"), param(request, "mid")));
                 });
    // Blocking sits beside the groups and takes no group id, because it concerns a person and not
    // one room. The chat read above applies it through hideBlocked().
    on(server, desk, "POST", kTeam + QLatin1String("/people/{pid}/block"), Access::Person,
                 [](FakeTeamState &team, const Request &request) { return done(team.block(param(request, "pid"))); });
    on(server, desk, "POST", kTeam + QLatin1String("/people/{pid}/unblock"), Access::Person,
                 [](FakeTeamState &team, const Request &request) { return done(team.unblock(param(request, "pid"))); });
    // Sends the same list that hideBlocked() works from, cut down to the id an unblock needs and a
    // name to show.
    on(server, desk, "GET", kTeam + QLatin1String("/people/blocked"), Access::Person, [](FakeTeamState &team, const Request &) {
        return answer(team.blocked(), [](const QList<BlockedPerson> &people) {
            QJsonArray rows;
            for (const BlockedPerson &person : people)
                rows.append(QJsonObject{{QStringLiteral("id"), person.id}, {QStringLiteral("name"), person.name}});
            return QJsonObject{{QStringLiteral("people"), rows}};
        });
    });
    on(server, desk, "POST", kTeam + QLatin1String("/me/tz"), Access::Person,
                 [](FakeTeamState &team, const Request &request) { return done(team.reportTimeZone(text(request, "tz"))); });
}

// Shared by creating and rerolling, so both answer with the whole helper in the same shape. The
// other changes to a helper answer with a bare ok.
QJsonObject agentReply(const GroupAgent &agent)
{
    return {{QStringLiteral("agent"), TeamWire::agent(agent)}};
}

void agentRoutes(StandinServer &server, StandinTeam &desk)
{
    on(server, desk, "GET", kGroup + QLatin1String("/agents"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return answer(team.agents(param(request, "gid")), [](const QList<GroupAgent> &agents) {
            QJsonArray rows;
            for (const GroupAgent &agent : agents)
                rows.append(TeamWire::agent(agent));
            return QJsonObject{{QStringLiteral("agents"), rows}};
        });
    });
    // The name is optional here: left out, it reaches createAgent() as no value and not as an
    // empty name. The three parse calls get empty text for fields that were not sent, and force is
    // off unless the body has a JSON true.
    on(server, desk, "POST", kGroup + QLatin1String("/agents"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return answer(team.createAgent(param(request, "gid"), optionalText(request, "name"),
                                       AgentAutonomy::parse(text(request, "autonomy")),
                                       AgentScope::parse(text(request, "scope")),
                                       GroupAgentKind::parse(text(request, "kind")), flag(request, "force")),
                      &agentReply);
    });
    on(server, desk, "POST", kAgent + QLatin1String("/reroll"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return answer(team.reroll(param(request, "gid"), param(request, "aid")), &agentReply);
    });
    // Unlike at creation, a missing name arrives as empty text, since renaming has no "no name
    // given" case.
    on(server, desk, "POST", kAgent + QLatin1String("/rename"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(
            team.rename(param(request, "gid"), param(request, "aid"), text(request, "name"), flag(request, "force")));
    });
    on(server, desk, "POST", kAgent + QLatin1String("/autonomy"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(team.setAutonomy(param(request, "gid"), param(request, "aid"),
                                     AgentAutonomy::parse(text(request, "autonomy"))));
    });
    on(server, desk, "POST", kAgent + QLatin1String("/floor"), Access::Person, [](FakeTeamState &team, const Request &request) {
        // The whole body is the floor, so its fields stand at the top level and not under a key of
        // their own. It is first converted from Qt's JSON type to the JSONValue that fromJson()
        // takes.
        const AgentFloor floor = AgentFloor::fromJson(JSONValue::fromQJson(request.jsonBody()));
        return done(team.setFloor(param(request, "gid"), param(request, "aid"), floor));
    });
    on(server, desk, "POST", kAgent + QLatin1String("/pause"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(team.pause(param(request, "gid"), param(request, "aid")));
    });
    on(server, desk, "POST", kAgent + QLatin1String("/resume"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(team.resume(param(request, "gid"), param(request, "aid")));
    });
    // Removal uses the DELETE method on the helper's own path, while people and messages are
    // removed with a POST to a "/remove" path.
    on(server, desk, "DELETE", kAgent, Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(team.removeAgent(param(request, "gid"), param(request, "aid")));
    });
}

void taskRoutes(StandinServer &server, StandinTeam &desk)
{
    // Listing and creating need the goal in the path. The routes further down use kTask, which
    // names a task by group and task id alone.
    const QString goalTasks = kGroup + QLatin1String("/goals/{goal}/tasks");
    on(server, desk, "GET", goalTasks, Access::Person, [](FakeTeamState &team, const Request &request) {
        return answer(team.tasks(param(request, "gid"), param(request, "goal")), [](const QList<GroupTask> &tasks) {
            QJsonArray rows;
            for (const GroupTask &task : tasks)
                rows.append(TeamWire::task(task));
            return QJsonObject{{QStringLiteral("tasks"), rows}};
        });
    });
    on(server, desk, "POST", goalTasks, Access::Person, [](FakeTeamState &team, const Request &request) {
        // The values fill the draft by position: title, details, assignee, due. All four are
        // texts, so swapping two would still compile and put them in the wrong fields. Fields not
        // sent arrive empty.
        const GroupTaskDraft draft{text(request, "title"), text(request, "details"), text(request, "assignee"),
                                   text(request, "due")};
        return answer(team.createTask(param(request, "gid"), param(request, "goal"), draft), [](const GroupTask &task) {
            return QJsonObject{{QStringLiteral("task"), TeamWire::task(task)}};
        });
    });
    on(server, desk, "POST", kTask + QLatin1String("/accept"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(team.accept(param(request, "gid"), param(request, "tid")));
    });
    // The reason may be left out; it then reaches decline() as empty text.
    on(server, desk, "POST", kTask + QLatin1String("/decline"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(team.decline(param(request, "gid"), param(request, "tid"), text(request, "reason")));
    });
    on(server, desk, "POST", kTask + QLatin1String("/done"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(team.markDone(param(request, "gid"), param(request, "tid")));
    });
    on(server, desk, "POST", kTask + QLatin1String("/comment"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(team.comment(param(request, "gid"), param(request, "tid"), text(request, "text")));
    });
    on(server, desk, "POST", kTask + QLatin1String("/reassign"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(team.reassign(param(request, "gid"), param(request, "tid"), text(request, "assignee")));
    });
    // The new day travels as text and is not checked here, so a missing one reaches redate() as an
    // empty string.
    on(server, desk, "POST", kTask + QLatin1String("/redate"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(team.redate(param(request, "gid"), param(request, "tid"), text(request, "due")));
    });
    // Both fields are optional, so a change can touch one alone: {"title": "New"} passes no value
    // for the details, whereas {"details": ""} passes an empty text. Reading them with text()
    // would make these two cases look the same.
    on(server, desk, "POST", kTask + QLatin1String("/edit"), Access::Person, [](FakeTeamState &team, const Request &request) {
        return done(team.edit(param(request, "gid"), param(request, "tid"), optionalText(request, "title"),
                              optionalText(request, "details")));
    });
}

} // namespace

void registerTeamRoutes(StandinServer &server)
{
    // The constructor makes the server the parent, so Qt deletes the desk together with it and
    // nothing here has to. The seed must be loaded before this call: the constructor reads the
    // owner's account, and without Ben's account it skips the shared group. Call it once per
    // server, since a second desk would hold a separate world of rooms and StandinTeam::of()
    // returns just one.
    StandinTeam &desk = *new StandinTeam(server);
    // All four sets of routes get the same desk, so a group made through one is there for the
    // chat, helpers and tasks of the others.
    groupRoutes(server, desk);
    chatRoutes(server, desk);
    agentRoutes(server, desk);
    taskRoutes(server, desk);
}
