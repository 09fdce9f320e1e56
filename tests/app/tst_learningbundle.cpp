#include "QuietAreaWays.h"
#include "SessionBundles.h"
#include "StandinHarness.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/learning/LearningArea.h"
#include "base/Clock.h"
#include "conversation/ChatSession.h"
#include "learning/Trust.h"
#include "net/APIClient.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The learning area on a session bundle alone, without the application model:
// the stand-in's client, the conversation area beside it, and hooks that stand
// for the root's lock, file chooser and defaults. The conversation and the browser are asked for by signal.
class TestLearningBundle : public QObject
{
    Q_OBJECT

    using Load = LearningArea::Load;
    // Lives as long as the test object, not one test: init() opens the same prefs.ini each time,
    // so a value one test stores can still be there for the next.
    QTemporaryDir dir;
    std::unique_ptr<StandinHarness> standin;
    std::unique_ptr<QSettings> defaults;
    std::unique_ptr<DashStores> stores;
    std::unique_ptr<ConversationArea> conversation;
    std::unique_ptr<LearningArea> learning;
    // Read through a lambda that captures the fixture, so changing it also affects sessions that
    // have already begun.
    bool locked = false;
    QList<FileRequest> asked;
    QList<QUrl> chosen; // what the chooser answers, once each

    static inline const QString client = SessionBundles::client;

    SessionBundle bundle()
    {
        SessionBundle session = SessionBundles::bundle(*standin, nullptr, defaults.get());
        session.locked = [this] { return locked; };
        return session;
    }
    LearningArea::Ways ways()
    {
        return {
            .assistantName = [] { return QStringLiteral("Zora"); },
            .chooseFile =
                [this](const FileRequest &request, QObject *context, FileChooser::Done done) {
                    asked << request;
                    // Answers through finishLater rather than calling done here. With nothing
                    // queued in chosen the answer holds no file; otherwise the first queued URL is
                    // used up.
                    FileChooser::finishLater(
                        context, std::move(done),
                        {chosen.isEmpty() ? QList<QUrl>() : QList<QUrl>{chosen.takeFirst()}, false});
                },
        };
    }
    // Counts just the paths under /api/dash/, so requests for anything else cannot upset a test
    // that expects none.
    int dashRequests() const
    {
        int count = 0;
        for (const auto &entry : standin->server->requestLog())
            count += entry.path.startsWith(QLatin1String("/api/dash/")) ? 1 : 0;
        return count;
    }
    QList<KeyedListModel *> lists() const
    {
        return {learning->notes(),       learning->heldNotes(), learning->receipts(), learning->noteChanges(),
                learning->rules(),       learning->skills(),    learning->claims()};
    }
    // Starts the four loads together and waits until all are Ready. A QVERIFY that fails here
    // returns from this helper alone: the test is marked failed, but its caller runs on.
    void loadAll()
    {
        learning->loadMemory();
        learning->loadRules();
        learning->loadSkills();
        learning->loadTrust();
        QVERIFY(settleUntil([&] {
            return learning->memoryLoad() == Load::Ready && learning->rulesLoad() == Load::Ready
                && learning->skillsLoad() == Load::Ready && learning->trustLoad() == Load::Ready;
        }));
    }
    // A missing rule gives -1, which keeps it apart from the 0 that toInt() yields for an absent
    // or non-numeric stage.
    int ruleStage(const QString &ruleId) const
    {
        const int row = learning->rules()->indexOf(ruleId);
        return row < 0 ? -1 : learning->rules()->get(row).value(QStringLiteral("stage")).toInt();
    }

private Q_SLOTS:
    void init()
    {
        standin = std::make_unique<StandinHarness>();
        defaults = std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        stores = SessionBundles::stores(*standin);
        conversation = std::make_unique<ConversationArea>(nullptr, QuietAreaWays::conversation());
        SessionBundle talk = bundle();
        // The thread goes into the conversation's bundle alone; the learning area gets the bundle
        // as bundle() makes it.
        talk.thread = stores->thread.get();
        conversation->beginSession(std::move(talk));
        learning = std::make_unique<LearningArea>(conversation.get(), standin->clock.get(), ways());
        learning->beginSession(bundle());
    }
    void cleanup()
    {
        learning.reset();
        conversation.reset();
        stores.reset();
        defaults.reset();
        standin.reset();
        locked = false;
        asked.clear();
        chosen.clear();
    }

