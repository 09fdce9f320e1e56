#include "SignInRoutes.h"
#include "StandinHarness.h"
#include "TaskWait.h"
#include "TestHttpServer.h"
#include "TestMain.h"
#include "base/Hashing.h"
#include "fakes/MemorySecretStore.h"
#include "session/AppleSignInFlow.h"
#include "session/AuthService.h"
#include "session/GoogleSignIn.h"
#include "session/NativeSignIn.h"
#include "session/SignInCrypto.h"
#include "session/SignInLink.h"
#include "session/WebAuthSession.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("ada@vezaru.example");
const QString kPassword = QStringLiteral("correct horse");
// Has the form accepted for the `t` item of Google's start page: 64 lower-case hex characters. It
// also serves as a link's code.
const QString hex64 = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

// A body that is not a JSON object comes back as an empty one, so the comparison of a field fails
// rather than the parsing.
QJsonObject bodyOf(const TestHttpServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// What a browser does with the stand-in's Google page: follow it to its
// "vezaru:" redirect and hand that to the URL-scheme handler.
struct Browser
{
    QNetworkAccessManager nam;
    // Session and browser need each other: the session is built with the opener, and this pointer
    // is filled in afterwards. It has to be set before authenticate() opens a page.
    WebAuthSession *session = nullptr;
    // The returned function captures this Browser by address, so the Browser must outlive the trip
    // it serves.
    UrlOpener opener()
    {
        return [this](const QUrl &url) {
            QNetworkRequest request(url);
            // The redirect leads to a custom scheme that the network classes cannot load. Under
            // the manual policy the reply finishes with its Location header there to be read.
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
            QNetworkReply *reply = nam.get(request);
            QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
                reply->deleteLater();
                session->offer(QUrl(QString::fromUtf8(reply->rawHeader("Location"))));
            });
            // Returned before the reply has arrived; the trip ends later, when the finished signal
            // hands the address to offer().
            return true;
        };
    }
};

// Wraps the one-shot result in a task so that awaitTask() can wait for it. Taking it by value
// keeps it alive inside the coroutine.
QCoro::Task<WebAuthSession::Result> awaitTrip(OneShot<WebAuthSession::Result> trip)
{
    co_return co_await trip;
}

} // namespace

