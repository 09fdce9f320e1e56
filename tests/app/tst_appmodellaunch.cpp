#include "AppModelFixture.h"
#include "SnapshotWrites.h"
#include "TestMain.h"
#include "app/signin/SignInArea.h"
#include "decisions/ApprovalRules.h"
#include "decisions/CommitReport.h"
#include "decisions/UndoCoordinator.h"
#include "home/HomeAvailability.h"
#include "session/PersonTokenStore.h"
#include "session/SessionStore.h"
#include "store/PollAlarm.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
}

} // namespace

// The launch step, the start, the wiring of a session and the model's side of
// quitting, against the stand-in with real cache folders.
class TestAppModelLaunch : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;

    AppModel &model() { return *f->model; }
    QString beside(const QString &name) const { return f->dir.filePath(name); }
    // The answers' statuses to the GETs of one path, in order.
    QList<int> statuses(const QString &path) const
    {
        QList<int> out;
        for (const StandinServer::LogEntry &entry : f->server->requestLog())
            if (entry.method == "GET" && entry.path == path)
                out.append(entry.status);
        return out;
    }

    // Signed in, then a fresh model over the same keychain, as after a restart.
    void signedInThenRestarted()
    {
        f->signIn();
        QVERIFY(model().session());
        QVERIFY(snapshotsWritten());
        f->rebuild();
    }

