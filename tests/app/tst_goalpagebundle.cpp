#include "QuietAreaWays.h"
#include "SessionBundles.h"
#include "StandinHarness.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/drafts/DraftsArea.h"
#include "app/goals/GoalPageState.h"
#include "app/goals/GoalsArea.h"
#include "app/common/LaterOrder.h"
#include "voice/SpeechEngine.h"

#include <QSignalSpy>
#include <QTest>

// A goal page on the goals area and a session bundle alone, without the
// application model: what it reads of the area's stores, and what it hands
// the root through the area (the tap guard's rows, the step being moved, the
// question scroll, sheets, pages and the lock).
class TestGoalPageBundle : public QObject
{
    Q_OBJECT

    using Part = GoalPageState::Part;

    std::unique_ptr<StandinHarness> standin;
    std::unique_ptr<DashStores> stores;
    std::unique_ptr<SpeechEngine> speech;
    LaterOrder order; // never begun: no home lists any item here
    std::unique_ptr<DraftsArea> drafts;
    std::unique_ptr<GoalsArea> area;
    bool locked = false;
    QStringList taps; // "verb key" of every tap asked about
    std::optional<HomeSheet> sheet;
    QList<Route> route = {Route::goal(QStringLiteral("g-10k"))};

    SessionBundle bundle()
    {
        SessionBundle session = SessionBundles::bundle(*standin, stores.get());
        session.goals = stores->goals.get();
        session.locked = [this] { return locked; };
        session.allowTap = [this](const QString &verb, const QString &key) {
            taps << verb + u' ' + key;
            return true;
        };
        return session;
    }
    // The sheet and the pages pushed are the test's; the rest goes nowhere.
    GoalsArea::Ways ways()
    {
        GoalsArea::Ways ways = QuietAreaWays::goals();
        ways.showSheet = [this](const std::optional<HomeSheet> &next) { sheet = next; };
        ways.sheet = [this] { return sheet; };
        ways.route = [this] { return route; };
        ways.setRoute = [this](const QList<Route> &next) { route = next; };
        return ways;
    }
    // The drafts are read, never decided, on these pages.
    static DraftsArea::Ways draftWays()
    {
        return {
            .assistantName = [] { return QString(); },
            .homeLayout = [] { return true; },
            .talk = [](const QString &) {},
            .openGoal = [](const QString &) {},
            .holdTaps = [](double) {},
            .holdBack = [](const QString &) {},
            .takeEditRequest = [](const QString &) { return false; },
        };
    }
    // As the root does: the session, then word that its stores are in.
    void wire()
    {
        area->beginSession(bundle());
        Q_EMIT area->storesChanged();
    }
    std::unique_ptr<GoalPageState> page(const QString &goalId, Part part = Part::Whole)
    {
        auto made = std::make_unique<GoalPageState>(area.get(), drafts.get(), speech.get());
        made->setPart(part);
        made->setGoalId(goalId);
        return made;
    }

private Q_SLOTS:
    void init()
    {
        standin = std::make_unique<StandinHarness>();
        stores = SessionBundles::stores(*standin);
        speech = std::make_unique<SpeechEngine>();
        drafts = std::make_unique<DraftsArea>(&order, draftWays());
        area = std::make_unique<GoalsArea>(standin->clock.get(), ways());
        wire();
        QVERIFY(awaitTask(stores->crew->refresh(true)));
        QVERIFY(awaitTask(stores->goals->refresh(true)));
        QVERIFY(awaitTask(stores->approvals->refresh(true)));
    }
    void cleanup()
    {
        area.reset();
        drafts.reset();
        speech.reset();
        stores.reset();
        standin.reset();
        locked = false;
        taps.clear();
        sheet.reset();
        route = {Route::goal(QStringLiteral("g-10k"))};
    }

    void aPageReadsItsGoalFromTheAreasStores()
    {
        auto launch = page(QStringLiteral("g-launch"));
        QCOMPARE(launch->state(), GoalPageState::State::Ready);
        QCOMPARE(launch->header().title, QStringLiteral("Launch the Northwind beta"));
        // The waiting draft is read from the bundle's approvals store.
        QCOMPARE(launch->top().kind, int(GoalPageState::TopKind::Approval));
        QVERIFY(launch->top().hasContent);
        QCOMPARE(launch->top().pid, QStringLiteral("dr-5c01d8"));

        // The session's end empties the page as a goal not yet read.
        area->endSession();
        Q_EMIT area->storesChanged();
        QCOMPARE(launch->state(), GoalPageState::State::Loading);
        QCOMPARE(launch->coming()->count(), 0);
        wire();
        QCOMPARE(launch->state(), GoalPageState::State::Ready);
    }

