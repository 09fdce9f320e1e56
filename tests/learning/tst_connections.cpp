/*
 * Checks the rules that turn a service's connections reply into what a connections page shows,
 * with no window or network. ConnectApps reads each app's state, settles what a tile shows and
 * vets a sign-in link; ConnectCatalog reads the connectable list, filters tiles and shelf rows by
 * a query, and cuts the strip of connected apps to a limit. Slots with a _data twin run once per
 * row of that twin, and the rows hold the rules, so a changed rule means a changed row. The
 * expected values rest on the four tiles and nineteen shelf rows that tilesAndShelf pins.
 */
#include "PayloadFixtures.h"
#include "TestMain.h"
#include "learning/ConnectApps.h"
#include "learning/ConnectCatalog.h"

#include <QFile>
#include <QTest>

namespace {

// The reference points into the list tiles() gives, so it holds only as long as that list does. An
// unknown id ends the whole test program through qFatal, not just the running test, which is why
// no value is returned after the loop.
const ConnectTile &tile(const QString &id)
{
    for (const ConnectTile &t : ConnectApps::tiles()) {
        if (t.id == id)
            return t;
    }
    qFatal("no tile %s", qPrintable(id));
}

// Keeps the order of the list, so a comparison with the result checks the order of the tiles as
// well as which ones are there.
QStringList ids(const QList<ConnectTile> &tiles)
{
    QStringList out;
    for (const ConnectTile &t : tiles)
        out.append(t.id);
    return out;
}

QStringList ids(const QList<ComingSoonApp> &apps)
{
    QStringList out;
    for (const ComingSoonApp &a : apps)
        out.append(a.id);
    return out;
}

// Read from the catalogue at each call, so the search rows that expect the full shelf follow it
// when a row is added or moved.
QStringList shelfIds()
{
    return ids(ConnectCatalog::comingSoon());
}

} // namespace

// QTest::addColumn and QFETCH pass values through Qt's metatype system, which these types join
// here. The macro specialises a template in the global namespace, so the lines must stay outside
// the unnamed namespace above.
Q_DECLARE_METATYPE(ConnectState)
Q_DECLARE_METATYPE(std::optional<ConnectState>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QStringList>)

class TestConnections : public QObject
{
    Q_OBJECT

private slots:
    void tilesAndShelf()
    {
        // The order counts too: the expected lists in search, candidates and connectedStrip below
        // follow it.
        QCOMPARE(ids(ConnectApps::tiles()), QStringList({"google", "linkedin", "bluesky", "granola"}));
        // candidates() relies on the same number, with 19 and 18 written out, so a new shelf row
        // means changing both places.
        QCOMPARE(ConnectCatalog::comingSoon().size(), 19);
        QCOMPARE(ConnectCatalog::comingSoon().first().title, QStringLiteral("Microsoft 365"));
        QCOMPARE(ConnectCatalog::comingSoon().last().monogram, QStringLiteral("Y"));
        // Only Bluesky needs a note before connecting.
        for (const ConnectTile &t : ConnectApps::tiles())
            QCOMPARE(t.setupNote.has_value(), t.id == QLatin1String("bluesky"));
        // No shelf row shares an id with a tile.
        for (const QString &id : shelfIds())
            QVERIFY(!ids(ConnectApps::tiles()).contains(id));
    }

