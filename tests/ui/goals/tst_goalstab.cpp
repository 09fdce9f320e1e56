/*
 * Hosts the Goals tab, the home grid or a goal's destination as a small piece of QML, so that each
 * is tested without the rest of the program around it. A test acts on items by object name and
 * follows a write from the page to the test server, or into the model. Some states are set up by
 * changing the model's payload or by a call to the service: archived goals, a cap of 3, a paused
 * goal. Where a list has just appeared or moved, quiet() comes before the next tap, because the
 * tap guard would hold that tap off. Refusals are scripted for one request, so the same button
 * succeeds when it is pressed again.
 */
#include "GoalPageViewTest.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/conversation/ConversationArea.h"
#include "app/goals/GoalsArea.h"
#include "goals/GoalSchedule.h"
#include "goals/Plan.h"

#include <QAccessible>

// The Goals tab against the stand-in: plan cards with their groups, a tick
// and a move from a step row, the move and add dialogs, the home goal grid
// with its status words and the note at the goal cap, and the page of a goal
// closed through the service.
class TestGoalsTab : public GoalPageViewTest
{
    Q_OBJECT

    bool host(const QByteArray &body, int width = 820, int height = 900)
    {
        // Each call makes a new harness, so one test can show two pages in turn. The model in f is
        // left as it is.
        harness = std::make_unique<QmlHarness>();
        // The window's background, so a dark picture is dark all over.
        QByteArray qml = "import QtQuick\nimport VadiziRO\nItem {\n width: %1\n height: %2\n"
                         " CalmBackground { anchors.fill: parent }\n";
        // The size goes in before the body is joined on, so a %1 in the body would be left alone.
        // host("GoalsTab {}") gives an Item of 820 by 900 with the background first and the tab
        // drawn over it.
        qml.replace("%1", QByteArray::number(width)).replace("%2", QByteArray::number(height));
        if (!harness->loadData(qml + body + "\n}\n")) {
            // The QML errors go to the log and the caller's QVERIFY ends the test, so a body that
            // does not load is not taken for a page with items missing.
            qWarning() << harness->errors();
            return false;
        }
        return true;
    }
    bool openTab() { return host("GoalsTab {}"); }
    // Read from the model's clock, so that days worked out in a test match those the page works
    // out.
    QString today() { return f->model->clock().today(); }
    // A missing item and a hidden one both give false. Where the difference matters, the tests ask
    // harness->item() itself.
    bool shown(const QString &name)
    {
        QQuickItem *found = harness->item(name);
        return found && found->isVisible();
    }
    // Lets the tap guard's quiet period after a list moved run out.
    void quiet()
    {
        // Five rounds of 0.5 move the test clock on by 2.5, and the short waits let events and
        // timers run in between.
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(30);
            f->clock->advance(0.5);
        }
    }

