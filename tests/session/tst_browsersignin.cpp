/*
 * Drives a browser sign-in from the opened page to the verdict on its callback, and tests the web
 * auth session, the Apple sign-in helpers and the computer name lookup beside it. The sign-in
 * cases join a flow to an in-memory store, a hand-moved clock and an opener that only records
 * URLs, so the pending record can be checked in the flow and in the store. A sign-in must have
 * been started before codeFor can build its callback, because the state comes from the pending
 * record. awaitTask turns the coroutines into plain results the checks can compare.
 */
#include "MissingDependency.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "base/Hashing.h"
#include "fakes/MemorySecretStore.h"
#include "session/AppleSignIn.h"
#include "session/BrowserSignIn.h"
#include "session/DeviceName.h"
#include "session/WebAuthSession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSysInfo>
#include <QTest>
#include <QUrlQuery>

namespace {

// Sixteen characters (5 + 5 + 6) mixing both letter cases, digits, an underscore and a hyphen.
const QString code16 = QStringLiteral("CODE_code-012345");

// Every message logged while it lives, so tests can check what reached the log.
class LogCapture
{
public:
    // The lines are static because a Qt message handler is a plain function pointer with no object
    // behind it, so they must be cleared here or an earlier capture would show through. Keep one
    // capture alive at a time: a nested one would save this same handler as the previous one and
    // lose the real one.
    LogCapture()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    QStringList lines() const { return s_lines; }

private:
    // Nothing is passed on to the previous handler, so captured messages do not appear in the test
    // output.
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message) { s_lines.append(message); }
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// Stands in for the desktop's URL opener. The opener holds a pointer to this object, so an Opened
// must outlive whatever was given it; the tests declare it first for that reason. succeed is read
// at the time of the call, so changing it also affects openers already handed out.
struct Opened
{
    QList<QUrl> urls;
    bool succeed = true;
    UrlOpener opener()
    {
        return [this](const QUrl &url) {
            urls.append(url);
            return succeed;
        };
    }
};

// A store whose every operation waits for the event loop first, as the keychain does.
QCoro::Task<> nextTurn()
{
    // The timer's lambda holds a copy, and setting that copy resumes the co_await below: copies
    // share one state.
    OneShot<bool> turn;
    QTimer::singleShot(0, [turn]() mutable { turn.set(true); });
    co_await turn;
}

// Suspends before touching the map, which lets two operations overlap in a way the plain memory
// store would not show. The parameters are taken by value so that they live in the coroutine frame
// across the suspension.
class DeferredStore : public MemorySecretStore
{
public:
    QCoro::Task<std::optional<QByteArray>> read(QString key) override
    {
        co_await nextTurn();
        co_return co_await MemorySecretStore::read(key);
    }
    QCoro::Task<bool> write(QString key, QByteArray data) override
    {
        co_await nextTurn();
        co_return co_await MemorySecretStore::write(key, data);
    }
    QCoro::Task<> remove(QString key) override
    {
        co_await nextTurn();
        co_await MemorySecretStore::remove(key);
    }
};

// The callback that the running sign-in expects. It dereferences the pending record, so call it
// after a successful start and before complete or cancel clears the record; the state is copied,
// so the result can be kept and replayed later.
NativeSignIn::Callback codeFor(const BrowserSignIn &flow, const QString &code = code16)
{
    return {NativeSignIn::Callback::Kind::Code, code, flow.pending()->state};
}

// Stands in for systemd's hostnamed on a bus of the test's own.
class FakeHostnamed : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.hostname1")
    Q_PROPERTY(QString PrettyHostname READ prettyHostname)
public:
    // The property getter reads this field afresh, so a test can change the name while the object
    // stays registered.
    QString pretty;
    QString prettyHostname() const { return pretty; }
};

} // namespace

