// The chat outbox on the demo team service with a delay on the injected
// clock: one post at a time, oldest first, a retried message keeping its
// place, and nothing sent twice or after sign-out.
#include "TaskWait.h"
#include "TestMain.h"
#include "demo/TeamFake.h"
#include "groups/GroupsModel.h"

#include <QTest>

#include <memory>

namespace {
const QString kStudio = QStringLiteral("g-studiocrew03");

int postsIn(const QStringList &calls)
{
    return int(std::count(calls.cbegin(), calls.cend(), QStringLiteral("post ") + kStudio));
}
} // namespace

class TestGroupsOutbox : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;
    std::shared_ptr<FakeTeamAPI> api;
    std::unique_ptr<GroupsModel> model;
    bool signedIn = true;

private Q_SLOTS:
    void init()
    {
        clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        api = std::make_shared<FakeTeamAPI>(QStringLiteral("p-000000000777"), QStringLiteral("Ada"), true, clock.get());
        GroupsModel::Options options;
        options.reportsTimeZone = false;
        signedIn = true;
        model = std::make_unique<GroupsModel>(
            api, [this] { return signedIn; }, clock.get(), nullptr, options);
        awaitTask(model->refreshList());
        awaitTask(model->open(kStudio));
    }
    void cleanup()
    {
        model.reset();
        api.reset();
        clock.reset();
    }

    void oneAtATimeOldestFirst()
    {
        api->fail(QStringLiteral("post"), APIError::offline());
        QVERIFY(model->send(QStringLiteral("a")));
        QTRY_VERIFY(!model->isDraining());
        const QString a = model->outbox(kStudio).at(0).id;
        QCOMPARE(model->outbox(kStudio).at(0).status,
                 GroupsModel::Outgoing::Status::makeFailed(
                     QStringLiteral("You are offline. It will send when you tap Try again.")));

        api->setDelay(1);
        advanceSettled(*clock, 0.5);
        QVERIFY(model->send(QStringLiteral("b")));
        QVERIFY(model->send(QStringLiteral("c")));
        model->retry(a);
        QVERIFY(model->hasQueuedMessages());
        QCOMPARE(postsIn(api->calls()), 2); // the failed one and b, now in flight

        // a was written before c, so it goes next.
        advanceSettled(*clock, 1.1);
        QCOMPARE(api->postedTexts(), QStringList{QStringLiteral("b")});
        // Each delivery is followed by a poll, each a second long here.
        advanceSettled(*clock, 8);
        QTRY_VERIFY(!model->isDraining());
        QCOMPARE(api->postedTexts(), (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
        QCOMPARE(postsIn(api->calls()), 4);
        QVERIFY(!model->hasQueuedMessages());
    }

    void signOutDropsWhatIsOnItsWay()
    {
        api->setDelay(1);
        QVERIFY(model->send(QStringLiteral("late")));
        QVERIFY(model->send(QStringLiteral("later")));
        signedIn = false;
        model->refreshAvailability();
        QVERIFY(model->outbox(kStudio).isEmpty());
        advanceSettled(*clock, 3);
        QTRY_VERIFY(!model->isDraining());
        // The post in flight lands at the service; its answer finds nothing,
        // and the queued one never goes.
        QCOMPARE(api->postedTexts(), QStringList{QStringLiteral("late")});
        QVERIFY(model->outbox(kStudio).isEmpty());
    }
};

VEZARU_TEST_MAIN(TestGroupsOutbox)
#include "tst_groupsoutbox.moc"