class TestAuthService : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandinHarness> m_standin;
    std::unique_ptr<TestHttpServer> m_http;

    // No token is passed to either helper, so calls that need a signed-in client are refused
    // through them, as the pairing test shows.
    AuthService standinAuth() const { return AuthService::fresh(m_standin->baseUrl()); }
    AuthService httpAuth() const { return AuthService::fresh(m_http->baseUrl()); }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so scripted
    // replies, logged requests and used codes do not leak from one to the next.
    void init()
    {
        m_standin = std::make_unique<StandinHarness>();
        m_http = std::make_unique<TestHttpServer>();
        QVERIFY(m_http->listen());
    }
    void cleanup()
    {
        m_standin.reset();
        m_http.reset();
    }

    void emailedLinkSignsThisDeviceInOnce()
    {
        QVERIFY(awaitTask(standinAuth().requestLink(QStringLiteral("  ") + kEmail + QStringLiteral("\n"))));
        const auto link = SignInRoutes::lastMailedLink(*m_standin->server);
        QVERIFY(link);
        const auto code = SignInLink::parse(QUrl(*link));
        QVERIFY(code);

        const auto session = awaitTask(standinAuth().redeem(*code, QStringLiteral("Studio"), QStringLiteral("macos")));
        QVERIFY(session);
        // Device sessions carry tokens that begin with "d1."; the person tokens further down begin
        // with "p1.".
        QVERIFY(session->token.startsWith(QStringLiteral("d1.")));
        QVERIFY(!session->deviceId.isEmpty());
        QCOMPARE(session->client, m_standin->state().account().client);
        // The session remembers which service issued it, so that later calls can go to the same
        // address.
        QCOMPARE(session->baseURL, m_standin->baseUrl().toString());

        const auto again = awaitTask(standinAuth().redeem(*code, QStringLiteral("Studio"), QStringLiteral("macos")));
        QVERIFY(!again);
        QCOMPARE(again.error(),
                 APIError::rejected(QStringLiteral("expired"),
                                    QStringLiteral("That sign-in link has expired or was already used.")));
    }

    // Only the ends of the address are trimmed; its letter case is sent as typed.
    void linkRequestBodyAndRefusals()
    {
        m_http->route("/auth/request", TestHttpServer::Response::json(200, "{\"ok\":true}"));
        QVERIFY(awaitTask(httpAuth().requestLink(QStringLiteral(" \tAda@Example.COM \n"))));
        const QJsonObject body = bodyOf(m_http->requests().constLast());
        QCOMPARE(body.value("email").toString(), QStringLiteral("Ada@Example.COM"));
        QCOMPARE(body.value("native"), QJsonValue(1)); // a number, not true
        // The raw bytes are checked as well, which pins how the number is written and not only its
        // parsed value.
        QVERIFY(m_http->requests().constLast().body.contains("\"native\":1"));

        const auto disposable = awaitTask(standinAuth().requestLink(QStringLiteral("x@mailinator.com")));
        QCOMPARE(disposable.error().reason(), QStringLiteral("disposable"));
        QVERIFY(!SignInRoutes::lastMailedLink(*m_standin->server));
    }

    void redeemReplyWithoutDevice()
    {
        // A token alone does not make a session: `device` is a bare string here and no client is
        // given, so the reply is refused although its status is 200.
        m_http->route("/auth/device", TestHttpServer::Response::json(200, "{\"token\":\"d1.x\",\"device\":\"dev\"}"));
        const auto session = awaitTask(httpAuth().redeem(hex64, QStringLiteral("Studio"), QStringLiteral("macos")));
        QCOMPARE(session.error(), APIError::decoding(QStringLiteral("no token")));
        const QJsonObject body = bodyOf(m_http->requests().constLast());
        // Comparing the whole object also catches a field that should not be sent.
        QCOMPARE(body, (QJsonObject{{"k", hex64}, {"name", "Studio"}, {"platform", "macos"}}));
    }

    // Pairing adds a device to the client that is already signed in, so this test builds its own
    // APIClient, with a closure that supplies the seeded seat token.
    void pairDeviceUsesTheSignedInClient()
    {
        const auto seat = m_standin->state().seededSeatToken();
        auto api = std::make_shared<APIClient>(m_standin->baseUrl(), [seat] { return seat; });
        const auto session = awaitTask(AuthService(api).pairDevice(QStringLiteral("Laptop"), QStringLiteral("macos")));
        QVERIFY(session);
        // The new device must get a token of its own and not a copy of the seat's.
        QVERIFY(session->token != seat);
        QCOMPARE(awaitTask(standinAuth().pairDevice("Laptop", "macos")).error(), APIError::unauthorized());
    }

    void googleThroughTheBrowser()
    {
        // The verifier stays with the caller and only its challenge goes to the start call. The
        // exchange has to present the verifier itself, which ties the code to whoever began the
        // trip.
        const QString verifier = SignInCrypto::randomString(32);
        const auto page = awaitTask(standinAuth().googleStart(SignInCrypto::challenge(verifier)));
        QVERIFY(page);

        Browser browser;
        WebAuthSession session(browser.opener());
        browser.session = &session;
        const auto trip = awaitTask(awaitTrip(session.authenticate(*page, GoogleSignIn::callbackScheme)));
        QVERIFY(trip.url);
        const auto callback = GoogleSignIn::Callback::parse(*trip.url);
        QVERIFY(callback);
        QCOMPARE(callback->kind, GoogleSignIn::Callback::Kind::Code);

        // The code is bound to the challenge: another verifier is refused.
        const auto wrong = awaitTask(
            standinAuth().googleExchange(callback->value, SignInCrypto::randomString(32), "Studio", "macos"));
        QVERIFY(!wrong);
        QCOMPARE(NativeSignIn::code(wrong.error()), QStringLiteral("state"));
        // And used once.
        const auto used = awaitTask(standinAuth().googleExchange(callback->value, verifier, "Studio", "macos"));
        // Even the refused exchange above spent the code: the right verifier now gets "expired"
        // and not a session.
        QCOMPARE(NativeSignIn::code(used.error()), QStringLiteral("expired"));
    }

    // Makes a trip of its own, because a code can be tried only once and the test above spends its
    // code on a wrong verifier.
    void googleExchangeSignsIn()
    {
        const QString verifier = SignInCrypto::randomString(32);
        const auto page = awaitTask(standinAuth().googleStart(SignInCrypto::challenge(verifier)));
        Browser browser;
        WebAuthSession session(browser.opener());
        browser.session = &session;
        const auto trip = awaitTask(awaitTrip(session.authenticate(*page, GoogleSignIn::callbackScheme)));
        const auto callback = GoogleSignIn::Callback::parse(*trip.url);
        const auto outcome = awaitTask(standinAuth().googleExchange(callback->value, verifier, "Studio", "macos"));
        QVERIFY(outcome);
        QCOMPARE(outcome->kind, SignInOutcome::Kind::Seat);
        QVERIFY(outcome->personToken.startsWith(QStringLiteral("p1.")));
        QCOMPARE(outcome->session->baseURL, m_standin->baseUrl().toString());
    }

    // Each reply departs from the one accepted form in a single way: the service's own address,
    // the path /auth/google/start, and a query of exactly mode=app and a lower-case `t`. The check
    // matters because the address is opened in the person's browser.
    void googleStartPageRefusals_data()
    {
        QTest::addColumn<QByteArray>("reply");
        const QByteArray t = hex64.toLatin1();
        QTest::newRow("third item") << "{\"url\":\"%1/auth/google/start?mode=app&t=" + t + "&x=1\"}";
        QTest::newRow("mode App") << "{\"url\":\"%1/auth/google/start?mode=App&t=" + t + "\"}";
        QTest::newRow("upper-case t") << "{\"url\":\"%1/auth/google/start?mode=app&t=" + t.toUpper() + "\"}";
        // In JSON "\/" is a plain slash, so this decodes to a full address on another host. It has
        // no %1, so the replacement below leaves it as it is.
        QTest::newRow("other host") << QByteArray("{\"url\":\"http:\\/\\/evil.example/auth/google/start?mode=app&t=" + t
                                                  + "\"}");
        QTest::newRow("other path") << "{\"url\":\"%1/auth/google/begin?mode=app&t=" + t + "\"}";
        QTest::newRow("no url") << QByteArray("{\"ok\":true}");
        // A value of the wrong type is treated like a missing one.
        QTest::newRow("number url") << QByteArray("{\"url\":5}");
    }
    void googleStartPageRefusals()
    {
        QFETCH(QByteArray, reply);
        // The table is filled before init() has made this row's server, so the server's address
        // can only be put in here.
        reply.replace("%1", m_http->baseUrl().toString().toUtf8());
        m_http->route("/auth/google/app-start", TestHttpServer::Response::json(200, reply));
        const auto page = awaitTask(httpAuth().googleStart(QStringLiteral("challenge")));
        QCOMPARE(page.error(), APIError::decoding(QStringLiteral("start page")));
    }

    // Path and query are right and the page is on a second local server, so only the port differs.
    // Matching the host name alone would let it through.
    void googleStartPageOnAnotherPort()
    {
        TestHttpServer other;
        QVERIFY(other.listen());
        const QByteArray url
            = other.baseUrl().toString().toUtf8() + "/auth/google/start?mode=app&t=" + hex64.toLatin1();
        m_http->route("/auth/google/app-start", TestHttpServer::Response::json(200, "{\"url\":\"" + url + "\"}"));
        QCOMPARE(awaitTask(httpAuth().googleStart("c")).error(), APIError::decoding(QStringLiteral("start page")));
    }

    // Only the first credential carries the person's name. If that sign-in fails, the name has to
    // be kept for the retry, and this test follows it from the failure to the success that clears
    // it.
    void appleWithAFakeCredential()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        AppleNameCache names(memory);
        // The request pairs a raw nonce with its hash. The identity token carries the hash and the
        // sign-in sends the raw value, so the service can check that the two belong together.
        const auto request = AppleSignIn::Request::make();
        AppleSignIn::Credential first{SignInRoutes::appleIdentityToken("apple-1", request.hashedNonce).toUtf8(),
                                      QStringLiteral("Ada Lovelace"), QStringLiteral("apple-1")};

        // The service fails the first time: the name Apple gave once is kept.
        m_standin->server->scriptReply("/auth/apple", 503, "{}");
        // Counts how often the callback runs; it is called once even though the attempt then
        // fails.
        int sending = 0;
        auto failed = awaitTask(AppleSignIn::signIn(standinAuth(), names, first, request.rawNonce, "Studio", "macos",
                                                    [&sending] { ++sending; }));
        QCOMPARE(failed.kind, AppleSignIn::Attempt::Kind::Failed);
        QCOMPARE(failed.error, std::optional<APIError>(APIError::server(503)));
        QCOMPARE(sending, 1);
        // Asking with an empty name returns the one kept for this user.
        QCOMPARE(awaitTask(names.name(QString(), "apple-1")), QStringLiteral("Ada Lovelace"));

        // The retry's credential carries no name; the kept one is sent, then forgotten.
        AppleSignIn::Credential second = first;
        second.fullName.clear();
        auto signedIn
            = awaitTask(AppleSignIn::signIn(standinAuth(), names, second, request.rawNonce, "Studio", "macos"));
        QCOMPARE(signedIn.kind, AppleSignIn::Attempt::Kind::SignedIn);
        QCOMPARE(signedIn.outcome->kind, SignInOutcome::Kind::Seat);
        QCOMPARE(SignInRoutes::lastAppleName(*m_standin->server),
                 std::optional<QString>(QStringLiteral("Ada Lovelace")));
        // Success removes the kept name, so nothing about the person stays behind in the secret
        // store.
        QVERIFY(memory->keys().isEmpty());

        // A nonce other than the one whose hash the token carries is refused.
        auto replayed = awaitTask(
            AppleSignIn::signIn(standinAuth(), names, second, SignInCrypto::randomString(32), "Studio", "macos"));
        QCOMPARE(replayed.error, std::optional<APIError>(APIError::unauthorized()));
    }

    void appleWithoutAnIdentityTokenSendsNothing()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        // Emptied first, so the empty log below speaks for this attempt alone.
        m_standin->server->clearRequestLog();
        // These two bytes never occur in UTF-8, so the token cannot be read as text and the
        // attempt ends before a request is made.
        const AppleSignIn::Credential credential{QByteArray("\xff\xfe", 2), QStringLiteral("Ada"), QStringLiteral("u")};
        // A new cache is built over the same store here and again below, so the name must survive
        // in the store and not just in one cache object.
        auto attempt = awaitTask(
            AppleSignIn::signIn(standinAuth(), AppleNameCache(memory), credential, "nonce", "Studio", "macos"));
        QCOMPARE(attempt.kind, AppleSignIn::Attempt::Kind::NoToken);
        QVERIFY(m_standin->server->requestLog().isEmpty());
        QCOMPARE(awaitTask(AppleNameCache(memory).name(QString(), "u")), QStringLiteral("Ada")); // still kept
    }

    void appleBody_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonValue>("sent");
        // Reading an absent key gives an undefined value, so this row requires that a blank name
        // is left out of the body, not sent as blank text.
        QTest::newRow("blank") << "   \n" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("trimmed") << "  Ada  " << QJsonValue("Ada");
        // A name of 100 characters is cut to its first 80.
        QTest::newRow("cut to 80") << QString(100, 'n') << QJsonValue(QString(80, 'n'));
    }
    void appleBody()
    {
        QFETCH(QString, name);
        QFETCH(QJsonValue, sent);
        m_http->route("/auth/apple",
                      TestHttpServer::Response::json(200, "{\"token\":\"p1.x\",\"person\":{\"id\":\"p\"}}"));
        const auto outcome = awaitTask(httpAuth().signInWithApple("id-token", "raw-nonce", name, " Studio ", "macos"));
        // The reply names a person but has no seat, which gives the outcome without a session.
        QCOMPARE(outcome->kind, SignInOutcome::Kind::PersonOnly);
        const QJsonObject body = bodyOf(m_http->requests().constLast());
        QCOMPARE(body.value("name"), sent);
        QCOMPARE(body.value("identityToken").toString(), QStringLiteral("id-token"));
        QCOMPARE(body.value("nonce").toString(), QStringLiteral("raw-nonce"));
        // The device name keeps its outer spaces, unlike the person's name, which is trimmed.
        QCOMPARE(body.value("device").toObject(), (QJsonObject{{"name", " Studio "}, {"platform", "macos"}}));
    }

    // Every sign-in sends the same device record, its name cut at the service's
    // limit without splitting a character the person sees as one.
    void deviceRecord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sent");
        // Three emoji joined by two U+200D characters: one character to the eye, but eight UTF-16
        // units.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("short") << QStringLiteral("Studio Mac") << QStringLiteral("Studio Mac");
        QTest::newRow("at the limit") << QString(60, 'n') << QString(60, 'n');
        QTest::newRow("over") << QString(61, 'n') << QString(60, 'n');
        // 59 letters and one family make 60 visible characters, so the first family stays whole
        // and the second is dropped. The result is 67 UTF-16 units long, so the limit cannot be
        // counted in units.
        QTest::newRow("cluster at the cut") << QString(59, 'n') + family + family << QString(59, 'n') + family;
    }
    void deviceRecord()
    {
        QFETCH(QString, name);
        QFETCH(QString, sent);
        const JSONValue::Object body = AuthService::deviceBody(name, QStringLiteral("macos"));
        QCOMPARE(body.value(QStringLiteral("name")).stringValue(), std::optional<QString>(sent));
        QCOMPARE(body.value(QStringLiteral("platform")).stringValue(), std::optional<QString>(QStringLiteral("macos")));
    }

    void password()
    {
        const auto outcome
            = awaitTask(standinAuth().signIn(QStringLiteral(" ") + kEmail, kPassword, "Studio", "macos"));
        QVERIFY(outcome);
        QCOMPARE(outcome->kind, SignInOutcome::Kind::Seat);
        const auto wrong = awaitTask(standinAuth().signIn(kEmail, QStringLiteral("nope"), "Studio", "macos"));
        QCOMPARE(wrong.error(), APIError::unauthorized());
    }

    // A reply with status 200 can still fail, either because it says so itself or because its
    // parts do not make a complete sign-in.
    void passwordBodyAndReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<APIError>("error");
        QTest::newRow("401") << 401 << QByteArray("{}") << APIError::unauthorized();
        QTest::newRow("ok false with reason")
            << 200 << QByteArray("{\"ok\":false,\"reason\":\"locked\",\"error\":\"Locked.\"}")
            << APIError::rejected("locked", "Locked.");
        QTest::newRow("no person") << 200 << QByteArray("{\"token\":\"p1.x\"}") << APIError::decoding("no person");
        // The person belongs to seat c-2 but the seat in the reply is for client c-1. Taking it
        // would sign the person in to a client that is not theirs.
        QTest::newRow("seat mismatch")
            << 200
            << QByteArray("{\"token\":\"p1.x\",\"person\":{\"id\":\"p\",\"seat\":\"c-2\"},"
                          "\"seat\":{\"token\":\"d1\",\"device\":{\"id\":\"d\"},\"client\":\"c-1\"}}")
            << APIError::decoding("seat mismatch");
    }
    void passwordBodyAndReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(APIError, error);
        m_http->route("/auth/login", TestHttpServer::Response::json(status, reply));
        const auto outcome = awaitTask(httpAuth().signIn(" ada@example.com\n", "  pass word ", "Studio", "macos"));
        QCOMPARE(outcome.error(), error);
        const QJsonObject body = bodyOf(m_http->requests().constLast());
        QCOMPARE(body.value("email").toString(), QStringLiteral("ada@example.com"));
        // The email is trimmed but the password goes out untouched, since spaces can be part of
        // it.
        QCOMPARE(body.value("password").toString(), QStringLiteral("  pass word "));
        // A password sign-in comes before there is a token, so no Authorization header may be
        // sent.
        QVERIFY(!m_http->requests().constLast().hasHeader("Authorization"));
    }

    // The many errors are reduced to a few words: "expired", "state", "disposable", "rate" and
    // "offline" for the known cases, and "failed" for the rest.
    void exchangeFailureWords_data()
    {
        QTest::addColumn<APIError>("error");
        QTest::addColumn<QString>("word");
        // addRow() builds the row's name from a format string, so each reason in the loop gets a
        // name of its own.
        for (const char *reason : {"expired", "used", "bad-code", "code", "invalid", "not-found"})
            QTest::addRow("rejected %s", reason) << APIError::rejected(reason) << "expired";
        for (const char *reason : {"verifier", "challenge", "state"})
            QTest::addRow("rejected %s", reason) << APIError::rejected(reason) << "state";
        QTest::newRow("disposable") << APIError::rejected("disposable") << "disposable";
        QTest::newRow("other reason") << APIError::rejected("http404") << "failed";
        // An exchange answered with 401 counts as an expired code, unlike a password sign-in,
        // where it stays unauthorized.
        QTest::newRow("unauthorized") << APIError::unauthorized() << "expired";
        QTest::newRow("rate limited") << APIError::rateLimited() << "rate";
        QTest::newRow("offline") << APIError::offline() << "offline";
        QTest::newRow("unreachable") << APIError::unreachable() << "offline";
        QTest::newRow("server") << APIError::server(500) << "failed";
        QTest::newRow("conflict") << APIError::conflict() << "failed";
        QTest::newRow("decoding") << APIError::decoding("x") << "failed";
    }
    void exchangeFailureWords()
    {
        QFETCH(APIError, error);
        QFETCH(QString, word);
        QCOMPARE(NativeSignIn::code(error), word);
    }
};

// Needs the moc output included after it, because the test class with its slots is declared in
// this source file.
VEZARU_TEST_MAIN(TestAuthService)
#include "tst_authservice.moc"
