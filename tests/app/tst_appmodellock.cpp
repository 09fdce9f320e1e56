/*
 * Exercises the window lock of an app model: when it may close, what closes and opens it, and what
 * happens to decisions, edits and polling around those moments. Most tests use a fake owner check,
 * which either has its outcome queued in advance or is answered while its prompt is open; the last
 * three tests use a PAM check instead. start() rebuilds the fixture's model around the chosen
 * check and signs in, so whatever the new model should find, such as stored defaults, is set
 * before a rebuild. The fixture is handed a bare pointer to the check and therefore has to be
 * destroyed before it.
 */
#include "AppModelFixture.h"
#include "MissingDependency.h"
#include "PamTestUser.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/account/AccountArea.h"
#include "app/drafts/DraftsArea.h"
#include "decisions/UndoCoordinator.h"
#include "devices/OwnerAuth.h"
#include "devices/PamOwnerAuth.h"
#include "fakes/FakeOwnerAuth.h"

#include <QSignalSpy>
#include <QTest>

using Biometry = LockPolicy::Biometry;
using Outcome = OwnerAuth::Outcome;
using Phase = AppModel::ScenePhase;

namespace {

const QString rightPassword = QStringLiteral("correct-horse");

} // namespace

// The window lock through the model, with the scripted owner check and with
// the computer's own PAM stack (under pam_wrapper), and the scene phases.
class TestAppModelLock : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeOwnerAuth> auth;
    // Declared after auth, so that C++ destroys it first even when cleanup() has not run.
    std::unique_ptr<AppModelFixture> f;
    // Kept for the whole run: initTestCase() prepares it once, and QTemporaryDir removes its
    // folder when it is destroyed.
    QTemporaryDir m_pamDir;

    AppModel &model() { return *f->model; }

    // The check and the platform are only read when the model is built, hence the rebuild before
    // signing in. A null owner stands for a machine without any check.
    void start(OwnerAuth *owner, const QString &platform = QStringLiteral("macos"))
    {
        f->ownerAuth = owner;
        f->platform = platform;
        f->rebuild();
        f->signIn();
        QVERIFY(model().signedIn());
    }

