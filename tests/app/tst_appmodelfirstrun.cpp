/*
 * Takes a person from a granted person token to a working session, by way of seat setup, intro
 * cards and a first greeting. The token is kept in the secrets, a task starts the seat and polls
 * its status, and completing the intro turns the ready seat into the session. Browser sign-in
 * joins the same path: it opens a page, keeps a pending entry and waits for a callback with the
 * matching state. Secrets and defaults belong to the fixture and outlive rebuild, which is how a
 * relaunch is played. Many tests start a task without awaiting it, to place another event in the
 * middle of it.
 */
#include "AppModelFixture.h"
#include "PersonRoutes.h"
#include "TestMain.h"
#include "app/learning/LearningArea.h"
#include "app/signin/SignInArea.h"
#include "fakes/FakePersonService.h"
#include "session/NativePendingStore.h"
#include "session/PersonTokenStore.h"
#include "session/SeatPoller.h"

#include <QTest>
#include <QUrlQuery>

namespace {

// Holds every seat-status answer until the gate opens.
class HeldPersonService : public FakePersonService
{
public:
    using FakePersonService::FakePersonService;
    OneShot<bool> gate;
    // asked counts the checks that came in and answered those let through. One asked and none
    // answered is a check still on its way.
    int asked = 0;
    int answered = 0;

    // The token is taken by value, so the coroutine's frame keeps it through the wait at the gate;
    // a reference could outlive its string there.
    QCoro::Task<APIResult<SeatStatusReply>> seatStatus(QString personToken, CancelToken cancel) override
    {
        ++asked;
        co_await gate;
        auto reply = co_await FakePersonService::seatStatus(personToken, cancel);
        // Raised before the reply is handed back, so the caller may not have acted on the reply
        // when a test sees the new count.
        ++answered;
        co_return reply;
    }
};

// The first run and the browser sign-in, driven through the model against the stand-in.
class TestAppModelFirstRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;

    AppModel &model() { return *f->model; }

    // Each time the seat task has had its answer and sleeps, moves the manual
    // clock past that sleep, until `done` holds or `seconds` have passed.
    template <typename Test> bool advanceUntil(Test done, double seconds = 30)
    {
        return f->advanceSeatUntil(done, seconds);
    }
    // Empty when no first run is going on, so a comparison with a stage is then simply false.
    std::optional<FirstRunStage::Kind> stage() const
    {
        return f->model->signInArea()->firstRun() ? std::optional(f->model->signInArea()->firstRun()->kind) : std::nullopt;
    }
    // A kept person token whose seat is still being made: the launch resumes the first run up to its intro.
    void launchIntoAKeptFirstRun()
    {
        PersonRoutes::setSeatless(*f->server, 1);
        awaitTask(model().personTokens().save(f->server->state().seededPersonToken()));
        // The token is saved first because the new model looks for it when it launches; the
        // secrets carry it across the rebuild.
        f->rebuild();
        awaitTask(model().launch());
        // launch returns while the seat is still being made, so the stages after it have to be
        // waited for.
        QVERIFY(settleUntil([&] { return stage() == FirstRunStage::Kind::SettingUp; }));
        QVERIFY(advanceUntil([&] { return stage() == FirstRunStage::Kind::Intro; }));
    }
    void signInWithoutASeat()
    {
        PersonRoutes::setSeatless(*f->server, 3);
        // This reply carries a person token but no session, which is what sends the sign-in into
        // the first run. The seat task starts right after it, so a test that scripts the seat's
        // answer must do so before calling this helper.
        f->server->scriptReply("/auth/login", 200, PersonRoutes::personOnlyReply(*f->server));
        f->signIn();
    }

private Q_SLOTS:
    void init() { f = std::make_unique<AppModelFixture>(); }
    void cleanup() { f.reset(); }