    void recordedReply()
    {
        // Goes through a whole recorded reply at once; itemState below takes the single rules
        // apart with small replies.
        const ConnectStates states
            = ConnectApps::states(jsonOf(dashFixture(QStringLiteral("connections.json"), QStringLiteral("learning"))));
        QCOMPARE(states.value(QStringLiteral("google")), ConnectState::connected(QStringLiteral("ada@vezaru.example")));
        QCOMPARE(states.value(QStringLiteral("linkedin")),
                 ConnectState::reconnect(QStringLiteral("Reconnect LinkedIn to keep posting.")));
        // The later "bluesky" element wins, with an empty (not missing) account.
        QCOMPARE(states.value(QStringLiteral("bluesky")), ConnectState::connected(QString()));
        // An account that is an empty string and no account at all are different states, and
        // equality must tell them apart.
        QVERIFY(states.value(QStringLiteral("bluesky")) != ConnectState::connected());
        QCOMPARE(states.value(QStringLiteral("granola")),
                 ConnectState::failed(QStringLiteral("Granola said no. Try again from Granola's settings.")));
        // An unknown word and a missing state both count as connected, with no account.
        QCOMPARE(states.value(QStringLiteral("notion")), ConnectState::connected());
        QCOMPARE(states.value(QStringLiteral("zoom")), ConnectState::connected());
        // The six are google, linkedin, bluesky, granola, notion and zoom.
        QCOMPARE(states.size(), 6); // empty, numeric and missing ids are skipped
        // Four entries are connected, but notion and zoom have no tile and do not count, which
        // leaves google and bluesky.
        QCOMPARE(ConnectApps::connectedCount(states), 2);
        QCOMPARE(ConnectCatalog::connectable(
                     jsonOf(dashFixture(QStringLiteral("connections.json"), QStringLiteral("learning")))),
                 std::optional<QStringList>(QStringList({"google", "linkedin", "bluesky", "granola"})));
    }

    void itemState_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<ConnectState>("expected"); // state of "google"; available: no entry

