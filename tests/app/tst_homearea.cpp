/*
 * Checks the home area's list models as a view would meet them, by reading roles by name and by
 * recording which structural signals a change sends out. The fixture's server supplies the data; a
 * test edits the served payload or acts on the model, lets the work finish and compares rows and
 * signals. The stress lies on small changes: a row that goes must be announced as that one row
 * going, never as a reset, so that views keep their place. Model testers watch four of the lists
 * from before sign-in until cleanup.
 */
#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/drafts/DraftsArea.h"
#include "app/home/HomeArea.h"
#include "decisions/UndoCoordinator.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The home page as the views see it: the goals and what needs the person now,
// as list models that follow the session and change row by row.
class TestHomeArea : public QObject
{
    Q_OBJECT

    using Status = HomeGoalsListModel::Status;
    using Kind = NeedsNowListModel::Kind;
    std::unique_ptr<AppModelFixture> f;
    // The testers watch lists owned by the fixture. They are declared after it, and so destroyed
    // before it, and cleanup() keeps to the same order.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    AppModel &model() { return *f->model; }
    HomeArea &home() { return *f->model->home(); }
    // Returns a reference into the server's state, so an edit made through it is what the next
    // refresh receives.
    QJsonObject &served() { return f->server->state().payload(QStringLiteral("crew")); }

