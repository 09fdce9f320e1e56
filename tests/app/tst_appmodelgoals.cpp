#include "AppModelFixture.h"
#include "TestMain.h"
#include "app/account/AccountArea.h"
#include "app/goals/GoalsArea.h"
#include "goals/GoalHelperWrites.h"
#include "goals/NewGoalNonce.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString createPath = QStringLiteral("/api/dash/goal-create");
// Several writes share this path: discarding a proposal, marking an intro or the first launch as
// seen, drawing a face and renaming. A count of its POSTs therefore covers all of them together,
// not one kind of write.
const QString helperPath = QStringLiteral("/api/dash/goal-helper");
const QString outcomePath = QStringLiteral("/api/dash/goal-outcome");
const QString closePath = QStringLiteral("/api/dash/goal-close");
// Reads of this path refill the home page store behind model().crew(), while goalsPath below is
// the separate read for the plans. The tests count the two apart because some writes refresh both
// and others just one.
const QString crewPath = QStringLiteral("/api/dash/crew");
const QString goalsPath = QStringLiteral("/api/dash/goals");

QJsonObject crewGoalOnServer(StandinServer &server, const QString &id)
{
    // The loop runs over the array that toArray() returns by value, which the range-for keeps
    // alive until the loop ends.
    for (const QJsonValue &goal :
         server.state().payload(QStringLiteral("crew")).value(QLatin1String("goals")).toArray()) {
        if (goal.toObject().value(QLatin1String("id")).toString() == id)
            return goal.toObject();
    }
    return {};
}

// The outcome has no empty value for the test's wait to start from.
QCoro::Task<std::optional<NewGoalOutcome>> optionally(QCoro::Task<NewGoalOutcome> task)
{
    // The task is taken by value, so this coroutine's frame owns it for as long as it is being
    // awaited.
    co_return co_await task;
}

} // namespace

