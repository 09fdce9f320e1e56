#include "SessionBundles.h"
#include "StandinHarness.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/drafts/DraftsArea.h"
#include "app/common/LaterOrder.h"
#include "base/Clock.h"
#include "decisions/UndoCoordinator.h"
#include "net/APIClient.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The drafts area on a session bundle alone, without the application model:
// the stand-in's client and stores, and hooks that record what the area asks
// of the root.
class TestDraftsBundle : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> standin; // the stand-in, its clock and a signed-in client
    std::unique_ptr<DashStores> stores;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> defaults;
    LaterOrder order; // never begun: no home lists any item here
    std::unique_ptr<DraftsArea> drafts;
    bool locked = false;
    bool tapsHeld = false;
    QStringList toasts, talks, heldBack;

    static inline const QString id = QStringLiteral("dr-5c01d8");

    SessionBundle bundle()
    {
        SessionBundle session = SessionBundles::bundle(*standin, stores.get(), defaults.get());
        session.locked = [this] { return locked; };
        session.toast = [this](const QString &text) { toasts << text; };
        session.allowTap = [this](const QString &, const QString &key) {
            if (tapsHeld)
                heldBack << key;
            return !tapsHeld;
        };
        return session;
    }
    DraftsArea::Ways ways()
    {
        return {
            .assistantName = [] { return QStringLiteral("Zora"); },
            .homeLayout = [] { return true; },
            .talk = [this](const QString &prefill) { talks << prefill; },
            .openGoal = [](const QString &) {},
            .holdTaps = [](double) {},
            .holdBack = [this](const QString &key) { heldBack << key; },
            .takeEditRequest = [](const QString &) { return false; },
        };
    }
    void readApprovals() { QVERIFY(awaitTask(stores->approvals->refresh(true))); }
    int resolves() { return countRequests(*standin->server, QStringLiteral("/api/dash/resolve")); }
    // Lets a window that the clock just ended commit, and its answer come back.
    bool sent()
    {
        return settleUntil([&] { return resolves() == 1 && drafts->undo()->inFlight().isEmpty(); });
    }

private Q_SLOTS:
    void init()
    {
        standin = std::make_unique<StandinHarness>();
        stores = SessionBundles::stores(*standin);
        defaults = std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        drafts = std::make_unique<DraftsArea>(&order, ways());
        drafts->beginSession(bundle());
        readApprovals();
    }
    void cleanup()
    {
        drafts.reset();
        stores.reset();
        standin.reset();
        locked = tapsHeld = false;
        toasts.clear();
        talks.clear();
        heldBack.clear();
    }

    void theListAndTheDecisionsComeFromTheBundle()
    {
        QVERIFY(drafts->loaded());
        QCOMPARE(drafts->list()->count(), 4);
        QSignalSpy committed(drafts.get(), &DraftsArea::decisionCommitted);
        drafts->tapApprove(id);
        QVERIFY(drafts->undo()->pending().contains(id));
        standin->clock->advance(7);
        QVERIFY(sent());
        QCOMPARE(committed.size(), 1);
        QCOMPARE(committed.first().at(0).toString(), id);
        // The answer without the draft settles the decision: one build, then the announcement.
        QSignalSpy reconciled(drafts.get(), &DraftsArea::reconciled);
        const int builds = drafts->list()->builds();
        readApprovals();
        QCOMPARE(reconciled.size(), 1);
        QCOMPARE(drafts->list()->builds() - builds, 1);
        QCOMPARE(drafts->list()->indexOf(id), -1);
    }

    // What the area asks of the root goes through the bundle's ways.
    void theLockTheTapGuardAndTheToastAreTheRootsWays()
    {
        locked = true;
        QVERIFY(!drafts->approve(id));
        QCOMPARE(drafts->problem(), SessionBundle::lockedText);
        // The coordinator asks the same gate.
        QVERIFY(!drafts->undo()->start(id, DecisionAction::Approve));
        locked = false;

        tapsHeld = true;
        drafts->tapLater(id, false);
        QVERIFY(!drafts->undo()->isSnoozed(id));
        QCOMPARE(heldBack, QStringList{QStringLiteral("later/") + id});
        QVERIFY(toasts.isEmpty());
        tapsHeld = false;
        drafts->tapLater(id, false);
        QVERIFY(drafts->undo()->isSnoozed(id));
        QCOMPARE(toasts, QStringList{DraftsArea::laterToast});

        drafts->askAboutFailure(QStringLiteral("dr-7f3a1c"));
        QCOMPARE(talks.size(), 1);
        QVERIFY(talks.first().startsWith(QStringLiteral("What happened with \"")));
    }

    void endingTheSessionDropsItsDecisions()
    {
        QVERIFY(drafts->approve(id));
        QPointer<UndoCoordinator> undo(drafts->undo());
        drafts->endSession();
        QVERIFY(!undo);
        QVERIFY(!drafts->undo());
        QCOMPARE(drafts->list()->count(), 0);
        QVERIFY(!drafts->loaded());
        // The old session's store changes reach the area no more.
        readApprovals();
        QCOMPARE(drafts->list()->count(), 0);
        // No window is left to end: nothing goes once the clock passes it.
        standin->clock->advance(30);
        QCoreApplication::processEvents();
        QCOMPARE(resolves(), 0);
    }
};

VEZARU_TEST_MAIN(TestDraftsBundle)
#include "tst_draftsbundle.moc"
