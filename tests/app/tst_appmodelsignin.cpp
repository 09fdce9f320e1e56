/*
 * Drives sign-in through the model and checks the session, the notices and the secrets it leaves.
 * The Apple tests hand a made-up credential to the sign-in area, which either sends it or stops
 * beforehand; the name in it is kept among the secrets until the service has accepted it. The demo
 * browser tests swap in a fake person service and move a manual clock through the return, the seat
 * polls and the intro. These do not produce a session: they end in a notice or at the first run.
 */
#include "AppModelFixture.h"
#include "PersonRoutes.h"
#include "SignInRoutes.h"
#include "TestMain.h"
#include "app/signin/SignInArea.h"
#include "base/Hashing.h"
#include "fakes/FakePersonService.h"
#include "session/AppleNameCache.h"
#include "session/NativePendingStore.h"
#include "session/PersonTokenStore.h"
#include "session/SeatPoller.h"
#include "session/SessionStore.h"

#include <QTest>

// Lets the optional token travel through a test data column. The declaration has to stand at
// global scope, ahead of its use there.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// One user for all credentials, because the key of the kept name is made from it.
const QString kUser = QStringLiteral("001234.apple-user.0042");
const QString kRawNonce = QStringLiteral("raw-nonce-of-the-latest-request-000000000000");

// What the Apple sheet hands over: a token the stand-in's pretend Apple accepts
// for `nonce`, the name as given and the user.
AppleSignIn::Credential credential(const QString &name, const QString &nonce = kRawNonce)
{
    // The token carries the SHA-256 hex of the nonce, while appleSignIn() is given the raw value,
    // so the two agree only if both start from the same nonce. Passing "other" here and kRawNonce
    // there makes a token the service refuses.
    const QString token = SignInRoutes::appleIdentityToken(kUser, sha256Hex(nonce));
    return {token.toUtf8(), name, kUser};
}

} // namespace

// The Apple sign-in and the demo browser sign-in, driven through the model
// against the stand-in.
class TestAppModelSignIn : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;

    AppModel &model() { return *f->model; }
    // Reads the secret directly, past the model; nullopt means that no name is kept for kUser.
    std::optional<QByteArray> keptName() const { return f->secrets->peek(AppleNameCache::key(kUser)); }
    // Gives nullopt when there is no first run at all. That compares unequal to any stage, so
    // loops that test stage() also end if the first run disappears.
    std::optional<FirstRunStage::Kind> stage() const
    {
        return f->model->signInArea()->firstRun() ? std::optional(f->model->signInArea()->firstRun()->kind) : std::nullopt;
    }
    int appleRequests() const { return countRequests(*f->server, "/auth/apple"); }

    // The demo wiring: the fake person service and no browser.
    std::shared_ptr<FakePersonService> useFakeBackend(std::shared_ptr<FakePersonService> service)
    {
        // The service has to be set before rebuild(), and the fake mode after it, because
        // rebuild() makes a new model. Ownership is shared, so a test can read the call counts
        // while the model uses the same object.
        f->personService = service;
        f->rebuild();
        model().setFakeBackend(true);
        return service;
    }