private Q_SLOTS:
    // When this fails, Qt Test runs none of the test functions, so the PAM tests do not start with
    // a half-prepared folder.
    void initTestCase() { QVERIFY(PamTestUser::prepare(m_pamDir, rightPassword)); }

    void init()
    {
        auth = std::make_unique<FakeOwnerAuth>();
        f = std::make_unique<AppModelFixture>();
    }
    // The model goes first because it still points to the fake.
    void cleanup()
    {
        f.reset();
        auth.reset();
    }

    // The stored flag decides only the unavailableNow rows: a check that worked once still locks
    // while out of reach, one that never worked does not. With none the flag is no help, so the
    // last row stays open although the flag is set.
    void lockAppliesOnlyWhereTheCheckCanRun_data()
    {
        QTest::addColumn<Biometry>("biometry");
        QTest::addColumn<bool>("seenBefore");
        QTest::addColumn<bool>("locks");
        QTest::newRow("ready") << Biometry::ready << false << true;
        QTest::newRow("out of reach after working once") << Biometry::unavailableNow << true << true;
        QTest::newRow("out of reach, never worked") << Biometry::unavailableNow << false << false;
        QTest::newRow("not set up") << Biometry::notEnrolled << false << false;
        QTest::newRow("none") << Biometry::none << true << false;
    }

    void lockAppliesOnlyWhereTheCheckCanRun()
    {
        QFETCH(Biometry, biometry);
        QFETCH(bool, seenBefore);
        QFETCH(bool, locks);
        // Availability and the stored flag are put in place before start(), so the rebuilt model
        // meets them from its first look at the check.
        auth->setAvailability(biometry);
        if (seenBefore)
            f->defaults->setValue("vezaru.touchIDSeen", true);
        start(auth.get());
        QSignalSpy lockedSpy(&model(), &AppModel::lockedChanged);
        // Qt Test fails the row if an expected message does not appear, so this also checks that a
        // skipped lock says why.
        if (!locks)
            QTest::ignoreMessage(QtInfoMsg, "lock skipped: the password check is not available here");
        awaitTask(model().lock());
        QCOMPARE(model().locked(), locks);
        QCOMPARE(model().lockAvailable(), locks);
        QCOMPARE(model().canAct(), !locks);
        QCOMPARE(model().lockName(), QStringLiteral("your password"));
        QCOMPARE(lockedSpy.count(), locks ? 1 : 0);
        // The flag is set only by a check that could run.
        QCOMPARE(f->defaults->value("vezaru.touchIDSeen", false).toBool(), seenBefore || biometry == Biometry::ready);
        // Locking twice tells nobody again.
        awaitTask(model().lock());
        QCOMPARE(lockedSpy.count(), locks ? 1 : 0);
    }

    // A start asks whether the lock can be used before anything shows: a saved
    // session opens behind it, and the account page knows at once whether the
    // password can be checked.
    void launchProbesTheLockAndOpensASavedSessionBehindIt_data()
    {
        QTest::addColumn<Biometry>("biometry");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("useLock");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("locked");
        QTest::newRow("saved session, lock on") << Biometry::ready << true << true << true << true;
        QTest::newRow("signed out, lock on") << Biometry::ready << false << true << true << false;
        QTest::newRow("saved session, no password check") << Biometry::none << true << true << false << false;
        QTest::newRow("saved session, lock not wanted") << Biometry::ready << true << false << true << false;
    }
    // For a saved session, start() signs in once and the later rebuild() makes a second model that
    // finds that session but has not been launched. Rows without one skip the sign-in, so their
    // model launches signed out.
    void launchProbesTheLockAndOpensASavedSessionBehindIt()
    {
        QFETCH(Biometry, biometry);
        QFETCH(bool, saved);
        QFETCH(bool, useLock);
        QFETCH(bool, available);
        QFETCH(bool, locked);
        // Needed for the signed-out row, which does not go through start() and would otherwise be
        // built without a check.
        f->ownerAuth = auth.get();
        if (saved)
            start(auth.get());
        auth->setAvailability(biometry);
        // Has to be set before rebuild(), which makes the model from the adjusted setup. The flag
        // is captured by value, so the stored function does not depend on this local.
        f->adjust = [useLock](AppModel::Setup &setup) { setup.useLock = useLock; };
        f->rebuild();
        // Before launch the lock counts as not available, even in the rows where the probe then
        // finds a working check.
        QVERIFY(!model().lockAvailable());
        QSignalSpy lockedSpy(&model(), &AppModel::lockedChanged);
        // Taken as a baseline because the fake outlives the rebuilds and may already have recorded
        // probes. Only the difference, exactly one, belongs to this launch.
        const qsizetype probes = auth->calls().count(QStringLiteral("refreshAvailability"));
        awaitTask(model().start());
        QCOMPARE(model().signedIn(), saved);
        QCOMPARE(model().lockAvailable(), available);
        QCOMPARE(model().locked(), locked);
        QCOMPARE(lockedSpy.count(), locked ? 1 : 0);
        // Acting needs both a session and an open lock. The signed-out row is not locked, yet it
        // cannot act either.
        QCOMPARE(model().canAct(), saved && !locked);
        QCOMPARE(auth->calls().count(QStringLiteral("refreshAvailability")), probes + 1);
        // Only the first row goes on from here, as it is the only one that expects a closed lock.
        if (!locked)
            return;
        // Nothing shows before the lock opens; the window's first prompt opens it.
        auth->queueOutcome(Outcome::success);
        awaitTask(model().requestUnlock());
        QVERIFY(!model().locked());
        QCOMPARE(auth->evaluations(), 1);
    }

    // Without an owner check nothing could open the lock again, so lock() has to return with the
    // window still open.
    void noOwnerCheckMeansNoLock()
    {
        start(nullptr);
        awaitTask(model().lock());
        QVERIFY(!model().locked());
        QVERIFY(!model().lockAvailable());
    }

    // A decision still waiting in its undo window must not be held up by the lock. Locking ends
    // the window early and sends the decision, so an Undo afterwards has nothing left to take
    // back.
    void lockingCommitsDecisionsInTheirUndoWindow()
    {
        start(auth.get());
        UndoCoordinator *undo = model().undo();
        QVERIFY(undo->start(QStringLiteral("dr-7f3a1c"), DecisionAction::Approve));
        QVERIFY(undo->hasPending());
        QCOMPARE(model().drafts()->undoActionTitle(), std::optional<QString>("Undo Approve"));
        awaitTask(model().lock());
        QVERIFY(model().locked());
        // While locked the menu offers nothing, and its Undo does nothing.
        QVERIFY(!model().drafts()->undoActionTitle());
        awaitTask(model().undoLastDecision());
        // The decision went out at once, not after its 6 s window.
        QVERIFY(settleUntil([&] { return !undo->hasPending() && undo->inFlight().isEmpty(); }));
        // Exactly one request shows that the decision was sent once and that the Undo tried while
        // locked neither stopped it nor caused another.
        QCOMPARE(countRequests(*f->server, "/api/dash/resolve"), 1);
    }

    // Follows the number of prompts: 1 after the automatic one, still 1 after a second
    // requestUnlock(), 2 after unlock() and 3 after locking again. That last lock() is called
    // while the window is still locked, so arming the automatic prompt does not depend on the lock
    // having been open.
    void notNowLeavesItLockedAndTheButtonStillWorks()
    {
        start(auth.get());
        awaitTask(model().lock());
        auth->queueOutcome(Outcome::cancelled);
        awaitTask(model().requestUnlock());
        QVERIFY(model().locked());
        QVERIFY(!model().unlocking());
        // The fake records a prompt as its reason and cancel title joined by a bar. value(0)
        // yields an empty string when nothing was recorded, so the comparison fails cleanly
        // instead of reading past the list.
        QCOMPARE(auth->calls().filter("evaluate").value(0),
                 QStringLiteral("evaluate open your Zurur iv Adoze|Not now"));
        // The automatic prompt comes once per locking.
        awaitTask(model().requestUnlock());
        QCOMPARE(auth->evaluations(), 1);
        // The lock screen's button asks again.
        auth->queueOutcome(Outcome::failure);
        awaitTask(model().unlock());
        QVERIFY(model().locked());
        QCOMPARE(auth->evaluations(), 2);
        // A new locking arms the automatic prompt again.
        awaitTask(model().lock());
        auth->queueOutcome(Outcome::success);
        awaitTask(model().requestUnlock());
        QVERIFY(!model().locked());
        QCOMPARE(auth->evaluations(), 3);
    }

    void unlockHoldsTapsOpensThePendingEditAndRefreshes()
    {
        start(auth.get());
        awaitTask(model().lock());
        // An edit is left waiting behind the lock. The refused answer below must not start it, and
        // the accepted one must start it once and clear editOnOpen.
        model().setEditOnOpen(true);
        model().setEditRequest(EditRequest::make(QStringLiteral("dr-7f3a1c"), f->clock->now()));
        // Resuming renews the request, so its editor opens again.
        QSignalSpy resumed(&model(), &AppModel::editRequestChanged);
        // Cleared here so that the approvals request counted further down comes from after this
        // point and not from signing in.
        f->server->clearRequestLog();
        // Held and not awaited: no outcome is queued, so the task stays open until answer() is
        // called, and awaiting it here would block the test.
        auto unlocking = model().unlock();
        QVERIFY(model().unlocking());
        QVERIFY(auth->prompting());
        // A second request while the prompt is open is ignored.
        awaitTask(model().unlock());
        QCOMPARE(auth->evaluations(), 1);
        auth->answer(QStringLiteral("wrong"));
        QVERIFY(settleUntil([&] { return unlocking.isReady(); }));
        QVERIFY(model().locked());
        QCOMPARE(resumed.count(), 0);

        auto again = model().unlock();
        // The fake accepts this answer, whereas "wrong" above was refused.
        auth->answer(QStringLiteral("owner"));
        awaitTask(again);
        QVERIFY(!model().locked());
        QVERIFY(!model().unlocking());
        QCOMPARE(resumed.count(), 1);
        QVERIFY(!model().editOnOpen());
        // A lower bound only: the unlock has to bring a refresh, but further fetches are allowed.
        QVERIFY(countRequests(*f->server, "/api/dash/approvals") >= 1);
        // The click that answered the prompt does not land on the content.
        QVERIFY(model().listSettling());
        int runs = 0;
        // A tap during settling is dropped and not postponed. Were it replayed later, runs would
        // be 2 at the end instead of 1.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("held back a tap on approve"));
        model().guardTap(TapGuard::Verb::Approve, "approve/dr-7f3a1c", [&runs] { ++runs; });
        QCOMPARE(runs, 0);
        // The test clock is moved on by hand, so the settling time ends without real waiting and
        // the same tap now passes.
        advanceSettled(*f->clock, 1.2);
        model().guardTap(TapGuard::Verb::Approve, "approve/dr-7f3a1c", [&runs] { ++runs; });
        QCOMPARE(runs, 1);
    }

    // Signing out has to end the open prompt as well as the session. Otherwise the unlocking task
    // would go on waiting for an answer, and unlocking() would stay true on a model with nobody
    // signed in.
    void signOutWhilePromptingClosesThePrompt()
    {
        start(auth.get());
        awaitTask(model().lock());
        auto unlocking = model().unlock();
        QVERIFY(auth->prompting());
        awaitTask(model().signOut(false));
        QVERIFY(settleUntil([&] { return unlocking.isReady(); }));
        QVERIFY(!auth->prompting());
        QVERIFY(!model().locked());
        QVERIFY(!model().unlocking());
    }

    // start() defaults to "macos", where going to the background neither locks nor stops polling,
    // and coming back asks for nothing.
    void desktopIgnoresScenePhases()
    {
        start(auth.get());
        awaitTask(model().scenePhaseChanged(Phase::Background));
        QVERIFY(!model().locked());
        QVERIFY(model().isPolling());
        awaitTask(model().scenePhaseChanged(Phase::Active));
        QCOMPARE(auth->evaluations(), 0);
    }

    // The same phases on "ios": the background phase locks, stops polling and ends the undo
    // window, and only the return to Active starts polling and prompts.
    void otherPlatformsLockInTheBackgroundAndPromptOnReturn()
    {
        start(auth.get(), QStringLiteral("ios"));
        // Probes the check up front, so the lock is already known to be usable when the background
        // phase arrives.
        awaitTask(model().refreshLockAvailability());
        UndoCoordinator *undo = model().undo();
        QVERIFY(undo->start(QStringLiteral("dr-2b9e44"), DecisionAction::Cancel));
        awaitTask(model().scenePhaseChanged(Phase::Background));
        QVERIFY(model().locked());
        QVERIFY(!model().isPolling());
        QVERIFY(!model().isForeground());
        QVERIFY(!undo->hasPending());
        // Inactive lies between the two other phases and must not be taken for a return: polling
        // stays off until Active.
        awaitTask(model().scenePhaseChanged(Phase::Inactive));
        QVERIFY(!model().isPolling());

        // The prompt is declined on purpose. The model still counts as in the foreground and polls
        // again, so those two follow the phase and not the lock.
        auth->queueOutcome(Outcome::cancelled);
        awaitTask(model().scenePhaseChanged(Phase::Active));
        QVERIFY(model().isForeground());
        QVERIFY(model().isPolling());
        QVERIFY(model().locked());
        QCOMPARE(auth->evaluations(), 1);
        // Active again without a new background: no second automatic prompt.
        awaitTask(model().scenePhaseChanged(Phase::Active));
        QCOMPARE(auth->evaluations(), 1);
    }

    void realPasswordCheckOpensTheLock_data()
    {
        QTest::addColumn<QString>("answer"); // empty: "Not now"
        QTest::addColumn<bool>("opens");
        QTest::newRow("right password") << rightPassword << true;
        QTest::newRow("wrong password") << "wrong-horse" << false;
        QTest::newRow("not now") << "" << false;
    }

    // Runs the model's normal unlock path against PAM, so prompt text, answer and result pass
    // through the same owner check interface that the fake implements elsewhere.
    void realPasswordCheckOpensTheLock()
    {
        if (!PamTestUser::underPamWrapper())
            VEZARU_SKIP_MISSING("the pam_wrapper preload (libpam-wrapper)");
        QFETCH(QString, answer);
        QFETCH(bool, opens);
        PamOwnerAuth pam(PamTestUser::options({QStringLiteral("vezaru-test")}));
        start(&pam);
        awaitTask(model().lock());
        QVERIFY(model().locked());
        QCOMPARE(model().lockName(), QStringLiteral("your password"));
        // The task is kept while the test waits for the prompt, as it can finish only after the
        // prompt has been answered or cancelled.
        auto unlocking = model().requestUnlock();
        // The views show the prompt from the model's owner check.
        QVERIFY(settleUntil([&] { return model().ownerAuth()->prompting(); }));
        QCOMPARE(model().ownerAuth()->reason(), QStringLiteral("open your Zurur iv Adoze"));
        QCOMPARE(model().ownerAuth()->cancelTitle(), QStringLiteral("Not now"));
        if (answer.isEmpty())
            model().ownerAuth()->cancel();
        else
            model().ownerAuth()->answer(answer);
        awaitTask(unlocking);
        QCOMPARE(model().locked(), !opens);
        QVERIFY(!model().unlocking());
        f.reset(); // before the PAM object goes
    }

    // A stack that asks for a password and refuses every one: the lock closes
    // once (nothing ahead tells such a stack from a working one), the refusal
    // shows the way out, signing out leaves nothing behind, and after the
    // sign-in that proves the person the lock is not offered again. Where a
    // password was accepted before, a refusal and a sign-out keep the lock.
    void aPasswordNeverAcceptedLeavesAWayOut_data()
    {
        QTest::addColumn<bool>("acceptedBefore");
        QTest::newRow("never accepted") << false;
        QTest::newRow("accepted before") << true;
    }
    void aPasswordNeverAcceptedLeavesAWayOut()
    {
        if (!PamTestUser::underPamWrapper())
            QSKIP("needs the pam_wrapper preload");
        QFETCH(bool, acceptedBefore);
        // Stored before start(), so the model is built with a password already known to have been
        // accepted.
        if (acceptedBefore)
            LockPolicy::markProven(*f->defaults);
        // This service refuses even the right password, unlike the one used in the test above.
        PamOwnerAuth pam(PamTestUser::options({QStringLiteral("vezaru-nopass")}));
        start(&pam);
        const QString pending = QStringLiteral("dr-5c01d8");
        // Leaves a decision under way when the lock closes, so the request count near the end can
        // show that it was neither lost nor sent twice.
        QVERIFY(model().drafts()->approve(pending));
        awaitTask(model().lock());
        QVERIFY(model().locked());

        // Answers with the right password, so the refusal comes from the PAM stack and not from a
        // typing mistake. model() is looked up on each call, which lets the same lambda serve the
        // model rebuilt later.
        const auto refused = [&] {
            auto unlocking = model().unlock();
            QVERIFY(settleUntil([&] { return model().ownerAuth()->prompting(); }));
            model().ownerAuth()->answer(rightPassword);
            awaitTask(unlocking);
        };
        QSignalSpy announced(&model(), &AppModel::announce);
        refused();
        QVERIFY(model().locked());
        // The way out is shown and announced only if no password was ever accepted: that row
        // expects the hint and 1 announcement, the other an empty hint and 0.
        QCOMPARE(model().lockHint(), acceptedBefore ? QString() : AppModel::lockRefusedHint);
        QCOMPARE(announced.count(), acceptedBefore ? 0 : 1);

        // Quitting and starting again is no way past it.
        f->rebuild();
        awaitTask(model().launch());
        QVERIFY(model().signedIn());
        QVERIFY(model().locked());
        refused();
        QVERIFY(model().locked());

        // Works from the closed lock without a successful check. It gives up the session to get
        // there, so the content behind the lock is not shown.
        awaitTask(model().signOutFromLock());
        QVERIFY(!model().signedIn());
        QVERIFY(!model().locked());
        QVERIFY(model().lockHint().isEmpty());
        // The loaded data must go with the session, or the next person at the window could find it
        // there.
        QVERIFY(!model().approvals());
        QVERIFY(!model().crew());
        // One request over the whole sequence: locking, the restart and the sign-out together sent
        // the decision once.
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/resolve")), 1);

        f->signIn();
        // The two rows part here. A stack that never accepted a password loses the lock after this
        // sign-in, while an earlier acceptance survives the sign-out and keeps it available.
        QCOMPARE(model().lockAvailable(), acceptedBefore);
        QCOMPARE(model().account()->lockNote().startsWith(QStringLiteral("Vezaru opens without asking here")),
                 !acceptedBefore);
        awaitTask(model().lock());
        QCOMPARE(model().locked(), acceptedBefore);
        // A second restart checks that this verdict is stored and not just held by the model that
        // reached it.
        f->rebuild();
        awaitTask(model().launch());
        QCOMPARE(model().locked(), acceptedBefore);
        // pam is a local of this test and is destroyed on return, before cleanup() runs, so the
        // model pointing to it has to go now.
        f.reset();
    }

    // Here the stack counts as no usable check from the start, so the lock does not close at all.
    // In the test above it closes once, because that stack does ask for a password before refusing
    // it.
    void realPasswordCheckMissingIsNoLock()
    {
        if (!PamTestUser::underPamWrapper())
            VEZARU_SKIP_MISSING("the pam_wrapper preload (libpam-wrapper)");
        PamOwnerAuth pam(PamTestUser::options({QStringLiteral("vezaru-deny")}));
        start(&pam);
        QTest::ignoreMessage(QtInfoMsg, "lock skipped: the password check is not available here");
        awaitTask(model().lock());
        QVERIFY(!model().locked());
        f.reset();
    }
};

VEZARU_TEST_MAIN(TestAppModelLock)
#include "tst_appmodellock.moc"