    // indexOf gives -1 for a key that is not there, so the tests check the key's row before they
    // read its roles.
    static QVariant role(KeyedListModel &list, const QString &key, const char *name)
    {
        return list.get(list.indexOf(key)).value(QString::fromLatin1(name));
    }
    // Structural signals of a list during `change`, as short words.
    QStringList record(QAbstractItemModel &list, const std::function<void()> &change)
    {
        QStringList seen;
        // The lambdas hold a reference to the local list of words, so each connection has to be
        // cut before this function returns. They are given as short texts: rows 1 to 2 going reads
        // "remove 1-2", and a data change names only its first row.
        QList<QMetaObject::Connection> links{
            connect(&list, &QAbstractItemModel::rowsInserted, this,
                    [&](const QModelIndex &, int a, int b) { seen << QStringLiteral("insert %1-%2").arg(a).arg(b); }),
            connect(&list, &QAbstractItemModel::rowsRemoved, this,
                    [&](const QModelIndex &, int a, int b) { seen << QStringLiteral("remove %1-%2").arg(a).arg(b); }),
            connect(&list, &QAbstractItemModel::rowsMoved, this,
                    [&](const QModelIndex &, int a, int, const QModelIndex &, int to) {
                        // Qt reports the target as the row in front of which the moved one lands,
                        // counted before the move. Moving row 1 to the end of four rows therefore
                        // reads "move 1>4", although the row ends up at index 3.
                        seen << QStringLiteral("move %1>%2").arg(a).arg(to);
                    }),
            connect(
                &list, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &a, const QModelIndex &) { seen << QStringLiteral("change %1").arg(a.row()); }),
            connect(&list, &QAbstractItemModel::modelReset, this, [&] { seen << QStringLiteral("reset"); }),
        };
        change();
        for (const auto &link : links)
            disconnect(link);
        return seen;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        // The casts give the braces one element type, as the lists are of different classes.
        for (QAbstractItemModel *list :
             {static_cast<QAbstractItemModel *>(home().goals()), static_cast<QAbstractItemModel *>(home().needsNow()),
              static_cast<QAbstractItemModel *>(home().todayDrafts()),
              static_cast<QAbstractItemModel *>(home().reasonStrips())})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                list, QAbstractItemModelTester::FailureReportingMode::QtTest));
        // Signing in comes after the testers are attached, so that they also watch the lists being
        // filled for the first time.
        f->signIn();
    }
    void cleanup()
    {
        // The testers have to go first, while the lists they point at still exist.
        testers.clear();
        f.reset();
    }

    void theGoalsShowWithTheirHelpersAndStanding_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("helper");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("done");
        // Roles hand enums over as plain ints, so the expected values are cast to match.
        QTest::newRow("needs the person") << "g-launch" << 0 << "Mira" << int(Status::Needs) << 1;
        QTest::newRow("quiet") << "g-lisbon" << 1 << "Penny" << int(Status::Quiet) << 2;
        QTest::newRow("on track") << "g-10k" << 2 << "Stride" << int(Status::OnTrack) << 2;
    }
    void theGoalsShowWithTheirHelpersAndStanding()
    {
        QFETCH(QString, goal);
        QFETCH(int, row);
        QFETCH(QString, helper);
        QFETCH(int, status);
        QFETCH(int, done);
        QVERIFY(home().loaded());
        QCOMPARE(home().ownerName(), QStringLiteral("Ada"));
        QCOMPARE(home().assistantName(), QStringLiteral("Juniper"));
        QCOMPARE(home().goals()->count(), 3);
        QCOMPARE(home().goals()->indexOf(goal), row);
        QCOMPARE(role(*home().goals(), goal, "helperName").toString(), helper);
        QCOMPARE(role(*home().goals(), goal, "status").toInt(), status);
        QCOMPARE(role(*home().goals(), goal, "done").toInt(), done);
    }

    void needsNowJoinsDraftsStepsAndWaits_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("title");
        // The letter in front of an item id tells its source: a: is followed by the draft's id, s:
        // and w: by the goal's id and the step's id. A draft has no title of its own in this list.
        QTest::newRow("draft") << "a:dr-5c01d8" << int(Kind::Approval) << "g-launch"
                               << "";
        QTest::newRow("late step") << "s:g-launch/t-notes" << int(Kind::Step) << "g-launch"
                                   << "Draft the release notes";
        QTest::newRow("waiting") << "w:g-launch/t-legal" << int(Kind::Waiting) << "g-launch"
                                 << "Get legal sign-off on the beta terms";
    }
    void needsNowJoinsDraftsStepsAndWaits()
    {
        QFETCH(QString, item);
        QFETCH(int, kind);
        QFETCH(QString, goal);
        QFETCH(QString, title);
        NeedsNowListModel &list = *home().needsNow();
        QVERIFY(list.indexOf(item) >= 0);
        QCOMPARE(role(list, item, "kind").toInt(), kind);
        QCOMPARE(role(list, item, "goalId").toString(), goal);
        QCOMPARE(role(list, item, "title").toString(), title);
        // Each later item has exactly one row, so joining the three sources neither drops nor
        // doubles one.
        QCOMPARE(list.count(), int(model().laterItems().size()));
    }

    void aNotModifiedHomeChangesNoRowAndAGoneGoalOneRow()
    {
        // The refresh is forced but the served payload is the same, so not even a data change may
        // be reported.
        QStringList seen = record(*home().goals(), [&] { QVERIFY(awaitTask(model().crew()->refresh(true))); });
        QCOMPARE(seen, QStringList());
        // toArray() returns a copy, so the shortened array has to be put back into the payload
        // before the next refresh can see it.
        QJsonArray goals = served().value(QLatin1String("goals")).toArray();
        goals.removeAt(1);
        served().insert(QStringLiteral("goals"), goals);
        seen = record(*home().goals(), [&] { QVERIFY(awaitTask(model().crew()->refresh(true))); });
        // g-lisbon was row 1. The goal behind it moves up without a signal of its own, because its
        // content is the same.
        QCOMPARE(seen, QStringList{QStringLiteral("remove 1-1")});
        QCOMPARE(home().goals()->indexOf(QStringLiteral("g-lisbon")), -1);
    }

    void puttingOffMovesAStepLast()
    {
        // Drafts keep their places; the first step goes.
        NeedsNowListModel &list = *home().needsNow();
        int row = 0;
        // Skips the drafts at the head of the list; the loop ends on the first row of another
        // kind, or at the end if there is none.
        while (row < list.count() && list.get(row).value(QStringLiteral("kind")).toInt() == int(Kind::Approval))
            ++row;
        // At least one row must follow, or putting the step off would move nothing and the check
        // would prove nothing.
        QVERIFY(row < list.count() - 1);
        const QString item = list.get(row).value(QStringLiteral("itemId")).toString();
        const QStringList seen = record(list, [&] { home().putOff(item); });
        // The target is the row count because of the way Qt counts a move to the end; the item
        // itself is then at count minus one.
        QCOMPARE(seen, QStringList{QStringLiteral("move %1>%2").arg(row).arg(list.count())});
        QCOMPARE(list.indexOf(item), list.count() - 1);
    }

    // The Today page's drafts and its strips that ask why a draft was
    // cancelled: rows keyed by draft id that come and go one by one.
    void todayDraftsAndReasonStripsChangeRowByRow()
    {
        const auto ids = [](const DraftIdsListModel &list) {
            QStringList out;
            for (int i = 0; i < list.count(); ++i)
                out << list.get(i).value(QStringLiteral("pid")).toString();
            return out;
        };
        DraftIdsListModel &drafts = *home().todayDrafts();
        DraftIdsListModel &strips = *home().reasonStrips();
        // The spies stay on through the whole test, sign-out included, so a reset at any step
        // shows up in the counts at the end.
        QSignalSpy draftsReset(&drafts, &QAbstractItemModel::modelReset);
        QSignalSpy stripsReset(&strips, &QAbstractItemModel::modelReset);
        const QStringList seeded = home().visibleDrafts();
        // Three drafts are needed: the second is put off, the first and the third are cancelled.
        QVERIFY(seeded.size() >= 3);
        QCOMPARE(ids(drafts), seeded);
        QCOMPARE(strips.count(), 0);

        // Later hides one draft: its row goes, the others stay where they are.
        const int second = drafts.indexOf(seeded[1]);
        // arg() replaces each place where the lowest marker stands, so one call fills both ends of
        // the range.
        QCOMPARE(record(drafts, [&] { model().undo()->later(seeded[1]); }),
                 QStringList{QStringLiteral("remove %1-%1").arg(second)});
        QCOMPARE(ids(drafts), QStringList(seeded).mid(0, 1) + seeded.mid(2));

        // Two cancels that went through ask why, in id order; their drafts leave.
        QStringList cancelled{seeded[2], seeded[0]};
        for (const QString &id : cancelled)
            QVERIFY(!model().drafts()->tapCancel(id, false));
        // The fixture's clock is moved by hand so the cancels can go through without waiting in
        // real time.
        f->clock->advance(7);
        QVERIFY(settleUntil([&] { return strips.count() == 2; }));
        cancelled.sort();
        QCOMPARE(ids(strips), cancelled);
        // The strips are already up before this refresh; it is after the approvals are read again
        // that the cancelled drafts must be missing from the list.
        QVERIFY(awaitTask(model().approvals()->refresh(true)));
        QCOMPARE(drafts.indexOf(seeded[0]), -1);
        QCOMPARE(drafts.indexOf(seeded[2]), -1);
        QCOMPARE(draftsReset.count(), 0);
        QCOMPARE(stripsReset.count(), 0);

        // Signed out, both lists empty row by row.
        QVERIFY(!awaitTask(model().signOut(false)));
        QCOMPARE(drafts.count(), 0);
        QCOMPARE(strips.count(), 0);
        QCOMPARE(draftsReset.count() + stripsReset.count(), 0);
    }

    // A cancelled draft that asks why keeps its card's place among Today's
    // rows once its card has gone; one that never had a card here comes first.
    void asksTakeTheirCardsPlace_data()
    {
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("asks");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("rows");
        // Skipping empty parts makes l("") an empty list, where a plain split would give a list
        // holding one empty text.
        const auto l = [](const char *words) { return QString::fromLatin1(words).split(u' ', Qt::SkipEmptyParts); };
        QTest::newRow("no asks") << l("a b c") << l("") << l("a b c") << l("a b c");
        QTest::newRow("still a card") << l("a b c") << l("b") << l("a b c") << l("a b c");
        QTest::newRow("middle gone") << l("a c") << l("b") << l("a b c") << l("a b c");
        QTest::newRow("first gone") << l("b c") << l("a") << l("a b c") << l("a b c");
        // The asks come as c b but are placed by where their cards stood, so the result is b
        // before c.
        QTest::newRow("two in a row gone") << l("a d") << l("c b") << l("a b c d") << l("a b c d");
        // The card a is neither visible nor asking, so it gets no row, and b is placed by the
        // neighbour that is left and comes before c.
        QTest::newRow("its neighbour gone too") << l("c") << l("b") << l("a b c") << l("b c");
        // Neither y nor z is in the earlier order, so there is no place to keep; both go to the
        // front and come out as y z.
        QTest::newRow("never a card here") << l("a b") << l("z y") << l("a b") << l("y z a b");
        // n was not among the earlier rows and keeps the place the visible list gives it, while b
        // returns to its spot between a and c.
        QTest::newRow("a new card comes first") << l("n a c") << l("b") << l("a b c") << l("n a b c");
    }
    void asksTakeTheirCardsPlace()
    {
        QFETCH(QStringList, visible);
        QFETCH(QStringList, asks);
        QFETCH(QStringList, before);
        QFETCH(QStringList, rows);
        QCOMPARE(HomeArea::placeAsks(visible, asks, before), rows);
    }

    void signOutEmptiesTheListsAndTheNextSessionFillsTheSameOnes()
    {
        QSignalSpy changed(&home(), &HomeArea::changed);
        HomeGoalsListModel *goals = home().goals();
        QVERIFY(!awaitTask(model().signOut(false)));
        QCOMPARE(goals->count(), 0);
        QCOMPARE(home().needsNow()->count(), 0);
        QVERIFY(!home().loaded());
        QCOMPARE(home().ownerName(), QString());
        QVERIFY(!changed.isEmpty());
        f->signIn();
        // The same list object has to serve the next session, since a view keeps the pointer it
        // was given and would otherwise show an emptied list for good.
        QCOMPARE(home().goals(), goals);
        QCOMPARE(goals->count(), 3);
    }
};

VEZARU_TEST_MAIN(TestHomeArea)
#include "tst_homearea.moc"
