// The groups model lives on after a sign-out: answers that were on their way
// for the earlier person write nothing the next person sees, a refusal of the
// earlier token does not sign the next person out, and the next person's time
// zone is sent. Also: leaving a group closes it only if it is still open.
#include "TaskWait.h"
#include "TeamSampleIds.h"
#include "TestMain.h"
#include "demo/TeamFake.h"
#include "groups/GroupsModel.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace TeamSampleIds;

namespace {
// The call that is still waiting for its answer when the model is reset; each value is one data
// row.
enum class Held { list, blockedList, block, create };

// Counts by prefix because a recorded call carries its argument: "tz " finds a zone report
// whatever zone follows.
int callsStarting(const QStringList &calls, const QString &start)
{
    return int(
        std::count_if(calls.cbegin(), calls.cend(), [&](const QString &call) { return call.startsWith(start); }));
}
} // namespace
// Lets the enum travel through the test's data table. The macro specialises a Qt template, so it
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Held)

class TestGroupsNextPerson : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;
    // Shared with the model, so a test can change delays and read the recorded calls while the
    // model uses the same service.
    std::shared_ptr<FakeTeamAPI> api;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QSettings> defaults;
    std::unique_ptr<GroupsModel> model;

    // Each test builds its own model, because only the zone test wants reports; elsewhere they
    // would add calls to the record. The sign-in callback is always true, so in these tests the
    // person changes through reset() alone.
    void makeModel(bool reportsZone)
    {
        GroupsModel::Options options;
        options.reportsTimeZone = reportsZone;
        options.zone = [] { return QStringLiteral("Europe/London"); };
        model = std::make_unique<GroupsModel>(
            api, [] { return true; }, clock.get(), defaults.get(), options);
    }

    GroupsModel::Line lineBy(const QString &authorId) const
    {
        for (const GroupsModel::Line &line : model->lines()) {
            if (line.authorId == authorId)
                return line;
        }
        return {};
    }

    // A failing check here returns from this helper only. The test is marked as failed, but its
    // own remaining lines still run.
    void verifyNothingOfTheEarlierPerson()
    {
        QVERIFY(model->groups().isEmpty());
        QCOMPARE(model->listState(), GroupLoad::makeIdle());
        QVERIFY(model->blocked().isEmpty());
        QCOMPARE(model->blockedState(), GroupLoad::makeIdle());
        QVERIFY(!model->selectedId());
        QVERIFY(model->messages().isEmpty());
        QVERIFY(!model->signedOut());
    }

