#include "SessionBundles.h"
#include "StandinHarness.h"
#include "StandinWire.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "app/DraftsArea.h"
#include "app/HomeArea.h"
#include "base/Clock.h"
#include "net/APIClient.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The home area on a session bundle alone, without the application model: the
// stand-in's client and stores, the drafts area beside it, and hooks that
// record what the area asks of the root.
class TestHomeBundle : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> standin; // the stand-in, its clock and a signed-in client
    std::unique_ptr<DashStores> stores;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> defaults;
    std::unique_ptr<DraftsArea> drafts;
    std::unique_ptr<HomeArea> home;
    bool tapsHeld = false;
    bool cancelled = false;
    std::optional<HomeAway> away;
    std::optional<QString> kept;
    QStringList toasts, heldBack, steps, answered, sheets, asked;
    int placed = 0;

    static inline const QString client = SessionBundles::client;

    static QCoro::Task<bool> saved() { co_return true; }
    static QCoro::Task<> nothing() { co_return; }

    SessionBundle bundle()
    {
        SessionBundle session = SessionBundles::bundle(*standin, stores.get(), defaults.get());
        session.toast = [this](const QString &text) { toasts << text; };
        session.allowTap = [this](const QString &, const QString &key) {
            if (tapsHeld)
                heldBack << key;
            return !tapsHeld;
        };
        session.goals = stores->goals.get();
        session.events = stores->events.get();
        return session;
    }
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
                    kept.reset();
                    ++placed;
                },
            .homeInFront = [] { return true; },
            .holdTaps = [](double) {},
            .goalProgress = [](const QString &) { return GoalProgress::fromCounts(1, 4); },
            .movingStep = [] { return std::optional<StepRef>(); },
            .setMovingStep = [](const std::optional<StepRef> &) {},
            .setStepStatus =
                [this](Plan plan, GoalTask step, QString status, bool, std::optional<QString>) {
                    steps << plan.id + u'/' + step.id + u':' + status;
                    return saved();
                },
            .moveStep =
                [this](Plan plan, GoalTask step, QString day, std::optional<QString>) {
                    steps << plan.id + u'/' + step.id + QStringLiteral(":move ") + day;
                    return nothing();
                },
            .markFirstLaunchSeen = [] { return nothing(); },
            .refreshHome = [] { return nothing(); },
            .refreshAll = [] { return nothing(); },
            .talk = [this](const QString &prefill) { asked << prefill; },
            .openGoal = [](const QString &) {},
            .showSheet =
                [this](const std::optional<HomeSheet> &sheet) {
                    sheets << (sheet ? sheet->id() : QStringLiteral("none"));
                },
            .openChief = [](const std::optional<QString> &, bool) {},
            .showGoalsTab = [] {},
            .goBack = [] {},
            .answerGoal = [this](const QString &goalId) { answered << goalId; },
            .requestEdit = [](const QString &) {},
            .openLink = [](const QUrl &) { return false; },
            .chat = [] { return static_cast<ChatSession *>(nullptr); },
            .followThread = [] {},
            .threadFollower = [] { return std::optional<CancelToken>(); },
            .stopFollowingThread = [] {},
            .prefillChat = [](const QString &) {},
            .announce = [](const QString &) {},
        };
    }
    void readAll()
    {
        QVERIFY(awaitTask(stores->approvals->refresh(true)));
        QVERIFY(awaitTask(stores->goals->refresh(true)));
        QVERIFY(awaitTask(stores->crew->refresh(true)));
    }
    DraftsArea::Ways draftWays()
    {
        return {
            .assistantName = [] { return QStringLiteral("Zora"); },
            .homeLayout = [] { return true; },
            .talk = [this](const QString &prefill) { asked << prefill; },
            .openGoal = [](const QString &) {},
            .holdTaps = [](double) {},
            .holdBack = [this](const QString &key) { heldBack << key; },
            .takeEditRequest = [](const QString &) { return false; },
            .laterItems = [this] { return home->laterItems(); },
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
        drafts = std::make_unique<DraftsArea>(draftWays());
        home = std::make_unique<HomeArea>(drafts.get(), nullptr, standin->clock.get(), ways());
        drafts->beginSession(bundle());
        home->beginSession(bundle());
        readAll();
    }
    void cleanup()
    {
        home.reset();
        drafts.reset();
        stores.reset();
        standin.reset();
        tapsHeld = cancelled = false;
        away.reset();
        kept.reset();
        placed = 0;
        toasts.clear();
        heldBack.clear();
        steps.clear();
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
        for (const QString &id : {QStringLiteral("a:dr-5c01d8"), QStringLiteral("s:g-launch/t-notes"),
                                  QStringLiteral("w:g-launch/t-legal")})
            QVERIFY2(itemIds().contains(id), qPrintable(id));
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
        away = HomeAway{};
        home->refresh();
        QVERIFY2(home->chiefText().startsWith(QStringLiteral("Welcome back, Ada.")), qPrintable(home->chiefText()));
    }

    // The area keeps the put-off items: last in the list, kept under the
    // installation for the day, and there again for the next session.
    void puttingOffIsKeptByTheArea()
    {
        const QStringList before = itemIds();
        const QString step = QStringLiteral("s:g-launch/t-notes");
        QVERIFY(before.contains(step));
        QVERIFY(before.indexOf(step) < before.size() - 1);
        QSignalSpy later(home.get(), &HomeArea::laterChanged);
        home->putOff(step);
        QCOMPARE(later.size(), 1);
        QCOMPARE(itemIds().constLast(), step);
        QCOMPARE(toasts, QStringList{QStringLiteral("At the end of today's list.")});
        QCOMPARE(LocalLater::load(*defaults, client).order, QStringList{step});

        home->endSession();
        QVERIFY(home->later().order.isEmpty());
        home->beginSession(bundle());
        QCOMPARE(home->later().order, QStringList{step});
        QCOMPARE(itemIds().constLast(), step);
    }

    // What the card's and the page's actions ask of the root goes through the bundle's ways.
    void actionsGoThroughTheBundle()
    {
        const QString key = QStringLiteral("done/g-launch/t-notes");
        tapsHeld = true;
        home->chief()->markDone(QStringLiteral("g-launch"), QStringLiteral("t-notes"));
        QCOMPARE(heldBack, QStringList{key});
        QVERIFY(steps.isEmpty());
        tapsHeld = false;
        home->chief()->markDone(QStringLiteral("g-launch"), QStringLiteral("t-notes"));
        home->markDone(QStringLiteral("g-launch"), QStringLiteral("t-notes"));
        QCOMPARE(steps, QStringList(2, QStringLiteral("g-launch/t-notes:done")));
        // A step of no held plan goes nowhere.
        home->chief()->markDone(QStringLiteral("g-launch"), QStringLiteral("t-none"));
        QCOMPARE(steps.size(), 2);

        home->chief()->answer(QStringLiteral("g-lisbon"));
        QCOMPARE(answered, QStringList{QStringLiteral("g-lisbon")});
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
        home->endSession();
        QVERIFY(!changed.isEmpty());
        QVERIFY(!home->loaded());
        QVERIFY(!home->session());
        QCOMPARE(home->phase(), HomeArea::Phase::Loading);
        const QList<const QAbstractItemModel *> lists{home->goals(),     home->needsNow(),  home->more(),
                                                      home->tray(),      home->heldGoals(), home->todayDrafts(),
                                                      home->todayRows(), home->nextUp(),    home->dayEvents()};
        for (const QAbstractItemModel *list : lists)
            QCOMPARE(list->rowCount(), 0);
        QCOMPARE(home->askLabel(), QStringLiteral("Ask about it"));
        // The old session's store changes reach the area no more, and its actions go nowhere.
        readAll();
        QCOMPARE(home->goals()->count(), 0);
        home->chief()->markDone(QStringLiteral("g-launch"), QStringLiteral("t-notes"));
        home->openWaiting();
        QVERIFY(steps.isEmpty());
        QVERIFY(sheets.isEmpty());
    }
};

VEZARU_TEST_MAIN(TestHomeBundle)
#include "tst_homebundle.moc"
