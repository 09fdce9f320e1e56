/*
 * Builds the JSON bodies of the sign-in calls, posts them through the shared client and decodes
 * the replies. The methods forward to a few coroutines grouped by reply: a bare acknowledgement, a
 * session, a sign-in outcome or a start page. A client error is passed on unchanged, while a reply
 * that arrives but does not have the expected content becomes a decoding error, so callers see one
 * error type for both.
 */
#include "session/AuthService.h"
#include "base/Graphemes.h"
#include "session/DeviceName.h"
#include "session/GoogleSignIn.h"

// Every operation is a free coroutine over a copy of the client pointer, so the
// client lives as long as its call.
namespace {

// The reply's content is not looked at: a post without an error is all that counts as done.
QCoro::Task<APIResult<Done>> requestLinkCall(std::shared_ptr<APIClient> api, QString email)
{
    const JSONValue::Object body{{QStringLiteral("email"), email.trimmed()}, {QStringLiteral("native"), 1}};
    const APIResult<JSONValue> reply = co_await api->post(QStringLiteral("/auth/request"), body);
    if (!reply)
        co_return reply.error();
    co_return Done{};
}

// Shared by redeeming a link and pairing a device, which differ only in path and body. The
// client's base URL goes into the decoding along with the reply.
QCoro::Task<APIResult<Session>> sessionCall(std::shared_ptr<APIClient> api, QString path, JSONValue::Object body)
{
    const APIResult<JSONValue> reply = co_await api->post(path, body);
    if (!reply)
        co_return reply.error();
    const Decoded<Session> session = Session::fromReply(*reply, api->baseURL());
    if (!session)
        co_return APIError::decoding(session.error());
    co_return *session;
}

QCoro::Task<APIResult<QUrl>> googleStartCall(std::shared_ptr<APIClient> api, QString challenge)
{
    // Built before the co_await: GCC 12 miscompiles brace lists inside one.
    const JSONValue::Object body{{QStringLiteral("challenge"), challenge}};
    const APIResult<JSONValue> reply = co_await api->post(QStringLiteral("/auth/google/app-start"), body);
    if (!reply)
        co_return reply.error();
    const JSONValue *url = reply->find(QStringLiteral("url"));
    const auto text = url ? url->stringValue() : std::nullopt;
    // Strict parsing yields an invalid URL for malformed text instead of repairing it. A missing
    // "url", a non-string value and a page that is not the expected one all end in the same "start
    // page" error, so no other address reaches the caller.
    const QUrl page = text ? QUrl(*text, QUrl::StrictMode) : QUrl();
    if (!text || !GoogleSignIn::isStartPage(page, api->baseURL()))
        co_return APIError::decoding(QStringLiteral("start page"));
    co_return page;
}

// The counterpart of `sessionCall` for Google, Apple and password sign-in, whose replies decode to
// a SignInOutcome instead of a plain Session.
QCoro::Task<APIResult<SignInOutcome>> outcomeCall(std::shared_ptr<APIClient> api, QString path, JSONValue::Object body)
{
    const APIResult<JSONValue> reply = co_await api->post(path, body);
    if (!reply)
        co_return reply.error();
    const Decoded<SignInOutcome> outcome = SignInOutcome::fromReply(*reply, api->baseURL());
    if (!outcome)
        co_return APIError::decoding(outcome.error());
    co_return *outcome;
}

} // namespace

// The token source handed to the client returns an empty string, which is how it is told that
// there is no token.
AuthService AuthService::fresh(const QUrl &baseURL, APIClient::Options options)
{
    return AuthService(std::make_shared<APIClient>(
        baseURL, [] { return QString(); }, options));
}

QCoro::Task<APIResult<Done>> AuthService::requestLink(const QString &email) const
{
    return requestLinkCall(m_api, email);
}

// The reference parameters are copied into the body before the coroutine starts, so the caller's
// strings need not outlive this call. The other methods here rely on the same pattern.
QCoro::Task<APIResult<Session>> AuthService::redeem(const QString &code, const QString &deviceName,
                                                    const QString &platform) const
{
    return sessionCall(
        m_api, QStringLiteral("/auth/device"),
        {{QStringLiteral("k"), code}, {QStringLiteral("name"), deviceName}, {QStringLiteral("platform"), platform}});
}

// Sends no credential in the body, so it needs a client that carries a token; one made by `fresh`
// does not.
QCoro::Task<APIResult<Session>> AuthService::pairDevice(const QString &deviceName, const QString &platform) const
{
    return sessionCall(m_api, QStringLiteral("/api/dash/device-pair"),
                       {{QStringLiteral("name"), deviceName}, {QStringLiteral("platform"), platform}});
}

QCoro::Task<APIResult<QUrl>> AuthService::googleStart(const QString &challenge) const
{
    return googleStartCall(m_api, challenge);
}

// Device details are nested under "device" here and in the Apple and password calls, whereas
// `redeem` and `pairDevice` put them at the top level of the body.
QCoro::Task<APIResult<SignInOutcome>> AuthService::googleExchange(const QString &code, const QString &verifier,
                                                                  const QString &deviceName,
                                                                  const QString &platform) const
{
    return outcomeCall(m_api, QStringLiteral("/auth/google/exchange"),
                       {{QStringLiteral("code"), code},
                        {QStringLiteral("verifier"), verifier},
                        {QStringLiteral("device"), AuthService::deviceBody(deviceName, platform)}});
}

QCoro::Task<APIResult<SignInOutcome>> AuthService::signInWithApple(const QString &identityToken, const QString &nonce,
                                                                   const QString &name, const QString &deviceName,
                                                                   const QString &platform) const
{
    JSONValue::Object body{{QStringLiteral("identityToken"), identityToken},
                           {QStringLiteral("nonce"), nonce},
                           {QStringLiteral("device"), AuthService::deviceBody(deviceName, platform)}};
    // Trimmed before the cut, so outer blanks do not use up the limit: three spaces and 79 letters
    // keep all 79, while cutting first would leave 77.
    const QString trimmed = Graphemes::left(name.trimmed(), 80);
    if (!trimmed.isEmpty())
        body.insert(QStringLiteral("name"), trimmed);
    return outcomeCall(m_api, QStringLiteral("/auth/apple"), body);
}

// Only the address is trimmed. The password goes out exactly as typed, since blanks may be part of
// it.
QCoro::Task<APIResult<SignInOutcome>> AuthService::signIn(const QString &email, const QString &password,
                                                          const QString &deviceName, const QString &platform) const
{
    return outcomeCall(m_api, QStringLiteral("/auth/login"),
                       {{QStringLiteral("email"), email.trimmed()},
                        {QStringLiteral("password"), password},
                        {QStringLiteral("device"), AuthService::deviceBody(deviceName, platform)}});
}

// The cut happens here, so callers of the nested form may pass a device name of any length.
JSONValue::Object AuthService::deviceBody(const QString &name, const QString &platform)
{
    return {{QStringLiteral("name"), Graphemes::left(name, DeviceName::maxLength)},
            {QStringLiteral("platform"), platform}};
}
