/*
 * Drives the sign-in area inside a whole application model, against the fixture's scripted server.
 * The tests start an operation, wait with `settleUntil` for the state it should reach, then
 * compare the texts, the change signals and the number of requests the server saw. They go through
 * the mailed link, pasted and held links, the browser sign-in and the first run up to its
 * greeting. Server replies must be scripted before the operation that asks for them, and signal
 * spies made just before the changes they count.
 */
#include "AppModelFixture.h"
#include "PersonRoutes.h"
#include "SignInRoutes.h"
#include "TestMain.h"
#include "app/conversation/ConversationArea.h"
#include "app/signin/SignInArea.h"
#include "base/OneShot.h"
#include "session/FirstRun.h"
#include "session/FirstRunStage.h"
#include "session/SeatPoller.h"
#include "session/SeatStarter.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Turns a launch answer into the task a launcher must return. The gate is taken by value, so the
// coroutine holds its own copy while it waits. Setting the test's copy still ends the wait,
// because copies share one answer.
QCoro::Task<bool> answerOf(OneShot<bool> launch)
{
    co_return co_await launch;
}

} // namespace

// Sign-in and the first run as the views see them: enum states that follow
// the model, and operations that return at once and report through them.
class TestSignInArea : public QObject
{
    Q_OBJECT

    using State = SignInArea::State;
    using Stage = SignInArea::Stage;
    std::unique_ptr<AppModelFixture> f;
    // Looks the area up through the fixture on each call, so it still gives the current one after
    // `rebuild()`. Don't keep the reference across a rebuild.
    SignInArea &area() { return *f->model->signInArea(); }

    // Moves the manual clock past each seat-status wait until `done` holds.

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so no row sees the requests
    // or the session of another.
    void init() { f = std::make_unique<AppModelFixture>(); }
    void cleanup() { f.reset(); }

