#include "JourneyCase.h"
#include "TestMain.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// A person works on a goal from the sidebar: ticks a step, moves one, looks
// at another goal with the first one's settings open, pauses the goal from
// its settings, resumes it, and finishes it. Each sheet closes once what it
// did went through.
class TestGoals : public JourneyCase
{
    Q_OBJECT

    static inline const QString launch = QStringLiteral("Launch the Northwind beta");
    static inline const QString lisbon = QStringLiteral("Save £3,000 for the Lisbon trip");
    static inline const QString settingsTitle = QStringLiteral("Goal settings");

    // The goal's record in the stand-in's plans; empty when it is not there.
    QJsonObject plan(const QString &goalId) const
    {
        const QJsonArray goals
            = journey.server->state().payload(QStringLiteral("goals")).value(QLatin1String("goals")).toArray();
        for (const QJsonValue &goal : goals) {
            if (goal.toObject().value(QLatin1String("id")).toString() == goalId)
                return goal.toObject();
        }
        return {};
    }
    QJsonObject task(const QString &goalId, const QString &taskId) const
    {
        const QJsonArray tasks = plan(goalId).value(QLatin1String("tasks")).toArray();
        for (const QJsonValue &task : tasks) {
            if (task.toObject().value(QLatin1String("id")).toString() == taskId)
                return task.toObject();
        }
        return {};
    }
    // The day the stand-in holds for a step, as it resolves its seed's "${day+n}".
    QString dayOf(const QString &goalId, const QString &taskId) const
    {
        return journey.server->state().resolve(task(goalId, taskId).value(QLatin1String("day"))).toString();
    }
    QString stateOf(const QString &goalId) const
    {
        return plan(goalId).value(QLatin1String("goal")).toObject().value(QLatin1String("state")).toString();
    }
    // Why the goal was closed ("paused", "done"), as the stand-in's plan keeps it.
    QString closedAs(const QString &goalId) const
    {
        return plan(goalId)
            .value(QLatin1String("goal"))
            .toObject()
            .value(QLatin1String("closed"))
            .toObject()
            .value(QLatin1String("why"))
            .toString();
    }

    static Find sidebarRow(const QString &title) { return {title, {}, QStringLiteral("Sidebar"), true}; }
    static Find heading(const QString &title) { return {title, QStringLiteral("heading")}; }
    static Find settingsSheet() { return {settingsTitle, QStringLiteral("dialog")}; }

