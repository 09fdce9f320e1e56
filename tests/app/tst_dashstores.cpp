// Every dash store read twice against the stand-in service: a fresh answer
// fills it and its snapshot, the second read is answered 304 and changes
// nothing at all.
#include "SnapshotWrites.h"
#include "StandinHarness.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/common/DashStores.h"
#include "goals/GoalThreadResource.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Qt Test runs init and cleanup around each test function and each data row, so revisions, request
// logs and snapshot files start empty every time.
class TestDashStores : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<DashStores> stores;
    std::unique_ptr<ThreadStore> goalThread;

    const QString clientId = QStringLiteral("c-test");

    // Spells out the expected place on disk instead of asking the cache: folder, client id, then
    // the store's key with its suffix, as in <folder>/c-test/<key>.json. A change to that layout
    // has to be made here too.
    QString snapshotPath(const ResourceStoreBase &store, const char *suffix) const
    {
        return dir->path() + u'/' + clientId + u'/' + store.cacheKey() + QLatin1String(suffix);
    }

    // The goal thread is held by the fixture itself, so it is matched before the set is searched.
    // An unknown name gives null, which the caller checks before using it.
    ResourceStoreBase *storeNamed(const QString &name) const
    {
        if (name == u"goal-thread")
            return goalThread.get();
        for (ResourceStoreBase *store : stores->all())
            if (store->resource() == name)
                return store;
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<StandinHarness>();
        dir = std::make_unique<QTemporaryDir>();
        stores = std::make_unique<DashStores>(
            DashStores::Session{h->api.get(), SnapshotCache(dir->path()), clientId, h->clock.get()});
        goalThread = stores->makeGoalThread(QStringLiteral("g-launch"));
    }
    void cleanup()
    {
        QVERIFY(snapshotsWritten()); // before the folder goes
        // The stores go before the harness, because they were given raw pointers to its api and
        // clock.
        goalThread.reset();
        stores.reset();
        h.reset();
        dir.reset();
    }

    void freshThenNotModified_data()
    {
        QTest::addColumn<QString>("name");
        // Whether a fresh read should leave .json and .meta files behind. It is false for "thread"
        // alone.
        QTest::addColumn<bool>("cached");
        QTest::newRow("approvals") << "approvals" << true;
        QTest::newRow("goals") << "goals" << true;
        QTest::newRow("events") << "events" << true;
        QTest::newRow("thread") << "thread" << false;
        QTest::newRow("goal-thread") << "goal-thread" << true;
        QTest::newRow("devices") << "devices" << true;
        QTest::newRow("role") << "role" << true;
        QTest::newRow("crew") << "crew" << true;
    }
    void freshThenNotModified()
    {
        QFETCH(QString, name);
        QFETCH(bool, cached);
        ResourceStoreBase *store = storeNamed(name);
        QVERIFY(store);
        QVERIFY(!store->hasValue());

        QVERIFY(awaitTask(store->refresh()));
        QVERIFY2(!store->lastError(), qPrintable(store->errorMessage()));
        QVERIFY(store->hasValue());
        QVERIFY(store->confirmed());
        QCOMPARE(store->revision(), 1);
        QCOMPARE(store->stateKind(), DataState::Kind::Ready);
        QVERIFY(store->etag());
        QCOMPARE(h->server->requestLog().last().status, 200);
        // The file checks come after this wait, so a missing file means none was written and not
        // that a write is still under way.
        QVERIFY(snapshotsWritten());
        QCOMPARE(QFile::exists(snapshotPath(*store, ".json")), cached);
        QCOMPARE(QFile::exists(snapshotPath(*store, ".meta")), cached);

        // Had the second read written a snapshot, these would come back.
        QFile::remove(snapshotPath(*store, ".json"));
        QFile::remove(snapshotPath(*store, ".meta"));
        // The spies start after the first read, so their counts cover the second one alone.
        QSignalSpy value(store, &ResourceStoreBase::valueChanged);
        QSignalSpy state(store, &ResourceStoreBase::stateChanged);
        // Moves time on so that the lastSuccess check below can tell the second read from the
        // first.
        h->clock->advance(60);

        QVERIFY(awaitTask(store->refresh()));
        QCOMPARE(h->server->requestLog().last().status, 304);
        QVERIFY(!store->lastError());
        QCOMPARE(store->revision(), 1);
        QCOMPARE(value.count(), 0);
        QCOMPARE(state.count(), 0);
        // A 304 still counts as a success: the time moves to the new now while the revision stays
        // at 1 and neither signal fires.
        QCOMPARE(store->lastSuccess(), h->clock->now());
        QVERIFY(snapshotsWritten());
        QVERIFY(!QFile::exists(snapshotPath(*store, ".json")));
        QVERIFY(!QFile::exists(snapshotPath(*store, ".meta")));
    }

    // A new set of stores over the same cache shows the saved values at once.
    void snapshotsSeedTheNextLaunch()
    {
        for (ResourceStoreBase *store : stores->all())
            QVERIFY(awaitTask(store->refresh()));
        QVERIFY(snapshotsWritten());
        DashStores next({h->api.get(), SnapshotCache(dir->path()), clientId, h->clock.get()});
        next.loadSnapshots();
        QCOMPARE(next.approvals->value(), stores->approvals->value());
        QCOMPARE(next.goals->value(), stores->goals->value());
        QCOMPARE(next.events->value(), stores->events->value());
        QCOMPARE(next.crew->value(), stores->crew->value());
        QVERIFY(!next.thread->hasValue()); // read fresh at every launch
        // Devices and role do write snapshots, as the table above expects, yet loadSnapshots does
        // not seed them.
        QVERIFY(!next.devices->hasValue());
        QVERIFY(!next.role->hasValue());
        QVERIFY(!next.approvals->confirmed());

        h->server->clearRequestLog();
        QVERIFY(awaitTask(next.approvals->refresh()));
        // This store has never fetched anything itself, so a 304 here means the etag came back
        // with the snapshot. The answer turns the seeded value into a confirmed one without
        // raising its revision.
        QCOMPARE(h->server->requestLog().last().status, 304);
        QVERIFY(next.approvals->confirmed());
        QCOMPARE(next.approvals->revision(), 1);
    }

    void sessionRefusedReachesTheOwner()
    {
        int signedOut = 0;
        stores->approvals->setOnUnauthorized([&] { ++signedOut; });
        h->token = QStringLiteral("d1.x.y.z");
        const auto refused = h->client(h->baseUrl());
        stores->setApi(refused.get());
        // The refused read logs this critical line. ignoreMessage also fails the test if the line
        // never comes.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^refresh approvals failed: unauthorized"));
        QVERIFY(!awaitTask(stores->approvals->refresh()));
        QCOMPARE(signedOut, 1);
        QCOMPARE(stores->approvals->state(), DataState::failed(APIError::unauthorized().message()));
        // A goal thread made after setApi gets the replacement client, not the one the session
        // began with.
        QCOMPARE(stores->makeGoalThread(QStringLiteral("g-2"))->api(), refused.get());
    }
};

VEZARU_TEST_MAIN(TestDashStores)
#include "tst_dashstores.moc"
