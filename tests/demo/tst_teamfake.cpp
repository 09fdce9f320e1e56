// The demo team service: the steps every call takes, each operation's
// answers and refusals, ids and counters, the sample data and the
// screenshot switch.
#include "TaskWait.h"
#include "TeamSampleIds.h"
#include "TestMain.h"
#include "demo/ScreenshotLaunch.h"
#include "demo/TeamFake.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupsCopy.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace TeamSampleIds;

namespace {
// Each service built in these tests gets this id as the signed-in person, so a task assigned to it
// counts as the caller's own.
const QString kMe = QStringLiteral("p-000000000777");

// One call: its failure, or none when it went through.
using Call = std::function<std::optional<APIError>(FakeTeamAPI &)>;

// Runs the call to its end through awaitTask and keeps nothing but the failure. Dropping the
// success value is what lets calls with different result types share the one Call signature and
// sit in the same table.
template <typename T> std::optional<APIError> failureOf(QCoro::Task<APIResult<T>> &&task)
{
    // A named rvalue reference is itself an lvalue, and a QCoro task can be moved but not copied,
    // so the move has to be spelled out.
    const APIResult<T> result = awaitTask(std::move(task));
    // Both branches must meet in one type: std::nullopt converts to the optional written out on
    // the other side.
    return result ? std::nullopt : std::optional<APIError>(result.error());
}

// Builds an expected refusal from its code and its message. It returns an optional so that it fits
// the failure column and compares directly with what failureOf gives.
std::optional<APIError> refused(const char *reason, const QString &message)
{
    return APIError::rejected(QString::fromLatin1(reason), message);
}
} // namespace

// QTest columns hold their values through Qt's meta-type system, so both column types are
// registered. The macro specialises a Qt template and therefore has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(std::optional<APIError>)

class TestTeamFake : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;

    // A fresh service filled with the sample data, so nothing one test changes reaches the next.
    // It is handed a plain pointer to the clock, which this class still owns, so the clock has to
    // outlive the service.
    std::unique_ptr<FakeTeamAPI> seeded()
    {
        return std::make_unique<FakeTeamAPI>(kMe, QStringLiteral("Ada"), true, clock.get());
    }

    // Adds one table row. The values must be streamed in the order the columns were added: call,
    // failure, log. A failure of std::nullopt means the call is expected to go through.
    static void addCall(const char *name, Call call, std::optional<APIError> failure, const QString &log)
    {
        QTest::newRow(name) << call << failure << log;
    }

