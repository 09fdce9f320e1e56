// The calls the rest of the app makes: conditional GETs of dash resources,
// reply files, JSON GETs and the POST variants.
#include "APIClient.h"

#include <cmath>

namespace {
const QString dashPrefix = QStringLiteral("/api/dash/");

int readTimeoutMs(double seconds)
{
    // Rounding up and the floor of 1 keep the result from being 0, which Qt takes as no timeout:
    // 0.0004 s gives 1 ms, 2.5 s gives 2500. The cap of one day, 86,400,000 ms, fits an int.
    return int(std::clamp(std::ceil(seconds * 1000), 1.0, 24.0 * 3600 * 1000));
}

// An entity tag goes back as it came, unless it could split the header.
bool isSafeHeaderValue(const QString &value)
{
    // Line breaks fall under 0x20; above 0xff a character has no Latin-1 byte to be sent as.
    for (const QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() > 0xff)
            return false;
    return true;
}

// The id becomes part of a request path, so slashes, dots and uppercase letters are refused along
// with any other length.
bool isFileIDText(const QString &id)
{
    if (id.size() != 32)
        return false;
    for (const QChar c : id)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}
} // namespace

QCoro::Task<APIResult<FetchResult>> APIClient::fetch(QString path, QString etag, CancelToken cancel)
{
    return fetchBytes(std::move(path), std::move(etag), m_maxAnswerBytes, std::move(cancel));
}

QCoro::Task<APIResult<FetchResult>> APIClient::fetchBytes(QString path, QString etag, qint64 maxBody,
                                                          CancelToken cancel)
{
    QNetworkRequest request = makeRequest(dashPrefix + path);
    // A tag that fails the check is dropped, not reported: the request then goes out as an
    // unconditional GET.
    if (!etag.isEmpty() && isSafeHeaderValue(etag))
        request.setRawHeader("If-None-Match", etag.toLatin1());
    request.setTransferTimeout(readTimeoutMs(m_readTimeout));
    APIResult<Reply> answer = co_await read(std::move(request), std::move(cancel), maxBody);
    if (!answer)
        co_return answer.error();
    Reply reply = std::move(answer).value();
    // Settled before the status is tested for errors, since 304 means the caller's own copy still
    // holds.
    if (reply.status == 304)
        co_return FetchResult::unchanged();
    if (auto refused = APIError::forStatus(reply.status, reply.body))
        co_return *refused;
    std::optional<QString> tag;
    // Latin-1 in both directions gives back the same bytes in a later If-None-Match. Without the
    // header the tag stays unset.
    if (const auto header = reply.header("ETag"))
        tag = QString::fromLatin1(*header);
    co_return FetchResult::fresh(std::move(reply.body), std::move(tag));
}

QCoro::Task<APIResult<QByteArray>> APIClient::file(QString id, CancelToken cancel)
{
    if (!isFileIDText(id))
        co_return APIError::rejected(QStringLiteral("bad-id"), QStringLiteral("That file cannot be opened."));
    APIResult<FetchResult> fetched =
        co_await fetchBytes(QStringLiteral("file/") + id, QString(), m_maxFileBytes, std::move(cancel));
    if (!fetched)
        co_return fetched.error();
    // No tag was sent, so there is no earlier copy a 304 could refer to.
    if (fetched->notModified)
        co_return APIError::decoding(QStringLiteral("unexpected 304 for a file"));
    co_return std::move(fetched).value().data;
}