// Goal creation, helper proposals, outcomes, closing and helper names through
// the application model, against the stand-in.
class TestAppModelGoals : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;

    // Looks the model up through the fixture on each call instead of keeping a reference, because
    // celebrationsSwitch destroys the model and builds another halfway through.
    AppModel &model() { return *f->model; }
    // Gives an empty string when there is no toast, so a data row can expect "" for a case that
    // should show nothing.
    QString toastText() { return model().toast() ? model().toast()->text : QString(); }
    // Each call draws its own nonce, so two creates in one test are separate attempts even when
    // the text is the same.
    NewGoalOutcome create(const QString &text)
    {
        return *awaitTask(optionally(model().goalsArea()->createGoal(text, NewGoalNonce::fresh())));
    }
    // Returns null when the home page does not list the goal, which tests use to show that a goal
    // has left it. The store must hold a value, so this is not for use after a sign-out. Look the
    // goal up again after a write instead of keeping the pointer, since a refresh can replace what
    // the store holds.
    const HomeGoal *homeGoal(const QString &id) { return model().crew()->value()->goal(id); }
    // Creates a goal and hands back its first proposed helper, for tests that need a proposal
    // still waiting for an answer. The model must be unlocked and signed in, or the create fails
    // and the run stops here.
    MeetStart started()
    {
        const NewGoalOutcome outcome = create("learn to bake bread");
        // QVERIFY leaves with a bare return, which does not fit a function that returns a value,
        // so a failed start aborts the run with qFatal instead.
        if (outcome.kind() != NewGoalOutcome::Kind::started)
            qFatal("the goal did not start");
        return *outcome.meet();
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and again for every data row. The log is
    // cleared after signing in, so the requests made by the sign-in do not show up in a test's
    // counts.
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        f->server->clearRequestLog();
    }
    void cleanup() { f.reset(); }

    // ---- new goals

    void createStartsAGoalWithAProposedHelper()
    {
        // The goal was typed as "learn to bake bread" and comes back with a capital first letter,
        // so the title to show is the one in the reply, not the typed text.
        const MeetStart meet = started();
        QVERIFY(!meet.goalId.isEmpty());
        QCOMPARE(meet.title, QStringLiteral("Learn to bake bread"));
        QVERIFY(!meet.helper.name.isEmpty());
        // Nothing is refreshed by the create itself.
        QCOMPARE(countRequests(*f->server, crewPath, "GET"), 0);
    }

    // The rows pin how a reply becomes an outcome: 409 with the reason "full" gives full, 400
    // gives refused and 500 gives failed. The service's own sentence wins when it sends one, and
    // the app's wording fills in when it does not.
    void createFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("full, no sentence")
            << 409 << QByteArray(R"({"reason":"full"})") << int(NewGoalOutcome::Kind::full)
            << "You have 12 goals, the most your Zurur iv Adoze can run well. Finish or pause one to start another.";
        QTest::newRow("full with the service's sentence")
            << 409 << QByteArray(R"({"reason":"full","error":"No room."})") << int(NewGoalOutcome::Kind::full)
            << "No room.";
        QTest::newRow("refused") << 400 << QByteArray(R"({"reason":"bad","error":"Say more."})")
                                 << int(NewGoalOutcome::Kind::refused) << "Say more.";
        QTest::newRow("server fault") << 500 << QByteArray("{}") << int(NewGoalOutcome::Kind::failed)
                                      << "The service had a problem on its side.";
        // The status is 200 and the goal id and helper name are both present, so the empty title
        // alone turns this reply into a failure.
        QTest::newRow("reply without a title")
            << 200 << QByteArray(R"({"ok":true,"data":{"goalId":"g-x","title":"","helper":{"name":"Ana"}}})")
            << int(NewGoalOutcome::Kind::failed) << "Something came back in a shape this app does not understand.";
    }
    void createFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The reply has to be scripted before the create, since the request is sent and answered
        // inside that call.
        f->server->scriptReply(createPath, status, body);
        const NewGoalOutcome outcome = create("learn to bake bread");
        QCOMPARE(int(outcome.kind()), kind);
        QCOMPARE(outcome.message(), std::optional<QString>(text));
    }

    // Covers the two states in which a write must stop before the network, each with its own
    // sentence. anotherHelper can only report failure by returning nothing, while keepHelper
    // returns the words to show.
    void createWhileLockedOrSignedOutSendsNothing()
    {
        model().setLocked(true);
        NewGoalOutcome outcome = create("learn to bake bread");
        QCOMPARE(outcome, NewGoalOutcome::failed("Unlock Vezaru first."));
        QVERIFY(!awaitTask(model().goalsArea()->anotherHelper("g-launch")));
        QCOMPARE(awaitTask(model().goalsArea()->keepHelper("g-launch")),
                 std::optional<QString>("Unlock Vezaru first."));
        // Unlocked again before signing out, so the answers that follow come from the missing
        // session and not from the lock.
        model().setLocked(false);
        awaitTask(model().resetAfterSignOut(std::nullopt));
        outcome = create("learn to bake bread");
        QCOMPARE(outcome, NewGoalOutcome::offline());
        QVERIFY(!awaitTask(model().goalsArea()->anotherHelper("g-launch")));
        QCOMPARE(awaitTask(model().goalsArea()->keepHelper("g-launch")),
                 std::optional<QString>("Could not reach Vezaru just now."));
        // Neither count can be negative, so a sum of 0 proves that both are 0.
        QCOMPARE(countRequests(*f->server, createPath, "POST") + countRequests(*f->server, helperPath, "POST"), 0);
    }

    void anotherThenKeepSettlesTheProposal()
    {
        const MeetStart meet = started();
        // Asking again replaces the open proposal for the same goal. The keep further down must
        // therefore settle on this second helper and not on the one the create returned.
        const std::optional<MeetAnother> another = awaitTask(model().goalsArea()->anotherHelper(meet.goalId));
        QVERIFY(another);
        QVERIFY(another->helper.name != meet.helper.name);
        // Watching starts just before the keep, so the single signal counted below belongs to it.
        QSignalSpy kept(&model(), &AppModel::justKeptChanged);
        QCOMPARE(awaitTask(model().goalsArea()->keepHelper(meet.goalId)), std::nullopt);
        QCOMPARE(model().justKept(), std::optional(meet.goalId));
        QCOMPARE(kept.count(), 1);
        // Both stores were read again: the new goal is on the home page and has a plan.
        QVERIFY(homeGoal(meet.goalId));
        QCOMPARE(homeGoal(meet.goalId)->helper.name, another->helper.name);
        QCOMPARE(countRequests(*f->server, goalsPath, "GET"), 1);
    }

    void keepOfTheGoalAlreadyKeptNotifiesNothing()
    {
        const MeetStart meet = started();
        // Set before the spy is attached, so this change is not counted. The keep then succeeds
        // but writes the value that is already there, and an unchanged value must not signal.
        model().setJustKept(meet.goalId);
        QSignalSpy kept(&model(), &AppModel::justKeptChanged);
        QCOMPARE(awaitTask(model().goalsArea()->keepHelper(meet.goalId)), std::nullopt);
        QCOMPARE(kept.count(), 0);
    }

    void keepRefusedSaysTheServicesWords()
    {
        // g-launch has its helper already.
        QCOMPARE(awaitTask(model().goalsArea()->keepHelper("g-launch")),
                 std::optional<QString>("That goal already has its helper."));
        QVERIFY(!model().justKept());
        QVERIFY(!awaitTask(model().goalsArea()->anotherHelper("g-launch")));
    }

    void discardIsSentEvenWhileLocked()
    {
        const MeetStart meet = started();
        // The lock comes after the goal is started, because a create is turned away while locked.
        // Unlike creating or keeping, a discard must still go out, and the goal it belonged to
        // disappears from the service.
        model().setLocked(true);
        awaitTask(model().goalsArea()->discardHelper(meet.goalId));
        QCOMPARE(countRequests(*f->server, helperPath, "POST"), 1);
        QVERIFY(crewGoalOnServer(*f->server, meet.goalId).isEmpty());
    }

    void introShownMarksTheFirstMatchingGoalOnly()
    {
        // Builds two goals with the same id. The flag is cleared before the copy is made, so both
        // start as not shown and a mark on either can be seen.
        model().crew()->mutate([](HomePayload &payload) {
            payload.goals[0].helper.introShown = false;
            HomeGoal twin = payload.goals[0];
            payload.goals.append(twin);
        });
        const QString id = model().crew()->value()->goals[0].id;
        model().setLocked(true); // sent regardless
        awaitTask(model().goalsArea()->markHelperIntroShown(id));
        QVERIFY(model().crew()->value()->goals.first().helper.introShown);
        // last() is the appended twin. It has the same id but must stay unmarked, since the search
        // stops at the first match.
        QVERIFY(!model().crew()->value()->goals.last().helper.introShown);
        QCOMPARE(countRequests(*f->server, helperPath, "POST"), 1);
        // The flag must also be set at the service, not just in the model's copy.
        QVERIFY(crewGoalOnServer(*f->server, id).value("helper").toObject().value("introShown").toBool());
    }

    void firstLaunchSeenClearsTheHeldCardAndTellsTheService()
    {
        // Puts a card into the model so that there is something to clear. Its contents do not
        // matter, only that it is present.
        model().crew()->mutate([](HomePayload &payload) { payload.chief.firstLaunch = HomeFirstLaunch(); });
        awaitTask(model().goalsArea()->markFirstLaunchSeen());
        QVERIFY(!model().crew()->value()->chief.firstLaunch);
        QCOMPARE(countRequests(*f->server, helperPath, "POST"), 1);
        QCOMPARE(f->server->requestLog().last().status, 200);
    }

    // ---- outcomes, closing and reopening

    void outcomeToasts_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("toast");
        // The state is the answer being recorded and via is where it was given. The toast column
        // is the exact text expected afterwards, empty when dismissing shows none.
        QTest::newRow("missed") << "missed"
                                << "suggestion"
                                << "Launch the Northwind beta: no, for now.";
        QTest::newRow("dismissed") << "dismiss"
                                   << "app"
                                   << "";
        QTest::newRow("open again") << "open"
                                    << "app"
                                    << "Launch the Northwind beta is open again. Its steps are back on your list.";
    }
    void outcomeToasts()
    {
        QFETCH(QString, state);
        QFETCH(QString, via);
        QFETCH(QString, toast);
        QCOMPARE(awaitTask(model().goalsArea()->setGoalOutcome("g-launch", state, via)), std::nullopt);
        QCOMPARE(toastText(), toast);
        // Every row expects one read of each store, including the dismissal that shows no toast.
        QCOMPARE(countRequests(*f->server, crewPath, "GET"), 1);
        QCOMPARE(countRequests(*f->server, goalsPath, "GET"), 1);
    }

    void staleOutcomeRefreshesThePlansAndSaysWhy()
    {
        // The goal moved on at the service since the plans were read.
        for (const QString &resource : {QStringLiteral("goals"), QStringLiteral("crew")}) {
            QJsonObject &payload = f->server->state().payload(resource);
            QJsonArray list = payload.value("goals").toArray();
            QJsonObject first = list.at(0).toObject();
            // The edit below works on position 0, so this stops the test if the sample data is
            // ever reordered.
            QCOMPARE(first.value("id").toString(), QStringLiteral("g-launch"));
            // Moves the service's revision ahead of the one the model read earlier. If the model
            // holds 3, for instance, the service now has 8 and treats the model's answer as out of
            // date.
            first.insert("rev", first.value("rev").toInteger() + 5);
            list.replace(0, first);
            payload.insert("goals", list);
        }

        // The refusal comes back as the return value and not as a toast. It reads the plans again
        // but not the home page, and that one read is enough for the repeated answer below to be
        // accepted.
        const std::optional<QString> said = awaitTask(model().goalsArea()->setGoalOutcome("g-launch", "missed", "app"));
        QVERIFY(said);
        QCOMPARE(countRequests(*f->server, goalsPath, "GET"), 1);
        QCOMPARE(countRequests(*f->server, crewPath, "GET"), 0);
        QVERIFY(!model().toast());
        // With the fresh revision the same answer goes through.
        QCOMPARE(awaitTask(model().goalsArea()->setGoalOutcome("g-launch", "missed", "app")), std::nullopt);
    }

    void pausingEmptiesTheHomeStackThenToasts()
    {
        // Starts on the goal's own page, so the empty route checked below shows that pausing went
        // back to the home page.
        model().setRoute({Route::goal(QStringLiteral("g-launch"))});
        QCOMPARE(awaitTask(model().goalsArea()->closeGoal("g-launch", "paused", QStringLiteral("ignored"), "app")),
                 std::nullopt);
        QVERIFY(model().route().isEmpty());
        QCOMPARE(toastText(), QStringLiteral("Paused. Launch the Northwind beta waits on Wins."));
        QVERIFY(!homeGoal("g-launch"));
    }

    // A goal's own sheet goes when its goal leaves the list or another place
    // opens; it stays on its own goal, and other sheets stay as they were.
    void aGoalsSheetStaysWithItsGoal_data()
    {
        QTest::addColumn<QString>("sheet");
        // "pause" and "finish" close the goal and "home" empties the route. Anything else is taken
        // as the id of a goal to open.
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("stays");
        QTest::newRow("settings, paused") << "settings"
                                          << "pause" << false;
        QTest::newRow("settings, finished") << "settings"
                                            << "finish" << false;
        QTest::newRow("settings, another goal") << "settings"
                                                << "g-lisbon" << false;
        QTest::newRow("add a step, another goal") << "add"
                                                  << "g-lisbon" << false;
        QTest::newRow("settings, home") << "settings"
                                        << "home" << false;
        QTest::newRow("settings, its own goal") << "settings"
                                                << "g-launch" << true;
        QTest::newRow("wins, another goal") << "wins"
                                            << "g-lisbon" << true;
    }
    void aGoalsSheetStaysWithItsGoal()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, then);
        QFETCH(bool, stays);
        const QString goal = QStringLiteral("g-launch");
        model().setRoute({Route::goal(goal)});
        // Settings and add-a-step carry the goal's id, while the wins sheet belongs to no goal and
        // so survives the move to another one.
        const HomeSheet open = sheet == u"settings" ? HomeSheet::goalSettings(goal)
            : sheet == u"add"                       ? HomeSheet::addStep(goal)
                                                    : HomeSheet::of(HomeSheet::Kind::Wins);
        // The sheet is opened after the route is set, because a change of route can itself close a
        // goal's sheet.
        model().setSheet(open);
        if (then == u"pause" || then == u"finish") {
            QCOMPARE(awaitTask(model().goalsArea()->closeGoal(goal, then == u"pause" ? "paused" : "done", std::nullopt,
                                                              "app")),
                     std::nullopt);
        } else if (then == u"home") {
            model().setRoute({});
        } else {
            // For the row that names g-launch this sets the same route again, which must leave the
            // sheet open.
            model().setRoute({Route::goal(then)});
        }
        QCOMPARE(model().sheet(), stays ? std::optional(open) : std::nullopt);
    }

    // Signs out in the gap between the pause being sent and its refresh finishing. The toast would
    // name a goal of the account that has just left, so it must not appear.
    void aSignOutWhileThePauseSettlesShowsNothingOfTheGoal()
    {
        // Counts the refresh reads of both stores together, so the wait below does not depend on
        // which one is sent first.
        auto reads
            = [&] { return countRequests(*f->server, crewPath, "GET") + countRequests(*f->server, goalsPath, "GET"); };
        const int before = reads();
        model().setRoute({Route::goal(QStringLiteral("g-launch"))});
        // Started but not awaited, so the sign-out can happen while the close is still running.
        auto pausing = model().goalsArea()->closeGoal("g-launch", "paused", std::nullopt, "app");
        // Waits until the close has reached the service and at least one refresh read has
        // followed. Signing out earlier would test a write that never went out.
        QVERIFY(settleUntil([&] { return countRequests(*f->server, closePath, "POST") == 1 && reads() > before; }));
        awaitTask(model().resetAfterSignOut(std::nullopt));
        // The pause itself was accepted, so the call still reports success after the sign-out. A
        // QCoro task can be moved but not copied, hence std::move.
        QCOMPARE(awaitTask(std::move(pausing)), std::nullopt);
        QVERIFY(!model().toast());
    }

    void finishingShowsNoToast()
    {
        model().setRoute({Route::goal(QStringLiteral("g-launch"))});
        QCOMPARE(awaitTask(model().goalsArea()->closeGoal("g-launch", "done", QStringLiteral("Shipped"), "suggestion")),
                 std::nullopt);
        QVERIFY(!model().toast());
        // Finishing leaves the goal's page open, where pausing would have emptied the route.
        QCOMPARE(model().route().size(), 1);
        // Stays empty if the goal is not among the closed ones, so the comparison below fails for
        // a missing entry as well as for a wrong engraving.
        QString engraving;
        for (const QJsonValue &closed : f->server->state().payload(QStringLiteral("crew")).value("closed").toArray()) {
            if (closed.toObject().value("id").toString() == u"g-launch")
                engraving = closed.toObject().value("engraving").toString();
        }
        QCOMPARE(engraving, QStringLiteral("Shipped"));
    }

    void reopenNamesTheHelperOnlyWithFacesOn_data()
    {
        QTest::addColumn<bool>("faces");
        QTest::addColumn<QString>("toast");
        QTest::newRow("faces on") << true << "Back on Home. Luz picks up where you left off.";
        QTest::newRow("faces off") << false << "Back on Home. Its helper picks up where you left off.";
    }
    void reopenNamesTheHelperOnlyWithFacesOn()
    {
        QFETCH(bool, faces);
        QFETCH(QString, toast);
        // The setting is written in both rows and checked in the model before reopening, because
        // the toast's wording is chosen from it: the helper's name with faces on, "Its helper"
        // with faces off.
        QCOMPARE(awaitTask(model().goalsArea()->setHelperFaces(faces)), std::nullopt);
        QCOMPARE(model().crew()->value()->viewer.facesOn, faces);
        QCOMPARE(awaitTask(model().goalsArea()->reopenGoal("g-spanish")), std::nullopt);
        QCOMPARE(toastText(), toast);
        QVERIFY(homeGoal("g-spanish"));
    }

    void writesWhileLockedOrSignedOutSendNothing_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("signedOut");
        QTest::addColumn<QString>("text");
        QTest::newRow("locked") << true << false << "Unlock Vezaru first.";
        QTest::newRow("signed out") << false << true << "Could not reach Vezaru just now.";
    }
    void writesWhileLockedOrSignedOutSendNothing()
    {
        QFETCH(bool, locked);
        QFETCH(bool, signedOut);
        QFETCH(QString, text);
        if (signedOut)
            awaitTask(model().resetAfterSignOut(std::nullopt));
        model().setLocked(locked);
        // Cleared after the sign-out and the lock are in place, so anything those steps sent is
        // left out and the log must be empty at the end.
        f->server->clearRequestLog();
        const std::optional<QString> said(text);
        QCOMPARE(awaitTask(model().goalsArea()->setGoalOutcome("g-launch", "missed", "app")), said);
        QCOMPARE(awaitTask(model().goalsArea()->closeGoal("g-launch", "paused", std::nullopt, "app")), said);
        QCOMPARE(awaitTask(model().goalsArea()->reopenGoal("g-spanish")), said);
        QCOMPARE(awaitTask(model().goalsArea()->sendGoalWrite(GoalWrites::guardBudget("g-launch", 40))), said);
        QCOMPARE(awaitTask(model().goalsArea()->setHelperFaces(false)), said);
        // Drawing a face reports through an error object instead of an optional string, but it
        // must carry the same sentence.
        QCOMPARE(awaitTask(model().goalsArea()->newFace("g-launch")).error().message(), text);
        const RenameOutcome renamed = awaitTask(model().goalsArea()->renameHelper("g-launch", "Nova", false));
        // The sentence matches the other writes, but the kind tells the two states apart: refused
        // when locked, failed when signed out.
        QCOMPARE(renamed.kind, locked ? RenameOutcome::Kind::refused : RenameOutcome::Kind::failed);
        QCOMPARE(renamed.message, text);
        QVERIFY(f->server->requestLog().isEmpty());
    }

    void malformedGoalIdsNeverReachTheService_data()
    {
        QTest::addColumn<QString>("id");
        // The rows cover ids that could change the request's address, such as a path step or a
        // query, and ids of the wrong form, such as capitals or nothing at all.
        QTest::newRow("path") << "../whoami";
        QTest::newRow("query") << "g-launch?x=1";
        QTest::newRow("upper case") << "G-LAUNCH";
        QTest::newRow("empty") << "";
    }
    void malformedGoalIdsNeverReachTheService()
    {
        QFETCH(QString, id);
        // A returned string means failure here, so a plain truth check is enough. The calls that
        // return a face or a proposal are checked the other way round, for having no value.
        QVERIFY(awaitTask(model().goalsArea()->setGoalOutcome(id, "missed", "app")));
        QVERIFY(awaitTask(model().goalsArea()->closeGoal(id, "done", std::nullopt, "app")));
        QVERIFY(awaitTask(model().goalsArea()->reopenGoal(id)));
        QVERIFY(!awaitTask(model().goalsArea()->firstFace(id)));
        QVERIFY(!awaitTask(model().goalsArea()->anotherHelper(id)));
        QVERIFY(awaitTask(model().goalsArea()->keepHelper(id)));
        // These two calls return nothing to check, so only the empty log at the end shows that
        // they stopped early.
        awaitTask(model().goalsArea()->discardHelper(id));
        awaitTask(model().goalsArea()->markHelperIntroShown(id));
        QCOMPARE(awaitTask(model().goalsArea()->renameHelper(id, "Nova", false)).kind, RenameOutcome::Kind::refused);
        QVERIFY(f->server->requestLog().isEmpty());
    }

    void guardWriteFailureStillRefreshesHome()
    {
        f->server->scriptReply(QStringLiteral("/api/dash/goal-guard"), 400,
                               R"({"reason":"bad","error":"That budget is too high."})");
        // A guard change touches the home page only. That store is read again even though the
        // write was refused, and the plans are left alone.
        QCOMPARE(awaitTask(model().goalsArea()->sendGoalWrite(GoalWrites::guardBudget("g-launch", 40))),
                 std::optional<QString>("That budget is too high."));
        QCOMPARE(countRequests(*f->server, crewPath, "GET"), 1);
        QCOMPARE(countRequests(*f->server, goalsPath, "GET"), 0);
    }

    void celebrationsSwitch_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("on");
        // Celebrations are on unless false itself was stored. A missing key, unrelated text and
        // even the number 0 all count as on.
        QTest::newRow("missing") << QVariant() << true;
        QTest::newRow("off") << QVariant(false) << false;
        QTest::newRow("on") << QVariant(true) << true;
        QTest::newRow("text") << QVariant(QStringLiteral("nope")) << true;
        QTest::newRow("number") << QVariant(0) << true;
    }
    void celebrationsSwitch()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, on);
        // An invalid variant stands for a key that was never written, so nothing is stored for
        // that row.
        if (stored.isValid())
            f->defaults->setValue(AccountArea::celebrationsKey, stored);
        QCOMPARE(model().celebrationsOn(), on);
        // The same after a restart, read back from the settings file.
        f->defaults->sync();
        // The model reads from this settings object, so it is destroyed before the object is
        // replaced and built again afterwards. The new object takes its file name from the old
        // one, which still exists until the assignment.
        f->model.reset();
        f->defaults = std::make_unique<QSettings>(f->defaults->fileName(), QSettings::IniFormat);
        f->rebuild();
        QCOMPARE(model().celebrationsOn(), on);
    }

    // ---- helper names and faces

    void faceDrawGivesTheNewHelper()
    {
        // The shape is copied before the draw, since the goal in the store has the new face
        // afterwards and could not serve for comparison.
        const auto before = homeGoal("g-launch")->helper.shape;
        const APIResult<HelperIdentity> drawn = awaitTask(model().goalsArea()->newFace("g-launch"));
        QVERIFY(drawn);
        QVERIFY(drawn->shape != before);
        QCOMPARE(homeGoal("g-launch")->helper.shape, drawn->shape);
    }

    void faceDrawWithoutAHelperInTheReplyFails()
    {
        f->server->scriptReply(helperPath, 200, R"({"ok":true,"data":{"goalId":"g-launch"}})");
        // The reply says ok but carries no helper, so the caller gets a decoding error. The home
        // page is still read again, because the service may already have changed the face.
        const APIResult<HelperIdentity> drawn = awaitTask(model().goalsArea()->firstFace("g-launch"));
        QVERIFY(!drawn);
        QCOMPARE(drawn.error().kind(), APIError::Kind::Decoding);
        QCOMPARE(drawn.error().message(),
                 QStringLiteral("Something came back in a shape this app does not understand."));
        QCOMPARE(countRequests(*f->server, crewPath, "GET"), 1); // the write went through
    }

    void renameOutcomes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("scripted");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("forceLabel");
        QTest::addColumn<bool>("forceFirst");
        // The name is quoted exactly as typed in the button text: "Use " followed by " nova "
        // gives the two spaces in the middle and the one at the end. A small first letter offers
        // the forced choice first, a known person's name does not.
        QTest::newRow("small letter") << " nova " << QByteArray() << int(RenameOutcome::Kind::confirm)
                                      << "Names here start with a capital letter."
                                      << "Use  nova " << true;
        QTest::newRow("someone known") << "Marcus" << QByteArray() << int(RenameOutcome::Kind::confirm)
                                       << "Marcus is someone you work with."
                                       << "Keep it" << false;
        // The reason is not one the user can override, so there is no force label, and the general
        // sentence stands in for the missing one.
        QTest::newRow("other refusal without words")
            << "Nova" << QByteArray(R"({"reason":"taken"})") << int(RenameOutcome::Kind::refused)
            << "That name did not work. Pick another name."
            << "" << false;
        QTest::newRow("reply without helper") << "Nova" << QByteArray(R"({"ok":true,"data":{}})")
                                              << int(RenameOutcome::Kind::failed) << "That did not go through."
                                              << "" << false;
    }
    void renameOutcomes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, scripted);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, forceLabel);
        QFETCH(bool, forceFirst);
        if (!scripted.isEmpty())
            f->server->scriptReply(helperPath, scripted.contains("reason") ? 400 : 200, scripted);
        QSignalSpy moments(&model(), &AppModel::momentChanged);
        const RenameOutcome outcome = awaitTask(model().goalsArea()->renameHelper("g-launch", name, false));
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.forceLabel, forceLabel);
        QCOMPARE(outcome.forceFirst, forceFirst);
        // None of these rows ends in a rename, so none may raise the moment that marks one.
        QCOMPARE(moments.count(), 0);
    }

    void forcedRenameSendsTheTrimmedNameAndRaisesTheMoment()
    {
        // The same name that needed confirming in the rows above goes through once force is true,
        // and the spaces around it are dropped: " nova " is stored as "nova".
        const RenameOutcome outcome = awaitTask(model().goalsArea()->renameHelper("g-launch", " nova ", true));
        QCOMPARE(outcome.kind, RenameOutcome::Kind::renamed);
        QCOMPARE(outcome.helper.name, QStringLiteral("nova"));
        QCOMPARE(homeGoal("g-launch")->helper.name, QStringLiteral("nova"));
        QCOMPARE(model().moment()->kind, GoalMoment::Kind::renamed);
        QCOMPARE(model().moment()->goalId, QStringLiteral("g-launch"));
    }
};

// The test class is declared in a source file, so the moc output has to be included at the end for
// its Q_OBJECT code to be built.
VEZARU_TEST_MAIN(TestAppModelGoals)
#include "tst_appmodelgoals.moc"
