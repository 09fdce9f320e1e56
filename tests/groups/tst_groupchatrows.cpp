/*
 * Checks how chat lines become display rows and which menus the people column offers, by calling
 * static functions of the two list models on hand-built values, so no view or service takes part.
 * The chat tests build lines with two small factories and pass them to the model together with a
 * fixed clock and zone, then compare the resulting rows with literals. Most tests come in pairs: a
 * function ending in _data fills a table, and Qt Test runs the function of the same name once per
 * row. The columns are matched by name and type, so both halves of a pair must change together.
 */
#include "TestMain.h"
#include "groups/GroupChatListModel.h"
#include "groups/GroupMembersListModel.h"
#include "groups/GroupsCopy.h"

#include <QTest>
#include <QTimeZone>

// The chat's rows as the view lays them out (day headers, runs, times and
// spoken labels, the text it may show as links) and the people column's menus.
class TestGroupChatRows : public QObject
{
    Q_OBJECT

    using Line = GroupsModel::Line;
    // Day headers depend on the zone as well as on the clock, so both are pinned. With noon on 10
    // March 2026 as the present, 9 March is "Yesterday" whatever machine runs the test.
    const QTimeZone zone = QTimeZone::utc();
    const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());

    // Builds a line by a person. An empty text is replaced by "words of " and the id, so a test
    // that needs a truly empty text must set it afterwards.
    static Line line(const QString &id, const QString &author, const QDateTime &at, const QString &text = {})
    {
        Line l;
        l.id = id;
        l.authorId = author;
        l.authorName = author == QLatin1String("p-000000000001") ? QStringLiteral("Maya Okafor")
                                                                 : QStringLiteral("Sam Lindqvist");
        l.text = text.isEmpty() ? QStringLiteral("words of ") + id : text;
        l.date = at;
        l.cursor = id;
        return l;
    }
    // Every helper line carries the same author id, and only the agent mark tells two helpers
    // apart. The run tests depend on that.
    static Line helperLine(const QString &id, const QString &agentId, const QDateTime &at)
    {
        Line l = line(id, QStringLiteral("p-000000000009"), at);
        l.kind = AuthorKind::agent;
        l.agent = AgentMark{agentId, QStringLiteral("Pudding"), QStringLiteral("#D5AE9C"), QStringLiteral("egg")};
        return l;
    }

