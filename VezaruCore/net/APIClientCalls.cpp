// The calls the rest of the app makes: conditional GETs of dash resources,
// reply files, JSON GETs and the POST variants.
#include "net/APIClient.h"
#include "net/FileID.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {
// Added by the dash calls and cut off again in writeKey(), so both sides must keep using this one
// text.
const QString dashPrefix = QStringLiteral("/api/dash/");

// Rounds up to whole milliseconds and keeps the result between 1 and 86,400,000, which fits an
// int. The lower bound matters because Qt takes a transfer timeout of 0 as "no timeout": 0 s gives
// 1 ms, and 0.0125 s gives 13 ms.
int readTimeoutMs(double seconds)
{
    return int(std::clamp(std::ceil(seconds * 1000), 1.0, 24.0 * 3600 * 1000));
}

// An entity tag goes back as it came, unless it could split the header.
bool isSafeHeaderValue(const QString &value)
{
    // Line breaks fall under 0x20. Anything above 0xff has no Latin-1 form, so toLatin1() in
    // fetchBytes() could not send it unchanged. Empty text passes, which is why the caller tests
    // for that itself.
    for (const QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() > 0xff)
            return false;
    return true;
}

// JSON has no text for NaN or infinity: such a body is not sent at all.
bool encodable(const JSONValue &value)
{
    // Walks the value depth first, so one infinite number deep inside a list refuses the whole
    // body.
    if (const auto number = value.numberValue())
        return std::isfinite(*number);
    if (const JSONValue::Object *members = value.objectPtr()) {
        for (const JSONValue &member : *members)
            if (!encodable(member))
                return false;
    } else if (const JSONValue::Array *elements = value.arrayPtr()) {
        for (const JSONValue &element : *elements)
            if (!encodable(element))
                return false;
    }
    // Reached by finite containers, empty ones included, and by values that are neither number,
    // object nor array.
    return true;
}

// A body that does not parse becomes a default-built value, so the parse failure itself is not
// reported to the caller.
JSONValue parsedOrNull(const QByteArray &body)
{
    return JSONValue::fromJson(body).toOptional().value_or(JSONValue());
}

// The top-level text members of a ready-made body: all a write key reads.
JSONValue::Object keyMembers(const QByteArray &body)
{
    JSONValue::Object out;
    // Invalid JSON or a top-level array gives an empty object here. A member that is not text is
    // skipped, so a capture body of {"goal": 7} is keyed "talk", as if it named no goal.
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString())
            out.insert(it.key(), it.value().toString());
    return out;
}
} // namespace

QCoro::Task<APIResult<FetchResult>> APIClient::fetch(QString path, QString etag, CancelToken cancel)
{
    return fetchBytes(std::move(path), std::move(etag), m_maxAnswerBytes, QStringLiteral("unexpected 304"),
                      std::move(cancel));
}

// Shared by fetch() and file(), which differ in the size limit, the entity tag and the wording for
// a 304 that was not asked for.
QCoro::Task<APIResult<FetchResult>> APIClient::fetchBytes(QString path, QString etag, qint64 maxBody,
                                                          QString unexpected304, CancelToken cancel)
{
    QNetworkRequest request = makeRequest(dashPrefix + path);
    // An unusable tag is dropped rather than reported: the request then goes out unconditionally
    // and asks for the full body.
    const bool conditional = !etag.isEmpty() && isSafeHeaderValue(etag);
    if (conditional)
        request.setRawHeader("If-None-Match", etag.toLatin1());
    request.setTransferTimeout(readTimeoutMs(m_readTimeout));
    APIResult<Reply> answer = co_await read(std::move(request), std::move(cancel), maxBody);
    if (!answer)
        co_return answer.error();
    Reply reply = std::move(answer).value();
    // "Unchanged" only confirms a copy the request named; without one there is
    // nothing it could confirm.
    if (reply.status == 304 && conditional)
        co_return FetchResult::unchanged();
    // Has to come before forStatus(), which would turn a 304 into rejected("http304").
    if (reply.status == 304)
        co_return APIError::decoding(unexpected304);
    if (auto refused = APIError::forStatus(reply.status, reply.body))
        co_return *refused;
    // Stays unset when the answer has no ETag header, which keeps that case apart from an empty
    // tag.
    std::optional<QString> tag;
    if (const auto header = reply.header("ETag"))
        tag = QString::fromLatin1(*header);
    co_return FetchResult::fresh(std::move(reply.body), std::move(tag));
}

QCoro::Task<APIResult<QByteArray>> APIClient::file(QString id, CancelToken cancel)
{
    // Tested before the id is joined to the path, so a malformed one ends here with no request
    // made.
    if (!isFileID(id))
        co_return APIError::rejected(QStringLiteral("bad-id"), QStringLiteral("That file cannot be opened."));
    // Sent without an entity tag, so a 304 is an error.
    APIResult<FetchResult> fetched
        = co_await fetchBytes(QStringLiteral("file/") + id, QString(), m_maxFileBytes,
                              QStringLiteral("unexpected 304 for a file"), std::move(cancel));
    if (!fetched)
        co_return fetched.error();
    co_return std::move(fetched).value().data;
}

