/*
 * Fills a signed-in model with the traces a person can leave, ends the session in different ways
 * and checks what remains. Ordinary sign-out, remote sign-out, account deletion and replacement by
 * another person's session are covered, along with writers that outlive their session. Those
 * writers share the session's cache gate: once it is closed, their stores and snapshot writes are
 * refused, and the next sign-in works with a gate of its own. Snapshot writes are queued, so
 * several tests wait on snapshotsWritten() before they judge whether a file exists.
 */
#include "AppModelFixture.h"
#include "SnapshotWrites.h"
#include "TestMain.h"
#include "app/conversation/ConversationArea.h"
#include "app/drafts/DraftsArea.h"
#include "app/goals/GoalsArea.h"
#include "app/learning/LearningArea.h"
#include "app/signin/SignInArea.h"
#include "conversation/ReplyFileCache.h"
#include "conversation/ThreadAttachment.h"
#include "decisions/ApprovalRules.h"
#include "decisions/CommitReport.h"
#include "decisions/UndoCoordinator.h"
#include "fakes/FakeOwnerAuth.h"
#include "goals/GoalThreadResource.h"
#include "session/PersonTokenStore.h"
#include "session/SessionStore.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

// A coroutine, because the toast's undo action returns a task. It works through a pointer, so the
// counter must outlive the task; each run adds one.
QCoro::Task<> noteUndo(int *runs)
{
    ++*runs;
    co_return;
}

const QString fileId = QStringLiteral("0123456789abcdef0123456789abcdef");

// Takes the gate by value so that the suspended coroutine owns its copy. Copies share one state:
// setting the test's own gate releases the one waited for here.
QCoro::Task<> waitFor(OneShot<bool> gate)
{
    co_await gate;
}

} // namespace

// Every way out of a session ends in one reset that leaves nothing of the
// person behind: state, caches, secrets, the lock and the toast's undo.
class TestAppModelReset : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeOwnerAuth> auth;
    // Declared after auth and so destroyed before it, because the fixture is given a plain pointer
    // to that object.
    std::unique_ptr<AppModelFixture> f;

    AppModel &model() { return *f->model; }
    QString cacheDir() const { return f->dir.filePath(QStringLiteral("cache")); }
    QString replyDir() const { return f->dir.filePath(QStringLiteral("reply-files")); }

    // By default a failing QVERIFY returns from this helper alone; the failure is still recorded
    // against the running test.
    void signIn()
    {
        f->signIn();
        QVERIFY(model().signedIn());
    }

