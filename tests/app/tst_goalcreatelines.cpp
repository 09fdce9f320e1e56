#include "AppModelFixture.h"
#include "TestMain.h"
#include "app/home/ChiefCard.h"
#include "app/home/ChiefItemState.h"
#include "app/goals/GoalCreateLines.h"
#include "app/home/HomeArea.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

// The lines about goals under way: the home page's Monday line and the words
// of a setup card, against the stand-in's home payload changed case by case.
class TestGoalCreateLines : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    AppModel &model() { return *f->model; }
    QJsonObject &crew() { return f->server->state().payload(QStringLiteral("crew")); }
    // The nested object comes out as a copy and has to be written back to count. An undefined
    // value removes the key, which is how a case serves no last week at all.
    void setChief(const QString &key, const QJsonValue &value)
    {
        QJsonObject chief = crew().value("chief").toObject();
        if (value.isUndefined())
            chief.remove(key);
        else
            chief.insert(key, value);
        crew().insert("chief", chief);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        model().setHomeAvailable(true);
    }
    void cleanup() { f.reset(); }

    void mondayLine_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("lastWeek"); // JSON; empty: none
        QTest::addColumn<bool>("otherLine");
        QTest::addColumn<QString>("line");
        // Shared by the cases that differ in one other condition, so an empty line there has a
        // single cause. Its best week lies in the same year as the served day, so the month stands
        // without a year.
        const QString good = R"({"steps": 7, "goals": 3, "good": true, "bestSince": "2025-01"})";
        QTest::newRow("monday") << "2025-03-10" << good << false
                                << "Last week: 7 steps done across 3 goals. Your best week since January.";
        // One step and one goal take their own wording, and without bestSince the second sentence
        // is dropped.
        QTest::newRow("one step, no best")
            << "2025-03-10"
            << R"({"steps": 1, "goals": 1, "good": true})" << false << "Last week: 1 step done on one goal.";
        // November 2024 lies in a year before the served day, so the year is named.
        QTest::newRow("best in an earlier year")
            << "2025-03-10"
            << R"({"steps": 4, "goals": 2, "good": true, "bestSince": "2024-11"})" << false
            << "Last week: 4 steps done across 2 goals. Your best week since November 2024.";
        // The days on both sides of Monday, March 10, so the line is held to that one day.
        QTest::newRow("tuesday") << "2025-03-11" << good << false << "";
        QTest::newRow("sunday") << "2025-03-09" << good << false << "";
        QTest::newRow("other line showing") << "2025-03-10" << good << true << "";
        QTest::newRow("no last week") << "2025-03-10"
                                      << "" << false << "";
        // The case with one step also lacks bestSince and still gets a line, so it is the false
        // "good" that silences this one.
        QTest::newRow("not a good week") << "2025-03-10"
                                         << R"({"steps": 7, "goals": 3, "good": false})" << false << "";
        // Zero steps give no line even though the week is marked good.
        QTest::newRow("nothing done") << "2025-03-10"
                                      << R"({"steps": 0, "goals": 0, "good": true})" << false << "";
        // The day is read as a date, so the weekday's name does not count as one.
        QTest::newRow("unreadable day") << "Monday" << good << false << "";
    }
    void mondayLine()
    {
        QFETCH(QString, today);
        QFETCH(QString, lastWeek);
        QFETCH(bool, otherLine);
        QFETCH(QString, line);
        // The day is part of the payload, so the result does not depend on the date of the machine
        // that runs the test.
        crew().insert("today", today);
        setChief(QStringLiteral("lastWeek"),
                 lastWeek.isEmpty() ? QJsonValue(QJsonValue::Undefined)
                                    : QJsonValue(QJsonDocument::fromJson(lastWeek.toUtf8()).object()));
        // Built before the refresh, so it has to pick up the payload when the store changes.
        GoalCreateLines lines(model().goalsArea());
        lines.setOtherLineShowing(otherLine);
        awaitTask(model().refresh());
        QCOMPARE(lines.mondayLine(), line);
    }

    // Nothing before the home payload loads; the line follows the store as it
    // changes and as the page's other line comes and goes.
    void mondayLineFollowsTheHomeStore()
    {
        crew().insert("today", QStringLiteral("2025-03-10"));
        GoalCreateLines lines(model().goalsArea());
        QSignalSpy changed(&lines, &GoalCreateLines::changed);
        QCOMPARE(lines.mondayLine(), QString());
        awaitTask(model().refresh());
        // One refresh may signal more than once, so the test asks for at least one signal and no
        // exact number.
        QVERIFY(!changed.isEmpty());
        QVERIFY(lines.mondayLine().startsWith(QStringLiteral("Last week: 7 steps done across 3 goals.")));
        lines.setOtherLineShowing(true);
        QCOMPARE(lines.mondayLine(), QString());
        // Lifted before the day changes; otherwise the other line could be what keeps the text
        // empty on Tuesday.
        lines.setOtherLineShowing(false);
        crew().insert("today", QStringLiteral("2025-03-11"));
        // Cleared after the switches above, so only a signal from the coming refresh can satisfy
        // the check.
        changed.clear();
        awaitTask(model().refresh());
        QVERIFY(!changed.isEmpty());
        QCOMPARE(lines.mondayLine(), QString());
        // Signed out: the store is gone, and so is the line.
        crew().insert("today", QStringLiteral("2025-03-10"));
        // Back to Monday first: signing out has to take away a line that was there, or the empty
        // text would prove nothing.
        awaitTask(model().refresh());
        QVERIFY(!lines.mondayLine().isEmpty());
        awaitTask(model().signOut(false));
        QCOMPARE(lines.mondayLine(), QString());
    }

    // A setup card names the helper only with faces on; a goal the payload no
    // longer holds shows no body.
    void setupCardWords_data()
    {
        QTest::addColumn<QString>("goalId");
        QTest::addColumn<bool>("facesOn");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("answer");
        QTest::newRow("faces on") << "g-launch" << true << true << "Answer Mira's questions"
                                  << "Answer Mira";
        QTest::newRow("faces off") << "g-launch" << false << true << "Answer the helper's questions"
                                   << "Answer the questions";
        // The words are left empty because the test stops before it compares them.
        QTest::newRow("goal gone") << "g-gone" << true << false << ""
                                   << "";
    }
    void setupCardWords()
    {
        QFETCH(QString, goalId);
        QFETCH(bool, facesOn);
        QFETCH(bool, found);
        QFETCH(QString, heading);
        QFETCH(QString, answer);
        QJsonArray items = crew().value("chief").toObject().value("items").toArray();
        items.prepend(QJsonObject{{"kind", "setup"}, {"goalId", goalId}});
        setChief(QStringLiteral("items"), items);
        QJsonObject viewer = crew().value("viewer").toObject();
        viewer.insert("facesOn", facesOn);
        crew().insert("viewer", viewer);
        awaitTask(model().refresh());
        ChiefItemState card(model().home()->chief());
        // A setup item's id is "u:" and the goal's id, so g-launch becomes "u:g-launch".
        card.setItemId(QStringLiteral("u:") + goalId);
        // The kind comes from the item and holds even for the missing goal; only settingUp tells
        // whether the goal was found.
        QCOMPARE(card.kind(), ChiefItemState::Kind::SetupItem);
        QCOMPARE(card.settingUp(), found);
        if (!found)
            return;
        QCOMPARE(card.title(), heading);
        QCOMPARE(card.answerLabel(), answer);
        // A fixed word of the card, the same with faces on or off.
        QCOMPARE(ChiefCard::laterWord, QStringLiteral("Later"));
    }
};

VEZARU_TEST_MAIN(TestGoalCreateLines)
#include "tst_goalcreatelines.moc"
