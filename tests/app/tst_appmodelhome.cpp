#include "AppModelFixture.h"
#include "SnapshotWrites.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/home/HomeArea.h"
#include "decisions/UndoCoordinator.h"
#include "groups/GroupsModel.h"
#include "home/LocalLater.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

QStringList idsOf(const QList<HomeItem> &items)
{
    QStringList ids;
    for (const HomeItem &item : items)
        ids.append(item.id());
    return ids;
}

HomeItem itemWithId(const QList<HomeItem> &items, const QString &id)
{
    for (const HomeItem &item : items) {
        if (item.id() == id)
            return item;
    }
    qFatal("no such item");
    return {};
}

} // namespace

// Today's list with the put-off items, the groups model, the widget snapshot
// and the visit counters, through the model against the stand-in.
class TestAppModelHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    AppModel &model() { return *f->model; }
    StandinServer &server() { return *f->server; }
    QDateTime now() const { return f->clock->now(); }
    QString snapshotFile() const { return f->dir.filePath(QStringLiteral("shared/widget-snapshot.json")); }
    static inline const QString lastOpenKey = QStringLiteral("vezaru.lastOpen.c-ada");

    // The instant just after the next midnight of the person's zone.
    QDateTime nextMidnight()
    {
        const QTimeZone zone = model().clock().timeZone();
        const QDate tomorrow = now().toTimeZone(zone).date().addDays(1);
        return QDateTime(tomorrow, QTime(0, 0, 30), zone).toUTC();
    }

