/*
 * Checks how JSON answers become seat statuses, start results, seat sessions and exchanges, and
 * how the fake person service plays out its scripts. The readers return either a value or an
 * APIError, and the cases compare the exact error, since its reason tells which rule refused the
 * answer. An exchange applies the seat session rules to the seat inside it, so a bad seat token or
 * a client mismatch refuses the whole reply. In the fake's cases the order of calls matters,
 * because it counts them and moves through its scripts.
 */
#include "PayloadFixtures.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "base/JSONValue.h"
#include "fakes/FakePersonService.h"
#include "session/NativeExchange.h"
#include "session/SeatSession.h"
#include "session/SeatStartResult.h"
#include "session/SeatStatusReply.h"

#include <QTest>

// What the person service reads from the wire, and its scripted twin.
namespace {

// Ends in a slash, which the sessions below are expected to keep in their base URL.
const QUrl apiBase("https://api.vezaru.example/");

// Builds an expected reply without an etaSeconds, so a reply that has one must be checked field by
// field.
SeatStatusReply reply(SeatStatus status, const QString &stage = {}, std::optional<QString> token = {})
{
    return SeatStatusReply{status, stage, std::move(token), std::nullopt};
}

} // namespace

// The macro specializes a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(APIError)
Q_DECLARE_METATYPE(std::optional<SeatStartResult>)

