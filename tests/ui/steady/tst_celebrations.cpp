// The celebration effects and the tap patterns they play, on the app model's
// manual clock: each effect with reduce motion ends in its final state at
// once, the switch silences glows, washes and taps, and the moment players
// fire only on a change after they are shown.
#include "Controls/HapticPulsePlayer.h"
#include "OfflineModel.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "app/account/AccountArea.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <cmath>

// Runs the celebration effects on two kinds of time. Waits such as tap gaps and entrance delays
// sleep on the model's manual clock and move when a test calls advance(), while the visual
// animations play while the event loop runs and are polled with the QTRY macros. init() builds a
// new offline model for each test and publishes it as the shared one before any scene loads. Some
// tests drive a HapticPulsePlayer directly from C++; the others load QML, change properties on its
// root and read the effects back by object name. The metatype declaration lets HapticPulse be a
// column in a test data table.
Q_DECLARE_METATYPE(HapticPulse)

namespace {

// One scene with each effect bound to a root property, so a test fires an effect by changing n,
// word or clear. The first-note item differs: noteActive starts true, so its 0.3 s wait begins at
// load, and a test that moves the clock that far sees its pulse without touching anything.
const QByteArray effects = R"(
import QtQuick
import VadiziRO
Rectangle {
    id: root
    width: 520; height: 200
    color: Calm.ground
    property int n: 0
    property string word: "Ivo"
    property bool clear: false
    property bool noteActive: true
    property string goal: "g-1"
    Row {
        x: 20; y: 20; spacing: 30
        PulseOnce { objectName: "pulse"; trigger: root.n; peak: 1.2
            Rectangle { width: 60; height: 60; radius: 30; color: Calm.jade } }
        RingGlow { objectName: "glow"; trigger: root.n
            Rectangle { width: 60; height: 60; radius: 30; color: Calm.card } }
        StampOn { objectName: "stamp"; trigger: root.word
            CalmText { text: root.word } }
        GoalMomentPlayer { objectName: "moment"; goalId: root.goal
            Rectangle { width: 60; height: 60; radius: 30; color: Calm.mist } }
        FirstNotePulse { objectName: "note"; active: root.noteActive
            Rectangle { width: 60; height: 60; radius: 30; color: Calm.jade } }
    }
    AllClearMoment {
        objectName: "allClear"; isClear: root.clear
        x: 20; y: 100
        Rectangle { width: 480; height: 80; color: Calm.card }
    }
}
)";

} // namespace

class TestCelebrations : public QObject
{
    Q_OBJECT

    OfflineModel *m_offline = nullptr;

    // Valid between init() and cleanup(), while m_offline exists.
    AppModel &model() { return *m_offline->model; }
    ManualClock &clock() { return *m_offline->clock; }
    // Moves the clock on, stopping at each sleep's deadline on the way and
    // letting the woken waits run there.
    void advance(double seconds)
    {
        // Jumping straight to the target would let a wait woken on the way start its next sleep
        // too late. With a deadline 120 ms ahead, a 300 ms advance stops at 120, lets the waiter
        // run, then looks for the next deadline before going on.
        ManualClock &c = clock();
        // Rounded to whole milliseconds, because a product such as seconds * 1000 may fall just
        // short of the intended integer and a plain cast would lose a millisecond.
        const qint64 target = c.elapsedMs() + qint64(std::llround(seconds * 1000));
        for (;;) {
            const qint64 next = c.nextDeadlineMs();
            // A negative deadline means nothing is sleeping. One that falls exactly on the target
            // is still served, as the events below run before the return.
            const qint64 stop = next >= 0 && next <= target ? next : target;
            c.advance(double(stop - c.elapsedMs()) / 1000.0);
            // Woken code can queue further events, so the queue is run several times. A new sleep
            // begun here is then seen by nextDeadlineMs() on the next pass.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            if (stop == target)
                return;
        }
    }
    static QVariant at(QmlHarness &h, const char *name, const char *property)
    {
        return h.property(QString::fromLatin1(name), property);
    }
    // Read by the effects when their trigger changes.
    static void setReduceMotion(QmlHarness &, bool on)
    {
        // Reduce motion lives in the application's QSettings, unlike the celebrations switch,
        // which the tests write to m_offline->defaults. It therefore outlasts the per-test model.
        QSettings().setValue(QStringLiteral("vezaru.reduceMotion"), on);
    }

private Q_SLOTS:
    void init()
    {
        // Turns QML warnings, such as a failed binding, into test failures. Qt Test drops the
        // pattern after each test function, so it is set again here.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        // A failed check returns from its test at once and skips any reset at the end, so the
        // setting is put back before each test.
        QSettings().setValue(QStringLiteral("vezaru.reduceMotion"), false);
        m_offline = new OfflineModel();
        // Hands over a raw pointer; m_offline keeps ownership.
        AppModel::setShared(m_offline->model.get());
    }
    void cleanup()
    {
        // Withdrawn before the delete so that the shared pointer never refers to a destroyed
        // model. The harnesses are locals of the tests and are already gone by now.
        AppModel::setShared(nullptr);
        delete m_offline;
        m_offline = nullptr;
    }