        // Puts the given members into one google item under data.items. The text follows a comma,
        // so it must hold at least one member: "state":"pending" becomes
        // {"data":{"items":[{"id":"google","state":"pending"}]}}.
        const auto google = [](const char *members) -> QByteArray {
            return QByteArray(R"({"data":{"items":[{"id":"google",)") + members + "}]}}";
        };
        QTest::newRow("under data") << google(R"("state":"pending")") << ConnectState::pending();
        QTest::newRow("top level") << QByteArray(R"({"items":[{"id":"google","state":"pending"}]})")
                                   << ConnectState::pending();
        // A data object that lacks items does not hide the list at the top level. The next row
        // shows the same for data that is no object at all.
        QTest::newRow("data without items")
            << QByteArray(R"({"data":{},"items":[{"id":"google","state":"pending"}]})") << ConnectState::pending();
        QTest::newRow("data not an object")
            << QByteArray(R"({"data":[1],"items":[{"id":"google","state":"pending"}]})") << ConnectState::pending();
        QTest::newRow("items not a list") << QByteArray(R"({"data":{"items":{}}})") << ConnectState::available();
        // An empty list under data is still the list that counts. Were the top-level one read as
        // well, google would come out connected, because an item with no state counts as
        // connected.
        QTest::newRow("items under data win")
            << QByteArray(R"({"data":{"items":[]},"items":[{"id":"google"}]})") << ConnectState::available();
        QTest::newRow("no items") << QByteArray(R"({"ok":true})") << ConnectState::available();
        // The reply itself must be an object; a bare list of items gives no entries.
        QTest::newRow("not an object") << QByteArray(R"([{"id":"google"}])") << ConnectState::available();
        QTest::newRow("no state") << google(R"("as":"x")") << ConnectState::connected();
        // State words are matched with their case, so "Connected" is an unknown word. It still
        // counts as connected, but the account in "as" is dropped, unlike in the lower-case row
        // below.
        QTest::newRow("capital C") << google(R"("state":"Connected","as":"x")") << ConnectState::connected();
        QTest::newRow("state not a string") << google(R"("state":1)") << ConnectState::connected();
        QTest::newRow("connected as") << google(R"("state":"connected","as":"a@b.c")")
                                      << ConnectState::connected(QStringLiteral("a@b.c"));
        // An account that is not a string is treated as missing, not turned into the text "5".
        QTest::newRow("connected as number") << google(R"("state":"connected","as":5)") << ConnectState::connected();
        QTest::newRow("failed with reason")
            << google(R"("state":"failed","reason":"No.")") << ConnectState::failed(QStringLiteral("No."));
        // An empty reason would leave the person with nothing to read, so a stock sentence takes
        // its place.
        QTest::newRow("failed, empty reason")
            << google(R"("state":"failed","reason":"")")
            << ConnectState::failed(QStringLiteral("That did not finish. Try connecting again."));
        // A reason of the wrong type is handled like a missing one and also gives way to a stock
        // sentence.
        QTest::newRow("reconnect, numeric reason")
            << google(R"("state":"reconnect","reason":3)")
            << ConnectState::reconnect(QStringLiteral("Reconnect LinkedIn to keep posting."));
        QTest::newRow("reconnect with reason") << google(R"("state":"reconnect","reason":"Renew it.")")
                                               << ConnectState::reconnect(QStringLiteral("Renew it."));
        // The second item replaces the first. It carries no reason, so the row also shows that a
        // missing reason gets the same stock sentence as an empty one.
        QTest::newRow("later wins")
            << QByteArray(R"({"items":[{"id":"google","state":"pending"},{"id":"google","state":"failed"}]})")
            << ConnectState::failed(QStringLiteral("That did not finish. Try connecting again."));
    }
    void itemState()
    {
        QFETCH(QByteArray, reply);
        QFETCH(ConnectState, expected);
        const ConnectStates states = ConnectApps::states(jsonOf(reply));
        // An app the reply does not mention has no entry in the map, so the lookup supplies
        // available for it.
        QCOMPARE(states.value(QStringLiteral("google"), ConnectState::available()), expected);
    }

    // Each row shows the linkedin tile. "entry" is its state in the map, if it has one, and
    // "waiting" is the id of the app being awaited, which may be another one.
    void tileState_data()
    {
        QTest::addColumn<std::optional<ConnectState>>("entry");
        QTest::addColumn<std::optional<QString>>("waiting");
        QTest::addColumn<ConnectState>("shown");

        const std::optional<QString> self = QStringLiteral("linkedin");
        const std::optional<QString> other = QStringLiteral("google");
        const auto failed = ConnectState::failed(QStringLiteral("No."));
        const auto renew = ConnectState::reconnect(QStringLiteral("Renew."));
        QTest::newRow("no entry") << std::optional<ConnectState>() << std::optional<QString>()
                                  << ConnectState::available();
        // Waiting changes only the tile whose id it names: linkedin turns pending here, while in
        // the next row, with google awaited, it stays available.
        QTest::newRow("no entry, awaited") << std::optional<ConnectState>() << self << ConnectState::pending();
        QTest::newRow("no entry, other awaited") << std::optional<ConnectState>() << other << ConnectState::available();
        // A connected entry outranks waiting, so the tile keeps its state and its account. A
        // failed entry does too, in the next row.
        QTest::newRow("connected, awaited") << std::optional(ConnectState::connected(QStringLiteral("a"))) << self
                                            << ConnectState::connected(QStringLiteral("a"));
        QTest::newRow("failed, awaited") << std::optional(failed) << self << failed;
        QTest::newRow("reconnect") << std::optional(renew) << other << renew;
        // Reconnect is the stored state that gives way to waiting: its reason disappears and the
        // tile shows pending. With another app awaited, as in the row above, the reason stays.
        QTest::newRow("reconnect, awaited") << std::optional(renew) << self << ConnectState::pending();
        QTest::newRow("pending") << std::optional(ConnectState::pending()) << std::optional<QString>()
                                 << ConnectState::pending();
        // A stored available is not the same as no entry: it shows as pending even though nothing
        // is awaited.
        QTest::newRow("available entry") << std::optional(ConnectState::available()) << std::optional<QString>()
                                         << ConnectState::pending();
    }
    void tileState()
    {
        QFETCH(std::optional<ConnectState>, entry);
        QFETCH(std::optional<QString>, waiting);
        QFETCH(ConnectState, shown);
        ConnectStates states;
        // The key is inserted only when the row has an entry, so the "no entry" rows test a map
        // that really lacks linkedin.
        if (entry)
            states.insert(QStringLiteral("linkedin"), *entry);
        QCOMPARE(ConnectApps::state(tile(QStringLiteral("linkedin")), states, waiting), shown);
    }

    void connectedCount()
    {
        // One entry for each case: google is connected and has a tile, slack is connected but has
        // no tile, and granola has a tile but is still pending. Only google counts.
        ConnectStates states{{QStringLiteral("google"), ConnectState::connected()},
                             {QStringLiteral("slack"), ConnectState::connected()},
                             {QStringLiteral("granola"), ConnectState::pending()}};
        QCOMPARE(ConnectApps::connectedCount(states), 1);
        QCOMPARE(ConnectApps::connectedCount({}), 0);
    }

    // A link is accepted only over https and only for the given host or a subdomain of it. The
    // refused rows are links that break one of these rules, some while still containing the host's
    // name.
    void signInURL_data()
    {
        QTest::addColumn<std::optional<QString>>("link");
        QTest::addColumn<QString>("accepted"); // empty: refused
        // Test data must have exactly the type its column was declared with, so the text is
        // wrapped in the optional here. Plain literals will do for the QString column, because
        // QTest turns them into QString.
        const auto s = [](const char *text) { return std::optional<QString>(QString::fromUtf8(text)); };

        QTest::newRow("own host") << s("https://vezaru.example/connect/google?state=abc")
                                  << "https://vezaru.example/connect/google?state=abc";
        QTest::newRow("subdomain") << s("https://auth.vezaru.example/c?x=Y") << "https://auth.vezaru.example/c?x=Y";
        // The host comes back in lower case, while the path keeps its capital P.
        QTest::newRow("host in capitals") << s("https://VEZARU.example/Path") << "https://vezaru.example/Path";
        QTest::newRow("none") << std::optional<QString>() << QString();
        QTest::newRow("empty") << s("") << QString();
        QTest::newRow("plain http") << s("http://vezaru.example/c") << QString();
        QTest::newRow("other scheme") << s("vezaru://connections") << QString();
        QTest::newRow("other host") << s("https://evil.example/c") << QString();
        // The text ends in "vezaru.example", but no dot stands before it, so a plain ends-with
        // test would wrongly let this host through.
        QTest::newRow("host merely ends alike") << s("https://notvezaru.example/c") << QString();
        // What stands before the @ is a user name; the host of this link is evil.example.
        QTest::newRow("own host as user name") << s("https://vezaru.example@evil.example/c") << QString();
        QTest::newRow("own host as a path") << s("https://evil.example/vezaru.example") << QString();
        QTest::newRow("no host") << s("https:///c") << QString();
        // A port must be a number, so this does not parse as a valid URL.
        QTest::newRow("not a link") << s("https://vezaru.example:port/") << QString();
    }
    void signInURL()
    {
        QFETCH(std::optional<QString>, link);
        QFETCH(QString, accepted);
        const auto url = ConnectApps::signInURL(link, QStringLiteral("vezaru.example"));
        // An empty "accepted" means that no URL may come back. QCOMPARE leaves the function on a
        // mismatch, so the text is compared only once both sides agree that there is a link.
        QCOMPARE(url.has_value(), !accepted.isEmpty());
        if (url)
            QCOMPARE(url->toString(), accepted);
    }

    // The optional keeps two answers apart: absent means the reply gives no usable list, while an
    // empty list means it names no app. candidates() shows why that matters: the first offers
    // every tile, the second none.
    void connectable_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<std::optional<QStringList>>("expected");
        const std::optional<QStringList> absent;

        QTest::newRow("under data") << QByteArray(R"({"data":{"connectable":["google","slack"]}})")
                                    << std::optional(QStringList({"google", "slack"}));
        QTest::newRow("top level") << QByteArray(R"({"connectable":["google"]})")
                                   << std::optional(QStringList({"google"}));
        // The top-level key is used when data lacks it, whether data is empty, as here, or holds
        // other keys, as in the next row.
        QTest::newRow("empty data falls to the top")
            << QByteArray(R"({"data":{},"connectable":["x"]})") << std::optional(QStringList({"x"}));
        QTest::newRow("data without the key")
            << QByteArray(R"({"data":{"items":[]},"connectable":["x"]})") << std::optional(QStringList({"x"}));
        // Once data has the key, its value decides, even when it has the wrong type. The good list
        // at the top level is not used instead.
        QTest::newRow("not a list under data")
            << QByteArray(R"({"data":{"connectable":"google"},"connectable":["x"]})") << absent;
        QTest::newRow("non-strings skipped")
            << QByteArray(R"({"data":{"connectable":[1,"google",null]}})") << std::optional(QStringList({"google"}));
        QTest::newRow("no strings: empty, not absent")
            << QByteArray(R"({"data":{"connectable":[1,2]}})") << std::optional(QStringList());
        QTest::newRow("missing") << QByteArray(R"({"data":{"items":[]}})") << absent;
        QTest::newRow("empty object") << QByteArray("{}") << absent;
        QTest::newRow("not an object") << QByteArray(R"(["google"])") << absent;
    }
    void connectable()
    {
        QFETCH(QByteArray, reply);
        QFETCH(std::optional<QStringList>, expected);
        QCOMPARE(ConnectCatalog::connectable(jsonOf(reply)), expected);
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QStringList>("comingSoon");

        const QStringList allTiles{"google", "linkedin", "bluesky", "granola"};
        // A blank query filters nothing, so both lists come back whole and in catalogue order.
        // Spaces and tabs alone count as blank too.
        QTest::newRow("blank") << QString() << allTiles << shelfIds();
        QTest::newRow("only spaces") << QStringLiteral("   \t ") << allTiles << shelfIds();
        QTest::newRow("gmail") << QStringLiteral("gmail") << QStringList{"google"} << QStringList();
        QTest::newRow("capitals") << QStringLiteral("GMAIL") << QStringList{"google"} << QStringList();
        QTest::newRow("accented i") << QStringLiteral("gma\u00edl") << QStringList{"google"} << QStringList();
        // The query is split into words that are looked up separately, and the double space adds
        // no empty word.
        QTest::newRow("any word order") << QStringLiteral("calendar  gmail") << QStringList{"google"} << QStringList();
        // A single app has to hold all the words. The google tile matches gmail but not notion, so
        // it drops out.
        QTest::newRow("all words must occur") << QStringLiteral("gmail notion") << QStringList() << QStringList();
        QTest::newRow("blurb matches") << QStringLiteral("week") << QStringList{"google"} << QStringList{"calendly"};
        // A word of the query may match in the middle of a word, here inside "HubSpot".
        QTest::newRow("inside a word") << QStringLiteral("ubsp") << QStringList() << QStringList{"hubspot"};
        QTest::newRow("nothing") << QStringLiteral("fax machine") << QStringList() << QStringList();
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, available);
        QFETCH(QStringList, comingSoon);
        // With the connectable list unknown, no states and nothing awaited, every tile is a
        // candidate and the query alone decides. The C locale keeps the machine's own settings out
        // of the result.
        const auto page = ConnectCatalog::page(query, std::nullopt, {}, std::nullopt, QLocale::c());
        QCOMPARE(ids(page.available), available);
        QCOMPARE(ids(page.comingSoon), comingSoon);
    }

    void foldingIgnoresCaseAndAccents()
    {
        // Both sides are folded: here the accent is in the title, in the next line it is in the
        // query.
        QVERIFY(ConnectCatalog::matches(QStringLiteral("cafe"), QStringLiteral("Caf\u00e9 Noir"), QString()));
        QVERIFY(ConnectCatalog::matches(QStringLiteral("CAF\u00c9"), QStringLiteral("cafe"), QString()));
        // The title and blurb are joined with one space, so a query may span them.
        QVERIFY(
            ConnectCatalog::matches(QStringLiteral("noir sees"), QStringLiteral("Cafe Noir"), QStringLiteral("Sees")));
        QVERIFY(ConnectCatalog::matches(QStringLiteral("r s"), QStringLiteral("Noir  "), QStringLiteral("  Sees")));
    }

    void candidates_data()
    {
        QTest::addColumn<std::optional<QStringList>>("connectable");
        QTest::addColumn<QStringList>("withEntry"); // ids with any state
        QTest::addColumn<std::optional<QString>>("waiting");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<bool>("slackOnShelf");

        const std::optional<QStringList> googleOnly = QStringList{"google"};
        // While the list is unknown no tile is held back.
        QTest::newRow("list unknown") << std::optional<QStringList>() << QStringList() << std::optional<QString>()
                                      << QStringList{"google", "linkedin", "bluesky", "granola"} << true;
        QTest::newRow("google only") << googleOnly << QStringList() << std::optional<QString>() << QStringList{"google"}
                                     << true;
        // An app that already has a state keeps its tile even though the list leaves it out;
        // otherwise its state would have nowhere to show. Being awaited does the same in the next
        // row.
        QTest::newRow("bluesky has a state") << googleOnly << QStringList{"bluesky"} << std::optional<QString>()
                                             << QStringList{"google", "bluesky"} << true;
        QTest::newRow("bluesky awaited") << googleOnly << QStringList()
                                         << std::optional<QString>(QStringLiteral("bluesky"))
                                         << QStringList{"google", "bluesky"} << true;
        // A connectable app leaves the coming-soon shelf. Slack has no tile, so it does not turn
        // up among the available ones either.
        QTest::newRow("slack connectable") << std::optional(QStringList{"google", "slack"}) << QStringList()
                                           << std::optional<QString>() << QStringList{"google"} << false;
        // Unlike an unknown list, an empty one is an answer: nothing can be connected, so no tile
        // is offered.
        QTest::newRow("empty list") << std::optional(QStringList()) << QStringList() << std::optional<QString>()
                                    << QStringList() << true;
    }
    void candidates()
    {
        QFETCH(std::optional<QStringList>, connectable);
        QFETCH(QStringList, withEntry);
        QFETCH(std::optional<QString>, waiting);
        QFETCH(QStringList, available);
        QFETCH(bool, slackOnShelf);
        ConnectStates states;
        // The state is failed rather than connected, to show that having an entry at all is what
        // keeps a tile on the page.
        for (const QString &id : withEntry)
            states.insert(id, ConnectState::failed(QStringLiteral("No.")));
        const auto page = ConnectCatalog::page(QString(), connectable, states, waiting, QLocale::c());
        QCOMPARE(ids(page.available), available);
        QCOMPARE(ids(page.comingSoon).contains(QStringLiteral("slack")), slackOnShelf);
        // Catches any other row leaving the shelf along with slack: 19 rows with it, 18 without.
        QCOMPARE(page.comingSoon.size(), slackOnShelf ? 19 : 18);
    }

    // In each row the shown tiles and "more" add up to the three connected tiles: a limit of 2
    // shows google and bluesky and leaves 1.
    void connectedStrip_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("more");
        QTest::newRow("room for all") << 5 << QStringList{"google", "bluesky", "granola"} << 0;
        QTest::newRow("two") << 2 << QStringList{"google", "bluesky"} << 1;
        QTest::newRow("zero") << 0 << QStringList() << 3;
        // A negative limit acts like zero instead of being used as a count.
        QTest::newRow("negative") << -4 << QStringList() << 3;
    }
    void connectedStrip()
    {
        QFETCH(int, limit);
        QFETCH(QStringList, shown);
        QFETCH(int, more);
        // The entries are deliberately not in tile order, while the strip must be: google,
        // bluesky, granola. Linkedin is only pending and slack has no tile, so neither is shown
        // nor counted in "more".
        const ConnectStates states{{QStringLiteral("granola"), ConnectState::connected()},
                                   {QStringLiteral("linkedin"), ConnectState::pending()},
                                   {QStringLiteral("bluesky"), ConnectState::connected(QStringLiteral("@ada"))},
                                   {QStringLiteral("google"), ConnectState::connected()},
                                   {QStringLiteral("slack"), ConnectState::connected()}};
        const auto strip = ConnectCatalog::connected(states, limit);
        QCOMPARE(ids(strip.tiles), shown);
        QCOMPARE(strip.more, more);
    }
};

// The class has Q_OBJECT and is declared in a .cpp, so the generated moc code has to be included
// below it, where the full class is known.
VEZARU_TEST_MAIN(TestConnections)
#include "tst_connections.moc"