    // Shows now, without scrolling: what a person sees the moment it appears.
    bool showsWithoutScrolling(const Find &find)
    {
        return journey.waitFor(find.describe() + QStringLiteral(" in view"),
                               [&](const AtspiTree &tree) { return journey.locate(tree, find) >= 0; }, 10000);
    }
    // Opens a goal from the sidebar and waits for its page's title.
    bool openFromSidebar(const QString &title)
    {
        return journey.press(sidebarRow(title)) && journey.waitShows(heading(title));
    }
    bool openSettings()
    {
        return journey.pressUntil(Find::button(settingsTitle), QStringLiteral("the settings sheet"),
                                  [&](const AtspiTree &tree) { return journey.locate(tree, settingsSheet()) >= 0; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp(), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
    }

    void aGoal()
    {
        // The goal from the sidebar.
        QVERIFY2(openFromSidebar(launch), journey.why());

        // Tick a coming step: the service hears it, the row says it is done.
        const QString staging = QStringLiteral("Post the staging link to the launch team");
        // A press while the rows settle is held back ("One moment"): press again.
        QVERIFY2(journey.pressUntil(Find::words(staging), QStringLiteral("the tick to go out"),
                                    [&](const AtspiTree &) {
                                        return journey.sent(QStringLiteral("/api/dash/goal-task-set")) > 0;
                                    }),
                 journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to hold the step done"),
                                 [&](const AtspiTree &) {
                                     return task(QStringLiteral("g-launch"), QStringLiteral("t-staging"))
                                                .value(QLatin1String("status"))
                                                .toString()
                                         == u"done";
                                 }),
                 journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/goal-task-set")), 1);
        // Its row leaves "Coming up" once the tick has shown.
        QVERIFY2(journey.waitGone({staging, QStringLiteral("list item"), {}, true}), journey.why());

        // Move the other goal's step of today to tomorrow, from its top card.
        QVERIFY2(openFromSidebar(lisbon), journey.why());
        const QString wasDay = dayOf(QStringLiteral("g-lisbon"), QStringLiteral("m-move"));
        QVERIFY2(journey.pressUntil(Find::button(QStringLiteral("Move to tomorrow")), QStringLiteral("the move to go out"),
                                    [&](const AtspiTree &) {
                                        return journey.sent(QStringLiteral("/api/dash/goal-task-set")) > 1;
                                    }),
                 journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to hold the step on the next day"),
                                 [&](const AtspiTree &) {
                                     const QString day = dayOf(QStringLiteral("g-lisbon"), QStringLiteral("m-move"));
                                     journey.saw(day);
                                     return QDate::fromString(day, Qt::ISODate)
                                         == QDate::fromString(wasDay, Qt::ISODate).addDays(1);
                                 }),
                 journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/goal-task-set")), 2);
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Move to another day"))), journey.why());
        QVERIFY2(openFromSidebar(launch), journey.why());

        // The whole plan open, read down to its end.
        QVERIFY2(journey.press(Find::button(QStringLiteral("See the whole plan"))), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Hide the whole plan"))), journey.why());
        QVERIFY2(journey.waitShows(Find::words(staging + QStringLiteral(", Done"))), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Send the beta invitations")).last()), journey.why());

        // Settings open, the sidebar opens another goal: that goal shows, from
        // its top, with its own plan folded, and no sheet of the first one.
        QVERIFY2(openSettings(), journey.why());
        QVERIFY2(openFromSidebar(lisbon), journey.why());
        QVERIFY2(journey.waitGone(settingsSheet()), journey.why());
        QVERIFY2(showsWithoutScrolling(heading(lisbon)), journey.why());
        // Its own plan folded: the toggle offers to open it (it may sit below the fold).
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("See the whole plan"))), journey.why());

        // Back to the first goal; pause it from its settings.
        QVERIFY2(openFromSidebar(launch), journey.why());
        QVERIFY2(openSettings(), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Pause"))), journey.why());
        // The question appears where the person looks.
        QVERIFY2(showsWithoutScrolling(Find::button(QStringLiteral("Pause it"))), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Pause it"))), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to hold the goal paused"),
                                 [&](const AtspiTree &) { return journey.served(QStringLiteral("/api/dash/goal-close")) == 1; }),
                 journey.why());
        QVERIFY2(journey.waitGone(settingsSheet()), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Paused. ") + launch)), journey.why());
        QVERIFY2(journey.waitGone(sidebarRow(launch)), journey.why());
        QCOMPARE(stateOf(QStringLiteral("g-launch")), QStringLiteral("archived"));
        QCOMPARE(closedAs(QStringLiteral("g-launch")), QStringLiteral("paused"));

        // It waits on Wins; its page says it is paused, and Resume brings it back.
        QVERIFY2(journey.press(Find::button(QStringLiteral("Wins"))), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Open"))), journey.why());
        QVERIFY2(journey.waitShows(heading(launch)), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("Paused"))), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Resume"))), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to hold the goal active again"),
                                 [&](const AtspiTree &) { return stateOf(QStringLiteral("g-launch")) == u"active"; }),
                 journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/goal-reopen")), 1);
        QVERIFY2(journey.waitShows(sidebarRow(launch)), journey.why());
        QVERIFY2(journey.waitShows(Find::button(settingsTitle)), journey.why());

        // Done closes the settings.
        QVERIFY2(openSettings(), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Done"))), journey.why());
        QVERIFY2(journey.waitGone(settingsSheet(), 10000), journey.why());

        // Finish it: the question in view, then the plaque's "Save and close" closes it all.
        QVERIFY2(openSettings(), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Finish ") + launch)), journey.why());
        QVERIFY2(showsWithoutScrolling(Find::button(QStringLiteral("Finish it"))), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Finish it"))), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Save and close"))), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to hold the goal done"),
                                 [&](const AtspiTree &) { return journey.served(QStringLiteral("/api/dash/goal-close")) == 2; }),
                 journey.why());
        QCOMPARE(closedAs(QStringLiteral("g-launch")), QStringLiteral("done"));
        QVERIFY2(journey.waitGone(settingsSheet()), journey.why());
        QVERIFY2(journey.waitGone(Find::button(QStringLiteral("Save and close"))), journey.why());
        QVERIFY2(journey.waitGone(Find::words(QStringLiteral("This goal is not on your list any more."))), journey.why());
        QVERIFY2(journey.waitGone(sidebarRow(launch)), journey.why());
    }
};

VEZARU_TEST_MAIN(TestGoals)
#include "tst_goals.moc"
