// The Tasks tab against the stand-in: goal cards load one after another;
// a task is created with a day, accepted, declined with a reason, redated and
// marked done from its row; who sees which action follows the role.
#include "Controls/Buttons.h"
#include "GroupHelpersViewFixture.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "base/TextScale.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupTaskGoalsListModel.h"
#include "groups/GroupTasksListModel.h"
#include "groups/GroupsModel.h"
#include "groups/TaskDays.h"

#include <QFont>
#include <QScopeGuard>

#include <algorithm>
#include <functional>

using namespace TeamSampleIds;

// Each test sets groupId, opens that group, loads the tab and waits for goalsLoaded() before it
// looks for rows. Actions go through the view; their outcome is checked twice, in the server's
// store with served() and servedState(), and in the row's texts.
class TestGroupTasksView : public QObject, GroupHelpersViewFixture
{
    Q_OBJECT

    // The row of the task with that title, once it shows.
    QQuickItem *rowTitled(const QString &goalId, const QString &title)
    {
        // Looks the title up in the goal's model, then finds the row's item by task id. Null
        // covers a goal without a list, a title not loaded yet and a row not built yet, which is
        // why callers often wait with QTRY_VERIFY.
        GroupTasksListModel *list = area().tasksOf(goalId);
        for (int row = 0; list && row < list->rowCount(); ++row) {
            const QVariantMap task = list->get(row);
            if (task.value(QStringLiteral("title")).toString() == title)
                return at(QStringLiteral("taskRow_") + task.value(QStringLiteral("taskId")).toString());
        }
        return nullptr;
    }
    QString served(const QString &title, QString GroupTask::*field)
    {
        for (const GroupTask &task : team().agentStore().tasks.value(groupId)) {
            if (task.title == title)
                return task.*field;
        }
        return {};
    }
    // The same lookup for the state; unknown stands for a title the group does not have.
    GroupTaskState servedState(const QString &title)
    {
        for (const GroupTask &task : team().agentStore().tasks.value(groupId)) {
            if (task.title == title)
                return task.state;
        }
        return GroupTaskState::unknown;
    }
    // Waits until each goal's own load is Ready, since the cards load one after another. An empty
    // goal list counts as not loaded, so a role that sees no goals must not wait here.
    bool goalsLoaded()
    {
        return settleUntil([&] {
            auto *goals = area().goalList();
            for (int row = 0; row < goals->rowCount(); ++row) {
                if (goals->get(row).value(QStringLiteral("load")).toInt() != int(GroupsModel::LoadState::Ready))
                    return false;
            }
            return goals->rowCount() > 0;
        });
    }
    // Has to be set before served() or servedState() is used, as both look only at this group's
    // tasks.
    QString groupId;

    // Maps only the top left corner and adds the item's own size, so the result holds for items
    // drawn without scaling or rotation. windowRect() uses the same coordinates, so the two can be
    // compared directly.
    static QRectF sceneRect(const QQuickItem *item) { return QRectF(item->mapToScene(QPointF(0, 0)), item->size()); }
    QRectF windowRect() const { return QRectF(QPointF(0, 0), harness->window()->size()); }
    // Calm is the engine's singleton, so the new scale reaches the whole view. Positions measured
    // before the call are stale afterwards.
    void textScale(qreal scale)
    {
        Calm *calm = harness->engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
        QVERIFY(calm);
        calm->setTextScale(scale);
    }
    // Scrolls the sheet or tab holding `item` so that the whole item shows, as a person would.
    QQuickItem *inView(QQuickItem *item)
    {
        // Measured where the last change laid it out, not before.
        if (!QQuickTest::qWaitForPolish(harness->window()))
            return nullptr;
        // Climbs to the nearest Flickable around the item. An item outside any Flickable comes
        // back untouched.
        for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            // Measured inside the scrolled content, so the value does not depend on the current
            // contentY.
            auto *content = up->property("contentItem").value<QQuickItem *>();
            const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
            const qreal y = up->property("contentY").toReal();
            // Never below 0, even when the content is shorter than its view, because std::clamp
            // needs an upper bound no smaller than the lower one.
            const qreal room = std::max(up->property("contentHeight").toReal() - up->height(), 0.0);
            // Scrolls only when part of the item is out of view, and then sets its bottom 8 above
            // the view's foot. With top 700, height 40 and a view 400 high, contentY becomes 348
            // and the item ends at 392. An item near the start gives a negative value, which is
            // clamped to 0.
            if (top < y || top + item->height() > y + up->height())
                up->setProperty("contentY", std::clamp(top + item->height() + 8 - up->height(), 0.0, room));
            // Only the innermost Flickable is moved; outer ones stay where they are.
            break;
        }
        return item;
    }
    void usualTextScale()
    {
        // cleanup() also runs after a test that failed early, when there may be no harness to ask
        // for Calm.
        if (harness)
            textScale(1.0);
    }

