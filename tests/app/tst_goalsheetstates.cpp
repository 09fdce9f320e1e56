#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/goals/GoalFinishState.h"
#include "app/goals/GoalSettingsState.h"
#include "app/goals/GoalsArea.h"
#include "app/goals/NewGoalSheetState.h"
#include "app/goals/WinsRowState.h"
#include "app/goals/WinsSheetState.h"
#include "base/ClientClock.h"
#include "goals/NewGoalSession.h"
#include "home/WinsShelf.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

// The models behind the new-goal sheet, the finish view and the Wins sheet,
// against the stand-in.
class TestGoalSheetStates : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    // Refers into the fixture, so it can be used only between init() and cleanup().
    AppModel &model() { return *f->model; }
    static inline const QString helperPath = QStringLiteral("/api/dash/goal-helper");

    QJsonObject heldClosed(const QString &id)
    {
        const QJsonArray closed = f->server->state().payload(QStringLiteral("crew")).value("closed").toArray();
        for (const QJsonValue &goal : closed)
            if (goal.toObject().value("id").toString() == id)
                return goal.toObject();
        return {};
    }
    // Starts a goal from the sheet and waits for its helper.
    bool meet(NewGoalSheetState &sheet, const QString &words)
    {
        sheet.setText(words);
        sheet.start();
        // Gives false when the wait runs out, so the callers put the call inside QVERIFY.
        return settleUntil([&] { return sheet.view() == NewGoalSheetState::View::Meet; });
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        f->signIn();
    }
    void cleanup() { f.reset(); }

    void engravingNotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("saves");
        // Exactly as long as a plaque may be, so one character more after cleaning is already too
        // many.
        const QString forty = QString(40, u'x');
        QTest::newRow("plaque line") << "12 steps, finished March 4." << QString() << true;
        // A blank plaque is allowed: the note only tells what will happen, and saving stays
        // possible.
        QTest::newRow("emptied") << "" << QStringLiteral("The plaque stays blank.") << true;
        QTest::newRow("only spaces") << "   " << QStringLiteral("The plaque stays blank.") << true;
        QTest::newRow("pasted line break")
            << "Ran it\ntogether" << QStringLiteral("The plaque takes one line. Take out the line break.") << false;
        // A bare dash becomes ", ": one character more than the 40 typed.
        QTest::newRow("dash past the limit")
            << QString(forty).replace(20, 1, QChar(0x2014)) << GoalFinishState::tooLongNote(1) << false;
        // Short and long dashes count alike: 38 letters and two dashes of two characters each make
        // 42, which is 2 past the limit of 40.
        QTest::newRow("two dashes past the limit")
            << QString(forty).replace(10, 1, QChar(0x2013)).replace(30, 1, QChar(0x2014))
            << GoalFinishState::tooLongNote(2) << false;
        // With spaces around it the dash makes the text shorter.
        QTest::newRow("spaced dash") << QString(forty).replace(19, 3, QStringLiteral(" \u2014 ")) << QString() << true;
    }
    void engravingNotes()
    {
        QFETCH(QString, text);
        QFETCH(QString, note);
        QFETCH(bool, saves);
        GoalFinishState finish(model().goalsArea());
        finish.setGoalId(QStringLiteral("g-launch"));
        finish.setEngraving(text);
        QCOMPARE(finish.engravingNote(), note);
        QCOMPARE(finish.canSave(), saves);
        // What the note says matches what the close would send.
        QCOMPARE(bool(GoalCloseCopy::cleanEngraving(finish.engraving())), note.isEmpty());
    }

    void engravingFillsOnceAndIsCut()
    {
        GoalFinishState finish(model().goalsArea());
        finish.setGoalId(QStringLiteral("g-launch"));
        finish.appear();
        const ClientClock clock = model().clock();
        // The expected day comes from the model's clock and not from the machine's date, as the
        // line is filled in by the model's time.
        QCOMPARE(finish.engraving(), GoalCloseCopy::plaqueLine(1, clock.dayString(clock.now())));
        QVERIFY(finish.engraving().startsWith(QStringLiteral("1 step, finished ")));
        finish.setEngraving(QStringLiteral("Shipped on time"));
        // A view can appear more than once. The line is filled in only the first time, or the
        // words typed meanwhile would be lost.
        finish.appear();
        QCOMPARE(finish.engraving(), QStringLiteral("Shipped on time"));
        // A 41st character (an emoji counts as one) is cut off.
        QSignalSpy told(&finish, &GoalFinishState::engravingChanged);
        // 39 letters, the emoji and a b are 41 characters to a reader but 42 QChars, because the
        // emoji takes two. A cut after 40 QChars would leave half an emoji; the right cut drops
        // only the b.
        const QString long41 = QString(39, u'a') + QStringLiteral("\U0001F389b");
        finish.setEngraving(long41);
        QCOMPARE(finish.engraving(), QString(39, u'a') + QStringLiteral("\U0001F389"));
        // One signal for one change: the uncut text is never told to the view.
        QCOMPARE(told.count(), 1);
    }

    void finishSendsTheCleanedEngraving()
    {
        model().setRoute({Route::goal(QStringLiteral("g-launch"))});
        GoalFinishState finish(model().goalsArea());
        finish.setGoalId(QStringLiteral("g-launch"));
        finish.setVia(QStringLiteral("suggestion"));
        finish.appear();
        finish.change();
        QVERIFY(finish.editing());
        // The dash and the spaces around it become a comma and one space in what is sent.
        finish.setEngraving(QStringLiteral("Launched \u2013 with the team"));
        QSignalSpy closed(&finish, &GoalFinishState::closed);
        finish.save();
        // Checked before any event is handled, so save() itself must set the flag. With it set
        // canSave() is false, which keeps a second press from closing the goal twice.
        QVERIFY(finish.saving());
        QVERIFY(!finish.canSave());
        QVERIFY(closed.wait());
        QCOMPARE(heldClosed(QStringLiteral("g-launch")).value("engraving").toString(),
                 QStringLiteral("Launched, with the team"));
        QVERIFY(model().route().isEmpty());
        QVERIFY(!finish.saving());
        // The view keeps showing the goal it finished.
        QCOMPARE(finish.goal().doneTitle,
                 heldClosed(QStringLiteral("g-launch")).value("title").toString() + QStringLiteral(" is done!"));
    }

    void lockedFinishStaysOpenThenCloses()
    {
        GoalFinishState finish(model().goalsArea());
        finish.setGoalId(QStringLiteral("g-10k"));
        finish.appear();
        // Kept so that both the refused and the accepted save can be compared with the line the
        // view started with.
        const QString engraving = finish.engraving();
        model().setLocked(true);
        QSignalSpy closed(&finish, &GoalFinishState::closed);
        finish.save();
        // The refusal comes through a task, so it is waited for and not expected right after
        // save().
        QTRY_VERIFY(!finish.saving());
        QCOMPARE(finish.note(), QStringLiteral("Unlock Vezaru first."));
        QCOMPARE(closed.count(), 0);
        QCOMPARE(finish.engraving(), engraving);
        QVERIFY(model().crewGoal(QStringLiteral("g-10k")));
        model().setLocked(false);
        // The same state is used again: a refusal must leave it able to save, with the engraving
        // as it was.
        finish.save();
        QVERIFY(closed.wait());
        QCOMPARE(heldClosed(QStringLiteral("g-10k")).value("engraving").toString(), engraving);
    }

    void freshPlaquesOncePerAccount()
    {
        {
            // This state is gone before the next one is made, so which plaques were seen has to be
            // kept outside the state.
            WinsSheetState first(model().goalsArea());
            first.findFresh();
            // The first look learns the plaques already there.
            QVERIFY(first.fresh().isEmpty());
            QCOMPARE(first.shelves().size(), 1);
            QCOMPARE(first.plaques(first.shelves().first().year)->count(), 1);
        }
        // closeGoal() answers with a problem text or with nothing, so the negation means that the
        // close went through.
        QVERIFY(!awaitTask(model().goalsArea()->closeGoal(QStringLiteral("g-launch"), QStringLiteral("done"),
                                                          QStringLiteral("Shipped"), QStringLiteral("app"))));
        QVERIFY(!awaitTask(model().goalsArea()->closeGoal(QStringLiteral("g-10k"), QStringLiteral("paused"),
                                                          std::nullopt, QStringLiteral("app"))));
        WinsSheetState second(model().goalsArea());
        second.findFresh();
        // Two goals were closed, but only the finished one is a fresh plaque; the paused one is
        // counted in the list checked next.
        QCOMPARE(second.fresh(), QStringList{QStringLiteral("g-launch")});
        QCOMPARE(second.paused()->count(), 1);
        // The home's Wins row names the goal just finished, with its helper.
        WinsRowState row(model().goalsArea());
        // The first eight characters are the whole word with its colon and space; the rest of the
        // text is left open here.
        QCOMPARE(row.text().left(8), QStringLiteral("Latest: "));
        QCOMPARE(row.goalId(), QStringLiteral("g-launch"));
        for (const ClosedGoal &goal : model().crew()->value()->closed)
            if (goal.id == u"g-launch")
                QCOMPARE(row.helperName(), goal.helper.name);
        QVERIFY(!row.helperName().isEmpty());
        QCOMPARE(row.label(), row.text());
        // Looking again with the same state finds nothing, as the look before has already marked
        // the plaque as seen.
        second.findFresh();
        QVERIFY(second.fresh().isEmpty());

        // A failed resume leaves its note; a later one that goes through clears it.
        model().setLocked(true);
        second.resume(QStringLiteral("g-10k"));
        QTRY_COMPARE(second.note(), QStringLiteral("Unlock Vezaru first."));
        model().setLocked(false);
        second.resume(QStringLiteral("g-10k"));
        QTRY_VERIFY(second.note().isEmpty());
        QTRY_COMPARE(second.paused()->count(), 0);
    }

    void keptHelperIsTheOneShown()
    {
        NewGoalSheetState sheet(model().goalsArea(), model().speech());
        model().openNewGoal();
        QCOMPARE(sheet.view(), NewGoalSheetState::View::Compose);
        QVERIFY(!sheet.canStart());
        QVERIFY(meet(sheet, QStringLiteral("  Host the harvest ball  ")));
        QCOMPARE(sheet.helper().name, QStringLiteral("Wren"));
        QVERIFY(!sheet.quick());
        sheet.tryAnother();
        QTRY_COMPARE(sheet.helper().name, QStringLiteral("Otto"));
        QVERIFY(sheet.quick());
        // Read while the sheet is still open, since keeping the helper closes it.
        const QString goal = sheet.session()->goalId();
        sheet.keep();
        // True as soon as keep() returns, while the sheet itself goes only when the keep has been
        // answered.
        QVERIFY(sheet.keeping());
        QTRY_VERIFY(!model().sheet());
        QCOMPARE(model().route().last(), Route::goal(goal));
        QCOMPARE(model().justKept(), std::optional<QString>(goal));
        // The crew may not hold the goal yet when the wait begins. The empty goal then gives an
        // empty name and the wait goes on, where opening an empty optional would not be allowed.
        QTRY_COMPARE(model().crewGoal(goal).value_or(HomeGoal()).helper.name, QStringLiteral("Otto"));
    }

    void closedMidKeepStillOpensTheGoal()
    {
        model().openNewGoal();
        QString goal;
        {
            NewGoalSheetState sheet(model().goalsArea(), model().speech());
            QVERIFY(meet(sheet, QStringLiteral("Paint the shed")));
            goal = sheet.session()->goalId();
            sheet.keep();
            // Closed while the keep is still open. The model's sheet goes at once, and the keep
            // has to finish without the state, which is destroyed at the end of this block.
            sheet.close();
            QVERIFY(!model().sheet());
        }
        // The sheet is gone; the keep lands and opens the goal, and nothing is thrown away.
        QTRY_VERIFY(model().route() == QList<Route>{Route::goal(goal)});
        QTRY_VERIFY(model().crewGoal(goal));
        // The single request is the keep. Throwing the goal away would add a second one on this
        // path, as the next case shows.
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-helper")), 1);
    }

    void closingOnTheMeetingThrowsTheGoalAway()
    {
        model().openNewGoal();
        QString goal;
        {
            NewGoalSheetState sheet(model().goalsArea(), model().speech());
            QVERIFY(meet(sheet, QStringLiteral("Learn to juggle")));
            goal = sheet.session()->goalId();
            sheet.close();
        }
        // The state is already destroyed, so the request that drops the goal has to run on without
        // it and is waited for here.
        QTRY_COMPARE(countRequests(*f->server, helperPath), 1);
        // Reads the crew again, so that the goal's absence is what the service says and not just a
        // crew read too early.
        awaitTask(model().refresh());
        QVERIFY(!model().crewGoal(goal));
        QVERIFY(model().route().isEmpty());
    }

    void atTheCapTheSheetSaysSo()
    {
        QJsonObject &crew = f->server->state().payload(QStringLiteral("crew"));
        QJsonObject counts = crew.value("counts").toObject();
        counts.insert("max", 3);
        crew.insert("counts", counts);
        awaitTask(model().refresh());
        NewGoalSheetState sheet(model().goalsArea(), model().speech());
        QVERIFY(sheet.atCap());
        QCOMPARE(sheet.view(), NewGoalSheetState::View::Full);
        QCOMPARE(sheet.closeLabel(), QStringLiteral("Close"));
        QVERIFY(sheet.fullText().startsWith(QStringLiteral("You have 3 goals, the most Juniper can run well.")));
        // Locked: the start says so and sends nothing.
        counts.insert("max", 12);
        crew.insert("counts", counts);
        awaitTask(model().refresh());
        // It is the same sheet as before, so it must follow each new read of the crew and not only
        // look at the limit once.
        QCOMPARE(sheet.view(), NewGoalSheetState::View::Compose);
        QCOMPARE(sheet.closeLabel(), QStringLiteral("Cancel"));
        model().setLocked(true);
        sheet.setText(QStringLiteral("Run a half marathon"));
        sheet.start();
        // The error is there when start() returns, so this needs no wait, unlike the refusals that
        // come through a task.
        QCOMPARE(sheet.error(), QStringLiteral("Unlock Vezaru first."));
        QCOMPARE(sheet.stage(), QStringLiteral("compose"));
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-create")), 0);
    }

    // The settings sheet offers the closing answers by the goal's outcome question.
    void settingsOutcome_data()
    {
        QTest::addColumn<QString>("goalId");
        QTest::addColumn<QString>("state"); // the outcome's state written over the seed, if any
        QTest::addColumn<GoalSettingsState::Outcome>("outcome");
        using O = GoalSettingsState::Outcome;
        QTest::newRow("no question") << "g-launch" << QString() << O::NoOutcome;
        QTest::newRow("asked") << "g-lisbon" << QString() << O::Open;
        QTest::newRow("missed") << "g-lisbon" << "missed" << O::Missed;
    }
    void settingsOutcome()
    {
        QFETCH(QString, goalId);
        QFETCH(QString, state);
        QFETCH(GoalSettingsState::Outcome, outcome);
        if (!state.isEmpty()) {
            editGoal(f->server->state().payload(QStringLiteral("crew")), goalId, [&state](QJsonObject &goal) {
                // toObject() gives a copy, so the changed question has to be put back into the
                // goal to count.
                QJsonObject question = goal.value("outcome").toObject();
                question.insert("state", state);
                goal.insert("outcome", question);
            });
            awaitTask(model().refresh());
        }
        GoalSettingsState sheet(model().goalsArea());
        sheet.setGoalId(goalId);
        QCOMPARE(sheet.outcome(), outcome);
        // Picking a goal only offers the answers; the sheet must not be asking for one before
        // something is pressed.
        QCOMPARE(sheet.asking(), GoalSettingsState::Asking::NotAsking);
    }
};

VEZARU_TEST_MAIN(TestGoalSheetStates)
#include "tst_goalsheetstates.moc"
