/*
 * Feeds small JSON samples to the readers of groups, pages, messages, helpers and tasks, and
 * checks what becomes of missing, mistyped or malformed parts. Depending on the reader, a bad row
 * is refused, dropped from its list or turned into a placeholder, while a bad field falls back to
 * a default. Samples go through json(), which aborts on broken syntax, and kNow serves both as the
 * reading time and as the expected instant. Qt Test pairs a function ending in _data with the test
 * of the same name and runs that test once per row. The last tests leave JSON and check how a
 * task's due day behaves in a time zone.
 */
#include "TestMain.h"
#include "groups/GroupAgent.h"
#include "groups/GroupPage.h"
#include "groups/GroupTask.h"
#include "groups/TeamGroup.h"
#include "groups/TeamMessage.h"

#include <QTest>

namespace {
// Stops the whole run on malformed text, so a typo in a sample can't pass for a reader's refusal
// in tests that expect no result.
JSONValue json(const char *text)
{
    auto decoded = JSONValue::fromJson(QByteArray(text));
    if (!decoded)
        qFatal("bad JSON in test: %s", text);
    return *decoded;
}
// Equals 2025-12-06T05:46:40Z, the instant the samples below spell as seconds, as milliseconds and
// as ISO text. Changing it means changing those samples too.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1765000000, Qt::UTC);
} // namespace

