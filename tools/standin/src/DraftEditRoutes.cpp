// Rewriting a waiting draft from the draft editor.
#include "Routes.h"
#include "StandinServer.h"

#include <QJsonArray>

namespace {

using Access = StandinServer::Access;

// Counted in QString's UTF-16 units, per field: 20000 passes and 20001 is refused. An emoji
// outside the basic plane counts as two.
constexpr int kFieldMax = 20000;

StandinReply editDraft(StandinServer &server, const StandinRequest &request)
{
    bool isObject = false;
    const QJsonObject body = request.jsonBody(&isObject);
    const QString pid = body.value(QLatin1String("pid")).toString();
    const QJsonValue fields = body.value(QLatin1String("fields"));
    // An empty map is a save without a change: the draft stays as it is.
    if (!isObject || pid.isEmpty() || !fields.isObject())
        return StandinReply::error(400, QStringLiteral("bad-request"), QStringLiteral("Nothing to change."));
    // All values are checked before the draft is touched, so one bad field refuses the whole edit
    // and nothing is half saved.
    for (const QJsonValue &value : fields.toObject()) {
        if (!value.isString() || value.toString().size() > kFieldMax)
            return StandinReply::error(400, QStringLiteral("bad-field"), QStringLiteral("That text cannot be used."));
    }

    QJsonObject &payload = server.state().payload(QStringLiteral("approvals"));
    QJsonArray items = payload.value(QLatin1String("items")).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        QJsonObject draft = items.at(i).toObject();
        if (draft.value(QLatin1String("id")).toString() != pid)
            continue;
        // A draft that is listed but no longer pending is a conflict, while one that is not listed
        // falls through to the 404 at the end.
        if (draft.value(QLatin1String("status")).toString() != u"pending")
            return StandinReply::error(409, QStringLiteral("conflict"), QStringLiteral("This draft already went."));
        QJsonObject args = draft.value(QLatin1String("args")).toObject();
        // A named copy, because begin and end have to come from the same object; two toObject
        // calls would give iterators of two temporaries.
        const QJsonObject changed = fields.toObject();
        // Merges by key: for args with "to" and "body", an edit of "body" alone leaves "to" as it
        // was.
        for (auto field = changed.begin(); field != changed.end(); ++field)
            args.insert(field.key(), field.value());
        draft.insert(QStringLiteral("args"), args);
        items.replace(i, draft);
        payload.insert(QStringLiteral("items"), items);
        return StandinReply::json(QJsonObject{{QStringLiteral("ok"), true}});
    }
    return StandinReply::error(404, QString(), QStringLiteral("That draft is gone."));
}

} // namespace

// The handler holds the server by reference, so the server has to live as long as the route.
void registerDraftEditRoutes(StandinServer &server)
{
    server.route("POST", QStringLiteral("/api/dash/draft-edit"), Access::Seat,
                 [&server](const StandinRequest &request) { return editDraft(server, request); });
}