private Q_SLOTS:
    void init()
    {
        clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        api = std::make_shared<FakeTeamAPI>(QStringLiteral("p-000000000777"), QStringLiteral("Ada"), true, clock.get());
        dir = std::make_unique<QTemporaryDir>();
        defaults = std::make_unique<QSettings>(dir->filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    }
    void cleanup()
    {
        // The model goes first and the clock last, because the model and the fake service both
        // hold a raw pointer to the clock.
        model.reset();
        defaults.reset();
        dir.reset();
        api.reset();
        clock.reset();
    }

    void lateAnswerWritesNothing_data()
    {
        QTest::addColumn<Held>("held");
        QTest::newRow("list") << Held::list;
        QTest::newRow("blocked list") << Held::blockedList;
        QTest::newRow("block") << Held::block;
        QTest::newRow("create with an invitation") << Held::create;
    }
    void lateAnswerWritesNothing()
    {
        QFETCH(Held, held);
        makeModel(false);
        awaitTask(model->refreshList());
        awaitTask(model->open(kHarvest));
        const GroupsModel::Line sam = lineBy(kSam);
        QVERIFY(sam.canBlock());
        if (held == Held::blockedList)
            awaitTask(model->block(sam)); // so the service has someone to list

        // Set only after the preparation, whose calls answer without the clock moving. From here
        // an answer takes one second of the injected clock, so reset() comes while the call is on
        // its way.
        api->setDelay(1);
        // The calls return different task types, hence three variables. They are declared outside
        // the switch so that the task is still there to be awaited after the reset.
        QCoro::Task<> plain;
        QCoro::Task<std::optional<QString>> blocking;
        QCoro::Task<GroupsModel::Outcome<CreatedGroup>> creating;
        InviteDraft row;
        row.email = QStringLiteral("blue.river@example.com");
        switch (held) {
        case Held::list:
            plain = model->refreshList();
            break;
        case Held::blockedList:
            plain = model->loadBlocked();
            break;
        case Held::block:
            blocking = model->block(sam);
            break;
        case Held::create:
            creating = model->create(QStringLiteral("Book club"), {}, {row});
            break;
        }
        model->reset();
        verifyNothingOfTheEarlierPerson();
        // Taken after the reset, so it already contains the call on its way. Anything beyond it
        // was set off by the late answer.
        const QStringList before = api->calls();

        // Long enough for whatever an answer could set off after it.
        advanceSettled(*clock, 10);
        switch (held) {
        case Held::list:
        case Held::blockedList:
            awaitTask(plain);
            break;
        case Held::block:
            // The caller still gets its answer: the block did succeed at the service. Only the
            // model's own state stays untouched.
            QCOMPARE(awaitTask(blocking), std::optional<QString>());
            break;
        case Held::create:
            // Creating also ends well for its caller, though the steps that would normally follow,
            // opening the group and sending the invitation, do not happen.
            QVERIFY(awaitTask(creating).isDone());
            break;
        }
        verifyNothingOfTheEarlierPerson();
        // Nothing more went out for the earlier person: no page opened, no invitation.
        QCOMPARE(api->calls(), before);
    }

    void refusalOfTheEarlierTokenKeepsTheNextPersonIn_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("list") << QStringLiteral("groups");
        QTest::newRow("post") << QStringLiteral("post");
    }
    void refusalOfTheEarlierTokenKeepsTheNextPersonIn()
    {
        QFETCH(QString, call);
        makeModel(false);
        awaitTask(model->refreshList());
        awaitTask(model->open(kStudio));
        api->setDelay(1);
        // The refusal is set up before the call starts and arrives a second later, after reset()
        // has made the model the next person's.
        api->fail(call, APIError::unauthorized());
        QCoro::Task<> list;
        if (call == QLatin1String("groups"))
            list = model->refreshList();
        else
            QVERIFY(model->send(QStringLiteral("late")));
        model->reset();

        // Three seconds, well past the one-second delay, so the refusal has arrived before
        // anything is checked.
        advanceSettled(*clock, 3);
        if (call == QLatin1String("groups"))
            awaitTask(list);
        // Matters for the post row, where the outbox has to finish with the refused message. In
        // the list row nothing was queued.
        QTRY_VERIFY(!model->isDraining());
        QVERIFY(!model->signedOut());
        QCOMPARE(model->listState(), GroupLoad::makeIdle());
        QVERIFY(!model->hasQueuedMessages());
    }

    void nextPersonsZoneIsSent()
    {
        makeModel(true);
        // With one-second answers the times are: first report at 0, reset and second report at
        // 0.5, first answer at 1.0, second answer at 1.5. The checks fall at 1.2, between the
        // answers, and at 1.7, after both.
        api->setDelay(1);
        model->refreshAvailability();
        QCOMPARE(callsStarting(api->calls(), QStringLiteral("tz ")), 1);

        advanceSettled(*clock, 0.5);
        model->reset();
        // reset() forgets the zone, so the same zone counts as unsent for the next person.
        QVERIFY(!defaults->contains(GroupsModel::zoneKey));
        // The next person's report starts at once, though the earlier one is still on its way.
        model->refreshAvailability();
        QCOMPARE(callsStarting(api->calls(), QStringLiteral("tz ")), 2);

        // The earlier answer lands first: it remembers nothing and does not end
        // the report still on its way, so no third one starts.
        advanceSettled(*clock, 0.7);
        // The service has taken the first report, yet nothing is stored, because that answer
        // belongs to the person before the reset.
        QCOMPARE(api->zones().size(), 1);
        QVERIFY(!defaults->contains(GroupsModel::zoneKey));
        model->reportTimeZoneIfNeeded(); // would start at once, so the count shows it
        QCOMPARE(callsStarting(api->calls(), QStringLiteral("tz ")), 2);

        advanceSettled(*clock, 0.5);
        QCOMPARE(api->zones(), (QStringList{QStringLiteral("Europe/London"), QStringLiteral("Europe/London")}));
        // Stored by the second answer, the one that belongs to the current person.
        QCOMPARE(defaults->value(GroupsModel::zoneKey).toString(), QStringLiteral("Europe/London"));
        // The stored zone now equals the current one, so this call sends nothing and the count
        // stays at two.
        awaitTask(model->reportTimeZoneIfNeeded());
        QCOMPARE(callsStarting(api->calls(), QStringLiteral("tz ")), 2);
    }

    void leavingKeepsAnotherOpenGroupOpen()
    {
        makeModel(false);
        awaitTask(model->refreshList());
        awaitTask(model->open(kAdvisory));
        // Only the leave is slowed down. The delay goes back to zero before the next open, so
        // Harvest is on screen before the answer to the leave arrives.
        api->setDelay(1);
        auto leaving = model->leave();
        api->setDelay(0);
        awaitTask(model->open(kHarvest));
        QCOMPARE(model->pageState(), GroupLoad::makeReady());

        // Passes the one-second delay, so the late answer is handled while another group is open.
        advanceSettled(*clock, 1.5);
        QCOMPARE(awaitTask(leaving), std::optional<QString>());
        // Advisory still leaves the list; only the closing of the page depends on which group is
        // open by then.
        QVERIFY(!model->group(kAdvisory));
        QCOMPARE(model->selectedId(), std::optional(kHarvest));
        QVERIFY(model->page().has_value());
        QCOMPARE(model->pageState(), GroupLoad::makeReady());
        QVERIFY(!model->messages().isEmpty());
    }
};

VEZARU_TEST_MAIN(TestGroupsNextPerson)
#include "tst_groupsnextperson.moc"