// The lenient readers of groups, pages, messages, helpers and tasks.
class TestTeamRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // For refused rows the last three columns are filler, since groupRows() returns before
    // fetching them.
    void groupRows_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("role");
        QTest::addColumn<qint64>("members");
        QTest::addColumn<qint64>("unread");
        // Only id and name are needed. A missing role reads as guest, a missing member count as 1
        // and a missing unread count as 0.
        QTest::newRow("bare") << QByteArray(R"({"id":"g-abc123def456","name":"Harvest"})") << true
                              << int(GroupRole::guest) << qint64(1) << qint64(0);
        QTest::newRow("chat unread") << QByteArray(R"({"id":"g1","name":"N","chat":{"unread":3}})") << true
                                     << int(GroupRole::guest) << qint64(1) << qint64(3);
        // A negative count is raised to 0 rather than refusing the row.
        QTest::newRow("negative unread") << QByteArray(R"({"id":"g1","name":"N","unread":-2})") << true
                                         << int(GroupRole::guest) << qint64(1) << qint64(0);
        // The row's own number beats the one under "chat", and its fraction is cut, not rounded:
        // 2.9 gives 2, and the 7 is ignored.
        QTest::newRow("fraction unread") << QByteArray(R"({"id":"g1","name":"N","unread":2.9,"chat":{"unread":7}})")
                                         << true << int(GroupRole::guest) << qint64(1) << qint64(2);
        // The text "4" isn't converted to a number. It counts as absent, so the 5 under "chat" is
        // used.
        QTest::newRow("text unread falls to chat")
            << QByteArray(R"({"id":"g1","name":"N","unread":"4","chat":{"unread":5}})") << true << int(GroupRole::guest)
            << qint64(1) << qint64(5);
        QTest::newRow("role any case") << QByteArray(R"({"id":"g1","name":"N","role":"MaNaGeR","memberCount":4})")
                                       << true << int(GroupRole::manager) << qint64(4) << qint64(0);
        // An unrecognised role becomes guest, the one role that canChat() is expected to turn
        // down.
        QTest::newRow("unknown role") << QByteArray(R"({"id":"g1","name":"N","role":"admin"})") << true
                                      << int(GroupRole::guest) << qint64(1) << qint64(0);
        // Name and id differ here: an empty name is accepted, while an empty id refuses the row.
        QTest::newRow("empty name kept") << QByteArray(R"({"id":"g1","name":""})") << true << int(GroupRole::guest)
                                         << qint64(1) << qint64(0);
        QTest::newRow("empty id") << QByteArray(R"({"id":"","name":"N"})") << false << 0 << qint64(0) << qint64(0);
        QTest::newRow("numeric name") << QByteArray(R"({"id":"g1","name":5})") << false << 0 << qint64(0) << qint64(0);
        QTest::newRow("not an object") << QByteArray(R"(["g1"])") << false << 0 << qint64(0) << qint64(0);
    }
    void groupRows()
    {
        QFETCH(QByteArray, row);
        QFETCH(bool, readable);
        const auto group = TeamGroup::fromJson(json(row.constData()));
        QCOMPARE(group.has_value(), readable);
        // A refused row leaves the optional empty, so the test must return before dereferencing
        // it.
        if (!readable)
            return;
        QFETCH(int, role);
        QFETCH(qint64, members);
        QFETCH(qint64, unread);
        QCOMPARE(int(group->role), role);
        QCOMPARE(group->memberCount, members);
        QCOMPARE(group->unread, unread);
        QCOMPARE(group->canChat(), group->role != GroupRole::guest);
    }

    // A role passed as the second argument overrides the one in the row: "guest" in the JSON still
    // yields owner.
    void givenRoleWins()
    {
        const auto group = TeamGroup::fromJson(json(R"({"id":"g1","name":"N","role":"guest"})"), GroupRole::owner);
        QCOMPARE(group->role, GroupRole(GroupRole::owner));
    }

    // The role under "me" replaces the one in the group row, so owner becomes member here, with
    // "Member" matched in any letter case.
    void page()
    {
        const auto page = GroupPage::fromJson(json(R"({
            "group": {"id":"g-abc123def456","name":"Harvest","role":"owner"},
            "me": {"id":"p-aaaaaaaaaaaa","role":"Member"},
            "people": [{"id":"p-1","name":"Ada","role":"owner","email":"a@x"}, {"name":"no id"},
                       {"id":""}, 7, {}],
            "can": {"invite":true,"remove":"yes"},
            "limited": true,
            "goals": [{"id":"q1","title":"Ship"}, {"id":"q2","title":""}, {"id":"q3","title":"T","due":"2026-10-07"}]
        })"));
        // QVERIFY leaves the test function on failure, so the dereferences below run only when
        // there is a page.
        QVERIFY(page);
        QCOMPARE(page->group.role, GroupRole(GroupRole::member));
        QCOMPARE(page->meId, QStringLiteral("p-aaaaaaaaaaaa"));
        // Two of five people remain: Ada and the one whose id is present but empty. Rows without
        // an id and the bare 7 are dropped.
        QCOMPARE(page->members.size(), 2);
        QCOMPARE(page->members[0].email, std::optional<QString>(QStringLiteral("a@x")));
        QCOMPARE(page->members[1].id, QString());
        // The name "Someone" shows that the second member is the {"id":""} row, because the
        // dropped row without an id carried the name "no id".
        QCOMPARE(page->members[1].name, QStringLiteral("Someone"));
        QCOMPARE(page->members[1].role, GroupRole(GroupRole::guest));
        // An ability is granted only by a JSON true. The text "yes" for "remove" leaves it off, as
        // do absent keys.
        QCOMPARE(page->can, (GroupAbilities{true, false, false, false, false, false}));
        QVERIFY(page->limited);
        // The goal with the empty title is dropped, so q3 moves up to index 1. A goal without a
        // due day keeps an empty string.
        QCOMPARE(page->goals.size(), 2);
        QCOMPARE(page->goals[0], (GroupGoal{"q1", "Ship", ""}));
        QCOMPARE(page->goals[1].due, QStringLiteral("2026-10-07"));
    }

    // Without "me" the reader is a guest with no abilities, even though the group row says owner.
    // A page whose group is missing or has no name is refused as a whole.
    void pageWithoutMeIsGuest()
    {
        const auto page = GroupPage::fromJson(json(R"({"group":{"id":"g1","name":"N","role":"owner"}})"));
        QVERIFY(page);
        QCOMPARE(page->group.role, GroupRole(GroupRole::guest));
        QVERIFY(page->meId.isEmpty());
        QCOMPARE(page->can, GroupAbilities{});
        QVERIFY(!GroupPage::fromJson(json(R"({"me":{"role":"owner"}})")));
        QVERIFY(!GroupPage::fromJson(json(R"({"group":{"id":"g1"}})")));
    }

    // Six of nine rows survive: 42, 43, 45, 46, 47 and 48, in that order. A row needs a text
    // field, which may be empty, and an id that is a number or non-empty text. The indexes below
    // count surviving rows only.
    void messages()
    {
        const auto page = MessagesPage::fromJson(json(R"({
            "messages": [
                {"id":42,"text":"hi","ts":1765000000,"author":{"personId":"p-1","name":"Ada"}},
                {"id":"43","text":"x","cursor":"c43","ts":1765000000000},
                {"id":"44"},
                {"id":{},"text":"y"},
                {"id":"","text":"y"},
                {"id":"45","text":"","kind":"agent","author":{"agentId":"a0123456789","name":"","colour":"\u0023abc"}},
                {"id":"46","text":"z","ts":"2025-12-06T05:46:40.250Z","hidden":true,"removed":"yes","untrusted":true},
                {"id":"47","text":"z","ts":"2025-12-06T06:46:40+01:00"},
                {"id":"48","text":"z","ts":"yesterday"}
            ],
            "cursor": 17, "unread": -1
        })"),
                                                 kNow);
        QCOMPARE(page.messages.size(), 6);
        const TeamMessage &first = page.messages[0];
        QCOMPARE(first.id, QStringLiteral("42"));
        // A message without its own cursor uses its id as the cursor.
        QCOMPARE(first.cursor, QStringLiteral("42"));
        QCOMPARE(first.authorId, QStringLiteral("p-1"));
        QCOMPARE(first.authorName, QStringLiteral("Ada"));
        QCOMPARE(first.kind, AuthorKind::person);
        QCOMPARE(first.date, kNow);

        const TeamMessage &second = page.messages[1];
        QCOMPARE(second.cursor, QStringLiteral("c43"));
        QCOMPARE(second.date, kNow); // milliseconds
        QCOMPARE(second.authorName, QStringLiteral("Someone"));
        QVERIFY(second.authorId.isEmpty());

        const TeamMessage &helper = page.messages[2];
        QCOMPARE(helper.kind, AuthorKind::agent);
        QCOMPARE(helper.agent, std::optional<AgentMark>(AgentMark{"a0123456789", "Helper", "", ""}));
        QCOMPARE(helper.authorName, QStringLiteral("Helper"));
        // A helper's id is kept in its agent mark, and authorId stays empty, so the two kinds of
        // id don't mix.
        QVERIFY(helper.authorId.isEmpty());
        QVERIFY(helper.text.isEmpty());

        // The fraction of a second in the ISO text survives: .250 adds 250 milliseconds.
        QCOMPARE(page.messages[3].date, QDateTime::fromMSecsSinceEpoch(1765000000250, Qt::UTC));
        QVERIFY(page.messages[3].hidden && !page.messages[3].removed && page.messages[3].untrusted);
        // The offset is applied: 06:46:40 at +01:00 is 05:46:40 in UTC.
        QCOMPARE(page.messages[4].date, kNow);
        QCOMPARE(page.messages[5].date, kNow); // unreadable "ts": the time of reading

        // A numeric cursor is turned into text, as numeric ids are.
        QCOMPARE(page.cursor, std::optional<QString>(QStringLiteral("17")));
        QCOMPARE(page.unread, qint64(0));

        // An empty object still gives a usable page without messages or a cursor, unlike
        // GroupPage, which refuses one that lacks its group.
        const auto empty = MessagesPage::fromJson(json("{}"), kNow);
        QVERIFY(empty.messages.isEmpty());
        QCOMPARE(empty.cursor, std::nullopt);
        QCOMPARE(empty.unread, qint64(0));
    }

    // For a person the id, name and colour columns are blanks that authors() never fetches.
    void authors_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("agent");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("colour");
        QTest::newRow("no kind") << QByteArray(R"({"author":{"name":"Ada"}})") << false << ""
                                 << ""
                                 << "";
        QTest::newRow("Agent any case") << QByteArray(
            R"({"kind":"Agent","agent":"a1","name":"Gizmo","colour":"\u0023A0b1C2"})")
                                        << true << "a1"
                                        << "Gizmo"
                                        << "#A0b1C2";
        QTest::newRow("kind on author") << QByteArray(R"({"author":{"kind":"agent","agentId":"a2","name":"Ember"}})")
                                        << true << "a2"
                                        << "Ember"
                                        << "";
        // Where both the row and its "author" object give a name, the row's is taken.
        QTest::newRow("row beats author")
            << QByteArray(R"({"kind":"agent","name":"Row","author":{"name":"Author"}})") << true << ""
            << "Row"
            << "";
        // A kind that isn't text is skipped, so the one inside "author" decides and the row still
        // reads as a helper.
        QTest::newRow("row kind not text") << QByteArray(R"({"kind":1,"author":{"kind":"agent"}})") << true << ""
                                           << "Helper"
                                           << "";
        // Four hex digits are no valid colour and leave it empty. The six-digit one above is kept
        // with its letter case unchanged.
        QTest::newRow("bad colour") << QByteArray(R"({"kind":"agent","colour":"\u0023abcd"})") << true << ""
                                    << "Helper"
                                    << "";
    }
    void authors()
    {
        QFETCH(QByteArray, row);
        QFETCH(bool, agent);
        const MessageAuthor author = readAuthor(json(row.constData()));
        QCOMPARE(author.kind == AuthorKind::agent, agent);
        // The agent mark is present exactly when the kind is agent, so later code may dereference
        // it after checking the kind.
        QCOMPARE(author.agent.has_value(), agent);
        if (!agent)
            return;
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, colour);
        QCOMPARE(author.agent->id, id);
        QCOMPARE(author.agent->name, name);
        QCOMPARE(author.agent->colour, colour);
    }

    // Unlike messages and members, helper rows that can't be read aren't dropped: each leaves a
    // placeholder at its own position. An id must match exactly, so a capital A, one digit too few
    // or a trailing newline each spoil the row.
    void helperRows()
    {
        // The value returned by json() is a temporary that lives until the end of this statement,
        // so its array has to be decoded within the same expression.
        const auto agents = GroupAgent::decodeList(*json(R"([
            {"id":"a0123456789","name":"Gizmo","shape":"blob","colour":"\u002300ff00","autonomy":"AUTO","paused":true,
             "scope":"goal:q1","kind":"project","floor":{"money":false,"delete":"no"}},
            {"id":"A0123456789","name":"Caps"},
            {"id":"a012345678","name":"Short"},
            {"id":"a0123456789\n","name":"Newline"},
            {"id":"affffffffff","name":"X","colour":"\u0023abc","paused":"yes","kind":"Mentor","scope":"goal:","floor":true},
            {"id":"affffffffff","name":""},
            "x"
        ])")
                                                        .arrayPtr());
        QCOMPARE(agents.size(), 7);
        const GroupAgent &gizmo = agents[0];
        QCOMPARE(gizmo.autonomy, AgentAutonomy(AgentAutonomy::automatic));
        QVERIFY(gizmo.paused);
        QCOMPARE(gizmo.scope, AgentScope::goal("q1"));
        QCOMPARE(gizmo.kind, GroupAgentKind(GroupAgentKind::project));
        // Floor flags default to on, the opposite of group abilities. Only a JSON false switches
        // one off, so "no" for "delete" leaves it on, as do missing keys.
        QVERIFY(gizmo.floor);
        QVERIFY(!gizmo.floor->money);
        QVERIFY(gizmo.floor->deleting && gizmo.floor->people && gizmo.floor->privateNotes);
        // The number in a placeholder id is the row's index in the input, which keeps the ids
        // distinct within one list.
        for (int i : {1, 2, 3, 5, 6}) {
            QVERIFY(agents[i].unreadable);
            QCOMPARE(agents[i].id, QStringLiteral("unreadable-") + QString::number(i));
            QCOMPARE(agents[i].name, QStringLiteral("A helper that could not be read"));
        }
        // A valid id and name are enough to keep a helper. Each odd field falls back alone: an
        // unknown kind to blank, a goal scope without an id to the whole group, and a floor that
        // isn't an object to none.
        const GroupAgent &odd = agents[4];
        QVERIFY(!odd.unreadable);
        QVERIFY(odd.colour.isEmpty());
        QVERIFY(!odd.paused);
        QCOMPARE(odd.kind, GroupAgentKind(GroupAgentKind::blank));
        QCOMPARE(odd.scope, AgentScope::group());
        QCOMPARE(odd.floor, std::nullopt);
    }

    void floorAndScope()
    {
        QCOMPARE(AgentFloor::fromJson(json("{}")), AgentFloor::allOn());
        AgentFloor floor = AgentFloor::allOff();
        // Setting "anything" switches on privateNotes, and isOn() with the same name reads it
        // back, while money stays off. The body then carries that flag under the key "private".
        floor.set("anything", true);
        QVERIFY(floor.privateNotes && floor.isOn("anything") && !floor.isOn("money"));
        const JSONValue body(floor.body());
        QCOMPARE(body.find("private")->boolValue(), std::optional<bool>(true));
        QCOMPARE(body.find("delete")->boolValue(), std::optional<bool>(false));
        // Flags that are off are written out too. Since a missing key reads as on, leaving them
        // out would switch them back on at the next read.
        QCOMPARE(body.objectPtr()->size(), 6);
        QCOMPARE(AgentScope::parse("goal:"), AgentScope::group());
        QCOMPARE(AgentScope::parse("goal:x"), AgentScope::goal("x"));
        QCOMPARE(AgentScope::parse("team"), AgentScope::group());
        // wire() gives the text that parse() accepts, so a scope survives being written and read
        // again.
        QCOMPARE(AgentScope::goal("q1").wire(), QStringLiteral("goal:q1"));
        QCOMPARE(AgentScope::group().wire(), QStringLiteral("group"));
    }

    // The second argument of decodeList() is the goal for rows that don't name one. An unreadable
    // task keeps its place as a placeholder, as with helpers.
    void taskRows()
    {
        const auto tasks = GroupTask::decodeList(*json(R"([
            {"id":"t0123456789","title":"  ","state":"Accepted","assignee":"p-abcdefabcdef",
             "by":{"personId":"p-bbbbbbbbbbbb","name":"Bo","kind":"agent"},
             "created":1765000000,"updated":1765000000000,"due":"2026-10-07","mine":true,"needsOwner":1,
             "history":[{"action":"done","by":{"personId":"p-1"},"authorKind":"agent"},{"text":"no kind"},
                        {"kind":"","action":"x"},{"kind":"created","by":"p-2","ts":"2025-12-06T05:46:40Z"}],
             "comments":[{"text":"hello","by":{"personId":"p-3","name":"Cy"}},"plain"]},
            {"id":"not-a-task","title":"x"},
            {"id":"tabcdefabcd","title":"T","goal":"","state":"later","assignee":{"personId":"p-4","name":"Di","kind":"agent"},
             "created":"2026-01-01"}
        ])")
                                                      .arrayPtr(),
                                                 QStringLiteral("q1"));
        QCOMPARE(tasks.size(), 3);

        const GroupTask &a = tasks[0];
        // A title of blanks is kept as it is, not trimmed or replaced.
        QCOMPARE(a.title, QStringLiteral("  "));
        QCOMPARE(a.goal, QStringLiteral("q1"));
        QCOMPARE(a.state, GroupTaskState(GroupTaskState::accepted));
        QCOMPARE(a.assignee, QStringLiteral("p-abcdefabcdef"));
        QVERIFY(a.assigneeName.isEmpty());
        // When "by" is a helper, its person id is discarded and only the name and the byAgent flag
        // remain. An assignee who is a helper is treated the same way.
        QVERIFY(a.by.isEmpty());
        QCOMPARE(a.byName, QStringLiteral("Bo"));
        QVERIFY(a.byAgent);
        QCOMPARE(a.created, std::optional<QDateTime>(kNow));
        // Ten-digit seconds and thirteen-digit milliseconds give the same instant.
        QCOMPARE(a.updated, std::optional<QDateTime>(kNow));
        QVERIFY(a.mine);
        QVERIFY(!a.needsOwner);
        // Two history rows and two comments make four events, with the comments placed after the
        // history. The history row without a kind is dropped, and so is the one whose kind is
        // empty, even though it has an action.
        QCOMPARE(a.history.size(), 4);
        // "action" stands in for "kind" only when that key is absent.
        QCOMPARE(a.history[0].kind, QStringLiteral("done"));
        QVERIFY(a.history[0].by.isEmpty());
        QVERIFY(a.history[0].byAgent);
        QCOMPARE(a.history[1].kind, QStringLiteral("created"));
        QCOMPARE(a.history[1].by, QStringLiteral("p-2"));
        QCOMPARE(a.history[1].date, std::optional<QDateTime>(kNow));
        QCOMPARE(a.history[2], (GroupTaskEvent{"comment", "p-3", false, "Cy", "hello", std::nullopt}));
        // A comment that is bare text rather than an object still counts as an event, but its
        // words aren't taken over.
        QCOMPARE(a.history[3], (GroupTaskEvent{"comment", "", false, "", "", std::nullopt}));

        const GroupTask &b = tasks[1];
        QVERIFY(b.unreadable);
        QCOMPARE(b.id, QStringLiteral("unreadable-1"));
        // Even a placeholder carries the fallback goal, so it stays with the goal whose tasks were
        // being read.
        QCOMPARE(b.goal, QStringLiteral("q1"));
        QCOMPARE(b.title, QStringLiteral("A task that could not be read"));
        QCOMPARE(b.state, GroupTaskState(GroupTaskState::unknown));

        const GroupTask &c = tasks[2];
        // An explicit empty goal is respected. The fallback "q1" applies only when the key is
        // missing.
        QCOMPARE(c.goal, QString());
        QCOMPARE(c.state, GroupTaskState(GroupTaskState::unknown));
        QVERIFY(c.assignee.isEmpty());
        QCOMPARE(c.assigneeName, QStringLiteral("Di"));
        QCOMPARE(c.created, std::nullopt); // a plain day is no instant
    }

    // Only open and accepted tasks can be late, and only once the due day is over.
    void lateness_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("due");
        QTest::addColumn<bool>("late");
        QTest::newRow("accepted, due yesterday") << int(GroupTaskState::accepted) << "2026-03-17" << true;
        QTest::newRow("open, due yesterday") << int(GroupTaskState::open) << "2026-03-17" << true;
        QTest::newRow("done, due yesterday") << int(GroupTaskState::done) << "2026-03-17" << false;
        QTest::newRow("declined") << int(GroupTaskState::declined) << "2026-03-01" << false;
        QTest::newRow("unknown") << int(GroupTaskState::unknown) << "2026-03-01" << false;
        QTest::newRow("due today") << int(GroupTaskState::accepted) << "2026-03-18" << false;
        QTest::newRow("no date") << int(GroupTaskState::accepted) << "" << false;
        // There is no 30 February, so the task counts as having no due day. Rolled over to 2 March
        // it would have been late.
        QTest::newRow("not a day") << int(GroupTaskState::accepted) << "2026-02-30" << false;
    }
    void lateness()
    {
        QFETCH(int, state);
        QFETCH(QString, due);
        QFETCH(bool, late);
        // Half an hour after midnight in Tokyo is still the day before in UTC.
        const QTimeZone tokyo("Asia/Tokyo");
        // This is 15:30 on 17 March in UTC. Judged by the UTC day, a task due 2026-03-17 would be
        // due today, and the first two rows would fail.
        const QDateTime now(QDate(2026, 3, 18), QTime(0, 30), tokyo);
        GroupTask task;
        task.state = GroupTaskState::Value(state);
        task.due = due;
        QCOMPARE(task.isLate(now, tokyo), late);
    }

    void dueDateStartsTheDayInTheZone()
    {
        GroupTask task;
        task.due = QStringLiteral("2026-10-07");
        const QTimeZone tokyo("Asia/Tokyo");
        // The due day starts at midnight in the given zone, here 15:00 UTC on 6 October.
        QCOMPARE(task.dueDate(tokyo), std::optional<QDateTime>(QDateTime(QDate(2026, 10, 7), QTime(0, 0), tokyo)));
        // The day needs two digits, so this gives no date instead of a guess at 7 October.
        task.due = QStringLiteral("2026-10-7");
        QCOMPARE(task.dueDate(tokyo), std::nullopt);
    }
};

// The .moc include that follows is needed because a Q_OBJECT class defined in a source file must
// have its generated meta-object code compiled along with it.
VEZARU_TEST_MAIN(TestTeamRecords)
#include "tst_teamrecords.moc"
