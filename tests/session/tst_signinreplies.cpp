/*
 * Checks how the JSON answers to a sign-in become Session and SignInOutcome values, without any
 * network. Each reply is written as text, parsed by json() and handed to fromReply() with a fixed
 * base address, or to updated() on a fixed signed-in session. Results are compared as whole values
 * or by their error text. A slot ending in _data fills a table, and the slot of the same name then
 * runs once per row. The tests share constants but no changing state, so their order does not
 * matter.
 */
#include "TestMain.h"
#include "base/JSONValue.h"
#include "session/Session.h"
#include "session/SignInOutcome.h"

#include <QTest>

namespace {

// Aborts the whole run on text that does not parse, so a typo in a test's own JSON cannot pass for
// a reply that the decoder refused. The word null is valid JSON and must come back as a value
// here, because one row below relies on it.
JSONValue json(const char *text)
{
    const auto value = JSONValue::fromJson(QByteArray(text));
    if (!value)
        qFatal("bad test JSON: %s", text);
    return *value;
}

const QUrl base("http://127.0.0.1:8080");

// The signed-in state that whoami replies are applied to. The rows below depend on its client
// "c-1" and its names "Ada" and "Grace"; changing one of them changes which rows count as a
// change.
Session session()
{
    return {"d1.c-1.dev.x", "c-1", "Ada", "Grace", "Europe/Vienna", "dev", "http://127.0.0.1:8080"};
}

} // namespace