private Q_SLOTS:
    void init() { f = std::make_unique<AppModelFixture>(); }
    void cleanup() { f.reset(); }

    // ---- later list

    void puttingOffMovesAnItemToTheEndForToday()
    {
        HomeItem::Step notesStep;
        notesStep.goalId = QStringLiteral("g-launch");
        notesStep.taskId = QStringLiteral("t-notes");
        model().putOff(HomeItem{notesStep});
        QVERIFY(!model().toast()); // signed out: nothing
        QVERIFY(model().laterItems().isEmpty());

        f->signIn();
        const QList<HomeItem> served = model().laterItems();
        const QStringList order = idsOf(served);
        QVERIFY(order.contains(QStringLiteral("s:g-launch/t-notes")));
        QVERIFY(order.contains(QStringLiteral("w:g-launch/t-legal")));

        const HomeItem notes = itemWithId(served, QStringLiteral("s:g-launch/t-notes"));
        const HomeItem legal = itemWithId(served, QStringLiteral("w:g-launch/t-legal"));
        QSignalSpy later(&model(), &AppModel::laterChanged);
        model().putOff(notes);
        model().putOff(legal);
        model().putOff(notes); // twice: once, at the end
        QCOMPARE(later.count(), 3);
        QCOMPARE(model().toast()->text, QStringLiteral("At the end of today's list."));
        QStringList expected = order;
        expected.removeAll(notes.id());
        expected.removeAll(legal.id());
        expected << legal.id() << notes.id();
        QCOMPARE(idsOf(model().laterItems()), expected);

        // A draft never moves, whoever put its key in the order.
        const HomeItem draft = itemWithId(served, QStringLiteral("a:dr-7f3a1c"));
        model().putOff(draft);
        QCOMPARE(idsOf(model().laterItems()), expected);

        // The order is kept for this client across a restart.
        QVERIFY(snapshotsWritten());
        f->rebuild();
        awaitTask(model().launch());
        QCOMPARE(model().later().order.constLast(), draft.id());

        // After midnight the server order is back; the first put-off starts afresh.
        f->clock->setNow(nextMidnight());
        QCOMPARE(idsOf(model().laterItems()), order);
        model().putOff(legal);
        QCOMPARE(model().later().order, QStringList{legal.id()});
    }

    void draftsThatCannotBeActedOnAreNotListed()
    {
        f->signIn();
        QVERIFY(idsOf(model().laterItems()).contains(QStringLiteral("a:dr-7f3a1c")));
        QVERIFY(idsOf(model().laterItems()).contains(QStringLiteral("a:dr-2b9e44")));
        // One fails at the service, one is put off in its undo window.
        QJsonObject &drafts = server().state().payload(QStringLiteral("approvals"));
        QJsonArray items = drafts.value(QLatin1String("items")).toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            QJsonObject item = items.at(i).toObject();
            if (item.value(QLatin1String("id")).toString() == u"dr-7f3a1c")
                item.insert(QStringLiteral("status"), QStringLiteral("failed"));
            items.replace(i, item);
        }
        drafts.insert(QStringLiteral("items"), items);
        QVERIFY(awaitTask(model().approvals()->refresh()));
        model().undo()->later(QStringLiteral("dr-2b9e44"));
        const QStringList ids = idsOf(model().laterItems());
        QVERIFY(!ids.contains(QStringLiteral("a:dr-7f3a1c")));
        QVERIFY(!ids.contains(QStringLiteral("a:dr-2b9e44")));
        QVERIFY(ids.contains(QStringLiteral("a:dr-91d2e0")));
    }

    // ---- groups

    // The drafts' read, the largest answer, goes out after the reads the home
    // and its layout wait for: a service answering in the order asked would
    // otherwise hold them behind it. At a sign-in and at every full refresh.
    void theDraftsAreAskedForAfterTheHomeReads()
    {
        const auto order = [this] {
            QStringList asked;
            for (const auto &entry : server().requestLog()) {
                for (const char *resource : {"goals", "events", "crew", "approvals"}) {
                    if (entry.path == QStringLiteral("/api/dash/") + QLatin1String(resource))
                        asked << QLatin1String(resource);
                }
            }
            return asked;
        };
        f->signIn();
        QCOMPARE(order().size(), 4);
        QCOMPARE(order().last(), QStringLiteral("approvals"));

        server().clearRequestLog();
        awaitTask(model().refresh());
        QCOMPARE(order().size(), 4);
        QCOMPARE(order().last(), QStringLiteral("approvals"));
    }

    void theGroupsModelFollowsTheSession()
    {
        QVERIFY(model().groups());
        QVERIFY(!model().groups()->available());
        f->signIn();
        QVERIFY(settleUntil([&] { return model().groups()->available(); }));
        awaitTask(model().signOut(false));
        QVERIFY(!model().groups()->available());
        QVERIFY(model().groups()->groups().isEmpty());
    }

    void aPendingGroupOpensOnlyWhenTheHomeLayoutCanShowIt()
    {
        const QString group = QStringLiteral("g-abcdefabcdef");
        // Signed out: it waits.
        model().setPendingGroupOpen(group);
        model().openPendingGroup();
        QCOMPARE(model().pendingGroupOpen(), std::optional<QString>(group));

        f->signIn();
        QVERIFY(model().homeAvailable());
        model().setRoute({});
        // Locked: a link waits until after the unlock and the next call.
        model().setLocked(true);
        QVERIFY(awaitTask(model().handle(QUrl(QStringLiteral("vezaru://group/") + group))));
        QCOMPARE(model().pendingGroupOpen(), std::optional<QString>(group));
        model().setLocked(false);
        QVERIFY(model().route().isEmpty());
        model().openPendingGroup();
        QVERIFY(!model().pendingGroupOpen());
        QCOMPARE(model().route(), QList<Route>{Route::group(group)});

        // The tab layout never opens it.
        model().setHomeAvailable(false);
        model().setPendingGroupOpen(group);
        model().openPendingGroup();
        QCOMPARE(model().pendingGroupOpen(), std::optional<QString>(group));
    }

    void aTimeZoneChangeIsReportedOnlyWhenItDiffers()
    {
        const QString path = QStringLiteral("/api/team/me/tz");
        f->clock->setTimeZone(QTimeZone("Europe/Lisbon"));
        model().timeZoneChanged(); // signed out: groups are not available

        f->signIn();
        // The first report, once the groups model is available. A report made
        // signed out would be counted here without a token, or, refused, would
        // hold this one back.
        QVERIFY(settleUntil([&] {
            return countRequests(server(), path) == 1
                && f->defaults->value(GroupsModel::zoneKey).toString() == QLatin1String("Europe/Lisbon");
        }));
        for (const auto &entry : server().requestLog()) {
            if (entry.path == path)
                QVERIFY(entry.bearer);
        }
        // The same zone again sends nothing. A report made here would still be
        // under way at the next change (no event runs in between) and hold that
        // one back, so the next check could not pass.
        model().timeZoneChanged();
        QCOMPARE(countRequests(server(), path), 1);
        f->clock->setTimeZone(QTimeZone("Asia/Tokyo"));
        model().timeZoneChanged();
        QVERIFY(settleUntil([&] {
            return countRequests(server(), path) == 2
                && f->defaults->value(GroupsModel::zoneKey).toString() == QLatin1String("Asia/Tokyo");
        }));
        // Back and forth: each change asks; a zone already reported is not sent again.
        f->clock->setTimeZone(QTimeZone("Europe/Lisbon"));
        model().timeZoneChanged();
        QVERIFY(settleUntil([&] {
            return countRequests(server(), path) == 3
                && f->defaults->value(GroupsModel::zoneKey).toString() == QLatin1String("Europe/Lisbon");
        }));
        f->clock->setTimeZone(QTimeZone("Asia/Tokyo"));
        model().timeZoneChanged();
        QVERIFY(settleUntil([&] {
            return countRequests(server(), path) == 4
                && f->defaults->value(GroupsModel::zoneKey).toString() == QLatin1String("Asia/Tokyo");
        }));
        model().timeZoneChanged();
        // Nothing went: the next change is the fifth report, as above.
        f->clock->setTimeZone(QTimeZone("Europe/Lisbon"));
        model().timeZoneChanged();
        QVERIFY(settleUntil([&] {
            return countRequests(server(), path) == 5
                && f->defaults->value(GroupsModel::zoneKey).toString() == QLatin1String("Europe/Lisbon");
        }));
    }

    // ---- widget snapshot

    void theSnapshotFollowsTheStoresAndTheSession()
    {
        int written = 0;
        connect(&model(), &AppModel::snapshotWritten, this, [&] { ++written; });
        awaitTask(model().launch());
        QCOMPARE(WidgetSnapshot::read(snapshotFile()), WidgetSnapshot::signedOut());
        QCOMPARE(written, 1);

        f->signIn();
        const auto stored = WidgetSnapshot::read(snapshotFile());
        QVERIFY(stored && stored->signedIn);
        QCOMPARE(stored, model().lastSnapshot());
        QVERIFY(written > 1);
        QVERIFY(QFileInfo(snapshotFile()).permissions().testFlag(QFileDevice::ReadOwner));
        QVERIFY(!QFileInfo(snapshotFile()).permissions().testFlag(QFileDevice::ReadOther));

        // The tab layout: no home part, even with the home store loaded.
        model().setHomeAvailable(false);
        const auto tabs = model().makeWidgetSnapshot();
        QVERIFY(tabs && !tabs->homeAvailable && model().crew()->value());

        awaitTask(model().signOut(false));
        QCOMPARE(WidgetSnapshot::read(snapshotFile()), WidgetSnapshot::signedOut());
    }

    void aSnapshotMadeElsewhereIsStoredOnlyWhenCurrent_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("stampedIn"); // seconds from now
        QTest::addColumn<int>("storedAgo"); // seconds; -1: nothing stored
        QTest::addColumn<bool>("written");
        QTest::newRow("newer than the file") << "c-ada" << 0 << 60 << true;
        QTest::newRow("nothing stored") << "c-ada" << 0 << -1 << true;
        QTest::newRow("file as new") << "c-ada" << 0 << 0 << false;
        QTest::newRow("file newer") << "c-ada" << -30 << 0 << false;
        QTest::newRow("six minutes ahead") << "c-ada" << 360 << 60 << false;
        QTest::newRow("another client") << "c-other" << 0 << 60 << false;
        QTest::newRow("no client") << "" << 0 << 60 << false;
    }

    void aSnapshotMadeElsewhereIsStoredOnlyWhenCurrent()
    {
        QFETCH(QString, client);
        QFETCH(int, stampedIn);
        QFETCH(int, storedAgo);
        QFETCH(bool, written);
        f->signIn();
        WidgetSnapshot snapshot = *model().makeWidgetSnapshot();
        QFile::remove(snapshotFile());
        if (storedAgo >= 0) {
            WidgetSnapshot old = snapshot;
            old.asOf = now().addSecs(-storedAgo);
            QVERIFY(old.write(snapshotFile()));
        }
        snapshot.asOf = now().addSecs(stampedIn);
        snapshot.approvals = 42;
        QCOMPARE(model().storeWidgetSnapshot(snapshot, client), written);
        QCOMPARE(WidgetSnapshot::read(snapshotFile()) == snapshot, written);
    }

    void theWidgetPassRefreshesWhatWidgetsShow()
    {
        int written = 0;
        connect(&model(), &AppModel::snapshotWritten, this, [&] { ++written; });
        awaitTask(model().refreshForWidgets());
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/approvals")), 0);
        QCOMPARE(written, 1); // only the launch's signed-out snapshot

        f->signIn();
        server().clearRequestLog();
        written = 0;
        awaitTask(model().refreshForWidgets());
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/approvals")), 1);
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/goals")), 1);
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/crew")), 1);
        QCOMPARE(written, 1); // forced, though nothing changed

        model().setHomeAvailable(false);
        server().clearRequestLog();
        awaitTask(model().refreshForWidgets());
        QCOMPARE(countRequests(server(), QStringLiteral("/api/dash/crew")), 0);
        QVERIFY(!model().homeAvailable()); // not checked again
        QCOMPARE(written, 3); // the layout's change, then the pass's forced one
    }

    // ---- visits

    void theFirstOpenOfAClientStartsItsRecord()
    {
        f->signIn(); // a sign-in is an open
        QCOMPARE(model().home()->visit(), 1);
        QVERIFY(model().firstOpenToday());
        QVERIFY(!model().crew()->nextQuery());
        QCOMPARE(f->defaults->value(lastOpenKey).toDouble(), double(now().toSecsSinceEpoch()));

        // A minute later, the same day.
        model().setDoneThisVisit(3);
        model().setCancelledThisVisit(true);
        f->clock->advance(60);
        model().recordLastOpen(now());
        QCOMPARE(model().home()->visit(), 2);
        QVERIFY(!model().firstOpenToday());
        QCOMPARE(model().doneThisVisit(), 0);
        QVERIFY(!model().cancelledThisVisit());

        // Just after midnight in the person's zone.
        f->clock->setNow(nextMidnight());
        model().recordLastOpen(now());
        QVERIFY(model().firstOpenToday());

        // Something that is not a number counts as no last open.
        f->defaults->setValue(lastOpenKey, QStringLiteral("yesterday"));
        f->clock->advance(60);
        model().recordLastOpen(now());
        QVERIFY(model().firstOpenToday());
        QCOMPARE(f->defaults->value(lastOpenKey).toDouble(), double(now().toSecsSinceEpoch()));
    }

    void threeDaysAwayAsksWhatHappened_data()
    {
        QTest::addColumn<int>("awaySeconds");
        QTest::addColumn<bool>("asks");
        QTest::newRow("71 h 59 min") << (72 * 3600 - 60) << false;
        QTest::newRow("72 h") << (72 * 3600) << true;
    }

    void threeDaysAwayAsksWhatHappened()
    {
        QFETCH(int, awaySeconds);
        QFETCH(bool, asks);
        f->signIn();
        const QDateTime last = now().addSecs(-awaySeconds);
        f->defaults->setValue(lastOpenKey, double(last.toSecsSinceEpoch()));
        model().recordLastOpen(now());
        QVERIFY(!model().visitAway());
        const std::optional<QString> query = model().crew()->nextQuery();
        QCOMPARE(query.has_value(), asks);
        if (!asks)
            return;
        QCOMPARE(*query, QStringLiteral("since=") + last.toString(Qt::ISODate));
        QVERIFY(query->endsWith(u'Z'));
        // The next home read carries the summary into this visit.
        QVERIFY(awaitTask(model().crew()->refresh()));
        QVERIFY(model().visitAway());
        QCOMPARE(model().visitAway()->expired.size(), 2);
        // The assistant's page lists them, in the summary's order.
        QCOMPARE(model().home()->expired()->count(), 2);
        QCOMPARE(model().home()->expired()->indexOf(model().visitAway()->expired.at(1).pid), 1);
        QCOMPARE(model().visitAway()->settled, 5);
        QVERIFY(!model().crew()->nextQuery());
        // A later read without one keeps it; the next open clears it.
        QVERIFY(awaitTask(model().crew()->refresh(false, true)));
        QVERIFY(model().visitAway());
        model().recordLastOpen(now());
        QVERIFY(!model().visitAway());
    }

    void aSignedOutOpenCountsNothing()
    {
        model().recordLastOpen(now()); // signed out: nothing
        QCOMPARE(model().home()->visit(), 0);
        QVERIFY(!f->defaults->contains(lastOpenKey));
    }
};

VEZARU_TEST_MAIN(TestAppModelHome)
#include "tst_appmodelhome.moc"
