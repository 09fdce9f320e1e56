// The open group's helpers and tasks as QML reads them: list models that
// follow the open group row by row, the add-helper draft, and changes that
// leave their sentence on the row that started them.
#include "StandinHarness.h"
#include "StandinTeam.h"
#include "TaskWait.h"
#include "TeamSampleIds.h"
#include "TestMain.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupHelperDraft.h"
#include "groups/GroupHelpersArea.h"
#include "groups/GroupHelpersListModel.h"
#include "groups/GroupTaskGoalsListModel.h"
#include "groups/GroupTasksListModel.h"
#include "groups/GroupsModel.h"
#include "groups/TaskDays.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace TeamSampleIds;

namespace {
// A goal id from the sample data of the Harvest group; tasksOf() finds the goal's task list by it.
const QString kWelcomeGoal = QStringLiteral("gl-harvest0002");

// Reads one role by the name QML uses. A name the row lacks gives an invalid QVariant, which reads
// as false, 0 or empty text, so a misspelt role can satisfy a negated check.
QVariant areaRole(KeyedListModel *list, int row, const char *name)
{
    return list->get(row).value(QString::fromLatin1(name));
}

// The row of the task with that title in a goal's list; -1 when absent.
int areaRowTitled(KeyedListModel *list, const QString &title)
{
    // The first match wins, so a title used for a lookup should occur once in its goal.
    for (int row = 0; row < list->rowCount(); ++row) {
        if (areaRole(list, row, "title").toString() == title)
            return row;
    }
    return -1;
}
} // namespace

