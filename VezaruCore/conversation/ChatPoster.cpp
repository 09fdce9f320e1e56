/*
 * Posts one chat message, as plain JSON when it is text alone and as the capture body when it
 * carries files. The base class turns the four-argument call into the text-only one and refuses
 * files, so a poster without upload support implements just the short form; the API poster
 * overrides both. The outcome is Done or an APIError, and the content of a successful answer is
 * dropped.
 */
#include "conversation/ChatPoster.h"

#include "conversation/CaptureBody.h"
#include "net/APIClient.h"

namespace {
// Kept out of the coroutines: string literals inside one trip up GCC.
const QString kCapturePath = QStringLiteral("/api/dash/capture");
const QString kCaptureName = QStringLiteral("capture");
const QString kText = QStringLiteral("text");
} // namespace

APIChatPoster::APIChatPoster(APIClient *api) : m_api(api)
{ }
APIChatPoster::~APIChatPoster() = default;

APIError ChatPoster::filesOff()
{
    return APIError::rejected(QStringLiteral("attach-off"),
                              QStringLiteral("Sending files is not switched on for your account yet."));
}

QCoro::Task<APIResult<Done>> ChatPoster::post(QString text, QString cid, QList<OutgoingAttachment> attachments,
                                              Progress progress)
{
    Q_UNUSED(cid);
    Q_UNUSED(progress);
    if (!attachments.isEmpty())
        co_return filesOff();
    co_return co_await post(std::move(text));
}

QCoro::Task<APIResult<Done>> APIChatPoster::post(QString text)
{
    // A client already destroyed leaves this null, and the call ends as unreachable.
    QPointer<APIClient> api = m_api;
    if (!api)
        co_return APIError::unreachable();
    JSONValue::Object body;
    body.insert(kText, text);
    const APIResult<JSONValue> answer = co_await api->post(kCapturePath, std::move(body));
    if (!answer)
        co_return answer.error();
    co_return Done{};
}

QCoro::Task<APIResult<Done>> APIChatPoster::post(QString text, QString cid, QList<OutgoingAttachment> attachments,
                                                 Progress progress)
{
    // Without files the cid and the progress callback go unused.
    if (attachments.isEmpty())
        co_return co_await post(std::move(text));
    QPointer<APIClient> api = m_api;
    if (!api)
        co_return APIError::unreachable();
    const APIResult<JSONValue> answer
        = co_await api->postData(kCaptureName, CaptureBody::json(text, cid, attachments), std::move(progress));
    if (!answer)
        co_return answer.error();
    co_return Done{};
}
