/*
 * Loads the sidebar's groups section into a small view and checks its rows, counts, status texts
 * and spoken names against what the groups model holds. A test calls start() first, may then
 * script the server's reply for /api/team/groups and refresh the model, and loads the view last,
 * so the view opens on the state under test. Expected counts are worked out from the model or from
 * the scripted reply. cleanup() calls stop() after every test, so nothing scripted is meant to
 * carry over to the next.
 */
#include "GroupsViewFixture.h"
#include "TestMain.h"
#include "groups/GroupsCopy.h"
#include "groups/GroupsModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace TeamSampleIds;

// The sidebar's groups section as the window's sidebar slot places it.
static const QByteArray sidebarView = R"qml(
import QtQuick
import VadiziRO

Rectangle {
    width: 260
    height: 420
    color: Calm.ground
    PageHost {
        objectName: "slot"
        x: 10
        y: 10
        width: 240
        height: implicitHeight
        kind: AppNav.Page.GroupsSection
    }
}
)qml";

// A group list reply with one group of `unread` messages.
static QByteArray listWith(const QString &name, int unread)
{
    // The id is fixed because the large-count test finds its row by it, as groupRow_g-onlyone0001.
    const QJsonObject group{{QStringLiteral("id"), QStringLiteral("g-onlyone0001")},
                            {QStringLiteral("name"), name},
                            {QStringLiteral("role"), QStringLiteral("member")},
                            {QStringLiteral("memberCount"), 3},
                            {QStringLiteral("unread"), unread}};
    return QJsonDocument(QJsonObject{{QStringLiteral("groups"), QJsonArray{group}}}).toJson();
}

// QObject has to stay the first base, since moc expects it there. The fixture is inherited
// privately, so its helpers serve this class alone.
class TestGroupsSidebar : public QObject, GroupsViewFixture
{
    Q_OBJECT

    const QString section = QStringLiteral("groupsSidebarSection");
    // Only 1 takes the singular; 0 would read "0 new messages", so callers leave the phrase out
    // when nothing is unread.
    static QString newMessages(qint64 count)
    {
        return QString::number(count) + (count == 1 ? QStringLiteral(" new message") : QStringLiteral(" new messages"));
    }
    // The row's count capsule, when one was made: a row without a count makes none.
    static QQuickItem *badgeOf(QQuickItem *row)
    {
        if (row->objectName() == QLatin1String("countBadge"))
            return row;
        // Goes depth first through the visual children, so the capsule is found however deeply the
        // row nests it. Null means that no such item exists, not that one is hidden.
        for (QQuickItem *child : row->childItems()) {
            if (QQuickItem *found = badgeOf(child))
                return found;
        }
        return nullptr;
    }

private Q_SLOTS:
    // QTest drops the pattern when a test function ends, so it is set again before each one.
    // Warnings that start with qrc:, file:, QML or qml, as binding errors do, then fail the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }
    void cleanup() { stop(); }

    void listsTheGroupsWithTheirCounts()
    {
        QVERIFY(start());
        QVERIFY(load(sidebarView));
        QVERIFY(shown(section));
        QVERIFY(item(QStringLiteral("slot"))->height() > 100);
        qint64 total = 0;
        for (const TeamGroup &group : groups().groups()) {
            const QString row = QStringLiteral("groupRow_") + group.id;
            QVERIFY(shown(row));
            // Summed from the model so that the header check follows the sample data: counts of 2,
            // 0 and 5 would ask for "Groups, 7 new messages".
            total += group.unread;
            QCOMPARE(item(row)->property("count").toInt(), int(group.unread));
            QCOMPARE(item(row)->property("strong").toBool(), group.unread >= 1);
            // Looks for existence rather than visibility, because a count of 0 must leave the
            // capsule out of the tree.
            QCOMPARE(badgeOf(item(row)) != nullptr, group.unread >= 1);
            QCOMPARE(attached(row, "Accessible.name"),
                     group.unread >= 1 ? group.name + QStringLiteral(", ") + newMessages(group.unread) : group.name);
        }
        QCOMPARE(shown(QStringLiteral("groupsTotal")), total >= 1);
        QCOMPARE(attached(QStringLiteral("groupsHeader"), "Accessible.name"),
                 total >= 1 ? QStringLiteral("Groups, ") + newMessages(total) : QStringLiteral("Groups"));
        QVERIFY(!shown(QStringLiteral("groupsStatus")));
        QCOMPARE(attached(QStringLiteral("groupsNewGroup"), "Accessible.description"),
                 QStringLiteral("Makes a new group and opens it"));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/sidebar-rows")));

        QVERIFY(!groups().showCreate());
        QVERIFY(click(QStringLiteral("groupsNewGroup")));
        QVERIFY(groups().showCreate());
    }