private Q_SLOTS:
    void init() { f = std::make_unique<AppModelFixture>(); }
    void cleanup() { f.reset(); }

    void launchingTwiceRestoresTheSessionAndStartsTheTickerOnce()
    {
        signedInThenRestarted();
        QSignalSpy sessions(&model(), &AppModel::sessionChanged);
        QSignalSpy stores(&model(), &AppModel::storesChanged);
        awaitTask(model().launch());
        awaitTask(model().launch());
        QVERIFY(model().session());
        QCOMPARE(sessions.count(), 1);
        QCOMPARE(stores.count(), 1);
        QVERIFY(model().minuteTickerRunning());
        QCOMPARE(f->clock->pendingSleeps(), 1);
        // The launch alone leaves polling to the start.
        QVERIFY(!model().isPolling());
    }

    void launchClearsTheFoldersOfNobody_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("cacheKept");
        QTest::addColumn<bool>("replyFilesKept");
        QTest::newRow("nothing saved") << false << false << false;
        QTest::newRow("saved session") << true << true << true;
    }
    void launchClearsTheFoldersOfNobody()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, cacheKept);
        QFETCH(bool, replyFilesKept);
        if (signedIn)
            signedInThenRestarted();
        const QString cached = beside(QStringLiteral("cache/c-ada/extra.json"));
        const QString reply = beside(QStringLiteral("reply-files/c-ada/0123/file.txt"));
        const QString viewer = beside(QStringLiteral("offline-viewer/page.html"));
        for (const QString &path : {cached, reply, viewer})
            touch(path);
        QList<WidgetSnapshot> published;
        connect(&model(), &AppModel::widgetSnapshotDue, this,
                [&](const WidgetSnapshot &snapshot, bool) { published.append(snapshot); });
        awaitTask(model().launch());
        QCOMPARE(QFile::exists(cached), cacheKept);
        QCOMPARE(QFile::exists(reply), replyFilesKept);
        QVERIFY(!QFile::exists(viewer));
        if (!signedIn) {
            QCOMPARE(published.size(), 1);
            QVERIFY(published.first() == WidgetSnapshot::signedOut());
        }
    }

    void startWithASavedSessionPollsAndRefreshesEverything()
    {
        signedInThenRestarted();
        f->server->clearRequestLog();
        // The shell finishes its start from a queued call on this signal: the
        // call comes after the first reads, before the snapshots are decoded.
        QList<bool> decodedWhenCalled;
        connect(
            &model(), &AppModel::firstReadsQueued, this,
            [&] { decodedWhenCalled.append(model().approvals()->hasValue()); }, Qt::QueuedConnection);
        awaitTask(model().start());
        QCOMPARE(decodedWhenCalled, QList<bool>({false}));
        QCOMPARE(model().pollLoopCount(), 4);
        // The right-after-wiring state: snapshots shown, devices and role empty.
        QVERIFY(model().approvals()->value());
        QVERIFY(model().goals()->value());
        QVERIFY(model().events()->value());
        QVERIFY(model().crew()->value());
        QVERIFY(!model().devices()->value());
        QTRY_VERIFY_WITH_TIMEOUT(model().approvals()->confirmed() && model().goals()->confirmed()
                                     && model().events()->confirmed() && model().crew()->confirmed(),
                                 5000);
        // Each first read carried its snapshot's entity tag, and nothing changed since.
        for (const char *resource : {"approvals", "goals", "events", "crew"})
            QCOMPARE(statuses(QStringLiteral("/api/dash/") + QLatin1String(resource)), QList<int>({304}));
        const auto asked = [this](const QString &path) {
            const auto log = f->server->requestLog();
            return std::any_of(log.cbegin(), log.cend(), [&](const auto &entry) { return entry.path == path; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(asked(QStringLiteral("/api/dash/whoami")), 5000);
    }

    // The stores take their snapshots one after another at a start; the widget
    // snapshot is written once, after the last, with what all of them hold.
    void aStartPublishesTheWidgetSnapshotOnceForAllStores()
    {
        signedInThenRestarted();
        QList<WidgetSnapshot> published;
        connect(&model(), &AppModel::widgetSnapshotDue, this,
                [&](const WidgetSnapshot &snapshot, bool) { published.append(snapshot); });
        std::optional<qsizetype> whenDecoded;
        std::optional<WidgetSnapshot> held;
        connect(&model(), &AppModel::storesChanged, this, [&] {
            if (whenDecoded || !model().approvals() || !model().approvals()->hasValue())
                return;
            whenDecoded = published.size();
            held = model().makeWidgetSnapshot();
        });
        awaitTask(model().start());
        QCOMPARE(whenDecoded, std::optional<qsizetype>(1));
        QVERIFY(held);
        WidgetSnapshot first = published.first();
        first.asOf = held->asOf;
        QVERIFY(first == *held);
        QVERIFY(first.approvals > 0);
    }

    // A snapshot whose bytes no longer decode while its record is intact: the
    // first read still names its tag, and the "not modified" answer leads to a
    // full read. The list is never shown as current while none is held.
    void aSnapshotThatNoLongerDecodesIsReadAgainInFull()
    {
        f->signIn();
        const QString client = model().session()->client;
        const int drafts = int(model().approvals()->value()->items.size());
        QVERIFY(snapshotsWritten());
        f->rebuild();
        const QString cached = beside(QStringLiteral("cache/%1/approvals").arg(client));
        QVERIFY(QFile::exists(cached + QStringLiteral(".meta")));
        QFile json(cached + QStringLiteral(".json"));
        QVERIFY(json.open(QIODevice::WriteOnly | QIODevice::Truncate));
        json.write(R"({"ok":true,"data":{"items":[)");
        json.close();
        f->server->clearRequestLog();

        bool shownBare = false;
        connect(&model(), &AppModel::storesChanged, this, [&] {
            ApprovalsStore *store = model().approvals();
            const auto look = [&shownBare, store] {
                shownBare = shownBare || (!store->hasValue() && (store->confirmed() || store->hasError()));
            };
            for (auto changed : {&ResourceStoreBase::confirmedChanged, &ResourceStoreBase::stateChanged,
                                 &ResourceStoreBase::lastErrorChanged})
                connect(store, changed, this, look);
        });
        QTest::ignoreMessage(QtWarningMsg, "the snapshot of approvals did not decode; reading it in full");
        awaitTask(model().start());
        QVERIFY(model().goals()->value());
        QTRY_VERIFY_WITH_TIMEOUT(model().approvals()->confirmed(), 5000);
        QVERIFY(!shownBare);
        QCOMPARE(int(model().approvals()->value()->items.size()), drafts);
        QCOMPARE(statuses(QStringLiteral("/api/dash/approvals")), QList<int>({304, 200}));
        QVERIFY(snapshotsWritten());
        QVERIFY(SnapshotCache(beside(QStringLiteral("cache"))).read(client, QStringLiteral("approvals")));
    }

    void theHomeStoreAndItsLoopExistOnlyOnHomePlatforms_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("loops");
        QTest::addColumn<bool>("homeAvailable");
        QTest::newRow("macos") << QStringLiteral("macos") << 4 << true;
        QTest::newRow("ios") << QStringLiteral("ios") << 4 << true;
        QTest::newRow("linux") << QStringLiteral("linux") << 3 << false;
        QTest::newRow("case differs") << QStringLiteral("MacOS") << 3 << false;
    }
    void theHomeStoreAndItsLoopExistOnlyOnHomePlatforms()
    {
        QFETCH(QString, platform);
        QFETCH(int, loops);
        QFETCH(bool, homeAvailable);
        f->adjust = [platform](AppModel::Setup &setup) { setup.platform = platform; };
        f->signIn();
        // Whatever was remembered, only a home platform shows the home layout.
        HomeAvailability{true}.save(SnapshotCache(f->dir.filePath(QStringLiteral("cache"))), QStringLiteral("c-ada"),
                                    f->clock->now());
        f->rebuild();
        awaitTask(model().launch());
        QCOMPARE(model().homeAvailable(), homeAvailable);
        QCOMPARE(model().crew() != nullptr, loops == 4);
        model().startPolling();
        QCOMPARE(model().pollLoopCount(), loops);
    }

    void anOfflineCopyNeitherPollsNorFollows()
    {
        f->signIn();
        model().stopPolling();
        model().setOfflineCopy(true);
        model().startPolling();
        model().followThread();
        QVERIFY(!model().isPolling());
        QVERIFY(!model().followingThread());
    }

    // A session's server is the address it records, when that is safe to send a
    // token to; its token goes there only when that is the model's own server.
    void aTokenGoesOnlyToTheServerThatIssuedIt_data()
    {
        QTest::addColumn<QString>("address"); // "{here}": the model's own server
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("sent");
        QTest::newRow("this server") << QStringLiteral("{here}") << true << true;
        QTest::newRow("this server, with a slash") << QStringLiteral("{here}/") << true << true;
        QTest::newRow("https elsewhere") << QStringLiteral("https://api.vezaru.example/") << true << false;
        QTest::newRow("another local server") << QStringLiteral("http://127.0.0.1:9/") << true << false;
        QTest::newRow("localhost") << QStringLiteral("http://localhost:8123") << true << false;
        QTest::newRow("plain http elsewhere") << QStringLiteral("http://api.vezaru.example/") << false << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false << false;
        QTest::newRow("user part") << QStringLiteral("https://me@api.vezaru.example/") << false << false;
        QTest::newRow("empty user part") << QStringLiteral("https://@api.vezaru.example/") << false << false;
        QTest::newRow("not a url") << QStringLiteral("::::") << false << false;
        QTest::newRow("none recorded") << QString() << false << false;
        QTest::newRow("local with a path") << QStringLiteral("http://127.0.0.1:8123/x") << false << false;
    }
    void aTokenGoesOnlyToTheServerThatIssuedIt()
    {
        QFETCH(QString, address);
        QFETCH(bool, known);
        QFETCH(bool, sent);
        QString here = model().baseURL().toString();
        while (here.endsWith(u'/'))
            here.chop(1);
        address.replace(QStringLiteral("{here}"), here);
        Session session;
        session.token = QStringLiteral("d1.c-ada.dev.secret");
        session.client = QStringLiteral("c-ada");
        session.baseURL = address;
        QCOMPARE(model().serverFor(session).has_value(), known);
        if (known)
            QCOMPARE(*model().serverFor(session), QUrl(address));
        QCOMPARE(model().issuedHere(session), sent);
        if (!sent)
            QTest::ignoreMessage(QtWarningMsg, "the session belongs to another server; its token is not sent");
        model().wireSession(session);
        QCOMPARE(model().api()->baseURL().host(), model().baseURL().host());
        QCOMPARE(model().api()->baseURL().port(), model().baseURL().port());
        const QNetworkRequest request = model().api()->makeRequest(QStringLiteral("/api/dash/approvals"));
        QCOMPARE(request.hasRawHeader("Authorization"), sent);
    }

    // Started again against another server while signed in: the session stays
    // with the server that issued it. Nothing of it reaches the new server, the
    // old one hears the sign-out, and the sign-in page shows.
    void aStartAgainstAnotherServerSignsOut()
    {
        f->signIn();
        StandinServer other(f->clock.get());
        QVERIFY(other.listen());
        f->server->clearRequestLog();
        f->adjust = [&other](AppModel::Setup &setup) { setup.baseURL = other.baseUrl(); };
        f->rebuild();
        awaitTask(model().start());
        QVERIFY(!model().signedIn());
        QCOMPARE(model().signInArea()->noticeText(), std::optional<QString>(AppModel::otherServerNotice));
        QVERIFY(!awaitTask(f->secrets->read(SessionStore::key)));
        QVERIFY(!awaitTask(f->secrets->read(PersonTokenStore::key)));
        // The old server hears the sign-out, and no read of the new start (a
        // group read of the model before the restart may still come in).
        QVERIFY(settleUntil([&] { return countRequests(*f->server, QStringLiteral("/auth/logout")) == 1; }));
        for (const StandinServer::LogEntry &entry : f->server->requestLog())
            QVERIFY2(!entry.path.startsWith(QLatin1String("/api/dash/")), qPrintable(entry.path));
        for (const StandinServer::LogEntry &entry : other.requestLog())
            QVERIFY2(!entry.bearer, qPrintable(entry.path));

        // Signed in there, the dash and the group calls all go there.
        f->server->clearRequestLog();
        awaitTask(model().signInArea()->passwordSignIn(AppModelFixture::email, AppModelFixture::password));
        QVERIFY(model().signedIn());
        QVERIFY(model().issuedHere(*model().session()));
        QVERIFY(settleUntil([&] { return countRequests(other, QStringLiteral("/api/team/groups"), "GET") > 0; }));
        QVERIFY(countRequests(other, QStringLiteral("/api/dash/approvals"), "GET") > 0);
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/approvals"), "GET"), 0);

        // Started again against the same server, it stays signed in.
        f->rebuild();
        awaitTask(model().start());
        QVERIFY(model().signedIn());
        QVERIFY(!model().signInArea()->noticeText());
        QCOMPARE(countRequests(*f->server, QStringLiteral("/auth/logout")), 0);
        f.reset(); // before the other server goes
    }

    // Every session this client stores records its server; one that records
    // none (or none a token may go to) is of unknown origin: it is not used and
    // its token is sent nowhere, not even to sign it out.
    void aSavedSessionWithoutAUsableServerIsNotUsed_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("none recorded") << QString();
        QTest::newRow("plain http elsewhere") << QStringLiteral("http://api.vezaru.example/");
    }
    void aSavedSessionWithoutAUsableServerIsNotUsed()
    {
        QFETCH(QString, address);
        f->signIn();
        Session saved = *model().session();
        saved.baseURL = address;
        QVERIFY(awaitTask(SessionStore(f->secrets).save(saved)));
        f->server->clearRequestLog();
        f->rebuild();
        awaitTask(model().start());
        QVERIFY(!model().signedIn());
        QVERIFY(!awaitTask(f->secrets->read(SessionStore::key)));
        QVERIFY(awaitTask(SessionStore(f->secrets).pendingLogouts()).isEmpty());
        for (const StandinServer::LogEntry &entry : f->server->requestLog())
            QVERIFY2(!entry.bearer, qPrintable(entry.path));
    }

    void aNewWiringClosesTheOldSessionsCaches()
    {
        f->signIn();
        const CacheGate old = model().cacheGate();
        QVERIFY(old.isOpen());
        const QString stale = f->dir.filePath(QStringLiteral("cache"));
        model().wireSession(*model().session());
        QVERIFY(!old.isOpen());
        QVERIFY(model().cacheGate().isOpen());
        // A late read of the old session writes nothing.
        SnapshotCache(stale, old)
            .write(QStringLiteral("c-old"), QStringLiteral("goals"), "{}", std::nullopt, f->clock->now());
        QVERIFY(!QFile::exists(stale + QStringLiteral("/c-old/goals.json")));
        awaitTask(model().resetAfterSignOut(std::nullopt));
        QVERIFY(!model().cacheGate().isOpen());
        QVERIFY(!model().isPolling());
    }

    void aRejectedTokenSignsOut()
    {
        f->signIn();
        f->server->scriptReply(QStringLiteral("/api/dash/goals"), 401, "{}");
        std::optional<std::optional<Session>> told;
        connect(&model(), &AppModel::sessionChangedTo, this, [&](const std::optional<Session> &s) { told = s; });
        awaitTask(model().goals()->refresh());
        QTRY_VERIFY_WITH_TIMEOUT(!model().session(), 5000);
        QCOMPARE(model().signInArea()->noticeText(), QStringLiteral("You were signed out. Sign in again to continue."));
        QVERIFY(told && !*told);
        QVERIFY(!model().isPolling());
    }

    void whoamiUpdatesTheNamesOfTheSameSessionOnly()
    {
        f->signIn();
        const QByteArray renamed = R"({"ok":true,"client":"c-ada","cosName":"Nova","name":"Ada L."})";
        f->server->scriptReply(QStringLiteral("/api/dash/whoami"), 200, renamed);
        awaitTask(model().loadWhoami());
        QCOMPARE(model().session()->assistantName, QStringLiteral("Nova"));
        QCOMPARE(awaitTask(model().sessions().load())->assistantName, QStringLiteral("Nova"));

        // An answer that lands after the session changed is dropped.
        f->server->scriptReply(QStringLiteral("/api/dash/whoami"), 200,
                               R"({"ok":true,"client":"c-ada","cosName":"Late","name":"Ada"})");
        auto late = model().loadWhoami();
        Session other = *model().session();
        other.token = QStringLiteral("d1.c-ada.dev2.other");
        model().wireSession(other);
        awaitTask(late);
        QCOMPARE(model().session(), std::optional<Session>(other));
    }

    // The layout is settled by the record of an earlier launch or by the
    // first home read; an answer saying either way is remembered for the next
    // launch, a failed read settles on the tab layout and is not remembered.
    void theLayoutIsKnownFromTheRecordOrTheFirstHomeRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("homeAvailable");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("the home") << 200 << true << true;
        QTest::newRow("no home") << 404 << false << true;
        QTest::newRow("failed") << 500 << false << false;
    }
    void theLayoutIsKnownFromTheRecordOrTheFirstHomeRead()
    {
        QFETCH(int, status);
        QFETCH(bool, homeAvailable);
        QFETCH(bool, remembered);
        const QString crewPath = QStringLiteral("/api/dash/crew");
        if (status != 200)
            f->server->scriptReply(crewPath, status, R"({"error":"Nothing here."})", 5);
        f->server->holdAnswers(crewPath);
        QCoro::Task<> signingIn
            = model().signInArea()->passwordSignIn(AppModelFixture::email, AppModelFixture::password);
        QTRY_VERIFY(countRequests(*f->server, crewPath) > 0);
        QVERIFY(model().signedIn());
        QVERIFY(!model().layoutKnown());
        QVERIFY(!model().homeAvailable());
        f->server->releaseHeld();
        awaitTask(signingIn);
        // The poll loop may have sent the home read before the sign-in's own
        // reads did: the layout follows that read's answer, whenever it lands.
        QTRY_VERIFY(model().layoutKnown());
        QCOMPARE(model().homeAvailable(), homeAvailable);
        QVERIFY(snapshotsWritten());
        const SnapshotCache cache(f->dir.filePath(QStringLiteral("cache")));
        QCOMPARE(HomeAvailability::record(cache, QStringLiteral("c-ada")).has_value(), remembered);

        f->server->clearScripts();
        f->rebuild();
        awaitTask(model().launch());
        QCOMPARE(model().layoutKnown(), remembered);
        QCOMPARE(model().homeAvailable(), homeAvailable);
    }

    // A platform without a home layout does not wait for a home read.
    void aPlatformWithoutHomeKnowsItsLayoutAtOnce()
    {
        f->adjust = [](AppModel::Setup &setup) { setup.platform = QStringLiteral("web"); };
        f->rebuild();
        f->signIn();
        QVERIFY(model().layoutKnown());
        QVERIFY(!model().homeAvailable());
    }

    void theHomeLayoutFollowsTheServicesAnswer()
    {
        f->signIn();
        QVERIFY(model().homeAvailable());
        const SnapshotCache cache(f->dir.filePath(QStringLiteral("cache")));
        // As the service says it: a 404 without a reason; the client names it "http404".
        f->server->scriptReply(QStringLiteral("/api/dash/crew"), 404, R"({"error":"Nothing here."})");
        awaitTask(model().crew()->refresh());
        model().checkHomeAvailability();
        QVERIFY(!model().homeAvailable());
        QVERIFY(!HomeAvailability::saved(cache, QStringLiteral("c-ada")).available);
        // Any other failure says nothing.
        f->server->scriptReply(QStringLiteral("/api/dash/crew"), 500, "{}");
        awaitTask(model().crew()->refresh(false, true));
        model().checkHomeAvailability();
        QVERIFY(!model().homeAvailable());
        awaitTask(model().crew()->refresh(false, true));
        model().checkHomeAvailability();
        QVERIFY(model().homeAvailable());
        QVERIFY(HomeAvailability::saved(cache, QStringLiteral("c-ada")).available);
    }

    void aCommittedDecisionIsCountedByItsKindAndRingsTheApprovalsLoop_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("approve") << false;
        QTest::newRow("cancel") << true;
    }
    void aCommittedDecisionIsCountedByItsKindAndRingsTheApprovalsLoop()
    {
        QFETCH(bool, cancel);
        f->signIn();
        model().stopPolling();
        QVERIFY(!model().approvals()->value()->items.isEmpty());
        const QString id = model().approvals()->value()->items.first().id;
        QVERIFY(model().undo()->start(id, cancel ? DecisionAction::Cancel : DecisionAction::Approve));
        QVERIFY(model().hasPendingUndo());
        advanceSettled(*f->clock, 6.5);
        QTRY_VERIFY_WITH_TIMEOUT(!model().hasPendingUndo(), 5000);
        QCOMPARE(model().cancelledThisVisit(), cancel);
        QCOMPARE(model().doneThisVisit(), cancel ? 0 : 1);
        const auto &rings = model().approvalsAlarm()->rings();
        QCOMPARE(rings.size(), size_t(1));
        QVERIFY(rings.front() > f->clock->elapsedMs());
        QVERIFY(rings.front() <= f->clock->elapsedMs() + 2500);
    }

    void flushingNamesEachDecisionByItsDraft()
    {
        QVERIFY(!model().hasPendingUndo());
        const CommitReport empty = awaitTask(model().flushDecisions());
        QVERIFY(empty.failed.isEmpty() && empty.unconfirmed.isEmpty());
        f->signIn();
        const Approval first = model().approvals()->value()->items.first();
        QCOMPARE(model().decisionHeadline(first.id), ApprovalRules::headline(first));
        QCOMPARE(model().decisionHeadline(QStringLiteral("gone")), QStringLiteral("One approval"));

        // Quitting inside the undo window sends the decision at once.
        QVERIFY(model().undo()->start(first.id, DecisionAction::Approve));
        QVERIFY(model().hasPendingUndo());
        const CommitReport report = awaitTask(model().flushDecisions());
        QVERIFY(report.failed.isEmpty());
        QVERIFY(!model().hasPendingUndo());
    }
};

VEZARU_TEST_MAIN(TestAppModelLaunch)
#include "tst_appmodellaunch.moc"
