#include "JourneyCase.h"
#include "TestMain.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// A person on the keyboard starts a goal from the home page, draws another
// helper for it and keeps that one; looks back on a finished goal from the
// Wins shelf; and, with the window in its tab layout, moves a step to a day
// picked on the calendar and adds a step to the new goal, from the Goals tab.
class TestNewGoal : public JourneyCase
{
    Q_OBJECT
    QString goalId;

    static inline const QString words = QStringLiteral("plant a herb garden on the balcony");
    static inline const QString title = QStringLiteral("Plant a herb garden on the balcony");
    static inline const QString lisbon = QStringLiteral("Save £3,000 for the Lisbon trip");
    static inline const QString alert = QStringLiteral("Set a price alert for Lisbon flights");
    static inline const QString spanish = QStringLiteral("Finish the Spanish A2 course");

    static Find heading(const QString &text) { return {text, QStringLiteral("heading")}; }
    static Find dialog(const QString &text) { return {text, QStringLiteral("dialog")}; }
    static Find sidebarRow(const QString &text) { return {text, {}, QStringLiteral("Sidebar"), true}; }
    // A step row of the Goals tab: its name starts with the step's title.
    static Find stepRow(const QString &step) { return {step, QStringLiteral("list item"), {}, true}; }

    bool shows(const AtspiTree &tree, const Find &find) const { return journey.locate(tree, find) >= 0; }
    // The control that has the keyboard, as a screen reader names it.
    QString focusedName()
    {
        const AtspiTree now = journey.tree();
        const int at = now.focused();
        return at < 0 ? QString() : now.nodes.at(at).name;
    }
    // Presses `keys` (an arrow) until the focus lands on the control, at most `most` times.
    bool arrowTo(const Find &find, const QString &keys, int most)
    {
        for (int i = 0; i < most; ++i) {
            if (!journey.key(keys))
                return false;
            if (journey.waitFor(find.describe(), [&](const AtspiTree &tree) {
                    const int at = tree.focused();
                    return at >= 0 && at == journey.locate(tree, find);
                }, 1500))
                return true;
        }
        return journey.fail(QStringLiteral("%1 never took %2; the focus is on “%3”")
                                .arg(keys, find.describe(), focusedName()));
    }
    // Tabs to the "Add a step" of the plan card titled `card`: the first one
    // after the card's title in reading order.
    bool tabToAddStepOf(const QString &card)
    {
        for (int i = 0; i < 80; ++i) {
            if (!journey.key(QStringLiteral("Tab")))
                return false;
            QTest::qWait(150);
            const AtspiTree now = journey.tree();
            const int focused = now.focused();
            if (focused < 0 || now.nodes.at(focused).name != QLatin1String("Add a step"))
                continue;
            for (int at = focused - 1; at >= 0; --at) {
                if (now.nodes.at(at).role == QLatin1String("heading") && now.nodes.at(at).name == card)
                    return true;
                if (now.nodes.at(at).name == QLatin1String("Add a step"))
                    break;
            }
        }
        return journey.fail(QStringLiteral("Tab never reached the “Add a step” of “%1”").arg(card));
    }

    QJsonObject crewGoal(const QString &id) const
    {
        const QJsonArray goals
            = journey.server->state().payload(QStringLiteral("crew")).value(QLatin1String("goals")).toArray();
        for (const QJsonValue &goal : goals) {
            if (goal.toObject().value(QLatin1String("id")).toString() == id)
                return goal.toObject();
        }
        return {};
    }
    QString crewGoalId(const QString &goalTitle) const
    {
        const QJsonArray goals
            = journey.server->state().payload(QStringLiteral("crew")).value(QLatin1String("goals")).toArray();
        for (const QJsonValue &goal : goals) {
            if (goal.toObject().value(QLatin1String("title")).toString() == goalTitle)
                return goal.toObject().value(QLatin1String("id")).toString();
        }
        return {};
    }
    QJsonArray tasks(const QString &id) const
    {
        const QJsonArray plans
            = journey.server->state().payload(QStringLiteral("goals")).value(QLatin1String("goals")).toArray();
        for (const QJsonValue &plan : plans) {
            if (plan.toObject().value(QLatin1String("id")).toString() == id)
                return plan.toObject().value(QLatin1String("tasks")).toArray();
        }
        return {};
    }
    // The day the stand-in holds for a step, as it resolves its seed's "${day+n}".
    QString dayOf(const QString &planId, const QString &taskId) const
    {
        for (const QJsonValue &task : tasks(planId)) {
            if (task.toObject().value(QLatin1String("id")).toString() == taskId)
                return journey.server->state().resolve(task.toObject().value(QLatin1String("day"))).toString();
        }
        return {};
    }
    QDate today() const { return journey.server->state().today(); }
    // A day as the step rows and the calendar say it.
    static QString shortDay(const QDate &day) { return QLocale(QLocale::English).toString(day, u"ddd, MMM d"); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(journey.setUp(), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.signIn(), journey.why());
        QVERIFY2(journey.waitShows(sidebarRow(lisbon)), journey.why());
    }

