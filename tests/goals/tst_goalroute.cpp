/*
 * Data-driven Qt Test checks that turn links into routes, compare and hash routes, and pick a
 * local server address out of the program's arguments. Each slot ending in _data fills a table,
 * and Qt Test then runs the slot of the same name once per row, so column names and types must
 * agree between addColumn and QFETCH. Expected routes come from GoalRoute's own factories, so the
 * link rows lean on the comparison that equality() checks. The slots share no state and can run in
 * any order.
 */
#include "TestMain.h"
#include "goals/GoalRoute.h"

#include <QTest>

// Lets an optional route travel as a test column. The macro has to stand outside any namespace and
// before the first addColumn of this type.
Q_DECLARE_METATYPE(std::optional<GoalRoute>)

namespace {
// Gives the empty case the column's exact type. Streaming std::nullopt itself would be taken as
// std::nullopt_t, which does not match the column.
std::optional<GoalRoute> none()
{
    return std::nullopt;
}
} // namespace

class TestGoalRoute : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<std::optional<GoalRoute>>("route");

        // Wraps a route for the same reason: a row value must have the declared column type, not
        // one that merely converts to it.
        const auto some = [](GoalRoute r) { return std::optional<GoalRoute>(r); };
        QTest::newRow("today") << "vezaru://today" << some(GoalRoute::home());
        QTest::newRow("goals with path and query") << "vezaru://goals/x/y?z=1" << some(GoalRoute::home());
        QTest::newRow("talk is the chief page") << "vezaru://talk" << some(GoalRoute::chief());
        // The word that picks the page is the URL's host, and QUrl lower-cases scheme and host
        // while parsing.
        QTest::newRow("capitals") << "VEZARU://CHIEF" << some(GoalRoute::chief());
        QTest::newRow("new") << "vezaru://new" << some(GoalRoute::newGoal());
        QTest::newRow("wins") << "vezaru://wins" << some(GoalRoute::wins());
        QTest::newRow("learned") << "vezaru://learned" << some(GoalRoute::learned());
        QTest::newRow("goal") << "vezaru://goal/g-abc" << some(GoalRoute::goal("g-abc"));
        // Only the first path segment is the id; whatever follows it is dropped.
        QTest::newRow("goal, extra segment") << "vezaru://goal/g-abc/extra" << some(GoalRoute::goal("g-abc"));
        QTest::newRow("goal without path") << "vezaru://goal" << none();
        QTest::newRow("goal with bare slash") << "vezaru://goal/" << none();
        QTest::newRow("goal id of two") << "vezaru://goal/a1" << some(GoalRoute::goal("a1"));
        // One letter plus 31 makes 32 characters, the longest goal id accepted; 33 gives no route.
        QTest::newRow("goal id of 32") << "vezaru://goal/a" + QString(31, u'b')
                                       << some(GoalRoute::goal("a" + QString(31, u'b')));
        QTest::newRow("goal id of 33") << "vezaru://goal/a" + QString(32, u'b') << none();
        // Unlike the host, the path keeps its case, so a capital reaches the id check and fails
        // there.
        QTest::newRow("goal id with capitals") << "vezaru://goal/G-abc" << none();
        QTest::newRow("goal id from a digit") << "vezaru://goal/1abc" << none();
        QTest::newRow("goal id from a dash") << "vezaru://goal/-abc" << none();
        QTest::newRow("goal id with an encoded slash") << "vezaru://goal/g%2Fx" << none();
        QTest::newRow("approve") << "vezaru://approve/dr-5c01d8" << some(GoalRoute::approve("dr-5c01d8"));
        // Approve ids follow looser rules than goal ids: they may start with a digit, hold dots
        // and underscores, and run to 64 characters, but not start with an underscore.
        QTest::newRow("approve, dots and underscores")
            << "vezaru://approve/9a.b_c-d" << some(GoalRoute::approve("9a.b_c-d"));
        QTest::newRow("approve id of 64")
            << "vezaru://approve/" + QString(64, u'x') << some(GoalRoute::approve(QString(64, u'x')));
        QTest::newRow("approve id of 65") << "vezaru://approve/" + QString(65, u'x') << none();
        QTest::newRow("approve id from an underscore") << "vezaru://approve/_x" << none();
        // A join link carries its id in the query item "g": "g-" and exactly 12 characters, so the
        // rows with 11 and 13 fail.
        QTest::newRow("join") << "vezaru://join?g=g-abcdef012345" << some(GoalRoute::group("g-abcdef012345"));
        QTest::newRow("join, first g decides")
            << "vezaru://join?g=g-abcdef012345&g=g-zzzzzzzzzzzz" << some(GoalRoute::group("g-abcdef012345"));
        QTest::newRow("join, id in the path") << "vezaru://join/g-abcdef012345" << none();
        QTest::newRow("join, item G") << "vezaru://join?G=g-abcdef012345" << none();
        QTest::newRow("join, 11 characters") << "vezaru://join?g=g-abcdef01234" << none();
        QTest::newRow("join, 13 characters") << "vezaru://join?g=g-abcdef0123456" << none();
        QTest::newRow("join, g without value") << "vezaru://join?g" << none();
        // The reverse of join: the id comes from the path and the query item is ignored, yet both
        // words lead to a group route.
        QTest::newRow("group") << "vezaru://group/g-abcdef012345?g=g-zzzzzzzzzzzz"
                               << some(GoalRoute::group("g-abcdef012345"));
        QTest::newRow("signin is not a route") << "vezaru://signin?code=1" << none();
        QTest::newRow("unknown word") << "vezaru://settings" << none();
        QTest::newRow("other scheme") << "https://goal/g-abc" << none();
        // Without "//" QUrl reads "goal" as the path and leaves the host empty, so there is no
        // word to match.
        QTest::newRow("no host") << "vezaru:goal" << none();
    }
    void links()
    {
        QFETCH(QString, link);
        QFETCH(std::optional<GoalRoute>, route);
        QCOMPARE(GoalRoute::fromUrl(QUrl(link)), route);
    }

    void equality()
    {
        QVERIFY(GoalRoute::home() == GoalRoute::home());
        QVERIFY(GoalRoute::goal("g-abc") != GoalRoute::goal("g-ABC"));
        QVERIFY(GoalRoute::goal("g-abc") != GoalRoute::approve("g-abc"));
        QCOMPARE(qHash(GoalRoute::goal("g-abc")), qHash(GoalRoute::goal("g-abc")));
        // The set holds two entries because the second home hashes and compares equal to the
        // first.
        QSet<GoalRoute> places{GoalRoute::home(), GoalRoute::home(), GoalRoute::goal("g-a1")};
        QCOMPARE(places.size(), 2);
    }

    // Accepted addresses are http or https on a loopback host with at most a bare slash after it.
    // Every other row expects none.
    void localServer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("url"); // empty: none
        const QString app = QStringLiteral("/Applications/Vezaru");
        const QString flag = QStringLiteral("-VezaruBaseURL");
        QTest::newRow("localhost with port")
            << QStringList{app, flag, "http://localhost:8787"} << "http://localhost:8787";
        QTest::newRow("trailing slash kept")
            << QStringList{app, flag, "http://127.0.0.1:8787/"} << "http://127.0.0.1:8787/";
        QTest::newRow("https on IPv6") << QStringList{app, flag, "https://[::1]:9000"} << "https://[::1]:9000";
        QTest::newRow("another loopback address")
            << QStringList{app, flag, "http://127.0.0.2:8787"} << "http://127.0.0.2:8787";
        QTest::newRow("LOCALHOST in capitals")
            << QStringList{app, flag, "http://LOCALHOST:8787"} << "http://LOCALHOST:8787";
        QTest::newRow("first flag only") << QStringList{app, flag, "http://localhost:1", flag, "http://localhost:2"}
                                         << "http://localhost:1";
        QTest::newRow("longer path") << QStringList{app, flag, "http://localhost:8787/api"} << "";
        QTest::newRow("query") << QStringList{app, flag, "http://localhost:8787?x=1"} << "";
        // QUrl tells a present but empty query from no query at all, so a lone "?" is enough to
        // refuse the address.
        QTest::newRow("empty query") << QStringList{app, flag, "http://localhost:8787/?"} << "";
        QTest::newRow("user name") << QStringList{app, flag, "http://ada@localhost:8787"} << "";
        QTest::newRow("empty user part") << QStringList{app, flag, "http://@localhost:8787"} << "";
        QTest::newRow("LAN address") << QStringList{app, flag, "http://192.168.1.20:8787"} << "";
        QTest::newRow("public host") << QStringList{app, flag, "https://api.vezaru.example"} << "";
        // The host must match as a whole; beginning with "localhost" is not enough.
        QTest::newRow("lookalike host") << QStringList{app, flag, "http://localhost.example.com"} << "";
        QTest::newRow("other scheme") << QStringList{app, flag, "ftp://localhost"} << "";
        // The flag may be the last argument, with no value to read after it.
        QTest::newRow("flag last") << QStringList{app, flag} << "";
        QTest::newRow("flag in other case") << QStringList{app, "-vezarubaseurl", "http://localhost:8787"} << "";
        QTest::newRow("no flag") << QStringList{app} << "";
    }
    void localServer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, url);
        const auto parsed = DebugServer::baseURL(arguments);
        // Some rows, such as the public host, name the very address that is also the fallback.
        // Checking that nothing was parsed is what tells a refusal from an acceptance there.
        if (url.isEmpty()) {
            QVERIFY(!parsed);
            QCOMPARE(DebugServer::serviceBaseURL(arguments).host(),
                     QUrl(QStringLiteral("https://api.vezaru.example")).host());
        } else {
            // QVERIFY leaves the slot on failure, so the dereferences below run only on a parsed
            // address. Both sides pass through QUrl, which evens out the capitals in LOCALHOST.
            QVERIFY(parsed);
            QCOMPARE(parsed->toString(), QUrl(url).toString());
            QCOMPARE(DebugServer::serviceBaseURL(arguments), *parsed);
        }
    }
};

VEZARU_TEST_MAIN(TestGoalRoute)
#include "tst_goalroute.moc"
