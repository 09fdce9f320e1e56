/*
 * Table-driven checks of how the service address is picked from the command line. Each row pairs
 * an argument list with the address expected from it, and an empty address means that no override
 * may come out. The one test body feeds the list to both lookups: baseURL must give the address or
 * nothing, and serviceBaseURL must give that same address or fall back to the public host. The
 * accepted rows all name a loopback host over http or https.
 */
#include "TestMain.h"
#include "net/DebugServer.h"

#include <QTest>

class TestDebugServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void localServer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("url"); // empty: none
        const QString app = QStringLiteral("/Applications/Vezaru");
        const QString flag = QStringLiteral("-VezaruBaseURL");
        QTest::newRow("localhost with port")
            << QStringList{app, flag, "http://localhost:8787"} << "http://localhost:8787";
        // A lone slash is accepted and has to survive parsing, whereas the longer path "/api"
        // below is refused.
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
        // The query is present but has no text, so refusing it takes more than testing whether the
        // query string is empty.
        QTest::newRow("empty query") << QStringList{app, flag, "http://localhost:8787/?"} << "";
        QTest::newRow("user name") << QStringList{app, flag, "http://ada@localhost:8787"} << "";
        QTest::newRow("empty user part") << QStringList{app, flag, "http://@localhost:8787"} << "";
        QTest::newRow("LAN address") << QStringList{app, flag, "http://192.168.1.20:8787"} << "";
        QTest::newRow("public host") << QStringList{app, flag, "https://api.vezaru.example"} << "";
        // The host starts with "localhost" but is another name, so a prefix match would let it
        // through.
        QTest::newRow("lookalike host") << QStringList{app, flag, "http://localhost.example.com"} << "";
        QTest::newRow("other scheme") << QStringList{app, flag, "ftp://localhost"} << "";
        // Nothing follows the flag here, so the lookup must not read past the end of the list.
        QTest::newRow("flag last") << QStringList{app, flag} << "";
        QTest::newRow("flag in other case") << QStringList{app, "-vezarubaseurl", "http://localhost:8787"} << "";
        QTest::newRow("no flag") << QStringList{app} << "";
    }
    void localServer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, url);
        const auto parsed = DebugServer::baseURL(arguments);
        if (url.isEmpty()) {
            QVERIFY(!parsed);
            QCOMPARE(DebugServer::serviceBaseURL(arguments).host(),
                     QUrl(QStringLiteral("https://api.vezaru.example")).host());
        } else {
            QVERIFY(parsed);
            // Both sides go through QUrl, so spelling that it normalises, such as the capitals in
            // LOCALHOST, causes no mismatch.
            QCOMPARE(parsed->toString(), QUrl(url).toString());
            QCOMPARE(DebugServer::serviceBaseURL(arguments), *parsed);
        }
    }
};

VEZARU_TEST_MAIN(TestDebugServer)
#include "tst_debugserver.moc"
