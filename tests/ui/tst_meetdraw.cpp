// The meet drawing stages a new helper's face on the injected clock, jumps to
// the end on a click, and honours reduce motion.
#include "FacePictures.h"
#include "Faces/MeetDraw.h"
#include "QmlHarness.h"
#include "TestMain.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>


namespace {

using Ch = MeetDraw::Channel;

// Moves the clock to `ms` after its start, stopping at every sleep's deadline
// on the way so that each woken staging step runs at its own instant.
void advanceTo(ManualClock &clock, qint64 ms)
{
    // Each pass stops at the nearer of the next deadline and the target. With sleeps due at 100
    // and 450, a call for 500 stops at 100, 450 and 500. A negative deadline is taken as none
    // pending, and the clock goes straight to the target.
    for (;;) {
        const qint64 next = clock.nextDeadlineMs();
        const qint64 stop = next >= 0 && next <= ms ? next : ms;
        // Deadlines are in milliseconds but advance takes seconds from now: going from 100 to 450
        // is advance(0.35).
        clock.advance(double(stop - clock.elapsedMs()) / 1000.0);
        // Lets the woken step run, along with events it posts in turn, before the next deadline is
        // read. A sleep begun by that step is then seen by the next pass.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // Tested after the events have run, so a step due exactly at the target has happened when
        // this returns.
        if (stop == ms)
            return;
    }
}

// Builds the progress a test expects by completing the given parts on a fresh start value.
MeetProgress after(std::initializer_list<MeetPart> parts)
{
    MeetProgress p = MeetProgress::start();
    for (MeetPart part : parts)
        p.complete(part);
    return p;
}

// Gives the drawing its clock, face and length but does not start it, so a test can still change
// settings first. The drawing gets only the clock's address, which is why the tests declare the
// clock before it.
void setUp(MeetDraw &meet, ManualClock &clock, double total)
{
    meet.setClock(&clock);
    meet.setHelperShape(HelperShape::egg);
    meet.setColour(QStringLiteral("#ACBF9C"));
    meet.setInitial(QStringLiteral("R"));
    meet.setTitle(QStringLiteral("Plan the garden"));
    meet.setTotal(total);
}

} // namespace

