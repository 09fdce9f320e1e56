/*
 * Puts the goal screens' models through the lives QML can give them: areas handed over late, no
 * areas at all, and areas destroyed while the models still exist. One struct builds the whole set
 * over the same areas, performs the actions a person can take and checks that nothing shows. Each
 * test starts from a fresh signed-in fixture, so data is at hand and an empty model is empty
 * because it has no area. The pointers the models are given are borrowed; the fixture owns what
 * they point to.
 */
#include "AppModelFixture.h"
#include "TestMain.h"
#include "app/drafts/DraftsArea.h"
#include "app/goals/GoalCreateLines.h"
#include "app/goals/GoalDestinationState.h"
#include "app/goals/GoalFinishState.h"
#include "app/goals/GoalGridState.h"
#include "app/goals/GoalPageState.h"
#include "app/goals/GoalSettingsState.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/GoalsTabState.h"
#include "app/goals/NewGoalSheetState.h"
#include "app/goals/WinsRowState.h"
#include "app/goals/WinsSheetState.h"
#include "app/home/HomeArea.h"

#include <QTest>

// The goal screens' models as QML makes them: handed their areas after they
// were made, without them, and outliving them.
class TestGoalStatesHanded : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;

    // Every model of the goal screens, over the areas given (or none), showing g-launch.
    struct Models
    {
        // Each pointer may be null. The grid takes the home's held list and not the home itself,
        // so the null check has to be made here. Setting the goal and the screen state in the body
        // also tries those setters on models without areas.
        Models(GoalsArea *goals, DraftsArea *drafts, HomeArea *home)
            : page(goals, drafts, nullptr), tab(goals), grid(goals, home ? home->heldGoals() : nullptr),
              destination(goals), wins(goals), settings(goals), finish(goals), sheet(goals, nullptr), row(goals),
              lines(goals)
        {
            page.setGoalId(goal);
            destination.setGoalId(goal);
            settings.setGoalId(goal);
            finish.setGoalId(goal);
            page.setOnScreen(true);
            destination.setOnScreen(true);
        }
        // Being static, the id is there before any model is built and can be used by tests that
        // make a single page without this struct.
        static inline const QString goal = QStringLiteral("g-launch");
        GoalPageState page;
        GoalsTabState tab;
        GoalGridState grid;
        GoalDestinationState destination;
        WinsSheetState wins;
        GoalSettingsState settings;
        GoalFinishState finish;
        NewGoalSheetState sheet;
        WinsRowState row;
        GoalCreateLines lines;

        // Everything a person can do on them; without an area none of it may reach one.
        void actOnAll()
        {
            // No wait follows these calls: the checks in between read what each model says
            // straight after the action. A failing QVERIFY leaves only this function, so the
            // calling test goes on but is still marked as failed.
            page.markDone(QStringLiteral("s1"));
            page.moveToTomorrow(QStringLiteral("s1"));
            page.startMove(QStringLiteral("s1"));
            page.openSettings();
            page.backToHome();
            QVERIFY(!page.send(QStringLiteral("hello")));
            QVERIFY(page.takeQuestionScroll().isEmpty());
            // Undoes the constructor's setOnScreen(true), so leaving the screen is also tried when
            // there is no area to tell.
            page.setOnScreen(false);
            tab.toggleDone(goal, QStringLiteral("s1"));
            tab.moveToTomorrow(goal, QStringLiteral("s1"));
            tab.talkAboutGoal();
            tab.refresh();
            tab.addStep(goal, QStringLiteral("Call Sam"), false, {});
            // The step is refused at once, so the tab must not be left waiting for an answer that
            // cannot come.
            QVERIFY(!tab.adding());
            QVERIFY(tab.calendarMonth({}, 0).cells.isEmpty());
            QVERIFY(!grid.newGoal());
            grid.openGoal(goal);
            destination.resume();
            destination.backToHome();
            destination.setOnScreen(false);
            wins.findFresh();
            wins.open(goal);
            wins.resume(goal);
            settings.startRename();
            settings.setName(QStringLiteral("Pacer"));
            settings.save();
            settings.changeFace();
            settings.pause();
            // Saving and pausing without an area must not leave the settings busy or closing,
            // since nothing would ever end that state.
            QVERIFY(!settings.working() && !settings.closing());
            finish.appear();
            finish.save();
            QVERIFY(!finish.saving());
            sheet.setText(QStringLiteral("Learn to swim"));
            sheet.start();
            sheet.close();
            row.openSheet();
        }
        // Nothing of the goal shows.
        void showNothing() const
        {
            // Without a goal to read, the page stays at Loading instead of turning to an error or
            // an empty Ready.
            QCOMPARE(page.state(), GoalPageState::State::Loading);
            QCOMPARE(tab.cardCount(), 0);
            QCOMPARE(grid.count(), 0);
            QCOMPARE(destination.kind(), GoalDestinationState::Kind::Open);
            QVERIFY(wins.shelves().isEmpty());
            QVERIFY(!settings.goal().present);
            QVERIFY(!finish.goal().present);
            QVERIFY(!row.present());
            QVERIFY(lines.mondayLine().isEmpty());
            QVERIFY(!sheet.canStart());
        }
    };

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        f->signIn();
    }
    void cleanup() { f.reset(); }

    // Handed its areas once its goal is set, a page reads the goal as one
    // made over them does.
    void aPageHandedItsAreasLateReadsItsGoal()
    {
        // This page serves as the measure. Waiting for it to be ready also makes sure the goal has
        // been loaded before the second page is handed its areas.
        GoalPageState made(f->model->goalsArea(), f->model->drafts(), nullptr);
        made.setGoalId(Models::goal);
        QTRY_COMPARE(made.state(), GoalPageState::State::Ready);
        GoalPageState handed(nullptr, nullptr, nullptr);
        handed.setGoalId(Models::goal);
        handed.setOnScreen(true);
        // One area is not enough: the page stays at Loading until it has the drafts area too, and
        // a second attach may supply what the first left out.
        handed.attach(f->model->goalsArea(), nullptr);
        QCOMPARE(handed.state(), GoalPageState::State::Loading);
        handed.attach(f->model->goalsArea(), f->model->drafts());
        // No waiting here, unlike above: the data is already held, so the page must be ready as
        // soon as attach returns.
        QCOMPARE(handed.state(), GoalPageState::State::Ready);
        QCOMPARE(handed.header().title, made.header().title);
        // Guards the comparison above, which two empty titles would also pass.
        QVERIFY(!handed.header().title.isEmpty());
        // A later area does not replace the first.
        AppModelFixture other;
        // The other fixture has not signed in, so a page that switched to its areas would lose its
        // goal and leave Ready.
        handed.attach(other.model->goalsArea(), other.model->drafts());
        QCOMPARE(handed.state(), GoalPageState::State::Ready);
    }

    void withoutAreasNothingShowsOrActs()
    {
        Models models(nullptr, nullptr, nullptr);
        models.showNothing();
        models.actOnAll();
        // Asked a second time because the actions themselves must not have left anything showing.
        models.showNothing();
    }

    // Models that outlive the window's root let go of its areas and act no more.
    void outlivingTheAreasIsSafe()
    {
        Models models(f->model->goalsArea(), f->model->drafts(), f->model->home());
        QTRY_COMPARE(models.page.state(), GoalPageState::State::Ready);
        // Shows that the models really held the goal before their areas go, so that the second
        // half tests letting go and not models that were empty all along.
        QVERIFY(models.settings.goal().present);
        // Destroys the model and its areas while the models on the stack live on. The reset in
        // cleanup() then finds an empty pointer, which does nothing.
        f.reset();
        models.actOnAll();
    }
};

VEZARU_TEST_MAIN(TestGoalStatesHanded)
#include "tst_goalstateshanded.moc"
