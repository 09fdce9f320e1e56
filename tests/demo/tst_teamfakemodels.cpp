// The demo team service read through the groups models gives exactly what
// the same sample data gives over HTTP from the stand-in.
#include "StandinServer.h"
#include "StandinTeam.h"
#include "TaskWait.h"
#include "TeamSampleIds.h"
#include "TestMain.h"
#include "demo/TeamFake.h"
#include "groups/GroupAgentsModel.h"
#include "groups/GroupsModel.h"
#include "groups/LiveTeamAPI.h"

#include <QTest>

#include <memory>

using namespace TeamSampleIds;

namespace {
// Each id becomes one row of the comparison. The fixed 3 in sameAsOverHttp is a separate count, so
// a change to the sample groups has to touch both.
const QStringList kGroups = {kHarvest, kAdvisory, kStudio};

// What the screens of one group see.
struct Seen
{
    QList<TeamGroup> groups;
    std::optional<GroupPage> page;
    QList<TeamMessage> messages;
    QList<GroupAgent> agents;
    bool unavailable = false;
    QMap<QString, QList<GroupTask>> tasks;
};
} // namespace

class TestTeamFakeModels : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;

    // Takes a service through a fixed order of calls, so that two results can be compared field by
    // field. The list is refreshed before the group is opened, and each task is awaited before its
    // values are read.
    Seen read(std::shared_ptr<TeamAPI> api, const QString &groupId)
    {
        GroupsModel::Options options;
        options.reportsTimeZone = false;
        GroupsModel model(
            api, [] { return true; }, clock.get(), nullptr, options);
        awaitTask(model.refreshList());
        awaitTask(model.open(groupId));
        Seen seen;
        seen.groups = model.groups();
        seen.page = model.page();
        seen.messages = model.messages();
        // agentsModel hands over a raw pointer that this unique_ptr deletes. It is declared after
        // model, so it is destroyed first.
        std::unique_ptr<GroupAgentsModel> agents(model.agentsModel(groupId));
        awaitTask(agents->loadAgents());
        seen.agents = agents->agents();
        seen.unavailable = agents->unavailable();
        // Tasks are loaded goal by goal from the page, so without a page the map stays empty.
        if (seen.page) {
            for (const GroupGoal &goal : seen.page->goals) {
                awaitTask(agents->loadTasks(goal.id));
                seen.tasks.insert(goal.id, agents->tasks(goal.id));
            }
        }
        return seen;
    }

private Q_SLOTS:
    void init()
    {
        // Whole milliseconds: the wire carries no finer times.
        clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
    }
    void cleanup() { clock.reset(); }

    void sameAsOverHttp_data()
    {
        QTest::addColumn<QString>("groupId");
        for (const QString &id : kGroups)
            QTest::newRow(qPrintable(id)) << id;
    }
    void sameAsOverHttp()
    {
        QFETCH(QString, groupId);
        // Server, fake and models share one manual clock, so times from both sides can be compared
        // exactly.
        StandinServer server(clock.get());
        // Port 0 lets the system pick a free one, so baseUrl is asked for after listening has
        // succeeded.
        QVERIFY2(server.listen(0), qPrintable(server.errorString()));
        const QString token = server.state().seededPersonToken();
        const Seen live = read(std::make_shared<LiveTeamAPI>(server.baseUrl(), [token] { return token; }), groupId);
        const Seen fake
            = read(std::make_shared<FakeTeamAPI>(StandinTeam::meId, StandinTeam::meName, true, clock.get()), groupId);

        // The stand-in's people also share a group of their own, listed last.
        QCOMPARE(fake.groups.size(), 3);
        QCOMPARE(fake.groups, live.groups.first(3));
        QVERIFY(fake.page.has_value());
        QCOMPARE(*fake.page, *live.page);
        // The one difference: the service numbers its messages, the demo writes "m" first.
        QList<TeamMessage> numbered = fake.messages;
        // Drops the first character, so "m12" becomes "12"; the rest of the message must match as
        // it is.
        for (TeamMessage &message : numbered)
            message.id = message.id.mid(1);
        QCOMPARE(numbered, live.messages);
        // The fixed size keeps two empty lists from passing as equal.
        QCOMPARE(fake.agents.size(), 1);
        QCOMPARE(fake.agents, live.agents);
        QCOMPARE(fake.unavailable, live.unavailable);
        // Keys are compared first because value() below gives an empty list for a missing goal,
        // which would match a goal that has no tasks.
        QCOMPARE(fake.tasks.keys(), live.tasks.keys());
        for (auto it = fake.tasks.cbegin(); it != fake.tasks.cend(); ++it)
            QCOMPARE(it.value(), live.tasks.value(it.key()));
    }
};

VEZARU_TEST_MAIN(TestTeamFakeModels)
#include "tst_teamfakemodels.moc"
