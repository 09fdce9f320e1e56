// The dash reads: each answers {"ok": true, "data": ...} with an entity tag.
#include "Routes.h"
#include "StandinServer.h"

#include <QJsonArray>

namespace {

using Access = StandinServer::Access;

// Reads that serve one seeded payload as it stands ("crew" is in GoalRoutes).
const char *const kPayloadReads[] = {"approvals", "goals", "events", "thread", "role"};

// Lists the devices of the person making the request. The requesting device's id goes along to
// deviceJson for each entry, so the result depends on who asks and from where.
StandinReply devices(StandinServer &server, const StandinRequest &request)
{
    QJsonArray list;
    for (const StandinDevice &device : server.state().devicesOf(request.personId))
        list.append(server.state().deviceJson(device, request.deviceId));
    return StandinReply::dash(request, QJsonObject{{QStringLiteral("devices"), list}});
}

StandinReply goalThread(StandinServer &server, const StandinRequest &request)
{
    // Fully decoded so that the text can match a key of the payload: "a%2Fb" is looked up as
    // "a/b".
    const QString goal = request.query.queryItemValue(QStringLiteral("goal"), QUrl::FullyDecoded);
    if (goal.isEmpty())
        return StandinReply::error(400, QStringLiteral("bad-request"), QStringLiteral("Which goal?"));
    const QJsonObject threads = server.state().servedPayload(QStringLiteral("goal-threads"));
    // A goal without a thread and a value that is not an object get the same 404, with an empty
    // reason code.
    if (!threads.value(goal).isObject())
        return StandinReply::error(404, QString(), QStringLiteral("Nothing here."));
    return StandinReply::dash(request, threads.value(goal));
}

// Not wrapped like the other reads: "ok", "client" and the names stand at the top.
StandinReply whoami(StandinServer &server, const StandinRequest &request)
{
    const StandinAccount &account = server.state().account();
    const QJsonObject body{
        {QStringLiteral("ok"), true},
        {QStringLiteral("client"), account.client},
        {QStringLiteral("cosName"), account.assistantName},
        {QStringLiteral("name"), account.name},
        {QStringLiteral("tz"), QString::fromUtf8(account.zone.id())},
        {QStringLiteral("email"), account.email},
    };
    // Sent without the "data" wrapper that dash() gives the other reads here.
    return StandinReply::conditional(request, body);
}

} // namespace

// Registers the plain payload reads in a loop and the three computed ones by hand, all with seat
// access. The handlers hold the server by reference, so it must outlive its routes.
void registerDashRoutes(StandinServer &server)
{
    const QString dash = QStringLiteral("/api/dash/");
    for (const char *name : kPayloadReads) {
        // An owned copy that each handler captures by value; a reference to this loop's local
        // would dangle once the function returns.
        const QString resource = QString::fromLatin1(name);
        server.route("GET", dash + resource, Access::Seat, [&server, resource](const StandinRequest &request) {
            return StandinReply::dash(request, server.state().servedPayload(resource));
        });
    }
    server.route("GET", dash + QLatin1String("devices"), Access::Seat,
                 [&server](const StandinRequest &request) { return devices(server, request); });
    server.route("GET", dash + QLatin1String("goal-thread"), Access::Seat,
                 [&server](const StandinRequest &request) { return goalThread(server, request); });
    server.route("GET", dash + QLatin1String("whoami"), Access::Seat,
                 [&server](const StandinRequest &request) { return whoami(server, request); });
}