    void aSeatStillSettingUpIsPolledUntilTheIntro()
    {
        QList<FirstRunStage> seen;
        // Connected before the sign-in, because stages that pass while the test waits could not be
        // seen afterwards. The signal can also report that no first run is left, which is skipped.
        connect(model().signInArea(), &SignInArea::firstRunChanged, this, [&] {
            if (model().signInArea()->firstRun())
                seen.append(*model().signInArea()->firstRun());
        });
        signInWithoutASeat();
        // The sign-in request is over at this point, yet there is only the person token; the
        // session comes when the intro is finished.
        QVERIFY(!model().session());
        QCOMPARE(model().signInArea()->request(), SignInState::idle());
        QVERIFY(f->secrets->peek(PersonTokenStore::key));
        QVERIFY(settleUntil([&] { return countRequests(*f->server, "/api/team/seat/start") == 1; }));
        QVERIFY(advanceUntil([&] { return stage() == FirstRunStage::Kind::Intro; }));
        QCOMPARE(model().signInArea()->firstRun()->intro, 0);
        // Polling ends once the seat is ready, so no seat task runs behind the cards.
        QVERIFY(!model().signInArea()->seatTaskRunning());
        // The status replies showed while it was setting up.
        const bool sawProvisioning = std::any_of(seen.cbegin(), seen.cend(), [](const FirstRunStage &s) {
            return s.kind == FirstRunStage::Kind::SettingUp && s.status == QStringLiteral("provisioning");
        });
        QVERIFY(sawProvisioning);

        // The card index goes 0, 1, 2, back to 1 and to 2 again. Card 2 is the last, so the next
        // advance finishes the run.
        awaitTask(model().signInArea()->advanceIntro());
        awaitTask(model().signInArea()->advanceIntro());
        QCOMPARE(model().signInArea()->firstRun()->intro, 2);
        model().signInArea()->previousIntroStep();
        QCOMPARE(model().signInArea()->firstRun()->intro, 1);
        awaitTask(model().signInArea()->advanceIntro());
        // Quick repeated taps on the last card finish once.
        auto first = model().signInArea()->advanceIntro();
        // Both calls are started before either is awaited, so they overlap. The single whoami
        // request below shows that one of them did the work.
        auto second = model().signInArea()->completeFirstRun();
        awaitTask(first);
        awaitTask(second);
        QVERIFY(!model().signInArea()->firstRun());
        QVERIFY(model().session());
        QCOMPARE(countRequests(*f->server, "/api/dash/whoami"), 1);
        QVERIFY(model().signInArea()->firstGreetingPending());
        // The defaults hold the client's id and not a plain flag, so the greeting is owed to this
        // client and to no other.
        QCOMPARE(f->defaults->value(SignInArea::firstGreetingKey).toString(), QStringLiteral("c-ada"));
        QVERIFY(f->defaults->value(SignInArea::introSeenKey).toBool());
        // The home layout is on: the assistant's page waits with the greeting,
        // and nothing stands over it. Its answer brings the connect sheet, once.
        QCOMPARE(model().route(), QList<Route>{Route::chief()});
        QVERIFY(!model().learning()->showConnectApps());
        awaitTask(model().signInArea()->sendFirstGreeting(std::nullopt));
        QVERIFY(model().learning()->showConnectApps());
        model().learning()->markConnectSeen();
        // A second greeting must not bring the sheet back once it is marked as seen.
        awaitTask(model().signInArea()->sendFirstGreeting(std::nullopt));
        QVERIFY(!model().learning()->showConnectApps());
    }

    // The flow that got the person token uses it, not a read-back from the
    // keychain, so a keychain that would not keep it still gets the seat going.
    void theSeatIsStartedWithTheTokenJustGranted()
    {
        f->secrets->failWrites = true;
        signInWithoutASeat();
        // Makes sure that the write really failed, so the seat below can only have been started
        // with the token in memory.
        QVERIFY(!f->secrets->peek(PersonTokenStore::key));
        QVERIFY(settleUntil([&] { return countRequests(*f->server, "/api/team/seat/start") == 1; }));
        QVERIFY(advanceUntil([&] { return stage() == FirstRunStage::Kind::Intro; }));
    }

    void aSecondFirstRunSkipsTheCards()
    {
        f->defaults->setValue(SignInArea::introSeenKey, true);
        signInWithoutASeat();
        // Waits for the greeting and not for the session, since the session can be there before
        // the first run has finished its last steps.
        QVERIFY(advanceUntil([&] { return model().signInArea()->firstGreetingPending(); }));
        QVERIFY(model().session());
        QVERIFY(!model().signInArea()->firstRun());
    }