private Q_SLOTS:
    void runsAndDays_data()
    {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QStringList>("days"); // per line: its header, or "-"
        QTest::addColumn<QString>("firsts"); // per line: 1 or 0
        QTest::addColumn<QString>("lasts");
        const QString maya = QStringLiteral("p-000000000001");
        const QString sam = QStringLiteral("p-000000000002");
        // An hour before noon, so adding a few minutes stays within the same day and only the gap
        // or the author can split a run.
        const QDateTime t = now.addSecs(-3600);
        // The limit is inclusive: a gap of exactly 300 seconds keeps the run together, and the
        // next row shows that one more second breaks it.
        QTest::newRow("300 s apart is one run")
            << QList<Line>{line("1", maya, t), line("2", maya, t.addSecs(300))} << QStringList{"Today", "-"} << "10"
            << "01";
        QTest::newRow("301 s apart is two runs")
            << QList<Line>{line("1", maya, t), line("2", maya, t.addSecs(301))} << QStringList{"Today", "-"} << "11"
            << "11";
        QTest::newRow("another author starts a run")
            << QList<Line>{line("1", maya, t), line("2", sam, t.addSecs(10)), line("3", sam, t.addSecs(20))}
            << QStringList{"Today", "-", "-"} << "110"
            << "101";
        // From 23:58, 180 seconds lead to 00:01 the next day. The gap is well below 300 seconds
        // and the author is the same, so the change of day alone must split the run.
        const QDateTime late = QDateTime(QDate(2026, 3, 9), QTime(23, 58), zone);
        QTest::newRow("midnight brings a day header")
            << QList<Line>{line("1", maya, late), line("2", maya, late.addSecs(180))}
            << QStringList{"Yesterday", "Today"} << "11"
            << "11";
        // Same author id and same shown name, five seconds apart: the run can only break on the
        // agent id.
        QTest::newRow("two helpers with one author id")
            << QList<Line>{helperLine("1", "a0000000001", t), helperLine("2", "a0000000002", t.addSecs(5))}
            << QStringList{"Today", "-"} << "11"
            << "11";
        // The person here has the very id that helper lines carry, so comparing author ids alone
        // would wrongly join the two.
        QTest::newRow("a helper never joins a person")
            << QList<Line>{line("1", "p-000000000009", t), helperLine("2", "a0000000001", t.addSecs(5))}
            << QStringList{"Today", "-"} << "11"
            << "11";
    }
    void runsAndDays()
    {
        QFETCH(QList<Line>, lines);
        QFETCH(QStringList, days);
        QFETCH(QString, firsts);
        QFETCH(QString, lasts);
        const QList<GroupChatRow> rows = GroupChatListModel::rowsOf(lines, now, zone);
        // The sizes must agree before the loop, because it indexes the expected values by row
        // number. QCOMPARE leaves the function when it fails, so the loop is not reached with a
        // mismatch.
        QCOMPARE(rows.size(), lines.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // The "-" in the table stands for an empty header.
            QCOMPARE(rows[i].day, days[i] == QLatin1String("-") ? QString() : days[i]);
            QCOMPARE(rows[i].first, firsts[i] == QLatin1Char('1'));
            QCOMPARE(rows[i].last, lasts[i] == QLatin1Char('1'));
        }
    }

    void spokenLabels()
    {
        const QDateTime at = QDateTime(QDate(2026, 3, 10), QTime(9, 5), zone);
        // An own line is spoken as "You" even though it has an author name.
        Line mine = line("1", "p-000000000001", at, "Hello");
        mine.isMine = true;
        mine.state = {Line::State::sending, {}};
        // While sending, the state takes the place of the time, which is passed in but must not be
        // spoken.
        QCOMPARE(GroupChatListModel::spokenOf(mine, "9:05 AM"), QStringLiteral("You, Sending: Hello"));
        // For a failed line the reason is spoken between the state and the text.
        mine.state = {Line::State::failed, QStringLiteral("Not sent. Tap Try again.")};
        QCOMPARE(GroupChatListModel::spokenOf(mine, "9:05 AM"),
                 QStringLiteral("You, not sent, Not sent. Tap Try again.: Hello"));
        const Line theirs = line("2", "p-000000000001", at, "Hi");
        QCOMPARE(GroupChatListModel::spokenOf(theirs, "9:05 AM"), QStringLiteral("Maya Okafor, 9:05 AM: Hi"));
        Line helper = helperLine("3", "a0000000001", at);
        helper.text = QStringLiteral("Agenda is ready");
        QCOMPARE(GroupChatListModel::spokenOf(helper, "9:05 AM"),
                 QStringLiteral("Pudding, Helper, 9:05 AM: Agenda is ready"));
        // A copy of a line that was just spoken in full. Once hidden, its name, time and text must
        // all give way to the fixed sentence.
        Line hidden = theirs;
        hidden.hidden = true;
        QCOMPARE(GroupChatListModel::spokenOf(hidden, "9:05 AM"), QStringLiteral("A message from someone you blocked"));
    }

    // What the bubble may show as styled text: every character escaped, web
    // links only, and none at all in a line the service marks as outside text.
    void linkedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("untrusted");
        QTest::addColumn<QString>("linked");
        QTest::newRow("markup stays text") << "<b>hi</b> <img src=x onerror=alert(1)>" << false
                                           << "&lt;b&gt;hi&lt;/b&gt; &lt;img src=x onerror=alert(1)&gt;";
        QTest::newRow("file link stays text") << "open file:///etc/passwd" << false << "open file:///etc/passwd";
        QTest::newRow("javascript stays text") << "javascript:alert(1)" << false << "javascript:alert(1)";
        QTest::newRow("web link") << "see https://example.com/a" << false
                                  << "see <a href=\"https://example.com/a\">https://example.com/a</a>";
        QTest::newRow("quoted anchor stays text")
            << "<a href=\"file:///x\">y</a>" << false << "&lt;a href=&quot;file:///x&quot;&gt;y&lt;/a&gt;";
        // Same text as the "web link" row, so the flag alone decides that no anchor is made.
        QTest::newRow("untrusted web link is text")
            << "see https://example.com/a" << true << "see https://example.com/a";
        // Escaping and the turning of a newline into a break still apply to untrusted text; only
        // links are withheld.
        QTest::newRow("untrusted markup") << "<i>x</i>\nnext" << true << "&lt;i&gt;x&lt;/i&gt;<br>next";
    }
    void linkedText()
    {
        QFETCH(QString, text);
        QFETCH(bool, untrusted);
        QFETCH(QString, linked);
        Line l = line("1", "p-000000000001", now, text);
        l.untrusted = untrusted;
        QCOMPARE(GroupChatListModel::rowsOf({l}, now, zone).first().linked, linked);
    }

    void memberMenus_data()
    {
        QTest::addColumn<bool>("isMe");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("changeRoles");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("menu");
        // A menu needs at least one right. The last two rows grant both and still expect none,
        // since being oneself or the owner outweighs the rights.
        QTest::newRow("member, both rights") << false << int(GroupRole::member) << true << true << true;
        QTest::newRow("only remove") << false << int(GroupRole::guest) << false << true << true;
        QTest::newRow("no rights") << false << int(GroupRole::member) << false << false << false;
        QTest::newRow("own row") << true << int(GroupRole::member) << true << true << false;
        QTest::newRow("owner row") << false << int(GroupRole::owner) << true << true << false;
    }
    void memberMenus()
    {
        QFETCH(bool, isMe);
        QFETCH(int, role);
        QFETCH(bool, changeRoles);
        QFETCH(bool, remove);
        QFETCH(bool, menu);
        // Aggregate initialisation goes by position: the two neighbouring rights would swap
        // silently if the struct's fields were reordered. The role travels through the table as an
        // int and is cast back here.
        GroupMemberRow row{{QStringLiteral("p-000000000002"), QStringLiteral("Sam"), GroupRole::Value(role), {}},
                           isMe,
                           changeRoles,
                           remove};
        QCOMPARE(GroupMembersListModel::hasMenu(row), menu);
    }
    void roleChoices()
    {
        // List equality includes order, so this fixes the order of the choices too. The current
        // role is left out, and owner is not offered in these three cases.
        QVERIFY(GroupMembersListModel::roleChoices(GroupRole::member)
                == (QList<GroupRole>{GroupRole::manager, GroupRole::guest}));
        QVERIFY(GroupMembersListModel::roleChoices(GroupRole::manager)
                == (QList<GroupRole>{GroupRole::member, GroupRole::guest}));
        QVERIFY(GroupMembersListModel::roleChoices(GroupRole::guest)
                == (QList<GroupRole>{GroupRole::member, GroupRole::manager}));
    }
};

// The class is declared in a .cpp file, so its Q_OBJECT needs the generated .moc included after
// it.
VEZARU_TEST_MAIN(TestGroupChatRows)
#include "tst_groupchatrows.moc"
