/*
 * Drives a goal's page in a harness window against a test server that holds the plan. A test opens
 * a goal with open(), finds items by object name and acts by tap, click or key; it then checks the
 * page, the model in f and the step as the server holds it. Writes and reads are asynchronous, so
 * QTRY macros keep the event loop turning until the expected state is there. The model outlives
 * the window, which lets a test drop the page and look at what is left. Two tests prepare the
 * server first: one holds back its answers, the other scripts refusals.
 */
#include "Faces/ConfirmedSwell.h"
#include "GoalPageViewTest.h"
#include "SnapshotWrites.h"
#include "TaskWait.h"
#include "KeyboardReach.h"
#include "TestMain.h"
#include "app/goals/GoalsArea.h"
#include "conversation/ChatSession.h"

#include <QAccessible>

// A goal's page in its layouts, with steps ticked and moved in place.
class TestGoalPage : public GoalPageViewTest
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpPage(); }
    void cleanup() { tearDownPage(); }

    // The width picks the layout: 820 gives the whole page, 1120 the split one.
    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("goal");
        QTest::newRow("whole launch") << 820 << "g-launch";
        QTest::newRow("split launch") << 1120 << "g-launch";
        QTest::newRow("whole run") << 820 << "g-10k";
        QTest::newRow("split trip") << 1120 << "g-lisbon";
    }
    // Checks one goal at one width, then takes the window away to show that the polling ends with
    // the page.
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(QString, goal);
        QVERIFY(open(goal, width));
        QTRY_VERIFY(harness->item(QStringLiteral("goalTitle"))->isVisible());
        QVERIFY(!text(QStringLiteral("goalTitle")).isEmpty());
        QVERIFY(harness->item(QStringLiteral("goalComposer"))->isVisible());
        // Under the composer, who reads the goal's conversation.
        QCOMPARE(text(QStringLiteral("privacyNote")), QStringLiteral("Only you see this."));
        QVERIFY(model().goalsArea()->isPollingGoal(goal));
        pictures(QStringLiteral("layout-%1-%2").arg(goal).arg(width));
        // Destroying the harness destroys the page. The check after it does not wait, so polling
        // has to stop with the page and not on a later turn of the event loop.
        harness.reset();
        QVERIFY(!model().goalsArea()->isPollingGoal(goal));
    }

    // At the largest text scale nothing on the page is cut, whole or split.
    void largestTextScale_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("goal");
        QTest::newRow("whole launch") << 820 << "g-launch";
        QTest::newRow("split launch") << 1120 << "g-launch";
        QTest::newRow("whole trip") << 820 << "g-lisbon";
    }
    void largestTextScale()
    {
        QFETCH(int, width);
        QFETCH(QString, goal);
        QVERIFY(open(goal, width));
        // The scale changes while the page is open, so the check covers a page laid out anew and
        // not one built large from the start.
        calm()->setTextScale(1.75);
        QTRY_VERIFY(harness->item(QStringLiteral("goalTitle"))->isVisible());
        QTRY_VERIFY(harness->item(QStringLiteral("wholePlanToggle")));
        QVERIFY(tap(QStringLiteral("wholePlanToggle")));
        // The fold opens over time. Texts are measured once openness is 1.0, since halfway the
        // steps would be cut by the fold itself.
        QTRY_COMPARE(harness->property(QStringLiteral("wholePlanFold"), "openness").toReal(), 1.0);
        QVERIFY(harness->drawFrame()); // laid out again at the new size
        // The result lists the cut texts, so a failure prints them one per line instead of a bare
        // false.
        const QStringList cut = clippedTexts(qobject_cast<QQuickItem *>(harness->root()));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        pictures(QStringLiteral("largest-text-%1-%2").arg(goal).arg(width));
        reveal(QStringLiteral("goalComposer"));
        pictures(QStringLiteral("largest-text-%1-%2-foot").arg(goal).arg(width));
        calm()->setTextScale(1.0);
    }

    // The conversation column while its read is still on the line: the
    // loading sign when nothing is cached, the cached rows after a restart;
    // never an empty column. The rows replace the sign once the answer comes.
    void conversationWhileItLoads_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cached");
        QTest::newRow("whole, nothing cached") << 820 << false;
        QTest::newRow("split, nothing cached") << 1120 << false;
        QTest::newRow("split, cached") << 1120 << true;
    }
    void conversationWhileItLoads()
    {
        QFETCH(int, width);
        QFETCH(bool, cached);
        const QString goal = QStringLiteral("g-launch");
        const QString threadPath = QStringLiteral("/api/dash/goal-thread");
        if (cached) {
            // Read once and written to the cache, then the program starts again.
            QVERIFY(open(goal, width));
            QTRY_VERIFY(rowsShown() > 0);
            // The window goes first, so no page is bound to the model while rebuild() replaces it.
            // The cache must be written before that, or the new start would find nothing to show.
            harness.reset();
            QVERIFY(snapshotsWritten());
            f->rebuild();
            awaitTask(f->model->launch());
            QVERIFY(f->model->signedIn());
            // The shared model is a plain pointer taken from f->model, so it is set again after
            // the rebuild and before the page opens.
            AppModel::setShared(f->model.get());
        }
        // Held before the page opens, so that its first read of the thread is already caught. Set
        // later, the answer could arrive before the checks.
        f->server->holdAnswers(threadPath);
        QVERIFY(open(goal, width));
        QTRY_VERIFY(harness->item(QStringLiteral("goalTitle"))->isVisible());
        // Reads the server's log anew at each call, so it can be polled. Without this wait the
        // checks below could run before the page had asked for the thread at all.
        const auto askedForThread = [this, &threadPath] {
            const auto log = f->server->requestLog();
            return std::any_of(log.cbegin(), log.cend(), [&threadPath](const auto &entry) { return entry.path == threadPath; });
        };
        QTRY_VERIFY(askedForThread());
        QVERIFY(harness->item(QStringLiteral("goalMessages"))->isVisible());
        // One of the two stands in the column: with nothing cached the sign shows and rowsShown()
        // is 0, with a cache there are rows and no sign.
        QCOMPARE(shown(QStringLiteral("messagesLoading")), !cached);
        QCOMPARE(rowsShown() > 0, cached);
        pictures(QStringLiteral("conversation-waiting-%1-%2").arg(width).arg(cached ? "cached" : "empty"));
        f->server->releaseHeld();
        QTRY_VERIFY(rowsShown() > 0);
        QVERIFY(!shown(QStringLiteral("messagesLoading")));
    }

    // Failed messages removed from the keyboard, on the whole page and in
    // the split one: the keyboard goes on to the next one's Try again, and
    // after the last to the composer's field, never to nothing.
    void removingFailedMessagesKeepsTheKeyboard_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("whole") << 820;
        QTest::newRow("split") << 1120;
    }
    void removingFailedMessagesKeepsTheKeyboard()
    {
        QFETCH(int, width);
        const QString goal = QStringLiteral("g-launch");
        // The 2 matches the two messages sent below, both of which have to be refused.
        f->server->scriptReply(QStringLiteral("/api/dash/capture"), 400,
                               R"({"error":"That message could not be read."})", 2);
        QVERIFY(open(goal, width));
        QTRY_VERIFY(harness->item(QStringLiteral("goalComposerField")));
        ChatSession *chat = f->model->goalsArea()->goalChat(goal);
        for (const QString &words : {QStringLiteral("Can we move the demo?"), QStringLiteral("Or the launch?")}) {
            harness->item(QStringLiteral("goalComposerField"))->setProperty("text", words);
            QVERIFY(harness->click(QStringLiteral("goalSend")));
        }
        // The size is tested first, so at(0) and at(1) are not reached while fewer than two
        // messages are outgoing.
        const auto failed = [&] {
            return chat->outgoing().size() == 2 && chat->outgoing().at(0).failure && chat->outgoing().at(1).failure;
        };
        QTRY_VERIFY(failed());
        // The buttons are named by kind and message id, so a name stays with its message. The row
        // is looked up at the call: once the first message is removed, row 0 is the one that was
        // row 1.
        const auto control = [&](const QString &kind, int row) {
            return harness->item(kind + chat->outgoing().at(row).id.toString(QUuid::WithoutBraces));
        };
        // Kept from before the removal, so the focus check compares with the very same item. The
        // second message's button has to survive the first one's removal and not be built anew.
        QQuickItem *nextRetry = nullptr;
        QTRY_VERIFY((nextRetry = control(QStringLiteral("retry_"), 1)) && nextRetry->isVisible());
        QQuickWindow *window = harness->window();
        QVERIFY(KeyboardReach::tabTo(window, control(QStringLiteral("remove_"), 0), 120));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(chat->outgoing().size(), 1);
        // Compared without a wait: by the time the list is one shorter, the focus must already be
        // on the next Try again.
        QCOMPARE(window->activeFocusItem(), nextRetry);
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{KeyboardReach::spokenName(nextRetry)});

        // Tab goes from Try again to the same message's remove button. Return has to press it
        // here, as Space did for the first message.
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem *lastRemove = control(QStringLiteral("remove_"), 0);
        QCOMPARE(window->activeFocusItem(), lastRemove);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(chat->outgoing().isEmpty());
        QCOMPARE(window->activeFocusItem(), harness->item(QStringLiteral("goalComposerField")));
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{QStringLiteral("Talk to Mira")});
    }

    // Follows one step through tick, hold and undo: the server takes the status, the headline
    // moves on to the next step, and undo puts both back.
    void tickAStepAndUndo()
    {
        QVERIFY(open(QStringLiteral("g-10k")));
        QTRY_COMPARE(text(QStringLiteral("topHeadline")), QStringLiteral("Tempo run, 5 km at 5:20 per km"));
        // The face swells once the done count rises (celebrations are on here).
        auto *swell = qobject_cast<ConfirmedSwell *>(harness->item(QStringLiteral("goalFaceSwell")));
        QVERIFY(swell);
        // The peak is gathered through the change signal, because a short swell could rise and
        // fall between two polls. The value at the start covers a swell already under way.
        double biggest = swell->swell();
        connect(swell, &ConfirmedSwell::swellChanged, this, [&biggest, swell] { biggest = std::max(biggest, swell->swell()); });
        QVERIFY(tap(QStringLiteral("topDone")));
        QVERIFY(f->model->toast());
        QVERIFY(f->model->toast()->text.startsWith(QStringLiteral("Done.")));
        pictures(QStringLiteral("tick-held"));
        QTRY_COMPARE(heldStepField(*f->server, "g-10k", "r-tempo", "status"), QStringLiteral("done"));
        // The hold ends; the toast's undo window is still open.
        for (int i = 0; i < 5 && text(QStringLiteral("topHeadline")) == u"Tempo run, 5 km at 5:20 per km"; ++i) {
            // The wait lets events run, while advance() moves the test clock on. Five rounds of
            // 0.7 add up to at most 3.5, and the loop ends as soon as the headline changes, so no
            // more of the undo window is used than needed.
            QTest::qWait(100);
            f->clock->advance(0.7);
        }
        QTRY_COMPARE(text(QStringLiteral("topHeadline")), QStringLiteral("Long run, 9 km"));
        pictures(QStringLiteral("tick-done"));
        QTRY_VERIFY2(biggest > 1.0, "the face did not swell");
        // The lambda refers to the local biggest, but the connection lasts as long as this object
        // and the swell. It is cut before the method returns, so a later change cannot write to a
        // variable that is gone.
        disconnect(swell, nullptr, this, nullptr);
        f->model->tapToastUndo();
        // Undo is a write of its own: the server has to hold the step as open again before the
        // card is checked.
        QTRY_COMPARE(heldStepField(*f->server, "g-10k", "r-tempo", "status"), QStringLiteral("open"));
        QTRY_COMPARE(text(QStringLiteral("topHeadline")), QStringLiteral("Tempo run, 5 km at 5:20 per km"));
    }

    // A ticked row first stays where it is, shown and read as done, and leaves the page
    // afterwards.
    void tickAComingRow()
    {
        QVERIFY(open(QStringLiteral("g-launch")));
        QTRY_VERIFY(harness->item(QStringLiteral("tick_t-planning")));
        QVERIFY(tap(QStringLiteral("tick_t-planning")));
        // No wait here: the title takes the done colour with the tap, without waiting for the
        // server's copy to change.
        QCOMPARE(harness->property(QStringLiteral("comingTitle_t-planning"), "color").value<QColor>(), calm()->slate());
        // A screen reader hears it done too, while it keeps its place.
        QAccessibleInterface *row
            = QAccessible::queryAccessibleInterface(harness->item(QStringLiteral("comingRow_t-planning")));
        QVERIFY(row);
        QVERIFY2(row->text(QAccessible::Name).startsWith(QStringLiteral("Done: Book quarterly planning")),
                 qPrintable(row->text(QAccessible::Name)));
        settle();
        QTRY_COMPARE(heldStepField(*f->server, "g-launch", "t-planning", "status"), QStringLiteral("done"));
        QTRY_VERIFY(!harness->item(QStringLiteral("tick_t-planning")));
    }

    // Moves the same step twice, first to tomorrow with one tap, then to a day from the calendar.
    // The wording of topMove tells which of the two a tap will do.
    void moveWithTheDayPicker()
    {
        QVERIFY(open(QStringLiteral("g-lisbon")));
        QTRY_COMPARE(text(QStringLiteral("topMove")), QStringLiteral("Move to tomorrow"));
        QVERIFY(tap(QStringLiteral("topMove")));
        // Days are counted from the model's clock and not the machine's, so the test and the page
        // agree on what today is.
        const QString today = f->model->clock().today();
        const QString tomorrow = ISODates::day(today, 1);
        QTRY_COMPARE(heldStepField(*f->server, "g-lisbon", "m-move", "day"), tomorrow);
        // No longer due today: the card offers another day, in place.
        QTRY_COMPARE(text(QStringLiteral("topMove")), QStringLiteral("Move to another day"));
        QVERIFY(tap(QStringLiteral("topMove")));
        QTRY_VERIFY(harness->item(QStringLiteral("dayPicker")));
        QVERIFY(tap(QStringLiteral("anotherDay")));
        QVERIFY(namesTheWeekdays());
        pictures(QStringLiteral("day-picker"));
        const QString picked = ISODates::day(today, 5);
        // Five days on can fall in a month that is not shown, where it has no cell; one page
        // forward then brings it up. From the 28th of a month with 30 days, the picked day is the
        // 3rd.
        if (!harness->item(QStringLiteral("calendarDay_") + picked))
            QVERIFY(tap(QStringLiteral("calendarNext")));
        QVERIFY(tap(QStringLiteral("calendarDay_") + picked));
        QVERIFY(tap(QStringLiteral("moveItHere")));
        QTRY_COMPARE(heldStepField(*f->server, "g-lisbon", "m-move", "day"), picked);
        // A past day cannot be picked.
        const QString yesterday = ISODates::day(today, -1);
        // Where the month shown has no cell for yesterday, there is nothing to pick either, so a
        // missing cell is accepted.
        if (QQuickItem *past = harness->item(QStringLiteral("calendarDay_") + yesterday))
            QVERIFY(!past->property("modelData").toMap().value("enabled").toBool());
        QVERIFY(tap(QStringLiteral("keepTheDay")));
        QTRY_VERIFY(!harness->item(QStringLiteral("dayPicker")));
    }