private Q_SLOTS:
    // Set before every test function, because QTest forgets the pattern when one ends.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }
    void cleanup()
    {
        // The scale is set through the harness's engine, so this has to come before
        // harness.reset(). The view then goes before f, so that nothing on screen outlives the
        // fixture's data.
        usualTextScale();
        harness.reset();
        f.reset();
    }

    void theAssigneeWorksATask()
    {
        groupId = kHarvest; // a manager there
        QVERIFY(openGroup(groupId));
        QVERIFY(loadTab("GroupTasksTab", 800, 1700));
        QVERIFY(goalsLoaded());
        const QString title = QStringLiteral("Send Thursday's agenda");
        QTRY_VERIFY(rowTitled(kWeekly, title));
        // This one pointer is used through accepting and declining, so updates to the task must
        // change the row in place. A row built anew would leave it dangling.
        QQuickItem *mine = rowTitled(kWeekly, title);
        QCOMPARE(text(at(QStringLiteral("taskAssignee"), mine)), QStringLiteral("You"));
        QCOMPARE(text(at(QStringLiteral("taskStateText"), mine)), QStringLiteral("Waiting for a yes"));
        // Mark done is offered before the task is accepted, but only as the secondary button; it
        // becomes the primary one once the state is accepted.
        QCOMPARE(at(QStringLiteral("taskMarkDone"), mine)->property("kind").toInt(), int(Buttons::Kind::Secondary));
        QVERIFY(save(QStringLiteral("tasks-manager")));

        QVERIFY(click(QStringLiteral("taskAccept"), mine));
        // Waits for the server first and for the row's text second, as the view may catch up a
        // little later.
        QTRY_COMPARE(servedState(title), GroupTaskState(GroupTaskState::accepted));
        QTRY_COMPARE(text(at(QStringLiteral("taskStateText"), mine)), QStringLiteral("On it"));
        QVERIFY(!showing(at(QStringLiteral("taskAccept"), mine)));
        QTRY_COMPARE(at(QStringLiteral("taskMarkDone"), mine)->property("kind").toInt(), int(Buttons::Kind::Primary));

        // Turning it down: a blank reason cannot be sent, a long one comes back.
        QTRY_VERIFY(at(QStringLiteral("taskActions"), mine)->isEnabled());
        QVERIFY(click(QStringLiteral("taskDecline"), mine));
        QVERIFY(showing(at(QStringLiteral("taskDeclineForm"), mine)));
        QQuickItem *reason = at(QStringLiteral("taskReasonField"), mine);
        // Spaces and a line break alone count as no reason, so the send button stays disabled.
        QVERIFY(type(reason, QStringLiteral("  \n ")));
        QVERIFY(!at(QStringLiteral("taskSendDecline"), mine)->isEnabled());
        // One character over the limit of 280. Unlike a blank reason, this one can be sent; the
        // refusal comes back as a note and the form stays open for correction.
        QVERIFY(type(reason, QString(281, QLatin1Char('x'))));
        QVERIFY(click(QStringLiteral("taskSendDecline"), mine));
        QTRY_COMPARE(text(at(QStringLiteral("taskNote"), mine)), QStringLiteral("Keep the reason to 280 characters."));
        QVERIFY(showing(at(QStringLiteral("taskDeclineForm"), mine)));
        // Typing has to replace the long text, not add to it, since the stored reason is later
        // compared as a whole.
        QVERIFY(type(reason, QStringLiteral("Away that week.")));
        QVERIFY(save(QStringLiteral("task-decline-form")));
        QVERIFY(click(QStringLiteral("taskSendDecline"), mine));
        QTRY_COMPARE(servedState(title), GroupTaskState(GroupTaskState::declined));
        QTRY_VERIFY(!showing(at(QStringLiteral("taskDeclineForm"), mine)));
        QCOMPARE(served(title, &GroupTask::reason), QStringLiteral("Away that week."));
        QTRY_COMPARE(text(at(QStringLiteral("taskReason"), mine)), QStringLiteral("Away that week."));
        // The note about the long reason has to go once a later try succeeds.
        QVERIFY(!showing(at(QStringLiteral("taskNote"), mine)));
        // A manager may hand a declined task on but not move its day.
        QVERIFY(showing(at(QStringLiteral("taskChangeWho"), mine)));
        QVERIFY(!showing(at(QStringLiteral("taskChangeDate"), mine)));
    }

    void aManagerRedatesAndHandsOn()
    {
        groupId = kHarvest;
        QVERIFY(openGroup(groupId));
        QVERIFY(loadTab("GroupTasksTab", 800, 1700));
        QVERIFY(goalsLoaded());
        const QString title = QStringLiteral("Book the room for the kickoff");
        QTRY_VERIFY(rowTitled(kWeekly, title));
        QQuickItem *late = rowTitled(kWeekly, title);
        QVERIFY(showing(at(QStringLiteral("taskLate"), late)));
        QVERIFY(text(at(QStringLiteral("taskLate"), late)).startsWith(QStringLiteral("Late, Due ")));
        QVERIFY(!showing(at(QStringLiteral("taskMarkDone"), late))); // a manager, not the owner

        // Each row has its own popover, so it is looked up from the row; the day cells and buttons
        // are then looked up from the popover.
        QObject *popover = findIn(late, QStringLiteral("datePopover"));
        QVERIFY(click(QStringLiteral("taskChangeDate"), late));
        QTRY_VERIFY(popover->property("opened").toBool());
        // The calendar has to open with the stored day chosen, and the two steps forward below are
        // counted from that day's month.
        const QString due = served(title, &GroupTask::due);
        QVERIFY(at(QStringLiteral("popoverDaysDay_") + due, popover)->property("chosen").toBool());
        QVERIFY(save(QStringLiteral("date-popover")));
        // Two months on: always a day still to come.
        QVERIFY(click(QStringLiteral("popoverDaysNext"), popover));
        QVERIFY(click(QStringLiteral("popoverDaysNext"), popover));
        // Only the year and month of this date are used. addMonths() may shorten the day, as 31
        // December plus two months gives the last day of February, but day 12 exists in every
        // month.
        const QDate next = TaskDays::day(due)->addMonths(2);
        const QString picked = TaskDays::text(QDate(next.year(), next.month(), 12));
        QVERIFY(click(QStringLiteral("popoverDaysDay_") + picked, popover));
        QVERIFY(click(QStringLiteral("popoverChange"), popover));
        QTRY_VERIFY(!popover->property("opened").toBool());
        // Compared without a retry, so the popover may close only after the server holds the new
        // day.
        QCOMPARE(served(title, &GroupTask::due), picked);
        QTRY_COMPARE(text(at(QStringLiteral("taskDue"), late)), QStringLiteral("Due ") + TaskDays::label(picked));

        // "No date" takes the day away.
        QVERIFY(click(QStringLiteral("taskChangeDate"), late));
        QTRY_VERIFY(popover->property("opened").toBool());
        QVERIFY(click(QStringLiteral("popoverNoDate"), popover));
        QTRY_VERIFY(!popover->property("opened").toBool());
        // An empty due is how the store keeps a task without a date; the row turns it into "No
        // date".
        QVERIFY(served(title, &GroupTask::due).isEmpty());
        QTRY_COMPARE(text(at(QStringLiteral("taskDue"), late)), QStringLiteral("No date"));

        // Hand it to Sam; the menu leaves out the one who has it.
        QVERIFY(click(QStringLiteral("taskChangeWho"), late));
        // The menu's entries are named by person id, so the one for kSam can be awaited and the
        // one for kJonas, who has the task now, shown to be absent.
        QTRY_VERIFY(showing(at(QStringLiteral("taskWho_") + kSam, late)));
        QVERIFY(!at(QStringLiteral("taskWho_") + kJonas, late));
        QVERIFY(save(QStringLiteral("task-who-menu")));
        QVERIFY(click(QStringLiteral("taskWho_") + kSam, late));
        QTRY_COMPARE(served(title, &GroupTask::assignee), kSam);
        QTRY_COMPARE(text(at(QStringLiteral("taskAssignee"), late)), QStringLiteral("Sam Lindqvist"));
    }

    void theOwnerHandsOutAndFinishesATask()
    {
        groupId = kStudio; // the owner there
        QVERIFY(openGroup(groupId));
        QVERIFY(loadTab("GroupTasksTab", 800, 1100));
        QVERIFY(goalsLoaded());
        const QString goal = QStringLiteral("gl-studio00001");
        QQuickItem *card = at(QStringLiteral("goalTasksCard_") + goal);
        QTRY_VERIFY(showing(at(QStringLiteral("goalNoTasks"), card)));
        QVERIFY(save(QStringLiteral("tasks-owner-empty")));

        QVERIFY(click(QStringLiteral("goalNewTask"), card));
        QTRY_VERIFY(popupOpen(QStringLiteral("newTaskSheet")));
        QQuickItem *add = onOverlay(QStringLiteral("newTaskAdd"));
        // Add needs both a title and a person, so it is checked with neither, with the title alone
        // and with both. A due date is not required.
        QVERIFY(!add->isEnabled());
        QVERIFY(type(onOverlay(QStringLiteral("newTaskTitleField")), QStringLiteral("Pick the fabric samples")));
        QVERIFY(!add->isEnabled()); // nobody chosen
        QVERIFY(clickOverlay(QStringLiteral("newTaskPerson_") + kJonas));
        QVERIFY(add->isEnabled());
        QVERIFY(clickOverlay(QStringLiteral("newTaskHasDate")));
        QTRY_VERIFY(showing(onOverlay(QStringLiteral("newTaskDays"))));
        const QDate today = TaskDays::day(area().today()).value();
        const QDate tomorrow = today.addDays(1);
        // The calendar opens on the current month, so the day must lie in it. On 14 April this
        // picks the 15th; on 30 April tomorrow falls in May, so today is taken instead.
        const QString day = TaskDays::text(tomorrow.month() == today.month() ? tomorrow : today);
        // The sheet is searched for from the root and then serves as the scope for finding the day
        // cell.
        QVERIFY(click(QStringLiteral("newTaskDaysDay_") + day, findIn(harness->root(), QStringLiteral("newTaskSheet"))));
        QTRY_COMPARE(onOverlay(QStringLiteral("newTaskHasDate"))->property("position").toReal(), 1.0); // settled
        QVERIFY(save(QStringLiteral("new-task-sheet")));
        QVERIFY(clickOverlay(QStringLiteral("newTaskAdd")));
        QTRY_VERIFY(!popupOpen(QStringLiteral("newTaskSheet")));
        const QString title = QStringLiteral("Pick the fabric samples");
        // The sheet has closed by now, so the stored task is compared at once; the row is waited
        // for because the list updates on its own.
        QCOMPARE(served(title, &GroupTask::due), day);
        QCOMPARE(served(title, &GroupTask::assignee), kJonas);
        QTRY_VERIFY(rowTitled(goal, title));
        QQuickItem *row = rowTitled(goal, title);
        QCOMPARE(text(at(QStringLiteral("taskAssignee"), row)), QStringLiteral("Jonas Reyes"));
        QCOMPARE(text(at(QStringLiteral("taskDue"), row)), QStringLiteral("Due ") + TaskDays::label(day));

        // The owner may finish someone else's task.
        QVERIFY(!showing(at(QStringLiteral("taskAccept"), row)));
        QVERIFY(click(QStringLiteral("taskMarkDone"), row));
        QTRY_COMPARE(servedState(title), GroupTaskState(GroupTaskState::done));
        QTRY_COMPARE(text(at(QStringLiteral("taskStateText"), row)), QStringLiteral("Done"));
        // A finished task shows it in the title's font as well as in the state text.
        QVERIFY(at(QStringLiteral("taskTitle"), row)->property("font").value<QFont>().strikeOut());
        // The actions' flow lays itself out again on the next polish, not with the state's text.
        QTRY_VERIFY(!showing(at(QStringLiteral("taskActions"), row))
                    || at(QStringLiteral("taskActions"), row)->height() == 0);
        QVERIFY(save(QStringLiteral("tasks-owner")));
    }

    // The date popover of the lowest row in a short window opens above its
    // button, whole inside the window, and its buttons answer there.
    void aLowRowsDatePopoverStaysInTheWindow_data()
    {
        // QTest checks each value's type against its column, hence the cast to qreal. steps.back()
        // is the largest size only while the steps stay in rising order.
        QTest::addColumn<qreal>("scale");
        QTest::newRow("text size 1") << 1.0;
        QTest::newRow("largest text") << qreal(TextScale::steps.back());
    }
    void aLowRowsDatePopoverStaysInTheWindow()
    {
        QFETCH(qreal, scale);
        groupId = kHarvest; // a manager there: every row may move its day
        QVERIFY(openGroup(groupId));
        QVERIFY(loadTab("GroupTasksTab", 800, 600));
        // Set before any position is read, since larger text makes rows taller and moves every
        // button. The wait for polish below lets that layout finish.
        textScale(scale);
        QVERIFY(goalsLoaded());
        QTRY_VERIFY(rowTitled(kWeekly, QStringLiteral("Book the room for the kickoff")));
        QVERIFY(QQuickTest::qWaitForPolish(harness->window()));

        // The change-date control lowest in the tab.
        auto *scroll = at(QStringLiteral("tasksScroll"));
        QVERIFY(scroll);
        auto *content = scroll->property("contentItem").value<QQuickItem *>();
        QQuickItem *button = nullptr;
        // Starts below 0 so that a button at the very top of the content would still count.
        // Heights are compared in content coordinates, which makes rows outside the window
        // comparable too.
        qreal lowest = -1;
        auto *goals = area().goalList();
        for (int g = 0; g < goals->rowCount(); ++g) {
            // Goals without a list and rows without a shown change-date button are passed over, so
            // the winner is one a person could really click.
            GroupTasksListModel *list = area().tasksOf(goals->get(g).value(QStringLiteral("goalId")).toString());
            for (int row = 0; list && row < list->rowCount(); ++row) {
                QQuickItem *taskRow = at(QStringLiteral("taskRow_") + list->get(row).value(QStringLiteral("taskId")).toString());
                QQuickItem *change = taskRow ? at(QStringLiteral("taskChangeDate"), taskRow) : nullptr;
                if (!showing(change))
                    continue;
                const qreal y = change->mapToItem(content, QPointF(0, 0)).y();
                if (y > lowest) {
                    lowest = y;
                    button = change;
                }
            }
        }
        QVERIFY(button);
        // Scrolled to stand at the window's foot, as a person would bring it.
        const qreal room = scroll->property("contentHeight").toReal() - scroll->height();
        // Puts the button's bottom 8 above the view's foot. For a button at 1200, 40 high, in a
        // view of 500, contentY becomes 748 and the button ends at 492. If the content ends
        // sooner, room caps the value and the button stands slightly lower.
        scroll->setProperty("contentY", std::clamp(lowest + button->height() + 8 - scroll->height(), 0.0, room));
        QVERIFY(harness->drawFrame());
        const QRectF control = sceneRect(button);
        QVERIFY(windowRect().contains(control));
        // Guards the test's own setup: in a window 600 high the button must end below 520, or
        // there would be room beneath it and nothing to prove.
        QVERIFY2(control.bottom() > windowRect().height() - 80, "the row stands low");

        QObject *popover = findIn(button, QStringLiteral("datePopover"));
        QVERIFY(popover);
        QVERIFY(clickItem(button));
        QTRY_VERIFY(popover->property("opened").toBool());
        QVERIFY(harness->drawFrame());
        auto *surface = popover->property("background").value<QQuickItem *>();
        QVERIFY(surface);
        // The popover's background is measured, as it is the surface a person sees. With the
        // button's top at 540, a popover 360 high fits the 532 above it and must end by 540.5. One
        // 560 high does not fit, so it must start within 8.5 of the window's top. The half units
        // allow for rounding.
        const QRectF shown = sceneRect(surface);
        QVERIFY2(windowRect().contains(shown),
                 qPrintable(QStringLiteral("popover at %1,%2 %3x%4")
                                .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        // Above its button, clear of it, where the room above holds it; else
        // whole in the window, on the roomier side.
        if (shown.height() <= control.top() - 8)
            QVERIFY2(shown.bottom() <= control.top() + 0.5,
                     qPrintable(QStringLiteral("popover %1..%2, its button from %3 in a window %4 high")
                                    .arg(shown.top()).arg(shown.bottom()).arg(control.top()).arg(windowRect().height())));
        else
            QVERIFY(shown.top() <= 8.5);
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/date-popover-low-row-")
                                          + (scale > 1 ? QStringLiteral("largest") : QStringLiteral("1"))));
        // Its buttons are where a click reaches them.
        const QString due = served(QStringLiteral("Book the room for the kickoff"), &GroupTask::due);
        QVERIFY(windowRect().contains(sceneRect(at(QStringLiteral("popoverChange"), popover))));
        QVERIFY(click(QStringLiteral("popoverCancel"), popover));
        QTRY_VERIFY(!popover->property("opened").toBool());
        QCOMPARE(served(QStringLiteral("Book the room for the kickoff"), &GroupTask::due), due);
    }

    // With "Due date" on, the new-task sheet's calendar grows its content;
    // in a short window the content scrolls and Cancel and Add stay whole in
    // view under it, at every text size, and Add still adds.
    void theNewTaskButtonsStayInViewWithADueDate_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("text size 1") << 1.0;
        QTest::newRow("largest text") << qreal(TextScale::steps.back());
    }
    void theNewTaskButtonsStayInViewWithADueDate()
    {
        QFETCH(qreal, scale);
        groupId = kStudio; // the owner there
        QVERIFY(openGroup(groupId));
        // The window is deliberately short, so that the calendar cannot fit and the sheet has to
        // scroll.
        QVERIFY(loadTab("GroupTasksTab", 800, 600));
        textScale(scale);
        QVERIFY(goalsLoaded());
        const QString goal = QStringLiteral("gl-studio00001");
        QQuickItem *card = at(QStringLiteral("goalTasksCard_") + goal);
        QVERIFY(click(QStringLiteral("goalNewTask"), card));
        QTRY_VERIFY(popupOpen(QStringLiteral("newTaskSheet")));
        const QString title = QStringLiteral("Hem the curtains");
        QVERIFY(type(onOverlay(QStringLiteral("newTaskTitleField")), title));
        // Larger text may push these controls out of the sheet's view, so each is scrolled into
        // place before it is clicked.
        QVERIFY(clickItem(inView(onOverlay(QStringLiteral("newTaskPerson_") + kJonas))));
        QVERIFY(clickItem(inView(onOverlay(QStringLiteral("newTaskHasDate")))));
        QTRY_VERIFY(showing(onOverlay(QStringLiteral("newTaskDays"))));
        // Waits for the switch to finish sliding, so that the measurements and pictures show a
        // settled sheet.
        QTRY_COMPARE(onOverlay(QStringLiteral("newTaskHasDate"))->property("position").toReal(), 1.0);
        QVERIFY(harness->drawFrame());

        QQuickItem *scroll = onOverlay(QStringLiteral("newTaskSheetScroll"));
        QVERIFY(scroll);
        // The content is taller than the window lets the sheet be: it scrolls.
        QVERIFY(scroll->property("contentHeight").toReal() > scroll->height());
        // The scroll area's parent is taken as the sheet's surface, which holds the buttons as
        // well as the scrolled content.
        const QRectF sheet = sceneRect(scroll->parentItem());
        QVERIFY(windowRect().contains(sheet));
        for (const QString &name : {QStringLiteral("newTaskCancel"), QStringLiteral("newTaskAdd")}) {
            QQuickItem *button = onOverlay(name);
            QVERIFY2(showing(button), qPrintable(name));
            const QRectF place = sceneRect(button);
            // Cuts the button's rectangle by every clipping ancestor; it is whole only if nothing
            // is lost. A button from 540 to 580 under a clip that ends at 560 leaves 540 to 560,
            // which differs from its place and fails.
            QRectF seen = place;
            for (QQuickItem *up = button->parentItem(); up; up = up->parentItem()) {
                if (up->clip())
                    seen &= sceneRect(up);
            }
            QVERIFY2(seen == place && sheet.contains(place), qPrintable(name));
        }
        const QStringList cut = QmlHarness::clippedTexts(scroll->parentItem(), sheet.right() + 1);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/new-task-sheet-due-date-")
                                          + (scale > 1 ? QStringLiteral("largest") : QStringLiteral("1"))));
        // Scrolled to its end the calendar meets no button either.
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        // The new contentY must be laid out and drawn before the cells are measured again.
        QVERIFY(harness->drawFrame());
        QVERIFY(!sceneRect(onOverlay(QStringLiteral("newTaskDays"))).intersects(sceneRect(onOverlay(QStringLiteral("newTaskAdd")))));
        // Every day of the month's last week is whole inside the scrolled view, above the buttons.
        QQuickItem *days = onOverlay(QStringLiteral("newTaskDays"));
        QList<QQuickItem *> cells;
        // A std::function, because a plain lambda cannot call itself by name. It gathers the day
        // cells at any depth below the calendar.
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->objectName().startsWith(QLatin1String("newTaskDaysDay_")))
                cells.append(item);
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(days);
        // Even the shortest month has 28 days. The check also keeps the index size() - 7 from
        // going negative.
        QVERIFY(cells.size() >= 28);
        // Sorted by height on screen, so the last seven cells include the whole bottom row. If
        // that row held only three days, four from the week above would be checked as well.
        std::sort(cells.begin(), cells.end(), [](QQuickItem *a, QQuickItem *b) { return sceneRect(a).top() < sceneRect(b).top(); });
        const QRectF view = sceneRect(scroll);
        const QRectF add = sceneRect(onOverlay(QStringLiteral("newTaskAdd")));
        for (qsizetype i = cells.size() - 7; i < cells.size(); ++i) {
            const QRectF cell = sceneRect(cells.at(i));
            // The view is widened by half a unit on each side for rounding, while the cell's
            // bottom may not pass the top of Add at all.
            QVERIFY2(view.adjusted(-0.5, -0.5, 0.5, 0.5).contains(cell) && cell.bottom() <= add.top(),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4×%5, the view ends at %6, the buttons start at %7")
                                    .arg(cells.at(i)->objectName()).arg(cell.x()).arg(cell.y()).arg(cell.width())
                                    .arg(cell.height()).arg(view.bottom()).arg(add.top())));
        }
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/new-task-sheet-due-date-end-")
                                          + (scale > 1 ? QStringLiteral("largest") : QStringLiteral("1"))));
        QVERIFY(clickOverlay(QStringLiteral("newTaskAdd")));
        QTRY_VERIFY(!popupOpen(QStringLiteral("newTaskSheet")));
        QCOMPARE(served(title, &GroupTask::assignee), kJonas);
        // No day was clicked in this test, so switching the due date on must by itself give the
        // task a day.
        QVERIFY(!served(title, &GroupTask::due).isEmpty());
    }

    void actionsFollowTheRole_data()
    {
        // "assign" covers a new task, a change of person or day and the mark on a declined task.
        // "markDone" is apart from it because a manager may hand out tasks but not finish someone
        // else's.
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("assign");
        QTest::addColumn<bool>("markDone");
        QTest::newRow("owner") << int(GroupRole::owner) << true << true;
        QTest::newRow("manager") << int(GroupRole::manager) << true << false;
        QTest::newRow("member") << int(GroupRole::member) << false << false;
        QTest::newRow("guest") << int(GroupRole::guest) << false << false;
    }
    void actionsFollowTheRole()
    {
        QFETCH(int, role);
        QFETCH(bool, assign);
        QFETCH(bool, markDone);
        groupId = kHarvest;
        // The role travels through the data table as an int and is turned back into a GroupRole
        // here, so the same group is opened under each role.
        QVERIFY(openGroup(groupId, GroupRole(GroupRole::Value(role))));
        QVERIFY(loadTab("GroupTasksTab", 800, 1700));
        // Has to return before goalsLoaded(), which waits for at least one goal and would never be
        // satisfied here.
        if (role == int(GroupRole::guest)) {
            // A guest's page holds no goals (the page does not offer the tab then).
            QTRY_VERIFY(showing(at(QStringLiteral("tasksNoGoals"))));
            QCOMPARE(text(at(QStringLiteral("tasksNoGoalsBody"))), QStringLiteral("No goals in this group yet."));
            return;
        }
        QVERIFY(goalsLoaded());
        QQuickItem *card = at(QStringLiteral("goalTasksCard_") + kWeekly);
        QCOMPARE(showing(at(QStringLiteral("goalNewTask"), card)), assign);
        // Someone else's accepted task.
        const QString title = QStringLiteral("Collect one win from each member");
        QTRY_VERIFY(rowTitled(kWeekly, title));
        QQuickItem *row = rowTitled(kWeekly, title);
        QCOMPARE(showing(at(QStringLiteral("taskMarkDone"), row)), markDone);
        QCOMPARE(showing(at(QStringLiteral("taskChangeWho"), row)), assign);
        QCOMPARE(showing(at(QStringLiteral("taskChangeDate"), row)), assign);
        // Accept and Decline belong to the assignee alone, so not even the owner sees them on this
        // task.
        QVERIFY(!showing(at(QStringLiteral("taskAccept"), row)));
        QVERIFY(!showing(at(QStringLiteral("taskDecline"), row)));
        // The declined task that waits for the owner or a manager.
        QQuickItem *declined = rowTitled(QStringLiteral("gl-harvest0002"), QStringLiteral("Write the welcome note"));
        QCOMPARE(showing(at(QStringLiteral("taskNeedsYou"), declined)), assign);
        // The person's own open task: the label and the offered actions agree.
        QQuickItem *mine = rowTitled(kWeekly, QStringLiteral("Send Thursday's agenda"));
        // Checked for owner, manager and member alike: being the assignee is what offers these
        // actions, whatever the role.
        QCOMPARE(text(at(QStringLiteral("taskAssignee"), mine)), QStringLiteral("You"));
        QVERIFY(showing(at(QStringLiteral("taskAccept"), mine)));
        QVERIFY(showing(at(QStringLiteral("taskDecline"), mine)));
        // The owner's and manager's views are already saved by other tests, so only the member's
        // is added here.
        if (role == int(GroupRole::member))
            QVERIFY(save(QStringLiteral("tasks-member")));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header.
VEZARU_TEST_GUI_MAIN(TestGroupTasksView)
#include "tst_grouptasks.moc"