// Judges in two steps, status first and body second, because a 200 can still carry a refusal:
// {"ok": false, "reason": "busy"} becomes rejected("busy"). The body is parsed for that second
// step only after a 2xx status.
APIResult<JSONValue> APIClient::judge(const Reply &reply)
{
    if (auto refused = APIError::forStatus(reply.status, reply.body))
        return *refused;
    JSONValue body = parsedOrNull(reply.body);
    if (auto refused = APIError::refusal(body))
        return *refused;
    return body;
}

// Takes the path as given; unlike fetch(), it does not add the dash prefix.
QCoro::Task<APIResult<JSONValue>> APIClient::get(QString path, CancelToken cancel)
{
    QNetworkRequest request = makeRequest(path);
    request.setTransferTimeout(readTimeoutMs(m_readTimeout));
    const APIResult<Reply> answer = co_await read(std::move(request), std::move(cancel));
    if (!answer)
        co_return answer.error();
    co_return judge(*answer);
}

QCoro::Task<APIResult<Reply>> APIClient::sendJSON(QString path, JSONValue::Object body, CancelToken cancel)
{
    // Built from a copy, since writeKey() still reads the members of `body` below.
    const JSONValue value(body);
    if (!encodable(value))
        co_return APIError::decoding(QStringLiteral("encode")); // nothing sent, no turn taken
    QNetworkRequest request = makeRequest(path);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QString key = writeKey(path, body);
    co_return co_await write(std::move(request), key, value.toJson(), {}, std::move(cancel));
}

// Leaves the status to the caller: a 409 that sendJSON() hands back as a reply is returned as a
// value with its status, where post() would turn it into an error.
QCoro::Task<APIResult<RawAnswer>> APIClient::postRaw(QString path, JSONValue::Object body, CancelToken cancel)
{
    const APIResult<Reply> answer = co_await sendJSON(std::move(path), std::move(body), std::move(cancel));
    if (!answer)
        co_return answer.error();
    co_return RawAnswer{answer->status, parsedOrNull(answer->body)};
}

QCoro::Task<APIResult<JSONValue>> APIClient::post(QString path, JSONValue::Object body, CancelToken cancel)
{
    const APIResult<Reply> answer = co_await sendJSON(std::move(path), std::move(body), std::move(cancel));
    if (!answer)
        co_return answer.error();
    co_return judge(*answer);
}

QCoro::Task<APIResult<JSONValue>> APIClient::postDash(QString path, JSONValue::Object body, CancelToken cancel)
{
    // This is no coroutine itself. It passes on the task of post(), whose by-value parameters own
    // the path, body and token, so nothing refers to this call once it has returned.
    return post(dashPrefix + path, std::move(body), std::move(cancel));
}

QCoro::Task<APIResult<JSONValue>> APIClient::postData(QString path, QByteArray body, Progress progress,
                                                      CancelToken cancel)
{
    const QString whole = dashPrefix + path;
    QNetworkRequest request = makeRequest(whole);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // The key comes from the body like any other write's, so a goal's upload
    // waits behind that goal's earlier messages, not the main chat's.
    const QString key = writeKey(whole, keyMembers(body));
    const APIResult<Reply> answer
        = co_await write(std::move(request), key, std::move(body), std::move(progress), std::move(cancel));
    if (!answer)
        co_return answer.error();
    co_return judge(*answer);
}

// Names the queue a write belongs to: equal keys wait for each other, different keys do not. For
// example, "/api/dash/goal-task-set" with goalId "g1" and taskId "t2" gives "goal step|g1|t2", so
// steps of other tasks are not held up.
QString APIClient::writeKey(const QString &path, const JSONValue::Object &body)
{
    const QString name = path.startsWith(dashPrefix) ? path.mid(dashPrefix.size()) : path;
    const auto member = [&body](const char *key) {
        const auto it = body.constFind(QString::fromLatin1(key));
        // A missing member counts as empty text, so draft writes without a "pid" all share the key
        // "draft|".
        return it == body.cend() ? QString() : it->stringValue().value_or(QString());
    };
    const auto is = [&name](std::initializer_list<const char *> names) {
        for (const char *candidate : names)
            if (name == QLatin1String(candidate))
                return true;
        return false;
    };
    // These three share one key per "pid", so an edit and a later resolve of the same draft keep
    // their order.
    if (is({"resolve", "cancel-reason", "draft-edit"}))
        return QStringLiteral("draft|") + member("pid");
    if (is({"goal-task-set"}))
        return QStringLiteral("goal step|") + member("goalId") + QLatin1Char('|') + member("taskId");
    if (is({"goal-task-add"}))
        return QStringLiteral("goal add|") + member("goalId");
    if (is({"capture"})) {
        const QString goal = member("goal");
        return goal.isEmpty() ? QStringLiteral("talk") : QStringLiteral("talk|") + goal;
    }
    if (is({"goal-create"}))
        return QStringLiteral("goal new");
    if (is({"goal-helper", "goal-close", "goal-reopen", "goal-outcome", "goal-guard"}))
        return QStringLiteral("goal state|") + member("goalId");
    // The "/auth/" test looks at the full path, as those calls do not carry the dash prefix. All
    // of these share one key, whatever their body holds.
    if (is({"device-pair", "device-revoke", "apns-register"}) || path.startsWith(QLatin1String("/auth/")))
        return QStringLiteral("account");
    // For other paths, calls to the same path queue behind each other whatever their bodies hold.
    return QStringLiteral("endpoint|") + path;
}
