#include "GoalPageViewTest.h"
#include "KeyboardReach.h"
#include "TestMain.h"

#include <QAccessible>

// A goal's page by keyboard and screen reader: the conversation is one Tab
// stop walked with the arrows, and a plan's step is a stop of its own that
// Space ticks and a reader offers as "Done".
class TestGoalKeys : public GoalPageViewTest
{
    Q_OBJECT

    // The conversation's rows on the page, in their order.
    QList<QQuickItem *> messageRows()
    {
        QList<QQuickItem *> found;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                if (child->objectName().startsWith(QLatin1String("msg_")))
                    found << child;
                else
                    walk(child);
            }
        };
        if (QQuickItem *messages = harness->item(QStringLiteral("goalMessages")))
            walk(messages);
        return found;
    }

private Q_SLOTS:
    void init() { setUpPage(); }
    void cleanup() { tearDownPage(); }

    // Backtab from the composer comes to the newest message, read as it;
    // Up and Down go along the messages; Tab from any of them leaves the
    // conversation; back in, the newest is the stop again. Whole and split.
    void theMessagesAreOneStopWalkedByTheArrows_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("whole") << 820;
        QTest::newRow("split") << 1120;
    }
    void theMessagesAreOneStopWalkedByTheArrows()
    {
        QFETCH(int, width);
        QVERIFY(open(QStringLiteral("g-10k"), width));
        QTRY_VERIFY(messageRows().size() >= 2);
        QQuickWindow *window = harness->window();
        const QList<QQuickItem *> rows = messageRows();
        QQuickItem *newest = rows.constLast();
        QQuickItem *field = harness->item(QStringLiteral("goalComposerField"));
        QVERIFY(field);
        const auto backIn = [&] {
            field->forceActiveFocus(Qt::TabFocusReason);
            for (int i = 0; i < 8 && !rows.contains(window->activeFocusItem()); ++i)
                QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        };
        backIn();
        QCOMPARE(window->activeFocusItem(), newest);
        QCOMPARE(KeyboardReach::role(newest), QAccessible::ListItem);
        const QString said = KeyboardReach::spokenName(newest);
        QVERIFY2(said.contains(QStringLiteral(": ")), qPrintable(said));
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{said});
        QCOMPARE(KeyboardReach::ringsShown(window->contentItem()).size(), 1);
        reveal(newest->objectName());
        pictures(QStringLiteral("message-keyboard-%1").arg(width));
        calm()->setTextScale(1.75);
        QVERIFY(harness->drawFrame());
        reveal(newest->objectName());
        pictures(QStringLiteral("message-keyboard-%1-largest").arg(width));
        calm()->setTextScale(1.0);

        QTest::keyClick(window, Qt::Key_Up);
        QCOMPARE(window->activeFocusItem(), rows.at(rows.size() - 2));
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{KeyboardReach::spokenName(rows.at(rows.size() - 2))});
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(window->activeFocusItem(), newest);
        QTest::keyClick(window, Qt::Key_Up);
        // The messages are one stop: Tab leaves them.
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(!rows.contains(window->activeFocusItem()));
        QVERIFY(window->activeFocusItem());
        backIn();
        QCOMPARE(window->activeFocusItem(), newest);
    }

    // A step of the plan is a Tab stop read as one list item whose action
    // says what it does; Space ticks it, as the tick does.
    void aStepTicksFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
    }
    void aStepTicksFromTheKeyboard()
    {
        QFETCH(int, key);
        QVERIFY(open(QStringLiteral("g-launch")));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = harness->item(QStringLiteral("comingRow_t-planning"))));
        QQuickWindow *window = harness->window();
        QVERIFY(KeyboardReach::tabTo(window, row, 120));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(row);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::ListItem);
        QVERIFY(face->state().focusable);
        const QString said = face->text(QAccessible::Name);
        QVERIFY2(said.startsWith(QStringLiteral("Book quarterly planning with Marcus, ")), qPrintable(said));
        QCOMPARE(KeyboardReach::saidFocused(window), QStringList{said});
        QVERIFY(face->actionInterface());
        QCOMPARE(face->actionInterface()->actionNames(), QStringList{QStringLiteral("Done")});
        QCOMPARE(KeyboardReach::ringsShown(window->contentItem()).size(), 1);
        reveal(row->objectName());
        pictures(QStringLiteral("step-keyboard"));
        calm()->setTextScale(1.75);
        QVERIFY(harness->drawFrame());
        reveal(row->objectName());
        pictures(QStringLiteral("step-keyboard-largest"));
        calm()->setTextScale(1.0);
        // The page moved under the pictures: the tap guard holds taps back
        // until it has stood still a moment, as a person's would be.
        QTest::qWait(800);
        f->clock->advance(2.0);
        QTest::keyClick(window, Qt::Key(key));
        QCOMPARE(harness->property(QStringLiteral("comingTitle_t-planning"), "color").value<QColor>(), calm()->slate());
        settle();
        QTRY_COMPARE(heldStepField(*f->server, "g-launch", "t-planning", "status"), QStringLiteral("done"));
    }

    // A reader's "Done" on a step ticks it too.
    void aReadersDoneTicksTheStep()
    {
        QVERIFY(open(QStringLiteral("g-launch")));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = harness->item(QStringLiteral("comingRow_t-planning"))));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(row);
        QVERIFY(face && face->actionInterface());
        face->actionInterface()->doAction(QStringLiteral("Done"));
        QCOMPARE(harness->property(QStringLiteral("comingTitle_t-planning"), "color").value<QColor>(), calm()->slate());
        settle();
        QTRY_COMPARE(heldStepField(*f->server, "g-launch", "t-planning", "status"), QStringLiteral("done"));
    }
};

VEZARU_TEST_GUI_MAIN(TestGoalKeys)
#include "tst_goalkeys.moc"