// The tests set the time by hand with a ManualClock, so a stage can be checked to the millisecond
// without real waiting. The step times used throughout are those of a 1.1 second total: 100, 450,
// 700, 760, 780 and 900.
class TestMeetDraw : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Stricter than a filter on QML messages: any warning at all fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void stagesFollowTheClock_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QList<qint64>>("at"); // ms of outline, fill, eyes, mouth, badge
        // These times belong to a total of 1.1, and another total multiplies them by total / 1.1.
        // For 0.4 the fill comes at 450 × 0.4 / 1.1 = 163.6, cut to 163.
        QTest::newRow("reference span") << 1.1 << QList<qint64>{100, 450, 700, 760, 780, 900};
        // Times scale with the total and are cut to whole milliseconds.
        QTest::newRow("quick variant") << 0.4 << QList<qint64>{36, 163, 254, 276, 283, 327};
    }
    // Looks at each step twice, one millisecond before it is due and at the moment itself. For the
    // fill at 450 the progress must be unchanged at 449 and hold the fill at 450, which catches
    // steps that are early, late or out of order.
    void stagesFollowTheClock()
    {
        QFETCH(double, total);
        QFETCH(QList<qint64>, at);
        ManualClock clock;
        MeetDraw meet;
        setUp(meet, clock, total);
        QSignalSpy pulses(&meet, &MeetDraw::chiefPulse);
        meet.start();
        const MeetPart order[] = {MeetPart::outline,  MeetPart::fill,  MeetPart::leftEye,
                                  MeetPart::rightEye, MeetPart::mouth, MeetPart::badge};
        MeetProgress expected = MeetProgress::start();
        for (int i = 0; i < 6; ++i) {
            advanceTo(clock, at[i] - 1);
            QVERIFY2(meet.progress() == expected, qPrintable(QStringLiteral("step %1 came early").arg(i)));
            advanceTo(clock, at[i]);
            expected.complete(order[i]);
            QVERIFY2(meet.progress() == expected, qPrintable(QStringLiteral("step %1 missing").arg(i)));
            const QImage shown = FacePictures::render(meet);
            // The outline has only begun at the first step: nothing to see yet.
            QCOMPARE(QmlHarness::showsSomething(shown), i > 0);
            if (i > 0)
                FacePictures::keep(shown, QStringLiteral("meet"), QStringLiteral("total-%1-step-%2").arg(total).arg(i));
        }
        // Long after the last step, so the badge's spring has come to rest at exactly 1.
        advanceTo(clock, 2000);
        QCOMPARE(meet.progress(), MeetProgress::finished());
        // A pulse is expected only from a total of 1.1 upwards: one for the first row, none for
        // the quick one.
        QCOMPARE(pulses.size(), total >= 1.1 ? 1 : 0);
        QCOMPARE(meet.shown(Ch::badge), 1.0);
        QCOMPARE(meet.shown(Ch::outlineOpacity), 0.0);
        FacePictures::keep(FacePictures::render(meet), QStringLiteral("meet"),
                           QStringLiteral("total-%1-finished").arg(total));
    }

    // Where progress says which steps have begun, shown gives how far a part has moved at this
    // instant.
    void partsMoveWithTheClock()
    {
        ManualClock clock;
        MeetDraw meet;
        setUp(meet, clock, 1.1);
        meet.start();
        advanceTo(clock, 100);
        QCOMPARE(meet.shown(Ch::outline), 0.0);
        // The outline starts at 100 and takes 500 ms, so 350 is its middle, and an ease-in-out
        // curve is at one half there.
        advanceTo(clock, 350); // half of the 0.5 s ease-in-out
        QVERIFY(std::abs(meet.shown(Ch::outline) - 0.5) < 1e-9);
        advanceTo(clock, 600);
        QCOMPARE(meet.shown(Ch::outline), 1.0);
        // The fill comes in linearly while the traced line fades.
        QVERIFY(std::abs(meet.shown(Ch::fill) - 0.5) < 1e-9);
        // The fill's step at 450 starts both changes. At 600 they are 150 ms in and halfway, one
        // rising and one falling.
        QVERIFY(std::abs(meet.shown(Ch::outlineOpacity) - 0.5) < 1e-9);
        // 60 ms after the badge's step at 900, while it is still springing in.
        advanceTo(clock, 960);
        // The badge springs in from 1.9 times its size with a little overshoot.
        const double badge = meet.shown(Ch::badge);
        QVERIFY2(badge > 0 && badge < 1, qPrintable(QString::number(badge)));
        FacePictures::keep(FacePictures::render(meet), QStringLiteral("meet"), QStringLiteral("mid-badge"));
    }

    void lateWakeUpRunsEveryStepAtOnce_data()
    {
        QTest::addColumn<bool>("celebrations");
        QTest::newRow("celebrations on") << true;
        QTest::newRow("celebrations off") << false;
    }
    void lateWakeUpRunsEveryStepAtOnce()
    {
        QFETCH(bool, celebrations);
        ManualClock clock;
        MeetDraw meet;
        // Twice the reference length, so the outline is due at 200 and nothing has happened yet at
        // 100.
        setUp(meet, clock, 2.2);
        meet.setCelebrationsOn(celebrations);
        QSignalSpy pulses(&meet, &MeetDraw::chiefPulse);
        meet.start();
        meet.start(); // a second start runs nothing more
        advanceTo(clock, 100);
        QCOMPARE(meet.progress(), MeetProgress::start());
        // One long stall: every step is timed from the one start, so all follow at once.
        clock.advance(4.9);
        // The clock was moved in one jump, not with advanceTo, which would have stopped at each
        // deadline and hidden the stall.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(meet.progress(), MeetProgress::finished());
        QCOMPARE(pulses.size(), celebrations ? 1 : 0);
        QCOMPARE(clock.pendingSleeps(), 0);
    }

    void unusableTotals_data()
    {
        // The expected outline time in milliseconds; a negative value marks the row that never
        // leaves the start.
        QTest::addColumn<double>("total");
        QTest::addColumn<qint64>("outlineAt");
        // A total of 0.1 puts the outline at 100 × 0.1 / 1.1 = 9.09, cut to 9.
        QTest::newRow("not a number counts as 0.1") << std::numeric_limits<double>::quiet_NaN() << qint64(9);
        QTest::newRow("negative counts as 0.1") << -3.0 << qint64(9);
        QTest::newRow("infinite waits, then skips") << std::numeric_limits<double>::infinity() << qint64(-1);
    }
    void unusableTotals()
    {
        QFETCH(double, total);
        QFETCH(qint64, outlineAt);
        ManualClock clock;
        MeetDraw meet;
        setUp(meet, clock, total);
        meet.start();
        advanceTo(clock, 5000);
        if (outlineAt >= 0) {
            QCOMPARE(meet.progress(), MeetProgress::finished());
        } else {
            // After five seconds an infinite total has completed nothing, and only skip brings it
            // to the end.
            QCOMPARE(meet.progress(), MeetProgress::start());
            meet.skip();
            QCOMPARE(meet.progress(), MeetProgress::finished());
        }
        QCOMPARE(clock.pendingSleeps(), 0);
    }

    void skipShowsTheEndAtOnce()
    {
        ManualClock clock;
        MeetDraw meet;
        setUp(meet, clock, 1.1);
        QSignalSpy pulses(&meet, &MeetDraw::chiefPulse);
        meet.start();
        // Before the first step at 100, so every finished part below comes from the skip.
        advanceTo(clock, 50);
        meet.skip();
        QCOMPARE(meet.progress(), MeetProgress::finished());
        QVERIFY(meet.skipped());
        // Not animated: the finished face shows at this very instant.
        QCOMPARE(meet.shown(Ch::fill), 1.0);
        QCOMPARE(meet.shown(Ch::badge), 1.0);
        // Passing all the old step times and skipping again must change nothing and send no pulse.
        advanceTo(clock, 3000);
        meet.skip();
        QCOMPARE(meet.progress(), MeetProgress::finished());
        QCOMPARE(pulses.size(), 0);
        QCOMPARE(clock.pendingSleeps(), 0);
    }

    // With reduce motion, start completes the progress itself and leaves no sleep pending. Only a
    // short fade still follows the clock.
    void reduceMotionFadesToTheEnd()
    {
        ManualClock clock;
        MeetDraw meet;
        setUp(meet, clock, 1.1);
        meet.setReduceMotion(true);
        QSignalSpy pulses(&meet, &MeetDraw::chiefPulse);
        meet.start();
        QCOMPARE(meet.progress(), MeetProgress::finished());
        QCOMPARE(clock.pendingSleeps(), 0);
        advanceTo(clock, 100); // half of one 0.2 s ease-in-out, every part together
        for (Ch c : {Ch::outline, Ch::fill, Ch::leftEye, Ch::mouth, Ch::badge})
            QVERIFY(std::abs(meet.shown(c) - 0.5) < 1e-9);
        FacePictures::keep(FacePictures::render(meet), QStringLiteral("meet"), QStringLiteral("reduce-motion-half"));
        advanceTo(clock, 3000);
        QCOMPARE(meet.shown(Ch::badge), 1.0);
        QCOMPARE(pulses.size(), 0);
    }

    void goneMidStagingRunsNothingMore()
    {
        ManualClock clock;
        auto meet = std::make_unique<MeetDraw>();
        setUp(*meet, clock, 1.1);
        int pulses = 0;
        QObject::connect(meet.get(), &MeetDraw::chiefPulse, [&pulses] { ++pulses; });
        meet->start();
        // Between the fill at 450 and the left eye at 700, so the drawing is destroyed while it
        // waits for its next step.
        advanceTo(clock, 500);
        meet.reset();
        advanceTo(clock, 3000);
        QCOMPARE(pulses, 0);
        // The wait went with the drawing: nothing is left on the clock to wake it.
        QCOMPARE(clock.pendingSleeps(), 0);
    }

    void facesOffShowsInitialsWithTheLeftEye()
    {
        ManualClock clock;
        MeetDraw meet;
        setUp(meet, clock, 1.1);
        meet.setFacesOn(false);
        meet.start();
        // One millisecond before the left eye's step at 700.
        advanceTo(clock, 699);
        const QImage before = FacePictures::render(meet);
        advanceTo(clock, 2000);
        const QImage after = FacePictures::render(meet);
        FacePictures::keep(after, QStringLiteral("meet"), QStringLiteral("faces-off"));
        // The initials' ink shows in the middle of the face only after the left eye's step.
        const auto inked = [](const QImage &image) {
            // Counts pixels that are both dark and nearly opaque. The alpha test is needed because
            // a fully transparent pixel has a grey value of 0 and would count as ink.
            qsizetype n = 0;
            for (int y = 40; y < 80; ++y)
                for (int x = 30; x < 85; ++x)
                    n += qGray(image.pixel(x, y)) < 60 && qAlpha(image.pixel(x, y)) > 200;
            return n;
        };
        QCOMPARE(inked(before), 0);
        QVERIFY(inked(after) > 20);
        // No badge with faces off: the lower right corner past the face stays clear.
        QCOMPARE(qAlpha(after.pixel(after.width() - 6, after.height() - 6)), 0);
    }

    void clickInTheWindowSkips()
    {
        ManualClock clock;
        QmlHarness harness;
        // Set before the scene is loaded, because the binding "clock: testClock" looks the name up
        // then.
        harness.engine().rootContext()->setContextProperty(QStringLiteral("testClock"), &clock);
        QVERIFY2(harness.loadData(R"(
import QtQuick
import VadiziRO
Rectangle {
    width: 240; height: 160; color: "#EEF3F1"
    MeetDraw {
        objectName: "meet"; anchors.centerIn: parent
        shape: "soft-pentagon"; colour: "#CEB294"; initial: "N"; name: "Nova"
        title: "Learn Spanish"; total: 1.1; clock: testClock
    }
})"),
                 qPrintable(harness.errors()));
        auto *meet = qobject_cast<MeetDraw *>(harness.item(QStringLiteral("meet")));
        QVERIFY(meet);
        // The scene gives no width, so this is the item's own: 115.2.
        QCOMPARE(meet->width(), 96 * 1.2);
        QCOMPARE(meet->helperShape(), HelperShape::softPentagon);
        advanceTo(clock, 500);
        // 500 lies after the fill at 450 and before the left eye at 700.
        QCOMPARE(meet->progress(), after({MeetPart::outline, MeetPart::fill}));
        harness.saveScreen(QStringLiteral("meet/window-staging"));
        QVERIFY(harness.click(QStringLiteral("meet")));
        // Progress must be at its end as soon as the click returns, whereas skipped is given time
        // to follow.
        QCOMPARE(meet->progress(), MeetProgress::finished());
        QTRY_VERIFY(meet->skipped());
        harness.saveScreen(QStringLiteral("meet/window-skipped"));
    }
};

VEZARU_TEST_GUI_MAIN(TestMeetDraw)
#include "tst_meetdraw.moc"