    // When each tap of a pattern plays, after one change of the trigger.
    void pulseSchedules_data()
    {
        // Times are seconds after the trigger change, and intensities are listed in the order the
        // taps play.
        QTest::addColumn<HapticPulse>("pulse");
        QTest::addColumn<QList<double>>("times");
        QTest::addColumn<QList<double>>("intensities");
        QTest::newRow("single") << HapticPulse::single() << QList<double>{0} << QList<double>{0.4};
        QTest::newRow("double") << HapticPulse::doubled() << QList<double>{0, 0.12} << QList<double>{0.4, 0.4};
        QTest::newRow("rising") << HapticPulse::rising() << QList<double>{0, 0.09, 0.18}
                                << QList<double>{0.4, 0.6, 0.85};
        // The second tap is due at 0.05 but listed after one due at 0.1. Taps play in list order,
        // so it lands at 0.1 too, and the third keeps its own time of 0.2.
        QTest::newRow("out of order: the late-listed tap follows at once")
            << HapticPulse{{{0.1, 0.5}, {0.05, 0.7}, {0.2, 0.9}}} << QList<double>{0.1, 0.1, 0.2}
            << QList<double>{0.5, 0.7, 0.9};
        QTest::newRow("no taps") << HapticPulse{} << QList<double>{} << QList<double>{};
    }
    void pulseSchedules()
    {
        QFETCH(HapticPulse, pulse);
        QFETCH(QList<double>, times);
        QFETCH(QList<double>, intensities);
        HapticPulsePlayer player;
        player.setClock(&clock());
        player.setPulse(pulse);
        // No QML engine creates this player, so the completion call is made by hand. The trigger
        // has to change after it, since a value set earlier counts as the starting one.
        player.componentComplete();
        player.setTrigger(1);
        // Walk the clock in 10 ms steps and note when each tap lands.
        QList<double> heard;
        QList<double> strengths;
        int seen = 0;
        // The pass at 0 ms does not move the clock, which catches a tap played inside setTrigger()
        // itself. The latest expected tap is at 0.2 s, so the remaining 100 ms would reveal a
        // surplus one.
        for (int ms = 0; ms <= 300; ms += 10) {
            if (ms > 0)
                advance(0.01);
            // Several taps can land within one step. In the out-of-order row tap() goes from 0 to
            // 2 at 100 ms, so 0.1 is noted twice, and both strengths read the later tap's 0.7.
            while (seen < player.tap()) {
                heard << ms / 1000.0;
                strengths << player.intensity();
                ++seen;
            }
        }
        // Must come before the loop, which indexes heard by the length of times.
        QCOMPARE(heard.size(), times.size());
        for (qsizetype i = 0; i < times.size(); ++i)
            QVERIFY2(std::abs(heard[i] - times[i]) < 1e-9, qPrintable(QString::number(heard[i])));
        // Earlier strengths can be overwritten within a step, as in the out-of-order row, so the
        // last one is compared. The guard keeps last() off an empty list in the row without taps.
        if (!intensities.isEmpty())
            QCOMPARE(strengths.last(), intensities.last());
    }

    // A second change does not cancel the taps still due from the first. Changes at 0 and 0.05
    // give taps at 0, 0.05, 0.12 and 0.17.
    void quickChangesInterleave()
    {
        HapticPulsePlayer player;
        player.setClock(&clock());
        player.setPattern(QStringLiteral("double"));
        player.componentComplete();
        player.setTrigger(1);
        QCOMPARE(player.tap(), 1);
        advance(0.05);
        player.setTrigger(2);
        QCOMPARE(player.tap(), 2);
        advance(0.07); // 0.12 after the first change
        QCOMPARE(player.tap(), 3);
        advance(0.05); // 0.17
        QCOMPARE(player.tap(), 4);
        // Nothing may be left waiting once both patterns have run out.
        advance(1);
        QCOMPARE(player.tap(), 4);
    }