    void theEmailLinkRequestShowsEachState_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status"); // what the service answers; 0: nothing is asked
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("sentTo");
        QTest::addColumn<QString>("failure");
        QTest::newRow("sent, trimmed") << " ada@vezaru.example\n"
                                       << 200 << int(State::Sent) << "ada@vezaru.example"
                                       << "";
        QTest::newRow("not an address") << "ada at home" << 0 << int(State::Failed) << ""
                                        << "That does not look like an email address.";
        QTest::newRow("too many tries") << "ada@vezaru.example" << 429 << int(State::Failed) << ""
                                        << "Too many tries. Wait a minute, then ask again.";
    }
    void theEmailLinkRequestShowsEachState()
    {
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(int, state);
        QFETCH(QString, sentTo);
        QFETCH(QString, failure);
        // Only a refusal needs a script. With 200 the server gives its own answer, and with 0 no
        // request should reach it.
        if (status != 200 && status != 0)
            f->server->scriptReply("/auth/request", status, "{}");
        QSignalSpy changes(&area(), &SignInArea::stateChanged);
        area().emailLink(typed);
        // Idle is excluded as well as Sending, so the wait can't end on the state from before the
        // request. Only an outcome ends it.
        QVERIFY(settleUntil([&] { return area().state() != State::Sending && area().state() != State::Idle; }));
        QCOMPARE(int(area().state()), state);
        QCOMPARE(area().sentTo(), sentTo);
        QCOMPARE(area().failure(), failure);
        QCOMPARE(countRequests(*f->server, "/auth/request"), status ? 1 : 0);
        // Sending went by on the way when the service was asked.
        QCOMPARE(changes.size(), status ? 2 : 1);

        // Going back to the address form must also forget the address of the sent card.
        area().useDifferentEmail();
        QCOMPARE(area().state(), State::Idle);
        QCOMPARE(area().sentTo(), QString());
    }

    void sendAgainAsksForTheAddressOfTheSentCard()
    {
        area().emailLink(AppModelFixture::email);
        QVERIFY(settleUntil([&] { return area().state() == State::Sent; }));
        area().sendAgain();
        // Checked without waiting: the state must be Sending as soon as the call returns.
        // Otherwise the wait below could be met by the old Sent.
        QCOMPARE(area().state(), State::Sending);
        QVERIFY(settleUntil([&] { return area().state() == State::Sent; }));
        QCOMPARE(countRequests(*f->server, "/auth/request"), 2);
        QCOMPARE(area().sentTo(), AppModelFixture::email);
    }

    // The page's buttons wait while a request or a link is on its way.
    void busyFollowsTheRequestAndTheLink()
    {
        // Made before the request so that it sees both edges: busy when the request starts, and
        // free again when the link is sent.
        QSignalSpy busy(&area(), &SignInArea::busyChanged);
        area().emailLink(AppModelFixture::email);
        QVERIFY(area().busy());
        QVERIFY(settleUntil([&] { return area().state() == State::Sent; }));
        QVERIFY(!area().busy());
        QCOMPARE(area().sentLine(), QStringLiteral("We sent a link to ") + AppModelFixture::email + u'.');
        QCOMPARE(busy.size(), 2);

        busy.clear();
        // Without a mailed link this pastes an empty text, so `pasteLink` returns false and the
        // check fails here instead of reading an empty optional.
        QVERIFY(area().pasteLink(SignInRoutes::lastMailedLink(*f->server).value_or(QString())));
        QVERIFY(area().busy());
        QVERIFY(settleUntil([&] { return area().signedIn() && !area().isRedeeming(); }));
        QVERIFY(!area().busy());
        // A lower bound only. Redeeming must turn busy on and off at least once, but how many
        // signals it takes is left open.
        QVERIFY(busy.size() >= 2);
        QCOMPARE(area().sentLine(), QString());
    }

    void aPastedLinkIsRedeemedAndAnythingElseSaysThereIsNone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("link");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("plain words") << "hello there" << false;
        QTest::newRow("another web page") << "https://example.com/auth/app?k=" + QString(64, u'a') << false;
        // The scheme, the word and the length of 64 match a code that is accepted elsewhere in
        // this class; only the capitals make it no link.
        QTest::newRow("upper-case code") << "vezaru://signin?k=" + QString(64, u'A') << false;
        // The text is empty because the link doesn't exist until the server has mailed one. The
        // test fills it in, and the flag tells this row from the empty one.
        QTest::newRow("mailed link") << "" << true;
    }
    void aPastedLinkIsRedeemedAndAnythingElseSaysThereIsNone()
    {
        QFETCH(QString, text);
        QFETCH(bool, link);
        if (link) {
            area().emailLink(AppModelFixture::email);
            QVERIFY(settleUntil([&] { return area().state() == State::Sent; }));
            // The blanks and the line break stand for a careless copy; the link must still be
            // found between them.
            text = QStringLiteral("  ") + SignInRoutes::lastMailedLink(*f->server).value_or(QString()) + u'\n';
        }
        // The answer comes at once and says only whether the text held a link. Redeeming it goes
        // on afterwards, hence the wait further down.
        QCOMPARE(area().pasteLink(text), link);
        if (!link) {
            QCOMPARE(area().notice(),
                     QStringLiteral(
                         "There is no sign-in link on the clipboard. Copy the sign-in link first, then try again."));
            QVERIFY(area().hasNotice());
            // Text that is no link must be turned away before the service is asked.
            QCOMPARE(countRequests(*f->server, "/auth/device"), 0);
            area().clearNotice();
            QVERIFY(!area().hasNotice());
            // Nothing was redeemed, so the wait for a signed-in area below would only run out.
            return;
        }
        QVERIFY(settleUntil([&] { return area().signedIn() && !area().isRedeeming(); }));
        QCOMPARE(countRequests(*f->server, "/auth/device"), 1);
        QVERIFY(!area().hasNotice());
    }

    // A link that arrives during a session must not replace it unasked. It is held with a
    // question, and dropping it leaves the session as it was.
    void aLinkWhileSignedInIsHeldForAYes()
    {
        f->signIn();
        QSignalSpy held(&area(), &SignInArea::heldLinkChanged);
        QVERIFY(awaitTask(f->model->handle(QUrl("vezaru://signin?k=" + QString(64, u'b')))));
        QVERIFY(area().hasHeldLink());
        QVERIFY(!area().heldLinkQuestion().isEmpty());
        QCOMPARE(held.size(), 1);
        area().dropHeldLink();
        QVERIFY(!area().hasHeldLink());
        QCOMPARE(area().heldLinkQuestion(), QString());
        QVERIFY(area().signedIn());
    }

    void theBrowserSignInWaitsAndIsCancelled()
    {
        QSignalSpy changes(&area(), &SignInArea::browserChanged);
        area().startBrowserSignIn();
        QVERIFY(settleUntil([&] { return area().browser() == SignInArea::Browser::Waiting; }));
        // The fixture notes each page it is asked to open, so the first one must be the address
        // the waiting view shows.
        QCOMPARE(area().browserUrl(), f->opened.first());
        area().reopenBrowserSignIn();
        QCOMPARE(f->opened.size(), 2);
        area().cancelBrowserSignIn();
        QVERIFY(settleUntil([&] { return area().browser() == SignInArea::Browser::Off; }));
        QCOMPARE(area().browserUrl(), QUrl());
        // One change to Waiting and one to Off. Opening the page again in between adds none.
        QCOMPARE(changes.size(), 2);
    }

    // The browser's answer comes later than the waiting view: the view says the
    // page opened until the launch says it did not, and only the latest
    // opening's answer counts.
    void theBrowsersAnswerReachesTheWaitingView()
    {
        QList<OneShot<bool>> launches;
        QList<QUrl> pages;
        // The hook changes the setup the model is built from, so it must be set before
        // `rebuild()`.
        f->adjust = [&](AppModel::Setup &setup) {
            setup.launcher = [&](QUrl url) {
                pages.append(url);
                // Each opening gets its own gate, kept in order, so the test can answer them one
                // by one: `launches[0]` is the first page, `launches[1]` the second.
                launches.append(OneShot<bool>());
                return answerOf(launches.last());
            };
        };
        f->rebuild();
        area().startBrowserSignIn();
        QVERIFY(settleUntil([&] { return area().browser() == SignInArea::Browser::Waiting; }));
        QCOMPARE(pages, QList<QUrl>{area().browserUrl()});
        // The launcher takes the place of the fixture's opener, which must not be asked as well.
        QVERIFY(f->opened.isEmpty());
        QVERIFY(area().browserOpened());

        // An earlier opening's answer, coming after a later opening, counts for nothing.
        area().reopenBrowserSignIn();
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.last(), pages.first());
        launches[0].set(false);
        // The wait is meant to run out. A late "no" from the first opening must not change what
        // the view says, and the short limit of 300 keeps the test quick.
        QVERIFY(!settleUntil([&] { return !area().browserOpened(); }, 300));

        // Started only now, so the changes of the first openings are not counted.
        QSignalSpy changes(&area(), &SignInArea::browserChanged);
        // Must be announced before the warning is written. It is a check too: the test fails if
        // the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, "the browser did not open the sign-in page");
        launches[1].set(false);
        QVERIFY(settleUntil([&] { return !area().browserOpened(); }));
        QCOMPARE(changes.size(), 1);

        // Opened again: said as opened while it goes.
        area().reopenBrowserSignIn();
        QVERIFY(area().browserOpened());
        launches[2].set(true);
        QVERIFY(settleUntil([&] { return launches[2].isReady(); }));
        QVERIFY(area().browserOpened());
        // The second change is the return to "opened" when the page was opened again. The launch's
        // "yes" agrees with that and adds none.
        QCOMPARE(changes.size(), 2);
    }

    void theFirstRunGoesThroughItsStagesFromTheArea()
    {
        PersonRoutes::setSeatless(*f->server, 3);
        // The login reply holds the person but no seat, so the sign-in goes into the first run
        // instead of straight to a session.
        f->server->scriptReply("/auth/login", 200, PersonRoutes::personOnlyReply(*f->server));
        QCOMPARE(area().stage(), Stage::None);
        QVERIFY(!area().inFirstRun());
        area().signInWithPassword(AppModelFixture::email, AppModelFixture::password);
        QVERIFY(settleUntil([&] { return area().stage() == Stage::SettingUp; }));
        QVERIFY(!area().setupLine(0).isEmpty());
        // The seat's status is asked for again after waits on the manual clock, so the stage moves
        // on only when the test moves the clock.
        QVERIFY(f->advanceSeatUntil([&] { return area().stage() == Stage::Intro; }));
        QCOMPARE(area().introIndex(), 0);
        // The expected texts come from `FirstRun::cards()`, so rewording, adding or removing a
        // card doesn't break the test as long as two remain.
        QCOMPARE(area().introCount(), int(FirstRun::cards().size()));
        QCOMPARE(area().introTitle(), FirstRun::cards().first().title);
        QCOMPARE(area().introBody(), FirstRun::cards().first().body);
        QCOMPARE(area().introSymbol(), FirstRun::cards().first().symbol);

        area().nextIntroStep();
        QCOMPARE(area().introIndex(), 1);
        QCOMPARE(area().introTitle(), FirstRun::cards().at(1).title);
        area().previousIntroStep();
        QCOMPARE(area().introIndex(), 0);
        area().finishFirstRun();
        // The stage ends at once, while the session and its greeting come later and have to be
        // waited for.
        QCOMPARE(area().stage(), Stage::None);
        // The greeting waits once the first refresh of the new session is done.
        QVERIFY(settleUntil([&] { return area().signedIn() && area().firstGreetingPending(); }));

        // The first greeting speaks with the session's names; a choice answers it.
        QCOMPARE(area().greetingSpeaker(), f->model->session()->assistantName);
        QCOMPARE(area().greetingLines(),
                 FirstRun::greeting(f->model->session()->assistantName, f->model->session()->name).lines);
        const QStringList choices = area().greetingChoices();
        QCOMPARE(choices.size(), FirstRun::choices().size());
        QCOMPARE(choices.last(), FirstRun::choices().last().label);
        // The last answer sends nothing: the composer opens empty.
        QVERIFY(!FirstRun::choices().last().message);
        // Choices are counted from 0, so the last one is at size minus one.
        area().chooseGreeting(int(choices.size()) - 1);
        QVERIFY(settleUntil([&] { return !area().firstGreetingPending(); }));
        // An empty text, not an absent one: the optional must hold a value, which tells "open the
        // composer empty" from "nothing to fill in".
        QCOMPARE(f->model->conversation()->prefill(), std::optional(QString()));
    }

    void theStepTextsFollowTheStage_data()
    {
        using Kind = FirstRunStage::Kind;
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown"); // welcome title, then title, body, action, leave, hint
        QTest::newRow("welcome, no name") << int(Kind::Welcome) << "" << QStringList{"Welcome to Vezaru"};
        // The name is not trimmed. The blank after the comma and the two typed ones make three.
        QTest::newRow("welcome, blanks count") << int(Kind::Welcome) << "  " << QStringList{"Welcome,   "};
        QTest::newRow("welcome, named") << int(Kind::Welcome) << "Ada" << QStringList{"Welcome, Ada"};
        QTest::newRow("failed") << int(Kind::Failed) << "It broke."
                                << QStringList{"",          "That did not quite work", "It broke.",
                                               "Try again", "Use a different account", ""};
        QTest::newRow("not invited") << int(Kind::NotInvited) << ""
                                     << QStringList{"",
                                                    "Almost there",
                                                    SeatStarter::notInvitedText(),
                                                    "I was invited, check again",
                                                    "Try a different email",
                                                    "Signs you out so you can sign in with another email"};
        QTest::newRow("waitlist") << int(Kind::Waitlist) << ""
                                  << QStringList{"",          "You are on your way in",  SeatStarter::waitlistText(),
                                                 "Try again", "Use a different account", ""};
        QTest::newRow("setting up") << int(Kind::SettingUp) << "" << QStringList{"", "", "", "", "", ""};
    }
    void theStepTextsFollowTheStage()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        // Rows may leave off trailing empty texts. "Welcome, Ada" alone grows to six entries, so
        // the row also checks that the other five are empty.
        while (shown.size() < 6)
            shown << QString();
        // Sets the stage directly, so the texts are checked without a server or a clock. The kind
        // travels through the table as an int and is cast back here.
        f->model->signInArea()->setFirstRun(FirstRunStage::of(FirstRunStage::Kind(kind), text));
        const QStringList got{area().welcomeTitle(), area().stopTitle(), area().stopBody(),
                              area().stopAction(),   area().stopLeave(), area().stopLeaveHint()};
        QCOMPARE(got, shown);
    }

    void refusalsAndAnotherAccountLeaveTheFirstRun_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("stage");
        // The stage follows from the service's refusal: 403 with `not-invited`, 503 with `full`,
        // and a bare 500 as the plain failure.
        QTest::newRow("not invited") << 403 << QByteArray(R"({"ok":false,"code":"not-invited"})")
                                     << int(Stage::NotInvited);
        QTest::newRow("waitlist") << 503 << QByteArray(R"({"ok":false,"code":"full"})") << int(Stage::Waitlist);
        QTest::newRow("failed") << 500 << QByteArray("{}") << int(Stage::SetupFailed);
    }
    void refusalsAndAnotherAccountLeaveTheFirstRun()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, stage);
        PersonRoutes::setSeatless(*f->server, 3);
        f->server->scriptReply("/auth/login", 200, PersonRoutes::personOnlyReply(*f->server));
        // Only the start of the seat is refused. The login still succeeds, so the refusal meets a
        // person who is already in the first run.
        f->server->scriptReply("/api/team/seat/start", status, body);
        area().signInWithPassword(AppModelFixture::email, AppModelFixture::password);
        QVERIFY(f->advanceSeatUntil([&] { return int(area().stage()) == stage; }));
        // Only the plain failure carries a text of its own. The row for "not invited", for
        // example, must leave it empty.
        QCOMPARE(area().stageFailure().isEmpty(), stage != int(Stage::SetupFailed));
        area().useDifferentAccount();
        QVERIFY(settleUntil([&] { return area().stage() == Stage::None; }));
        // Leaving by another account must end signed out, not just with the stage closed.
        QVERIFY(!area().signedIn());
    }
};

VEZARU_TEST_MAIN(TestSignInArea)
#include "tst_signinarea.moc"