    // An empty stage means that the first run is over. The 401 row is the one that ends it, and so
    // the one with a notice for the sign-in page.
    void refusalsLeadToTheirSteps_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("notice");
        QTest::newRow("not invited") << 403 << QByteArray(R"({"ok":false,"code":"not-invited"})") << "notInvited"
                                     << "";
        QTest::newRow("full") << 503 << QByteArray(R"({"ok":false,"code":"full"})") << "waitlist"
                              << "";
        // A pause is told by the status field and a full house by the code field; both lead to the
        // same step.
        QTest::newRow("paused") << 503 << QByteArray(R"({"ok":false,"status":"paused"})") << "waitlist"
                                << "";
        QTest::newRow("server fault") << 500 << QByteArray("{}") << "failed"
                                      << "";
        QTest::newRow("signed out")
            << 401 << QByteArray("{}") << ""
            << "Your sign-in timed out. Please sign in again and we will pick up where we left off.";
    }
    void refusalsLeadToTheirSteps()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, stage);
        QFETCH(QString, notice);
        f->server->scriptReply("/api/team/seat/start", status, body);
        signInWithoutASeat();
        // Puts the stage into text, with an empty string for no first run, so that one column can
        // hold both outcomes.
        const auto word = [&] { return model().signInArea()->firstRun() ? FirstRunStage::word(model().signInArea()->firstRun()->kind) : QString(); };
        // An empty word ends the wait too, so this relies on the first run having begun by the
        // time the sign-in returns.
        QVERIFY(settleUntil([&] { return word() != QStringLiteral("settingUp"); }));
        QCOMPARE(word(), stage);
        QCOMPARE(model().signInArea()->noticeText().value_or(QString()), notice);
        // The token is kept for each refusal that leaves a step on screen, so the person can try
        // again. The 401 drops it, and an empty notice tells these rows apart.
        QCOMPARE(f->secrets->peek(PersonTokenStore::key).has_value(), notice.isEmpty());
        QVERIFY(!model().session());
    }

    void tryingAgainAfterARefusalStartsAfresh()
    {
        f->server->scriptReply("/api/team/seat/start", 403, R"({"ok":false,"code":"not-invited"})");
        signInWithoutASeat();
        QVERIFY(settleUntil([&] { return stage() == FirstRunStage::Kind::NotInvited; }));
        auto retry = model().signInArea()->setUpSeat();
        awaitTask(retry);
        // setUpSeat ends once the setup is under way; polling up to the intro goes on after it.
        QCOMPARE(stage(), std::optional(FirstRunStage::Kind::SettingUp));
        QVERIFY(advanceUntil([&] { return stage() == FirstRunStage::Kind::Intro; }));

        awaitTask(model().signInArea()->leaveAccount());
        QVERIFY(!model().signInArea()->firstRun());
        QVERIFY(!f->secrets->peek(PersonTokenStore::key));
        awaitTask(model().signInArea()->completeFirstRun()); // the held seat went with the account
        QVERIFY(!model().session());
    }

    void launchResumesAKeptFirstRun()
    {
        launchIntoAKeptFirstRun();

        // A token the service no longer takes is forgotten at launch.
        awaitTask(model().signInArea()->leaveAccount());
        awaitTask(model().personTokens().save("p1.gone"));
        f->rebuild();
        awaitTask(model().launch());
        // The check on the token runs beside the launch, so its result has to be waited for.
        QVERIFY(settleUntil([&] { return !f->secrets->peek(PersonTokenStore::key).has_value(); }));
        QVERIFY(!model().signInArea()->firstRun());
    }

    void aSignOutWhileTheFirstRunFinishesLeavesNoGreeting()
    {
        launchIntoAKeptFirstRun();

        auto finishing = model().signInArea()->completeFirstRun();
        // Stops halfway: the session is there but completeFirstRun has not ended. When it goes on
        // after the reset it must notice that the session is gone, or it would leave a greeting
        // and a page behind for nobody.
        QVERIFY(settleUntil([&] { return model().session().has_value(); }));
        awaitTask(model().resetAfterSignOut(std::nullopt));
        awaitTask(finishing);
        QVERIFY(!model().session());
        QVERIFY(!model().signInArea()->firstGreetingPending());
        QVERIFY(!f->defaults->contains(SignInArea::firstGreetingKey));
        QVERIFY(model().route().isEmpty());
    }

    void aLateRefusalAtLaunchForgetsOnlyTheTokenItWasAbout()
    {
        auto service = std::make_shared<HeldPersonService>(QList<SeatStatusReply>{}, APIError::unauthorized());
        // Has to be in place before rebuild, which makes the model that will ask it.
        f->personService = service;
        awaitTask(model().personTokens().save("p1.old"));
        f->rebuild();
        awaitTask(model().launch());
        QVERIFY(settleUntil([&] { return service->asked == 1; }));
        // A sign-in keeps a new token while the old one's check is on its way.
        awaitTask(model().personTokens().save("p1.new"));
        service->gate.set(true);
        QVERIFY(settleUntil([&] { return service->answered == 1; }));
        QCOMPARE(awaitTask(model().personTokens().load()), std::optional<QString>("p1.new"));
        // Looks into the secrets as well as through the store. The refusal was about "p1.old", so
        // forgetting has to compare the refused token with the kept one first.
        QCOMPARE(f->secrets->peek(PersonTokenStore::key).value_or(QByteArray()), QByteArray("p1.new"));
    }

    void browserSignInComesBackThroughTheLinkHandler()
    {
        awaitTask(model().signInArea()->beginBrowserSignIn());
        QCOMPARE(model().signInArea()->browserSignIn().kind, BrowserSignInState::Kind::Waiting);
        QCOMPARE(f->opened.size(), 1);
        QCOMPARE(f->opened.first().path(), QStringLiteral("/auth/native"));
        // The pending entry is what a later callback is matched against.
        QVERIFY(f->secrets->peek(NativePendingStore::key));
        const QUrl back = redirectOf(f->opened.first());

        // A callback of another start is not used; this sign-in still waits.
        QUrl stray = back;
        QUrlQuery query(stray);
        // Only the state is exchanged and the rest of the callback stays usable, so the state
        // alone can be the ground for the refusal.
        query.removeAllQueryItems("state");
        query.addQueryItem("state", QString(24, u'x'));
        stray.setQuery(query);
        // handle says yes because the link was one of its own, even though it signs nobody in.
        QVERIFY(awaitTask(model().handle(stray)));
        QCOMPARE(model().signInArea()->noticeText(), std::optional(NativeSignIn::message("state")));
        QCOMPARE(model().signInArea()->browserSignIn().kind, BrowserSignInState::Kind::Waiting);

        QVERIFY(awaitTask(model().handle(back)));
        QVERIFY(model().session());
        QCOMPARE(model().signInArea()->browserSignIn(), BrowserSignInState::idle());
        QVERIFY(!f->secrets->peek(NativePendingStore::key));
        QVERIFY(f->secrets->peek(PersonTokenStore::key));

        // The same callback again, now signed in: said as a toast.
        QVERIFY(awaitTask(model().handle(back)));
        // The pending entry was used up by the first callback, so the same message comes again,
        // now as a toast because a session exists.
        QCOMPARE(model().toast()->text, NativeSignIn::message("state"));
        // One exchange in three callbacks: the stray and the repeated one were turned away before
        // any request.
        QCOMPARE(countRequests(*f->server, "/auth/native/exchange"), 1);
    }

    void browserSignInWithoutASeatGoesToTheFirstRun()
    {
        PersonRoutes::setSeatless(*f->server, 2);
        awaitTask(model().signInArea()->beginBrowserSignIn());
        // The callback is done when the person token is kept; getting the seat ready is left to
        // the polling that follows.
        QVERIFY(awaitTask(model().handle(redirectOf(f->opened.first()))));
        QVERIFY(!model().session());
        QVERIFY(f->secrets->peek(PersonTokenStore::key));
        QVERIFY(advanceUntil([&] { return stage() == FirstRunStage::Kind::Intro; }));
    }

    void browserSignInCancelledOnThePage()
    {
        awaitTask(model().signInArea()->beginBrowserSignIn());
        // A cancel also has to name the state of the waiting sign-in, so it is read from the page
        // that was opened.
        const QString state = QUrlQuery(f->opened.first()).queryItemValue("state");
        QVERIFY(awaitTask(model().handle(QUrl("vezaru://signin?error=cancelled&state=" + state))));
        QCOMPARE(model().signInArea()->browserSignIn(), BrowserSignInState::idle());
        QCOMPARE(model().signInArea()->noticeText(), std::optional(NativeSignIn::message("cancelled")));

        awaitTask(model().signInArea()->beginBrowserSignIn());
        model().signInArea()->reopenBrowserSignIn();
        // Three pages: the cancelled start, the second start and its reopening, which opens the
        // page again.
        QCOMPARE(f->opened.size(), 3);
        awaitTask(model().signInArea()->endBrowserSignIn());
        QCOMPARE(model().signInArea()->browserSignIn(), BrowserSignInState::idle());
        QVERIFY(!f->secrets->peek(NativePendingStore::key));
    }
};

} // namespace

VEZARU_TEST_MAIN(TestAppModelFirstRun)
#include "tst_appmodelfirstrun.moc"