private Q_SLOTS:
    // QtTest runs this before every test and before every row of a table, so each starts at 09:00
    // UTC on 10 March 2026. The late and not late checks in sampleData depend on that moment.
    void init() { clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC)); }
    // Runs after the test function has returned, when its local service is already gone, so the
    // service never outlives the clock it points to.
    void cleanup() { clock.reset(); }

    // Scripted failures wait under an operation's name and are used up one per call, in the order
    // they were added. Two are set for "post", so the first two posts fail and the third goes
    // through.
    void scriptedFailures()
    {
        auto api = seeded();
        api->fail(QStringLiteral("post"), APIError::offline());
        api->fail(QStringLiteral("post"), APIError::server(500));
        api->fail(QStringLiteral("create"), APIError::rateLimited());
        // No call here goes by this name, so the entry stays unused and must not disturb the other
        // operations.
        api->fail(QStringLiteral("nothing"), APIError::unreachable());
        QCOMPARE(failureOf(api->post(kHarvest, QStringLiteral("a"))), std::optional(APIError::offline()));
        // Thrown before the call's own checks, changing nothing.
        QCOMPARE(failureOf(api->post(kHarvest, QString())), std::optional(APIError::server(500)));
        QCOMPARE(failureOf(api->post(kHarvest, QStringLiteral("b"))), std::optional<APIError>());
        // The two failed posts left no text behind; just the third one did.
        QCOMPARE(api->postedTexts(), QStringList{QStringLiteral("b")});
        // Reading a page has no failure scripted, so it succeeds and leaves the one for "create"
        // waiting for the next line.
        QCOMPARE(failureOf(api->page(kHarvest)), std::optional<APIError>());
        QCOMPARE(failureOf(api->createGroup(QStringLiteral("New"), {})), std::optional(APIError::rateLimited()));
        // Failed calls are logged too: three posts appear here although one text was posted. A
        // call must therefore be logged before its scripted failure is thrown.
        QCOMPARE(api->calls(),
                 (QStringList{QStringLiteral("post g-harvestcirc1"), QStringLiteral("post g-harvestcirc1"),
                              QStringLiteral("post g-harvestcirc1"), QStringLiteral("group g-harvestcirc1"),
                              QStringLiteral("create")}));
    }

    // A QCoro task starts running as soon as it is called and stops at its first wait. That is why
    // the log already holds "groups" while the task is not ready yet.
    void delayHoldsEveryCall()
    {
        auto api = seeded();
        api->setDelay(2);
        auto task = api->groups();
        QVERIFY(!task.isReady());
        QCOMPARE(api->calls(), QStringList{QStringLiteral("groups")});
        // Moves the clock a little past the delay of 2, so the result does not hang on the exact
        // moment the wait ends.
        advanceSettled(*clock, 2.1);
        QVERIFY(task.isReady());
        // A negative delay, and the NaN below, must count as no delay: the task is ready at once
        // without the clock moving. NaN answers false to every less-than or greater-than test, so
        // it needs its own check.
        api->setDelay(-1);
        QVERIFY(api->blocked().isReady());
        api->setDelay(std::nan(""));
        QVERIFY(api->blocked().isReady());
    }

    // Each row makes one call on a freshly seeded service. The sample groups give the caller three
    // different roles: manager in kHarvest, plain member in kAdvisory and owner in kStudio.
    // Choosing the group is how a row chooses the role.
    void groupCalls_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<std::optional<APIError>>("failure");
        QTest::addColumn<QString>("log");
        const auto notFound = refused("http404", QStringLiteral("Not found."));
        const auto forbidden = refused("forbidden", QStringLiteral("You cannot do that in this group."));
        const auto badName = refused("bad-name", QStringLiteral("Give the group a name of up to 80 characters."));

        // This row and the next sit on either side of the limit: 80 characters pass and 81 are
        // refused.
        addCall(
            "create: 80 characters", [](FakeTeamAPI &a) { return failureOf(a.createGroup(QString(80, u'n'), {})); },
            std::nullopt, QStringLiteral("create"));
        addCall(
            "create: 81 characters", [](FakeTeamAPI &a) { return failureOf(a.createGroup(QString(81, u'n'), {})); },
            badName, QStringLiteral("create"));
        // The text is not empty, but nothing is left once the space and line break are trimmed, so
        // it is refused like a missing name.
        addCall(
            "create: blanks", [](FakeTeamAPI &a) { return failureOf(a.createGroup(QStringLiteral(" \n"), {})); },
            badName, QStringLiteral("create"));
        addCall(
            "page: unknown", [](FakeTeamAPI &a) { return failureOf(a.page(QStringLiteral("g-000000000099"))); },
            notFound, QStringLiteral("group g-000000000099"));
        addCall(
            "invite: as manager",
            [](FakeTeamAPI &a) {
                return failureOf(
                    a.invite(kHarvest, QStringLiteral("Lee"), QStringLiteral("lee@x.io"), GroupRole::member));
            },
            std::nullopt, QStringLiteral("invite g-harvestcirc1 lee@x.io"));
        // The same call as the row above except for the role being given. A manager may invite a
        // member but not another manager.
        addCall(
            "invite: a manager, as manager",
            [](FakeTeamAPI &a) {
                return failureOf(
                    a.invite(kHarvest, QStringLiteral("Lee"), QStringLiteral("lee@x.io"), GroupRole::manager));
            },
            forbidden, QStringLiteral("invite g-harvestcirc1 lee@x.io"));
        addCall(
            "invite: as member",
            [](FakeTeamAPI &a) {
                return failureOf(
                    a.invite(kAdvisory, QStringLiteral("Lee"), QStringLiteral("lee@x.io"), GroupRole::member));
            },
            forbidden, QStringLiteral("invite g-advisorytb02 lee@x.io"));
        // The address is logged as it was typed, even though the call is refused.
        addCall(
            "invite: no @",
            [](FakeTeamAPI &a) {
                return failureOf(
                    a.invite(kStudio, QStringLiteral("Lee"), QStringLiteral("lee.x.io"), GroupRole::member));
            },
            refused("bad-email", QStringLiteral("Enter a valid email address.")),
            QStringLiteral("invite g-studiocrew03 lee.x.io"));
        addCall(
            "invite: a member's address",
            [](FakeTeamAPI &a) {
                return failureOf(a.invite(kStudio, QStringLiteral("J"), QStringLiteral("jonas.reyes@example.com"),
                                          GroupRole::member));
            },
            refused("already-a-member", QStringLiteral("They are already in this group.")),
            QStringLiteral("invite g-studiocrew03 jonas.reyes@example.com"));
        // Addresses are matched letter for letter. The capitals make this one differ from the
        // member's address in the row above, so the invitation goes through.
        addCall(
            "invite: the address in other letters",
            [](FakeTeamAPI &a) {
                return failureOf(a.invite(kStudio, QStringLiteral("J"), QStringLiteral("Jonas.Reyes@example.com"),
                                          GroupRole::member));
            },
            std::nullopt, QStringLiteral("invite g-studiocrew03 Jonas.Reyes@example.com"));
        addCall(
            "role: as owner", [](FakeTeamAPI &a) { return failureOf(a.setRole(kStudio, kJonas, GroupRole::manager)); },
            std::nullopt, QStringLiteral("role g-studiocrew03 p-000000000003 manager"));
        // Changing roles is refused to a manager even when it lowers someone to guest; the owner's
        // call in the row above passes.
        addCall(
            "role: as manager", [](FakeTeamAPI &a) { return failureOf(a.setRole(kHarvest, kSam, GroupRole::guest)); },
            forbidden, QStringLiteral("role g-harvestcirc1 p-000000000002 guest"));
        // kSam does not belong to kStudio, so there is no role to change and the answer is "Not
        // found."
        addCall(
            "role: nobody", [](FakeTeamAPI &a) { return failureOf(a.setRole(kStudio, kSam, GroupRole::guest)); },
            notFound, QStringLiteral("role g-studiocrew03 p-000000000002 guest"));
        // kSam is not in kStudio, as the row above shows, yet removing them succeeds. Removing
        // someone absent is no error, unlike setting their role.
        addCall(
            "remove: as owner", [](FakeTeamAPI &a) { return failureOf(a.removePerson(kStudio, kSam)); }, std::nullopt,
            QStringLiteral("remove g-studiocrew03 p-000000000002"));
        addCall(
            "remove: as manager", [](FakeTeamAPI &a) { return failureOf(a.removePerson(kHarvest, kSam)); }, forbidden,
            QStringLiteral("remove g-harvestcirc1 p-000000000002"));
        addCall(
            "leave: as member", [](FakeTeamAPI &a) { return failureOf(a.leave(kAdvisory)); }, std::nullopt,
            QStringLiteral("leave g-advisorytb02"));
        // The code is the usual "forbidden", but the message is its own and tells the owner what
        // has to happen first.
        addCall(
            "leave: as owner", [](FakeTeamAPI &a) { return failureOf(a.leave(kStudio)); },
            refused("forbidden",
                    QStringLiteral("You run this group, so you cannot leave it. Ask someone to take over first.")),
            QStringLiteral("leave g-studiocrew03"));
        // The log shows the cursor the reading starts after, but not the page size of 50.
        addCall(
            "messages: unknown",
            [](FakeTeamAPI &a) {
                return failureOf(a.messages(QStringLiteral("g-000000000099"), 50, QStringLiteral("3")));
            },
            notFound, QStringLiteral("messages g-000000000099 after=3"));
        // The two sides of the message limit: 2,000 characters go through and 2,001 are refused.
        addCall(
            "post: 2,000", [](FakeTeamAPI &a) { return failureOf(a.post(kHarvest, QString(2000, u'x'))); },
            std::nullopt, QStringLiteral("post g-harvestcirc1"));
        addCall(
            "post: 2,001", [](FakeTeamAPI &a) { return failureOf(a.post(kHarvest, QString(2001, u'x'))); },
            refused("bad-text", QStringLiteral("Write a message of up to 2,000 characters.")),
            QStringLiteral("post g-harvestcirc1"));
        // Blanks count as text in a message, while a group name made of blanks is refused.
        addCall(
            "post: blanks go", [](FakeTeamAPI &a) { return failureOf(a.post(kHarvest, QStringLiteral("  "))); },
            std::nullopt, QStringLiteral("post g-harvestcirc1"));
        // Marking as read does not ask whether the group exists, unlike reading its page or its
        // messages.
        addCall(
            "read: unknown group",
            [](FakeTeamAPI &a) { return failureOf(a.markRead(QStringLiteral("g-000000000099"), QStringLiteral("4"))); },
            std::nullopt, QStringLiteral("read g-000000000099 4"));
        // The sample chat in kHarvest ends at number 6, so there is no message 99. A report is
        // accepted without looking the message up.
        addCall(
            "report",
            [](FakeTeamAPI &a) { return failureOf(a.report(kHarvest, QStringLiteral("99"), ReportReason::spam)); },
            std::nullopt, QStringLiteral("report g-harvestcirc1 99 spam"));
        // The role is checked before the message is looked for: a plain member is told "forbidden"
        // even for a message that is not there. The owner in the next row gets as far as "gone".
        addCall(
            "removeMessage: as member",
            [](FakeTeamAPI &a) { return failureOf(a.removeMessage(kAdvisory, QStringLiteral("99"))); }, forbidden,
            QStringLiteral("removeMessage g-advisorytb02 99"));
        addCall(
            "removeMessage: gone",
            [](FakeTeamAPI &a) { return failureOf(a.removeMessage(kStudio, QStringLiteral("99"))); },
            refused("gone", QStringLiteral("That message is not there any more.")),
            QStringLiteral("removeMessage g-studiocrew03 99"));
        addCall(
            "removeMessage: as manager",
            [](FakeTeamAPI &a) { return failureOf(a.removeMessage(kHarvest, QStringLiteral("1"))); }, std::nullopt,
            QStringLiteral("removeMessage g-harvestcirc1 1"));
        addCall(
            "block", [](FakeTeamAPI &a) { return failureOf(a.block(kSam)); }, std::nullopt,
            QStringLiteral("block p-000000000002"));
        // Nobody has been blocked on this fresh service, so lifting a block that does not exist
        // counts as success.
        addCall(
            "unblock: nobody", [](FakeTeamAPI &a) { return failureOf(a.unblock(kSam)); }, std::nullopt,
            QStringLiteral("unblock p-000000000002"));
        // The zone's name is taken and logged as it comes, with no check that such a zone exists.
        addCall(
            "tz", [](FakeTeamAPI &a) { return failureOf(a.reportTimeZone(QStringLiteral("not a zone"))); },
            std::nullopt, QStringLiteral("tz not a zone"));
    }
    // Runs the row's call and compares its outcome, then requires the log to hold exactly one
    // entry. Refused calls must therefore be logged as well, and no call may log a second step.
    void groupCalls()
    {
        QFETCH(Call, call);
        QFETCH(std::optional<APIError>, failure);
        QFETCH(QString, log);
        auto api = seeded();
        QCOMPARE(call(*api), failure);
        QCOMPARE(api->calls(), QStringList{log});
    }

    void groupEffects()
    {
        // The third argument is false, so the service starts without sample groups and its ids
        // count up from the beginning.
        auto api = std::make_unique<FakeTeamAPI>(kMe, QStringLiteral("Ada"), false, clock.get());
        QVERIFY(awaitTask(api->groups())->isEmpty());
        // The name loses the blanks around it, while the description is kept exactly as given.
        const auto made = awaitTask(api->createGroup(QStringLiteral("  Book club "), QStringLiteral(" d ")));
        QCOMPARE((*made)->id, QStringLiteral("g-000000000001"));
        QCOMPARE((*made)->name, QStringLiteral("Book club"));
        QCOMPARE((*made)->description, QStringLiteral(" d "));
        const auto invited
            = awaitTask(api->invite((*made)->id, QStringLiteral("Lee"), QStringLiteral("l@x.io"), GroupRole::member));
        // Groups and invited people draw on one counter: the group took 1, this person takes 2
        // (ending in 502), and the next group gets 3.
        QCOMPARE(invited->personId, QStringLiteral("p-000000000502"));
        QCOMPARE(awaitTask(api->createGroup(QStringLiteral("Two"), {}))->value().id, QStringLiteral("g-000000000003"));

        // Listing order, counts, and a room made twice is listed once.
        api->state().addRoom(QStringLiteral("g-000000000003"), QStringLiteral("Again"), {}, GroupRole::member);
        const auto list = *awaitTask(api->groups());
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).memberCount, 2);
        QCOMPARE(list.at(1).name, QStringLiteral("Again"));

        // Reading after a cursor, newest page without one.
        for (int i = 1; i <= 60; ++i)
            api->state().addMessage((*made)->id, kSam, QStringLiteral("Sam"), QString::number(i), clock->now());
        const auto newest = *awaitTask(api->messages((*made)->id, 50, std::nullopt));
        QCOMPARE(newest.messages.size(), 50);
        QCOMPARE(newest.messages.first().text, QStringLiteral("11"));
        QCOMPARE(newest.cursor, std::optional(QStringLiteral("60")));
        QCOMPARE(newest.unread, 60);
        // Reading after 10 also starts at 11, and the 50 messages up to 60 just fill the page.
        const auto after = *awaitTask(api->messages((*made)->id, 50, QStringLiteral("10")));
        QCOMPARE(after.messages.first().text, QStringLiteral("11"));
        QCOMPARE(after.messages.size(), 50);
        // With nothing after the cursor, the caller gets its own cursor back instead of losing its
        // place.
        const auto past = *awaitTask(api->messages((*made)->id, 50, QStringLiteral("99")));
        QVERIFY(past.messages.isEmpty());
        QCOMPARE(past.cursor, std::optional(QStringLiteral("99")));

        // The read mark never moves backwards. After 40 there are 60 - 40 = 20 unread, and the
        // later 5 changes nothing; otherwise the count would be 55.
        awaitTask(api->markRead((*made)->id, QStringLiteral("40")));
        awaitTask(api->markRead((*made)->id, QStringLiteral("5")));
        QCOMPARE(api->state().unreadCount((*made)->id), 20);
        const auto mine = awaitTask(api->post((*made)->id, QStringLiteral("mine")));
        QCOMPARE((*mine)->id, QStringLiteral("m61"));
        // The caller's own post takes number 61 but does not count as unread.
        QCOMPARE(api->state().unreadCount((*made)->id), 20);

        // Blocking the same person twice leaves one entry. It is listed as "Someone", although
        // that person's messages above carry a name.
        awaitTask(api->block(kSam));
        awaitTask(api->block(kSam));
        QCOMPARE(*awaitTask(api->blocked()), (QList<BlockedPerson>{{kSam, QStringLiteral("Someone")}}));
    }

    // The columns must have the same names and types as in groupCalls_data, because agentCalls
    // runs the body of groupCalls on these rows.
    void agentCalls_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<std::optional<APIError>>("failure");
        QTest::addColumn<QString>("log");
        const auto notFound = refused("http404", QStringLiteral("Not found."));
        const auto forbidden = refused("forbidden", QStringLiteral("You cannot do that in this group."));
        // Noodle is a helper in kStudio, which the caller owns; pudding's id belongs to kHarvest,
        // where the caller is a manager.
        const QString noodle = QStringLiteral("a0000000109");
        const QString pudding = QStringLiteral("a0000000101");
        // Makes a call that creates a helper in kStudio. The name is kept as a bare pointer, which
        // works because the rows pass string literals and those last for the whole program.
        auto create = [](const char *name, bool force) {
            return [name, force](FakeTeamAPI &a) {
                return failureOf(a.createAgent(kStudio, QString::fromUtf8(name), AgentAutonomy::taps,
                                               AgentScope::group(), GroupAgentKind::blank, force));
            };
        };
        // Nell and Noodle share their first letter, which is refused unless the call is forced, as
        // in the next row.
        addCall("create: clash of initials", create("Nell", false),
                refused("name-conflict", QStringLiteral("Another helper here already starts with N.")),
                QStringLiteral("agent.create g-studiocrew03"));
        addCall("create: forced", create("Nell", true), std::nullopt, QStringLiteral("agent.create g-studiocrew03"));
        // Forcing does not lift the spelling rule: the small first letter is refused before
        // anything else matters.
        addCall("create: same name", create("noodle", true),
                refused("bad", QStringLiteral("A name is one word of 2 to 16 letters, starting with a capital.")),
                QStringLiteral("agent.create g-studiocrew03"));
        // Forcing gets past a shared first letter but not past a name that is exactly the same as
        // another helper's.
        addCall("create: taken name", create("Noodle", true),
                refused("bad-name", QStringLiteral("Noodle is already the name of another helper in this group.")),
                QStringLiteral("agent.create g-studiocrew03"));
        addCall("create: apostrophe", create("O'a-b", false), std::nullopt,
                QStringLiteral("agent.create g-studiocrew03"));
        addCall("create: capitals", create("NELL", true),
                refused("bad", QStringLiteral("A name is one word of 2 to 16 letters, starting with a capital.")),
                QStringLiteral("agent.create g-studiocrew03"));
        addCall(
            "create: as manager",
            [](FakeTeamAPI &a) {
                return failureOf(a.createAgent(kHarvest, std::nullopt, AgentAutonomy::taps, AgentScope::group()));
            },
            forbidden, QStringLiteral("agent.create g-harvestcirc1"));
        // The check for taken names has to skip the helper being renamed, or keeping its own name
        // would be refused.
        addCall(
            "rename: to itself",
            [noodle](FakeTeamAPI &a) { return failureOf(a.rename(kStudio, noodle, QStringLiteral("Noodle"))); },
            std::nullopt, QStringLiteral("agent.rename g-studiocrew03 a0000000109"));
        addCall(
            "rename: unknown",
            [](FakeTeamAPI &a) {
                return failureOf(a.rename(kStudio, QStringLiteral("a0000000999"), QStringLiteral("Nova")));
            },
            notFound, QStringLiteral("agent.rename g-studiocrew03 a0000000999"));
        addCall(
            "autonomy",
            [noodle](FakeTeamAPI &a) { return failureOf(a.setAutonomy(kStudio, noodle, AgentAutonomy::automatic)); },
            std::nullopt, QStringLiteral("agent.autonomy g-studiocrew03 a0000000109 auto"));
        addCall(
            "pause: as manager", [pudding](FakeTeamAPI &a) { return failureOf(a.pause(kHarvest, pudding)); }, forbidden,
            QStringLiteral("agent.pause g-harvestcirc1 a0000000101"));
        addCall(
            "delete", [noodle](FakeTeamAPI &a) { return failureOf(a.removeAgent(kStudio, noodle)); }, std::nullopt,
            QStringLiteral("agent.delete g-studiocrew03 a0000000109"));
        // A goal nobody knows is not an error, but an unknown group is, as the next row shows.
        addCall(
            "tasks: unknown goal", [](FakeTeamAPI &a) { return failureOf(a.tasks(kHarvest, QStringLiteral("nope"))); },
            std::nullopt, QStringLiteral("tasks g-harvestcirc1 nope"));
        addCall(
            "tasks: unknown group",
            [](FakeTeamAPI &a) { return failureOf(a.tasks(QStringLiteral("g-000000000099"), kWeekly)); }, notFound,
            QStringLiteral("tasks g-000000000099 gl-harvest0001"));
        // Captures by value because the call runs long after the row is added. Some rows pass a
        // temporary id, which is gone by then, so a reference to it would dangle.
        auto task = [](const char *title, const QString &assignee, const char *due) {
            return [=](FakeTeamAPI &a) {
                return failureOf(
                    a.createTask(kHarvest, kWeekly, {QString::fromUtf8(title), {}, assignee, QString::fromUtf8(due)}));
            };
        };
        addCall("createTask", task("Print", kSam, "2026-03-12"), std::nullopt,
                QStringLiteral("task.create g-harvestcirc1 gl-harvest0001"));
        addCall("createTask: no title", task(" ", kSam, ""),
                refused("bad-task", QStringLiteral("Give the task a short title.")),
                QStringLiteral("task.create g-harvestcirc1 gl-harvest0001"));
        // An id of the wrong form gives "bad-task", while the well-formed id of a stranger in the
        // next row gives "bad-assignee". The message is the same, so the code alone tells them
        // apart.
        addCall("createTask: bad id", task("Print", QStringLiteral("sam"), ""),
                refused("bad-task", QStringLiteral("Choose who it is for.")),
                QStringLiteral("task.create g-harvestcirc1 gl-harvest0001"));
        addCall("createTask: not a member", task("Print", QStringLiteral("p-000000000099"), ""),
                refused("bad-assignee", QStringLiteral("Choose who it is for.")),
                QStringLiteral("task.create g-harvestcirc1 gl-harvest0001"));
        addCall("createTask: 30 February", task("Print", kSam, "2026-02-30"),
                refused("bad-task", QStringLiteral("Write the date as year, month, day, for example 2026-10-07.")),
                QStringLiteral("task.create g-harvestcirc1 gl-harvest0001"));
        // Turns an operation's name into a call on one kHarvest task. Any name not listed falls
        // through to the edit with a blank title, so a misspelt one would run that instead of
        // failing.
        auto on = [](const char *op, const char *taskId) {
            const QString id = QString::fromLatin1(taskId);
            // Held as a QByteArray so that the comparisons below look at the letters and not at
            // pointer values.
            const QByteArray name(op);
            return [=](FakeTeamAPI &a) -> std::optional<APIError> {
                if (name == "accept")
                    return failureOf(a.accept(kHarvest, id));
                if (name == "decline")
                    return failureOf(a.decline(kHarvest, id, QStringLiteral(" Away. ")));
                if (name == "done")
                    return failureOf(a.markDone(kHarvest, id));
                if (name == "comment")
                    return failureOf(a.comment(kHarvest, id, QStringLiteral(" Ok ")));
                if (name == "reassign")
                    return failureOf(a.reassign(kHarvest, id, kSam));
                if (name == "redate")
                    return failureOf(a.redate(kHarvest, id, QStringLiteral("2026-02-30")));
                return failureOf(a.edit(kHarvest, id, QStringLiteral(" "), std::nullopt));
            };
        };
        addCall("accept: mine", on("accept", "t0000000102"), std::nullopt,
                QStringLiteral("task.accept g-harvestcirc1 t0000000102"));
        addCall("accept: someone else's", on("accept", "t0000000103"), forbidden,
                QStringLiteral("task.accept g-harvestcirc1 t0000000103"));
        addCall("accept: unknown", on("accept", "t0000000999"), notFound,
                QStringLiteral("task.accept g-harvestcirc1 t0000000999"));
        addCall("decline: mine", on("decline", "t0000000102"), std::nullopt,
                QStringLiteral("task.decline g-harvestcirc1 t0000000102"));
        // Being a manager is not enough to finish or comment on a task that belongs to someone
        // else, though the same manager may reassign one, as the row further down shows.
        addCall("done: someone else's, as manager", on("done", "t0000000103"), forbidden,
                QStringLiteral("task.done g-harvestcirc1 t0000000103"));
        addCall("comment: someone else's", on("comment", "t0000000103"), forbidden,
                QStringLiteral("task.comment g-harvestcirc1 t0000000103"));
        addCall("reassign", on("reassign", "t0000000104"), std::nullopt,
                QStringLiteral("task.reassign g-harvestcirc1 t0000000104"));
        // The wording matches the one createTask gives for an impossible day, but the code here is
        // "bad-date" and not "bad-task".
        addCall("redate: no such day", on("redate", "t0000000104"),
                refused("bad-date", QStringLiteral("Write the date as year, month, day, for example 2026-10-07.")),
                QStringLiteral("task.redate g-harvestcirc1 t0000000104"));
        addCall("edit: empty title", on("edit", "t0000000104"),
                refused("bad-task", QStringLiteral("Give the task a short title.")),
                QStringLiteral("task.edit g-harvestcirc1 t0000000104"));
    }
    // QtTest fills the rows from agentCalls_data, and QFETCH reads whichever row is current, so
    // the shared body works on these rows unchanged.
    void agentCalls() { groupCalls(); }

    void agentEffects()
    {
        auto api = std::make_unique<FakeTeamAPI>(kMe, QStringLiteral("Ada"), false, clock.get());
        // The caller must own the room, since creating helpers is refused to a manager.
        api->state().addRoom(QStringLiteral("g-000000000050"), QStringLiteral("Mine"), {}, GroupRole::owner);
        const QString group = QStringLiteral("g-000000000050");
        // With no name given the service picks one, and the name, shape and colour come out the
        // same on every run. The checks below can therefore name exact values.
        const auto first = awaitTask(api->createAgent(group, std::nullopt, AgentAutonomy::taps, AgentScope::group()));
        QCOMPARE((*first)->id, QStringLiteral("a0000000101"));
        QCOMPARE((*first)->name, QStringLiteral("Nell"));
        QCOMPARE((*first)->shape, QStringLiteral("pebble"));
        QCOMPARE((*first)->colour, QStringLiteral("#94C3B7"));
        const auto second = awaitTask(api->createAgent(group, std::nullopt, AgentAutonomy::taps, AgentScope::group()));
        QCOMPARE((*second)->id, QStringLiteral("a0000000102"));
        QCOMPARE((*second)->name, QStringLiteral("Finn"));
        QCOMPARE((*second)->shape, QStringLiteral("rounded-square"));
        // Removing the second helper frees the name Finn, which the reroll then gives to the first
        // one.
        awaitTask(api->removeAgent(group, (*second)->id));
        const auto rolled = awaitTask(api->reroll(group, (*first)->id));
        QCOMPARE(rolled->name, QStringLiteral("Finn"));
        QCOMPARE(rolled->colour, QStringLiteral("#C7B592"));

        // A refused edit writes nothing, not even a valid title.
        const auto task
            = awaitTask(api->createTask(group, QStringLiteral("goal"), {QStringLiteral("Plan"), {}, kMe, {}}));
        // Tasks and helpers share a counter: the helpers took 101 and 102, so the task gets 103.
        // Removing a helper does not give its number back.
        QCOMPARE((*task)->id, QStringLiteral("t0000000103"));
        // Creating a task already writes the first entry of its history.
        QCOMPARE((*task)->history.size(), 1);
        QVERIFY(failureOf(api->edit(group, (*task)->id, QStringLiteral("New"), QString(2001, u'd'))));
        QCOMPARE(awaitTask(api->tasks(group, QStringLiteral("goal")))->at(0).title, QStringLiteral("Plan"));
        // Declining trims the reason, stores it both on the task and in its history, and flags the
        // task as needing an owner.
        awaitTask(api->decline(group, (*task)->id, QStringLiteral(" Away. ")));
        const GroupTask declined = awaitTask(api->tasks(group, QStringLiteral("goal")))->at(0);
        QCOMPARE(declined.state, GroupTaskState(GroupTaskState::declined));
        QVERIFY(declined.needsOwner);
        QCOMPARE(declined.reason, QStringLiteral("Away."));
        QCOMPARE(declined.history.last().text, QStringLiteral("Away."));
        // Giving the task out again reopens it, even when it goes back to the person who declined
        // it.
        awaitTask(api->reassign(group, (*task)->id, kMe));
        QCOMPARE(awaitTask(api->tasks(group, QStringLiteral("goal")))->at(0).state,
                 GroupTaskState(GroupTaskState::open));

        // Switching helpers off makes their list answer "Not found.", while the group's tasks can
        // still be read.
        api->state().setAgentsEnabled(false);
        QCOMPARE(failureOf(api->agents(group)), refused("http404", QStringLiteral("Not found.")));
        QCOMPARE(failureOf(api->tasks(group, QStringLiteral("goal"))), std::optional<APIError>());
    }

    void sampleData()
    {
        auto api = seeded();
        const auto groups = *awaitTask(api->groups());
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups.at(0).id, kHarvest);
        QCOMPARE((QList<qint64>{groups[0].memberCount, groups[1].memberCount, groups[2].memberCount}),
                 (QList<qint64>{4, 3, 2}));
        QCOMPARE((QList<qint64>{groups[0].unread, groups[1].unread, groups[2].unread}), (QList<qint64>{5, 1, 0}));

        const GroupPage advisory = *awaitTask(api->page(kAdvisory));
        // The flags are compared by position. The fifth is the only one set for a plain member
        // here and the only one clear for the owner below.
        QCOMPARE(advisory.can, (GroupAbilities{false, false, false, false, true, false}));
        QCOMPARE(advisory.goals.size(), 1);
        const GroupPage studio = *awaitTask(api->page(kStudio));
        QCOMPARE(studio.can, (GroupAbilities{true, true, true, true, false, true}));

        // The helper's note is numbered like every message, so later ones
        // are read after it.
        const auto chat = *awaitTask(api->messages(kHarvest, 50, std::nullopt));
        QCOMPARE(chat.messages.size(), 5);
        QCOMPARE(chat.messages.last().kind, AuthorKind::agent);
        // The cursor is the last message's number and not a count: five messages are listed, yet
        // it stands at 6. The next post therefore becomes m7 and is the only one read after this
        // cursor.
        QCOMPARE(chat.cursor, std::optional(QStringLiteral("6")));
        const auto posted = awaitTask(api->post(kHarvest, QStringLiteral("hi")));
        QCOMPARE((*posted)->id, QStringLiteral("m7"));
        QCOMPARE(awaitTask(api->messages(kHarvest, 50, chat.cursor))->messages.size(), 1);

        const auto weekly = *awaitTask(api->tasks(kHarvest, kWeekly));
        QStringList ids;
        for (const GroupTask &task : weekly)
            ids.append(task.id);
        QCOMPARE(ids,
                 (QStringList{QStringLiteral("t0000000102"), QStringLiteral("t0000000103"),
                              QStringLiteral("t0000000104"), QStringLiteral("t0000000105")}));
        // The agentCalls rows rely on this: t0000000102 is the caller's own task and t0000000103
        // is someone else's.
        QVERIFY(weekly.at(0).mine && !weekly.at(1).mine);
        // Lateness is judged against the test clock in UTC, so the answer does not change with the
        // real date or the machine's time zone.
        QVERIFY(weekly.at(2).isLate(clock->now(), QTimeZone::utc()));
        QVERIFY(!weekly.at(3).isLate(clock->now(), QTimeZone::utc()));
        QVERIFY(awaitTask(api->tasks(kHarvest, QStringLiteral("gl-harvest0002")))->at(0).needsOwner);
        // The flag depends on who is reading: the same task needs an owner in a manager's eyes,
        // and no longer shows it once the caller is a plain member.
        api->state().setMyRole(kHarvest, GroupRole::member);
        QVERIFY(!awaitTask(api->tasks(kHarvest, QStringLiteral("gl-harvest0002")))->at(0).needsOwner);

        QVERIFY(!awaitTask(api->agents(kHarvest))->at(0).floor);
        QCOMPARE(awaitTask(api->agents(kStudio))->at(0).floor, std::optional(AgentFloor::allOn()));
        const auto next = awaitTask(api->createAgent(kStudio, std::nullopt, AgentAutonomy::taps, AgentScope::group()));
        // Helper ids count in hexadecimal, so 109 is followed by 10a and not by 110.
        QCOMPARE((*next)->id, QStringLiteral("a000000010a"));
    }

    // The switch has to match a whole argument, letter for letter, but may stand anywhere in the
    // list. Different capitals or an added "=1" make it something else.
    void screenshotSwitch_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("screenshot");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("with the path") << QStringList{QStringLiteral("/Apps/Vezaru"),
                                                      QStringLiteral("-VezaruShowSignIn")}
                                       << true;
        QTest::newRow("first") << QStringList{QStringLiteral("-VezaruShowSignIn"), QStringLiteral("-x")} << true;
        QTest::newRow("other case") << QStringList{QStringLiteral("-vezarushowsignin")} << false;
        QTest::newRow("with a value") << QStringList{QStringLiteral("-VezaruShowSignIn=1")} << false;
    }
    void screenshotSwitch()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, screenshot);
        QCOMPARE(ScreenshotLaunch::isScreenshotRun(arguments), screenshot);
        // With false as the second argument every row is allowed, switch or not. With true, the
        // rows that carry the switch are turned down.
        QVERIFY(ScreenshotLaunch::allows(arguments, false));
        QCOMPARE(ScreenshotLaunch::allows(arguments, true), !screenshot);
        QCOMPARE(ScreenshotLaunch::arguments(), QSet<QString>{QStringLiteral("-VezaruShowSignIn")});
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class is complete.
VEZARU_TEST_MAIN(TestTeamFake)
#include "tst_teamfake.moc"