class TestBrowserSignIn : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs the private slots as cases; one whose name ends in _data fills the rows for the
    // slot of the same name.
    void startKeepsTheRecordAndOpensThePage()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        ManualClock clock;
        Opened opened;
        BrowserSignIn flow(memory, &clock, opened.opener());
        const auto url = awaitTask(flow.start(QUrl("https://vezaru.example"), QStringLiteral("Studio")));
        QVERIFY(url);
        QCOMPARE(opened.urls, QList<QUrl>{*url});
        QCOMPARE(flow.page(), url);
        QVERIFY(flow.pending());
        QCOMPARE(flow.pending()->createdAt, clock.now());
        QCOMPARE(QUrlQuery(*url).queryItemValue("state"), flow.pending()->state);
        // Loaded through a second NativePendingStore over the same memory, which shows that the
        // record was written out and not just held by the flow.
        QCOMPARE(awaitTask(NativePendingStore(memory).load()), flow.pending());

        // Reopening shows the page again, taking the count from 1 to 2, without a new start.
        QVERIFY(flow.reopen());
        QCOMPARE(opened.urls.size(), 2);
    }

    void startWithoutAPageKeepsNothing()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        ManualClock clock;
        Opened opened;
        BrowserSignIn flow(memory, &clock, opened.opener());
        // An empty server URL yields no page, and then nothing may be opened, remembered or
        // stored, which also leaves reopen with nothing to show.
        QCOMPARE(awaitTask(flow.start(QUrl(), QStringLiteral("Studio"))), std::optional<QUrl>());
        QVERIFY(opened.urls.isEmpty());
        QVERIFY(!flow.pending());
        QVERIFY(memory->keys().isEmpty());
        QVERIFY(!flow.reopen());
    }

    void matchingCodeIsExchangedOnce()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        ManualClock clock;
        Opened opened;
        BrowserSignIn flow(memory, &clock, opened.opener());
        awaitTask(flow.start(QUrl("https://vezaru.example"), QStringLiteral("Studio")));
        // Copied now, because complete clears the record and the verifier is still needed for the
        // comparison.
        const auto pending = *flow.pending();
        const auto callback = codeFor(flow);

        // One minute is well inside the time a code is accepted; the table further down has one
        // that comes too late.
        clock.advance(60);
        QCOMPARE(awaitTask(flow.complete(callback)), NativeSignIn::Verdict::exchange(code16, pending.verifier));
        QVERIFY(!flow.pending());
        QVERIFY(!flow.page());
        QVERIFY(memory->keys().isEmpty());
        // The same callback again (a second click, a replay) finds nothing pending.
        QCOMPARE(awaitTask(flow.complete(callback)).kind, NativeSignIn::Verdict::Kind::StateMismatch);
    }

    void twoCallbacksAtOnceExchangeOnce()
    {
        // The deferred store is what makes this a race: both calls are suspended on the store
        // before either has used up the record.
        auto memory = std::make_shared<DeferredStore>();
        ManualClock clock;
        Opened opened;
        BrowserSignIn before(memory, &clock, opened.opener());
        awaitTask(before.start(QUrl("https://vezaru.example"), QStringLiteral("Studio")));
        const auto callback = codeFor(before);
        // After a restart the record lives only in the store.
        BrowserSignIn after(memory, &clock, opened.opener());
        // QCoro tasks run at once up to their first suspension, so the second call begins while
        // the first still waits. If both could read the record before one of them claimed it, the
        // same code would be exchanged twice.
        auto first = after.complete(callback);
        auto second = after.complete(callback);
        QCOMPARE(awaitTask(first).kind, NativeSignIn::Verdict::Kind::Exchange);
        QCOMPARE(awaitTask(second).kind, NativeSignIn::Verdict::Kind::StateMismatch);
    }

    void callbackAfterRestartCompletes()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        ManualClock clock;
        Opened opened;
        NativeSignIn::Callback callback;
        QString verifier;
        {
            // The inner scope destroys the first flow, so the callback and verifier are copied out
            // and the store alone carries the record to the next one.
            BrowserSignIn before(memory, &clock, opened.opener());
            awaitTask(before.start(QUrl("https://vezaru.example"), QStringLiteral("Studio")));
            callback = codeFor(before);
            verifier = before.pending()->verifier;
        }
        BrowserSignIn after(memory, &clock, opened.opener());
        QCOMPARE(awaitTask(after.complete(callback)), NativeSignIn::Verdict::exchange(code16, verifier));
        QVERIFY(memory->keys().isEmpty());
    }

    void mismatchLeavesTheSignInWaitingAndLogsOnlyTheFact()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        ManualClock clock;
        Opened opened;
        BrowserSignIn flow(memory, &clock, opened.opener());
        awaitTask(flow.start(QUrl("https://vezaru.example"), QStringLiteral("Studio")));
        const auto pending = flow.pending();
        const QString foreignState = QStringLiteral("someone-elses-state-xyz");
        // The code is well formed and only the state differs, so the verdict can come from nothing
        // but the state.
        const NativeSignIn::Callback foreign{NativeSignIn::Callback::Kind::Code, code16, foreignState};

        QStringList lines;
        {
            // The capture ends with this scope, before the later steps, so only what this one call
            // logged is compared.
            LogCapture capture;
            QCOMPARE(awaitTask(flow.complete(foreign)).kind, NativeSignIn::Verdict::Kind::StateMismatch);
            lines = capture.lines();
        }
        // The whole list is compared, so a further line, or one that quoted the state or the code,
        // would fail here.
        QCOMPARE(lines, QStringList{QStringLiteral("browser sign-in: state did not match; ignored")});
        QCOMPARE(flow.pending(), pending);
        QCOMPARE(awaitTask(NativePendingStore(memory).load()), pending);
        // The sign-in started here still completes with its own callback.
        QCOMPARE(awaitTask(flow.complete(codeFor(flow))).kind, NativeSignIn::Verdict::Kind::Exchange);
    }

    void lateCancelledAndFailedCallbacksEndTheSignIn_data()
    {
        QTest::addColumn<bool>("isCode");
        QTest::addColumn<QString>("word");
        QTest::addColumn<double>("after");
        QTest::addColumn<int>("kind");
        using K = NativeSignIn::Verdict::Kind;
        // Lateness counts against a code only: at 1800.5 seconds a code has expired, while a
        // cancellation after 7200 seconds is still reported as cancelled.
        QTest::newRow("code too late") << true << QString() << 1800.5 << int(K::Expired);
        QTest::newRow("cancelled much later") << false << "cancelled" << 7200.0 << int(K::Cancelled);
        QTest::newRow("failed") << false << "no-email" << 1.0 << int(K::Failed);
    }
    void lateCancelledAndFailedCallbacksEndTheSignIn()
    {
        QFETCH(bool, isCode);
        QFETCH(QString, word);
        QFETCH(double, after);
        QFETCH(int, kind);
        auto memory = std::make_shared<MemorySecretStore>();
        ManualClock clock;
        Opened opened;
        BrowserSignIn flow(memory, &clock, opened.opener());
        awaitTask(flow.start(QUrl("https://vezaru.example"), QStringLiteral("Studio")));
        // A failure carries its word where a code would stand. The state matches in every row, so
        // the verdict depends on the time or the word and not on a mismatch.
        const NativeSignIn::Callback callback{isCode ? NativeSignIn::Callback::Kind::Code
                                                     : NativeSignIn::Callback::Kind::Failed,
                                              isCode ? code16 : word, flow.pending()->state};
        clock.advance(after);
        QCOMPARE(int(awaitTask(flow.complete(callback)).kind), kind);
        QVERIFY(!flow.pending());
        QVERIFY(memory->keys().isEmpty());
    }

    void startingAgainReplacesTheRecord()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        ManualClock clock;
        Opened opened;
        BrowserSignIn flow(memory, &clock, opened.opener());
        awaitTask(flow.start(QUrl("https://vezaru.example"), QStringLiteral("Studio")));
        // Taken before the second start, whose record has a state of its own; the old callback
        // then counts as foreign and leaves the new sign-in for cancel to clear.
        const auto old = codeFor(flow);
        awaitTask(flow.start(QUrl("https://vezaru.example"), QStringLiteral("Studio")));
        QCOMPARE(awaitTask(flow.complete(old)).kind, NativeSignIn::Verdict::Kind::StateMismatch);
        awaitTask(flow.cancel());
        QVERIFY(!flow.pending());
        QVERIFY(memory->keys().isEmpty());
    }

    void webAuthSession()
    {
        Opened opened;
        WebAuthSession session(opened.opener());
        // offer returns whether the session took the link; false leaves it for other handlers.
        QVERIFY(!session.offer(QUrl("vezaru://signin?code=x"))); // nothing pending

        auto result = session.authenticate(QUrl("https://api.vezaru.example/auth/google/start?mode=app"), "vezaru");
        QCOMPARE(opened.urls.size(), 1);
        QVERIFY(session.isPending());
        // Other handlers' links pass by: e-mailed links, browser sign-in callbacks, other routes.
        QVERIFY(!session.offer(QUrl("vezaru://signin?k=abc")));
        // The state next to the code marks this as a browser sign-in callback, although scheme and
        // route fit.
        QVERIFY(!session.offer(QUrl("vezaru://signin?state=abcdefghijklmnop&code=abcdefghijklmnop")));
        QVERIFY(!session.offer(QUrl("vezaru://join?g=g-abc123def456")));
        QVERIFY(!session.offer(QUrl("https://signin?code=x")));
        QVERIFY(!result.isReady());

        // The link has both a code and an error, and still comes back whole: the session does not
        // judge between them.
        const QUrl callback("vezaru://signin?code=abc&error=x");
        QVERIFY(session.offer(callback));
        QVERIFY(result.isReady());
        QCOMPARE(result.value().url, std::optional<QUrl>(callback));
        QVERIFY(!session.offer(callback)); // answered once
    }

    void webAuthSessionEndsWithoutACallback()
    {
        Opened opened;
        WebAuthSession session(opened.opener());
        auto first = session.authenticate(QUrl("https://a.example/x"), "vezaru");
        // A session has room for one request, so a second one settles the first as cancelled
        // before it takes its place.
        auto second = session.authenticate(QUrl("https://a.example/y"), "vezaru");
        QVERIFY(first.isReady());
        QCOMPARE(first.value().error, WebAuthSession::Error::Cancelled);
        session.cancel();
        QCOMPARE(second.value().error, WebAuthSession::Error::Cancelled);
        QVERIFY(!second.value().url);

        opened.succeed = false;
        // When the page cannot be opened no callback can come, so the answer is there at once and
        // nothing stays pending.
        auto third = session.authenticate(QUrl("https://a.example/z"), "vezaru");
        QCOMPARE(third.value().error, WebAuthSession::Error::CouldNotOpen);
        QVERIFY(!session.isPending());

        opened.succeed = true;
        // On the heap so that it can be destroyed in mid-request. The result outlives the session,
        // and whoever awaits it would wait for ever if the destructor did not settle it.
        auto *gone = new WebAuthSession(opened.opener());
        auto orphan = gone->authenticate(QUrl("https://a.example/z"), "vezaru");
        delete gone;
        QCOMPARE(orphan.value().error, WebAuthSession::Error::Cancelled);
    }

    void appleAuthorizationIsUnavailableHere()
    {
        AppleSignIn::UnavailableAuthorizer authorizer;
        const auto request = AppleSignIn::Request::make();
        QCOMPARE(request.rawNonce.size(), 43);
        QCOMPARE(request.hashedNonce, sha256Hex(request.rawNonce));
        auto answer = authorizer.authorize(request);
        QVERIFY(answer.isReady());
        QVERIFY(!answer.value().credential);
        QCOMPARE(
            AppleSignIn::failureText(answer.value().failure),
            std::optional<QString>(QStringLiteral(
                "Sign in with Apple is not available on this device right now. Use Google or your email instead.")));
        // A cancellation has no text at all, so callers must be ready for an empty optional.
        QCOMPARE(AppleSignIn::failureText(AppleSignIn::Failure::Cancelled), std::optional<QString>());
        QCOMPARE(AppleSignIn::notFinishedText(), QStringLiteral("Sign in with Apple did not finish. Try again."));
    }

    void appleIdentityToken_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("usable");
        QTest::newRow("missing") << false << QByteArray() << false;
        QTest::newRow("empty") << true << QByteArray() << false;
        // The bytes 0xFF and 0xFE never occur in valid UTF-8, so the token must be refused as a
        // whole, not patched with replacement characters.
        QTest::newRow("not UTF-8") << true << QByteArray("ey\xff\xfe", 4) << false;
        QTest::newRow("token") << true << QByteArray("eyJhbGciOi.x.y") << true;
    }
    void appleIdentityToken()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, usable);
        // The separate flag is needed to tell no token from an empty one, as both rows hold the
        // same empty bytes.
        const auto text = AppleSignIn::identityTokenText(present ? std::optional<QByteArray>(bytes) : std::nullopt);
        QCOMPARE(bool(text), usable);
        if (text)
            QCOMPARE(text->toUtf8(), bytes);
    }

    void computerNameWithoutHostnamed()
    {
        const QString fallback = QSysInfo::machineHostName().trimmed();
        // A connection name that was never opened gives a disconnected bus, so the lookup has to
        // fall back to the machine's host name, and to "Computer" if that is blank.
        const QString name = awaitTask(computerName(QDBusConnection(QStringLiteral("not-connected"))));
        QCOMPARE(name, fallback.isEmpty() ? QStringLiteral("Computer") : fallback);
    }

    void computerNameFromHostnamed()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            VEZARU_SKIP_MISSING("a session bus (./test starts one)");
        // A named connection of its own makes the fake a separate peer on the bus. Both ends live
        // in this process, so the event loop must keep turning while the lookup waits for its
        // reply.
        auto service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-hostnamed"));
        FakeHostnamed hostnamed;
        hostnamed.pretty = QStringLiteral("  Ada's Studio \u2603 ");
        // The object is registered before the service name, so that whoever sees the name also
        // finds the object.
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/hostname1"), &hostnamed,
                                       QDBusConnection::ExportAllProperties));
        // If another process owns the name, the answers would come from there and say nothing
        // about the fake.
        if (!service.registerService(QStringLiteral("org.freedesktop.hostname1")))
            QSKIP("the hostname service name is taken on this bus");
        // Only the outer spaces go; the apostrophe, the inner spaces and the snowman stay.
        QCOMPARE(awaitTask(computerName(QDBusConnection::sessionBus())), QStringLiteral("Ada's Studio \u2603"));

        // A name of nothing but spaces is empty once trimmed and counts as no name.
        hostnamed.pretty = QStringLiteral("   ");
        const QString fallback = QSysInfo::machineHostName().trimmed();
        QCOMPARE(awaitTask(computerName(QDBusConnection::sessionBus())),
                 fallback.isEmpty() ? QStringLiteral("Computer") : fallback);
        service.unregisterService(QStringLiteral("org.freedesktop.hostname1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-hostnamed"));
    }
};

// The .moc include below is needed because classes with Q_OBJECT are defined in this source file
// itself.
VEZARU_TEST_MAIN(TestBrowserSignIn)
#include "tst_browsersignin.moc"
