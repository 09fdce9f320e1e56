/*
 * Requests go through finished(), which turns Qt's asynchronous reply into a blocking wait, and
 * exchange() copies the result into a plain WireAnswer. The counting helpers scan the server's
 * request log instead of sending anything. The remaining functions work on JSON, either a given
 * value or the goals the server holds.
 */
#include "StandinWire.h"

#include "StandinServer.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <memory>

namespace {

// Takes ownership of the reply. The isFinished() check comes first because a signal sent before
// the spy was attached would never be seen, and the wait would run out.
std::unique_ptr<QNetworkReply> finished(QNetworkReply *sent)
{
    std::unique_ptr<QNetworkReply> reply(sent);
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished() && !done.wait(5000))
        qFatal("no answer from the stand-in within 5 s");
    return reply;
}

} // namespace

WireAnswer exchange(QNetworkAccessManager &nam, const QNetworkRequest &request, const QByteArray &method,
                    const QByteArray &body)
{
    const auto reply = finished(nam.sendCustomRequest(request, method, body));
    WireAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    // A body that is not a JSON object leaves this empty rather than failing.
    answer.json = QJsonDocument::fromJson(answer.body).object();
    // Lower-cased so that lookups such as etag() work however the server writes the name.
    for (const auto &[name, value] : reply->rawHeaderPairs())
        answer.headers.insert(name.toLower(), value);
    return answer;
}

QByteArray redirectLocation(const QUrl &page)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(page);
    // Qt 6 follows redirects by default, and the header would then come from the last page
    // reached.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return finished(nam.get(request))->rawHeader("Location");
}

QUrl redirectOf(const QUrl &page)
{
    return QUrl(QString::fromUtf8(redirectLocation(page)));
}

int countRequests(const StandinServer &server, const QString &path, const QByteArray &method)
{
    int count = 0;
    for (const StandinServer::LogEntry &entry : server.requestLog())
        count += entry.path == path && (method.isEmpty() || entry.method == method) ? 1 : 0;
    return count;
}

// An empty queryPart is contained in every query, so it counts all requests to the path.
int countQueried(const StandinServer &server, const QString &path, const QString &queryPart)
{
    int count = 0;
    for (const StandinServer::LogEntry &entry : server.requestLog())
        count += entry.path == path && entry.query.contains(queryPart) ? 1 : 0;
    return count;
}

QByteArray laidOutAnew(const QByteArray &body)
{
    const QJsonObject fields = QJsonDocument::fromJson(body).object();
    QByteArrayList lines;
    // QJsonObject keeps its keys sorted, so walking back from the end gives reverse key order,
    // whatever order the body had.
    for (auto it = fields.constEnd(); it != fields.constBegin();) {
        --it;
        // QJsonDocument writes only arrays and objects, so the value is wrapped in an array and
        // the brackets are cut off again: 5 becomes [5], then 5.
        const QByteArray value = QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact);
        lines << "  \"" + it.key().toUtf8() + "\" : " + value.mid(1, value.size() - 2);
    }
    return "{\n" + lines.join(",\n") + "\n}\n";
}

QString heldStepField(StandinServer &server, const QString &goalId, const QString &taskId, const QString &field)
{
    const QJsonArray plans = server.state().payload(QStringLiteral("goals")).value(QLatin1String("goals")).toArray();
    for (const QJsonValue &plan : plans) {
        if (plan.toObject().value(QLatin1String("id")).toString() != goalId)
            continue;
        for (const QJsonValue &task : plan.toObject().value(QLatin1String("tasks")).toArray()) {
            // A step that exists but lacks the field, or holds something other than a string
            // there, gives an empty string, not "(missing)".
            if (task.toObject().value(QLatin1String("id")).toString() == taskId)
                return task.toObject().value(field).toString();
        }
    }
    return QStringLiteral("(missing)");
}

void collectStrings(const QJsonValue &value, QStringList *out)
{
    if (value.isString())
        out->append(value.toString());
    // toArray() and toObject() are empty for other kinds of value, so numbers, booleans and null
    // add nothing: {"a":["x",{"b":"y"}],"c":3} gives x, y.
    for (const QJsonValue &element : value.toArray())
        collectStrings(element, out);
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        collectStrings(it.value(), out);
}
