#include "AppModelFixture.h"
#include "SignInRoutes.h"
#include "SnapshotWrites.h"
#include "TestMain.h"
#include "app/account/AccountArea.h"
#include "app/conversation/ConversationArea.h"
#include "app/learning/LearningArea.h"
#include "app/signin/SignInArea.h"
#include "decisions/UndoCoordinator.h"
#include "devices/MenuBarStatus.h"
#include "learning/ConnectApps.h"
#include "session/PersonTokenStore.h"

#include <QSignalSpy>
#include <QTest>

// The application model driving the whole client headless against the stand-in.
class TestAppModelFlows : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;

    AppModel &model() { return *f->model; }
    LearningArea &learning() { return *f->model->learning(); }
    QString mailedLink()
    {
        awaitTask(model().signInArea()->requestLink(AppModelFixture::email));
        return SignInRoutes::lastMailedLink(*f->server).value_or(QString());
    }

private Q_SLOTS:
    void init() { f = std::make_unique<AppModelFixture>(); }
    void cleanup() { f.reset(); }

    void passwordSignInWiresTheServicesAndFillsEveryStore()
    {
        QSignalSpy sessions(&model(), &AppModel::sessionChanged);
        std::optional<Session> told;
        // The signal carries the session itself, so a listener gets the same value that the model
        // then reports.
        connect(&model(), &AppModel::sessionChangedTo, this, [&](const std::optional<Session> &s) { told = s; });
        f->signIn();
        QVERIFY(model().session());
        QCOMPARE(model().session()->client, QStringLiteral("c-ada"));
        QCOMPARE(told, model().session());
        QCOMPARE(model().signInArea()->request(), SignInState::idle());
        QVERIFY(!model().signInArea()->noticeText());
        QVERIFY(model().canAct());
        QVERIFY(model().isPolling());
        QVERIFY(model().api() && model().undo());
        QVERIFY(f->secrets->peek(SessionStore::key));
        QVERIFY(f->secrets->peek(PersonTokenStore::key));
        // The stores have different types, and a braced list in a range-for needs a single one,
        // hence the casts to the common base.
        for (ResourceStoreBase *store :
             {static_cast<ResourceStoreBase *>(model().approvals()), static_cast<ResourceStoreBase *>(model().goals()),
              static_cast<ResourceStoreBase *>(model().events()), static_cast<ResourceStoreBase *>(model().crew())}) {
            QVERIFY2(store->hasValue(), qPrintable(store->resource()));
            QVERIFY(store->confirmed());
        }
        QCOMPARE(countRequests(*f->server, "/api/dash/whoami"), 1);
        QVERIFY(model().homeAvailable());
        // The saved session survives a restart.
        QVERIFY(snapshotsWritten());
        f->rebuild();
        awaitTask(model().launch());
        QCOMPARE(model().session()->client, QStringLiteral("c-ada"));
        QVERIFY(model().approvals()->hasValue()); // from its snapshot
    }

    void passwordRefusalsAreSaidInWords_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("scripted");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("requests");
        QTest::newRow("bad address") << "ada@"
                                     << "x" << 0 << "That does not look like an email address." << 0;
        QTest::newRow("empty password") << AppModelFixture::email << "" << 0 << "Enter your password." << 0;
        // Three spaces are not an empty password and are not trimmed away, so they are sent and
        // the server decides.
        QTest::newRow("blank password is sent")
            << AppModelFixture::email << "   " << 0 << "Email or password is wrong." << 1;
        QTest::newRow("server fault") << AppModelFixture::email << AppModelFixture::password << 503
                                      << "Vezaru could not finish signing in just now. Try again in a minute." << 1;
    }
    void passwordRefusalsAreSaidInWords()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, scripted);
        QFETCH(QString, notice);
        QFETCH(int, requests);
        if (scripted)
            f->server->scriptReply("/auth/login", scripted, "{}");
        awaitTask(model().signInArea()->passwordSignIn(email, password));
        QCOMPARE(model().signInArea()->noticeText(), std::optional(notice));
        // A failed password goes into the notice and leaves the request idle; the failed state of
        // the request is used for mailed links.
        QCOMPARE(model().signInArea()->request(), SignInState::idle());
        QVERIFY(!model().session());
        QCOMPARE(countRequests(*f->server, "/auth/login"), requests);
    }

    void googleSignInComesBackThroughTheLinkHandler()
    {
        // No trip given: the model opens the page itself and the "vezaru:"
        // callback reaches it through handle(url), as the shell delivers it.
        auto signIn = model().signInArea()->googleSignIn();
        // The sign-in task is left running, since it ends only when handle passes it the callback.
        // Awaiting it before that would wait for something that cannot come.
        QVERIFY(settleUntil([&] { return !f->opened.isEmpty(); }));
        const QUrl back = redirectOf(f->opened.last());
        QCOMPARE(back.scheme(), QStringLiteral("vezaru"));
        QVERIFY(awaitTask(model().handle(back)));
        awaitTask(signIn);
        QVERIFY(model().session());
        QVERIFY(!model().signInArea()->noticeText());
    }

    void googleCancelledInTheBrowserShowsNothing()
    {
        auto signIn = model().signInArea()->googleSignIn();
        // There is nothing to cancel until the web sign-in is pending, so the test waits for that
        // first.
        QVERIFY(settleUntil([&] { return model().signInArea()->webAuth()->isPending(); }));
        model().signInArea()->webAuth()->cancel();
        awaitTask(signIn);
        // Closing the page is the person's own choice, so it ends like a sign-in that was never
        // begun, without a notice.
        QVERIFY(!model().signInArea()->noticeText());
        QVERIFY(!model().session());
        QCOMPARE(model().signInArea()->request(), SignInState::idle());
    }

    void emailLinkIsRequestedAndRedeemedOnce()
    {
        // A person token of an earlier sign-in does not outlive a link sign-in.
        awaitTask(model().personTokens().save("p1.old"));
        const QString link = mailedLink();
        QCOMPARE(model().signInArea()->request(), SignInState::sent(AppModelFixture::email));
        QVERIFY(!link.isEmpty());
        // Signed out and unlocked, a link is redeemed at once, without the question that a
        // signed-in person gets.
        QVERIFY(awaitTask(model().handle(QUrl(link))));
        QVERIFY(model().session());
        QVERIFY(!model().signInArea()->isRedeeming());
        QVERIFY(!f->secrets->peek(PersonTokenStore::key));
        // The same link again is done with; nothing is sent.
        QVERIFY(awaitTask(model().handle(QUrl(link))));
        QCOMPARE(countRequests(*f->server, "/auth/device"), 1);
        // A spent link is not held for a yes either, although a fresh one would be, now that
        // somebody is signed in.
        QVERIFY(!model().signInArea()->hasHeldLink());
    }

    // The server's own sentence wins when the reply has one. Otherwise the status picks the words:
    // a general sentence for 500, and for 429 one that speaks of asking again.
    void emailLinkRequestFailuresUseTheirOwnWords_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused address")
            << 400 << QByteArray(R"({"reason":"disposable","error":"Please use a permanent email address."})")
            << "Please use a permanent email address.";
        QTest::newRow("server fault") << 500 << QByteArray("{}") << "The service had a problem on its side.";
        QTest::newRow("too many") << 429 << QByteArray("{}") << "Too many tries. Wait a minute, then ask again.";
    }
    void emailLinkRequestFailuresUseTheirOwnWords()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        f->server->scriptReply("/auth/request", status, body);
        awaitTask(model().signInArea()->requestLink(AppModelFixture::email));
        // The text is part of the request's state, so it stands where the address was typed and
        // not in the general notice.
        QCOMPARE(model().signInArea()->request(), SignInState::failed(text));
    }

    void emailLinkRequestWhileOneIsSendingIsIgnored()
    {
        auto first = model().signInArea()->requestLink(AppModelFixture::email);
        // Started while the first is under way. The first must have marked itself as sending
        // before it lets go of control, or two mails would go out.
        auto second = model().signInArea()->requestLink(AppModelFixture::email);
        awaitTask(first);
        awaitTask(second);
        QCOMPARE(countRequests(*f->server, "/auth/request"), 1);
        // The address check comes before sending, and its failure replaces the sent state left by
        // the first request.
        awaitTask(model().signInArea()->requestLink(" not an address "));
        QCOMPARE(model().signInArea()->request(), SignInState::failed("That does not look like an email address."));
    }

    void usedLinksAndLostConnectionsSayWhy()
    {
        const QUrl unknown("vezaru://signin?k=" + QString(64, u'a'));
        QVERIFY(awaitTask(model().handle(unknown)));
        QCOMPARE(model().signInArea()->noticeText(),
                 std::optional<QString>("That link has expired or was already used. Get a fresh one and try again."));
        // A refused key may be tried again.
        QVERIFY(awaitTask(model().handle(unknown)));
        // Two tries make two requests: a key is remembered as done with after it has signed
        // somebody in, not after a refusal.
        QCOMPARE(countRequests(*f->server, "/auth/device"), 2);

        // A second model with no server to reach. Its words must differ from those above, because
        // the link itself may still be good.
        const auto offline = f->unreachableModel();
        QVERIFY(awaitTask(offline->handle(unknown)));
        QCOMPARE(offline->signInArea()->noticeText(),
                 std::optional<QString>("Could not reach Vezaru to finish signing in. "
                                        "Check your connection and try the link again."));
    }

    void aSignInLinkWhileSignedInOrLockedWaitsForAYes()
    {
        // Mailed before the sign-in, so that it is a fresh and unused link when it arrives in a
        // running session.
        const QString link = mailedLink();
        f->signIn();
        // Kept so that the checks can tell a session left alone from one that was replaced.
        const QString token = model().session()->token;
        QVERIFY(awaitTask(model().handle(QUrl(link))));
        QVERIFY(model().signInArea()->hasHeldLink());
        // Holding the link sends nothing, so its key is not used up while the person decides.
        QCOMPARE(countRequests(*f->server, "/auth/device"), 0);
        QCOMPARE(model().session()->token, token);
        QVERIFY(!model().signInArea()->heldLinkQuestion().isEmpty());

        // A link never opens the lock: the yes waits until the person unlocked.
        model().setLocked(true);
        awaitTask(model().signInArea()->redeemHeldLink());
        QVERIFY(model().locked());
        // The yes given behind the lock is not remembered, but the link is; it takes another call
        // after unlocking.
        QVERIFY(model().signInArea()->hasHeldLink());
        QCOMPARE(countRequests(*f->server, "/auth/device"), 0);

        model().setLocked(false);
        awaitTask(model().signInArea()->redeemHeldLink());
        QVERIFY(!model().signInArea()->hasHeldLink());
        QCOMPARE(countRequests(*f->server, "/auth/device"), 1);
        // A new token shows that the link's session took the place of the old one.
        QVERIFY(model().session()->token != token);
    }

    void signOutHereWhileOnlineTellsTheServer()
    {
        f->signIn();
        // An empty answer means that the sign-out took place. A sentence comes back when it did
        // not and the session stays.
        QCOMPARE(awaitTask(model().signOut(false)), std::nullopt);
        QVERIFY(!model().session());
        // The services belong to the session, so callers have to expect null here after a
        // sign-out.
        QVERIFY(!model().api() && !model().approvals());
        QVERIFY(!model().signInArea()->noticeText());
        QVERIFY(!f->secrets->peek(SessionStore::key));
        QVERIFY(!f->secrets->peek(PersonTokenStore::key));
        QCOMPARE(countRequests(*f->server, "/auth/logout"), 1);
        // A logout that the server has confirmed must leave nothing in the queue for the next
        // launch.
        QVERIFY(awaitTask(model().sessions().pendingLogouts()).isEmpty());
        QVERIFY(!model().isSigningOut());
    }

    void signOutTwiceQuicklyRunsOnce()
    {
        f->signIn();
        auto first = model().signOut(false);
        // Called before the first is awaited, so it meets a sign-out already running and must not
        // send another logout.
        auto second = model().signOut(false);
        awaitTask(first);
        awaitTask(second);
        QCOMPARE(countRequests(*f->server, "/auth/logout"), 1);
    }

    void signOutEverywhereRevokesEveryDevice()
    {
        f->signIn();
        QCOMPARE(awaitTask(model().signOut(true)), std::nullopt);
        QVERIFY(!model().session());
        QCOMPARE(countRequests(*f->server, "/api/dash/device-revoke"), 1);

        f->signIn();
        f->server->scriptReply("/api/dash/device-revoke", 500, "{}");
        // Signing out everywhere depends on the server's yes. If the session were dropped after
        // this 500, the person would believe that the other devices were out too.
        QCOMPARE(awaitTask(model().signOut(true)),
                 std::optional<QString>("Your devices are still signed in. The service had a problem on its side. "
                                        "Try again in a minute."));
        QVERIFY(model().session());
    }

    void signOutOfflineIsQueuedAndRetriedAtTheNextLaunch()
    {
        f->signIn();
        // The port is noted while the server exists, because the one that returns later must
        // listen at the address the client already uses.
        const quint16 port = f->server->baseUrl().port();
        f->server.reset();
        // Signing out everywhere cannot be put off, so offline it is refused as a whole and the
        // session stays.
        QCOMPARE(awaitTask(model().signOut(true)),
                 std::optional<QString>("Could not reach Vezaru, so nothing was signed out. "
                                        "Check your connection and try again."));
        QVERIFY(model().session());

        // Signing out here works offline: the session goes at once, and the logout still owed to
        // the server is queued.
        QCOMPARE(awaitTask(model().signOut(false)), std::nullopt);
        QVERIFY(!model().session());
        QCOMPARE(model().signInArea()->noticeText(),
                 std::optional<QString>("Signed out here. Vezaru could not be reached, so it will finish signing "
                                        "this device out the next time it can."));
        QCOMPARE(awaitTask(model().sessions().pendingLogouts()).size(), 1);

        // The service is back at the next launch.
        f->server = std::make_unique<StandinServer>(f->clock.get());
        // Asks for the old port and checks that it was given; with another one the queued logout
        // would not reach this server.
        QCOMPARE(f->server->listen(port), port);
        f->rebuild();
        awaitTask(model().launch());
        // The retry runs beside the launch and reports through a one-shot, which this small
        // coroutine turns into a task to await. It takes the one-shot as a parameter, so the frame
        // holds it and nothing hangs on the temporary lambda.
        awaitTask([](OneShot<bool> done) -> QCoro::Task<> { co_await done; }(model().pendingLogoutRetry()));
        QCOMPARE(countRequests(*f->server, "/auth/logout"), 1);
        QVERIFY(awaitTask(model().sessions().pendingLogouts()).isEmpty());
        // Sending the late logout must not bring the old session back.
        QVERIFY(!model().session());
    }

    void aSessionThatCannotBeSavedStillSignsIn()
    {
        // With each write to the secrets failing, the session lives in memory alone; the toast has
        // to say so, since a restart would lose it.
        f->secrets->failWrites = true;
        f->signIn();
        QVERIFY(model().session());
        QVERIFY(model().isPolling());
        QCOMPARE(
            model().toast()->text,
            QStringLiteral("Signed in, but this device could not save it. You will need to sign in again next time."));
    }

    void linksGoToTabsGoalsDraftsAndGroups()
    {
        // Signed out: tab links are taken and change nothing; unknown links are not taken.
        QVERIFY(awaitTask(model().handle(QUrl("vezaru://goals"))));
        QCOMPARE(model().selectedTab(), AppTab::Today);
        QVERIFY(!awaitTask(model().handle(QUrl("vezaru://nowhere"))));
        QVERIFY(!awaitTask(model().handle(QUrl("https://example.com/"))));
        // Scheme and target are compared without regard to case. The link is taken, but the
        // connect sheet needs a session and stays shut.
        QVERIFY(awaitTask(model().handle(QUrl("VEZARU://CONNECTIONS"))));
        QVERIFY(!model().learning()->showConnectApps());

        f->signIn();
        QVERIFY(model().homeAvailable());
        // The account page is put up first so that the link has something to close; otherwise the
        // goal would open beneath it.
        model().setShowAccount(true);
        QVERIFY(awaitTask(model().handle(QUrl("vezaru://goal/g-launch"))));
        QCOMPARE(model().route(), QList<Route>{Route::goal("g-launch")});
        QVERIFY(!model().showAccount());
        QVERIFY(awaitTask(model().handle(QUrl("vezaru://approve/dr-7f3a1c"))));
        QCOMPARE(model().sheet(), std::optional(HomeSheet::readApprove("dr-7f3a1c")));
        // A draft put off for later opens no reader.
        model().undo()->later("dr-2b9e44");
        QVERIFY(awaitTask(model().handle(QUrl("vezaru://approve/dr-2b9e44"))));
        // The sheet of dr-7f3a1c was still open, so this also shows that the link closed it and
        // left no wrong draft on screen.
        QVERIFY(!model().sheet());
        // Signed in, unlocked and on the home layout: the group opens at once.
        QVERIFY(awaitTask(model().handle(QUrl("vezaru://group/g-abcdefabcdef"))));
        QVERIFY(!model().pendingGroupOpen());
        // The route is replaced, not extended: it held the goal before and now holds the group
        // alone.
        QCOMPARE(model().route(), QList<Route>{Route::group("g-abcdefabcdef")});
        QVERIFY(awaitTask(model().handle(QUrl("vezaru://connections"))));
        QVERIFY(model().learning()->showConnectApps());

        // The tab layout: goal links fall through; tab links select the tab.
        model().setHomeAvailable(false);
        model().setShowAccount(true);
        QVERIFY(awaitTask(model().handle(QUrl("vezaru://talk"))));
        QCOMPARE(model().selectedTab(), AppTab::Talk);
        QVERIFY(!model().showAccount());
        // Tabs have no page to show a goal on, so handle says no and changes nothing, while the
        // same link was taken in the home layout.
        QVERIFY(!awaitTask(model().handle(QUrl("vezaru://goal/g-launch"))));
    }

    void aJoinLinkKeptWhileSignedOutOpensAfterSignIn()
    {
        QVERIFY(awaitTask(model().handle(QUrl("vezaru://join?g=g-aaaaaaaaaaaa"))));
        // The later link replaces the one before it, so the group of the b's is the one that opens
        // after sign-in.
        QVERIFY(awaitTask(model().handle(QUrl("VEZARU://JOIN?g=g-bbbbbbbbbbbb"))));
        QVERIFY(!model().pendingGroupOpen());
        // Not a group id: not kept (and no other handler takes it).
        QVERIFY(!awaitTask(model().handle(QUrl("vezaru://join?g=g-ccccccccccc"))));
        f->signIn();
        // Taken after the sign-in and opened, since the home layout can show it.
        QVERIFY(!model().pendingGroupOpen());
        QCOMPARE(model().route(), QList<Route>{Route::group("g-bbbbbbbbbbbb")});
        // Opening the group used up the kept link; if it stayed, the group would open again at a
        // later sign-in.
        QVERIFY(!model().takePendingJoin());
    }

    void connectingAnAppWaitsUntilItIsConnected()
    {
        f->signIn();
        model().learning()->openConnectApps();
        QVERIFY(model().learning()->showConnectApps());
        // The sheet shows before the states have arrived, so the test waits for them to load.
        QVERIFY(settleUntil([&] { return !learning().connectStates().isEmpty(); }));
        QVERIFY(learning().connectStates().value("google").isConnected());
        QVERIFY(learning().connectable()->contains("bluesky"));

        // Hands back the page to open and marks the app as waited for, which sets off the repeated
        // look at its state.
        const auto link = awaitTask(learning().connectLink("bluesky"));
        QVERIFY(link);
        QCOMPARE(link->scheme(), QStringLiteral("https"));
        QCOMPARE(learning().connectWaiting(), QStringLiteral("bluesky"));
        // The clock moves in steps of half a second, so that the waiting task can run between
        // them. After 4.1 s the app is pending, and after a further 8.1 s it is connected.
        advanceSettled(*f->clock, 4.1, 0.5);
        QVERIFY(settleUntil(
            [&] { return learning().connectStates().value("bluesky").kind() == ConnectState::Kind::Pending; }));
        // Pending is not the end: the wait goes on until the app is connected.
        QCOMPARE(learning().connectWaiting(), QStringLiteral("bluesky"));
        advanceSettled(*f->clock, 8.1, 0.5);
        QVERIFY(settleUntil([&] { return learning().connectWaiting().isEmpty(); }));
        QVERIFY(learning().connectStates().value("bluesky").isConnected());

        const QByteArray refusal = R"({"reason":"bad-provider","error":"That app cannot be connected yet."})";
        f->server->scriptReply("/api/dash/connect-link", 400, refusal);
        // A refusal gives no link, and its text is left in connectMessage for the sheet to show.
        QVERIFY(!awaitTask(learning().connectLink("granola")));
        QCOMPARE(learning().connectMessage(), QStringLiteral("That app cannot be connected yet."));

        model().learning()->markConnectSeen();
        QVERIFY(!model().learning()->showConnectApps());
        // An offer by the model respects the seen mark, so it does not bring the sheet up a second
        // time.
        model().offerConnectApps();
        QVERIFY(!model().learning()->showConnectApps());

        model().setLocked(true);
        // Earlier calls are in the log already, so the locked call is measured against this count
        // and not against zero.
        const int links = countRequests(*f->server, "/api/dash/connect-link");
        QVERIFY(!awaitTask(learning().connectLink("granola")));
        QCOMPARE(countRequests(*f->server, "/api/dash/connect-link"), links);
    }

    void addingAStepWaitsForTheFreshPlan()
    {
        f->signIn();
        // The spaces and the line break around the title are trimmed before it is sent. addStep
        // ends after the goals have been read again, so the new step can be looked for at once,
        // without a wait.
        QCOMPARE(awaitTask(model().addStep("g-launch", "  Call Sam about the venue \n")), std::nullopt);
        bool found = false;
        for (const auto &plan : model().goals()->value()->goals) {
            // Both the goal and the title have to match; a step that landed in another goal does
            // not count.
            for (const auto &task : plan.tasks)
                found = found || (plan.id == "g-launch" && task.title == "Call Sam about the venue");
        }
        QVERIFY(found);
        f->server->scriptReply("/api/dash/goal-task-add", 409,
                               R"({"reason":"conflict","error":"That goal is closed."})");
        QCOMPARE(awaitTask(model().addStep("g-launch", "More")), std::optional<QString>("That goal is closed."));
    }

    void statusSurfacesReadTheStores()
    {
        const QDateTime now = f->clock->now();
        // The surfaces are asked before the sign-in as well: the menu bar has a phase of its own
        // for that, while the widget and the trust page get nothing.
        QCOMPARE(model().menuBarStatus(now).phase.kind, MenuBarStatus::Phase::Kind::signedOut);
        QVERIFY(!model().makeWidgetSnapshot());
        QVERIFY(!awaitTask(model().loadTrust()));
        f->signIn();
        QCOMPARE(model().menuBarStatus(now).phase.kind, MenuBarStatus::Phase::Kind::ready);
        QVERIFY(model().makeWidgetSnapshot());
        QVERIFY(awaitTask(model().loadTrust()));
        // Noted before locking, so the next check shows that a locked model turns the trust page
        // down without asking the server.
        const int reads = countRequests(*f->server, "/api/dash/trust");
        model().setLocked(true);
        QVERIFY(!awaitTask(model().loadTrust()));
        QCOMPARE(countRequests(*f->server, "/api/dash/trust"), reads);
        model().account()->syncPushRegistration(); // no coordinator in this application: nothing happens
        QVERIFY(!model().account()->push());
    }

    void theFirstGreetingIsOwedToItsClientOnly()
    {
        // Written before the sign-in, as if an earlier run had ended with its greeting still owed.
        f->defaults->setValue(SignInArea::firstGreetingKey, "c-ada");
        f->signIn();
        model().signInArea()->restoreFirstGreetingPending();
        QVERIFY(model().signInArea()->firstGreetingPending());
        f->defaults->setValue(SignInArea::firstGreetingKey, "c-other");
        // Compares the stored id with the signed-in client. "c-other" does not match "c-ada", so
        // the pending mark is taken away again.
        model().signInArea()->restoreFirstGreetingPending();
        QVERIFY(!model().signInArea()->firstGreetingPending());
    }

    void aGreetingThatCannotBeSentWaitsInTheComposer()
    {
        f->signIn();
        model().signInArea()->setFirstGreetingPending(true);
        model().setLocked(true);
        // Behind the lock nothing can be sent, so the text moves into the composer. The greeting
        // then counts as dealt with, and the person sends the words later.
        awaitTask(model().signInArea()->sendFirstGreeting(QStringLiteral("Can you help me get my week in order?")));
        QVERIFY(!model().signInArea()->firstGreetingPending());
        QCOMPARE(model().conversation()->prefill(), std::optional<QString>("Can you help me get my week in order?"));

        QCOMPARE(countRequests(*f->server, "/api/dash/capture"), 0);

        model().setLocked(false);
        // Emptied by hand, so that a text found later must come from the next calls and not from
        // the locked one.
        model().conversation()->setPrefill(std::nullopt);
        const int threadReads = countRequests(*f->server, "/api/dash/thread");
        awaitTask(model().signInArea()->sendFirstGreeting(QStringLiteral("I would like help staying on top of my messages.")));
        QCOMPARE(countRequests(*f->server, "/api/dash/capture"), 1);
        // Checks for more reads and not for one exactly, as polling may add its own; the point is
        // that the thread is read again after sending.
        QVERIFY(countRequests(*f->server, "/api/dash/thread") > threadReads);
        QVERIFY(!model().conversation()->prefill());

        awaitTask(model().signInArea()->sendFirstGreeting(std::nullopt));
        // Without a text nothing is sent, and the composer gets an empty string. That is a value,
        // unlike the empty optional above, so the composer still has something to act on.
        QCOMPARE(model().conversation()->prefill(), std::optional<QString>(QString()));
        QCOMPARE(countRequests(*f->server, "/api/dash/capture"), 1);
    }
};

VEZARU_TEST_MAIN(TestAppModelFlows)
#include "tst_appmodelflows.moc"
