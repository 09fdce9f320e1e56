#include "AppModelFixture.h"
#include "QuitRouting.h"
#include "Shell/QuitFlow.h"
#include "TestMain.h"
#include "decisions/UndoCoordinator.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

// Every way out goes through one handshake: nothing pending quits at once;
// a decision still in its undo window is sent first; what did not go through
// is put to the person.
class TestQuitFlow : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    int exits = 0;

    std::unique_ptr<QuitFlow> makeFlow()
    {
        return std::make_unique<QuitFlow>(f->model.get(), [this] { ++exits; });
    }

    // Signs in and approves the first draft: it waits in its undo window.
    QString holdDecision()
    {
        f->signIn();
        const QString id = f->model->approvals()->value()->items.first().id;
        if (!f->model->undo()->start(id, DecisionAction::Approve))
            return {};
        return id;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        exits = 0;
    }
    void cleanup() { f.reset(); }

    void nothingPendingQuitsAtOnce_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed out") << false;
        QTest::newRow("signed in, nothing held") << true;
    }
    void nothingPendingQuitsAtOnce()
    {
        QFETCH(bool, signedIn);
        if (signedIn)
            f->signIn();
        auto flow = makeFlow();
        QVERIFY(flow->canQuitNow());
        flow->request();
        QCOMPARE(exits, 1);
        QVERIFY(!f->model->toast());
        QVERIFY(!flow->alertShown());
    }

    void heldDecisionIsSentThenQuitsWithoutAlert()
    {
        const QString id = holdDecision();
        QVERIFY(!id.isEmpty());
        auto flow = makeFlow();
        QVERIFY(!flow->canQuitNow());
        flow->request();
        QCOMPARE(exits, 0);
        QVERIFY(flow->sending());
        QCOMPARE(f->model->toast()->text, QStringLiteral("Sending what you decided before Vezaru quits..."));
        // A second request while sending joins the first.
        flow->request();
        // Bounded by the alert as well: raised instead, it ends the wait at once.
        QTRY_VERIFY_WITH_TIMEOUT(exits > 0 || flow->alertShown(), 10000);
        QVERIFY(!flow->alertShown());
        QCOMPARE(exits, 1);
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/resolve")), 1);
        QVERIFY(!f->model->hasPendingUndo());
    }

    void serviceDownAsksThePerson_data()
    {
        QTest::addColumn<bool>("quitAnyway");
        QTest::newRow("Keep Vezaru Open") << false;
        QTest::newRow("Quit Anyway") << true;
    }
    void serviceDownAsksThePerson()
    {
        QFETCH(bool, quitAnyway);
        QVERIFY(!holdDecision().isEmpty());
        f->server.reset(); // nothing listens any more
        auto flow = makeFlow();
        QSignalSpy raised(flow.get(), &QuitFlow::alertRaised);
        flow->request();
        // A quit that went ahead without asking ends the wait at once.
        QTRY_VERIFY_WITH_TIMEOUT(flow->alertShown() || exits > 0, 30000);
        QCOMPARE(exits, 0);
        QVERIFY(flow->alertShown());
        QCOMPARE(raised.count(), 1);
        QVERIFY(!flow->alertTitle().isEmpty());
        QVERIFY2(flow->alertMessage().contains(QStringLiteral("could not be reached")),
                 qPrintable(flow->alertMessage()));
        QCOMPARE(QuitFlow::keepOpenLabel(), QStringLiteral("Keep Vezaru Open"));
        QCOMPARE(QuitFlow::quitAnywayLabel(), QStringLiteral("Quit Anyway"));
        if (quitAnyway) {
            flow->quitAnyway();
            QCOMPARE(exits, 1);
        } else {
            flow->keepOpen();
            QCOMPARE(exits, 0);
            QVERIFY(!flow->alertShown());
            QVERIFY(f->model->signedIn());
            // What did not go through waits in the list again, so nothing is held now:
            // asking again quits at once.
            QVERIFY(!f->model->hasPendingUndo());
            flow->request();
            QCOMPARE(exits, 1);
        }
    }

    void signalsAndQuitRequestsTakeTheHandshake()
    {
        auto flow = makeFlow();
        QuitRouting routing(flow.get());
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
        ::raise(SIGTERM);
        QTRY_VERIFY(exits > 0);
        QCOMPARE(exits, 1);
        // A quit asked of the application is held for the handshake.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        QCOMPARE(exits, 2);
    }
};

VEZARU_TEST_MAIN(TestQuitFlow)
#include "tst_quitflow.moc"
