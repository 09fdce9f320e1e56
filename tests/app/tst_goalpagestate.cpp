#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/goals/GoalPageState.h"
#include "app/goals/GoalSettingsState.h"
#include "app/goals/GoalsArea.h"
#include "base/ISODates.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace goalpage_test {

// Reads the server's copy and not the app's store, so a match proves that a write arrived. An id
// that is not in the list gives an empty object, which pauseAndResume() compares against.
QJsonObject goalOnStandin(StandinServer &server, const QString &id)
{
    for (const QJsonValue &goal :
         server.state().payload(QStringLiteral("crew")).value(QLatin1String("goals")).toArray()) {
        if (goal.toObject().value(QLatin1String("id")).toString() == id)
            return goal.toObject();
    }
    return {};
}

// The row carries a whole GoalStepLine as a variant under "step". If that entry is absent or of
// another type, Qt hands back a default-constructed line, so a wrong role name shows up as empty
// fields in the comparison.
GoalStepLine rowOf(KeyedListModel &list, const QString &key)
{
    return list.get(list.indexOf(key)).value(QStringLiteral("step")).value<GoalStepLine>();
}

} // namespace goalpage_test

using namespace goalpage_test;

// One goal's page as the screens see it, against the stand-in's seeded goals:
// what it shows, its step ticks and moves, its cards' answers, the goal's
// conversation, and the settings sheet's rename and face.
class TestGoalPageState : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    AppModel &model() { return *f->model; }
    using Part = GoalPageState::Part;
    using TopKind = GoalPageState::TopKind;
    // The cast gives both sides of a QCOMPARE the same type, which the macro requires.
    static TopKind topKind(const GoalPageState &page) { return TopKind(page.top().kind); }
    // Each call makes a separate page, so two calls with one goal id give two pages over the same
    // GoalsArea. The part is set before the id, so the page already knows its part when the goal
    // is filled in.
    std::unique_ptr<GoalPageState> page(const QString &goalId, Part part = Part::Whole)
    {
        auto made = std::make_unique<GoalPageState>(f->model->goalsArea(), f->model->drafts(), f->model->speech());
        made->setPart(part);
        made->setGoalId(goalId);
        return made;
    }
    // Runs until the page's write ended, moving the manual clock past any hold.
    bool settleWrite(QSignalSpy &ended, int count = 1)
    {
        // The clock moves only while something sleeps on it, 0.7 s per check, so a longer hold
        // takes several checks. The spy counts over its whole life: a second write on the same spy
        // must be awaited with count 2, or the first one satisfies the wait.
        return settleUntil([&] {
            if (f->clock->pendingSleeps() > 0)
                f->clock->advance(0.7);
            return ended.count() >= count;
        });
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        // Tests compare a page's state right after building it, without waiting, so the goals have
        // to be loaded by the time this returns.
        f->signIn();
    }
    void cleanup() { f.reset(); }

    // Two seeded goals cover two kinds of top item: one waits for an approval, the other offers
    // its next step.
    void aPageShowsItsGoal()
    {
        auto launch = page(QStringLiteral("g-launch"));
        QCOMPARE(launch->state(), GoalPageState::State::Ready);
        QCOMPARE(launch->header().title, QStringLiteral("Launch the Northwind beta"));
        QCOMPARE(launch->header().members,
                 QStringLiteral("Just you. Mira knows what Juniper knows."));
        QVERIFY(launch->header().statusNeeds);
        // A waiting draft is the top item; the hand-off shows on the guard card.
        QCOMPARE(topKind(*launch), TopKind::Approval);
        QCOMPARE(launch->top().eyebrow, QStringLiteral("Needs you"));
        QVERIFY(launch->guardCard().shown);
        // handingOffClearsTheQuestion() answers one of these two and expects one to be left, so
        // the seed and both tests change together.
        QCOMPARE(launch->guardCard().handoffs.size(), 2);
        // t-notes was due yesterday: "Also late"; three steps from today on "Coming up".
        QCOMPARE(launch->late()->count(), 1);
        // Row keys are made of the list, the goal and the step. The prefix keeps one step's key
        // distinct between the late and coming lists.
        QCOMPARE(rowOf(*launch->late(), "late/g-launch/t-notes").stepId, QStringLiteral("t-notes"));
        QCOMPARE(launch->coming()->count(), 3);
        QCOMPARE(rowOf(*launch->coming(), "coming/g-launch/t-staging").line,
                 QStringLiteral("Due today · yours"));

        auto run = page(QStringLiteral("g-10k"));
        QCOMPARE(topKind(*run), TopKind::Next);
        QCOMPARE(run->top().stepId, QStringLiteral("r-tempo"));
        QCOMPARE(run->top().sideLabel, QStringLiteral("Move to tomorrow"));
        QVERIFY(run->guardCard().paused);
        // Cap 5, 5.02 spent: the largest of 5, twice the cap and spent + 5 rounded up.
        QCOMPARE(run->guardCard().raiseLabel, QStringLiteral("Raise the weekly budget to $11.00"));
    }

    // Separates two reasons for having no goal to show: without a sign-in there is nothing loaded
    // to look in, while after one the goals are there and the id is not among them.
    void loadingThenMissing()
    {
        AppModelFixture signedOut;
        // Declared after its fixture, so it is destroyed first and never outlives the model it was
        // built on.
        GoalPageState before(signedOut.model->goalsArea(), signedOut.model->drafts(), signedOut.model->speech());
        before.setGoalId(QStringLiteral("g-launch"));
        QCOMPARE(before.state(), GoalPageState::State::Loading);
        auto gone = page(QStringLiteral("g-nothere"));
        QCOMPARE(gone->state(), GoalPageState::State::Missing);
    }

    // A tick has two phases. At once the step is in ticked() and the store has it done, while the
    // card stays put; when the write ends, ticked() empties and the card goes on to r-long.
    void tickHoldsTheStepThenLetsGo()
    {
        auto run = page(QStringLiteral("g-10k"));
        QSignalSpy ended(run.get(), &GoalPageState::writeEnded);
        run->markDone(QStringLiteral("r-tempo"));
        QVERIFY(run->ticked().contains(QStringLiteral("r-tempo")));
        // The card keeps the ticked step while the store already holds it done.
        QCOMPARE(run->top().stepId, QStringLiteral("r-tempo"));
        QVERIFY(model().toast());
        // Only the start is compared, which pins the number done and leaves the total open.
        QVERIFY(model().toast()->text.startsWith(QStringLiteral("Done. 3 of")));
        // Nothing below holds before this: the manual clock stands still, so without moving it the
        // held write would not go out.
        QVERIFY(settleWrite(ended));
        QVERIFY(run->ticked().isEmpty());
        QCOMPARE(
            heldStepField(*f->server, QStringLiteral("g-10k"), QStringLiteral("r-tempo"), QStringLiteral("status")),
            QStringLiteral("done"));
        QCOMPARE(run->top().stepId, QStringLiteral("r-long"));
    }

    void aTickFromAComingRowGoesToThatStep()
    {
        auto launch = page(QStringLiteral("g-launch"));
        QSignalSpy ended(launch.get(), &GoalPageState::writeEnded);
        launch->markDone(QStringLiteral("t-planning"));
        // During the hold the row stays in the list and is marked done. It is removed only once
        // the write has ended, which the index of -1 below shows.
        QVERIFY(rowOf(*launch->coming(), "coming/g-launch/t-planning").done);
        QVERIFY(settleWrite(ended));
        QCOMPARE(launch->coming()->indexOf(QStringLiteral("coming/g-launch/t-planning")), -1);
        QCOMPARE(heldStepField(*f->server, QStringLiteral("g-launch"), QStringLiteral("t-planning"),
                               QStringLiteral("status")),
                 QStringLiteral("done"));
    }

    void aTapOnARowThatJustMovedIsHeld()
    {
        auto run = page(QStringLiteral("g-10k"));
        run->setOnScreen(true);
        // The first report sets where the row is. The second puts the same key 60 lower, from 100
        // to 160, and that shift is what makes the list count as settling.
        run->reportRows({QStringLiteral("top/g-10k")}, {QRectF(0, 100, 600, 300)});
        run->reportRows({QStringLiteral("top/g-10k")}, {QRectF(0, 160, 600, 300)});
        QVERIFY(model().listSettling());
        // Taken before the taps, so the check at the end concerns these two calls and no earlier
        // request.
        const int before = countRequests(*f->server, QStringLiteral("/api/dash/goal-task-set"));
        run->markDone(QStringLiteral("r-tempo"));
        run->moveToTomorrow(QStringLiteral("r-tempo"));
        // An unchanged request count would not reveal a tick that is still in its hold, because
        // such a tick has sent nothing yet. The empty ticked() rules that out.
        QVERIFY(run->ticked().isEmpty());
        QVERIFY(model().nudge());
        // The nudge names the action, the goal and the step, and here it belongs to the later of
        // the two taps.
        QCOMPARE(model().nudge()->id, QStringLiteral("move/g-10k/r-tempo"));
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-task-set")), before);
    }

    void moves_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("days"); // from today; -1: Monday
        QTest::newRow("tomorrow") << "tomorrow" << 1;
        QTest::newRow("monday") << "monday" << -1;
        // Nine days lies beyond both shortcuts, so this row can only pass if the chosen day itself
        // is sent.
        QTest::newRow("picked") << "picked" << 9;
    }
    void moves()
    {
        QFETCH(QString, how);
        QFETCH(int, days);
        auto trip = page(QStringLiteral("g-lisbon"));
        QSignalSpy ended(trip.get(), &GoalPageState::writeEnded);
        const QString today = trip->today();
        // For the "monday" row this first gives yesterday, from the -1 marker, and the branch
        // below replaces it.
        QString target = ISODates::day(today, days);
        if (how == u"tomorrow") {
            trip->moveToTomorrow(QStringLiteral("m-move"));
        } else if (how == u"monday") {
            const QDate date = QDate::fromString(today, Qt::ISODate);
            // dayOfWeek() runs from 1 for Monday to 7 for Sunday. A Sunday adds 1 day and a Monday
            // adds 7, so the result is always a later day and never today.
            target = date.addDays(8 - date.dayOfWeek()).toString(Qt::ISODate);
            trip->remindMonday(QStringLiteral("m-move"));
        } else {
            trip->startMove(QStringLiteral("m-move"));
            // Picking a day takes two calls: startMove() notes the step in the shared GoalsArea,
            // under goal and step id, and moveTo() then supplies the day.
            QCOMPARE(model().goalsArea()->movingStep()->id(), QStringLiteral("g-lisbon/m-move"));
            trip->moveTo(QStringLiteral("m-move"), target);
        }
        QVERIFY(settleWrite(ended));
        QCOMPARE(heldStepField(*f->server, QStringLiteral("g-lisbon"), QStringLiteral("m-move"), QStringLiteral("day")),
                 target);
        // The wording is checked for the two shortcuts only; a picked day is checked by what the
        // server holds.
        if (how == u"tomorrow")
            QCOMPARE(model().toast()->text, QStringLiteral("Moved to tomorrow, ") + ISODates::longDay(target) + u'.');
        if (how == u"monday")
            QCOMPARE(model().toast()->text, QStringLiteral("On your list for Monday."));
    }

    // Covers both ways a day can be unusable: a real date before today, and text that is no date.
    // The comparison follows directly, with no write to wait for.
    void aPastDayIsNeverSent()
    {
        auto trip = page(QStringLiteral("g-lisbon"));
        const int before = countRequests(*f->server, QStringLiteral("/api/dash/goal-task-set"));
        trip->moveTo(QStringLiteral("m-move"), ISODates::day(trip->today(), -1));
        trip->moveTo(QStringLiteral("m-move"), QStringLiteral("not-a-day"));
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-task-set")), before);
    }

    // Polling belongs to the goal and not to a page. A summary on screen does not start it, a
    // conversation or a whole page does, and it runs until the last of those has left.
    void pagesOfOneGoalShareItsPolling()
    {
        const QString goal = QStringLiteral("g-launch");
        auto first = page(goal, Part::Conversation);
        auto summary = page(goal, Part::Summary);
        summary->setOnScreen(true);
        QVERIFY(!model().goalsArea()->isPollingGoal(goal));
        first->setOnScreen(true);
        QVERIFY(model().goalsArea()->isPollingGoal(goal));
        // A new page of the same goal comes before the old one leaves.
        auto second = page(goal, Part::Whole);
        second->setOnScreen(true);
        // The order matters: the second page is already on screen, so the first one's leaving must
        // give up its own claim only. Ending the polling outright here would leave the visible
        // page without updates.
        first->setOnScreen(false);
        QVERIFY(model().goalsArea()->isPollingGoal(goal));
        // This page is destroyed while still on screen, so its destructor has to release the
        // polling as well; no setOnScreen(false) comes first.
        second.reset();
        QVERIFY(!model().goalsArea()->isPollingGoal(goal));
    }

    void leavingStoresTheSeenDateButASummaryNever()
    {
        const QString goal = QStringLiteral("g-10k");
        auto summary = page(goal, Part::Summary);
        summary->setOnScreen(true);
        summary->setOnScreen(false);
        // The summary goes first because it must leave no date behind. After the conversation has
        // stored one, this check could no longer tell the two apart.
        QVERIFY(!model().goalsArea()->goalSeen(goal));
        auto talk = page(goal, Part::Conversation);
        talk->setOnScreen(true);
        talk->setOnScreen(false);
        // The manual clock has not moved since the page left, so the stored time can be compared
        // exactly. Whole seconds are used, so a lost fraction makes no difference.
        QCOMPARE(model().goalsArea()->goalSeen(goal)->toSecsSinceEpoch(), f->clock->now().toSecsSinceEpoch());
    }

    void raisingTheBudgetSendsOneWrite()
    {
        auto run = page(QStringLiteral("g-10k"));
        QSignalSpy ended(run.get(), &GoalPageState::writeEnded);
        run->raiseBudget();
        // Busy is set within the call itself, before any reply, and that is what lets the second
        // click be dropped.
        QVERIFY(run->guardBusy());
        run->raiseBudget(); // a double click
        QVERIFY(settleWrite(ended));
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-guard")), 1);
        const QJsonObject budget = goalOnStandin(*f->server, "g-10k")["guard"].toObject()["budget"].toObject();
        QCOMPARE(budget["cap"].toDouble(), 11.0);
        // The write's end and the refreshed card are separate events, so this retries and does not
        // expect the pause to be lifted already.
        QTRY_VERIFY(!run->guardCard().paused);
        QVERIFY(run->guardNote().isEmpty());
    }

    // Answers one of the goal's two questions. The other must stay on the card, so the expected
    // size is 1 and not 0.
    void handingOffClearsTheQuestion()
    {
        auto launch = page(QStringLiteral("g-launch"));
        QSignalSpy ended(launch.get(), &GoalPageState::writeEnded);
        launch->decideHandoff(QStringLiteral("h-4c1e9a"), false);
        QVERIFY(settleWrite(ended));
        QTRY_COMPARE(launch->guardCard().handoffs.size(), 1);
        QVERIFY(!launch->guardBusy());
    }

    // "reached" decides whether there is a second button: with the amount in, the side label is
    // empty, while a mere suggestion can still be answered with "Not yet".
    void outcomeCards_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("side");
        QTest::newRow("suggested yes") << "met" << false << "Yes, it happened"
                                       << "Not yet";
        QTest::newRow("amount in") << "met" << true << "Yes, it happened"
                                   << "";
        QTest::newRow("suggested no") << "missed" << false << "No, for now"
                                      << "Not yet";
    }
    void outcomeCards()
    {
        QFETCH(QString, state);
        QFETCH(bool, reached);
        QFETCH(QString, main);
        QFETCH(QString, side);
        // Changes the app's own store, not the server, and does so before the page is built. Index
        // 1 has to be g-lisbon, the goal opened next, so this relies on the seeded order.
        model().crew()->mutate([&](HomePayload &payload) {
            // The second argument is blank on purpose: the line and headline checked below must
            // still be full sentences.
            payload.goals[1].top = GoalTop::outcome(state, QStringLiteral("  "), reached);
        });
        auto trip = page(QStringLiteral("g-lisbon"));
        QCOMPARE(topKind(*trip), TopKind::Outcome);
        QCOMPARE(trip->top().mainLabel, main);
        QCOMPARE(trip->top().sideLabel, side);
        QCOMPARE(trip->top().line, QStringLiteral("Done when: £3,000 in the trip pot."));
        if (!reached)
            QVERIFY(trip->top().headline.startsWith(QStringLiteral("Penny thinks the answer is")));
        if (state == u"met") {
            trip->finishYes();
            // The answer records where it came from. The same "yes" counts as "app" when the
            // amount was reached and as "suggestion" when the helper only proposed it.
            QCOMPARE(trip->finishVia(), reached ? QStringLiteral("app") : QStringLiteral("suggestion"));
        }
    }

    void anAnswerIsWrittenOnceAndAFailureStays()
    {
        model().crew()->mutate(
            [](HomePayload &payload) { payload.goals[1].top = GoalTop::outcome(QStringLiteral("missed"), {}, false); });
        auto trip = page(QStringLiteral("g-lisbon"));
        QSignalSpy ended(trip.get(), &GoalPageState::writeEnded);
        trip->answerOutcome(QStringLiteral("dismiss"), QStringLiteral("app"));
        QVERIFY(trip->outcomeBusy());
        // Repeats the answer while the first is under way. outcomeBusy() is already true, so only
        // one request may reach the server.
        trip->answerOutcome(QStringLiteral("dismiss"), QStringLiteral("app"));
        QVERIFY(settleWrite(ended));
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-outcome")), 1);

        model().setLocked(true);
        trip->answerOutcome(QStringLiteral("missed"), QStringLiteral("suggestion"));
        // The spy still holds the first answer's signal, hence 2. A failed answer ends with
        // writeEnded too, so waiting works the same way, and the reason stays in cardNote().
        QVERIFY(settleWrite(ended, 2));
        QCOMPARE(trip->cardNote(), QStringLiteral("Unlock Vezaru first."));
    }

    void aSentMessageGetsTheHelpersReply()
    {
        auto launch = page(QStringLiteral("g-launch"), Part::Conversation);
        launch->setOnScreen(true);
        const int before = launch->messages()->count();
        // Spaces alone are refused with false and queue nothing, so the single outgoing row below
        // comes from the second call. That text is trimmed before it is queued.
        QVERIFY(!launch->send(QStringLiteral("   ")));
        QVERIFY(launch->send(QStringLiteral("  Can we move the demo?  ")));
        QCOMPARE(launch->outgoing()->count(), 1);
        QCOMPARE(launch->outgoing()->get(0).value("message").value<GoalSending>().text,
                 QStringLiteral("Can we move the demo?"));
        ThreadStore *thread = model().goalsArea()->goalThread(QStringLiteral("g-launch"));
        QVERIFY(settleUntil(
            [&] {
                // Reads the thread again on each check, so the test does not depend on the page's
                // own polling to bring the reply in.
                awaitTask(thread->refresh(false, false));
                const GoalMessage last
                    = launch->messages()->get(launch->messages()->count() - 1).value("message").value<GoalMessage>();
                // Two more rows are expected: the sent message and its answer. Testing the last
                // row's kind as well keeps two rows of another sort from ending the wait early.
                return launch->messages()->count() >= before + 2 && last.kind == int(GoalPageState::MessageKind::Helper);
            },
            60000));
        // The outgoing copy goes away once the conversation has the message; otherwise it would
        // show twice.
        QTRY_COMPARE(launch->outgoing()->count(), 0);
    }

    // Side by side, the summary and the conversation of one goal are two
    // pages: the helper writing and the helper's reply are said once, by the
    // conversation, not again by the summary beside it.
    void theHelperWritingAndReplyingAreSaidOnce()
    {
        const QString goal = QStringLiteral("g-10k");
        auto summary = page(goal, Part::Summary);
        auto talk = page(goal, Part::Conversation);
        summary->setOnScreen(true);
        talk->setOnScreen(true);
        // Both pages write into one list, so a size of 1 below means that one page spoke and the
        // other kept quiet.
        QStringList said;
        for (GoalPageState *one : {summary.get(), talk.get()})
            connect(one, &GoalPageState::announce, this, [&said](const QString &text) { said << text; });
        QVERIFY(talk->send(QStringLiteral("Can I swap the long run to Sunday?")));
        ThreadStore *thread = model().goalsArea()->goalThread(goal);
        QVERIFY(settleUntil(
            [&] {
                awaitTask(thread->refresh(false, false));
                return !said.filter(QStringLiteral(" replied.")).isEmpty();
            },
            60000));
        // The first letter is left out because filter() is case-sensitive: this matches
        // "Writing..." as well as "writing...".
        QCOMPARE(said.filter(QStringLiteral("riting...")).size(), 1);
        QCOMPARE(said.filter(QStringLiteral(" replied.")).size(), 1);
        // The lambdas hold a reference to "said", which is declared after the pages and so
        // destroyed before them. Without disconnecting, an announcement during a page's teardown
        // would write to a dead list.
        disconnect(summary.get(), nullptr, this, nullptr);
        disconnect(talk.get(), nullptr, this, nullptr);
    }

    void aChoiceEndingInAnEllipsisAsksForWords()
    {
        auto launch = page(QStringLiteral("g-launch"));
        QSignalSpy focus(launch.get(), &GoalPageState::focusComposer);
        // The dots mark a choice that needs the user's own words. It moves the focus to the
        // composer and changes the prompt; sending a message then restores the usual prompt.
        launch->pickChoice(QStringLiteral("Pick a day..."));
        QCOMPARE(focus.count(), 1);
        QCOMPARE(launch->foot().placeholder, QStringLiteral("Tell Mira the date"));
        QVERIFY(launch->send(QStringLiteral("Friday")));
        QCOMPARE(launch->foot().placeholder, QStringLiteral("Talk to Mira"));
    }

    void aQuestionScrollLandsOnTheAskingReplyOrTheEnd()
    {
        // The run's newest reply offers choices: the scroll lands on its row.
        auto run = page(QStringLiteral("g-10k"), Part::Conversation);
        run->setOnScreen(true);
        QTRY_VERIFY(run->messages()->count() > 0);
        QString asking;
        // Later matches overwrite earlier ones, so this ends with the last row that offers
        // choices, the one the scroll has to find.
        for (const GoalMessage &message : run->messages()->rows()) {
            if (!message.choices.isEmpty())
                asking = message.key;
        }
        // Guards the test itself: without a seeded reply that offers choices, the comparison below
        // would have no row to look for.
        QVERIFY(!asking.isEmpty());
        const GoalScrollTarget question = run->questionTarget();
        QVERIFY(!question.bottom);
        QCOMPARE(question.key, asking);
        // No reply yet: the end of the conversation, with no row to name.
        model().goalsArea()->goalThread(QStringLiteral("g-10k"))->mutate([](ThreadPayload &thread) {
            thread.items.clear();
        });
        const GoalScrollTarget end = run->questionTarget();
        QVERIFY(end.bottom);
        QCOMPARE(end.key, QString());
    }

    // The outcome column selects the branch in renameAndFace(): "renamed", "refused", or else the
    // label of the button that forces the name. The row called "taken" is the plain success, where
    // Nova is accepted at once.
    void renameAndFace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("outcome"); // renamed, or the force label
        QTest::addColumn<bool>("forceFirst");
        QTest::newRow("taken") << "Nova"
                               << "renamed" << false;
        QTest::newRow("small letter") << "nova"
                                      << "Use nova" << true;
        QTest::newRow("a person") << "Marcus"
                                  << "Keep it" << false;
        QTest::newRow("too short") << "N"
                                   << "refused" << false;
    }
    void renameAndFace()
    {
        QFETCH(QString, name);
        QFETCH(QString, outcome);
        QFETCH(bool, forceFirst);
        GoalSettingsState sheet(f->model->goalsArea());
        sheet.setGoalId(QStringLiteral("g-10k"));
        QVERIFY(sheet.goal().present);
        sheet.startRename();
        QCOMPARE(sheet.name(), QStringLiteral("Stride"));
        // A name of only white space cannot be saved, although the field is not empty.
        sheet.setName(QStringLiteral("  \t"));
        QVERIFY(!sheet.canSave());
        sheet.setName(name);
        QSignalSpy ended(&sheet, &GoalSettingsState::writeEnded);
        sheet.save();
        QVERIFY(sheet.working());
        // writeEnded comes after every kind of answer, a refusal or a question back included, so
        // the branches below look at the sheet to tell them apart.
        QVERIFY(settleUntil([&] { return ended.count() == 1; }));
        if (outcome == u"renamed") {
            QVERIFY(!sheet.renaming());
            QCOMPARE(sheet.goal().helper.name, name);
        } else if (outcome == u"refused") {
            QVERIFY(sheet.renaming());
            QCOMPARE(sheet.note(), QStringLiteral("A name is 2 to 16 characters."));
        } else {
            QCOMPARE(sheet.confirm().forceLabel, outcome);
            QCOMPARE(sheet.confirm().forceFirst, forceFirst);
            // The first save only raised the question. Saving again with true confirms the same
            // name, and the helper then carries it unchanged, small letter included.
            sheet.save(true);
            QVERIFY(settleUntil([&] { return ended.count() == 2; }));
            QCOMPARE(sheet.goal().helper.name, name);
        }
    }

    // The sheet accepts the id and refuses only when something is to be written. Both the rename
    // and the face change still emit writeEnded, so a waiting screen is released though no request
    // was made.
    void aMalformedGoalIdNeverReachesTheService()
    {
        GoalSettingsState sheet(f->model->goalsArea());
        sheet.setGoalId(QStringLiteral("../g-10k"));
        QSignalSpy ended(&sheet, &GoalSettingsState::writeEnded);
        sheet.startRename();
        sheet.setName(QStringLiteral("Nova"));
        sheet.save();
        QVERIFY(settleUntil([&] { return ended.count() == 1; }));
        QCOMPARE(sheet.note(), QStringLiteral("That goal cannot be changed."));
        sheet.changeFace();
        QVERIFY(settleUntil([&] { return ended.count() == 2; }));
        QCOMPARE(sheet.note(), QStringLiteral("That goal cannot be changed."));
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-helper")), 0);
    }

    // One button goes both ways: its label follows whether the helper has its first face or
    // another, and each press is a request of its own.
    void anotherFaceThenBack()
    {
        GoalSettingsState sheet(f->model->goalsArea());
        sheet.setGoalId(QStringLiteral("g-10k"));
        const QString first = sheet.goal().helper.shape;
        QSignalSpy ended(&sheet, &GoalSettingsState::writeEnded);
        QCOMPARE(sheet.faceLabel(), QStringLiteral("Another face"));
        sheet.changeFace();
        QVERIFY(settleUntil([&] { return ended.count() == 1; }));
        QCOMPARE(sheet.faceLabel(), QStringLiteral("Back to the first"));
        QVERIFY(sheet.goal().helper.shape != first);
        sheet.changeFace();
        QVERIFY(settleUntil([&] { return ended.count() == 2; }));
        QCOMPARE(sheet.faceLabel(), QStringLiteral("Another face"));
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-helper")), 2);
    }

    void pauseAndResume()
    {
        GoalSettingsState sheet(f->model->goalsArea());
        sheet.setGoalId(QStringLiteral("g-10k"));
        QSignalSpy dismissed(&sheet, &GoalSettingsState::dismiss);
        sheet.pause();
        QVERIFY(settleUntil([&] { return dismissed.count() == 1; }));
        QVERIFY(!sheet.goal().present);
        // A paused goal leaves the server's list too, so the lookup finds nothing and returns the
        // empty object.
        QCOMPARE(goalOnStandin(*f->server, "g-10k"), QJsonObject());
        // An empty optional means that reopening raised no problem. The sheet keeps its goal id
        // throughout, so the goal comes back to it without a new setGoalId().
        QCOMPARE(awaitTask(model().goalsArea()->reopenGoal(QStringLiteral("g-10k"))), std::nullopt);
        QTRY_VERIFY(sheet.goal().present);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a source file, where
// its generated code has to be compiled along with it.
VEZARU_TEST_MAIN(TestGoalPageState)
#include "tst_goalpagestate.moc"
