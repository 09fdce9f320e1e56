/*
 * Checks the rules that keep a tap from landing on a control that has just moved or vanished.
 * Millisecond times are passed in as plain numbers, so a test can step to the exact edge of a
 * quiet period without waiting. Two sources of blocking are covered: a hold, which applies
 * wherever the control is, and a vacancy, which applies where the control overlaps a given
 * rectangle. The layout tests feed successive row frames of a named list into one guard, and the
 * order of those reports matters because each is judged against what the guard stored before.
 */
#include "TestMain.h"
#include "decisions/TapGuard.h"

#include <QTest>

using Verb = TapGuard::Verb;
using Rows = QHash<QString, QRectF>;
Q_DECLARE_METATYPE(TapGuard::Verb)

namespace {
// Row a spans y 0 to 80 and row b y 90 to 170. The tests copy this layout and shift one frame, and
// the tolerance rows in rowsMoved_data are written against the height of 80, so both must change
// together.
Rows twoRows()
{
    return {{QStringLiteral("a"), QRectF(0, 0, 300, 80)}, {QStringLiteral("b"), QRectF(0, 90, 300, 80)}};
}
} // namespace

class TestTapGuard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // When a tap on a guarded control is taken, after holds and vacancies at 0 ms.
    void timing_data()
    {
        QTest::addColumn<qint64>("holdMs"); // -1: no hold
        QTest::addColumn<qint64>("vacancyMs"); // -1: no vacancy
        QTest::addColumn<qint64>("tapAt");
        QTest::addColumn<bool>("overVacancy");
        QTest::addColumn<bool>("blocked");

        // The control would sit over the vacancy, but none is marked, so its position alone must
        // block nothing.
        QTest::newRow("nothing held") << qint64(-1) << qint64(-1) << qint64(0) << true << false;
        QTest::newRow("zero hold, inside pad") << qint64(0) << qint64(-1) << qint64(799) << false << true;
        QTest::newRow("zero hold, at its end") << qint64(0) << qint64(-1) << qint64(800) << false << false;
        // Uses -5000 because -1 is taken by these tables to mean that no hold is made. The hold
        // counts as 0, so the quiet period still lasts the full pad of 800 ms: blocked at 799,
        // free at 800.
        QTest::newRow("negative hold is zero") << qint64(-5000) << qint64(-1) << qint64(799) << false << true;
        QTest::newRow("negative hold ends at pad") << qint64(-5000) << qint64(-1) << qint64(800) << false << false;
        // A hold adds to the pad: 350 + 800 = 1150, so a tap at 1149 is refused and one at 1150 is
        // taken. The end itself is outside the quiet period.
        QTest::newRow("motion hold, inside") << TapGuard::motionHold << qint64(-1) << qint64(1149) << false << true;
        QTest::newRow("motion hold, at end") << TapGuard::motionHold << qint64(-1) << qint64(1150) << false << false;
        QTest::newRow("vacancy over control") << qint64(-1) << TapGuard::motionHold << qint64(1149) << true << true;
        QTest::newRow("vacancy at its end") << qint64(-1) << TapGuard::motionHold << qint64(1150) << true << false;
        QTest::newRow("vacancy elsewhere") << qint64(-1) << TapGuard::motionHold << qint64(10) << false << false;
        QTest::newRow("negative vacancy is zero") << qint64(-1) << qint64(-200) << qint64(799) << true << true;
    }
    // Runs one row against each verb the guard lists, so a new verb is held to the same timing
    // unless it gets an exception here like Undo. The later check on allows expects a refusal
    // where a hold caused the blocking; a row blocked by a vacancy alone must still pass it, since
    // that call is given no frame.
    void timing()
    {
        QFETCH(qint64, holdMs);
        QFETCH(qint64, vacancyMs);
        QFETCH(qint64, tapAt);
        QFETCH(bool, overVacancy);
        QFETCH(bool, blocked);

        TapGuard guard;
        if (holdMs != -1)
            guard.holdTaps(holdMs, 0);
        if (vacancyMs != -1)
            guard.markVacancy(QRectF(0, 0, 100, 40), vacancyMs, 0);
        // The first frame overlaps the vacancy in x 50 to 100 and y 20 to 40. The second starts at
        // y 200, well below the vacancy's bottom edge at 40.
        const QRectF control = overVacancy ? QRectF(50, 20, 80, 30) : QRectF(0, 200, 80, 30);
        for (Verb verb : TapGuard::allVerbs()) {
            // Undo is expected to get through both holds and vacancies, in the blocked rows too.
            const bool expected = verb == Verb::Undo ? false : blocked;
            QCOMPARE(guard.blocks(verb, control, tapAt), expected);
        }
        // The verb-only gate ignores vacancies.
        QCOMPARE(guard.allows(Verb::Approve, tapAt), !(blocked && holdMs != -1));
        QVERIFY(guard.allows(Verb::Undo, tapAt));
    }

    // The later end wins. The first hold ends at 0 + 5000 + 800 = 5800; the second alone would end
    // at 1000 + 0 + 800 = 1800 and must not pull that back. The third ends at 1000 + 5000 + 800 =
    // 6800 and does extend it.
    void holdNeverShortensQuietPeriod()
    {
        TapGuard guard;
        guard.holdTaps(5000, 0);
        guard.holdTaps(0, 1000);
        QCOMPARE(*guard.quietUntil(), qint64(5800));
        guard.holdTaps(5000, 1000);
        QCOMPARE(*guard.quietUntil(), qint64(6800));
    }

    // A second vacancy replaces both the rectangle and the end time of the first. The first would
    // have run to 5800, yet at 100 ms its area is already free, while the new one blocks until
    // 800.
    void vacancyIsReplacedWhole()
    {
        TapGuard guard;
        guard.markVacancy(QRectF(0, 0, 100, 100), 5000, 0);
        guard.markVacancy(QRectF(500, 500, 10, 10), 0, 0);
        QVERIFY(!guard.blocks(Verb::Approve, QRectF(10, 10, 10, 10), 100));
        QVERIFY(guard.blocks(Verb::Approve, QRectF(505, 505, 10, 10), 100));
    }

    void controlsWithoutFrameOnlyMeetTheQuietPeriod_data()
    {
        QTest::addColumn<bool>("hasFrame");
        QTest::newRow("no frame") << false;
        QTest::newRow("empty frame") << true;
    }
    void controlsWithoutFrameOnlyMeetTheQuietPeriod()
    {
        QFETCH(bool, hasFrame);
        TapGuard guard;
        guard.markVacancy(QRectF(0, 0, 1000, 1000), 5000, 0);
        // The empty frame has width 0 but lies inside the vacancy, so it shows that a frame
        // without area counts as no overlap, just like a missing frame.
        const std::optional<QRectF> frame = hasFrame ? std::optional<QRectF>(QRectF(10, 10, 0, 20)) : std::nullopt;
        QVERIFY(!guard.blocks(Verb::Cancel, frame, 10));
        // The hold starts in the same millisecond as the tap checked next, so the start of a quiet
        // period is already blocked.
        guard.holdTaps(0, 10);
        QVERIFY(guard.blocks(Verb::Cancel, frame, 10));
    }

    // The vacancy ends at x 100. A control starting at 100 shares just the edge and is free; one
    // starting at 99.5 overlaps by half a unit and is blocked.
    void edgeTouchIsNoOverlap()
    {
        TapGuard guard;
        guard.markVacancy(QRectF(0, 0, 100, 100), 1000, 0);
        QVERIFY(!guard.blocks(Verb::Approve, QRectF(100, 0, 50, 50), 10));
        QVERIFY(guard.blocks(Verb::Approve, QRectF(99.5, 0, 50, 50), 10));
    }

    void rowsMoved_data()
    {
        QTest::addColumn<Rows>("before");
        QTest::addColumn<Rows>("after");
        QTest::addColumn<bool>("moved");
        const Rows base = twoRows();
        Rows grown = base;
        // The tolerance is 0.5 and inclusive: a height going from 80 to 80.5 is no move, 80.51 is.
        // Sizes count as well as positions.
        grown[QStringLiteral("a")].setHeight(80.5);
        Rows grownMore = base;
        grownMore[QStringLiteral("a")].setHeight(80.51);
        // Both frames are still present, only under the other id. A comparison that ignored ids
        // would miss this, and a tap would reach the wrong row.
        Rows swapped = {{QStringLiteral("a"), base.value(QStringLiteral("b"))},
                        {QStringLiteral("b"), base.value(QStringLiteral("a"))}};
        Rows renamed = {{QStringLiteral("a"), base.value(QStringLiteral("a"))},
                        {QStringLiteral("c"), base.value(QStringLiteral("b"))}};
        Rows fewer = {{QStringLiteral("a"), base.value(QStringLiteral("a"))}};
        Rows shifted = base;
        shifted[QStringLiteral("b")].moveLeft(-1);

        QTest::newRow("same") << base << base << false;
        QTest::newRow("both empty") << Rows() << Rows() << false;
        QTest::newRow("grew by exactly tolerance") << base << grown << false;
        QTest::newRow("grew past tolerance") << base << grownMore << true;
        QTest::newRow("traded places") << base << swapped << true;
        QTest::newRow("other id") << base << renamed << true;
        QTest::newRow("row left") << base << fewer << true;
        QTest::newRow("shifted sideways") << base << shifted << true;
    }
    void rowsMoved()
    {
        // The Rows alias is needed here: the comma in QHash<QString, QRectF> would split the
        // macro's arguments.
        QFETCH(Rows, before);
        QFETCH(Rows, after);
        QFETCH(bool, moved);
        QCOMPARE(TapGuard::rowsMoved(before, after), moved);
    }

    // A first set of rows has nothing to be compared with, so it is stored without a hold.
    // noteShown creates no rows either, which makes the report after it a first one too.
    void firstLayoutAndReportsAfterShowingNeverHold()
    {
        TapGuard guard;
        const QUuid view = QUuid::createUuid();
        QVERIFY(!guard.noteLayout(QStringLiteral("drafts"), view, twoRows(), 1, 0));
        QVERIFY(guard.acceptsTaps(0));

        guard.noteShown(QStringLiteral("other"), view);
        Rows far = {{QStringLiteral("z"), QRectF(900, 900, 5, 5)}};
        QVERIFY(!guard.noteLayout(QStringLiteral("other"), view, far, 0, 0));
        // The same view now reports different rows, so taps are held from this report: 10 + 800 =
        // 810 is the first moment they are accepted again.
        QVERIFY(guard.noteLayout(QStringLiteral("other"), view, twoRows(), 0, 10));
        QVERIFY(!guard.acceptsTaps(10));
        QVERIFY(guard.acceptsTaps(810));
    }

    // Row b jumps from y 90 to 10, so the report at 100 opens a quiet period up to 900. Blocking
    // is asked without a frame because a hold needs none.
    void movedRowsHoldTaps()
    {
        TapGuard guard;
        const QUuid view = QUuid::createUuid();
        guard.noteLayout(QStringLiteral("drafts"), view, twoRows(), 1, 0);
        Rows moved = twoRows();
        moved[QStringLiteral("b")].moveTop(10);
        QVERIFY(guard.noteLayout(QStringLiteral("drafts"), view, moved, 1, 100));
        QVERIFY(guard.blocks(Verb::Approve, std::nullopt, 899));
        QVERIFY(!guard.blocks(Verb::Approve, std::nullopt, 900));
        // A report without a view still continues the list.
        QVERIFY(guard.noteLayout(QStringLiteral("drafts"), std::nullopt, twoRows(), 1, 2000));
    }

    // A report from another view starts the list afresh. Its rows differ from the first view's,
    // but two views may lay out the same list differently, so that difference is no movement and
    // holds nothing.
    void secondViewTakesTheListOver()
    {
        TapGuard guard;
        const QUuid first = QUuid::createUuid();
        const QUuid second = QUuid::createUuid();
        guard.noteLayout(QStringLiteral("drafts"), first, twoRows(), 1, 0);
        Rows other = {{QStringLiteral("q"), QRectF(0, 0, 10, 10)}};
        QVERIFY(!guard.noteLayout(QStringLiteral("drafts"), second, other, 1, 100));
        QVERIFY(guard.acceptsTaps(100));
        // Its later reports compare with its own rows.
        QVERIFY(!guard.noteLayout(QStringLiteral("drafts"), second, other, 1, 200));
        QVERIFY(guard.noteLayout(QStringLiteral("drafts"), second, twoRows(), 1, 300));
    }

    // A changed context number means the rows are expected to be redrawn, so movement in the next
    // 500 ms is stored but holds nothing. The change at 1000 covers the report at 1499; at 1500
    // comparison is on again.
    void contextChangeOpensRedrawWindow()
    {
        TapGuard guard;
        const QUuid view = QUuid::createUuid();
        Rows moved = twoRows();
        moved[QStringLiteral("a")].moveTop(40);
        guard.noteLayout(QStringLiteral("drafts"), view, twoRows(), 1, 0);
        // The report carrying the new context is not compared.
        QVERIFY(!guard.noteLayout(QStringLiteral("drafts"), view, moved, 2, 1000));
        // Row a goes back from y 40 to 0 here, which would count as a move outside the window.
        // Storing it anyway is what keeps the next report, at 1500, from being seen as a jump.
        QVERIFY(!guard.noteLayout(QStringLiteral("drafts"), view, twoRows(), 2, 1499));
        // First report after the window compares with rows stored during it.
        QVERIFY(!guard.noteLayout(QStringLiteral("drafts"), view, twoRows(), 2, 1500));
        QVERIFY(guard.noteLayout(QStringLiteral("drafts"), view, moved, 2, 1600));

        // noteContext alone opens the window too, but not for a stranger's view.
        guard.noteContext(QStringLiteral("drafts"), QUuid::createUuid(), 3, 5000);
        // The stranger's context change at 5000 had no effect, so this report, still with context
        // 2, is compared with the rows moved at 1600 and holds.
        QVERIFY(guard.noteLayout(QStringLiteral("drafts"), view, twoRows(), 2, 5000));
        guard.noteContext(QStringLiteral("drafts"), view, 3, 6000);
        QVERIFY(!guard.noteLayout(QStringLiteral("drafts"), view, moved, 3, 6100));
        // A context change of an unknown list creates nothing.
        guard.noteContext(QStringLiteral("nowhere"), view, 9, 6000);
        QVERIFY(!guard.noteLayout(QStringLiteral("nowhere"), view, twoRows(), 9, 6000));
    }

    // While hidden, row a moves by 40 without a hold, but the new frame is stored. Without that,
    // the first report after showing would be compared with outdated rows and hold taps for a move
    // nobody saw.
    void hiddenListUpdatesRowsWithoutHolding()
    {
        TapGuard guard;
        const QUuid view = QUuid::createUuid();
        Rows moved = twoRows();
        moved[QStringLiteral("a")].moveTop(40);
        guard.noteLayout(QStringLiteral("drafts"), view, twoRows(), 1, 0);
        guard.noteHidden(QStringLiteral("drafts"), view);
        QVERIFY(!guard.noteLayout(QStringLiteral("drafts"), view, moved, 1, 100));
        QVERIFY(guard.acceptsTaps(100));
        guard.noteShown(QStringLiteral("drafts"), view);
        // Showing again keeps the rows stored while hidden.
        QVERIFY(!guard.noteLayout(QStringLiteral("drafts"), view, moved, 1, 200));
        QVERIFY(guard.noteLayout(QStringLiteral("drafts"), view, twoRows(), 1, 300));
    }

    // Being hidden belongs to the list and must outlast a change in who reports it. Row a jumps
    // from y 0 to 40 in the last report, far beyond the tolerance, and still no hold follows.
    void hiddenFlagSurvivesViewlessTakeOver()
    {
        TapGuard guard;
        const QUuid view = QUuid::createUuid();
        guard.noteShown(QStringLiteral("drafts"), view);
        guard.noteHidden(QStringLiteral("drafts"), view);
        // rows are absent after noteShown, so this starts a fresh state that stays hidden
        QVERIFY(!guard.noteLayout(QStringLiteral("drafts"), std::nullopt, twoRows(), 0, 0));
        Rows moved = twoRows();
        moved[QStringLiteral("a")].moveTop(40);
        QVERIFY(!guard.noteLayout(QStringLiteral("drafts"), view, moved, 0, 10));
    }

    // The raw names must survive a round trip and are matched with case, so neither "Approve" nor
    // "markdone" is a verb. The fixed count of 9 makes a change to the verb list show up here.
    void verbsAndHelpers()
    {
        QCOMPARE(TapGuard::allVerbs().size(), 9);
        for (Verb verb : TapGuard::allVerbs())
            QCOMPARE(TapGuard::verbFromRaw(TapGuard::rawValue(verb)), std::optional<Verb>(verb));
        QCOMPARE(TapGuard::rawValue(Verb::MarkDone), QStringLiteral("markDone"));
        QVERIFY(!TapGuard::verbFromRaw(QStringLiteral("Approve")));
        QVERIFY(!TapGuard::verbFromRaw(QStringLiteral("markdone")));
        QCOMPARE(TapGuard::shrinkTiming(false), std::make_pair(qint64(1000), qint64(350)));
        QCOMPARE(TapGuard::shrinkTiming(true), std::make_pair(qint64(1000), qint64(0)));
        // Elapsed includes the end: 1000 + 800 = 1800 counts, 1799 does not, matching the quiet
        // period's edge.
        QVERIFY(!TapGuard::hasElapsed(1000, 1799, TapGuard::quietPad));
        QVERIFY(TapGuard::hasElapsed(1000, 1800, TapGuard::quietPad));
        QCOMPARE(TapGuard::seconds(350), 0.35);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output is included below, after the full
// class definition.
VEZARU_TEST_MAIN(TestTapGuard)
#include "tst_tapguard.moc"
