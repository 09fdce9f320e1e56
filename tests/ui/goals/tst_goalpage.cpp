#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "base/ISODates.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// A goal's page as the window places it: whole below 900 points, summary and
// conversation side by side from 900 on.
static QByteArray host(int width, const QString &goal)
{
    const bool split = width >= 900;
    QByteArray qml = R"(
import QtQuick
import VadiziRO

Item {
    width: %1
    height: 900
)";
    qml.replace("%1", QByteArray::number(width));
    if (split) {
        qml += R"(
    GoalSummary {
        objectName: "summaryHalf"
        width: Math.round(parent.width * 0.46)
        height: parent.height
        goalId: "%2"
    }
    Rectangle {
        x: Math.round(parent.width * 0.46)
        width: 1
        height: parent.height
        color: Calm.divider
    }
    GoalConversation {
        objectName: "talkHalf"
        x: Math.round(parent.width * 0.46) + 1
        width: parent.width - x
        height: parent.height
        goalId: "%2"
    }
}
)";
    } else {
        qml += R"(
    GoalPage {
        anchors.fill: parent
        goalId: "%2"
    }
}
)";
    }
    qml.replace("%2", goal.toUtf8());
    return qml;
}

class TestGoalPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QmlHarness> harness;

    bool open(const QString &goal, int width = 820)
    {
        harness = std::make_unique<QmlHarness>();
        if (!harness->loadData(host(width, goal))) {
            qWarning() << harness->errors();
            return false;
        }
        return true;
    }
    Calm *calm() { return harness->engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm")); }
    // Scrolls the page (or the sheet) so that the item stands in view.
    void reveal(const QString &name)
    {
        QQuickItem *target = harness->item(name);
        if (!target)
            return;
        for (QQuickItem *up = target->parentItem(); up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            auto *content = up->property("contentItem").value<QQuickItem *>();
            const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
            const qreal most = std::max<qreal>(0, up->property("contentHeight").toReal() - up->height());
            up->setProperty("contentY", std::clamp<qreal>(y - up->height() / 3, 0, most));
            break;
        }
    }
    bool tap(const QString &name)
    {
        reveal(name);
        return harness->click(name);
    }
    // A picture in light and in dark.
    void pictures(const QString &name)
    {
        QTest::qWait(50);
        calm()->forceDark(false);
        QVERIFY(harness->saveScreen(QStringLiteral("goals/") + name + QStringLiteral("-light")));
        calm()->forceDark(true);
        QTest::qWait(150); // symbols are drawn again in the new colours
        QVERIFY(harness->saveScreen(QStringLiteral("goals/") + name + QStringLiteral("-dark")));
        calm()->forceDark(false);
    }
    QString text(const QString &name) { return harness->property(name, "text").toString(); }
    void settle()
    {
        // Holds of ticks run on the manual clock.
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(20);
            if (f->clock->pendingSleeps() > 0)
                f->clock->advance(0.7);
        }
    }

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        AppModel::setShared(f->model.get());
    }
    void cleanup()
    {
        harness.reset();
        f.reset();
    }

    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("goal");
        QTest::newRow("whole launch") << 820 << "g-launch";
        QTest::newRow("split launch") << 1120 << "g-launch";
        QTest::newRow("whole run") << 820 << "g-10k";
        QTest::newRow("split trip") << 1120 << "g-lisbon";
    }
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(QString, goal);
        QVERIFY(open(goal, width));
        QTRY_VERIFY(harness->item(QStringLiteral("goalTitle"))->isVisible());
        QVERIFY(!text(QStringLiteral("goalTitle")).isEmpty());
        QVERIFY(harness->item(QStringLiteral("goalComposer"))->isVisible());
        QVERIFY(model().isPollingGoal(goal));
        pictures(QStringLiteral("layout-%1-%2").arg(goal).arg(width));
        harness.reset();
        QVERIFY(!model().isPollingGoal(goal));
    }

    void tickAStepAndUndo()
    {
        QVERIFY(open(QStringLiteral("g-10k")));
        QTRY_COMPARE(text(QStringLiteral("topHeadline")), QStringLiteral("Tempo run, 5 km at 5:20 per km"));
        QVERIFY(tap(QStringLiteral("topDone")));
        QVERIFY(f->model->toast());
        QVERIFY(f->model->toast()->text.startsWith(QStringLiteral("Done.")));
        pictures(QStringLiteral("tick-held"));
        QTRY_COMPARE(heldStepField(*f->server, "g-10k", "r-tempo", "status"), QStringLiteral("done"));
        // The hold ends; the toast's undo window is still open.
        for (int i = 0; i < 5 && text(QStringLiteral("topHeadline")) == u"Tempo run, 5 km at 5:20 per km"; ++i) {
            QTest::qWait(100);
            f->clock->advance(0.7);
        }
        QTRY_COMPARE(text(QStringLiteral("topHeadline")), QStringLiteral("Long run, 9 km"));
        pictures(QStringLiteral("tick-done"));
        f->model->tapToastUndo();
        QTRY_COMPARE(heldStepField(*f->server, "g-10k", "r-tempo", "status"), QStringLiteral("open"));
        QTRY_COMPARE(text(QStringLiteral("topHeadline")), QStringLiteral("Tempo run, 5 km at 5:20 per km"));
    }

    void tickAComingRow()
    {
        QVERIFY(open(QStringLiteral("g-launch")));
        QTRY_VERIFY(harness->item(QStringLiteral("tick_t-planning")));
        QVERIFY(tap(QStringLiteral("tick_t-planning")));
        QCOMPARE(harness->property(QStringLiteral("comingTitle_t-planning"), "color").value<QColor>(), calm()->slate());
        settle();
        QTRY_COMPARE(heldStepField(*f->server, "g-launch", "t-planning", "status"), QStringLiteral("done"));
        QTRY_VERIFY(!harness->item(QStringLiteral("tick_t-planning")));
    }

    void moveWithTheDayPicker()
    {
        QVERIFY(open(QStringLiteral("g-lisbon")));
        QTRY_COMPARE(text(QStringLiteral("topMove")), QStringLiteral("Move to tomorrow"));
        QVERIFY(tap(QStringLiteral("topMove")));
        const QString today = f->model->clock().today();
        const QString tomorrow = ISODates::day(today, 1);
        QTRY_COMPARE(heldStepField(*f->server, "g-lisbon", "m-move", "day"), tomorrow);
        // No longer due today: the card offers another day, in place.
        QTRY_COMPARE(text(QStringLiteral("topMove")), QStringLiteral("Move to another day"));
        QVERIFY(tap(QStringLiteral("topMove")));
        QTRY_VERIFY(harness->item(QStringLiteral("dayPicker")));
        QVERIFY(tap(QStringLiteral("anotherDay")));
        pictures(QStringLiteral("day-picker"));
        const QString picked = ISODates::day(today, 5);
        if (!harness->item(QStringLiteral("calendarDay_") + picked))
            QVERIFY(tap(QStringLiteral("calendarNext")));
        QVERIFY(tap(QStringLiteral("calendarDay_") + picked));
        QVERIFY(tap(QStringLiteral("moveItHere")));
        QTRY_COMPARE(heldStepField(*f->server, "g-lisbon", "m-move", "day"), picked);
        // A past day cannot be picked.
        const QString yesterday = ISODates::day(today, -1);
        if (QQuickItem *past = harness->item(QStringLiteral("calendarDay_") + yesterday))
            QVERIFY(!past->property("modelData").toMap().value("enabled").toBool());
        QVERIFY(tap(QStringLiteral("keepTheDay")));
        QTRY_VERIFY(!harness->item(QStringLiteral("dayPicker")));
    }

    void addAStep()
    {
        QVERIFY(open(QStringLiteral("g-lisbon")));
        QTRY_VERIFY(harness->item(QStringLiteral("addStep")));
        QVERIFY(tap(QStringLiteral("addStep")));
        QTRY_VERIFY(harness->item(QStringLiteral("addStepSheet")));
        QVERIFY(!harness->item(QStringLiteral("addStepAdd"))->isEnabled());
        harness->item(QStringLiteral("addStepTitle"))->setProperty("text", QStringLiteral("Book the airport taxi"));
        QVERIFY(tap(QStringLiteral("addStepToday")));
        QCOMPARE(text(QStringLiteral("addStepPreviewDetails")), QStringLiteral("Today · yours"));
        pictures(QStringLiteral("add-step"));
        QVERIFY(tap(QStringLiteral("addStepAdd")));
        QTRY_VERIFY(harness->item(QStringLiteral("addStepDone"))->isVisible());
        pictures(QStringLiteral("add-step-added"));
        QVERIFY(tap(QStringLiteral("addStepBack")));
        QTRY_VERIFY(!harness->item(QStringLiteral("addStepSheet")));
        QTRY_VERIFY(f->model->goalPlan("g-lisbon")->tasks.size() == 6);
    }

    void settingsRenameAndFace()
    {
        QVERIFY(open(QStringLiteral("g-10k")));
        QTRY_VERIFY(harness->item(QStringLiteral("goalSettingsButton"))->isVisible());
        QVERIFY(harness->click(QStringLiteral("goalSettingsButton")));
        QTRY_VERIFY(harness->item(QStringLiteral("goalSettingsSheet")));
        QCOMPARE(text(QStringLiteral("settingsName")), QStringLiteral("Stride"));
        pictures(QStringLiteral("settings"));
        QVERIFY(tap(QStringLiteral("helperRename")));
        QCOMPARE(text(QStringLiteral("helperNameField")), QStringLiteral("Stride"));
        harness->item(QStringLiteral("helperNameField"))->setProperty("text", QStringLiteral("pacer"));
        QMetaObject::invokeMethod(harness->item(QStringLiteral("helperNameField")), "textEdited");
        QVERIFY(tap(QStringLiteral("helperSave")));
        QTRY_VERIFY(harness->item(QStringLiteral("helperQuestion"))->isVisible());
        QCOMPARE(text(QStringLiteral("helperForce")), QStringLiteral("Use pacer"));
        pictures(QStringLiteral("settings-rename-question"));
        QVERIFY(tap(QStringLiteral("helperForce")));
        QTRY_COMPARE(text(QStringLiteral("settingsName")), QStringLiteral("pacer"));
        QTRY_COMPARE(text(QStringLiteral("goalTitle")), QStringLiteral("Run 10 km in under 55 minutes"));
        QVERIFY(tap(QStringLiteral("helperFace")));
        QTRY_COMPARE(text(QStringLiteral("helperFace")), QStringLiteral("Back to the first"));
        pictures(QStringLiteral("settings-new-face"));
        QVERIFY(tap(QStringLiteral("settingsPause")));
        QTRY_VERIFY(harness->item(QStringLiteral("settingsConfirm"))->isVisible());
        pictures(QStringLiteral("settings-pause-question"));
        QVERIFY(tap(QStringLiteral("settingsConfirmAction")));
        QTRY_VERIFY(!harness->item(QStringLiteral("goalSettingsSheet")));
        QTRY_VERIFY(goalGone("g-10k"));
    }

    void outcomeCards_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("reached");
        QTest::newRow("yes suggested") << "met" << false;
        QTest::newRow("amount in") << "met" << true;
        QTest::newRow("no suggested") << "missed" << false;
    }
    void outcomeCards()
    {
        QFETCH(QString, state);
        QFETCH(bool, reached);
        f->model->crew()->mutate([&](CrewPayload &payload) {
            payload.goals[1].top
                = GoalTop::outcome(state, QStringLiteral("The pot reads £3,000 since Friday."), reached);
        });
        QVERIFY(open(QStringLiteral("g-lisbon")));
        QTRY_VERIFY(harness->item(QStringLiteral("outcomeMain"))->isVisible());
        QCOMPARE(harness->item(QStringLiteral("outcomeNotYet"))->isVisible(), !reached);
        pictures(QStringLiteral("outcome-%1-%2").arg(state, reached ? "reached" : "suggested"));
        if (state == u"met") {
            QVERIFY(tap(QStringLiteral("outcomeMain")));
            QTRY_VERIFY(harness->item(QStringLiteral("goalFinishSheet")));
            pictures(QStringLiteral("finish-sheet"));
        } else {
            QVERIFY(tap(QStringLiteral("outcomeNotYet")));
            QTRY_COMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-outcome")), 1);
        }
    }

    void raiseTheBudget()
    {
        QVERIFY(open(QStringLiteral("g-10k")));
        QTRY_VERIFY(harness->item(QStringLiteral("guardRaise"))->isVisible());
        pictures(QStringLiteral("guard-paused"));
        QVERIFY(tap(QStringLiteral("guardRaise")));
        QTRY_VERIFY(!harness->item(QStringLiteral("guardBudget"))->isVisible());
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-guard")), 1);
    }

    void sendAMessageAndSeeTheReply()
    {
        QVERIFY(open(QStringLiteral("g-launch"), 1120));
        QTRY_VERIFY(harness->item(QStringLiteral("goalComposerField")));
        harness->item(QStringLiteral("goalComposerField"))
            ->setProperty("text", QStringLiteral("Can we move the demo?"));
        QVERIFY(harness->click(QStringLiteral("goalSend")));
        QCOMPARE(text(QStringLiteral("goalComposerField")), QString());
        pictures(QStringLiteral("message-sending"));
        ThreadStore *thread = f->model->goalThread(QStringLiteral("g-launch"));
        QVERIFY(settleUntil(
            [&] {
                QTest::qWait(10);
                awaitTask(thread->refresh(false, false));
                return harness->item(QStringLiteral("writingLine")) && !f->model->goalChat("g-launch")->waitingSince()
                    && f->model->goalChat("g-launch")->outgoing().isEmpty();
            },
            15000));
        pictures(QStringLiteral("message-replied"));
        // The microphone only says that dictation is not here yet.
        QVERIFY(harness->click(QStringLiteral("goalMic")));
        QTRY_VERIFY(harness->item(QStringLiteral("dictationNote"))->isVisible());
    }

    void missingAndLoading()
    {
        QVERIFY(open(QStringLiteral("g-gone")));
        QTRY_VERIFY(harness->item(QStringLiteral("goalMissing"))->isVisible());
        pictures(QStringLiteral("missing"));
        QVERIFY(harness->click(QStringLiteral("backToHome")));
    }

private:
    AppModel &model() { return *f->model; }
    bool goalGone(const QString &id) { return !f->model->crewGoal(id); }
};

VEZARU_TEST_GUI_MAIN(TestGoalPage)
#include "tst_goalpage.moc"
