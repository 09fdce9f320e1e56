#include "QuietAreaWays.h"
#include "SessionBundles.h"
#include "StandinHarness.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/conversation/ConversationArea.h"
#include "app/drafts/DraftsArea.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"
#include "app/common/LaterOrder.h"
#include "base/Clock.h"
#include "net/APIClient.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The home area on a session bundle alone, without the application model: the
// stand-in's client and stores, the drafts, goals and conversation areas and
// the order of today's items beside it, and hooks that record what the areas
// ask of the root.
class TestHomeBundle : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> standin; // the stand-in, its clock and a signed-in client
    // The members are declared in the order in which they depend on one another, so destruction in
    // reverse order takes the home area away before the areas, the order and the stores it points
    // to.
    std::unique_ptr<DashStores> stores;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> defaults;
    std::unique_ptr<LaterOrder> order;
    std::unique_ptr<DraftsArea> drafts;
    std::unique_ptr<ConversationArea> conversation;
    std::unique_ptr<GoalsArea> goals;
    std::unique_ptr<HomeArea> home;
    // These members are both the answers given to the area and the record of its requests. The
    // test object lives on from one test function to the next, so a new member here also needs a
    // line in cleanup().
    bool tapsHeld = false;
    bool cancelled = false;
    std::optional<HomeAway> away;
    std::optional<QString> kept;
    QStringList toasts, heldBack, ticked, answered, sheets, asked;
    int placed = 0;

    static inline const QString client = SessionBundles::client;

    // A coroutine that finishes without doing anything, for ways that must return a task although
    // no test depends on their work.
    static QCoro::Task<> nothing() { co_return; }

    // Each call makes a new bundle over the same stores, so beginning a session again finds the
    // data already read.
    SessionBundle bundle()
    {
        SessionBundle session = SessionBundles::bundle(*standin, stores.get(), defaults.get());
        session.toast = [this](const QString &text) { toasts << text; };
        // A refused tap is recorded by its key and an allowed one leaves no trace, so an empty
        // heldBack means that nothing was refused.
        session.allowTap = [this](const QString &, const QString &key) {
            if (tapsHeld)
                heldBack << key;
            return !tapsHeld;
        };
        session.goals = stores->goals.get();
        session.events = stores->events.get();
        session.thread = stores->thread.get();
        return session;
    }
    // The lambdas read the members when they are called and not when the area is built, so a test
    // can change an answer later. Nothing announces such a change, which is why the tests call
    // refresh() after it.
    HomeArea::Ways ways()
    {
        return {
            .homeLayout = [] { return true; },
            .personName = [] { return QStringLiteral("Ada Lovelace"); },
            .assistantName = [] { return QStringLiteral("Zora"); },
            .doneThisVisit = [] { return 0; },
            .cancelledThisVisit = [this] { return cancelled; },
            .visitAway = [this] { return away; },
            .firstOpenToday = [] { return false; },
            .justKept = [this] { return kept; },
            .placedJustKept =
                [this] {
                    // Clearing the goal along with counting keeps it from being placed a second
                    // time on a later arrival.
                    kept.reset();
                    ++placed;
                },
            .homeInFront = [] { return true; },
            .holdTaps = [](double) {},
            .refreshHome = [] { return nothing(); },
            .refreshAll = [] { return nothing(); },
            .talk = [this](const QString &prefill) { asked << prefill; },
            .openGoal = [](const QString &) {},
            .showSheet =
                [this](const std::optional<HomeSheet> &sheet) {
                    // Closing is asked for as a sheet without a value and recorded as "none", so
                    // openings and closings share one ordered list.
                    sheets << (sheet ? sheet->id() : QStringLiteral("none"));
                },
            .openChief = [](const std::optional<QString> &, bool) {},
            .showGoalsTab = [] {},
            .goBack = [] {},
            .answerGoal = [this](const QString &goalId) { answered << goalId; },
            .requestEdit = [](const QString &) {},
            .openLink = [](const QUrl &) { return false; },
            .announce = [](const QString &) {},
        };
    }
    // Waits for the three stores one after the other. A failed read skips the rest of this
    // function but not of the test that called it.
    void readAll()
    {
        QVERIFY(awaitTask(stores->approvals->refresh(true)));
        QVERIFY(awaitTask(stores->goals->refresh(true)));
        QVERIFY(awaitTask(stores->crew->refresh(true)));
    }
    DraftsArea::Ways draftWays()
    {
        // The drafts area writes to the same asked and heldBack lists as the home area, so an
        // entry there does not tell which of the two sent it.
        return {
            .assistantName = [] { return QStringLiteral("Zora"); },
            .homeLayout = [] { return true; },
            .talk = [this](const QString &prefill) { asked << prefill; },
            .openGoal = [](const QString &) {},
            .holdTaps = [](double) {},
            .holdBack = [this](const QString &key) { heldBack << key; },
            .takeEditRequest = [](const QString &) { return false; },
        };
    }
    QStringList itemIds() const
    {
        QStringList ids;
        for (const HomeItem &item : home->needsNow()->rows())
            ids << item.id();
        return ids;
    }