private Q_SLOTS:
    void init() { setUpPage(); }
    void cleanup() { tearDownPage(); }

    // Reads the launch card as it first appears, then opens its done steps and closes with how a
    // done row differs from an open one.
    void planCards()
    {
        QVERIFY(openTab());
        QTRY_VERIFY(shown(QStringLiteral("planCard_g-launch")));
        QVERIFY(shown(QStringLiteral("planCard_g-lisbon")));
        QCOMPARE(text(QStringLiteral("planShortName_g-launch")), QStringLiteral("Beta launch"));
        // The one finished step counted here is the same one that "Show 1 done" offers further
        // down.
        QVERIFY(text(QStringLiteral("planSummary_g-launch")).startsWith(QStringLiteral("1 of ")));
        QVERIFY(text(QStringLiteral("planSummary_g-launch")).contains(QStringLiteral(" · by ")));
        // Yesterday's step is overdue, in the alert colour; today's shows no day.
        QTRY_VERIFY(shown(QStringLiteral("groupHeader_g-launch_overdue")));
        QCOMPARE(harness->property(QStringLiteral("groupHeader_g-launch_overdue"), "color").value<QColor>(),
                 calm_()->alert());
        QCOMPARE(text(QStringLiteral("taskMeta_t-staging")), QStringLiteral("5 min"));
        QCOMPARE(text(QStringLiteral("taskMeta_t-notes")),
                 ISODates::shortDay(ISODates::day(today(), -1)) + QStringLiteral(" · 45 min"));
        QVERIFY(text(QStringLiteral("taskMeta_t-legal")).endsWith(QStringLiteral("with Jonas Weber")));
        // Done steps on request.
        QVERIFY(!harness->item(QStringLiteral("taskRow_t-freeze")));
        QCOMPARE(text(QStringLiteral("planDoneToggle_g-launch")), QStringLiteral("Show 1 done"));
        pictures(QStringLiteral("tab-cards"));
        QVERIFY(tap(QStringLiteral("planDoneToggle_g-launch")));
        QTRY_VERIFY(shown(QStringLiteral("taskRow_t-freeze")));
        QCOMPARE(text(QStringLiteral("planDoneToggle_g-launch")), QStringLiteral("Hide done steps"));
        QCOMPARE(harness->property(QStringLiteral("taskTitle_t-freeze"), "color").value<QColor>(), calm_()->slate());
        // A done row has no move control at all, though its accessible actions still offer the
        // moves, as rowAccessibilityActions() checks.
        QVERIFY(!harness->item(QStringLiteral("taskMove_t-freeze")));
        pictures(QStringLiteral("tab-done-steps"));
    }

    // Makes two writes from step rows, a tick and a move through the menu. The tick takes a row
    // out of the list, which is why the menu is tapped after another quiet().
    void tickAndMoveFromARow()
    {
        QVERIFY(openTab());
        QTRY_VERIFY(shown(QStringLiteral("taskTick_t-staging")));
        // The rows have only just come in, so the guard's quiet period has to pass before the
        // first tap counts.
        quiet();
        QVERIFY(tap(QStringLiteral("taskTick_t-staging")));
        QVERIFY(f->model->toast());
        QCOMPARE(f->model->toast()->text, QStringLiteral("Done: Post the staging link to the launch team"));
        // The step leaves its group at once and is written.
        QTRY_VERIFY(!harness->item(QStringLiteral("taskRow_t-staging")));
        // The row leaves the page before this is known to be written, so the server's copy is
        // awaited on its own.
        QTRY_COMPARE(heldStepField(*f->server, "g-launch", "t-staging", "status"), QStringLiteral("done"));
        pictures(QStringLiteral("tab-ticked"));

        // Next week from the move control's choices: the Monday after this week.
        quiet();
        QVERIFY(tap(QStringLiteral("taskMove_t-planning")));
        // The choices are looked at once the menu is open. Asked earlier, tomorrow's choice would
        // be missing just because the menu was still closed.
        QTRY_VERIFY(harness->property(QStringLiteral("taskMenu_t-planning"), "opened").toBool());
        // Tomorrow's step is not offered tomorrow again.
        QVERIFY(!harness->item(QStringLiteral("taskChoice_t-planning_Tomorrow")));
        pictures(QStringLiteral("tab-move-menu"));
        QVERIFY(harness->click(QStringLiteral("taskChoice_t-planning_Nextweek")));
        // weekEnd() gives the last day of this week, and one day more is the Monday. If today is
        // Wednesday the 5th, the week ends on Sunday the 9th and the step goes to Monday the 10th.
        const QString monday = ISODates::day(GoalSchedule::weekEnd(today()), 1);
        QTRY_COMPARE(heldStepField(*f->server, "g-launch", "t-planning", "day"), monday);
        QCOMPARE(f->model->toast()->text, QStringLiteral("Moved to ") + ISODates::shortDay(monday));
    }

    // Assistive technologies meet a step row as one element: its words, no
    // children, and three actions by name that reach the tick, tomorrow and
    // the day picker; done rows keep all three.
    void rowAccessibilityActions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("action");
        // Empty where no write is expected: the action opens the day picker, or the row does not
        // offer it.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("days"); // the day it is moved to, from today; or the status it takes
        // The status the server should hold. Empty for a move, whose day is worked out from the
        // days column, 1 being tomorrow.
        QTest::addColumn<QString>("value");
        QTest::newRow("mark done") << "t-staging"
                                   << "Mark done"
                                   << "status" << 0 << "done";
        QTest::newRow("mark not done") << "t-freeze"
                                       << "Mark not done"
                                       << "status" << 0 << "open";
        QTest::newRow("overdue to tomorrow") << "t-notes"
                                             << "Move to tomorrow"
                                             << "day" << 1 << "";
        QTest::newRow("another day") << "t-invites"
                                     << "Move to another day"
                                     << "" << 0 << "";
        QTest::newRow("not offered") << "t-invites"
                                     << "Delete"
                                     << "" << 0 << "";
    }
    void rowAccessibilityActions()
    {
        QFETCH(QString, key);
        QFETCH(QString, action);
        QFETCH(QString, field);
        QFETCH(int, days);
        QFETCH(QString, value);
        QVERIFY(openTab());
        QTRY_VERIFY(shown(QStringLiteral("planCard_g-launch")));
        // The action also tells which kind of row is meant: "Mark not done" belongs to t-freeze,
        // whose row does not exist until the card's done steps are shown.
        const bool done = action == u"Mark not done";
        if (done)
            QVERIFY(tap(QStringLiteral("planDoneToggle_g-launch")));
        QTRY_VERIFY(shown(QStringLiteral("taskRow_") + key));
        quiet();
        QAccessibleInterface *row
            = QAccessible::queryAccessibleInterface(harness->item(QStringLiteral("taskRow_") + key));
        QVERIFY(row && row->actionInterface());
        QCOMPARE(row->role(), QAccessible::ListItem);
        // Its children are the controls Tab reaches in it: the tick, and the move control while open.
        QCOMPARE(row->childCount(), done ? 1 : 2);
        QCOMPARE(row->child(0)->text(QAccessible::Name).startsWith(done ? QStringLiteral("Mark not done: ")
                                                                          : QStringLiteral("Mark done: ")),
                 true);
        if (!done)
            QVERIFY(row->child(1)->text(QAccessible::Name).endsWith(QStringLiteral(" to another day")));
        // The row's spokenName is what assistive technologies have to get, word for word, so the
        // two are compared rather than a text written out here.
        QCOMPARE(row->text(QAccessible::Name), harness->item(QStringLiteral("taskRow_") + key)->property("spokenName"));
        QCOMPARE(row->text(QAccessible::Name).startsWith(QStringLiteral("Done: ")), done);
        // The order counts as well as the names. A done row differs in its first action, and the
        // two moves stay the same.
        QCOMPARE(row->actionInterface()->actionNames(),
                 (QStringList{done ? QStringLiteral("Mark not done") : QStringLiteral("Mark done"),
                              QStringLiteral("Move to tomorrow"), QStringLiteral("Move to another day")}));
        // Counted before the action, so the last case can show that it added no write, whatever
        // was sent earlier.
        const int writes = countRequests(*f->server, QStringLiteral("/api/dash/goal-task-set"));
        row->actionInterface()->doAction(action);
        if (field == u"status") {
            QTRY_COMPARE(heldStepField(*f->server, "g-launch", key, "status"), value);
        } else if (field == u"day") {
            // For t-notes with days at 1, the server has to hold tomorrow's date although the step
            // was overdue: the move counts from today, not from the step's old day.
            QTRY_COMPARE(heldStepField(*f->server, "g-launch", key, "day"), ISODates::day(today(), days));
            QCOMPARE(f->model->toast()->text,
                     QStringLiteral("Moved to ") + ISODates::shortDay(ISODates::day(today(), days)));
        } else if (action == u"Move to another day") {
            QTRY_VERIFY(shown(QStringLiteral("moveDaySheet")));
            // The sheet opens on the step's own day, and t-invites is due ten days from today.
            QCOMPARE(harness->property(QStringLiteral("moveDayCalendar"), "selected").toString(),
                     ISODates::day(today(), 10));
        } else {
            // Nothing is started for a name the row does not offer.
            bool taken = true;
            // The row is asked directly, because trigger() answers whether it took the action.
            // taken starts as true, so a call that did not come through would fail the check as
            // well.
            QMetaObject::invokeMethod(harness->item(QStringLiteral("taskRow_") + key), "trigger",
                                      Q_RETURN_ARG(bool, taken), Q_ARG(QString, action));
            QVERIFY(!taken);
            QVERIFY(!harness->item(QStringLiteral("moveDaySheet")));
            QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-task-set")), writes);
        }
    }

    // Moves a step through the menu and the calendar. Unlike the picker on a goal's page, this
    // calendar also takes a day that has passed.
    void moveToAPickedDay()
    {
        QVERIFY(openTab());
        QTRY_VERIFY(shown(QStringLiteral("taskMove_t-invites")));
        quiet();
        QVERIFY(tap(QStringLiteral("taskMove_t-invites")));
        QTRY_VERIFY(harness->property(QStringLiteral("taskMenu_t-invites"), "opened").toBool());
        QVERIFY(harness->click(QStringLiteral("taskChoice_t-invites_Pickaday")));
        QTRY_VERIFY(shown(QStringLiteral("moveDaySheet")));
        // The calendar opens on the step's own day.
        const QString own = ISODates::day(today(), 10);
        QCOMPARE(harness->property(QStringLiteral("moveDayCalendar"), "selected").toString(), own);
        QVERIFY(namesTheWeekdays());
        pictures(QStringLiteral("move-day"));
        // A day in the past can be picked too.
        const QString past = ISODates::day(own, -12);
        // The step's day is ten days on, and twelve back from there is two days ago. That may lie
        // a month earlier than the one shown: with today the 25th of January, the calendar opens
        // on the 4th of February and has to turn back for the 23rd of January.
        if (!harness->item(QStringLiteral("moveDayCalendarDay_") + past))
            QVERIFY(harness->click(QStringLiteral("moveDayCalendarBack")));
        // The month may have just been turned, so the cell is awaited before it is clicked.
        QTRY_VERIFY(harness->item(QStringLiteral("moveDayCalendarDay_") + past));
        QVERIFY(harness->click(QStringLiteral("moveDayCalendarDay_") + past));
        QVERIFY(harness->click(QStringLiteral("moveItHere")));
        QTRY_VERIFY(!harness->item(QStringLiteral("moveDaySheet")));
        QTRY_COMPARE(heldStepField(*f->server, "g-launch", "t-invites", "day"), past);
    }

    // Takes the add dialog through a blank title, a refused write and a second try that goes
    // through, then finds the new step in the model's plan.
    void addAStep()
    {
        QVERIFY(openTab());
        QTRY_VERIFY(shown(QStringLiteral("planAddStep_g-lisbon")));
        QVERIFY(tap(QStringLiteral("planAddStep_g-lisbon")));
        QTRY_VERIFY(shown(QStringLiteral("addTaskSheet")));
        QCOMPARE(text(QStringLiteral("addTaskEyebrow")), QStringLiteral("Lisbon fund"));
        QVERIFY(!harness->item(QStringLiteral("addTaskAdd"))->isEnabled());
        // Spaces and a line break alone do not make a title, so the button stays disabled.
        harness->item(QStringLiteral("addTaskTitle"))->setProperty("text", QStringLiteral("  \n "));
        QVERIFY(!harness->item(QStringLiteral("addTaskAdd"))->isEnabled());
        // The spaces at both ends are there to be trimmed: the step looked for below is called
        // just "Compare flight prices".
        harness->item(QStringLiteral("addTaskTitle"))->setProperty("text", QStringLiteral("  Compare flight prices "));
        QVERIFY(harness->item(QStringLiteral("addTaskAdd"))->isEnabled());
        // Today in the person's zone, one day on.
        QCOMPARE(text(QStringLiteral("addTaskDayText")), ISODates::format(today(), u"EEE, MMM d, yyyy"));
        // One press takes the day from today to tomorrow, which is the day the added step must
        // have at the end.
        QVERIFY(harness->click(QStringLiteral("addTaskDayNext")));
        pictures(QStringLiteral("add-step"));

        // A refused write keeps the dialog with the service's sentence.
        f->server->scriptReply(QStringLiteral("/api/dash/goal-task-add"), 500,
                               R"({"reason":"busy","error":"Try again in a moment."})");
        QVERIFY(harness->click(QStringLiteral("addTaskAdd")));
        QTRY_VERIFY(shown(QStringLiteral("addTaskError")));
        QVERIFY(shown(QStringLiteral("addTaskSheet")));
        // The button has to be enabled again after the refusal, or the person could not send the
        // step a second time.
        QVERIFY(harness->item(QStringLiteral("addTaskAdd"))->isEnabled());
        pictures(QStringLiteral("add-step-failed"));

        // Nothing is typed again: this try sends the title and the day that the dialog kept
        // through the refusal.
        QVERIFY(harness->click(QStringLiteral("addTaskAdd")));
        QTRY_VERIFY(!harness->item(QStringLiteral("addTaskSheet")));
        // Kept in a local, because the iterator found below points into its tasks and is used
        // after the search.
        const std::optional<Plan> plan = f->model->goalPlan(QStringLiteral("g-lisbon"));
        QVERIFY(plan);
        const auto added = std::find_if(plan->tasks.cbegin(), plan->tasks.cend(),
                                        [](const GoalTask &t) { return t.title == u"Compare flight prices"; });
        QVERIFY(added != plan->tasks.cend());
        QCOMPARE(added->day, ISODates::day(today(), 1));
    }

    // Adds a step with the day switched off and checks where it lands on the card.
    void addAStepWithoutADay()
    {
        QVERIFY(openTab());
        QTRY_VERIFY(shown(QStringLiteral("planAddStep_g-launch")));
        QVERIFY(tap(QStringLiteral("planAddStep_g-launch")));
        QTRY_VERIFY(shown(QStringLiteral("addTaskSheet")));
        harness->item(QStringLiteral("addTaskTitle"))->setProperty("text", QStringLiteral("Ask Marcus about pricing"));
        // The dialog opens with a day set, so one click on this control takes it away.
        QVERIFY(harness->click(QStringLiteral("addTaskHasDay")));
        QTRY_VERIFY(!shown(QStringLiteral("addTaskDay")));
        QVERIFY(harness->click(QStringLiteral("addTaskAdd")));
        QTRY_VERIFY(!harness->item(QStringLiteral("addTaskSheet")));
        // The new step has no day, so it stands under "No day yet".
        QTRY_VERIFY(shown(QStringLiteral("groupHeader_g-launch_undated")));
    }

    // Shows two different kinds of nothing: goals that are no longer open, with an offer to set a
    // new one, and a payload marked as absent, with a state of its own.
    void emptyAndAbsent()
    {
        QVERIFY(openTab());
        QTRY_VERIFY(shown(QStringLiteral("planCard_g-launch")));
        // The plans stay in the payload and change just their state, so the tab has to leave
        // archived goals out by itself.
        f->model->goals()->mutate([](GoalsPayload &payload) {
            for (Plan &plan : payload.goals)
                plan.goal.state = QStringLiteral("archived");
        });
        QTRY_VERIFY(shown(QStringLiteral("noGoalsNote")));
        QVERIFY(!harness->item(QStringLiteral("planCard_g-launch")));
        pictures(QStringLiteral("tab-no-goals"));
        QVERIFY(harness->click(QStringLiteral("noGoalsNoteButton")));
        // The button leaves these words for the composer with a space at the end, so the person
        // can go on typing the goal.
        QCOMPARE(f->model->conversation()->prefill(), std::optional<QString>(QStringLiteral("I want to set a goal: ")));

        // The goals are still archived at this point, so the absent state has to win over the note
        // that was showing.
        f->model->goals()->mutate([](GoalsPayload &payload) { payload.absent = true; });
        QTRY_VERIFY(shown(QStringLiteral("stateAbsent")));
        QVERIFY(!shown(QStringLiteral("noGoalsNote")));
    }

    void goalGrid_data()
    {
        QTest::addColumn<QString>("layout");
        // Put into the QML as the name of a GoalGridData.Layout value, so its spelling has to
        // match that enum.
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("three") << "three" << QByteArray("Three");
        QTest::newRow("list") << "list" << QByteArray("List");
    }
    void goalGrid()
    {
        QFETCH(QString, layout);
        QFETCH(QByteArray, value);
        QVERIFY(host("GoalGrid { x: 20; y: 20; width: parent.width - 40; layout: GoalGridData.Layout." + value + " }",
                     720, 560));
        // The list and the grid name their status items differently. With the prefix chosen here,
        // the checks below serve both layouts.
        const QString status = layout == u"list" ? QStringLiteral("goalRowStatus_") : QStringLiteral("goalCellStatus_");
        QTRY_COMPARE(harness->property(status + QStringLiteral("g-launch"), "word").toString(),
                     QStringLiteral("Needs you"));
        QCOMPARE(harness->property(status + QStringLiteral("g-lisbon"), "word").toString(),
                 QStringLiteral("Quiet lately"));
        QCOMPARE(harness->property(status + QStringLiteral("g-10k"), "word").toString(), QStringLiteral("On track"));
        // Needs you is a dot; the others draw their status's symbol.
        QVERIFY(harness->property(status + QStringLiteral("g-launch"), "needs").toBool());
        QVERIFY(!harness->property(status + QStringLiteral("g-lisbon"), "needs").toBool());
        QCOMPARE(harness->property(status + QStringLiteral("g-lisbon"), "symbol").toString(), QStringLiteral("clock"));
        QCOMPARE(harness->property(status + QStringLiteral("g-10k"), "symbol").toString(), QStringLiteral("checkmark"));
        QCOMPARE(text(QStringLiteral("newGoalTileLabel")), QStringLiteral("New goal"));
        pictures(QStringLiteral("grid-") + layout);
        QVERIFY(harness->click(QStringLiteral("newGoalTile")));
        // The tile sets the model's sheet. Just the grid is hosted here, so the model is where the
        // result can be seen.
        QCOMPARE(f->model->sheet(), std::optional(HomeSheet::of(HomeSheet::Kind::NewGoal)));
    }

    // At the largest text scale nothing on the tab or in the grid is cut.
    void largestTextScale_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("width");
        // An item to wait for, which tells that the body has its goals and is laid out.
        QTest::addColumn<QString>("shown");
        QTest::newRow("tab") << QByteArray("GoalsTab {}") << 820 << "planCard_g-launch";
        QTest::newRow("tab narrow") << QByteArray("GoalsTab {}") << 560 << "planCard_g-launch";
        // At this size the home shows a list; two columns is the grid's largest.
        QTest::newRow("grid") << QByteArray(
            "GoalGrid { x: 20; y: 20; width: parent.width - 40; layout: GoalGridData.Layout.Two }")
                              << 720 << "goalCell_g-launch";
        QTest::newRow("list") << QByteArray(
            "GoalGrid { x: 20; y: 20; width: parent.width - 40; layout: GoalGridData.Layout.List }")
                              << 720 << "goalRowStatus_g-launch";
    }
    void largestTextScale()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, width);
        QFETCH(QString, shown);
        QVERIFY(host(body, width));
        calm()->setTextScale(1.75);
        // The fetched column has the same name as the method and hides it, so the method is called
        // through this.
        QTRY_VERIFY(this->shown(shown));
        QVERIFY(harness->drawFrame()); // laid out again at the new size
        // The grid's cells glide to their new places: the picture waits for them.
        if (QQuickItem *tile = harness->item(QStringLiteral("newGoalTile"))) {
            // The tile counts as still when two polls in a row find it at the same place. The
            // start at -1, -1 keeps the first look from passing for a second one. With the tile at
            // 40, 52, 60 and 60, the fourth poll ends the wait, and it draws a frame there for the
            // picture.
            QPointF was(-1, -1);
            QVERIFY(QTest::qWaitFor([&] {
                const QPointF now = tile->mapToScene(QPointF(0, 0));
                const bool still = now == was;
                was = now;
                return still && harness->drawFrame();
            }));
        }
        const QStringList cut = clippedTexts(qobject_cast<QQuickItem *>(harness->root()));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // A step row holds its stacked actions, so the next row starts below them.
        if (QQuickItem *row = harness->item(QStringLiteral("taskRow_t-notes"))) {
            QQuickItem *tick = harness->item(QStringLiteral("taskTick_t-notes"));
            QVERIFY(tick);
            // The tick's lower edge in the row's own coordinates. Past the row's height it would
            // lie over the row below. The grid has no such step row, so this is left out there.
            QVERIFY(tick->mapToItem(row, QPointF(0, tick->height())).y() <= row->height());
        }
        // The case's name goes into the picture's name with hyphens for its spaces: "tab narrow"
        // gives largest-text-tab-narrow.
        pictures(QStringLiteral("largest-text-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
        calm()->setTextScale(1.0);
    }

    // Sets the cap to the number of goals there are. The tile then shows that number instead of
    // "New goal", and a click explains the cap.
    void fullNoteAtTheCap()
    {
        QVERIFY(host("GoalGrid { x: 20; y: 20; width: parent.width - 40 }", 720, 560));
        // A cell on the page shows that the goals have arrived, so the change to the cap below is
        // made on a payload that is already there.
        QTRY_VERIFY(harness->item(QStringLiteral("goalCell_g-10k")));
        // The service's cap, not a fixed number.
        f->model->crew()->mutate([](HomePayload &payload) { payload.counts.max = 3; });
        QTRY_COMPARE(text(QStringLiteral("newGoalTileLabel")), QStringLiteral("3 goals"));
        QVERIFY(harness->click(QStringLiteral("newGoalTile")));
        QTRY_VERIFY(shown(QStringLiteral("fullNote")));
        QCOMPARE(
            text(QStringLiteral("fullNoteText")),
            QStringLiteral("You have 3 goals, the most Juniper can run well. Finish or pause one to start another."));
        // The note comes in place of the sheet for a new goal, so the model must have no sheet set
        // while the note is up.
        QVERIFY(!f->model->sheet());
        pictures(QStringLiteral("grid-full-note"));
        QVERIFY(harness->click(QStringLiteral("sheetClose")));
        QTRY_VERIFY(!harness->item(QStringLiteral("fullNote")));
    }

    // Changes a goal's status under an open grid and waits for the cell to follow.
    void statusWordChanges()
    {
        QVERIFY(host("GoalGrid { x: 20; y: 20; width: parent.width - 40 }", 720, 560));
        QTRY_COMPARE(harness->property(QStringLiteral("goalCellStatus_g-10k"), "word").toString(),
                     QStringLiteral("On track"));
        // Index 2 is g-10k, the goal whose cell is watched, so the test relies on the order of the
        // goals in the payload.
        f->model->crew()->mutate([](HomePayload &payload) {
            payload.goals[2].status = GoalStatus::waiting(QStringLiteral("Ann"), QString());
        });
        QTRY_COMPARE(harness->property(QStringLiteral("goalCellStatus_g-10k"), "word").toString(),
                     QStringLiteral("Waiting on Ann"));
        // The word drawn is checked apart from the word set, because it may follow a moment later.
        // The cell must not end on the old one.
        QTRY_COMPARE(harness->property(QStringLiteral("goalCellStatus_g-10k"), "shownWord").toString(),
                     QStringLiteral("Waiting on Ann"));
    }

    // Opens a paused goal, has its resume refused once, then resumes it and sees the open page
    // come up in the same place.
    void closedGoalPage()
    {
        // Paused through the service, then shown by its id.
        QCOMPARE(awaitTask(f->model->goalsArea()->closeGoal(QStringLiteral("g-10k"), QStringLiteral("paused"),
                                                            std::nullopt, QStringLiteral("app"))),
                 std::optional<QString>());
        // The pause is complete before the page is hosted, so this is a goal opened when already
        // closed and not one that closes on screen.
        QVERIFY(host("GoalDestination { goalId: \"g-10k\" }"));
        QTRY_VERIFY(shown(QStringLiteral("closedGoalPage")));
        QVERIFY(shown(QStringLiteral("closedPausedFace")));
        QVERIFY(text(QStringLiteral("closedLine")).startsWith(QStringLiteral("Paused since ")));
        QVERIFY(shown(QStringLiteral("closedResume")));
        // A closed goal is polled too while its page is up.
        QTRY_VERIFY(model().goalsArea()->isPollingGoal(QStringLiteral("g-10k")));
        pictures(QStringLiteral("closed-paused"));

        // A refused resume shows the sentence and lets the person try again.
        f->server->scriptReply(QStringLiteral("/api/dash/goal-reopen"), 500,
                               R"({"reason":"busy","error":"Try again in a moment."})");
        QVERIFY(harness->click(QStringLiteral("closedResume")));
        // Compared without a wait: the button goes off with the press, so a second press cannot
        // send the request again while the first is under way.
        QVERIFY(!harness->item(QStringLiteral("closedResume"))->isEnabled());
        QTRY_VERIFY(shown(QStringLiteral("closedNote")));
        QVERIFY(harness->item(QStringLiteral("closedResume"))->isEnabled());
        pictures(QStringLiteral("closed-resume-failed"));
        // Resumed: the open page takes its place.
        QVERIFY(harness->click(QStringLiteral("closedResume")));
        QTRY_VERIFY(!harness->item(QStringLiteral("closedGoalPage")));
        QTRY_VERIFY(harness->item(QStringLiteral("goalPage")));
        // One refused and one accepted make two. A third would mean that a press had sent more
        // than one request.
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-reopen")), 2);
    }

    // Shows the two ends without a resume: a goal that is finished, and an id that no goal has.
    void finishedAndMissing()
    {
        QVERIFY(host("GoalDestination { goalId: \"g-spanish\" }"));
        QTRY_VERIFY(shown(QStringLiteral("closedGoalPage")));
        QVERIFY(shown(QStringLiteral("closedDoneFace")));
        QVERIFY(text(QStringLiteral("closedLine")).startsWith(QStringLiteral("Finished ")));
        QCOMPARE(text(QStringLiteral("closedBottomLine")), QStringLiteral("This goal is finished."));
        // This is where a finished goal differs from a paused one, whose page has the button.
        QVERIFY(!shown(QStringLiteral("closedResume")));
        pictures(QStringLiteral("closed-finished"));

        QVERIFY(host("GoalDestination { goalId: \"g-nowhere\" }"));
        QTRY_VERIFY(shown(QStringLiteral("missingGoal")));
        pictures(QStringLiteral("closed-missing"));
        // The route is filled first. Had it been empty from the start, finding it empty after the
        // click would prove nothing.
        f->model->setRoute({Route::chief()});
        QVERIFY(harness->click(QStringLiteral("missingGoalHome")));
        QVERIFY(f->model->route().isEmpty());
    }

private:
    // Gives the same object as the base class's calm(), which largestTextScale() calls directly.
    Calm *calm_() { return GoalPageViewTest::calm(); }
};

VEZARU_TEST_GUI_MAIN(TestGoalsTab)
#include "tst_goalstab.moc"