    // From the home page's "New goal": the sheet opens with the keyboard in
    // its field; the words go out with Start, the stand-in proposes a helper,
    // "Try another" draws the next one, and Keep keeps it. The sheet closes on
    // the new goal's page, and the goal is in the sidebar.
    void startANewGoal()
    {
        QVERIFY2(journey.keyboardTo(), journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("New goal")), 40), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        const Find sheet = dialog(QStringLiteral("Give Juniper a new goal"));
        QVERIFY2(journey.waitShows(sheet), journey.why());
        const Find field = Find::field(QStringLiteral("What do you want done?"), sheet.name);
        QVERIFY2(journey.hasKeyboard(field), journey.why());
        QVERIFY2(journey.audit(QStringLiteral("the new-goal sheet")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the new-goal sheet"), sheet), journey.why());
        QVERIFY2(journey.focus(field), journey.why());

        QVERIFY2(journey.type(words), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the words in the field"),
                                 [&](const AtspiTree &) { return journey.textOf(field) == words; }),
                 journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Start"), sheet.name), 6), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());

        // The stand-in started the goal and proposes its first helper.
        QVERIFY2(journey.waitShows(heading(QStringLiteral("Meet Wren. An AI helper for ") + title + u'.')),
                 journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/goal-create")), 1);
        goalId = crewGoalId(title);
        QVERIFY2(!goalId.isEmpty(), qPrintable(journey.requests()));
        QVERIFY2(journey.audit(QStringLiteral("meeting the helper")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("meeting the helper"), sheet), journey.why());

        // Another helper, then keep that one.
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Try another"), sheet.name), 8), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitShows(heading(QStringLiteral("Meet Otto. An AI helper for ") + title + u'.')),
                 journey.why());
        QCOMPARE(crewGoal(goalId).value(QLatin1String("helper")).toObject().value(QLatin1String("name")).toString(),
                 QStringLiteral("Otto"));
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Keep Otto"), sheet.name), 8), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitGone(sheet), journey.why());
        QVERIFY2(journey.waitShows(heading(title)), journey.why());
        QVERIFY2(journey.waitShows(sidebarRow(title)), journey.why());

        // The stand-in holds the goal with the kept helper, met; nothing was thrown away.
        QCOMPARE(journey.served(QStringLiteral("/api/dash/goal-helper")), 2);
        const QJsonObject helper = crewGoal(goalId).value(QLatin1String("helper")).toObject();
        QCOMPARE(helper.value(QLatin1String("name")).toString(), QStringLiteral("Otto"));
        QVERIFY(helper.value(QLatin1String("met")).toBool());
    }

    // The Wins shelf from the sidebar: the finished goal's plaque turns over
    // with the keyboard, and its back opens the goal's page, read-only.
    void lookBackOnAFinishedGoal()
    {
        QVERIFY2(journey.keyboardTo(), journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Wins"), QStringLiteral("Sidebar")), 40), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        const Find sheet = dialog(QStringLiteral("Wins"));
        QVERIFY2(journey.waitShows(sheet), journey.why());
        QVERIFY2(journey.audit(QStringLiteral("the Wins sheet")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the Wins sheet"), sheet), journey.why());
        const Find plaque = Find::buttonWith(spanish, sheet.name);
        QVERIFY2(journey.tabTo(plaque, 6), journey.why());
        QVERIFY2(journey.key(QStringLiteral("space")), journey.why());
        const Find open = Find::button(QStringLiteral("See the plan and messages"), sheet.name);
        QVERIFY2(journey.waitShows(open), journey.why());
        QVERIFY2(journey.tabTo(open, 4), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitGone(sheet), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("This goal is finished."))), journey.why());
        QVERIFY2(journey.waitShows(heading(spanish)), journey.why());
        QVERIFY2(journey.audit(QStringLiteral("the finished goal's page")), journey.why());
    }

    // The window in its tab layout (the stand-in serves no home): the Goals
    // tab from its key. A step moves to a day picked on the calendar with the
    // arrow keys; a step joins the new goal's plan. Escape closes each dialog
    // unused, sending nothing.
    void stepsOnTheGoalsTab()
    {
        QVERIFY2(journey.quit(), journey.why());
        journey.server->state().setServesHome(false);
        QVERIFY2(journey.launch(), journey.why());
        // The window starts locked: the owner's password opens it.
        QVERIFY2(journey.unlock(Find::words(QStringLiteral("Today"))), journey.why());
        QVERIFY2(journey.key(QStringLiteral("ctrl+2")), journey.why());
        QVERIFY2(journey.waitShows(heading(lisbon)), journey.why());
        QVERIFY2(journey.waitShows(heading(title)), journey.why());
        QVERIFY2(journey.audit(QStringLiteral("the Goals tab")), journey.why());

        // The step's move control opens its day choices; "Pick a day" the calendar.
        const QDate was = QDate::fromString(dayOf(QStringLiteral("g-lisbon"), QStringLiteral("m-alert")), Qt::ISODate);
        QVERIFY2(was.isValid(), "the step has no day in the stand-in");
        const Find move = {QStringLiteral("Move ") + alert + QStringLiteral(" to another day")};
        QVERIFY2(journey.tabTo(move, 60), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        // The menu opens with the keyboard on its first choice; the arrows walk down.
        const Find pick = Find::button(QStringLiteral("Pick a day"), QStringLiteral("Move to a day"));
        QVERIFY2(journey.waitShows(pick), journey.why());
        QVERIFY2(journey.hasKeyboard(Find::button(QStringLiteral("Today, ") + shortDay(today()), QStringLiteral("Move to a day"))),
                 journey.why());
        QVERIFY2(journey.audit(QStringLiteral("the day choices")), journey.why());
        QVERIFY2(arrowTo(pick, QStringLiteral("Down"), 4), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        const Find moveSheet = dialog(QStringLiteral("Move to a day"));
        QVERIFY2(journey.waitShows(moveSheet), journey.why());
        QVERIFY2(journey.waitShows(Find::words(alert, moveSheet.name)), journey.why());
        QVERIFY2(journey.audit(QStringLiteral("the move dialog")), journey.why());

        // The calendar opens on the step's day; two days on with the arrow.
        const QString longDay = QLocale(QLocale::English).toString(was, u"dddd, MMMM d");
        QVERIFY2(journey.tabTo({longDay, {}, moveSheet.name}, 8), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Right")) && journey.key(QStringLiteral("Right")), journey.why());
        const QDate picked = was.addDays(2);
        QVERIFY2(journey.hasKeyboard({QLocale(QLocale::English).toString(picked, u"dddd, MMMM d"), {}, moveSheet.name}),
                 journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Move it here"), moveSheet.name), 4), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitGone(moveSheet), journey.why());
        QVERIFY2(journey.waitFor(QStringLiteral("the stand-in to hold the step on the picked day"),
                                 [&](const AtspiTree &) {
                                     const QString day = dayOf(QStringLiteral("g-lisbon"), QStringLiteral("m-alert"));
                                     journey.saw(day);
                                     return day == picked.toString(Qt::ISODate);
                                 }),
                 journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/goal-task-set")), 1);
        QVERIFY2(journey.waitShows(stepRow(alert + QStringLiteral(", ") + shortDay(picked))), journey.why());

        // The calendar again, closed with Escape: nothing goes out.
        QVERIFY2(journey.tabTo(move, 60), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitShows(pick), journey.why());
        QVERIFY2(arrowTo(pick, QStringLiteral("Down"), 4), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitShows(moveSheet), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Escape")), journey.why());
        QVERIFY2(journey.waitGone(moveSheet), journey.why());
        QCOMPARE(journey.sent(QStringLiteral("/api/dash/goal-task-set")), 1);

        // A first step for the new goal, on a day two on from today.
        // Every card has one: the one under the new goal's title.
        QVERIFY2(tabToAddStepOf(title), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        const Find addSheet = dialog(QStringLiteral("Add a step"));
        QVERIFY2(journey.waitShows(addSheet), journey.why());
        QVERIFY2(journey.waitShows({title, QStringLiteral("label"), addSheet.name}), journey.why());
        const Find stepField = Find::field(QStringLiteral("What is the step?"), addSheet.name);
        QVERIFY2(journey.hasKeyboard(stepField), journey.why());
        QVERIFY2(journey.audit(QStringLiteral("the add dialog")), journey.why());
        QVERIFY2(journey.tabRound(QStringLiteral("the add dialog"), addSheet), journey.why());
        QVERIFY2(journey.focus(stepField), journey.why());
        const QString step = QStringLiteral("Buy basil, mint and thyme seedlings");
        QVERIFY2(journey.type(step), journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Next day"), addSheet.name), 6), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")) && journey.key(QStringLiteral("Return")), journey.why());
        const QDate due = today().addDays(2);
        QVERIFY2(journey.waitShows(Find::words(QLocale(QLocale::English).toString(due, u"ddd, MMM d, yyyy"),
                                               addSheet.name)),
                 journey.why());
        QVERIFY2(journey.tabTo(Find::button(QStringLiteral("Add step"), addSheet.name), 4), journey.why());
        QVERIFY2(journey.key(QStringLiteral("Return")), journey.why());
        QVERIFY2(journey.waitGone(addSheet), journey.why());
        QCOMPARE(journey.served(QStringLiteral("/api/dash/goal-task-add")), 1);
        const QJsonArray added = tasks(goalId);
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.at(0).toObject().value(QLatin1String("title")).toString(), step);
        QCOMPARE(added.at(0).toObject().value(QLatin1String("day")).toString(), due.toString(Qt::ISODate));
        QVERIFY2(journey.waitShows(stepRow(step + QStringLiteral(", ") + shortDay(due))), journey.why());
    }
};

VEZARU_TEST_MAIN(TestNewGoal)
#include "tst_newgoal.moc"