    void aLargeCountIsCappedButReadInFull()
    {
        QVERIFY(start());
        // The reply has to be scripted before refreshList() asks for it. With 100 unread the
        // capsule shows "99+", while the row and the header still speak the full 100.
        f->server->scriptReply(QStringLiteral("/api/team/groups"), 200,
                               listWith(QStringLiteral("A rather long group name that wraps onto a second line"), 100));
        awaitTask(groups().refreshList());
        QVERIFY(load(sidebarView));
        const QString row = QStringLiteral("groupRow_g-onlyone0001");
        QTRY_VERIFY(shown(row));
        QCOMPARE(attached(row, "Accessible.name"),
                 QStringLiteral("A rather long group name that wraps onto a second line, 100 new messages"));
        QCOMPARE(text(QStringLiteral("countBadgeText")), QStringLiteral("99+"));
        QCOMPARE(attached(QStringLiteral("groupsHeader"), "Accessible.name"),
                 QStringLiteral("Groups, 100 new messages"));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/sidebar-many-unread")));
    }

    void saysWhenThereIsNothingToList()
    {
        QVERIFY(start());
        f->server->scriptReply(QStringLiteral("/api/team/groups"), 200,
                               QJsonDocument(QJsonObject{{QStringLiteral("groups"), QJsonArray{}}}).toJson());
        awaitTask(groups().refreshList());
        QVERIFY(groups().groups().isEmpty());
        QVERIFY(load(sidebarView));
        QVERIFY(shown(QStringLiteral("groupsStatus")));
        QCOMPARE(text(QStringLiteral("groupsStatusText")), QStringLiteral("No groups yet"));
        // An empty list that loaded well is no failure, so there is a status text but nothing to
        // retry.
        QVERIFY(!shown(QStringLiteral("groupsTryAgain")));
        QVERIFY(shown(QStringLiteral("groupsNewGroup")));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/sidebar-empty")));
    }

    void aFailedLoadOffersTryAgain()
    {
        QVERIFY(start());
        // Empties the list first, so that rows seen after Try again can only come from the new
        // load.
        f->server->scriptReply(QStringLiteral("/api/team/groups"), 200,
                               QJsonDocument(QJsonObject{{QStringLiteral("groups"), QJsonArray{}}}).toJson());
        awaitTask(groups().refreshList());
        f->server->scriptReply(QStringLiteral("/api/team/groups"), 500, QByteArray("{}"));
        awaitTask(groups().refreshList());
        QVERIFY(groups().listState().isFailed());
        QVERIFY(load(sidebarView));
        QCOMPARE(text(QStringLiteral("groupsStatusText")), groups().listState().text);
        QVERIFY(!groups().listState().text.isEmpty());
        QVERIFY(shown(QStringLiteral("groupsTryAgain")));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/sidebar-failed")));
        // No reply is scripted for this click: the test counts on the 500 being used up and the
        // server answering with its sample groups again.
        QVERIFY(click(QStringLiteral("groupsTryAgain")));
        QTRY_VERIFY(!groups().groups().isEmpty());
        QTRY_VERIFY(!shown(QStringLiteral("groupsStatus")));
        QVERIFY(shown(QStringLiteral("groupRow_") + kHarvest));
    }

    void signedOutKeepsTheRowsAndSaysSo()
    {
        QVERIFY(start());
        f->server->scriptReply(QStringLiteral("/api/team/groups"), 401,
                               QByteArray(R"({"reason":"unauthorized","error":"Sign in again."})"));
        awaitTask(groups().refreshList());
        // The 401 marks the model signed out but must not clear the rows it already had. The
        // status shown is the section's own sentence, not the reply's "Sign in again."
        QVERIFY(groups().signedOut());
        QVERIFY(load(sidebarView));
        QVERIFY(shown(QStringLiteral("groupRow_") + kHarvest));
        QCOMPARE(text(QStringLiteral("groupsStatusText")), QStringLiteral("Sign in again to see your groups."));
        QVERIFY(!shown(QStringLiteral("groupsTryAgain")));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/sidebar-signed-out")));
    }
};

VEZARU_TEST_GUI_MAIN(TestGroupsSidebar)
#include "tst_groupssidebar.moc"