    void theTapGuardLearnsThePagesRowsThroughTheArea()
    {
        QSignalSpy shown(area.get(), &GoalsArea::listShown);
        QSignalSpy laidOut(area.get(), &GoalsArea::listLaidOut);
        QSignalSpy hidden(area.get(), &GoalsArea::listHidden);
        auto run = page(QStringLiteral("g-10k"));
        // Rows reported off screen say nothing.
        run->reportRows({QStringLiteral("top/g-10k")}, {QRectF(0, 100, 600, 300)});
        QCOMPARE(laidOut.count(), 0);
        run->setOnScreen(true);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().at(0).toString(), GoalsArea::pageRows);
        const QUuid view = shown.first().at(1).toUuid();
        run->reportRows({QStringLiteral("top/g-10k")}, {QRectF(0, 100, 600, 300)});
        QCOMPARE(laidOut.count(), 1);
        QCOMPARE(laidOut.first().at(1).toUuid(), view);
        using Frames = QHash<QString, QRectF>;
        QCOMPARE(laidOut.first().at(2).value<Frames>().value("top/g-10k"), QRectF(0, 100, 600, 300));
        run->setOnScreen(false);
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(hidden.first().at(1).toUuid(), view);
        // A page that goes while it shows takes its rows with it.
        run->setOnScreen(true);
        run.reset();
        QCOMPARE(hidden.count(), 2);
    }

    void theStepBeingMovedIsTheAreas()
    {
        auto run = page(QStringLiteral("g-10k"));
        run->startMove(QStringLiteral("r-tempo"));
        QCOMPARE(taps, QStringList{QStringLiteral("move move/g-10k/r-tempo")});
        QCOMPARE(area->movingStep(), std::optional<StepRef>(StepRef{QStringLiteral("g-10k"), QStringLiteral("r-tempo")}));
        QVERIFY(run->top().pickerOpen);
        // Another view's picker closing closes this one too.
        area->setMovingStep(std::nullopt);
        QVERIFY(!run->top().pickerOpen);
        run->startMove(QStringLiteral("r-tempo"));
        run->keepDay();
        QVERIFY(!area->movingStep());
    }

    void onlyATalkingPageTakesTheQuestionScroll()
    {
        area->setQuestionScrollGoal(QStringLiteral("g-10k"));
        auto summary = page(QStringLiteral("g-10k"), Part::Summary);
        QCOMPARE(summary->takeQuestionScroll(), QString());
        auto other = page(QStringLiteral("g-launch"), Part::Conversation);
        QCOMPARE(other->takeQuestionScroll(), QString());
        QCOMPARE(area->questionScrollGoal(), std::optional<QString>(QStringLiteral("g-10k")));
    }

    void sheetsAndPagesGoThroughTheBundle()
    {
        auto run = page(QStringLiteral("g-10k"));
        run->openSettings();
        QCOMPARE(sheet, std::optional<HomeSheet>(HomeSheet::goalSettings(QStringLiteral("g-10k"))));
        // Another goal's page leaves this goal's sheet alone.
        page(QStringLiteral("g-launch"))->closeSheet();
        QVERIFY(sheet.has_value());
        run->closeSheet();
        QVERIFY(!sheet);
        run->backToHome();
        QVERIFY(route.isEmpty());
    }

    void theLockKeepsTheConversationQuiet()
    {
        auto launch = page(QStringLiteral("g-launch"), Part::Conversation);
        locked = true;
        QVERIFY(!launch->send(QStringLiteral("Can we move the demo?")));
        launch->askAgain(QStringLiteral("Can we move the demo?"));
        QCOMPARE(launch->outgoing()->count(), 0);
        locked = false;
        QSignalSpy ended(launch.get(), &GoalPageState::writeEnded);
        QVERIFY(launch->send(QStringLiteral("Can we move the demo?")));
        QCOMPARE(launch->outgoing()->count(), 1);
        QVERIFY(settleUntil([&] { return ended.count() == 1; }, 30000));
    }
};

VEZARU_TEST_MAIN(TestGoalPageBundle)
#include "tst_goalpagebundle.moc"