private Q_SLOTS:
    void init()
    {
        auth = std::make_unique<FakeOwnerAuth>();
        f = std::make_unique<AppModelFixture>();
        f->ownerAuth = auth.get();
        // The fixture already built a model when it was constructed; rebuilding replaces it with
        // one that uses the fake set just above.
        f->rebuild();
    }
    void cleanup()
    {
        // The same order as on destruction: the user of the pointer goes before the object it
        // points to.
        f.reset();
        auth.reset();
    }

    void signOutLeavesNothingOfThePerson()
    {
        signIn();
        const auto files = model().replyFiles();
        // The declared size 6 matches the six bytes of %PDF-1. A store that worked returns no
        // failure, hence nullopt.
        QCOMPARE(files.store("%PDF-1", ThreadAttachment::make("a.pdf", "file", fileId, 6), "c-ada"), std::nullopt);
        QVERIFY(snapshotsWritten());
        // Both folders must exist before the sign-out, or finding them absent afterwards would
        // show nothing.
        QVERIFY(QDir(cacheDir()).exists());
        QVERIFY(QDir(replyDir()).exists());
        f->defaults->setValue(SignInArea::firstGreetingKey, "c-ada");
        model().signInArea()->setFirstGreetingPending(true);
        model().openChief(QStringLiteral("Plan my week"));
        model().setSelectedTab(AppTab::Talk);
        model().setShowAccount(true);
        model().learning()->setConnectSearch(QStringLiteral("cal"));
        model().setEditOnOpen(true);
        // Captured by reference below, so it has to live past the last undo call of this test.
        int runs = 0;
        model().showToast("Step moved", {.undoLabel = QStringLiteral("Undo"), .undoName = "Move", .undo = [&runs] {
                                             return noteUndo(&runs);
                                         }});
        model().noteToastFrame(QRectF(0, 500, 300, 40));
        // The test also fails if this message is not logged, which shows that the tap was really
        // held back.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("held back a tap"));
        model().holdBackTap("done/s1");
        // Locked after the rest of the state is filled in, so the sign-out has to work from behind
        // the lock and lift it too.
        awaitTask(model().lock());
        QVERIFY(model().locked());
        // Watched only from here on, so the resets counted belong to the sign-out.
        QSignalSpy reset(&model(), &AppModel::personStateReset);
        int extraSteps = 0;
        model().addResetStep([&extraSteps] { ++extraSteps; });

        QCOMPARE(awaitTask(model().signOut(false)), std::nullopt);

        QVERIFY(!model().signedIn());
        // The objects that belong to a session are absent afterwards, not merely emptied, so code
        // that holds on to the model has to expect null from these.
        QVERIFY(!model().api() && !model().stores() && !model().undo() && !model().chat());
        QVERIFY(!model().isPolling());
        QVERIFY(!model().locked());
        QVERIFY(!model().editOnOpen());
        QVERIFY(!model().conversation()->prefill());
        QVERIFY(!model().chiefFocus());
        QVERIFY(model().route().isEmpty());
        QCOMPARE(model().selectedTab(), AppTab::Today);
        QVERIFY(!model().showAccount());
        QVERIFY(model().learning()->connectSearch().isEmpty());
        QVERIFY(!model().signInArea()->firstGreetingPending());
        QVERIFY(!f->defaults->contains(SignInArea::firstGreetingKey));
        QVERIFY(!model().toast());
        QVERIFY(model().toastArmed());
        QVERIFY(!model().toastBandActive());
        QVERIFY(!model().nudge());
        QCOMPARE(model().signInArea()->request(), SignInState::idle());
        // The toast's undo is gone too: the menu offers nothing and running it does nothing.
        QVERIFY(!model().drafts()->undoActionTitle());
        QVERIFY(!model().toastUndoTitle());
        awaitTask(model().undoLastDecision());
        awaitTask(model().undoToast());
        // Would be 1 or more if either call above had still reached the toast's action.
        QCOMPARE(runs, 0);
        // Files and secrets of the session are gone, and no write queued before stays.
        QVERIFY(snapshotsWritten());
        // Looked at only after the write queue has drained, since a late write could otherwise
        // bring the folder back after the check.
        QVERIFY(!QDir(cacheDir()).exists());
        QVERIFY(!QDir(replyDir()).exists());
        QVERIFY(!f->secrets->peek(SessionStore::key));
        QVERIFY(!f->secrets->peek(PersonTokenStore::key));
        // One sign-out must run the reset a single time; a second pass would give 2 here and in
        // extraSteps.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(extraSteps, 1);
        // The nudge's timer found nothing to take away.
        advanceSettled(*f->clock, 1.5);
        QVERIFY(!model().nudge());
    }

    // An older sign-out may finish only its own session. The order matters: sign in, start the
    // sign-out and leave it at the gate, reset, sign in again, and only then open the gate.
    void aSessionThatTookTheSignOutsPlaceStays()
    {
        // Sign-outs of this model wait for the gate.
        OneShot<bool> gate;
        // The adjustment is applied to the setup of the model that rebuild() creates, so it has to
        // be in place before that call.
        f->adjust = [gate](AppModel::Setup &setup) { setup.onWillSignOut = [gate](Session) { return waitFor(gate); }; };
        f->rebuild();
        signIn();
        const auto first = model().session();
        auto out = model().signOut(false);
        QVERIFY(model().isSigningOut());
        // Signed out from elsewhere and in again while this sign-out waits.
        awaitTask(model().resetAfterSignOut(std::nullopt));
        signIn();
        const auto second = model().session();
        // The two sessions must compare as different, or the check after the gate could not tell
        // which one survived.
        QVERIFY(second && second != first);
        // Only now does the first sign-out go on, with the second session already in place.
        gate.set(true);
        QCOMPARE(awaitTask(std::move(out)), std::nullopt);
        QCOMPARE(model().session(), second);
        QVERIFY(!model().isSigningOut());
        // Both sessions use the same keys, so a resumed sign-out that cleared secrets without
        // looking at the session would delete the new ones.
        QVERIFY(f->secrets->peek(SessionStore::key));
        QVERIFY(f->secrets->peek(PersonTokenStore::key));
    }

    void endedSessionWritesNoCacheFiles()
    {
        signIn();
        // The file store and the gate are taken while the session is up, the way a running
        // download or poll would hold them.
        const auto files = model().replyFiles();
        const CacheGate gate = model().cacheGate();
        // A second cache over the same folder and bound to the same gate plays the poll that
        // finishes late.
        const SnapshotCache late(cacheDir(), gate);
        awaitTask(model().signOut(false));
        // A download or poll that ends after the sign-out writes nothing back.
        QCOMPARE(files.store("%PDF-1", ThreadAttachment::make("a.pdf", "file", fileId, 6), "c-ada"),
                 std::optional(ReplyFileCache::Failure::Write));
        // No result is taken from this write, so its refusal is checked through the missing folder
        // and the empty read.
        late.write("c-ada", "approvals", "{}", std::nullopt, f->clock->now());
        QVERIFY(!QDir(cacheDir()).exists());
        QVERIFY(!QDir(replyDir()).exists());
        QVERIFY(!late.read("c-ada", "approvals"));

        // The next session writes again, starting from empty folders.
        signIn();
        QVERIFY(model().cacheGate().isOpen());
        QCOMPARE(model().replyFiles().store("%PDF-2", ThreadAttachment::make("b.pdf", "file", fileId, 6), "c-ada"),
                 std::nullopt);
        // The old gate stays closed although a session is open again, so anything still holding it
        // cannot write into the new session's folders.
        QVERIFY(!gate.isOpen());
    }

    // A goal page's thread writes its snapshot under the session's gate too:
    // an answer that comes in once the session ended leaves no file.
    void aGoalThreadWritesNothingOnceTheSessionEnded()
    {
        signIn();
        const QString goal = QStringLiteral("g-launch");
        // Where the snapshot is expected: the client's folder, then a file named by the thread's
        // cache key.
        const QString json = cacheDir() + QStringLiteral("/c-ada/") + GoalThreadResource::cacheKey(goal) + ".json";
        ThreadStore *thread = model().goalsArea()->goalThread(goal);
        QVERIFY(awaitTask(thread->refresh()));
        QVERIFY(snapshotsWritten());
        // Finding the file here confirms the path, so its absence at the end cannot come from a
        // wrong name.
        QVERIFY(QFile::exists(json));
        QVERIFY(QFile::remove(json));

        // Closing the gate alone leaves the model signed in, so the refresh can still fetch its
        // value and only the write is refused.
        model().cacheGate().close();
        QVERIFY(awaitTask(thread->refresh(false, true)));
        QVERIFY(thread->hasValue());
        QVERIFY(snapshotsWritten());
        // Waiting for the queue first rules out a write that was merely still pending.
        QVERIFY(!QFile::exists(json));
    }

    void remoteSignOutNotice_data()
    {
        QTest::addColumn<bool>("holdDecision");
        QTest::newRow("nothing held") << false;
        QTest::newRow("a decision in its undo window") << true;
    }

    void remoteSignOutNotice()
    {
        QFETCH(bool, holdDecision);
        signIn();
        QString notice = QStringLiteral("You were signed out. Sign in again to continue.");
        if (holdDecision) {
            // Puts a decision into its undo window, so it is still held and unsent when the
            // session ends.
            QVERIFY(model().undo()->start(QStringLiteral("dr-7f3a1c"), DecisionAction::Approve));
            // Read before the sign-out, because the approval is out of reach once the session's
            // stores are gone.
            const QString headline = ApprovalRules::headline(*model().approval(QStringLiteral("dr-7f3a1c")));
            QVERIFY(!headline.isEmpty());
            notice += QStringLiteral(" What you decided just before signing out did not go through: \u201C") + headline
                + QStringLiteral("\u201D. Nothing was sent. It is still waiting for you in Vezaru.");
        }
        // One list serves both signals, so it records their order as well: first the remote
        // sign-out with the old client, then the change to no session.
        QStringList told;
        connect(&model(), &AppModel::signedOutRemotelyFrom, this,
                [&told](const Session &s) { told << "remote:" + s.client; });
        connect(&model(), &AppModel::sessionChangedTo, this,
                [&told](const std::optional<Session> &s) { told << (s ? "session" : "none"); });
        // Cleared after the sign-in and the start of the decision, so whatever is logged from here
        // on comes from the sign-out.
        f->server->clearRequestLog();
        model().signedOutRemotely();
        QVERIFY(!model().signedIn());
        QCOMPARE(told, (QStringList{"remote:c-ada", "none"}));
        QCOMPARE(model().signInArea()->noticeText(), std::optional(notice));
        // Nothing was sent: the service already ended the session.
        QVERIFY(f->server->requestLog().isEmpty());
        // signedOutRemotely() is not awaited, so the removal of the stored session is polled for.
        QTRY_VERIFY(!f->secrets->peek(SessionStore::key));

        // Signed out already: nothing happens at all.
        told.clear();
        model().signedOutRemotely();
        QVERIFY(told.isEmpty());
    }

    void accountDeletionEndsWithItsSentence()
    {
        signIn();
        // Turns true only on a change to no session, so a missing signal fails the test as well as
        // a wrong one.
        bool toldNone = false;
        connect(&model(), &AppModel::sessionChangedTo, this,
                [&toldNone](const std::optional<Session> &s) { toldNone = !s; });
        // Nothing is awaited afterwards: the signal, the signed-out state and the notice must be
        // in place when this call returns.
        model().finishAccountDeletion();
        QVERIFY(toldNone);
        QVERIFY(!model().signedIn());
        QCOMPARE(model().signInArea()->noticeText(),
                 std::optional<QString>("Your Vezaru account is deleted. Thank you for trying Vezaru."));
    }

    void signOutNoticeWithNothingHeldIsTheBaseSentence()
    {
        // An empty report adds no text, so a given sentence passes unchanged and a missing one
        // stays missing instead of becoming an empty string.
        QCOMPARE(model().signOutNotice(QStringLiteral("Base."), CommitReport{}), std::optional<QString>("Base."));
        QCOMPARE(model().signOutNotice(std::nullopt, CommitReport{}), std::nullopt);
    }

    void adoptingAnotherPersonsSessionEmptiesTheCaches()
    {
        signIn();
        QVERIFY(snapshotsWritten());
        QVERIFY(QDir(cacheDir()).exists());
        // A copy, because adopting replaces the session the model holds.
        const Session first = *model().session();
        // Kept from the first session, to be tried again once that session has been replaced.
        const auto oldFiles = model().replyFiles();
        Session other = first;
        other.client = QStringLiteral("c-other");
        // The two sessions differ in their client alone, which is enough to empty the old client's
        // cache.
        awaitTask(model().adoptSession(other, first));
        QCOMPARE(model().session()->client, QStringLiteral("c-other"));
        // Only the old client's folder is checked, as the adopted session may already be using the
        // same root.
        QVERIFY(!QDir(f->dir.filePath("cache/c-ada")).exists());
        // Unlike a sign-out, a replacement ends with a running session: no notice, no lock, and
        // polling is on.
        QVERIFY(!model().signInArea()->noticeText());
        QVERIFY(!model().locked());
        QVERIFY(model().isPolling());
        // The files of the session that was replaced are refused.
        QCOMPARE(oldFiles.store("x", ThreadAttachment::make("x.pdf", "file", fileId, 1), "c-ada"),
                 std::optional(ReplyFileCache::Failure::Write));
        QVERIFY(f->secrets->peek(SessionStore::key));
    }
};

VEZARU_TEST_MAIN(TestAppModelReset)
#include "tst_appmodelreset.moc"