    // The first three columns are the names of a method and two properties, looked up at run time.
    // Renaming one in LearningArea still compiles and fails here instead.
    void eachLoadFillsItsList_data()
    {
        QTest::addColumn<QByteArray>("load");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("path");
        QTest::newRow("memory") << QByteArray("loadMemory") << QByteArray("notes") << QByteArray("memoryLoad")
                                << "/api/dash/memory-facts";
        QTest::newRow("rules") << QByteArray("loadRules") << QByteArray("rules") << QByteArray("rulesLoad")
                               << "/api/dash/correction-rules";
        QTest::newRow("skills") << QByteArray("loadSkills") << QByteArray("skills") << QByteArray("skillsLoad")
                                << "/api/dash/taught-skills";
        QTest::newRow("trust") << QByteArray("loadTrust") << QByteArray("claims") << QByteArray("trustLoad")
                               << "/api/dash/trust";
    }
    void eachLoadFillsItsList()
    {
        QFETCH(QByteArray, load);
        QFETCH(QByteArray, list);
        QFETCH(QByteArray, state);
        QFETCH(QString, path);
        auto *model = qobject_cast<KeyedListModel *>(learning->property(list).value<QObject *>());
        QVERIFY(model);
        QCOMPARE(model->count(), 0);
        QVERIFY(QMetaObject::invokeMethod(learning.get(), load.constData()));
        // Checked before the event loop runs again: the load must report Loading as soon as it is
        // called, not when the request goes out.
        QCOMPARE(learning->property(state).toInt(), int(Load::Loading));
        QVERIFY(settleUntil([&] { return learning->property(state).toInt() == int(Load::Ready); }));
        QVERIFY(model->count() > 0);
        QCOMPARE(countRequests(*standin->server, path), 1);
        // The pages' words name the assistant as the session does.
        QCOMPARE(learning->learnedTitle(), QStringLiteral("What Zora has learned"));
    }

    void aRuleDecisionReachesTheStandinAndReloads()
    {
        learning->loadRules();
        QVERIFY(settleUntil([&] { return learning->rulesLoad() == Load::Ready; }));
        // The rule has to start as Offered, or finding it Active at the end would prove nothing.
        QCOMPARE(ruleStage(QStringLiteral("cr-mornings2")), int(RulesListModel::Stage::Offered));
        QSignalSpy changed(learning.get(), &LearningArea::changed);
        learning->decideRule(QStringLiteral("cr-mornings2"), true);
        // The busy id is set within the call itself, so a page can block a second press at once.
        QCOMPARE(learning->ruleBusy(), QStringLiteral("cr-mornings2"));
        QVERIFY(changed.wait());
        // The signal carries the kind of thing changed, its id and whether the change went
        // through.
        QCOMPARE(changed.first(), (QVariantList{QStringLiteral("rule"), QStringLiteral("cr-mornings2"), true}));
        QCOMPARE(countRequests(*standin->server, QStringLiteral("/api/dash/correction-rule"), "POST"), 1);
        // The reload shows what the stand-in now holds.
        QVERIFY(settleUntil([&] { return ruleStage(QStringLiteral("cr-mornings2")) == int(RulesListModel::Stage::Active); }));
        QVERIFY(learning->ruleBusy().isEmpty());
        QVERIFY(learning->ruleError().isEmpty());
    }

    void nothingIsSentWhileLocked()
    {
        locked = true;
        // Beginning the sessions in init() may already have sent something; clearing the log makes
        // the final count cover just the calls below.
        standin->server->clearRequestLog();
        QSignalSpy changed(learning.get(), &LearningArea::changed);
        learning->loadMemory();
        learning->setRule(QStringLiteral("cr-mornings2"), true);
        // The id need not belong to a skill, since the lock has to stop the change before the
        // service could look it up.
        learning->setSkillOn(QStringLiteral("any"), false);
        learning->refreshConnections();
        // The load reports its failure through its state, the two changes through the signal.
        // Waiting for both gives a request that slipped out time to show in the log.
        QVERIFY(settleUntil([&] { return learning->memoryLoad() == Load::Failed && changed.size() == 2; }));
        for (const auto &args : std::as_const(changed))
            QCOMPARE(args.at(2).toBool(), false);
        QVERIFY(!awaitTask(learning->connectLink(QStringLiteral("bluesky"))));
        QCOMPARE(dashRequests(), 0);
        QVERIFY(learning->connectStates().isEmpty());
    }