private Q_SLOTS:
    // Leaves the model signed out, since signing in is what these tests exercise.
    void init() { f = std::make_unique<AppModelFixture>(); }
    void cleanup() { f.reset(); }

    void appleSignInSignsInAndForgetsTheName()
    {
        QList<SignInState> states;
        // Records the state at each change, because after the awaited task only the final one can
        // be seen.
        connect(model().signInArea(), &SignInArea::stateChanged, this, [&] { states.append(model().signInArea()->request()); });
        // The spaces around the name are deliberate: the service must receive it trimmed.
        awaitTask(model().signInArea()->appleSignIn(credential(QStringLiteral("  Ada Lovelace ")), kRawNonce));
        QVERIFY(model().session());
        QCOMPARE(model().session()->client, QStringLiteral("c-ada"));
        QVERIFY(!model().signInArea()->noticeText());
        QVERIFY(!states.isEmpty());
        QCOMPARE(states.first(), SignInState::sending());
        QCOMPARE(model().signInArea()->request(), SignInState::idle());
        QCOMPARE(SignInRoutes::lastAppleName(*f->server), std::optional<QString>("Ada Lovelace"));
        QVERIFY(f->secrets->peek(SessionStore::key));
        QVERIFY(f->secrets->peek(PersonTokenStore::key));
        // Apple gives the name once; after a sign-in it is not kept.
        QVERIFY(!keptName());
    }

    void aNameFromAFailedTryIsSentOnTheNext()
    {
        // The token carries the hash of another nonce: the service refuses it.
        awaitTask(
            model().signInArea()->appleSignIn(credential(QStringLiteral("Ada Lovelace"), QStringLiteral("other")), kRawNonce));
        QVERIFY(!model().session());
        // The request is idle again after the refusal, so a second try can start.
        QCOMPARE(model().signInArea()->request(), SignInState::idle());
        QCOMPARE(model().signInArea()->noticeText(), std::optional<QString>("Apple sign-in did not work. Try again."));
        QVERIFY(keptName());

        // The retry's authorisation has no name: the kept one goes out.
        awaitTask(model().signInArea()->appleSignIn(credential(QString()), kRawNonce));
        QVERIFY(model().session());
        QVERIFY(!model().signInArea()->noticeText());
        // The same name as in the first try, although the second credential carried an empty one.
        QCOMPARE(SignInRoutes::lastAppleName(*f->server), std::optional<QString>("Ada Lovelace"));
        QVERIFY(!keptName());
        QCOMPARE(appleRequests(), 2);
    }

    void anUnusableTokenStopsBeforeAnyRequest_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("token");
        QTest::newRow("none") << std::optional<QByteArray>();
        QTest::newRow("empty") << std::optional<QByteArray>(QByteArray());
        // The bytes FF and FE do not occur in UTF-8, so this token is not empty and still cannot
        // be read as text.
        QTest::newRow("not UTF-8") << std::optional<QByteArray>(QByteArray("\xff\xfe token"));
    }
    void anUnusableTokenStopsBeforeAnyRequest()
    {
        QFETCH(std::optional<QByteArray>, token);
        AppleSignIn::Credential given = credential(QStringLiteral("Ada Lovelace"));
        // The name and user stay usable, so only the token can be the cause of the stop.
        given.identityToken = token;
        QList<SignInState> states;
        connect(model().signInArea(), &SignInArea::stateChanged, this, [&] { states.append(model().signInArea()->request()); });
        awaitTask(model().signInArea()->appleSignIn(given, kRawNonce));
        QCOMPARE(model().signInArea()->noticeText(), std::optional<QString>("Sign in with Apple did not finish. Try again."));
        // The sending state must not show even briefly, as nothing is sent.
        QVERIFY(states.isEmpty());
        QVERIFY(!model().session());
        QCOMPARE(appleRequests(), 0);
        // The name is kept for the next authorisation, which may not carry it.
        QVERIFY(keptName());
    }

    void appleRefusalsAreSaidInWords_data()
    {
        // The wording follows the status: 429 asks for a wait, 500 puts the trouble on the
        // service, and 401 says that the sign-in itself failed.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("too many") << 429 << "Too many tries. Wait a minute, then try again.";
        QTest::newRow("server fault") << 500 << "Vezaru could not finish signing in just now. Try again in a minute.";
        QTest::newRow("refused token") << 401 << "Apple sign-in did not work. Try again.";
    }
    void appleRefusalsAreSaidInWords()
    {
        QFETCH(int, status);
        QFETCH(QString, notice);
        f->server->scriptReply("/auth/apple", status, "{}");
        awaitTask(model().signInArea()->appleSignIn(credential(QStringLiteral("Ada Lovelace")), kRawNonce));
        QCOMPARE(model().signInArea()->noticeText(), std::optional(notice));
        QCOMPARE(model().signInArea()->request(), SignInState::idle());
        QVERIFY(!model().session());
        // None of these answers uses up the name, so a later try can still send it.
        QVERIFY(keptName());
    }

    void appleWithoutTheServiceSaysSo()
    {
        // A model of its own, so the checks below ask this one and not the fixture's.
        const auto offline = f->unreachableModel();
        awaitTask(offline->signInArea()->appleSignIn(credential(QStringLiteral("Ada Lovelace")), kRawNonce));
        QCOMPARE(offline->signInArea()->noticeText(),
                 std::optional<QString>("Could not reach Vezaru. Check your connection and try again."));
        QCOMPARE(offline->signInArea()->request(), SignInState::idle());
        QVERIFY(!offline->session());
    }

    void appleForAPersonWithoutASeatGoesToTheFirstRun()
    {
        PersonRoutes::setSeatless(*f->server, 1);
        // The sign-in succeeds with 200, but the reply is about the person only, so no session can
        // come of it.
        f->server->scriptReply("/auth/apple", 200, PersonRoutes::personOnlyReply(*f->server));
        awaitTask(model().signInArea()->appleSignIn(credential(QStringLiteral("Ada Lovelace")), kRawNonce));
        QVERIFY(!model().session());
        QCOMPARE(model().signInArea()->request(), SignInState::idle());
        QVERIFY(model().signInArea()->firstRun());
        // The write of the person's token may still be under way when the sign-in task ends, so it
        // is waited for.
        QVERIFY(settleUntil([&] { return f->secrets->peek(PersonTokenStore::key).has_value(); }));
        // The name counts as delivered although there is no session yet.
        QVERIFY(!keptName());
    }

    void anEndedAuthorisationSaysWhyUnlessCancelled()
    {
        // The first cancel must not create a notice, and the one at the end must not clear one.
        model().signInArea()->appleSignInError(AppleSignIn::Failure::Cancelled);
        QVERIFY(!model().signInArea()->noticeText());
        model().signInArea()->appleSignInError(AppleSignIn::Failure::Unavailable);
        QCOMPARE(
            model().signInArea()->noticeText(),
            std::optional<QString>(
                "Sign in with Apple is not available on this device right now. Use Google or your email instead."));
        // A later cancel leaves what is shown.
        model().signInArea()->appleSignInError(AppleSignIn::Failure::Cancelled);
        QVERIFY(model().signInArea()->noticeText());
        QCOMPARE(model().signInArea()->request(), SignInState::idle());
    }

    void demoBrowserSignInRunsTheFirstRunWithoutSigningIn()
    {
        const auto service = useFakeBackend(FakePersonService::demo());
        // This task ends as soon as the waiting begins; the return itself depends on the clock.
        awaitTask(model().signInArea()->beginBrowserSignIn());
        QCOMPARE(model().signInArea()->browserSignIn().kind, BrowserSignInState::Kind::Waiting);
        QVERIFY(f->opened.isEmpty());

        // The made-up return comes four seconds later, not before.
        advanceSettled(*f->clock, 3.9);
        QCOMPARE(service->exchanges(), 0);
        // 3.9 and 0.2 make 4.1 seconds, just past the four, so the two checks hold the delay from
        // both sides.
        advanceSettled(*f->clock, 0.2);
        QVERIFY(settleUntil([&] { return service->exchanges() == 1; }));
        QVERIFY(settleUntil([&] { return model().signInArea()->firstRun().has_value(); }));
        QCOMPARE(model().signInArea()->browserSignIn(), BrowserSignInState::idle());
        // The pending entry belongs to one browser sign-in and must be gone once its return has
        // been used.
        QVERIFY(!f->secrets->peek(NativePendingStore::key));
        QVERIFY(settleUntil([&] { return f->secrets->peek(PersonTokenStore::key).has_value(); }));

        // The demo seat is queued, set up over seven polls, then ready.
        for (int poll = 0; poll < 10 && stage() == FirstRunStage::Kind::SettingUp; ++poll) {
            // Waits until the poller sleeps before moving the clock: with no sleep pending, the
            // advance would wake nothing and waste one of the ten rounds. The stage is watched
            // too, because no further sleep need come once the seat is ready.
            QVERIFY(settleUntil(
                [&] { return f->clock->pendingSleeps() > 0 || stage() != FirstRunStage::Kind::SettingUp; }));
            advanceSettled(*f->clock, SeatPoller::defaultInterval);
        }
        QCOMPARE(stage(), std::optional(FirstRunStage::Kind::Intro));
        // One queued answer, seven while setting up and one that says ready: 1 + 7 + 1 = 9.
        QCOMPARE(service->statusCalls(), 9);

        // The bound of ten keeps an intro that does not advance from looping for ever; the notice
        // check below then fails instead.
        for (int card = 0; card < 10 && stage() == FirstRunStage::Kind::Intro; ++card)
            awaitTask(model().signInArea()->advanceIntro());
        QCOMPARE(model().signInArea()->noticeText(),
                 std::optional<QString>("Fake backend: the first run is done. Nothing was signed in."));
        QVERIFY(!model().session());
        QVERIFY(!f->secrets->peek(SessionStore::key));
        // A demo run must not mark the intro as seen.
        QVERIFY(!f->defaults->contains(SignInArea::introSeenKey));
        QCOMPARE(countRequests(*f->server, "/api/dash/whoami"), 0);
    }

    void demoBrowserSignInRefusedByTheService()
    {
        // Built without demo(), this service refuses the exchange as unauthorized.
        const auto service = useFakeBackend(std::make_shared<FakePersonService>());
        awaitTask(model().signInArea()->beginBrowserSignIn());
        advanceSettled(*f->clock, 4.1);
        // Waits for the notice as well as the exchange, because the count can rise before the
        // refusal has been turned into words.
        QVERIFY(settleUntil([&] { return service->exchanges() == 1 && model().signInArea()->noticeText().has_value(); }));
        // The expected text goes through the same steps, from error to code to message, so a new
        // wording needs no change here.
        QCOMPARE(model().signInArea()->noticeText(),
                 std::optional(NativeSignIn::message(NativeSignIn::code(APIError::unauthorized()))));
        QCOMPARE(model().signInArea()->browserSignIn(), BrowserSignInState::idle());
        QVERIFY(!model().signInArea()->firstRun());
        QVERIFY(!f->secrets->peek(PersonTokenStore::key));
    }

    void demoBrowserSignInCancelledBeforeItReturns()
    {
        const auto service = useFakeBackend(FakePersonService::demo());
        awaitTask(model().signInArea()->beginBrowserSignIn());
        advanceSettled(*f->clock, 2);
        awaitTask(model().signInArea()->endBrowserSignIn());
        // Together with the two seconds before the cancel, seven have passed, well beyond the
        // four, so a return still scheduled would show up as an exchange.
        advanceSettled(*f->clock, 5);
        QCOMPARE(service->exchanges(), 0);
        QCOMPARE(model().signInArea()->browserSignIn(), BrowserSignInState::idle());
        QVERIFY(!model().signInArea()->noticeText());
        QVERIFY(!model().signInArea()->firstRun());

        // Reopening while waiting opens no browser either and still comes back once.
        awaitTask(model().signInArea()->beginBrowserSignIn());
        // The 4.1 seconds below are counted from the reopening, so the return is due whether or
        // not reopening starts the wait afresh.
        model().signInArea()->reopenBrowserSignIn();
        advanceSettled(*f->clock, 4.1);
        // Accepting more than one lets the wait end on a surplus too, which the exact count below
        // then reports. That count spans both tries; the cancelled one added nothing.
        QVERIFY(settleUntil([&] { return service->exchanges() >= 1 && model().signInArea()->firstRun().has_value(); }));
        QVERIFY(f->opened.isEmpty());
        QCOMPARE(service->exchanges(), 1);
    }
};

VEZARU_TEST_MAIN(TestAppModelSignIn)
#include "tst_appmodelsignin.moc"