class TestGroupHelpersArea : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;
    // Holds a raw pointer to the harness clock, so it has to be destroyed before `h`.
    std::unique_ptr<GroupsModel> groups;
    // Each tester is attached to a list that belongs to the groups model, so they go first in
    // cleanup().
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

    // Reached through the model on each call and not stored, so no pointer outlives the model of
    // its test.
    GroupHelpersArea *area() const { return groups->helpers(); }
    // The tester checks the rules of an item model at each change and reports a breach as a test
    // failure. A list that appears later, such as the tasks of a goal, has to be passed here once
    // it exists.
    void watch(QAbstractItemModel *list)
    {
        testers.push_back(
            std::make_unique<QAbstractItemModelTester>(list, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    void open(const QString &groupId)
    {
        // A failed QVERIFY below returns from this helper alone. The test is marked as failed, but
        // its caller still runs on.
        awaitTask(groups->open(groupId));
        QVERIFY(groups->hasPage());
    }
    // Asks the area afresh each time. It may be called before the tasks are in, which is why
    // taskChangesFromTheRows() tests the pointer while it waits.
    GroupTasksListModel *weekly() const { return area()->tasksOf(kWeekly); }
    // The answer of the change after the `before`th, once it came (a refusal may come at once).
    static QString waitDone(QSignalSpy &spy, qsizetype before)
    {
        // Take `before` from spy.count() ahead of the change. With 2 answers recorded, this waits
        // for a third and reads index 2, so an answer given inside the call itself is found as
        // well.
        if (!settleUntil([&] { return spy.count() > before; }))
            return QStringLiteral("(no answer)");
        // The third signal argument is the sentence for the person; an empty one means that the
        // change went through.
        return spy.at(before).at(2).toString();
    }

private Q_SLOTS:
    void init()
    {
        // A fixed clock keeps due days and late marks the same whenever the tests run.
        h = std::make_unique<StandinHarness>(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        GroupsModel::Options options;
        options.reportsTimeZone = false;
        // The null pointer takes the place where tst_groupslists.cpp passes its QSettings, so
        // these tests run without a settings file.
        groups = std::make_unique<GroupsModel>(
            h->teamAPI(), [] { return true; }, h->clock.get(), nullptr, options);
        awaitTask(groups->refreshList());
        // Both lists exist before a group is open. Watching them now puts their first fill under
        // the testers too.
        watch(area()->helperList());
        watch(area()->goalList());
    }
    void cleanup()
    {
        // Taken down in the reverse order of building: the testers look at lists of the model, and
        // the model uses the clock of the harness.
        testers.clear();
        groups.reset();
        h.reset();
    }

    void followsTheOpenGroup()
    {
        QVERIFY(!area()->hasGroup());
        open(kStudio);
        QVERIFY(area()->hasGroup());
        QVERIFY(area()->isOwner());
        // Opening a group does not fetch its helpers; loadHelpers() has to be called for that.
        QCOMPARE(area()->helpersLoad(), GroupsModel::LoadState::Idle);
        area()->loadHelpers();
        QVERIFY(settleUntil([&] { return area()->helpersLoad() == GroupsModel::LoadState::Ready; }));
        KeyedListModel *helpers = area()->helperList();
        QCOMPARE(helpers->rowCount(), 1);
        QCOMPARE(areaRole(helpers, 0, "name").toString(), QStringLiteral("Noodle"));
        QCOMPARE(areaRole(helpers, 0, "autonomyLabel").toString(), QStringLiteral("Waits for your tap"));
        // The floor items come in a fixed order that the tests index by hand: 0 is spending money,
        // 1 is deleting and 5 is private matters.
        const auto floor = areaRole(helpers, 0, "floor").value<QList<GroupFloorItem>>();
        QCOMPARE(floor.size(), 6);
        QCOMPARE(floor.at(5).key, QStringLiteral("private"));
        QCOMPARE(floor.at(0).accessibleName, QStringLiteral("Ask me first: Spending money"));

        // Another group: a new model, its own role, the old rows gone.
        open(kHarvest);
        // Rights belong to the open group: the same person owns the studio, but in Harvest may
        // assign tasks without being the owner.
        QVERIFY(!area()->isOwner());
        QVERIFY(area()->canAssign());
        // The old rows are gone before the new helpers are asked for. `helpers` was fetched while
        // the studio was open and still serves here, because the list object outlives a change of
        // group.
        QCOMPARE(helpers->rowCount(), 0);
        area()->loadHelpers();
        QVERIFY(settleUntil([&] { return helpers->rowCount() == 1; }));
        QCOMPARE(areaRole(helpers, 0, "name").toString(), QStringLiteral("Pudding"));
        QVERIFY(!areaRole(helpers, 0, "hasFloor").toBool()); // only the owner reads it

        // Closing the group drops everything.
        groups->closeGroup();
        // No wait is needed, since closing takes effect within the call.
        QVERIFY(!area()->hasGroup());
        QCOMPARE(helpers->rowCount(), 0);
        QCOMPARE(area()->goalList()->rowCount(), 0);
    }

    void theDraftSendsTheNameItShows()
    {
        open(kStudio);
        area()->loadHelpers();
        // The group has one helper, Noodle, whose first letter the typed names below will meet.
        QVERIFY(settleUntil([&] { return area()->helperCount() == 1; }));
        // Picks the first candidate each time: predictable drawn names.
        GroupHelperDraft draft([](int) { return 0; });
        // A fresh draft is complete without typing: it has the blank kind and a drawn name that
        // passes as valid.
        draft.start();
        QCOMPARE(draft.kind(), int(GroupAgentKind::blank));
        QVERIFY(!draft.isTyped());
        QVERIFY(draft.nameOk());
        const QString drawn = draft.shownName();
        QCOMPARE(drawn, draft.rolled());

        // The small first letter breaks the name; "Nell" with a capital goes through the same
        // check further down.
        draft.setTyped(QStringLiteral("nell"));
        QVERIFY(draft.nameBroken());
        area()->addHelper(&draft, false); // refused before anything is sent
        QVERIFY(!draft.busy());

        // A clash (Noodle starts with N), then a typed change takes it back.
        draft.setTyped(QStringLiteral("  Nell "));
        // Spaces around the typed name do not break it, so this send goes out and the draft turns
        // busy. The spy counts adds that succeeded, 1 for Nella and 2 after the drawn name.
        QSignalSpy added(&draft, &GroupHelperDraft::added);
        area()->addHelper(&draft, false);
        QVERIFY(draft.busy());
        QVERIFY(settleUntil([&] { return !draft.busy(); }));
        QVERIFY(draft.clash());
        QCOMPARE(draft.problem(), QStringLiteral("Another helper here already starts with N."));
        // Typing clears the clash and its sentence at once, without checking the new name. "Nella"
        // starts with N as well, so the next send without consent meets the same clash.
        draft.setTyped(QStringLiteral("Nella"));
        QVERIFY(!draft.clash());
        QVERIFY(draft.problem().isEmpty());
        area()->addHelper(&draft, false);
        QVERIFY(settleUntil([&] { return !draft.busy(); }));
        QVERIFY(draft.clash());
        // "Use it anyway" sends the name the person chose.
        area()->addHelper(&draft, true);
        QVERIFY(settleUntil([&] { return added.count() == 1; }));
        // The new helper has to be last at the service and in row 1 of the list, after Noodle in
        // row 0.
        QCOMPARE(h->team().agents(kStudio)->last().name, QStringLiteral("Nella"));
        QCOMPARE(areaRole(area()->helperList(), 1, "name").toString(), QStringLiteral("Nella"));

        // Nothing typed: the drawn name shown is the name the helper gets.
        draft.start();
        draft.pickKind(int(GroupAgentKind::project));
        draft.reroll();
        // Read before the send, so the comparison is with the name that was on show, not with one
        // drawn afterwards.
        const QString shown = draft.shownName();
        QVERIFY(shown != drawn || draft.kind() == int(GroupAgentKind::project));
        area()->addHelper(&draft, true);
        QVERIFY(settleUntil([&] { return added.count() == 2; }));
        QCOMPARE(h->team().agents(kStudio)->last().name, shown);
    }

    void cardChangesLeaveTheirSentence()
    {
        open(kStudio);
        area()->loadHelpers();
        QVERIFY(settleUntil([&] { return area()->helperCount() == 1; }));
        // One spy serves the whole test. Each step stores the count in `n` before its change, and
        // waitDone() then picks the answer of that step.
        QSignalSpy done(area(), &GroupHelpersArea::done);
        qsizetype n = 0;
        KeyedListModel *helpers = area()->helperList();
        // The id stays the same through the renames below, so it is the handle for each change.
        const QString id = areaRole(helpers, 0, "helperId").toString();
        // Olive is put straight into the service, so the model learns of her at the next
        // loadHelpers(). She is there to hold the letter O, which the name Oscar will meet.
        h->team().addAgent(kStudio, QStringLiteral("Olive"), AgentAutonomy::taps, false, QStringLiteral("egg"),
                           QString());
        area()->loadHelpers();
        QVERIFY(settleUntil([&] { return area()->helperCount() == 2; }));

        // A clash keeps the card's sentence; the list shows the old name again.
        n = done.count();
        area()->renameHelper(id, QStringLiteral(" Oscar "), false);
        // The row is marked as working within the call, before an answer can be waited for.
        QVERIFY(areaRole(helpers, 0, "working").toBool());
        QCOMPARE(waitDone(done, n), QStringLiteral("Another helper here already starts with O."));
        QVERIFY(areaRole(helpers, 0, "clash").toBool());
        QCOMPARE(areaRole(helpers, 0, "name").toString(), QStringLiteral("Noodle"));
        QVERIFY(!areaRole(helpers, 0, "working").toBool());
        n = done.count();
        // The last argument accepts the clash, so the same name now goes through, and the clash
        // mark is gone as soon as the new attempt starts.
        area()->renameHelper(id, QStringLiteral("Oscar"), true);
        QVERIFY(!areaRole(helpers, 0, "clash").toBool());
        QCOMPARE(waitDone(done, n), QString());
        QCOMPARE(areaRole(helpers, 0, "name").toString(), QStringLiteral("Oscar"));
        QVERIFY(areaRole(helpers, 0, "note").toString().isEmpty());
        n = done.count();
        area()->renameHelper(id, QStringLiteral("oscar"), false); // broken: nothing sent
        QVERIFY(!areaRole(helpers, 0, "working").toBool());

        // Counted again here, so an answer that the broken rename may have given at once is not
        // taken for the answer of this step.
        n = done.count();
        area()->setAutonomy(id, int(AgentAutonomy::automatic));
        QCOMPARE(areaRole(helpers, 0, "autonomyLabel").toString(), QStringLiteral("Works on its own"));
        QCOMPARE(waitDone(done, n), QString());
        QCOMPARE(h->team().agents(kStudio)->at(0).autonomy, AgentAutonomy(AgentAutonomy::automatic));

        n = done.count();
        area()->setFloor(id, QStringLiteral("delete"), false);
        QCOMPARE(waitDone(done, n), QString());
        // Starts from all floors on and turns one off, so the comparison also proves that the
        // other five were left alone.
        AgentFloor expected = AgentFloor::allOn();
        expected.deleting = false;
        QCOMPARE(h->team().agents(kStudio)->at(0).floor, std::optional(expected));
        QCOMPARE(areaRole(helpers, 0, "floor").value<QList<GroupFloorItem>>().at(1).stateText,
                 QStringLiteral("Turned off for this helper. It may do this on its own."));

        // A second change while one is on its way: the model's guard sentence.
        n = done.count();
        area()->pauseHelper(id);
        QVERIFY(areaRole(helpers, 0, "paused").toBool());
        // Two answers are due from here. The refusal of the resume comes first, at index n, and
        // the pause sent before it answers at n + 1.
        n = done.count();
        area()->resumeHelper(id);
        QCOMPARE(waitDone(done, n), QStringLiteral("One moment, still saving the last change."));
        QCOMPARE(areaRole(helpers, 0, "note").toString(), QStringLiteral("One moment, still saving the last change."));
        QVERIFY(areaRole(helpers, 0, "working").toBool()); // the pause is still out
        QCOMPARE(waitDone(done, n + 1), QString());
        // The success of the pause also clears the sentence that the refused resume had left on
        // the row.
        QVERIFY(areaRole(helpers, 0, "note").toString().isEmpty());
        QVERIFY(h->team().agents(kStudio)->at(0).paused);
        n = done.count();
        area()->resumeHelper(id);
        QCOMPARE(waitDone(done, n), QString());
        QVERIFY(!areaRole(helpers, 0, "paused").toBool());

        n = done.count();
        area()->rerollHelper(id);
        QCOMPARE(waitDone(done, n), QString());
        // The test does not fix which name comes, so it asks just for one that differs from the
        // old.
        QVERIFY(areaRole(helpers, 0, "name").toString() != QStringLiteral("Oscar"));

        n = done.count();
        area()->removeHelper(id);
        // The row leaves before the service has answered, and Olive is the one that stays.
        QCOMPARE(helpers->rowCount(), 1);
        QCOMPARE(waitDone(done, n), QString());
        QCOMPARE(h->team().agents(kStudio)->size(), 1);
    }

    void tasksLoadGoalByGoal()
    {
        open(kHarvest);
        KeyedListModel *goals = area()->goalList();
        QCOMPARE(goals->rowCount(), 2);
        // The goals come with the group, but their tasks stay unloaded until showTasks(true).
        QCOMPARE(areaRole(goals, 0, "load").toInt(), int(GroupsModel::LoadState::Idle));
        // The due day counts from the harness clock and not from the real date: 21 days after 10
        // March is 31 March. The month name follows the locale, so the expected text is built with
        // the same label function.
        QCOMPARE(areaRole(goals, 0, "dueChip").toString(),
                 QStringLiteral("Due ") + TaskDays::label(FakeTeamState::dayFromToday(21, h->clock->now())));
        QVERIFY(areaRole(goals, 1, "dueChip").toString().isEmpty());
        area()->showTasks(true);
        // Waits for the second goal and then checks the first without waiting, so the first must
        // be ready no later than the second.
        QVERIFY(settleUntil([&] { return areaRole(goals, 1, "load").toInt() == int(GroupsModel::LoadState::Ready); }));
        QCOMPARE(areaRole(goals, 0, "load").toInt(), int(GroupsModel::LoadState::Ready));
        watch(weekly());
        // The role hands QML the very object that tasksOf() returns, not a copy, so a nested view
        // follows the same rows.
        QCOMPARE(areaRole(goals, 0, "tasks").value<QObject *>(), static_cast<QObject *>(weekly()));
        QCOMPARE(weekly()->rowCount(), 4);

        // Rows are found by title, so the checks do not depend on the order of the tasks.
        const int mine = areaRowTitled(weekly(), QStringLiteral("Send Thursday's agenda"));
        QCOMPARE(areaRole(weekly(), mine, "assigneeLabel").toString(), QStringLiteral("You"));
        QCOMPARE(areaRole(weekly(), mine, "dotName").toString(), StandinTeam::meName);
        QVERIFY(areaRole(weekly(), mine, "canAccept").toBool());
        QCOMPARE(areaRole(weekly(), mine, "stateWord").toString(), QStringLiteral("Waiting for a yes"));
        const int late = areaRowTitled(weekly(), QStringLiteral("Book the room for the kickoff"));
        QVERIFY(areaRole(weekly(), late, "late").toBool());
        // The ordinary due text stays whole behind the word "Late"; the day itself is left out of
        // the check.
        QVERIFY(areaRole(weekly(), late, "dueText").toString().startsWith(QStringLiteral("Late, Due ")));
        QCOMPARE(areaRole(weekly(), late, "assigneeLabel").toString(), QStringLiteral("Jonas Reyes"));
        QVERIFY(!areaRole(weekly(), late, "canAccept").toBool());
        QVERIFY(areaRole(weekly(), late, "canRedate").toBool()); // a manager
        QVERIFY(!areaRole(weekly(), late, "canMarkDone").toBool());
        // Four people can hold a task in this group, and the present holder is left out: 4 - 1 =
        // 3.
        const auto to = areaRole(weekly(), late, "reassignTo").value<QList<GroupPersonChoice>>();
        QCOMPARE(to.size(), 3); // everyone but Jonas
        const int done = areaRowTitled(weekly(), QStringLiteral("Share last week's notes"));
        // A finished task is neither late nor open to being handed on.
        QCOMPARE(areaRole(weekly(), done, "stateTone").toInt(), int(GroupTasksListModel::Jade));
        QVERIFY(!areaRole(weekly(), done, "late").toBool());
        QVERIFY(!areaRole(weekly(), done, "canReassign").toBool());

        // A declined task carries its reason and asks this person to act. It can be handed to
        // someone else, but its date cannot be changed in that state.
        GroupTasksListModel *welcome = area()->tasksOf(kWelcomeGoal);
        QCOMPARE(areaRole(welcome, 0, "reason").toString(), QStringLiteral("I'm away that week. Could Sam take it?"));
        QVERIFY(areaRole(welcome, 0, "needsYou").toBool());
        QVERIFY(areaRole(welcome, 0, "canReassign").toBool());
        QVERIFY(!areaRole(welcome, 0, "canRedate").toBool());
        QVERIFY(areaRole(welcome, 0, "dueText").toString().startsWith(QStringLiteral("Due ")));
    }

    void taskChangesFromTheRows()
    {
        open(kHarvest);
        area()->showTasks(true);
        QVERIFY(settleUntil([&] { return weekly() && weekly()->rowCount() == 4; }));
        watch(weekly());
        QSignalSpy done(area(), &GroupHelpersArea::done);
        qsizetype n = 0;
        // The test keeps the id and not the row number, because a row may move when its task
        // changes.
        const QString mine
            = areaRole(weekly(), areaRowTitled(weekly(), QStringLiteral("Send Thursday's agenda")), "taskId")
                  .toString();
        // Looks the row up again for each check.
        auto rowOf = [&] { return int(weekly()->indexOf(mine)); };

        n = done.count();
        area()->acceptTask(mine);
        QVERIFY(areaRole(weekly(), rowOf(), "working").toBool());
        // The new state word shows before the answer has come.
        QCOMPARE(areaRole(weekly(), rowOf(), "stateWord").toString(), QStringLiteral("On it"));
        QCOMPARE(waitDone(done, n), QString());
        QVERIFY(!areaRole(weekly(), rowOf(), "canAccept").toBool());
        QVERIFY(areaRole(weekly(), rowOf(), "canDecline").toBool());

        n = done.count();
        // One character over the limit of 280. The refusal arrives both as the answer and as the
        // note on the row.
        area()->declineTask(mine, QString(281, QLatin1Char('x')));
        QCOMPARE(waitDone(done, n), QStringLiteral("Keep the reason to 280 characters."));
        QCOMPARE(areaRole(weekly(), rowOf(), "note").toString(), QStringLiteral("Keep the reason to 280 characters."));
        // Opening the decline form clears the old note, so a new attempt starts without the
        // sentence of the last one.
        area()->openDecline(mine);
        QVERIFY(areaRole(weekly(), rowOf(), "note").toString().isEmpty());
        n = done.count();
        // The reason is trimmed on its way, as the comparison below shows.
        area()->declineTask(mine, QStringLiteral("  Away that day. "));
        QCOMPARE(waitDone(done, n), QString());
        QCOMPARE(areaRole(weekly(), rowOf(), "reason").toString(), QStringLiteral("Away that day."));

        // Hand it back to the person, then redate and finish it.
        n = done.count();
        // A task handed to oneself still waits for a yes; it does not count as accepted.
        area()->reassignTask(mine, StandinTeam::meId);
        QCOMPARE(waitDone(done, n), QString());
        QCOMPARE(areaRole(weekly(), rowOf(), "stateWord").toString(), QStringLiteral("Waiting for a yes"));
        n = done.count();
        // The text has the right shape but names no real day, so shape alone is not enough to
        // pass.
        area()->redateTask(mine, QStringLiteral("2026-02-30"));
        QCOMPARE(waitDone(done, n), QStringLiteral("Write the date as year, month, day, for example 2026-10-07."));
        QVERIFY(areaRole(weekly(), rowOf(), "note").toString().isEmpty()); // the popover shows it
        n = done.count();
        area()->redateTask(mine, QStringLiteral("2026-04-02"));
        QCOMPARE(waitDone(done, n), QString());
        QCOMPARE(areaRole(weekly(), rowOf(), "dueDay").toString(), QStringLiteral("2026-04-02"));
        n = done.count();
        // An empty day takes the date away, and the row then says so in words.
        area()->redateTask(mine, QString());
        QCOMPARE(waitDone(done, n), QString());
        QCOMPARE(areaRole(weekly(), rowOf(), "dueText").toString(), QStringLiteral("No date"));
        n = done.count();
        area()->markTaskDone(mine);
        QCOMPARE(waitDone(done, n), QString());
        QCOMPARE(areaRole(weekly(), rowOf(), "stateWord").toString(), QStringLiteral("Done"));
        // Done tasks show no due text at all, not even the "No date" of the step above.
        QVERIFY(areaRole(weekly(), rowOf(), "dueText").toString().isEmpty());

        // A new task lands at the end of its goal.
        QVERIFY(!GroupHelpersArea::taskDraftOk(QStringLiteral("  "), {}, kSam, {}));
        // A title without a person is not enough, just as a blank title fails with a person given.
        QVERIFY(!GroupHelpersArea::taskDraftOk(QStringLiteral("Plan"), {}, {}, {}));
        // The day is nine days before the clock's 10 March. A past day does not spoil a draft, and
        // createTask() below sends the same one.
        QVERIFY(GroupHelpersArea::taskDraftOk(QStringLiteral("Plan"), {}, kSam, QStringLiteral("2026-03-01")));
        const QList<GroupPersonChoice> people = area()->assignees();
        QCOMPARE(people.size(), 4);
        // This person's own entry is marked in the label; the others are not checked here.
        QCOMPARE(people.at(1).label, StandinTeam::meName + " (you)");
        n = done.count();
        area()->createTask(kWeekly, QStringLiteral("Print the name tags"), QString(), kSam,
                           QStringLiteral("2026-03-01"));
        QCOMPARE(waitDone(done, n), QString());
        // For a new task the second argument of the answer is the goal it was added to.
        QCOMPARE(done.last().at(1).toString(), kWeekly);
        QCOMPARE(areaRole(weekly(), weekly()->rowCount() - 1, "title").toString(),
                 QStringLiteral("Print the name tags"));
    }

    void days()
    {
        QCOMPARE(TaskDays::text(QDate(2026, 3, 5)), QStringLiteral("2026-03-05"));
        // The year is padded to four digits, so 987 becomes "0987" and the text keeps its fixed
        // width.
        QCOMPARE(TaskDays::text(QDate(987, 1, 2)), QStringLiteral("0987-01-02"));
        QVERIFY(TaskDays::text(QDate()).isEmpty());
        // A day that does not exist gives no value; 29 February passes below because 2028 is a
        // leap year.
        QVERIFY(!TaskDays::day(QStringLiteral("2026-02-30")));
        QCOMPARE(TaskDays::day(QStringLiteral("2028-02-29")), std::optional(QDate(2028, 2, 29)));
        // The label follows the locale of the machine, so the expected text is built from QLocale
        // and not written out.
        QCOMPARE(TaskDays::label(QStringLiteral("2026-03-05")), QLocale().toString(QDate(2026, 3, 5), u"MMM d"));
        // Month and day need two digits each; a looser form counts as no date and gives an empty
        // label.
        QVERIFY(TaskDays::label(QStringLiteral("2026-3-5")).isEmpty());
        // The -1 steps one month back from the month of the given day, from March to February
        // 2026.
        const CalendarMonth month = TaskDays::month(QStringLiteral("2026-03-05"), -1, QDate(2026, 3, 10));
        // The grid has a fixed size of 6 weeks by 7 days, though February 2026 has 28 days.
        QCOMPARE(month.cells.size(), 42);
        // 1 February 2026 is a Sunday, so with weeks that begin on Sunday no January days come
        // first, and the 14 cells left over follow the month.
        QCOMPARE(month.cells.first().day, QStringLiteral("2026-02-01"));
        QVERIFY(month.title.startsWith(QStringLiteral("February")));
    }
};

// The include below brings in the generated meta-object code, which a Q_OBJECT class defined in a
// .cpp file needs in order to link.
VEZARU_TEST_MAIN(TestGroupHelpersArea)
#include "tst_grouphelpersarea.moc"