    // The value present when the player is made plays nothing; the switch is
    // read at each change: absent or not a Boolean means on.
    void switchAndFirstValue_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("taps");
        // An invalid QVariant stands for a missing key: the test then writes nothing to the
        // defaults.
        QTest::newRow("absent") << QVariant() << 1;
        QTest::newRow("off") << QVariant(false) << 0;
        QTest::newRow("on") << QVariant(true) << 1;
        QTest::newRow("a text") << QVariant(QStringLiteral("loud")) << 1;
    }
    void switchAndFirstValue()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, taps);
        if (stored.isValid())
            m_offline->defaults->setValue(AccountArea::celebrationsKey, stored);
        HapticPulsePlayer player;
        player.setClock(&clock());
        player.setPattern(QStringLiteral("single"));
        // Set before componentComplete(), so 7 is the starting value and plays nothing; the step
        // to 8 is the first change.
        player.setTrigger(7); // as first shown
        player.componentComplete();
        QCOMPARE(player.tap(), 0);
        player.setTrigger(8);
        QCOMPARE(player.tap(), taps);
    }

    // With reduce motion every effect is at its end the moment its trigger
    // changes; the moment players still count their taps.
    void reduceMotionEndsAtOnce()
    {
        QmlHarness h;
        setReduceMotion(h, true);
        QVERIFY2(h.loadData(effects), qPrintable(h.errors()));
        // noteActive is true from the start, so this completes the 0.3 s wait. The pulse is
        // counted and tapped, yet the scale stays at 1.
        advance(0.3); // the first note's own pulse
        QCOMPARE(at(h, "note", "pulse").toInt(), 1);
        QCOMPARE(at(h, "note", "pulseScale").toDouble(), 1.0);
        QCOMPARE(at(h, "note", "tapCount").toInt(), 1);

        h.root()->setProperty("n", 1);
        h.root()->setProperty("word", QStringLiteral("Ivo the Bold"));
        h.root()->setProperty("clear", true);
        model().setMoment(GoalMoment(GoalMoment::Kind::halfway, QStringLiteral("g-1")));
        // No events are processed between the changes and these checks, so the end states must
        // already hold when the setters return.
        QCOMPARE(at(h, "pulse", "pulsing").toBool(), false);
        QCOMPARE(at(h, "pulse", "pulseScale").toDouble(), 1.0);
        QCOMPARE(at(h, "glow", "glowing").toBool(), false);
        QCOMPARE(at(h, "glow", "glow").toDouble(), 0.0);
        QCOMPARE(at(h, "stamp", "stampScale").toDouble(), 1.0);
        QCOMPARE(at(h, "moment", "glowing").toBool(), false);
        QCOMPARE(at(h, "allClear", "sweeping").toBool(), false);
        // The band is still at its starting place of -1: the sweep is skipped, not run to its end,
        // which would leave it at 1.
        QCOMPARE(at(h, "allClear", "bandX").toDouble(), -1.0);
        // Taps still follow the manual clock under reduce motion, and by 0.12 s both taps of each
        // pattern have played.
        advance(0.12);
        QCOMPARE(at(h, "moment", "tapCount").toInt(), 2);
        QCOMPARE(at(h, "allClear", "tapCount").toInt(), 2);
        setReduceMotion(h, false);
    }

    void effectsPlayAndSettle()
    {
        QmlHarness h;
        setReduceMotion(h, false);
        QVERIFY2(h.loadData(effects), qPrintable(h.errors()));
        h.root()->setProperty("n", 1);
        h.root()->setProperty("word", QStringLiteral("Ivo the Bold"));
        h.root()->setProperty("clear", true);
        // Read before the event loop runs again, so this is the scale the stamp starts from on its
        // way down to 1.
        QCOMPARE(at(h, "stamp", "stampScale").toDouble(), 1.9);
        QVERIFY(at(h, "pulse", "pulsing").toBool());
        QVERIFY(at(h, "glow", "glowing").toBool());
        QVERIFY(at(h, "allClear", "sweeping").toBool());
        // These checks poll while the event loop runs the animations; advance() is not needed
        // here. The threshold lies between rest at 1 and the scene's peak of 1.2, so it shows that
        // the pulse really grows.
        QTRY_VERIFY(at(h, "pulse", "pulseScale").toDouble() > 1.05);
        QTRY_VERIFY(at(h, "glow", "glow").toDouble() > 0.3);
        QVERIFY(h.saveScreen(QStringLiteral("celebrations-playing")));
        QTRY_VERIFY(!at(h, "pulse", "pulsing").toBool());
        QCOMPARE(at(h, "pulse", "pulseScale").toDouble(), 1.0);
        QTRY_COMPARE(at(h, "glow", "glow").toDouble(), 0.0);
        QTRY_COMPARE(at(h, "stamp", "stampScale").toDouble(), 1.0);
        // A finished sweep rests at 1 and does not return to -1.
        QTRY_COMPARE(at(h, "allClear", "bandX").toDouble(), 1.0);
    }

    // Switch off: no glow, wash or taps; the pulse and the stamp still play.
    void switchOffKeepsOnlyPulsesAndStamps()
    {
        // Written before the scene loads, so the first-note pulse, which starts its wait at load,
        // also runs with the switch off.
        m_offline->defaults->setValue(AccountArea::celebrationsKey, false);
        QmlHarness h;
        setReduceMotion(h, false);
        QVERIFY2(h.loadData(effects), qPrintable(h.errors()));
        h.root()->setProperty("n", 1);
        h.root()->setProperty("word", QStringLiteral("Ivo the Bold"));
        h.root()->setProperty("clear", true);
        model().setMoment(GoalMoment(GoalMoment::Kind::weekDone, QStringLiteral("g-1")));
        QVERIFY(at(h, "pulse", "pulsing").toBool());
        QCOMPARE(at(h, "stamp", "stampScale").toDouble(), 1.9);
        QVERIFY(!at(h, "glow", "glowing").toBool());
        QVERIFY(!at(h, "moment", "glowing").toBool());
        QVERIFY(!at(h, "allClear", "sweeping").toBool());
        // Long enough for the 0.3 s first-note wait and for both taps of a goal or all-clear
        // pattern, so the zero counts below are not just early readings.
        advance(0.5);
        // The switch silences the tap, not the pulse, which is still counted.
        QCOMPARE(at(h, "note", "pulse").toInt(), 1);
        QCOMPARE(at(h, "note", "tapCount").toInt(), 0);
        QCOMPARE(at(h, "moment", "tapCount").toInt(), 0);
        QCOMPARE(at(h, "allClear", "tapCount").toInt(), 0);
    }

    // Only a new halfway or week-done moment of this goal glows; one set
    // before the view was shown plays nothing.
    void goalMomentsOfThisGoalOnly()
    {
        // Set before loading, so the player finds it already there and must not count it.
        model().setMoment(GoalMoment(GoalMoment::Kind::halfway, QStringLiteral("g-1")));
        QmlHarness h;
        QVERIFY2(h.loadData(effects), qPrintable(h.errors()));
        QCOMPARE(at(h, "moment", "glowCount").toInt(), 0);
        // Another goal, another kind and a cleared moment: none of the three may glow.
        model().setMoment(GoalMoment(GoalMoment::Kind::halfway, QStringLiteral("g-2")));
        model().setMoment(GoalMoment(GoalMoment::Kind::renamed, QStringLiteral("g-1")));
        model().setMoment(std::nullopt);
        QCOMPARE(at(h, "moment", "glowCount").toInt(), 0);
        model().setMoment(GoalMoment(GoalMoment::Kind::halfway, QStringLiteral("g-1")));
        // Equal to the moment before it, yet it counts as new: two glows, and with two taps each,
        // four taps at the end.
        model().setMoment(GoalMoment(GoalMoment::Kind::halfway, QStringLiteral("g-1")));
        QCOMPARE(at(h, "moment", "glowCount").toInt(), 2);
        advance(0.12);
        QCOMPARE(at(h, "moment", "tapCount").toInt(), 4);
    }

    // Clear at first showing plays nothing; unclear then clear plays once.
    void allClearOnlyOnTurningClear()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(effects), qPrintable(h.errors()));
        h.root()->setProperty("clear", true);
        QCOMPARE(at(h, "allClear", "fired").toInt(), 1);
        // Turning unclear leaves the count alone but readies the effect, so the next turn to clear
        // fires again.
        h.root()->setProperty("clear", false);
        QCOMPARE(at(h, "allClear", "fired").toInt(), 1);
        h.root()->setProperty("clear", true);
        QCOMPARE(at(h, "allClear", "fired").toInt(), 2);
        // A scene of its own is needed because the shared one starts with clear false, and here
        // isClear must be true from creation.
        QmlHarness again;
        QVERIFY2(again.loadData(QByteArrayLiteral(
                     "import QtQuick\nimport VadiziRO\nAllClearMoment { objectName: \"c\"; isClear: true; "
                     "Rectangle { width: 40; height: 40 } }")),
                 qPrintable(again.errors()));
        QCOMPARE(again.property(QStringLiteral("c"), "fired").toInt(), 0);
    }

    // The first-note pulse counts only waits that ran their full 0.3 s.
    void firstNoteCountsFinishedWaitsOnly()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(effects), qPrintable(h.errors()));
        // Stops 10 ms short of the wait's end, so the next step pins the pulse to exactly 0.3 s.
        advance(0.29);
        QCOMPARE(at(h, "note", "pulse").toInt(), 0);
        advance(0.01);
        QCOMPARE(at(h, "note", "pulse").toInt(), 1);
        // Off and on again starts a new wait from zero; the count of 1 is kept.
        h.root()->setProperty("noteActive", false);
        h.root()->setProperty("noteActive", true);
        advance(0.2);
        h.root()->setProperty("noteActive", false); // cut short: no pulse
        QCOMPARE(at(h, "note", "pulse").toInt(), 1);
        // Well past the moment the cut wait would have ended, to show that it was dropped and not
        // merely delayed.
        advance(1);
        QCOMPARE(at(h, "note", "pulse").toInt(), 1);
        // A fresh activation needs the full 0.3 s again; the 0.2 s already spent does not carry
        // over.
        h.root()->setProperty("noteActive", true);
        advance(0.3);
        QCOMPARE(at(h, "note", "pulse").toInt(), 2);
    }

    // Tiles enter staggered by index and pulse 0.3 s after their start; a
    // tile whose entrance turns active while on screen enters then.
    void entranceStaggerAndLateActivation_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("activeAtFirst");
        QTest::newRow("index 0") << 0 << true;
        QTest::newRow("index 5") << 5 << true;
        QTest::newRow("turns active on screen") << 2 << false;
    }
    void entranceStaggerAndLateActivation()
    {
        QFETCH(int, index);
        QFETCH(bool, activeAtFirst);
        QmlHarness h;
        setReduceMotion(h, false);
        // arg() fills the lowest-numbered place first, so the order of the two calls matters: the
        // first gives the starting state of on, the second the index.
        QVERIFY2(h.loadData(QStringLiteral(R"(
            import QtQuick
            import VadiziRO
            Item {
                width: 200; height: 200
                property bool on: %1
                FirstLaunchEntrance {
                    objectName: "tile"; index: %2; active: parent.on
                    Rectangle { width: 120; height: 120; radius: 20; color: Calm.card }
                }
            })")
                                .arg(activeAtFirst ? QStringLiteral("true") : QStringLiteral("false"))
                                .arg(index)
                                .toUtf8()),
                 qPrintable(h.errors()));
        if (!activeAtFirst) {
            // A tile whose entrance is not active is fully visible, though it does not count as
            // shown; it is not hidden while waiting.
            QCOMPARE(at(h, "tile", "opacity").toDouble(), 1.0);
            QCOMPARE(at(h, "tile", "shown").toBool(), false);
            h.root()->setProperty("on", true);
        }
        QVERIFY(at(h, "tile", "shown").toBool());
        // Polling lets the fade run but leaves the manual clock where it is, so the pulse time
        // below still counts from the activation.
        QTRY_COMPARE(at(h, "tile", "opacity").toDouble(), 1.0);
        // Each index adds 0.08 s to the start: index 0 pulses at 0.3 s, index 2 at 0.46 and index
        // 5 at 0.7.
        const double pulseAt = index * 0.08 + 0.3;
        advance(pulseAt - 0.01);
        QCOMPARE(at(h, "tile", "pulse").toInt(), 0);
        // Ends 5 ms past the due time. For index 2 the clock goes from 450 to 465 ms around a
        // pulse due at 460.
        advance(0.015);
        QCOMPARE(at(h, "tile", "pulse").toInt(), 1);
    }

    void entranceWithReduceMotionOnlyFades()
    {
        QmlHarness h;
        setReduceMotion(h, true);
        QVERIFY2(h.loadData(QByteArrayLiteral(R"(
            import QtQuick
            import VadiziRO
            FirstLaunchEntrance {
                objectName: "tile"; index: 4; active: true
                Rectangle { width: 120; height: 120; color: Calm.card }
            })")),
                 qPrintable(h.errors()));
        QQuickItem *tile = h.item(QStringLiteral("tile"));
        // Checked straight after loading, when a rising tile would still be displaced.
        QCOMPARE(tile->mapToScene(QPointF(0, 0)).y(), 0.0); // no rise
        QTRY_COMPARE(tile->opacity(), 1.0);
        // Index 4 would otherwise pulse at 4 * 0.08 + 0.3 = 0.62 s, so two seconds leave ample
        // room for a pulse that must not come.
        advance(2);
        QCOMPARE(at(h, "tile", "pulse").toInt(), 0);
        setReduceMotion(h, false);
    }

    // Still pictures of the glow and the wash at their height, to look at.
    void pictures()
    {
        // The glow and the band position are set directly instead of being triggered, which holds
        // both effects still for the picture. A bandX of 0 is halfway along the sweep from -1 to
        // 1.
        QmlHarness h;
        QVERIFY2(h.loadData(QByteArrayLiteral(R"(
            import QtQuick
            import VadiziRO
            Rectangle {
                width: 420; height: 160; color: Calm.ground
                RingGlow { x: 30; y: 40; glow: 0.8
                    Rectangle { width: 70; height: 70; radius: 35; color: Calm.card } }
                DawnWash { x: 140; y: 20; bandX: 0
                    Rectangle { width: 250; height: 120; radius: 12; color: Calm.card } }
            })")),
                 qPrintable(h.errors()));
        QVERIFY(h.saveScreen(QStringLiteral("celebrations-glow-and-wash")));
        // What the picture shows: jade light just outside the glowing circle,
        // where the bare ground is further from jade; the wash's band lit in
        // its middle and clear at its edges.
        const Calm *calm = h.engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
        // Ends the test on a null singleton before its colours are read.
        QVERIFY(calm);
        const QImage shot = h.window()->grabWindow();
        const qreal ratio = shot.devicePixelRatio();
        // Scene coordinates are scaled to the image's device pixels, so the same points work on
        // high-density screens. This local name hides the class's own at() within the test.
        const auto at = [&](int x, int y) { return shot.pixelColor(QPoint(int(x * ratio), int(y * ratio))); };
        // Sums the differences of the three colour channels: 0 for equal colours, larger the
        // further apart they are.
        const auto distance = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
        };
        const QColor jade = calm->jade();
        // The corner lies outside both items, so it gives the bare background to compare with.
        const QColor ground = at(5, 5);
        QCOMPARE(ground, calm->ground());
        // The circle spans x 30 to 100 with its centre at y 75, so this point is 3 units left of
        // its rim.
        const QColor glow = at(27, 75);
        // The margin of 8 asks for a visible tint, more than a rounding difference in a channel.
        QVERIFY2(distance(glow, jade) + 8 < distance(ground, jade), qPrintable(glow.name()));
        // The card spans x 140 to 390, so 143 and 387 lie 3 units inside its two edges and 265 is
        // its middle; y 80 is half its height.
        const QColor bandEdge = at(143, 80);
        const QColor bandMiddle = at(265, 80);
        // The band fades out to both edges alike: there the card shows as it is.
        const QColor farEdge = at(387, 80);
        // Up to 3 steps of summed channel difference are allowed for rounding when the band is
        // blended.
        QVERIFY2(distance(bandEdge, farEdge) <= 3, qPrintable(bandEdge.name() + u' ' + farEdge.name()));
        QVERIFY2(distance(bandMiddle, jade) < distance(bandEdge, jade), qPrintable(bandMiddle.name()));
    }
};

// Supplies the program's entry point for this test class. The moc include after it is needed
// because a Q_OBJECT class is defined in a source file here, not in a header.
VEZARU_TEST_GUI_MAIN(TestCelebrations)
#include "tst_celebrations.moc"
