// Whether the home layout is on (and remembered), and the home order held
// still while the person looks at it.
#include "TestMain.h"
#include "home/HomeAvailability.h"
#include "home/HomeOrderHold.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Turns "a b c" into a list of three ids, so the order tables below stay readable. Empty parts are
// skipped, so extra blanks add no empty ids.
QStringList ids(const char *spaced)
{
    return QString::fromLatin1(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
// Stands in for the current time wherever a method takes one, so saved times and time away do not
// depend on when the tests run.
const QDateTime t0 = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
} // namespace

// The first half follows an answer from the server: an error or payload becomes an outcome, the
// outcome switches HomeAvailability, and the flag is saved per client. The second half works on
// HomeOrderHold alone, whose order field is set directly to start each case.
class TestHomeLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outcomeOfErrors_data()
    {
        // The number is an index into the errors array in outcomeOfErrors, because an APIError is
        // not a column type here. Rows and array must keep the same order.
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("notFound");
        QTest::newRow("http404") << 0 << true;
        // Only the exact code "http404" means not found. A different case, a longer number or a
        // server error with status 404 are plain failures, which leave the layout as it was.
        QTest::newRow("HTTP404") << 1 << false;
        QTest::newRow("http4040") << 2 << false;
        QTest::newRow("server 404") << 3 << false;
        QTest::newRow("offline") << 4 << false;
    }
    void outcomeOfErrors()
    {
        QFETCH(int, which);
        QFETCH(bool, notFound);
        const APIError errors[]
            = {APIError::rejected(QStringLiteral("http404")), APIError::rejected(QStringLiteral("HTTP404")),
               APIError::rejected(QStringLiteral("http4040")), APIError::server(404), APIError::offline()};
        QCOMPARE(HomeOutcomes::from(errors[which]), notFound ? HomeOutcome::notFound : HomeOutcome::failure);
    }

    void applyingOutcomes()
    {
        // Both starting values are needed to show that a failure keeps the flag, since one alone
        // could not tell keeping from setting.
        for (const bool start : {false, true}) {
            HomeAvailability a{start};
            a.apply(HomeOutcome::failure);
            QCOMPARE(a.available, start);
            a.apply(HomeOutcome::payload);
            QVERIFY(a.available);
            a.apply(HomeOutcome::notFound);
            QVERIFY(!a.available);
        }
    }

    void savedRecordRoundTrips()
    {
        QTemporaryDir dir;
        const SnapshotCache cache(dir.path());
        QCOMPARE(HomeAvailability::saved(cache, QStringLiteral("c-ada")).available, false); // nothing saved yet

        HomeAvailability{true}.save(cache, QStringLiteral("c-ada"), t0);
        QCOMPARE(HomeAvailability::saved(cache, QStringLiteral("c-ada")).available, true);
        QCOMPARE(HomeAvailability::saved(cache, QStringLiteral("c-bob")).available, false); // per client
        // The key is spelled out here instead of using cacheKey, so changing the constant fails
        // this test. Records already saved under the old key would no longer be found.
        const auto snapshot = cache.read(QStringLiteral("c-ada"), QStringLiteral("crew.home"));
        QVERIFY(snapshot);
        QCOMPARE(snapshot->data, QByteArrayLiteral(R"({"available":true})"));
        QVERIFY(!snapshot->etag);
        // Compared in whole seconds, so a fraction lost in storage would not matter.
        QCOMPARE(snapshot->savedAt.toSecsSinceEpoch(), t0.toSecsSinceEpoch());

        HomeAvailability{false}.save(cache, QStringLiteral("c-ada"), t0);
        QCOMPARE(HomeAvailability::saved(cache, QStringLiteral("c-ada")).available, false);
    }

    // Only a real JSON true switches the layout on. The string "true" and the number 1 read as
    // off, just like a broken or empty record.
    void unreadableRecordReadsAsUnavailable_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not json") << QByteArray("{available");
        QTest::newRow("missing key") << QByteArray("{}");
        QTest::newRow("string") << QByteArray(R"({"available":"true"})");
        QTest::newRow("number") << QByteArray(R"({"available":1})");
    }
    void unreadableRecordReadsAsUnavailable()
    {
        QFETCH(QByteArray, json);
        QTemporaryDir dir;
        const SnapshotCache cache(dir.path());
        // Writes the bytes straight into the cache, since save would only produce well-formed
        // records.
        cache.write(QStringLiteral("c-ada"), HomeAvailability::cacheKey, json, std::nullopt, t0);
        QCOMPARE(HomeAvailability::saved(cache, QStringLiteral("c-ada")).available, false);
    }

    void refreshOutcomesAndSaving()
    {
        QCOMPARE(HomeOutcomes::afterRefresh(true, std::nullopt), std::optional<HomeOutcome>(HomeOutcome::payload));
        // No error alone is not a payload: with false as the first argument there is no outcome.
        // An offline error gives none either, while http404 still counts.
        QCOMPARE(HomeOutcomes::afterRefresh(false, std::nullopt), std::nullopt);
        QCOMPARE(HomeOutcomes::afterRefresh(true, APIError::rejected(QStringLiteral("http404"))),
                 std::optional<HomeOutcome>(HomeOutcome::notFound));
        QCOMPARE(HomeOutcomes::afterRefresh(true, APIError::offline()), std::nullopt);

        QTemporaryDir dir;
        const SnapshotCache cache(dir.path());
        HomeAvailability a;
        // The result of update says whether the flag changed, and only a change is written. A new
        // HomeAvailability starts as off, so a failure and a not-found both leave it alone.
        QVERIFY(!a.update(HomeOutcome::failure, cache, QStringLiteral("c-ada"), t0));
        QVERIFY(!a.update(HomeOutcome::notFound, cache, QStringLiteral("c-ada"), t0));
        QVERIFY(!cache.read(QStringLiteral("c-ada"), HomeAvailability::cacheKey)); // unchanged: nothing written
        QVERIFY(a.update(HomeOutcome::payload, cache, QStringLiteral("c-ada"), t0));
        QVERIFY(HomeAvailability::saved(cache, QStringLiteral("c-ada")).available);
        QVERIFY(a.layoutOn(QStringLiteral("macos")));
        // The flag is on at this point, so it is the platform name that keeps the layout off.
        QVERIFY(!a.layoutOn(QStringLiteral("linux")));
    }

    void platforms()
    {
        QVERIFY(HomePlatforms::contains(QStringLiteral("macos")));
        QVERIFY(HomePlatforms::contains(QStringLiteral("ios")));
        QVERIFY(HomePlatforms::contains(QStringLiteral("watchos")));
        QVERIFY(!HomePlatforms::contains(QStringLiteral("macOS")));
        QVERIFY(!HomePlatforms::contains(QStringLiteral("android")));
    }

    void merging_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QStringList>("fresh");
        QTest::addColumn<QStringList>("merged");
        // Held ids keep their order, ids missing from the fresh list go, and new ones are added at
        // the end: b drops out of a b c, then d follows a c.
        QTest::newRow("kept, gone, added") << ids("a b c") << ids("c d a") << ids("a c d");
        QTest::newRow("empty hold") << QStringList() << ids("x y") << ids("x y");
        QTest::newRow("all gone") << ids("a b") << QStringList() << QStringList();
        QTest::newRow("same") << ids("b a") << ids("a b") << ids("b a");
    }
    void merging()
    {
        QFETCH(QStringList, held);
        QFETCH(QStringList, fresh);
        QFETCH(QStringList, merged);
        HomeOrderHold hold;
        hold.order = held;
        hold.merge(fresh);
        QCOMPARE(hold.order, merged);
        // merge has changed the order, so it is put back before absorb gets the same input.
        hold.order = held;
        hold.absorb(fresh);
        QCOMPARE(hold.order, held.isEmpty() ? fresh : merged);
    }

    // The held order survives only if the time away is under 600 seconds and the visit is the
    // same. Reaching 600 exactly, or a new visit after just a minute, takes the fresh order.
    void updateHoldsWithinTheWindowOfOneVisit_data()
    {
        QTest::addColumn<double>("away");
        QTest::addColumn<int>("visit");
        QTest::addColumn<bool>("held");
        QTest::newRow("599.9 s, same visit") << 599.9 << 1 << true;
        QTest::newRow("600 s, same visit") << 600.0 << 1 << false;
        QTest::newRow("a minute, new visit") << 60.0 << 2 << false;
    }
    void updateHoldsWithinTheWindowOfOneVisit()
    {
        QFETCH(double, away);
        QFETCH(int, visit);
        QFETCH(bool, held);
        HomeOrderHold hold;
        hold.update(ids("a b c"), 1, t0); // first showing takes the payload's order
        QCOMPARE(hold.order, ids("a b c"));
        QCOMPARE(hold.visit, 1);
        hold.hide(t0);
        hold.update(ids("c b d"), visit, t0.addMSecs(qint64(away * 1000)));
        // When held, a b c meets c b d: a is gone, b and c keep their places and d goes last.
        QCOMPARE(hold.order, held ? ids("b c d") : ids("c b d"));
        QCOMPARE(hold.visit, visit);
        // update clears the hidden time, so a later update without another hide counts as being
        // shown.
        QVERIFY(!hold.hiddenAt);
    }

    void updateWhileShownTakesTheFreshOrder()
    {
        HomeOrderHold hold;
        QCOMPARE(hold.visit, -1);
        hold.update(ids("a b"), -1, t0); // never hidden: even visit -1 takes fresh
        hold.update(ids("b a"), -1, t0);
        QCOMPARE(hold.order, ids("b a"));
    }

    void placing_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("fresh");
        QTest::addColumn<QStringList>("placed");
        // The anchor is the id just before it in the fresh list. There a comes before d, so d
        // leaves the end of b a c d and goes in right after a.
        QTest::newRow("after its anchor") << ids("b a c d") << "d" << ids("a d b") << ids("b a d c");
        QTest::newRow("first goes to front") << ids("b c") << "a" << ids("a b") << ids("a b c");
        QTest::newRow("not in fresh") << ids("b c") << "z" << ids("a b") << ids("b c");
        // The id before b in the fresh list is a, which is not held, so there is no anchor and b
        // goes to the front.
        QTest::newRow("no held neighbour") << ids("x y") << "b" << ids("a b") << ids("b x y");
    }
    void placing()
    {
        QFETCH(QStringList, held);
        QFETCH(QString, id);
        QFETCH(QStringList, fresh);
        QFETCH(QStringList, placed);
        HomeOrderHold hold;
        hold.order = held;
        hold.place(id, fresh);
        QCOMPARE(hold.order, placed);
    }

    void syncing_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("result");
        // Without the flag the goal c is taken out of the order, whether that order was held or
        // has just been filled from the fresh a c b. With it, c has a place, and the result says
        // so.
        QTest::newRow("held, not placed") << ids("b a c") << false << ids("b a") << false;
        QTest::newRow("held, placed") << ids("b a c") << true << ids("b a c") << true;
        QTest::newRow("empty, not placed") << QStringList() << false << ids("a b") << false;
        QTest::newRow("empty, placed") << QStringList() << true << ids("a c b") << true;
    }
    void syncing()
    {
        QFETCH(QStringList, held);
        QFETCH(bool, flag);
        QFETCH(QStringList, after);
        QFETCH(bool, result);
        HomeOrderHold hold;
        hold.order = held;
        QCOMPARE(hold.sync(ids("a c b"), QStringLiteral("c"), flag), result);
        QCOMPARE(hold.order, after);
    }

    void syncWithoutAGoalAbsorbs()
    {
        HomeOrderHold hold;
        hold.order = ids("b a");
        // With no goal there is nothing to place, so the result is false even with the flag on,
        // and the fresh list is merged into the held order as usual.
        QVERIFY(!hold.sync(ids("a b c"), std::nullopt, true));
        QCOMPARE(hold.order, ids("b a c"));
    }
};

VEZARU_TEST_MAIN(TestHomeLoad)
#include "tst_homeload.moc"