    void signingOutEmptiesEveryListAndTheConnectPanel()
    {
        // Everything is filled first, so that each empty value after endSession() is the result of
        // signing out and not of never having been loaded.
        loadAll();
        learning->openConnectApps();
        learning->setConnectSearch(QStringLiteral("blue"));
        QVERIFY(settleUntil([&] { return !learning->connectStates().isEmpty(); }));
        QVERIFY(awaitTask(learning->connectLink(QStringLiteral("bluesky"))));
        QCOMPARE(learning->connectWaiting(), QStringLiteral("bluesky"));
        // The message names the model's class, because the loop alone would not tell which list
        // was empty.
        for (KeyedListModel *list : lists())
            QVERIFY2(list->count() > 0, list->metaObject()->className());
        // Made after the panel opened, so the single signal counted below is its closing.
        QSignalSpy shown(learning.get(), &LearningArea::connectAppsShownChanged);

        learning->endSession();
        for (KeyedListModel *list : lists())
            QCOMPARE(list->count(), 0);
        for (Load load : {learning->memoryLoad(), learning->rulesLoad(), learning->skillsLoad(), learning->trustLoad()})
            QCOMPARE(load, Load::Idle);
        QVERIFY(!learning->trust());
        // With the session gone the title no longer uses the name the assistantName hook gives,
        // but a general wording.
        QCOMPARE(learning->learnedTitle(), QStringLiteral("What your Zurur iv Adoze has learned"));
        QVERIFY(!learning->showConnectApps());
        QCOMPARE(shown.size(), 1);
        QVERIFY(learning->connectWaiting().isEmpty());
        QVERIFY(learning->connectSearch().isEmpty());
        QVERIFY(learning->connectStates().isEmpty());
        QCOMPARE(learning->connectedCount(), 0);

        // Without a session nothing reaches the service, and no wait reads on.
        standin->server->clearRequestLog();
        learning->loadRules();
        QVERIFY(settleUntil([&] { return learning->rulesLoad() == Load::Failed; }));
        QVERIFY(!awaitTask(learning->fetchTrustKey()));
        // A sign-in wait was running when the session ended. Reads are 4 s apart, so 4.1 s is
        // enough for a surviving wait to send one and be counted.
        advanceSettled(*standin->clock, 4.1, 0.5);
        QCOMPARE(dashRequests(), 0);
        QCOMPARE(learning->rules()->count(), 0);
    }

    void connectingOpensTheSignInPageOnceAndIsSeenPerPerson()
    {
        QSignalSpy page(learning.get(), &LearningArea::signInPageWanted);
        learning->offerConnectApps();
        QVERIFY(learning->showConnectApps());
        // Offering the panel also leads to the list of connectable apps being fetched; connecting
        // waits until it has arrived.
        QVERIFY(settleUntil([&] { return learning->connectable().has_value(); }));
        learning->connectApp(QStringLiteral("bluesky"));
        QVERIFY(page.wait());
        QCOMPARE(page.size(), 1);
        QCOMPARE(page.first().first().toUrl().scheme(), QStringLiteral("https"));
        QCOMPARE(learning->connectWaiting(), QStringLiteral("bluesky"));
        // The stand-in reports it connected after a few reads, 4 s apart.
        for (int read = 0; read < 10 && !learning->connectWaiting().isEmpty(); ++read) {
            // Each round moves the clock just past one 4 s interval, then gives the answer a
            // moment to arrive. The result of settleUntil is ignored because a round may end still
            // waiting; ten rounds cover about 41 s, and the check after the loop decides.
            advanceSettled(*standin->clock, 4.1, 0.5);
            settleUntil([&] { return learning->connectWaiting().isEmpty(); }, 500);
        }
        QVERIFY(learning->connectWaiting().isEmpty());
        QVERIFY(learning->connectStates().value(QStringLiteral("bluesky")).isConnected());

        learning->markConnectSeen();
        QVERIFY(!learning->showConnectApps());
        // The mark is stored under the prefix followed by the client id, which is what makes it
        // belong to one person.
        QVERIFY(defaults->value(LearningArea::connectSeenPrefix + client).toBool());
        learning->offerConnectApps();
        QVERIFY(!learning->showConnectApps());
        // Another person on this computer has not seen it.
        SessionBundle other = bundle();
        // Same settings, different client id: the first person's mark sits under another key, so
        // the panel is offered again.
        other.client = QStringLiteral("bundle-test-2");
        learning->beginSession(std::move(other));
        learning->offerConnectApps();
        QVERIFY(learning->showConnectApps());
    }

