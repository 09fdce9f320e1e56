/*
 * Builds an API client for one session's server and posts the device token through it, reducing
 * the reply to success or the client's error.
 */
#include "devices/PushRegistrar.h"

#include "net/APIClient.h"
#include "session/Session.h"

std::shared_ptr<APIPushRegistrar> APIPushRegistrar::make(const Session &session, QNetworkAccessManager *manager)
{
    const QUrl base(session.baseURL, QUrl::StrictMode);
    // Text such as "host/path" parses as a valid relative URL, so the scheme needs its own check.
    if (!base.isValid() || base.scheme().isEmpty())
        return nullptr;
    APIClient::Options options;
    options.hedgeAfter = APIClient::defaultHedgeAfter;
    options.readTimeout = APIClient::defaultReadTimeout;
    options.manager = manager;
    // Copied so that the client's token callback does not depend on the caller's session staying
    // alive.
    const QString token = session.token;
    auto api = std::make_unique<APIClient>(
        base, [token] { return token; }, options);
    return std::shared_ptr<APIPushRegistrar>(new APIPushRegistrar(std::move(api)));
}

APIPushRegistrar::APIPushRegistrar(std::unique_ptr<APIClient> api) : m_api(std::move(api))
{ }

// Defined here because destroying the unique_ptr needs the complete APIClient type, which the
// header only declares.
APIPushRegistrar::~APIPushRegistrar() = default;

QCoro::Task<APIResult<Done>> APIPushRegistrar::registerToken(QString token, PushEnvironment environment)
{
    // The reply's content is not read: any accepted answer is success.
    const APIResult<JSONValue> answer
        = co_await m_api->post(QString::fromLatin1(path), PushRegistration::body(token, environment));
    if (!answer)
        co_return answer.error();
    co_return Done{};
}
