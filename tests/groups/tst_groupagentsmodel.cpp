// A group's helpers and tasks model against the stand-in's team service:
// rights, loading, helper changes and task changes with their rollbacks.
#include "StandinHarness.h"
#include "StandinTeam.h"
#include "TaskWait.h"
#include "TeamSampleIds.h"
#include "TestMain.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupAgentsModel.h"
#include "groups/GroupsModel.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace TeamSampleIds;

class TestGroupAgentsModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;
    std::unique_ptr<GroupsModel> groups;

    // Takes ownership of the pointer that agentsModel() returns, so a test's models are gone
    // before cleanup() resets the GroupsModel they came from.
    std::unique_ptr<GroupAgentsModel> modelFor(const QString &groupId)
    {
        return std::unique_ptr<GroupAgentsModel>(groups->agentsModel(groupId));
    }

    // Finds a task by id in the model's present list and returns a copy. Tests call it again after
    // each change, because copies taken earlier do not follow the model. An id that is not there
    // gives a default GroupTask.
    static GroupTask taskIn(const GroupAgentsModel &model, const QString &goal, const QString &id)
    {
        for (const GroupTask &task : model.tasks(goal)) {
            if (task.id == id)
                return task;
        }
        return {};
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<StandinHarness>(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        GroupsModel::Options options;
        options.reportsTimeZone = false;
        groups = std::make_unique<GroupsModel>(
            h->teamAPI(), [] { return true; }, h->clock.get(), nullptr, options);
        // The list has to be in before a test asks for a model: it supplies the role that a model
        // has for a group nobody has opened yet.
        awaitTask(groups->refreshList());
    }
    void cleanup()
    {
        // The GroupsModel goes first because it was built on the harness's team API and clock.
        groups.reset();
        h.reset();
    }

    void roleAndPerson()
    {
        // Listed only: its role, no person id.
        auto listed = modelFor(kStudio);
        QCOMPARE(listed->role(), GroupRole(GroupRole::owner));
        QVERIFY(listed->meId().isEmpty());
        awaitTask(groups->open(kHarvest));
        auto open = modelFor(kHarvest);
        QCOMPARE(open->role(), GroupRole(GroupRole::manager));
        QCOMPARE(open->meId(), StandinTeam::meId);
        // Studio itself was not opened. Opening Harvest was enough to learn who the person is, and
        // a model made afterwards for another group knows it too.
        QCOMPARE(modelFor(kStudio)->meId(), StandinTeam::meId);
        // A group missing from the list falls back to guest, not to an error.
        QCOMPARE(modelFor(QStringLiteral("g-notmygroup0"))->role(), GroupRole(GroupRole::guest));

        QSignalSpy roles(open.get(), &GroupAgentsModel::roleChanged);
        // Setting the role it already has must stay silent; only the real change to owner is
        // signalled.
        open->setRole(GroupRole::manager);
        QCOMPARE(roles.count(), 0);
        open->setRole(GroupRole::owner);
        QCOMPARE(roles.count(), 1);
        QVERIFY(awaitTask(groups->helpersOffered()));
    }

    void helpers()
    {
        auto manager = modelFor(kHarvest);
        awaitTask(manager->loadAgents());
        QCOMPARE(manager->agentsState(), GroupLoad::makeReady());
        QCOMPARE(manager->agents().size(), 1);
        QCOMPARE(manager->agents().at(0).name, QStringLiteral("Pudding"));
        QVERIFY(!manager->agents().at(0).floor); // only the owner sees it
        // The refusal depends on the role alone: a manager can load and see the helpers, but both
        // adding and pausing give the same sentence.
        QCOMPARE(awaitTask(manager->add(QStringLiteral("Nell"), AgentAutonomy::taps, AgentScope::group(),
                                        GroupAgentKind::blank)),
                 std::optional(QStringLiteral("Only the owner of this group can change its helper.")));
        QCOMPARE(awaitTask(manager->pause(manager->agents().at(0))),
                 std::optional(QStringLiteral("Only the owner of this group can change its helper.")));

        auto owner = modelFor(kStudio);
        awaitTask(owner->loadAgents());
        QVERIFY(owner->agents().at(0).floor);
        // The name is checked before any clash: "nell" has a valid length of 4 but no capital, so
        // this is a plain failure and not a conflict.
        QCOMPARE(awaitTask(owner->add(QStringLiteral("nell"), AgentAutonomy::taps, AgentScope::group(),
                                      GroupAgentKind::blank, false)),
                 GroupAgentsModel::AgentChange::makeFailed(
                     QStringLiteral("A name is one word of 2 to 16 letters, starting with a capital.")));
        // Only the first letter has to match for a clash, and Noodle already holds N. With false
        // nothing is added; the same call with true accepts the clash, and the list grows to 2.
        QCOMPARE(awaitTask(owner->add(QStringLiteral("Nell"), AgentAutonomy::taps, AgentScope::group(),
                                      GroupAgentKind::social, false)),
                 GroupAgentsModel::AgentChange::makeNameConflict(
                     QStringLiteral("Another helper here already starts with N.")));
        QCOMPARE(awaitTask(owner->add(QStringLiteral("Nell"), AgentAutonomy::taps, AgentScope::group(),
                                      GroupAgentKind::social, true)),
                 GroupAgentsModel::AgentChange::makeDone());
        QCOMPARE(owner->agents().size(), 2);
        QCOMPARE(owner->agents().at(1).name, QStringLiteral("Nell"));
        // Refused changes have to clear their busy mark as well as successful ones, or the row
        // would stay locked.
        QVERIFY(owner->busy().isEmpty());

        // A rename that clashes shows at once, then goes back.
        const GroupAgent noodle = owner->agents().at(0);
        // The copy of Noodle is still right for the second rename, because the clash put the old
        // name back. Spaces round a name are dropped: " Olive " is stored as "Olive".
        QCOMPARE(awaitTask(owner->rename(noodle, QStringLiteral(" Nora "), false)),
                 GroupAgentsModel::AgentChange::makeNameConflict(
                     QStringLiteral("Another helper here already starts with N.")));
        QCOMPARE(owner->agents().at(0).name, QStringLiteral("Noodle"));
        QCOMPARE(awaitTask(owner->rename(noodle, QStringLiteral(" Olive "))), std::optional<QString>());
        QCOMPARE(owner->agents().at(0).name, QStringLiteral("Olive"));
        QCOMPARE(h->team().agents(kStudio)->at(0).name, QStringLiteral("Olive"));

        QCOMPARE(awaitTask(owner->setAutonomy(owner->agents().at(0), AgentAutonomy::automatic)),
                 std::optional<QString>());
        QCOMPARE(h->team().agents(kStudio)->at(0).autonomy, AgentAutonomy(AgentAutonomy::automatic));
        QCOMPARE(awaitTask(owner->pause(owner->agents().at(1))), std::optional<QString>());
        QVERIFY(owner->agents().at(1).paused);
        QCOMPARE(awaitTask(owner->reroll(owner->agents().at(1))), std::optional<QString>());
        // The service picks the new name, so the test compares the two sides and does not expect a
        // certain word.
        QCOMPARE(owner->agents().at(1).name, h->team().agents(kStudio)->at(1).name);

        // A refused removal puts the helper back where it was.
        const QString helperPath
            = QStringLiteral("/api/team/groups/") + kStudio + QStringLiteral("/agents/") + owner->agents().at(0).id;
        // The first row is the one refused, because only then does its place matter: Olive must
        // return ahead of Nell and not at the end. The script covers one request, so the next
        // removal goes through.
        h->server->scriptReply(helperPath, 500, {});
        QVERIFY(awaitTask(owner->remove(owner->agents().at(0))).has_value());
        QCOMPARE(owner->agents().size(), 2);
        QCOMPARE(owner->agents().at(0).name, QStringLiteral("Olive"));
        QCOMPARE(awaitTask(owner->remove(owner->agents().at(0))), std::optional<QString>());
        QCOMPARE(owner->agents().size(), 1);
    }

    void addWhereHelpersAreNotOffered()
    {
        // Switched off at the service before the model has loaded anything, so the model can learn
        // of it only from the answer to add().
        h->team().setAgentsEnabled(false);
        auto owner = modelFor(kStudio);
        QSignalSpy agents(owner.get(), &GroupAgentsModel::agentsChanged);
        const auto change = awaitTask(
            owner->add(std::nullopt, AgentAutonomy::taps, AgentScope::group(), GroupAgentKind::blank, false));
        // Nothing was added: the failure says so.
        QCOMPARE(change,
                 GroupAgentsModel::AgentChange::makeFailed(QStringLiteral("Helpers are not available here yet.")));
        QVERIFY(owner->unavailable());
        QVERIFY(owner->agents().isEmpty());
        QVERIFY(!awaitTask(groups->helpersOffered()));

        awaitTask(owner->loadAgents());
        // Helpers being switched off counts as a finished load with unavailable() set, not as a
        // failed one.
        QCOMPARE(owner->agentsState(), GroupLoad::makeReady());
        QVERIFY(owner->unavailable());
        h->team().setAgentsEnabled(true);
        // The flag is not permanent: the next load reads the service again and clears it.
        awaitTask(owner->loadAgents());
        QVERIFY(!owner->unavailable());
        QCOMPARE(owner->agents().size(), 1);
    }

    void tasksOfMyOwn()
    {
        awaitTask(groups->open(kHarvest));
        auto model = modelFor(kHarvest);
        QCOMPARE(model->taskLoad(kWeekly), GroupLoad::makeIdle());
        awaitTask(model->loadTasks(kWeekly));
        QCOMPARE(model->taskLoad(kWeekly), GroupLoad::makeReady());
        QCOMPARE(model->tasks(kWeekly).size(), 4);
        // Of the four tasks in this goal only one is assigned to the person, and it is the one
        // they may accept.
        QCOMPARE(model->myTasks().size(), 1);
        const GroupTask mine = model->myTasks().at(0);
        QVERIFY(model->canAccept(mine));

        // Refused: the row shows accepted at once, then open again.
        const QString acceptPath = QStringLiteral("/api/team/groups/") + kHarvest + QStringLiteral("/tasks/") + mine.id
            + QStringLiteral("/accept");
        h->server->scriptReply(acceptPath, 403, R"({"reason":"forbidden"})");
        QSignalSpy lists(model.get(), &GroupAgentsModel::taskListsChanged);
        QCOMPARE(awaitTask(model->accept(mine)), std::optional(QStringLiteral("You cannot do that in this group.")));
        // One signal for showing the task as accepted at once and one for putting it back after
        // the refusal. A count of 1 would mean that one of the two steps went unannounced.
        QCOMPARE(lists.count(), 2);
        QCOMPARE(taskIn(*model, kWeekly, mine.id).state, GroupTaskState(GroupTaskState::open));

        // The same copy works again because the rollback left the task open, just as the copy
        // says.
        QCOMPARE(awaitTask(model->accept(mine)), std::optional<QString>());
        QCOMPARE(taskIn(*model, kWeekly, mine.id).state, GroupTaskState(GroupTaskState::accepted));
        QCOMPARE(taskIn(*model, kWeekly, mine.id).history.last().kind, QStringLiteral("accepted"));
        // Looked up afresh, since the earlier copy still says open.
        QCOMPARE(awaitTask(model->markDone(taskIn(*model, kWeekly, mine.id))), std::optional<QString>());
        const GroupTask finished = taskIn(*model, kWeekly, mine.id);
        QCOMPARE(finished.state, GroupTaskState(GroupTaskState::done));
        QCOMPARE(awaitTask(model->markDone(finished)), std::optional(QStringLiteral("That task is already done.")));
        // The task is already done, yet the answer is about the missing reason, so the blank text
        // is turned away before the state comes into it. Three spaces count as no reason.
        QCOMPARE(awaitTask(model->decline(finished, QStringLiteral("   "))),
                 std::optional(QStringLiteral("Tell them why you are turning it down.")));
        QCOMPARE(awaitTask(model->comment(finished, QString(2001, QLatin1Char('c')))),
                 std::optional(QStringLiteral("Write a line first.")));
        // A finished task still takes comments, and the text is stored trimmed.
        QCOMPARE(awaitTask(model->comment(finished, QStringLiteral(" Sent. "))), std::optional<QString>());
        QCOMPARE(taskIn(*model, kWeekly, mine.id).history.last().text, QStringLiteral("Sent."));
        QVERIFY(model->busy().isEmpty());
    }

    void tasksHandedOut()
    {
        awaitTask(groups->open(kHarvest));
        auto model = modelFor(kHarvest);
        awaitTask(model->loadTasks(kWeekly));
        // The second row belongs to Sam and not to the person signed in, which the two refusals
        // below depend on.
        const GroupTask sams = model->tasks(kWeekly).at(1);
        // A manager hands out tasks but cannot finish someone else's.
        QCOMPARE(awaitTask(model->markDone(sams)), std::optional(QStringLiteral("That task belongs to someone else.")));
        QCOMPARE(awaitTask(model->accept(sams)), std::optional(QStringLiteral("That task belongs to someone else.")));

        QCOMPARE(awaitTask(model->createTask(kWeekly, {QStringLiteral(" "), {}, kSam, {}})),
                 std::optional(QStringLiteral("Give the task a short title.")));
        // The date has the right form, but February has no 30th day, so the check must go by the
        // calendar and not by the pattern alone.
        QCOMPARE(awaitTask(model->createTask(
                     kWeekly, {QStringLiteral("Print handouts"), {}, kSam, QStringLiteral("2026-02-30")})),
                 std::optional(QStringLiteral("Write the date as year, month, day, for example 2026-10-07.")));
        QCOMPARE(awaitTask(model->createTask(
                     kWeekly, {QStringLiteral(" Print handouts "), {}, kSam, QStringLiteral("2026-03-12")})),
                 std::optional<QString>());
        // The four tasks loaded earlier become five, with the new one last and its title trimmed.
        QCOMPARE(model->tasks(kWeekly).size(), 5);
        QCOMPARE(model->tasks(kWeekly).last().title, QStringLiteral("Print handouts"));

        // A goal never loaded becomes ready with just the new task.
        const QString welcome = QStringLiteral("gl-harvest0002");
        QCOMPARE(awaitTask(model->createTask(welcome, {QStringLiteral("Greet"), {}, kJonas, {}})),
                 std::optional<QString>());
        QCOMPARE(model->taskLoad(welcome), GroupLoad::makeReady());
        QCOMPARE(model->tasks(welcome).size(), 1);

        // This copy is passed to all four changes that follow and is not refreshed between them,
        // so every result is read back by id through taskIn().
        const GroupTask booking = model->tasks(kWeekly).at(2);
        QCOMPARE(awaitTask(model->reassign(booking, kSam)), std::optional<QString>());
        QCOMPARE(taskIn(*model, kWeekly, booking.id).assignee, kSam);
        QCOMPARE(awaitTask(model->redate(booking, QStringLiteral("2026-03-20"))), std::optional<QString>());
        QCOMPARE(taskIn(*model, kWeekly, booking.id).due, QStringLiteral("2026-03-20"));
        // An empty string takes the date away; it is not judged as a badly written date.
        QCOMPARE(awaitTask(model->redate(booking, QString())), std::optional<QString>());
        QVERIFY(taskIn(*model, kWeekly, booking.id).due.isEmpty());
        QCOMPARE(awaitTask(model->edit(booking, QStringLiteral("Book the big room"), std::nullopt)),
                 std::optional<QString>());
        QCOMPARE(taskIn(*model, kWeekly, booking.id).title, QStringLiteral("Book the big room"));
        // The service takes nothing of an edit it refuses.
        QCOMPARE(
            h->team().edit(kHarvest, booking.id, QStringLiteral("New"), QString(2001, u'd')).error(),
            APIError::rejected(QStringLiteral("bad-task"), QStringLiteral("Keep the details to 2,000 characters.")));
        // Only the details were too long, at 2001 characters against a limit of 2000, yet the
        // valid title "New" must not be stored either.
        QCOMPARE(h->team().tasks(kHarvest, kWeekly)->at(2).title, QStringLiteral("Book the big room"));

        // A member hands out nothing.
        auto member = modelFor(kAdvisory);
        // The task is empty and would fail the title check too. Getting the sentence about rights
        // shows that the role is looked at first.
        QCOMPARE(awaitTask(member->createTask(QStringLiteral("gl-advisory001"), {})),
                 std::optional(QStringLiteral("Only the owner or a manager can hand out tasks.")));
    }
};

VEZARU_TEST_MAIN(TestGroupAgentsModel)
#include "tst_groupagentsmodel.moc"