    void forgettingAsksInTheConversationThenOpensIt_data()
    {
        QTest::addColumn<bool>("hasChat");
        QTest::newRow("with its chat") << true;
        QTest::newRow("no chat yet") << false;
    }
    void forgettingAsksInTheConversationThenOpensIt()
    {
        QFETCH(bool, hasChat);
        // The conversation's chat is made with its session.
        if (!hasChat)
            conversation->endSession();
        // Collects the optional itself, so that an absent prefill can be told from an empty one.
        QList<std::optional<QString>> wanted;
        connect(learning.get(), &LearningArea::conversationWanted, this,
                [&wanted](const std::optional<QString> &prefill) { wanted << prefill; });
        // An empty text must ask for nothing. Only the second call may lead to a signal and, where
        // there is a chat, to a capture request.
        learning->forget(QString());
        learning->forget(QStringLiteral("that I live in Porto"));
        QVERIFY(settleUntil([&] { return wanted.size() == 1; }));
        // Opened as it is: no waiting line.
        QVERIFY(!wanted.first());
        // Without a chat nothing is sent, yet the conversation is still opened: the signal does
        // not depend on the message having gone out.
        QCOMPARE(countRequests(*standin->server, QStringLiteral("/api/dash/capture")), hasChat ? 1 : 0);
        if (hasChat)
            QCOMPARE(conversation->chat()->outgoing().constLast().text, QStringLiteral("forget that I live in Porto"));
    }

    // The record is saved where the chooser says, byte for byte as served for
    // the period chosen: each period is served laid out its own way, so a
    // record written out again, or the other period's, is not the file saved.
    void aTrustRecordIsSavedWhereTheChooserSays_data()
    {
        QTest::addColumn<int>("days");
        QTest::newRow("last 30 days") << 30;
        QTest::newRow("last 90 days") << 90;
    }
    void aTrustRecordIsSavedWhereTheChooserSays()
    {
        QFETCH(int, days);
        QHash<int, QByteArray> served;
        // Both periods are scripted, not just the one under test, so asking for the wrong one
        // yields a file that differs. The ordinary body is fetched before the scripted reply for
        // the same path is set.
        for (const int period : {30, 90}) {
            const QString path = QStringLiteral("/api/dash/") + Trust::exportPath(period);
            served[period] = laidOutAnew(standin->send("GET", path).body);
            standin->server->scriptReply(path, 200, served[period]);
        }
        // Were the two bodies equal, the last comparison could not tell one period from the other.
        QVERIFY(served[30] != served[90]);
        const QString target = dir.filePath(QStringLiteral("record.json"));
        chosen << QUrl::fromLocalFile(target);
        QSignalSpy saved(learning.get(), &LearningArea::saved);
        learning->fetchTrustFile(days);
        QVERIFY(learning->trustBusy());
        QVERIFY(saved.wait());
        // The chooser is asked once, with the name made for the period: 90 days suggests
        // activity-record-last-90-days.json.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().suggestedName, LearningArea::trustFileName(days));
        QCOMPARE(saved.first(), (QVariantList{QUrl::fromLocalFile(target), true}));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares raw bytes, not parsed JSON, so a change in spacing or key order alone would
        // fail.
        QCOMPARE(file.readAll(), served[days]);
        QVERIFY(!learning->trustBusy());
    }
};

VEZARU_TEST_MAIN(TestLearningBundle)
#include "tst_learningbundle.moc"