class TestPersonReplies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void statusTexts()
    {
        for (SeatStatus status :
             {SeatStatus::None, SeatStatus::Queued, SeatStatus::Provisioning, SeatStatus::Ready, SeatStatus::Error})
            QCOMPARE(seatStatusFromText(seatStatusText(status)), std::optional(status));
        // The exact reading is case-sensitive and gives nothing for unknown text. The lenient one
        // below takes unknown text as Provisioning, so a status word this client does not know
        // reads as work in progress.
        QCOMPARE(seatStatusFromText("Ready"), std::nullopt);
        QCOMPARE(seatStatusOrProvisioning("READY"), SeatStatus::Provisioning);
    }

    void statusReply()
    {
        const auto full = SeatStatusReply::fromJson(jsonOf(
            R"({"status":"ready","stage":"  Nearly there \u2014 copying\nfiles ","seat":{"token":"d1.c.d.x"},"etaSeconds":90.9})"));
        QVERIFY(full.ok());
        QCOMPARE(full->status, SeatStatus::Ready);
        // The outer spaces are trimmed, the dash with its spaces becomes a comma and the line
        // break becomes a space.
        QCOMPARE(full->stage, QStringLiteral("Nearly there, copying files"));
        QCOMPARE(full->seatToken, std::optional<QString>("d1.c.d.x"));
        // Fractions are cut off, not rounded: 90.9 gives 90.
        QCOMPARE(full->etaSeconds, std::optional<qint64>(90));

        const auto bare
            = SeatStatusReply::fromJson(jsonOf(R"({"status":"QUEUED","seat":{"token":""},"etaSeconds":"30"})"));
        QVERIFY(bare.ok());
        // Four lenient readings at once: an unknown status word becomes Provisioning, a missing
        // stage is empty, an empty token is no token, and an eta sent as text is dropped.
        QCOMPARE(*bare, reply(SeatStatus::Provisioning));

        // A stage of 200 characters is cut to 80. 1e300 does not fit a qint64, and converting such
        // a double is undefined in C++, so it has to be dropped before any conversion.
        const auto longStage = SeatStatusReply::fromJson(
            JSONValue(JSONValue::Object{{"status", "queued"}, {"stage", QString(200, 'a')}, {"etaSeconds", 1e300}}));
        QCOMPARE(longStage->stage, QString(80, 'a'));
        QCOMPARE(longStage->etaSeconds, std::nullopt);

        // Leniency ends at the type: unknown text is tolerated, but a status that is a number, or
        // a body that is no object, is a decoding error.
        QCOMPARE(SeatStatusReply::fromJson(jsonOf(R"({"status":3})")).error(), APIError::decoding("no seat status"));
        QCOMPARE(SeatStatusReply::fromJson(jsonOf(R"(["ready"])")).error(), APIError::decoding("no seat status"));
    }

    // Every row fills exactly one of the last two columns: a result, which may itself be a refusal
    // the server stated, or an error.
    void startAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<SeatStartResult>>("result");
        QTest::addColumn<std::optional<APIError>>("error");
        // The streamed value must have exactly the column's type, so the bare result is wrapped in
        // an optional here.
        const auto ok = [](SeatStartResult r) { return std::optional(r); };
        const std::optional<SeatStartResult> none;
        const std::optional<APIError> fine;
        QTest::newRow("201 queued") << 201 << QByteArray(R"({"status":"queued"})")
                                    << ok(SeatStartResult::started(reply(SeatStatus::Queued))) << fine;
        QTest::newRow("200 ok true") << 200 << QByteArray(R"({"ok":true,"status":"ready","seat":{"token":"d1.a.b.c"}})")
                                     << ok(SeatStartResult::started(reply(SeatStatus::Ready, {}, "d1.a.b.c"))) << fine;
        // Only the boolean false in "ok" turns a 200 into a rejection; text there is ignored and
        // the status is read as usual.
        QTest::newRow("200 ok text") << 200 << QByteArray(R"({"ok":"no","status":"queued"})")
                                     << ok(SeatStartResult::started(reply(SeatStatus::Queued))) << fine;
        QTest::newRow("200 no status") << 200 << QByteArray(R"({"ok":true})") << none
                                       << std::optional(APIError::decoding("no seat status"));
        // With no code in the body the reason is made from the HTTP status, here "http200".
        QTest::newRow("200 ok false") << 200 << QByteArray(R"({"ok":false,"status":"queued"})") << none
                                      << std::optional(APIError::rejected("http200"));
        // A 401 wins over its body: the same code that means a refusal under 403 is plain
        // unauthorized here.
        QTest::newRow("401") << 401 << QByteArray(R"({"code":"not-invited"})") << none
                             << std::optional(APIError::unauthorized());
        QTest::newRow("403 not invited") << 403 << QByteArray(R"({"code":"not-invited"})")
                                         << ok(SeatStartResult::refused(SeatRefusal::NotInvited)) << fine;
        QTest::newRow("403 other") << 403 << QByteArray(R"({"code":"banned","error":"No."})") << none
                                   << std::optional(APIError::rejected("banned"));
        // Busy follows from the 429 alone, as a null body offers nothing to read.
        QTest::newRow("429") << 429 << QByteArray("null") << ok(SeatStartResult::refused(SeatRefusal::Busy)) << fine;
        QTest::newRow("503 status paused")
            << 503 << QByteArray(R"({"status":"paused"})") << ok(SeatStartResult::refused(SeatRefusal::Paused)) << fine;
        QTest::newRow("503 code paused") << 503 << QByteArray(R"({"code":"paused"})")
                                         << ok(SeatStartResult::refused(SeatRefusal::Paused)) << fine;
        QTest::newRow("503 code full") << 503 << QByteArray(R"({"code":"full"})")
                                       << ok(SeatStartResult::refused(SeatRefusal::Full)) << fine;
        // "paused" is understood in either field, but "full" only as a code, so this one stays a
        // server error.
        QTest::newRow("503 status full") << 503 << QByteArray(R"({"status":"full"})") << none
                                         << std::optional(APIError::server(503));
        // The code "full" has its meaning under 503 only; under 500 it is not looked at.
        QTest::newRow("500 full") << 500 << QByteArray(R"({"code":"full"})") << none
                                  << std::optional(APIError::server(500));
        QTest::newRow("404 empty") << 404 << QByteArray("null") << none << std::optional(APIError::rejected("http404"));
        // The code is passed on as spelled, and outside 503 a pause is just another rejection.
        QTest::newRow("409 code") << 409 << QByteArray(R"({"code":"Paused"})") << none
                                  << std::optional(APIError::rejected("Paused"));
    }
    void startAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<SeatStartResult>, result);
        QFETCH(std::optional<APIError>, error);
        const APIResult<SeatStartResult> read = SeatStartResult::fromAnswer(status, jsonOf(body));
        // The row's filled column decides which side of the answer is checked.
        if (result) {
            QVERIFY(read.ok());
            QVERIFY(*read == *result);
        } else {
            QVERIFY(!read.ok());
            QCOMPARE(read.error(), *error);
        }
    }

    void seatToken_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("good");
        // The shape every other row breaks in one way: four pieces joined by dots, the first of
        // them "d1", the rest made of ASCII letters, digits, hyphens and underscores.
        QTest::newRow("plain") << "d1.c-1.dev_2.s-e_c" << true;
        QTest::newRow("three pieces") << "d1.c.dev" << false;
        QTest::newRow("five pieces") << "d1.c.dev.s.x" << false;
        QTest::newRow("other mark") << "d2.c.dev.s" << false;
        QTest::newRow("person mark") << "p1.c.dev.s" << false;
        QTest::newRow("empty piece") << "d1.c..s" << false;
        // The last dot opens a fifth, empty piece.
        QTest::newRow("trailing dot") << "d1.c.dev.s." << false;
        QTest::newRow("plus sign") << "d1.c.de+v.s" << false;
        QTest::newRow("space") << "d1.c.dev.s " << false;
        // Nothing is trimmed, so a trailing line break must fail as well; a pattern that merely
        // ends in $ can let it through.
        QTest::newRow("newline") << "d1.c.dev.s\n" << false;
        QTest::newRow("non-ascii") << QStringLiteral("d1.c.d\u00e9v.s") << false;
    }
    void seatToken()
    {
        QFETCH(QString, token);
        QFETCH(bool, good);
        // With no seat object and no expected client, the session is built from the token alone.
        const APIResult<Session> session = SeatSession::make(token, nullptr, apiBase, std::nullopt);
        QCOMPARE(session.ok(), good);
        if (!good) {
            QCOMPARE(session.error(), APIError::decoding("seat token"));
            return;
        }
        // The second piece is the client and the third the device id; the names and the time zone
        // stay empty. Indexing is fine here because bad tokens have already returned.
        const QStringList pieces = token.split('.');
        QCOMPARE(*session, (Session{token, pieces[1], {}, {}, {}, pieces[2], "https://api.vezaru.example/"}));
    }

    void seatSessionWithReply()
    {
        const JSONValue seat = jsonOf(
            R"({"client":"c-1","device":{"id":"dev-9"},"cosName":"Juniper","name":"Ada","tz":"Europe/London"})");
        const auto session = SeatSession::make("d1.c-1.dev-1.s", &seat, apiBase, QString("c-1"));
        // The device id in the reply, dev-9, wins over dev-1 from the token. The client is c-1 in
        // the token, the seat object and the expected value, and these have to agree.
        QCOMPARE(*session,
                 (Session{"d1.c-1.dev-1.s", "c-1", "Juniper", "Ada", "Europe/London", "dev-9",
                          "https://api.vezaru.example/"}));
        // The token says c-1 and the seat object c-2. The next check sets the token against the
        // expected client instead.
        const JSONValue other = jsonOf(R"({"client":"c-2"})");
        QCOMPARE(SeatSession::make("d1.c-1.d.s", &other, apiBase, std::nullopt).error(),
                 APIError::decoding("seat mismatch"));
        QCOMPARE(SeatSession::make("d1.c-1.d.s", nullptr, apiBase, QString("c-2")).error(),
                 APIError::decoding("seat mismatch"));
        // An empty client, a device id that is a number and an empty expected client all count as
        // not given, so nothing conflicts and the device id comes from the token.
        const JSONValue blank = jsonOf(R"({"client":"","device":{"id":4}})");
        const auto lenient = SeatSession::make("d1.c-1.d.s", &blank, apiBase, QString());
        QVERIFY(lenient.ok());
        QCOMPARE(lenient->deviceId, QStringLiteral("d"));
    }

    void exchangeReply()
    {
        const auto full = NativeExchange::fromJson(
            jsonOf(
                R"({"ok":true,"token":"p1.abc","person":{"id":"p-1","name":"Ada","seat":"c-1","email":"ada@x.example"},
                    "seat":{"token":"d1.c-1.dev-1.s","device":{"id":"dev-1"},"cosName":"Juniper"},"seatStatus":"queued"})"),
            apiBase);
        QVERIFY(full.ok());
        QCOMPARE(full->personToken, QStringLiteral("p1.abc"));
        QCOMPARE(full->person, (PersonInfo{"p-1", "Ada", QString("c-1")}));
        QCOMPARE(full->email, std::optional<QString>("ada@x.example"));
        QVERIFY(full->seat);
        QCOMPARE(full->seat->assistantName, QStringLiteral("Juniper"));
        QCOMPARE(full->seat->baseURL, QStringLiteral("https://api.vezaru.example/"));
        // The reply says "queued" but brings a usable seat token, and holding a seat outweighs the
        // status word.
        QCOMPARE(full->seatStatus, SeatStatus::Ready);

        // An empty seat token means no seat yet and is no error. The person id may be empty too,
        // as long as it is text.
        const auto noSeat = NativeExchange::fromJson(
            jsonOf(R"({"token":"p1.abc","person":{"id":""},"seat":{"token":""},"seatStatus":"warming"})"), apiBase);
        QVERIFY(noSeat.ok());
        QCOMPARE(noSeat->seat, std::nullopt);
        QCOMPARE(noSeat->seatStatus, SeatStatus::Provisioning);
        QCOMPARE(noSeat->person, (PersonInfo{"", "", std::nullopt}));
        QCOMPARE(noSeat->email, std::nullopt);

        // A missing seatStatus is None, unlike an unknown word, which reads as Provisioning.
        const auto quiet = NativeExchange::fromJson(jsonOf(R"({"token":"p1.abc","person":{"id":"p"}})"), apiBase);
        QCOMPARE(quiet->seatStatus, SeatStatus::None);
    }

    void exchangeEmails()
    {
        const auto second = NativeExchange::fromJson(
            jsonOf(R"({"token":"p1.a","person":{"id":"p","emails":[5,"b@x.example"]}})"), apiBase);
        // Only the first entry of the list is considered: it is a number, so the address behind it
        // is not used.
        QCOMPARE(second->email, std::nullopt);
        // An email that is not text is passed over, and the first entry of the list takes its
        // place.
        const auto fallback = NativeExchange::fromJson(
            jsonOf(R"({"token":"p1.a","person":{"id":"p","email":7,"emails":["c@x.example","d@x.example"]}})"),
            apiBase);
        QCOMPARE(fallback->email, std::optional<QString>("c@x.example"));
    }

    void exchangeRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("other prefix") << QByteArray(R"({"token":"p2.abc","person":{"id":"p"}})") << "no person";
        QTest::newRow("token number") << QByteArray(R"({"token":1,"person":{"id":"p"}})") << "no person";
        // A seat token is well formed in its own right but lacks the "p1." mark, so the two kinds
        // cannot be swapped.
        QTest::newRow("seat token as person")
            << QByteArray(R"({"token":"d1.a.b.c","person":{"id":"p"}})") << "no person";
        QTest::newRow("no person") << QByteArray(R"({"token":"p1.abc"})") << "no person";
        QTest::newRow("person id number") << QByteArray(R"({"token":"p1.abc","person":{"id":3}})") << "no person";
        // Three pieces instead of four. An empty token would mean no seat, but a malformed one
        // refuses the whole reply, valid person included.
        QTest::newRow("bad seat token") << QByteArray(
            R"({"token":"p1.abc","person":{"id":"p"},"seat":{"token":"d1.c.d"}})")
                                        << "seat token";
        // The person's seat is the expected client: c-2 against the c-1 in the token.
        QTest::newRow("person seat differs")
            << QByteArray(R"({"token":"p1.abc","person":{"id":"p","seat":"c-2"},"seat":{"token":"d1.c-1.d.s"}})")
            << "seat mismatch";
        // The person's empty seat is ignored, so the mismatch must come from the seat object's c-3
        // against the token's c-1.
        QTest::newRow("reply client differs") << QByteArray(
            R"({"token":"p1.abc","person":{"id":"p","seat":""},"seat":{"token":"d1.c-1.d.s","client":"c-3"}})")
                                              << "seat mismatch";
    }
    void exchangeRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        QCOMPARE(NativeExchange::fromJson(jsonOf(body), apiBase).error(), APIError::decoding(reason));
    }

    void exchangeEmptyPersonSeatIsIgnored()
    {
        const auto read = NativeExchange::fromJson(
            jsonOf(R"({"token":"p1.abc","person":{"id":"p","seat":""},"seat":{"token":"d1.c-1.d.s"}})"), apiBase);
        QVERIFY(read.ok());
        // With nothing to compare against, the client is taken from the token.
        QCOMPARE(read->seat->client, QStringLiteral("c-1"));
    }

    void fakeStarts()
    {
        // The script is Busy, then Queued. Once it runs out the last answer repeats, so the three
        // calls in the loop all get Queued.
        FakePersonService fake(
            {}, std::nullopt, 0, std::nullopt,
            {SeatStartResult::refused(SeatRefusal::Busy), SeatStartResult::started(reply(SeatStatus::Queued))});
        QVERIFY(*awaitTask(fake.startSeat("p1.x")) == SeatStartResult::refused(SeatRefusal::Busy));
        for (int i = 0; i < 3; ++i)
            QVERIFY(*awaitTask(fake.startSeat("p1.x")) == SeatStartResult::started(reply(SeatStatus::Queued)));
        QCOMPARE(fake.starts(), 4);

        // A set error comes before the script, and the failed call is counted like the others,
        // which makes five.
        fake.setStartError(APIError::rateLimited());
        QCOMPARE(awaitTask(fake.startSeat("p1.x")).error(), APIError::rateLimited());
        QCOMPARE(fake.starts(), 5);

        // Without any script a start is still answered as queued, while a status call is
        // unreachable and an exchange unauthorized.
        FakePersonService empty;
        QVERIFY(*awaitTask(empty.startSeat("p1.x")) == SeatStartResult::started(reply(SeatStatus::Queued)));
        QCOMPARE(awaitTask(empty.seatStatus("p1.x")).error(), APIError::unreachable());
        QCOMPARE(awaitTask(empty.exchange("c", "v", "Mac", "macos")).error(), APIError::unauthorized());
    }

    void fakeStatuses()
    {
        // The 2 is the number of status calls that fail as unreachable before the script begins;
        // they use up none of its replies.
        FakePersonService fake({reply(SeatStatus::Queued), reply(SeatStatus::Ready, "Ready", "d1.a.b.c")}, std::nullopt,
                               2);
        QCOMPARE(awaitTask(fake.seatStatus("p1.x")).error(), APIError::unreachable());
        QCOMPARE(awaitTask(fake.seatStatus("p1.x")).error(), APIError::unreachable());
        QCOMPARE(*awaitTask(fake.seatStatus("p1.x")), reply(SeatStatus::Queued));
        QCOMPARE(*awaitTask(fake.seatStatus("p1.x")), reply(SeatStatus::Ready, "Ready", "d1.a.b.c"));
        QCOMPARE(*awaitTask(fake.seatStatus("p1.x")), reply(SeatStatus::Ready, "Ready", "d1.a.b.c"));
        fake.setStatusError(APIError::server(502));
        QCOMPARE(awaitTask(fake.seatStatus("p1.x")).error(), APIError::server(502));
        // Two unreachable calls, three scripted ones with the last reply repeated, and one set
        // error: 2 + 3 + 1 = 6.
        QCOMPARE(fake.statusCalls(), 6);
    }

    void demo()
    {
        const auto fake = FakePersonService::demo();
        const auto exchange = awaitTask(fake->exchange("c", "v", "Mac", "macos"));
        QVERIFY(exchange.ok());
        QVERIFY(exchange->personToken.startsWith(personTokenPrefix));
        QCOMPARE(exchange->person.id, QStringLiteral("p-demo"));
        QCOMPARE(exchange->seat, std::nullopt);
        QCOMPARE(exchange->seatStatus, SeatStatus::None);
        QCOMPARE(awaitTask(fake->startSeat(exchange->personToken))->reply.status, SeatStatus::Queued);

        QList<SeatStatus> seen;
        std::optional<QString> token;
        // Nine polls cover the whole demo: one queued, seven provisioning, one ready. First, last
        // and the count of seven together fix the order.
        for (int i = 0; i < 9; ++i) {
            const auto status = awaitTask(fake->seatStatus(exchange->personToken));
            seen.append(status->status);
            // Overwritten on each poll, so what remains is the token from the last reply, the
            // ready one.
            token = status->seatToken;
        }
        QCOMPARE(seen.first(), SeatStatus::Queued);
        QCOMPARE(seen.count(SeatStatus::Provisioning), 7);
        QCOMPARE(seen.last(), SeatStatus::Ready);
        // The demo's seat token has to pass the same rules as one from the wire, or the demo could
        // not go on to a session.
        QVERIFY(token && SeatSession::make(*token, nullptr, apiBase, std::nullopt).ok());
    }
};

VEZARU_TEST_MAIN(TestPersonReplies)
#include "tst_personreplies.moc"