class TestSignInReplies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sessionReply()
    {
        // The smallest reply that is accepted: a text token and a device object with a text id.
        // The texts that are absent come out empty instead of failing the decode.
        const auto minimal = Session::fromReply(json(R"({"token":"t","device":{"id":"dev-9"}})"), base);
        QVERIFY(minimal);
        QCOMPARE(*minimal, (Session{"t", "", "", "", "", "dev-9", "http://127.0.0.1:8080"}));

        // The slashes are escaped in the JSON, and "extra" is a key the decoder has to ignore. The
        // address passed in keeps its path and trailing slash unchanged.
        const auto full
            = Session::fromReply(json("{\"token\":\"d1.c.d.x\",\"device\":{\"id\":\"d\"},\"client\":\"c\",\"cosName\":"
                                      "\"Ada\",\"name\":\"Grace\","
                                      "\"tz\":\"Europe/Vienna\",\"baseURL\":\"https:\\/\\/elsewhere\",\"extra\":1}"),
                                 QUrl("https://api.vezaru.example/v1/"));
        QVERIFY(full);
        QCOMPARE(full->client, QStringLiteral("c"));
        QCOMPARE(full->tz, QStringLiteral("Europe/Vienna"));
        QCOMPARE(full->baseURL, QStringLiteral("https://api.vezaru.example/v1/")); // never the reply's
    }

    // Each row breaks one need: a text token, a text device id inside an object, or an object at
    // the top level. The last two rows are valid JSON, so json() lets them through and fromReply()
    // itself has to refuse them.
    void sessionReplyWithoutToken_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("device as text") << QByteArray(R"({"token":"t","device":"dev-9"})");
        QTest::newRow("no device") << QByteArray(R"({"token":"t"})");
        QTest::newRow("device id number") << QByteArray(R"({"token":"t","device":{"id":9}})");
        QTest::newRow("token number") << QByteArray(R"({"token":5,"device":{"id":"d"}})");
        QTest::newRow("no token") << QByteArray(R"({"device":{"id":"d"}})");
        QTest::newRow("array") << QByteArray(R"([{"token":"t","device":{"id":"d"}}])");
        QTest::newRow("null") << QByteArray("null");
    }
    void sessionReplyWithoutToken()
    {
        QFETCH(QByteArray, reply);
        const auto decoded = Session::fromReply(json(reply.constData()), base);
        QVERIFY(!decoded);
        // The error text is the same whichever part is missing: the "no device" row has the good
        // token "t" and still reports "no token".
        QCOMPARE(decoded.error(), QStringLiteral("no token"));
    }

    // A reply counts when ok is the boolean true and client equals the session's own; the text
    // "true" or a missing client is not enough. Rows with changes set to false leave both names
    // blank, since whoami() does not look at them then.
    void whoami_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<QString>("cosName");
        QTest::addColumn<QString>("name");
        QTest::newRow("no ok") << QByteArray(R"({"client":"c-1","cosName":"Zed"})") << false << ""
                               << "";
        QTest::newRow("ok false") << QByteArray(R"({"ok":false,"client":"c-1","cosName":"Zed"})") << false << ""
                                  << "";
        QTest::newRow("ok as text") << QByteArray(R"({"ok":"true","client":"c-1","cosName":"Zed"})") << false << ""
                                    << "";
        QTest::newRow("other client") << QByteArray(R"({"ok":true,"client":"c-2","cosName":"Zed"})") << false << ""
                                      << "";
        QTest::newRow("client missing") << QByteArray(R"({"ok":true,"cosName":"Zed"})") << false << ""
                                        << "";
        QTest::newRow("nothing new") << QByteArray(R"({"ok":true,"client":"c-1","cosName":"Ada","name":"Grace"})")
                                     << false << ""
                                     << "";
        // Trimming leaves nothing of the three spaces, so the name counts as not sent and "Ada"
        // stays, which means no change.
        QTest::newRow("blank name") << QByteArray(R"({"ok":true,"client":"c-1","cosName":"   "})") << false << ""
                                    << "";
        // Values of the wrong type, here null and 3, are passed over and neither clear a name nor
        // fail the reply.
        QTest::newRow("null names") << QByteArray(R"({"ok":true,"client":"c-1","cosName":null,"name":3})") << false
                                    << ""
                                    << "";
        // In the raw string, \n is a JSON escape, so the decoded name ends in a real line break
        // that trimming must remove too. The reply has no "name", so "Grace" is kept.
        QTest::newRow("renamed, trimmed")
            << QByteArray(R"({"ok":true,"client":"c-1","cosName":"  Zed \n"})") << true << "Zed"
            << "Grace";
        QTest::newRow("50 cut to 40") << QByteArray(
            R"({"ok":true,"client":"c-1","name":"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij"})")
                                      << true << "Ada"
                                      << "abcdefghijabcdefghijabcdefghijabcdefghij";
        // 45 characters with a flag after an emoji on the cut: the flag stays whole.
        QTest::newRow("45 cut to 40, flag whole")
            << QByteArray("{\"ok\":true,\"client\":\"c-1\",\"name\":\"abcdefghijabcdefghijabcdefghijabcdefgh"
                          "\U0001F466\U0001F1EF\U0001F1F5xyzuv\"}")
            << true << "Ada" << QStringLiteral("abcdefghijabcdefghijabcdefghijabcdefgh\U0001F466\U0001F1EF\U0001F1F5");
    }
    void whoami()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, changes);
        QFETCH(QString, cosName);
        QFETCH(QString, name);
        const auto updated = session().updated(json(reply.constData()));
        // An empty result means there is nothing to change. A failed QCOMPARE leaves the slot, so
        // the code below runs only when the row expected a change.
        QCOMPARE(bool(updated), changes);
        if (updated) {
            // Starting from the old session and replacing just the two names makes the whole-value
            // comparison also prove that token, client, time zone, device and address were left
            // alone.
            Session expected = session();
            expected.assistantName = cosName;
            // The limit of 40 counts visible characters, not code points: in the flag row, 38
            // letters, one emoji and one flag make 40, although the flag is two code points.
            expected.name = name;
            QCOMPARE(*updated, expected);
        }
    }

    void outcome()
    {
        // A token that is nothing but the prefix "p1." is accepted. A missing person name becomes
        // empty text, while a missing seat becomes no value at all.
        const auto personOnly = SignInOutcome::fromReply(json(R"({"token":"p1.","person":{"id":"p-1"}})"), base);
        QVERIFY(personOnly);
        QCOMPARE(*personOnly, SignInOutcome::personOnly("p1.", PersonInfo{"p-1", "", std::nullopt}));
        QCOMPARE(personOnly->personToken, QStringLiteral("p1."));

        // Here person.seat and the seat's client are both "c-1", which is what lets the reply
        // count as a seat. The two tokens stay apart: the outer one belongs to the person, the
        // inner one to the session.
        const auto seat = SignInOutcome::fromReply(
            json(
                R"({"token":"p1.abc","person":{"id":"p-1","name":"Ada","seat":"c-1"},"seat":{"token":"d1.c-1.dev.x","device":{"id":"dev"},"client":"c-1","tz":"UTC"}})"),
            base);
        QVERIFY(seat);
        QCOMPARE(seat->kind, SignInOutcome::Kind::Seat);
        QCOMPARE(seat->session->client, QStringLiteral("c-1"));
        QCOMPARE(seat->session->baseURL, QStringLiteral("http://127.0.0.1:8080"));
        QCOMPARE(seat->person, (PersonInfo{"p-1", "Ada", QStringLiteral("c-1")}));
        QCOMPARE(seat->personToken, QStringLiteral("p1.abc"));
    }

    void outcomeFailures_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("failure");
        // The prefix is matched with its case, so "P1." is refused just like "d1.".
        QTest::newRow("capital P") << QByteArray(R"({"token":"P1.x","person":{"id":"p"}})") << "no person";
        QTest::newRow("no prefix") << QByteArray(R"({"token":"d1.x","person":{"id":"p"}})") << "no person";
        QTest::newRow("number token") << QByteArray(R"({"token":1,"person":{"id":"p"}})") << "no person";
        QTest::newRow("no token") << QByteArray(R"({"person":{"id":"p"}})") << "no person";
        QTest::newRow("no person") << QByteArray(R"({"token":"p1.x"})") << "no person";
        QTest::newRow("person id number") << QByteArray(R"({"token":"p1.x","person":{"id":7}})") << "no person";
        QTest::newRow("person as text") << QByteArray(R"({"token":"p1.x","person":"p"})") << "no person";
        QTest::newRow("seat but person has none") << QByteArray(
            R"({"token":"p1.x","person":{"id":"p"},"seat":{"token":"d1","device":{"id":"d"},"client":"c-1"}})")
                                                  << "seat mismatch";
        // Seat and client are compared exactly, so "C-1" does not match "c-1".
        QTest::newRow("seat differs in case") << QByteArray(
            R"({"token":"p1.x","person":{"id":"p","seat":"C-1"},"seat":{"token":"d1","device":{"id":"d"},"client":"c-1"}})")
                                              << "seat mismatch";
        // This seat would also fail the match, as the person names none, yet the session's own
        // error is what comes out. The text token makes it a real seat, so a missing device is a
        // failure here.
        QTest::newRow("seat without device")
            << QByteArray(R"({"token":"p1.x","person":{"id":"p"},"seat":{"token":"d1","client":"c-1"}})") << "no token";
    }
    void outcomeFailures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, failure);
        const auto decoded = SignInOutcome::fromReply(json(reply.constData()), base);
        QVERIFY(!decoded);
        QCOMPARE(decoded.error(), failure);
    }

    // A seat without a text token is treated as not sent, and the person still signs in. That
    // holds even in the first row, where the person names the seat "c".
    void unusableSeatIsNoSeat_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("empty seat") << QByteArray(R"({"token":"p1.x","person":{"id":"p","seat":"c"},"seat":{}})");
        QTest::newRow("number token") << QByteArray(R"({"token":"p1.x","person":{"id":"p"},"seat":{"token":5}})");
        QTest::newRow("seat as text") << QByteArray(R"({"token":"p1.x","person":{"id":"p"},"seat":"c"})");
    }
    void unusableSeatIsNoSeat()
    {
        QFETCH(QByteArray, reply);
        const auto decoded = SignInOutcome::fromReply(json(reply.constData()), base);
        QVERIFY(decoded);
        QCOMPARE(decoded->kind, SignInOutcome::Kind::PersonOnly);
    }
};

VEZARU_TEST_MAIN(TestSignInReplies)
#include "tst_signinreplies.moc"