private:
    // False for an item that does not exist as well as for a hidden one. In Qt Quick an item under
    // a hidden parent also counts as not visible.
    bool shown(const QString &name)
    {
        const QQuickItem *item = harness->item(name);
        return item && item->isVisible();
    }
    // The conversation's rows on the page. A repeater's rows hang off the
    // item tree, not the object tree, so they are walked as items.
    int rowsShown()
    {
        const QQuickItem *column = harness->item(QStringLiteral("goalMessages"));
        return column && column->isVisible() ? rowsUnder(column) : 0;
    }
    // Goes down the tree but not into a row it has counted, so a row with parts inside counts
    // once. A hidden child is skipped with what is under it. A column with one row and a wrapper
    // around two more gives 1 + 2 = 3.
    static int rowsUnder(const QQuickItem *item)
    {
        int rows = 0;
        for (const QQuickItem *child : item->childItems()) {
            if (!child->isVisible())
                continue;
            rows += child->objectName().startsWith(QLatin1String("msg_")) ? 1 : rowsUnder(child);
        }
        return rows;
    }
};

// The class has Q_OBJECT in a .cpp, so its moc output is included here at the end, after the class
// is complete.
VEZARU_TEST_GUI_MAIN(TestGoalPage)
#include "tst_goalpage.moc"