private Q_SLOTS:
    void init()
    {
        standin = std::make_unique<StandinHarness>();
        stores = SessionBundles::stores(*standin);
        defaults = std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        order = std::make_unique<LaterOrder>();
        drafts = std::make_unique<DraftsArea>(order.get(), draftWays());
        conversation = std::make_unique<ConversationArea>(nullptr, QuietAreaWays::conversation());
        // The goals area's step edits toast what they ticked.
        goals = std::make_unique<GoalsArea>(standin->clock.get(),
                                            QuietAreaWays::goals([this](const QString &text) { ticked << text; }));
        // The home area takes the other areas and the order as plain pointers, so it is built last
        // and cleanup() lets it go first.
        home = std::make_unique<HomeArea>(drafts.get(), goals.get(), conversation.get(), order.get(), nullptr,
                                          standin->clock.get(), ways());
        // In the root's order.
        drafts->beginSession(bundle());
        conversation->beginSession(bundle());
        goals->beginSession(bundle());
        // The order needs the drafts area's undo, so the drafts area has to begin its session
        // before this line.
        order->beginSession(bundle(), drafts->undo());
        home->beginSession(bundle());
        // The stores are read only after each area has begun its session, so the lists fill
        // through the stores' change signals.
        readAll();
    }
    void cleanup()
    {
        home.reset();
        goals.reset();
        conversation.reset();
        drafts.reset();
        order.reset();
        stores.reset();
        standin.reset();
        tapsHeld = cancelled = false;
        away.reset();
        kept.reset();
        placed = 0;
        toasts.clear();
        heldBack.clear();
        ticked.clear();
        answered.clear();
        sheets.clear();
        asked.clear();
    }

    void thePayloadFillsTheListsAndTheLine()
    {
        QVERIFY(home->loaded());
        QCOMPARE(home->phase(), HomeArea::Phase::Content);
        QCOMPARE(home->goals()->count(), 3);
        QCOMPARE(home->heldGoals()->count(), 3);
        QVERIFY(home->greeting().contains(QStringLiteral("Ada")));
        // One item from each source: a waiting draft, a late step and a step that waits on someone
        // else.
        for (const QString &id : {QStringLiteral("a:dr-5c01d8"), QStringLiteral("s:g-launch/t-notes"),
                                  QStringLiteral("w:g-launch/t-legal")})
            QVERIFY2(itemIds().contains(id), qPrintable(id));
        // The card shows the first item of the list, so the order decides both what is on the card
        // and what comes next.
        QCOMPARE(home->cardItemId(), itemIds().first());
        QVERIFY(home->visibleDrafts().size() >= 3);
        QCOMPARE(home->todayDrafts()->count(), home->visibleDrafts().size());
        // The words the root knows come through the bundle.
        QCOMPARE(home->askLabel(), QStringLiteral("Ask Zora about it"));
        QVERIFY(home->todayGreeting().contains(QStringLiteral("Ada Lovelace")));

        // The line reads the visit through the bundle.
        const QString plain = home->chiefText();
        QVERIFY(!plain.isEmpty());
        cancelled = true;
        home->refresh();
        QCOMPARE(home->chiefText(), QStringLiteral("Draft cancelled. ") + plain);
        cancelled = false;
        // A HomeAway with default values is enough: that there is one at all is what turns the
        // line into a welcome. The cancel flag is cleared first so the two cases do not mix.
        away = HomeAway{};
        home->refresh();
        QVERIFY2(home->chiefText().startsWith(QStringLiteral("Welcome back, Ada.")), qPrintable(home->chiefText()));
    }

    // The order shared with the drafts area keeps the put-off items: last in
    // the list, kept under the installation for the day, and there again for
    // the next session.
    void puttingOffIsKeptByTheArea()
    {
        const QStringList before = itemIds();
        const QString step = QStringLiteral("s:g-launch/t-notes");
        QVERIFY(before.contains(step));
        // The step must not be last already, or putting it off would change nothing.
        QVERIFY(before.indexOf(step) < before.size() - 1);
        QSignalSpy later(order.get(), &LaterOrder::changed);
        home->putOff(step);
        // One put-off must send one change, since everything that shares this order hears it.
        QCOMPARE(later.size(), 1);
        QCOMPARE(itemIds().constLast(), step);
        QCOMPARE(toasts, QStringList{QStringLiteral("At the end of today's list.")});
        // Read straight from the settings, to show that the order was written there and is not
        // just held in memory.
        QCOMPARE(LocalLater::load(*defaults, client).order, QStringList{step});

        // Ending the session empties the order in memory but leaves the stored copy, which
        // beginSession reads back below.
        order->endSession();
        home->endSession();
        QVERIFY(order->later().order.isEmpty());
        order->beginSession(bundle(), drafts->undo());
        home->beginSession(bundle());
        QCOMPARE(order->later().order, QStringList{step});
        QCOMPARE(itemIds().constLast(), step);
        // The drafts area goes through the waiting drafts in the home's order.
        QStringList waiting;
        // An id such as a:dr-5c01d8 loses its first two characters and becomes dr-5c01d8, the form
        // in which the drafts area knows it.
        for (const QString &id : itemIds())
            if (id.startsWith(QStringLiteral("a:")))
                waiting << id.mid(2);
        QVERIFY(!waiting.isEmpty());
        QCOMPARE(drafts->waitingQueue(), waiting);
    }

    // What the card's and the page's actions ask of the root goes through the bundle's ways.
    void actionsGoThroughTheBundle()
    {
        // The key is built from the action, the goal and the step, and it is what allowTap
        // receives.
        const QString key = QStringLiteral("done/g-launch/t-notes");
        tapsHeld = true;
        home->chief()->markDone(QStringLiteral("g-launch"), QStringLiteral("t-notes"));
        QCOMPARE(heldBack, QStringList{key});
        // The tap is asked about before the edit, so a refused one leaves the goals area
        // untouched.
        QVERIFY(ticked.isEmpty());
        tapsHeld = false;
        // The card's and the Today page's ticks are the goals area's step
        // edits: shown at once, then saved.
        home->chief()->markDone(QStringLiteral("g-launch"), QStringLiteral("t-notes"));
        home->markDone(QStringLiteral("g-launch"), QStringLiteral("t-staging"));
        QCOMPARE(ticked.size(), 2);
        // The toast comes at once, but the save runs on its own, so the server's state has to be
        // waited for.
        QVERIFY(settleUntil([&] {
            return heldStepField(*standin->server, "g-launch", "t-notes", "status") == u"done"
                && heldStepField(*standin->server, "g-launch", "t-staging", "status") == u"done";
        }));
        // A step of no held plan goes nowhere.
        home->chief()->markDone(QStringLiteral("g-launch"), QStringLiteral("t-none"));
        QCOMPARE(ticked.size(), 2);

        home->chief()->answer(QStringLiteral("g-lisbon"));
        QCOMPARE(answered, QStringList{QStringLiteral("g-lisbon")});
        // Answering tells the root and also leaves the goal with the goals area, so its page can
        // scroll to the question. QCOMPARE wants the same type on both sides, hence the explicit
        // optional.
        QCOMPARE(goals->questionScrollGoal(), std::optional<QString>(QStringLiteral("g-lisbon")));
        home->openWaiting();
        home->chief()->readItAll(QStringLiteral("dr-5c01d8"));
        home->dismissSheet();
        QCOMPARE(sheets,
                 (QStringList{QStringLiteral("waiting"), QStringLiteral("read/dr-5c01d8"), QStringLiteral("none")}));

        // A goal just kept takes its place once the page shows, and the root hears it was placed.
        kept = home->goals()->rows().constLast().id;
        home->arrive();
        QCOMPARE(placed, 1);
        QVERIFY(!kept);
    }

    void endingTheSessionEmptiesTheArea()
    {
        QSignalSpy changed(home.get(), &HomeArea::changed);
        // Only the home area ends its session. The other areas keep theirs, so whatever stays
        // quiet below does so because of the home area.
        home->endSession();
        QVERIFY(!changed.isEmpty());
        QVERIFY(!home->loaded());
        QVERIFY(!home->session());
        QCOMPARE(home->phase(), HomeArea::Phase::Loading);
        // The lists are of different classes, so they are held by their common base and counted
        // with rowCount().
        const QList<const QAbstractItemModel *> lists{home->goals(),     home->needsNow(),  home->more(),
                                                      home->tray(),      home->heldGoals(), home->todayDrafts(),
                                                      home->todayRows(), home->nextUp(),    home->dayEvents()};
        for (const QAbstractItemModel *list : lists)
            QCOMPARE(list->rowCount(), 0);
        // The assistant's name came with the session, so without one the label falls back to words
        // that name nobody.
        QCOMPARE(home->askLabel(), QStringLiteral("Ask about it"));
        // The old session's store changes reach the area no more, and its actions go nowhere.
        readAll();
        QCOMPARE(home->goals()->count(), 0);
        // The goals area could still save this step and no tap is held back, so an empty ticked
        // list shows that the home area itself stopped the action.
        home->chief()->markDone(QStringLiteral("g-launch"), QStringLiteral("t-notes"));
        home->openWaiting();
        QVERIFY(ticked.isEmpty());
        QVERIFY(sheets.isEmpty());
    }
};

VEZARU_TEST_MAIN(TestHomeBundle)
#include "tst_homebundle.moc"
