#include "HomeViewFixture.h"
#include "TestMain.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"
#include "decisions/UndoCoordinator.h"

#include <QJsonArray>
#include <QRegularExpression>

// The goal lines the home page places: the Monday line right under the
// header, and the body of a setup card in the assistant's card, whose two
// buttons reach the card's own actions. Light and dark pictures of each.
class TestGoalLines : public QObject, public HomeViewFixture
{
    Q_OBJECT

    QJsonObject &crew() { return f->server->state().payload(QStringLiteral("crew")); }
    // The first day on or after the model's today that is the given weekday (1 = Monday).
    QString nextDay(int weekday)
    {
        QDate day = QDate::fromString(model().clock().dayString(model().clock().now()), Qt::ISODate);
        while (day.dayOfWeek() != weekday)
            day = day.addDays(1);
        return day.toString(Qt::ISODate);
    }
    // Everything before `itemId` goes to the end of today's list.
    void bringFirst(const QString &itemId)
    {
        for (int guard = 0; guard < 20 && model().laterItems().first().id() != itemId; ++guard)
            model().putOff(model().laterItems().first());
        QCOMPARE(model().home()->cardItemId(), itemId);
    }

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        makeSignedInModel();
    }
    void cleanup() { dropViewAndModel(); }

    void mondayLineUnderTheHeader()
    {
        crew().insert("today", nextDay(1));
        awaitTask(model().refresh());
        QVERIFY(load());
        QTRY_VERIFY(shown(QStringLiteral("mondayLine")));
        QVERIFY(
            text(QStringLiteral("mondayLine")).startsWith(QStringLiteral("Last week: 7 steps done across 3 goals.")));
        // Directly under the header: the column's spacing between them, nothing else.
        QQuickItem *header = harness->item(QStringLiteral("homeHeader"));
        QVERIFY(header);
        const qreal headerBottom = header->mapToScene(QPointF(0, header->height())).y();
        const qreal lineTop = sceneY(QStringLiteral("mondayLine"));
        QVERIFY2(lineTop > headerBottom && lineTop <= headerBottom + 18 + 1,
                 qPrintable(QStringLiteral("%1 after %2").arg(lineTop).arg(headerBottom)));
        pictures(QStringLiteral("monday-line"));

        // Any other day: nothing, and no space taken.
        crew().insert("today", nextDay(2));
        awaitTask(model().refresh());
        QTRY_VERIFY(!shown(QStringLiteral("mondayLine")));
        QCOMPARE(harness->item(QStringLiteral("homeMondaySlot"))->height(), 0.0);
    }

    void setupCardAnswerAndLater()
    {
        // Waiting drafts would be counted on the card instead.
        for (const QString &pid : QStringList{"dr-5c01d8", "dr-7f3a1c", "dr-2b9e44", "dr-91d2e0"})
            model().undo()->later(pid);
        QJsonObject chief = crew().value("chief").toObject();
        QJsonArray items = chief.value("items").toArray();
        items.prepend(QJsonObject{{"kind", "setup"}, {"goalId", "g-lisbon"}});
        chief.insert("items", items);
        crew().insert("chief", chief);
        awaitTask(model().refresh());
        const QString itemId = QStringLiteral("u:g-lisbon");
        bringFirst(itemId);
        QVERIFY(load());
        QTRY_VERIFY(shown(QStringLiteral("chiefSetup")));
        // The body's heading stands in for the card's title.
        QVERIFY(!shown(QStringLiteral("chiefTitle")));
        const QString helper = model().crewGoal(QStringLiteral("g-lisbon"))->helper.name;
        QCOMPARE(text(QStringLiteral("setupHeading")),
                 QString(QStringLiteral("Answer ") + helper + QStringLiteral("'s questions")));
        QCOMPARE(text(QStringLiteral("setupAnswer")), QString(QStringLiteral("Answer ") + helper));
        QCOMPARE(text(QStringLiteral("setupLater")), QStringLiteral("Later"));
        pictures(QStringLiteral("setup-card"));

        // "Later" moves the item to the end of today's list; the card shows the next.
        QVERIFY(harness->click(QStringLiteral("setupLater")));
        QTRY_VERIFY(model().home()->cardItemId() != itemId);
        QCOMPARE(model().laterItems().last().id(), itemId);
        QTRY_VERIFY(!shown(QStringLiteral("chiefSetup")));

        // Brought back, its answer button opens the goal at the helper's questions.
        bringFirst(itemId);
        QTRY_VERIFY(shown(QStringLiteral("setupAnswer")));
        QVERIFY(harness->click(QStringLiteral("setupAnswer")));
        QTRY_VERIFY(!model().route().isEmpty());
        QCOMPARE(model().route().last(), Route::goal(QStringLiteral("g-lisbon")));
        QCOMPARE(model().goalsArea()->questionScrollGoal(), std::optional<QString>(QStringLiteral("g-lisbon")));
    }
};

VEZARU_TEST_GUI_MAIN(TestGoalLines)
#include "tst_goallines.moc"
